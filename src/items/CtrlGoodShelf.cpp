#include "items/CtrlGoodShelf.h"

#include "core/Trace.h"

IMPLEMENT_TAGCLASS(CCtrlGoodShelf, CControlContainer)

bool CCtrlGoodShelf::Create(CControl* parent, int x, int y) {
  TRACE_SCOPE("CCtrlGoodShelf::Create");
  return CControlContainer::Create(parent, x, y, kWidth, kHeight, kStyleNoBack, 0, nullptr);
}
