/*
 * Shows a text document in a window with a scroll bar and turns mouse input into clicks and
 * selections. Viewer and document point at each other, so SetDoc, the destructor and
 * OnDocDestroyed keep the two links in step. Scroll notices move the document's view, while
 * UpdateSize goes the other way and fits the bar to a changed document height. A button press is
 * only remembered: movement turns it into a drag, and a release without one makes it a click.
 */
#include "ui/richtext/RichTextViewer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/ClipboardText.h"
#include "core/KeyState.h"
#include "core/Trace.h"
#include "ui/Scroll.h"
#include "ui/richtext/TextContext.h"

IMPLEMENT_TAGCLASS(CRichTextViewer, CControlContainer)

namespace {
constexpr int kScrollSkinStyle1 = 115;
constexpr int kScrollSkinOther = 338;
constexpr int kDefaultScrollStep = 5;
constexpr int kKeyC = 67;
constexpr int kKeyLowerC = 99;
}  // namespace

CRichTextViewer::CRichTextViewer(int style) : m_nStyle(style) { TRACE_SCOPE("CRichTextViewer::CRichTextViewer"); }

CRichTextViewer::~CRichTextViewer() {
  // Another viewer may have taken the document over since; its link must not be cut.
  if (m_pDoc && m_pDoc->GetAttatchedViewer() == this) m_pDoc->AttatchViewer(nullptr);
}

void CRichTextViewer::OnDocDestroyed(const CTextContext* document) {
  // The pointer is just dropped, without a call into the dying document. A document that was
  // already replaced here changes nothing.
  if (m_pDoc == document) m_pDoc = nullptr;
}

void CRichTextViewer::OnCreate() {
  TRACE_SCOPE("CRichTextViewer::OnCreate");
  auto* scroll = new CCtrlScroll(m_nStyle == 1 ? kScrollSkinStyle1 : kScrollSkinOther);
  if (!AddControl(scroll, -1)) {
    // A control that was not added has no parent to own it. The viewer then works without a bar,
    // hence the null checks on m_pScroll elsewhere.
    delete scroll;
    return;
  }
  m_pScroll = scroll;
  m_pScroll->Create(this, 0, 0, 0, 0, 0);
  m_pScroll->SetPos(0);
  m_pScroll->m_nStep = kDefaultScrollStep;
  OnReSize();
}

void CRichTextViewer::ShowEnd() {
  // A document 500 high in a viewer 200 high is shown from 300; a shorter one from 0. The caller
  // must have checked that there is a document.
  m_pDoc->MoveView(0, std::max(0, m_pDoc->GetHeight() - m_nHeight));
}

void CRichTextViewer::OnReSize() {
  TRACE_SCOPE("CRichTextViewer::OnReSize");
  if (!m_pDoc) return;
  // The view is sized first because ShowEnd reads the document's height, which can depend on the
  // width. Without a document nothing is placed; SetDoc calls this again when one arrives.
  m_pDoc->SizeView(m_nWidth - kScrollWidth, m_nHeight);
  if (m_pScroll) {
    m_pScroll->Move(m_nWidth - kScrollWidth, 0);
    m_pScroll->ReSize(kScrollWidth, m_nHeight);
    m_pScroll->SetPos(m_pScroll->GetRange() - 1);
  }
  ShowEnd();
}

void CRichTextViewer::SetDoc(CTextContext* document) {
  TRACE_SCOPE("CRichTextViewer::SetDoc");
  // A document that another viewer shows now (the docked chat after the pop-out's) stays
  // with that viewer.
  if (m_pDoc && m_pDoc->GetAttatchedViewer() == this) {
    m_pDoc->AttatchViewer(nullptr);
    m_pDoc->ClearSelection();
  }
  m_pDoc = document;
  if (!m_pDoc) return;
  m_pDoc->AttatchViewer(this);
  OnReSize();
  if (m_pScroll) m_pDoc->MoveView(0, m_pDoc->GetHeight() - m_nHeight);
  // The bar still has the range of the previous document until this call sets it.
  UpdateSize(m_pDoc->GetHeight(), 0);
}

void CRichTextViewer::UpdateSize(int docHeight, int removedHeight) {
  TRACE_SCOPE("CRichTextViewer::UpdateSize");
  if (!m_pScroll || !m_pDoc) return;
  const int top = m_pDoc->GetViewUpLeft().y;
  // This must be read before SetRange replaces the old range. A view within one pixel of the end
  // counts as being there.
  const bool atEnd = top >= m_pScroll->GetRange() - 1;
  const int range = std::max(0, docHeight - m_nHeight);
  m_pScroll->SetRange(range);
  // With a viewer 200 high and an old range of 300, a view at 300 follows a document grown to 560
  // down to 360. A view at 100 with 40 pixels removed above moves to 60, so the same text stays in
  // sight.
  const int newTop = std::max(0, atEnd ? range : top - removedHeight);
  m_pScroll->SetPos(newTop);
  m_pDoc->MoveView(0, newTop);
}

