// Six plant cards in three rows of two with previous and next page buttons and the page
// label, as the barn, the nursery and the plant status windows show them. The window gives
// the entry count and fills each card from an entry index (or -1 for none).
#pragma once

#include <array>
#include <functional>

#include "platform/Types.h"

class CControl;
class CControlContainer;
class CCtrlButtonS;
class CGardenPlantItem;

class CGardenCardPages {
 public:
  static constexpr int kCards = 6;
  using FillCard = std::function<void(CGardenPlantItem& card, int entry)>;

  // Creates the cards of a kind and the page buttons in the window.
  void Create(CControlContainer& window, int kind);
  // Fits the page to `count` entries and fills the cards.
  void Update(int count, const FillCard& fill);
  // A page button's click: true when the sender was one of them (the cards are refilled when
  // the page changed).
  bool OnClick(const CControl* sender, int count, const FillCard& fill);
  // The title centred at y 15 and the page label centred on x 389 at y 479.
  void Draw(CControl& window, const char* title) const;

  int GetPage() const { return m_nPage; }
  int GetPageCount() const { return m_nPageCount; }
  CGardenPlantItem* GetCard(int index) const { return m_cards[static_cast<std::size_t>(index)]; }
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;

 private:
  std::array<CGardenPlantItem*, kCards> m_cards{};
  int m_nPage = 0;
  int m_nPageCount = 0;
};
