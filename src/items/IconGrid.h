// A grid of item icons over a pack with a vertical scroll bar: the bar's position chooses the
// first slot shown (position × step), and a hidden, disabled icon of the pack reads its count.
// The pet service and pet stall windows show their lists through it.
#pragma once

#include <vector>

class CControlContainer;
class CCtrlGoodIcon;
class CCtrlScroll;

struct GridPlace {
  int x = 0;
  int y = 0;
  int dx = 0;  // column step
  int dy = 0;  // row step
  int columns = 1;
  int rows = 1;
};

class CIconGrid {
 public:
  // Icons of the pack's slots 0 to columns × rows − 1, row by row.
  void Create(CControlContainer* parent, int pack, const GridPlace& place);
  // A scroll bar in the lane of the given size (its thickness is its thumb's, in the lane's
  // middle); the grid moves by `step` slots per position.
  void AddScroll(CControlContainer* parent, int x, int y, int width, int height, int step);
  // Sets the range (0 at least) and, when the position changed, rebinds the icons; an icon
  // whose slot lies at or past `limit` (when not negative) keeps its slot.
  void Follow(int range, int limit = -1);
  // The pack's count as its hidden icon reads it.
  int Count() const;
  int Position() const;
  CCtrlGoodIcon* Icon(int i) const { return i >= 0 && i < static_cast<int>(m_icons.size()) ? m_icons[static_cast<std::size_t>(i)] : nullptr; }
  int IconCount() const { return static_cast<int>(m_icons.size()); }
  CCtrlScroll* Scroll() const { return m_pScroll; }
  // The icon whose row a window point lies on (0 < dx < width, 0 < dy < the icon's height),
  // or null.
  CCtrlGoodIcon* IconInRow(int x, int y, int width) const;

 private:
  std::vector<CCtrlGoodIcon*> m_icons;
  CCtrlGoodIcon* m_pCounter = nullptr;
  CCtrlScroll* m_pScroll = nullptr;
  int m_nStep = 1;
  int m_nLastPos = -1;
};
