#include "ui/TraceWnd.h"

#include <algorithm>

#include "core/KeyState.h"
#include "core/Trace.h"
#include "ui/Scroll.h"
#include "ui/TimerMsg.h"
#include "ui/TreeNode.h"

IMPLEMENT_TAGCLASS(CTraceWnd, CCtrlWindowSAuto)

void CTraceWnd::OnCreate() {
  TRACE_SCOPE("CTraceWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  m_pScroll = new CCtrlScroll(kScrollSkin);
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, 0, 0, 0, 0, 0);
  m_pScroll->SetPos(0);
  m_pScroll->m_nStep = 1;  // a click on the track moves the body by one row
  Layout();
  // Without a skin the window had no size when it was placed: place it by its rule now.
  const POINT place = OpeningPlace(m_nWidth, m_nHeight);
  Move(place.x, place.y);
}

void CTraceWnd::Layout() {
  TRACE_SCOPE("CTraceWnd::Layout");
  CTreeNode* tree = GetTraceTree();
  if (m_pScroll == nullptr || tree == nullptr) return;
  tree->Layout(0, 0);
  const int right = m_nX + m_nWidth;
  const int rows = tree->m_nRows;
  if (rows - 1 > m_nVisibleRows) {
    const int range = rows - m_nVisibleRows - 1;
    m_pScroll->SetShow(true);
    m_pScroll->Move(tree->m_nWidth, CTreeNode::kRowHeight);
    m_pScroll->ReSize(kScrollWidth, m_nVisibleRows * CTreeNode::kRowHeight);
    m_pScroll->SetRange(range);
    if (m_pScroll->GetPos() > range) m_pScroll->SetPos(range);
    ReSize(tree->m_nWidth + kScrollWidth, (m_nVisibleRows + 1) * CTreeNode::kRowHeight);
  } else {
    m_pScroll->SetShow(false);
    m_pScroll->SetPos(0);
    ReSize(tree->m_nWidth, tree->m_nHeight);
  }
  Move(right - m_nWidth, m_nY);
  KeepInsideParent();
}

// A tall tree pushes the window back up from the parent's bottom edge; a wide one stops at its
// left edge.
void CTraceWnd::KeepInsideParent() {
  if (m_pParent == nullptr) return;
  const int x = std::max(0, std::min(m_nX, m_pParent->m_nWidth - m_nWidth));
  const int y = std::max(0, std::min(m_nY, m_pParent->m_nHeight - m_nHeight));
  if (x != m_nX || y != m_nY) Move(x, y);
}

int CTraceWnd::FirstVisibleRow() const {
  return m_pScroll != nullptr && m_pScroll->m_bShow != 0 ? m_pScroll->GetPos() + 1 : 1;
}

CTreeNode* CTraceWnd::NodeAt(int x, int y) {
  CTreeNode* tree = GetTraceTree();
  if (tree == nullptr) return nullptr;
  if (y < CTreeNode::kRowHeight) return tree->HitTest(x, y);
  return tree->HitTest(x, y + (FirstVisibleRow() - 1) * CTreeNode::kRowHeight);
}

bool CTraceWnd::IsDragCaption(const CTreeNode* node) {
  return node != nullptr && (node->m_strText == kTaskCaption || node->m_strText == kActivityCaption);
}

bool CTraceWnd::OnMouseMove(int x, int y) {
  TRACE_SCOPE("CTraceWnd::OnMouseMove");
  CTreeNode* node = NodeAt(x, y);
  CTreeNode::SetHover(node);
  if (node != nullptr || m_bLButtonHeld != 0) return CCtrlWindowS::OnMouseMove(x, y);
  return false;
}

bool CTraceWnd::OnMouseOut(int x, int y, CControl* newHover) {
  TRACE_SCOPE("CTraceWnd::OnMouseOut");
  CTreeNode::SetHover(nullptr);
  return CCtrlWindowSAuto::OnMouseOut(x, y, newHover);
}

bool CTraceWnd::OnWheel(SHORT delta) {
  TRACE_SCOPE("CTraceWnd::OnWheel");
  if (!IsCtrlDown()) {
    if (m_pScroll != nullptr) m_pScroll->OnWheel(delta);
    return false;
  }
  CTreeNode* tree = GetTraceTree();
  const int rows = tree != nullptr ? tree->m_nRows : 0;
  const int notches = static_cast<int>(delta) / 120;
  // At least two rows, at most the tree's body, and never fewer than one row.
  m_nVisibleRows = std::max(1, std::min(std::max(2, m_nVisibleRows - notches), rows - 1));
  Layout();
  return false;
}

bool CTraceWnd::OnLeftButtonDown(int x, int y) {
  TRACE_SCOPE("CTraceWnd::OnLeftButtonDown");
  CTreeNode* hover = CTreeNode::GetHover();
  if (hover == nullptr) return false;
  if (IsDragCaption(hover)) return CCtrlWindowS::OnLeftButtonDown(x, y);
  return true;
}

bool CTraceWnd::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CTraceWnd::OnLeftButtonUp");
  CTreeNode* hover = CTreeNode::GetHover();
  if (hover == nullptr) return false;
  if (IsDragCaption(hover)) return CCtrlWindowS::OnLeftButtonUp(x, y);
  const WORD flags = hover->Activate();
  if ((flags & CTreeNode::kLayoutChanged) != 0) Layout();
  if ((flags & CTreeNode::kIconPressed) != 0) g_TimerMsgMgr.AddMsg(1, GetTraceCommand(), 0, 0, 1);
  return true;
}

bool CTraceWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CTraceWnd::Msg");
  if (code == kNtScrollPos) return true;  // the position is read when drawing
  // The panel has used the wheel, whatever OnWheel reports: it goes no further, to the scroll
  // bar under the pointer.
  if (code == kEvWheel) return CCtrlWindowSAuto::Msg(code, first, second), true;
  if (code == GetTraceCommand() && first == kRelayout) Layout();
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CTraceWnd::Draw() {
  TRACE_SCOPE("CTraceWnd::Draw");
  if (m_bShow == 0) return;
  DrawControls();
  CTreeNode* tree = GetTraceTree();
  if (tree == nullptr) return;
  // The caption row stays on top; the body rows scroll under it.
  tree->Draw(m_nScreenX, m_nScreenY - CTreeNode::kRowHeight, 0, 1);
  tree->Draw(m_nScreenX, m_nScreenY, FirstVisibleRow(), m_nVisibleRows);
}
