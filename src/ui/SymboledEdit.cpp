/*
 * Joins an edit and a button into one control and links them to the shared symbol palette.
 * OnCreate builds both children and takes the control's size from them; Draw then shows or hides
 * the button by where the focus is. A press on the button goes through Msg to the root window with
 * this control as parameter, and InsSymbol is the way a text reaches the inner edit.
 */
#include "ui/SymboledEdit.h"

#include <algorithm>

#include "core/Trace.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/MainWin.h"
#include "ui/SymbolWndQ.h"

IMPLEMENT_TAGCLASS(CSymboledEdit, CControlContainer)

namespace {

bool IsEditNotice(int code) {
  switch (code) {
    case kNtEditEnter:
    case kNtEditEscape:
    case kNtEditFocus:
    case kNtEditKillFocus:
    case kNtEditChanged: return true;
    default: return false;
  }
}

}  // namespace

CSymboledEdit::CSymboledEdit() = default;

CSymboledEdit::~CSymboledEdit() {
  // The palette keeps a plain pointer to its target, so it has to drop it before this object is
  // gone.
  if (CSymbolWndQ::s_pInstance != nullptr) CSymbolWndQ::s_pInstance->ForgetTarget(this);
}

bool CSymboledEdit::Create(CControl* parent, int x, int y, int width) {
  TRACE_SCOPE("CSymboledEdit::Create");
  // The height of 0 is provisional: OnCreate sets the real one once the children have theirs.
  return CControl::Create(parent, x, y, width, 0, kStyleNoBack, 0xFFFFFFFF, nullptr);
}

void CSymboledEdit::OnCreate() {
  TRACE_SCOPE("CSymboledEdit::OnCreate");
  m_pEdit = new CCtrlEdit();
  AddControl(m_pEdit, -1);
  m_pEdit->Create(this, 1, -1, 0xFFFFFFFF, kStyleNoBack, 0, 0, m_nWidth, kEditHeight);
  AddButton(m_pEdit->m_nWidth, 0, &m_pButton, kButtonType, false, false, "特殊字符输入");
  const int height = std::max(m_pButton->m_nHeight, m_pEdit->m_nHeight);
  ReSize(m_pButton->m_nX + m_pButton->m_nWidth, height);
  // Both children end on the same bottom line: with a button 20 high and an edit of 16, the edit
  // moves down to y 4.
  m_pEdit->Move(m_pEdit->m_nX, height - m_pEdit->m_nHeight);
}

bool CSymboledEdit::IsInUse() const {
  const CControl* focus = m_pRootWnd != nullptr ? m_pRootWnd->GetFocus() : nullptr;
  // The null test comes first because the edit or the palette may not exist; no focus would
  // otherwise equal a missing palette and count as in use.
  return focus != nullptr && (focus == m_pEdit || focus == this || focus == CSymbolWndQ::s_pInstance);
}

void CSymboledEdit::Draw() {
  TRACE_SCOPE("CSymboledEdit::Draw");
  CControlContainer::Draw();
  if (m_pButton == nullptr) return;
  const bool inUse = IsInUse();
  if ((m_pButton->m_bShow != 0) != inUse) m_pButton->SetShow(inUse);
  if ((m_pButton->m_bEnable != 0) != inUse) m_pButton->SetEnable(inUse);
}

bool CSymboledEdit::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CSymboledEdit::Msg");
  if (code == kNtClicked && m_pButton != nullptr && second == CtrlParam(m_pButton)) {
    // Every press opens the palette for this edit (an open one stays open).
    if (m_pRootWnd != nullptr) m_pRootWnd->Msg(kCmdSymbolWnd, 1, CtrlParam(this));
    return true;
  }
  // What the edit tells its parent (Enter, Escape, a change, the focus) is meant for the
  // window that holds this control. A window that offers the notice to its children again
  // finds this control passing it on already.
  if (IsEditNotice(code) && m_pEdit != nullptr && second == CtrlParam(m_pEdit) && m_bPassingOn == 0 &&
      m_pParent != nullptr) {
    // The initialiser sets the flag and binds it in one step. The destructor clears it after the
    // parent's Msg has returned, so this control must still exist then.
    struct Passing {
      BYTE& flag;
      ~Passing() { flag = 0; }
    } passing{m_bPassingOn = 1};
    return m_pParent->Msg(code, first, second);
  }
  return CControlContainer::Msg(code, first, second);
}

const char* CSymboledEdit::GetText() const {
  return m_pEdit != nullptr ? m_pEdit->GetText() : CControlContainer::GetText();
}

void CSymboledEdit::InsSymbol(const char* text) {
  TRACE_SCOPE("CSymboledEdit::InsSymbol");
  if (m_pEdit != nullptr) m_pEdit->InsertStr(text);
}
