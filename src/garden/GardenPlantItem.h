// The one control that shows a plant in the garden windows: a seed cell of the seed strip, a
// fruit card of the barn, a card of the nursery, the seed information cards of the shown and
// the own garden, a cell of the seed level panel, and the hover cards of the seed strip and
// of the plant upgrade. Each kind has a setter that fills the card's own copies from the
// garden state and tables (hiding the card when something is missing), a size and a drawing;
// the card's buttons hand the player on to the garden market or sell a whole fruit stack.
#pragma once

#include "garden/GardenMgr.h"
#include "garden/XmlGardenMgr.h"
#include "ui/ControlContainer.h"

class CCtrlButtonS;

class CGardenPlantItem : public CControlContainer {
  DECLARE_TAGCLASS(CGardenPlantItem);

 public:
  enum Kind : int {
    kHidden = 0,
    kSeed = 1,
    kFruit = 2,
    kShop = 3,
    kSeedInfoShown = 4,
    kSeedInfoOwn = 5,
    kSeedRank = 6,
    kSeedTips = 7,
    kResearchTips = 8,
  };
  static constexpr int kMarketId = 4462;
  static constexpr int kBuyGuideAim = 6;

  CGardenPlantItem() = default;

  void OnCreate() override;
  bool OnMouseMove(int x, int y) override;
  bool OnClick(int index) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;

  void SetItemType(WORD index, int kind);
  bool SetSeed(WORD seedId);
  bool SetFruit(const GardenFruitEntry& fruit);
  bool SetShop(WORD plantId);
  bool SetSeedInfo(WORD plantId);
  bool SetSeedRank(const GardenSeedListEntry& entry);
  bool SetSeedTips(WORD plantId);
  bool SetSeedResearchTips(WORD plantId);

  void DoBuy();
  void DoPresent();
  void DoSale();
  void DoSaleAll();

  // Light and humidity values count half icons: at most five full ones, then a half one
  // for an odd value.
  struct IconRun {
    int full = 0;
    bool half = false;
  };
  static IconRun HalfIcons(int halves);
  // The frame behind the plant picture and whether the high-level badge is drawn.
  int FrameTex() const;
  bool ShowsBadge() const;

  int GetKind() const { return m_nKind; }
  WORD GetIndex() const { return m_wIndex; }
  bool HasDetails() const { return m_bDetails; }
  WORD GetPlantId() const { return static_cast<WORD>(m_plant.m_id); }
  const GardenSeedEntry& GetSeed() const { return m_seed; }
  const GardenFruitEntry& GetFruit() const { return m_fruit; }
  const GardenSeedListEntry& GetSeedListEntry() const { return m_seedList; }
  CCtrlButtonS* m_pBuy = nullptr;
  CCtrlButtonS* m_pPresent = nullptr;
  CCtrlButtonS* m_pSale = nullptr;
  CCtrlButtonS* m_pSaleAll = nullptr;

 private:
  void SetBackground();
  void UpdateWnd();
  void UpdateButton();
  static void SetButton(CCtrlButtonS* button, bool on);
  // Shows and enables the card when the setter succeeded, else hides and disables it.
  bool Finish(bool ok);
  // Plant, seed list entry of the list and its level record: the shared part of the setters.
  bool TakePlantAndLevel(WORD plantId, bool fromOwnList);
  void OnGardenNewbie();
  void OpenMarket(int page, LPARAM data);
  bool IsSpecial() const { return m_plant.m_type >= 1 && m_plant.m_type <= 3; }

  void DrawItemSeed();
  void DrawItemSeedRank();
  void DrawPlantPic();
  void DrawTitles();
  void DrawItemFruit();
  void DrawItemShop(bool needRow, bool estimateRow);
  void DrawGeneGuardPic();
  // A property row: the label, then its value right behind it.
  void DrawRow(int x, int y, const char* label, const std::string& value, DWORD colour);
  // A row of icons after its label: full icons, then a half one for an odd value.
  void DrawIconRow(int x, int y, const char* label, int halves, int full, int half);
  void DrawCountRow(int x, int y, const char* label, int count, int icon);
  std::string Unknown(const std::string& value) const;

  WORD m_wIndex = 0;
  bool m_bDetails = true;
  int m_nKind = kSeed;
  int m_nIconX = 0;
  int m_nIconY = 0;
  GardenSeedEntry m_seed{};
  CPlantItem m_plant;
  GardenFruitEntry m_fruit{};
  GardenSeedListEntry m_seedList{};
  CLevel m_level;
};
