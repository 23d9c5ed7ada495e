#include "ui/TraceWnd.h"

#include "core/Trace.h"
#include "ui/Scroll.h"
#include "ui/TreeNode.h"

IMPLEMENT_TAGCLASS(CTraceWnd, CCtrlWindowSAuto)

void CTraceWnd::OnCreate() {
  TRACE_SCOPE("CTraceWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  m_pScroll = new CCtrlScroll(kScrollSkin);
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, 0, 0, 0, 0, 0);
  m_pScroll->SetPos(0);
  Layout();
}

void CTraceWnd::Layout() {
  TRACE_SCOPE("CTraceWnd::Layout");
  CTreeNode* tree = GetTraceTree();
  if (m_pScroll == nullptr || tree == nullptr) return;
  tree->Layout(0, 0);
  const int rows = tree->m_nRows;
  if (rows - 1 > m_nVisibleRows) {
    m_pScroll->SetShow(true);
    m_pScroll->Move(tree->m_nWidth, CTreeNode::kRowHeight);
    m_pScroll->ReSize(kScrollWidth, m_nVisibleRows * CTreeNode::kRowHeight);
    m_pScroll->SetRange(rows - m_nVisibleRows - 1);
    if (m_pScroll->GetPos() > rows - m_nVisibleRows - 1) m_pScroll->SetPos(rows - m_nVisibleRows - 1);
    ReSize(tree->m_nWidth + kScrollWidth, (m_nVisibleRows + 1) * CTreeNode::kRowHeight);
  } else {
    m_pScroll->SetShow(false);
    m_pScroll->SetPos(0);
    ReSize(tree->m_nWidth, tree->m_nHeight);
  }
}

bool CTraceWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CTraceWnd::Msg");
  if (code == GetTraceCommand() && first == kRelayout) {
    Layout();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CTraceWnd::Draw() {
  TRACE_SCOPE("CTraceWnd::Draw");
  if (m_bShow == 0) return;
  DrawControls();
  CTreeNode* tree = GetTraceTree();
  if (tree == nullptr) return;
  const bool scrolled = m_pScroll != nullptr && m_pScroll->m_bShow != 0;
  const int first = scrolled ? m_pScroll->GetPos() + 1 : 1;
  // The caption row stays on top; the body rows scroll under it.
  tree->Draw(m_nScreenX, m_nScreenY - CTreeNode::kRowHeight, 0, 1);
  tree->Draw(m_nScreenX, m_nScreenY, first, m_nVisibleRows);
}