bool CRichTextViewer::CopyToClipboard() {
  TRACE_SCOPE("CRichTextViewer::CopyToClipboard");
  if (!m_pDoc) return false;
  const char* text = m_pDoc->CopySelection();
  if (!text) return false;
  CopyTextToClipboard(text, static_cast<int>(std::strlen(text)));
  return true;
}

void CRichTextViewer::SetScrollShow(bool show) {
  if (m_pScroll) m_pScroll->SetShow(show);
}

void CRichTextViewer::ScrollToTop() {
  TRACE_SCOPE("CRichTextViewer::ScrollToTop");
  if (m_pScroll) m_pScroll->SetPos(0);
  // The view is moved directly, so this works without a scroll bar as well.
  if (m_pDoc) m_pDoc->MoveView(0, 0);
}

void CRichTextViewer::SetScrollStep(int step) {
  if (m_pScroll && step >= 1) m_pScroll->m_nStep = step;
}

int CRichTextViewer::GetDocHeight() const { return m_pDoc ? m_pDoc->GetHeight() : 0; }

bool CRichTextViewer::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CRichTextViewer::Msg");
  // A wheel event goes to the bar and then on to the base class, whereas a position notice from
  // the own bar ends here.
  if (code == kEvWheel && m_pScroll) m_pScroll->Msg(code, first, 0);
  if (code == kNtScrollPos && m_pScroll && ParamCtrl(second) == m_pScroll) {
    if (m_pDoc) m_pDoc->MoveView(0, static_cast<int>(first));
    return true;
  }
  return CControlContainer::Msg(code, first, second);
}

bool CRichTextViewer::OnKeyDown(int, WPARAM first) {
  TRACE_SCOPE("CRichTextViewer::OnKeyDown");
  const int key = static_cast<int>(first & 0xFFFF);
  const bool ctrl = IsCtrlDown();
  if ((key == kKeyC || key == kKeyLowerC) && ctrl) return CopyToClipboard();
  return false;
}

bool CRichTextViewer::OnLeftButtonDown(int x, int y) {
  TRACE_SCOPE("CRichTextViewer::OnLeftButtonDown");
  m_nPressX = x;
  m_nPressY = y;
  // The old selection goes at once, but the click itself waits for the release, since this may be
  // the start of a drag.
  if (m_pDoc) m_pDoc->ClearSelection();
  return CControlContainer::OnLeftButtonDown(x, y);
}

bool CRichTextViewer::OnMouseMove(int x, int y) {
  TRACE_SCOPE("CRichTextViewer::OnMouseMove");
  if (m_bLButtonHeld == 0 || !m_pDoc) return CControlContainer::OnMouseMove(x, y);
  // Sideways movement has to exceed kDragSlack, while any vertical movement starts the drag.
  if (HasPendingPress() && (std::abs(x - m_nPressX) > kDragSlack || y != m_nPressY)) {
    m_pDoc->ClearSelection();
    // The anchor is the point of the press, not the current one, so the text passed before the
    // drag was recognised is included. Clearing the press makes later moves extend the end and
    // keeps the release from counting as a click.
    m_pDoc->SelParagraph(m_nPressX, m_nPressY, kMouseSelAnchor);
    ClearPress();
  } else {
    m_pDoc->SelParagraph(x, y, kMouseSelEnd);
  }
  return true;
}

bool CRichTextViewer::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CRichTextViewer::OnLeftButtonUp");
  // A press still pending means no drag took place; the click is reported where the button went
  // down.
  if (HasPendingPress() && m_pDoc) m_pDoc->SelParagraph(m_nPressX, m_nPressY, kMouseClick);
  ClearPress();
  return CControlContainer::OnLeftButtonUp(x, y);
}

bool CRichTextViewer::OnRightButtonUp(int x, int y) {
  TRACE_SCOPE("CRichTextViewer::OnRightButtonUp");
  if (m_pDoc) m_pDoc->SelParagraph(x, y, kMouseRightClick);
  return CControlContainer::OnRightButtonUp(x, y);
}

void CRichTextViewer::OnDraw() {
  TRACE_SCOPE("CRichTextViewer::OnDraw");
  if (m_pDoc) m_pDoc->DrawMe();
}
