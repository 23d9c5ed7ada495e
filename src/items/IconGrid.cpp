/*
 * Lays out icons over consecutive slots of one pack and shifts that stretch of slots as the scroll
 * bar moves. Create comes first and AddScroll after it; Follow then compares the bar's position
 * with the last one it applied and rebinds the icons when they differ.
 */
#include "items/IconGrid.h"

#include <algorithm>

#include "items/CtrlGoodIcon.h"
#include "ui/ControlContainer.h"
#include "ui/Scroll.h"

void CIconGrid::Create(CControlContainer* parent, int pack, const GridPlace& place) {
  for (int row = 0; row < place.rows; ++row) {
    for (int column = 0; column < place.columns; ++column) {
      auto* icon = new CCtrlGoodIcon;
      parent->AddControl(icon, -1);
      // Slots count row by row: with 4 columns, row 2 and column 1 give slot 2 * 4 + 1 = 9.
      icon->Create(parent, place.x + place.dx * column, place.y + place.dy * row, pack, row * place.columns + column);
      m_icons.push_back(icon);
    }
  }
  m_pCounter = new CCtrlGoodIcon;
  parent->AddControl(m_pCounter, -1);
  m_pCounter->Create(parent, 0, 0, pack, 0);
  m_pCounter->SetShow(false);
  m_pCounter->SetEnable(false);
}

void CIconGrid::AddScroll(CControlContainer* parent, int x, int y, int width, int height, int step) {
  m_pScroll = new CCtrlScroll();
  parent->AddControl(m_pScroll, -1);
  m_pScroll->Create(parent, x, y, width, height, CCtrlScroll::kFactorySkin);
  // The bar takes its thumb's thickness; a bar thinner than its lane stands in the lane's
  // middle, clear of the icons beside the lane.
  if (m_pScroll->m_nWidth < width) m_pScroll->Move(x + (width - m_pScroll->m_nWidth) / 2, y);
  m_pScroll->SetRange(0);
  m_nStep = std::max(1, step);
}

int CIconGrid::Count() const { return m_pCounter != nullptr ? m_pCounter->GetCurNum() : 0; }

int CIconGrid::Position() const { return m_pScroll != nullptr ? std::max(0, m_pScroll->GetPos()) : 0; }

// m_nLastPos starts at -1, so the first call with a bar rebinds the icons even at position 0. At
// position 2 with step 4, icon 3 takes slot 11, or keeps its old slot when limit is 11.
void CIconGrid::Follow(int range, int limit) {
  if (m_pScroll == nullptr) return;
  m_pScroll->SetRange(std::max(0, range));
  const int position = Position();
  if (position == m_nLastPos) return;
  m_nLastPos = position;
  for (std::size_t i = 0; i < m_icons.size(); ++i) {
    const int slot = position * m_nStep + static_cast<int>(i);
    if (limit < 0 || slot < limit) m_icons[i]->SetIndex(slot);
  }
}

CCtrlGoodIcon* CIconGrid::IconInRow(int x, int y, int width) const {
  for (CCtrlGoodIcon* icon : m_icons) {
    const int dx = x - icon->m_nX;
    const int dy = y - icon->m_nY;
    if (dx > 0 && dx < width && dy > 0 && dy < icon->m_nHeight) return icon;
  }
  return nullptr;
}
