/*
 * Builds a run of buttons as children, lays them out along one axis and keeps the choice among
 * them. Create stores the parameters that OnCreate makes the buttons from. A button's click
 * arrives in Msg, which finds the sender's index, has Select update the buttons and then passes
 * the click on to the parent. m_buttons keeps the buttons in index order, while ArrangeTabs
 * reorders the child list, so an index must be looked up in m_buttons and not among the children.
 */
#include "ui/RadioGroup.h"

#include <algorithm>

#include "core/Trace.h"
#include "ui/ButtonS.h"

IMPLEMENT_TAGCLASS(CCtrlRadioGroup, CCtrlWindow)

bool CCtrlRadioGroup::Create(CControl* parent, int x, int y, int firstType, int count, int selected, int spacing,
                             bool sameType) {
  TRACE_SCOPE("CCtrlRadioGroup::Create");
  m_nFirstType = firstType;
  m_nCount = count;
  // Kept within 0 .. count - 1, so 9 with 4 buttons becomes 3. With no buttons the result is 0, a
  // case std::clamp could not take because its upper bound would be -1.
  m_nSelected = std::max(0, std::min(selected, count - 1));
  m_nSpacing = spacing;
  m_bSameType = sameType ? 1 : 0;
  return CControl::Create(parent, x, y, 0, 0, kStyleNoBack, 0xFFFFFFFF, nullptr);
}

void CCtrlRadioGroup::OnCreate() {
  TRACE_SCOPE("CCtrlRadioGroup::OnCreate");
  for (int i = 0; i < m_nCount; ++i) {
    auto* button = new CCtrlButtonS();
    button->m_bAsyncLoad = m_bAsyncLoad;
    AddControl(button, -1);
    m_buttons.push_back(button);
    button->m_bRadio = 1;
    // From first type 10, three buttons get types 10, 11 and 12, or 10 each when they share one
    // type.
    button->Create(this, 0, 0, m_nFirstType + (m_bSameType != 0 ? 0 : i), 2);
    button->SetState(i == m_nSelected ? 1 : 0);
  }
  ArrangeTabs();
  LayOut();
}

// Buttons whose pictures load after the group was made take their sizes later: the row (or
// column) is laid out again as the group draws, and the group always spans all its buttons.
void CCtrlRadioGroup::Draw() {
  LayOut();
  CCtrlWindow::Draw();
}

void CCtrlRadioGroup::LayOut() {
  // A negative spacing means a column, and its size is then the step. Steps of 30 with 40-pixel
  // buttons put three of them at 0, 30 and 60 and give a length of 100. Packed buttons use only
  // the sign of the spacing: with an overlap of 2 they stand at 0, 38 and 76.
  const bool row = m_nSpacing >= 0;
  const int spacing = row ? m_nSpacing : -m_nSpacing;
  int along = 0;
  int end = 0;  // the far edge of the buttons: a spacing below their size still spans them
  int across = 0;
  for (CCtrlButtonS* button : m_buttons) {
    const int x = row ? along : 0;
    const int y = row ? 0 : along;
    if (button->m_nX != x || button->m_nY != y) button->Move(x, y);
    const int size = row ? button->m_nWidth : button->m_nHeight;
    end = std::max(end, along + size);
    along += m_bPacked != 0 ? size - m_nOverlap : spacing;
    across = std::max(across, row ? button->m_nHeight : button->m_nWidth);
  }
  end = std::max(end, along);
  const int width = row ? end : across;
  const int height = row ? across : end;
  if (width != m_nWidth || height != m_nHeight) ReSize(width, height);
}

void CCtrlRadioGroup::Select(int index) {
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    CCtrlButtonS* button = m_buttons[i];
    if (static_cast<int>(i) == index) {
      button->SetState(1);
      button->SetEnable(false);
      m_nSelected = index;
    } else {
      button->SetState(0);
      button->SetEnable(true);
    }
  }
  ArrangeTabs();
}

