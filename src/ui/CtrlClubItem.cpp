#include "ui/CtrlClubItem.h"

#include <algorithm>

#include "core/Trace.h"
#include "ui/CtrlFolderR.h"
#include "ui/Scroll.h"

IMPLEMENT_TAGCLASS(CCtrlClubItem, CControlContainer)

namespace {
constexpr DWORD kItemStyle = 1;
constexpr int kScrollSkin = 243;
}  // namespace

CCtrlClubItem::CCtrlClubItem(int kind) : m_nKind(kind) {}

CCtrlClubItem::~CCtrlClubItem() = default;

bool CCtrlClubItem::Create(CControl* parent) {
  TRACE_SCOPE("CCtrlClubItem::Create");
  return CControl::Create(parent, 0, 0, 0, 0, kItemStyle, 0xFFFFFFFF, nullptr);
}

void CCtrlClubItem::OpenItem(bool open) {
  TRACE_SCOPE("CCtrlClubItem::OpenItem");
  m_bOpen = open;
  ReSize(open ? kOpenWidth : kClosedWidth, open ? kOpenHeight : kClosedHeight);
  if (!open) RemoveBody();
  OnOpenItem();
}

void CCtrlClubItem::RemoveBody() {
  RemoveControlVar(m_pRoot);
  RemoveControlVar(m_pView);
  RemoveControlVar(m_pScroll);
}

void CCtrlClubItem::SetRoot(int top) {
  TRACE_SCOPE("CCtrlClubItem::SetRoot");
  RemoveBody();
  const int height = std::max(0, m_nHeight - top);
  m_pScroll = new CCtrlScroll();
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, m_nWidth - kScrollWidth, top, kScrollWidth, height, kScrollSkin);
  m_pView = new CControl();
  AddControl(m_pView, -1);
  m_pView->Create(this, kViewInset, top + kViewTop, std::max(0, m_nWidth - kScrollWidth - 2 * kViewInset),
               std::max(0, height - 2 * kViewTop), kStyleNoBack, 0xFFFFFFFF, nullptr);
  m_pView->SetEnable(false);
  m_pRoot = new CCtrlFolderR();
  AddControl(m_pRoot, -1);
  m_pRoot->SetView(m_pView);
  m_pRoot->SetScrollBar(m_pScroll);
  m_pRoot->SetHomePos(m_pView->m_nX, m_pView->m_nY);
  m_pRoot->Create(this, "Root", 0);
}
