// The wardrobe window: tabs of the wardrobe's main types (eight at a time, each with its
// collected share) and of the chosen type's sub types, twelve shelves a page for the chosen
// type, a figure that previews items, and the bag's items that fit the wardrobe, nine a page,
// each with a button that puts it in. Another player's wardrobe is only shown; a closet in
// another player's house can be looked at but not changed.
#pragma once

#include <array>
#include <cstdint>

#include "items/CtrlGoodIcon.h"
#include "items/CtrlGoodShelf.h"
#include "ui/WindowS.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlRadioGroup;

class CClothesWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CClothesWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kShelves = 12;
  static constexpr int kBagIcons = 9;
  static constexpr int kTabsShown = 8;
  static constexpr int kCmd = 904;

  // The shelf's item: the item id at its slot index in the list of its type.
  class CClothesIcon : public CCtrlGoodIcon {
   public:
    CGoodRecord* GetGood() override;
    // The index is a place in the type's list, not a pack slot: a shelf past the list's end
    // shows nothing.
    bool IsPastPack() override { return false; }
    int mainIndex = 0;
    int subIndex = 0;
  };

  class CCtrlClothesShelf : public CCtrlGoodShelf {
   public:
    CCtrlClothesShelf(bool readOnly, bool buy) : m_bReadOnly(readOnly), m_bBuy(buy) {}
    void OnCreate() override;
    void SetIndex(int index);
    bool Msg(int code, WPARAM first, LPARAM second) override;
    void OnDraw() override;
    CGoodRecord* GetGood();

    CClothesIcon* m_pIcon = nullptr;
    CCtrlButtonS* m_pBuy = nullptr;
    CCtrlButtonS* m_pPreview = nullptr;
    CCtrlButtonS* m_pTakeOut = nullptr;
    CCtrlButtonS* m_pWear = nullptr;
    bool m_bReadOnly;
    bool m_bBuy;
  };

  explicit CClothesWnd(DWORD ownerId = 0);
  ~CClothesWnd() override;
  static CCtrlBaseTag* CreateWithParam(std::uintptr_t ownerId);

  void OnCreate() override;
  void Update();
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void OnClickCloseButton() override;
  void SetClothesShelfIndex();
  void RefreshBagList();

  // What the window shows, for the drawing and the tests.
  int GetShelfPage() const { return m_nShelfPage; }
  int GetBagPage() const { return m_nBagPage; }
  int GetBagCount() const { return m_nBagCount; }
  int GetFirstMain() const { return m_nFirstMain; }
  CCtrlClothesShelf* GetShelf(int i) const { return m_shelves[static_cast<std::size_t>(i)]; }
  CCtrlGoodIcon* GetBagIcon(int n) const { return m_bagIcons[static_cast<std::size_t>(n)]; }
  CCtrlButtonS* GetPutIn(int n) const { return m_putIn[static_cast<std::size_t>(n)]; }
  CCtrlRadioGroup* GetMainTabs() const { return m_pMainTabs; }
  CCtrlRadioGroup* GetSubTabs() const { return m_pSubTabs; }
  CCtrlButtonS* m_pShelfPrev = nullptr;
  CCtrlButtonS* m_pShelfNext = nullptr;
  CCtrlButtonS* m_pBagPrev = nullptr;
  CCtrlButtonS* m_pBagNext = nullptr;
  CCtrlButtonS* m_pLeftArrow = nullptr;
  CCtrlButtonS* m_pRightArrow = nullptr;
  CCtrlButtonS* m_pTurnLeft = nullptr;
  CCtrlButtonS* m_pTurnRight = nullptr;
  CCtrlButtonS* m_pReset = nullptr;
  // "%d / %d" of a page and a page count (0 / 0 without pages).
  static std::string PageText(int page, int pages);
  int ShelfPageCount();

 private:
  void DrawPageText(const CCtrlButtonS* prev, const CCtrlButtonS* next, int page, int pages);
  bool HandleClick(CControl* sender, WPARAM first);

  CCtrlRadioGroup* m_pMainTabs = nullptr;
  CCtrlRadioGroup* m_pSubTabs = nullptr;
  int m_nSelectedMain = 0;
  int m_nSelectedSub = 0;
  std::array<CCtrlClothesShelf*, kShelves> m_shelves{};
  int m_nShelfPage = 0;
  std::array<CCtrlGoodIcon*, kBagIcons> m_bagIcons{};
  std::array<CCtrlButtonS*, kBagIcons> m_putIn{};
  int m_nBagPage = 0;
  int m_nBagCount = 0;
  CCtrlEdit* m_pNameEdit = nullptr;
  int m_nFirstMain = 0;
  DWORD m_dwOwnerId = 0;
};
