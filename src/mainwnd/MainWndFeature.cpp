// The dispatch of the feature rows and the operations they share.
#include <algorithm>

#include "core/FatalError.h"
#include "core/Trace.h"
#include "mainwnd/FeatureWndCommands.h"
#include "mainwnd/MainWnd.h"
#include "ui/CtrlLifetime.h"
#include "ui/WindowS.h"

// Turns a numbered window command into work on one feature window. Run finds the command's row and
// either calls the row's handler or passes its window and operation to the root window. The
// handlers build on the helpers below, which share the root's m_featureWnds: one pointer per slot
// name, null while that window is closed. A window with a parameter goes through Construct and
// then Place, so that a handler can fill it in between.
FeatureWndServicesTable& FeatureWndServices() {
  static FeatureWndServicesTable table;
  return table;
}
MAKE_HOOK_TABLE_AT_START(FeatureWndServices)

FeatureWndCallsTable& FeatureWndCalls() {
  static FeatureWndCallsTable table;
  return table;
}
MAKE_HOOK_TABLE_AT_START(FeatureWndCalls)

bool CMainWnd::ManageFeatureChild(int id, WPARAM wParam, LPARAM lParam) {
  return CFeatureWndCommands(*this).Run(id, wParam, lParam);
}

bool CFeatureWndCommands::Run(int id, WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CFeatureWndCommands::Run");
  for (std::span<const Row> table : {TradeRows(), ItemRows(), SocialRows(), ArenaRows()}) {
    // The first row with the id wins, in the order trade, item, social, arena.
    const auto row = std::ranges::find(table, id, &Row::id);
    if (row == table.end()) continue;
    // Outside the game stage the command is dropped but still counts as handled; false means that
    // no table has the id.
    if (row->stage == WndStage::kInGame && m_root.m_nStage != kCmdStageInGame) return true;
    if (row->handler) {
      (this->*row->handler)(wParam, lParam);
    } else {
      CControl** member = row->member ? &(m_root.*row->member) : Slot(row->className);
      m_root.RunWndOp({member, row->className, row->createPage}, row->shape.For(wParam), id, wParam, lParam);
    }
    return true;
  }
  return false;
}

CControl** CFeatureWndCommands::Slot(const char* className) { return &m_root.m_featureWnds[className]; }

bool CFeatureWndCommands::IsOpen(const char* className) { return *Slot(className) != nullptr; }

void CFeatureWndCommands::Close(const char* className) { m_root.RemoveStageWindow(Slot(className)); }

CControl* CFeatureWndCommands::Open(const char* className, WndOpening opening, int page) {
  return m_root.OpenFixedWnd(className, Slot(className), page, opening);
}

void CFeatureWndCommands::Shape(const char* className, WndOp op, int id, WPARAM wParam, LPARAM lParam) {
  m_root.RunWndOp({Slot(className), className, 0}, op, id, wParam, lParam);
}

// Only close, reopen, open and toggle act here; a handler forwards by itself. Word 4 of command
// 869, for example, gives kReopen with param 4: the old window goes and one built for 4 takes its
// slot.
void CFeatureWndCommands::ShapeWithParam(const char* className, WndOp op, const Make& make) {
  TRACE_SCOPE("CFeatureWndCommands::ShapeWithParam");
  // Read before Close empties the slot, or a toggle would reopen the window it has just closed.
  const bool wasOpen = IsOpen(className);
  if (op == WndOp::kClose || op == WndOp::kReopen || op == WndOp::kToggle) Close(className);
  if (op == WndOp::kReopen || op == WndOp::kOpen || (op == WndOp::kToggle && !wasOpen)) {
    OpenIn(Slot(className), className, make);
  }
}

// The new window is in no slot yet, so the caller must pass it to Place. An unknown class or an
// object that is no CControl gives null.
CControl* CFeatureWndCommands::Construct(const char* className, std::uintptr_t param) {
  TRACE_SCOPE("CFeatureWndCommands::Construct");
  const CTagClass* record = CTagClass::FindType(className);
  CCtrlBaseTag* object = record ? record->CreateObject(param) : nullptr;
  if (!object || !object->IsKindOf(TAGCLASS(CControl))) {
    delete object;
    DebugPrintf("CMainWnd: window class %s is not available\n", className);
    return nullptr;
  }
  return static_cast<CControl*>(object);
}

CControl* CFeatureWndCommands::Place(CControl** member, CControl* window, WndOpening opening, int page, bool enter) {
  return m_root.OpenMember(window, member, opening, page, enter);
}

CControl* CFeatureWndCommands::OpenIn(CControl** member, const char* className, const Make& make) {
  TRACE_SCOPE("CFeatureWndCommands::OpenIn");
  // An open window is kept as it is and make is ignored, so a new param needs a Close first.
  if (*member) return *member;
  Place(member, Construct(className, make.param), make.opening, make.page, make.enter);
  return *member;
}

// Slot and class may differ: word 2 of command 871 puts a CSingleArenaWndS with param 3 into the
// slot "arena", apart from the one command 869 keeps under its class name.
CControl* CFeatureWndCommands::OpenWithParam(const char* slotName, const char* className, std::uintptr_t param,
                                             bool focus) {
  return OpenIn(Slot(slotName), className, {param, focus ? wndopening::kFocused : wndopening::kOnTop});
}

void CFeatureWndCommands::Send(int id, WPARAM wParam, LPARAM lParam) { m_root.Msg(id, wParam, lParam); }

void CFeatureWndCommands::SetOffset(CControl* window, int offsetX, int offsetY) {
  if (window && window->IsKindOf(TAGCLASS(CCtrlWindowS))) static_cast<CCtrlWindowS*>(window)->SetSavedPos(offsetX, offsetY);
}

// The offset is set even without a holder; a null window is ignored, so PetWindow can pass a bag
// that is not open.
void CFeatureWndCommands::Attach(CControl* holder, CControl* window, int offsetX, int offsetY) {
  if (!window || !window->IsKindOf(TAGCLASS(CCtrlWindowS))) return;
  SetOffset(window, offsetX, offsetY);
  if (holder && holder->IsKindOf(TAGCLASS(CCtrlWindowS))) {
    static_cast<CCtrlWindowS*>(holder)->AddTabTarget(static_cast<CCtrlWindowS*>(window));
  }
}

// ClosePetBag calls this before it removes the bag, while both pointers can still be used.
void CFeatureWndCommands::Detach(CControl* holder, CControl* window) {
  if (!holder || !window || !holder->IsKindOf(TAGCLASS(CCtrlWindowS)) || !window->IsKindOf(TAGCLASS(CCtrlWindowS)))
    return;
  static_cast<CCtrlWindowS*>(holder)->RemoveTabTarget(static_cast<CCtrlWindowS*>(window));
}