void CCtrlRadioGroup::SetState(int index) {
  TRACE_SCOPE("CCtrlRadioGroup::SetState");
  Select(std::clamp(index, 0, m_nCount));
}

// Rebuilds the child list in index order, then puts the selected button at its head, where it lies
// on top. A child that is not in m_buttons would be unlinked and not added back, so the group may
// hold nothing else.
void CCtrlRadioGroup::ArrangeTabs() {
  while (m_pFirstChild != nullptr) Unlink(m_pFirstChild);
  for (CCtrlButtonS* button : m_buttons) AddControl(button, -1);
  CCtrlButtonS* selected = GetRadio(m_nSelected);
  if (selected == nullptr || selected == m_pFirstChild) return;
  Unlink(selected);
  selected->m_pNext = m_pFirstChild;
  if (m_pFirstChild != nullptr) m_pFirstChild->m_pPrev = selected;
  m_pFirstChild = selected;
}

CCtrlButtonS* CCtrlRadioGroup::GetRadio(int index) const {
  return index >= 0 && index < GetRadioCount() ? m_buttons[static_cast<size_t>(index)] : nullptr;
}

// Select disables the chosen button, so the group itself handles a press on it and tells the
// parent again. The edge pixels do not count: a button at 38, 40 wide, takes x from 39 to 77.
bool CCtrlRadioGroup::OnLeftButtonDown(int x, int y) {
  TRACE_SCOPE("CCtrlRadioGroup::OnLeftButtonDown");
  CCtrlButtonS* selected = GetRadio(m_nSelected);
  if (selected == nullptr || selected->GetState() == 0 || selected->m_bEnable != 0) return false;
  const bool inside = x > selected->m_nX && x < selected->m_nX + selected->m_nWidth && y > selected->m_nY &&
                      y < selected->m_nY + selected->m_nHeight;
  if (!inside || m_pParent == nullptr) return false;
  m_pParent->Msg(kNtClicked, static_cast<WPARAM>(m_nSelected), CtrlParam(this));
  return true;
}

bool CCtrlRadioGroup::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CCtrlRadioGroup::Msg");
  if (code == kNtClicked && second != 0) {
    const auto it = std::find(m_buttons.begin(), m_buttons.end(), ParamCtrl(second));
    if (it != m_buttons.end()) {
      // Select runs first, so the parent already finds the new index in m_nSelected.
      Select(static_cast<int>(it - m_buttons.begin()));
      if (m_pParent != nullptr) m_pParent->Msg(kNtClicked, static_cast<WPARAM>(m_nSelected), CtrlParam(this));
      return true;
    }
  }
  return CCtrlWindow::Msg(code, first, second);
}

void CCtrlRadioGroup::SetRadioTips(const char* text, int index) {
  if (CCtrlButtonS* button = GetRadio(index)) button->SetTips(text);
}

void CCtrlRadioGroup::SetRadioText(const char* text, int index) {
  if (CCtrlButtonS* button = GetRadio(index)) button->SetText(text);
}

void CCtrlRadioGroup::SetRadioByttonType(int type, int index) {
  if (CCtrlButtonS* button = GetRadio(index)) button->ChangeType(type);
}

void CCtrlRadioGroup::SetRadioFlash(int index, bool on) {
  if (CCtrlButtonS* button = GetRadio(index)) button->m_bFlashing = on ? 1 : 0;
}

int CCtrlRadioGroup::GetRadioSize(int index) const {
  const CCtrlButtonS* button = GetRadio(index);
  if (button == nullptr) return -1;
  return m_nSpacing >= 0 ? button->m_nWidth : button->m_nHeight;
}

int CCtrlRadioGroup::GetRadioPos(int index) const {
  const CCtrlButtonS* button = GetRadio(index);
  if (button == nullptr) return -1;
  return m_nSpacing >= 0 ? button->m_nX : button->m_nY;
}
