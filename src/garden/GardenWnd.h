// The garden screen (auto window 4453): one garden, the player's own or another player's,
// with its fifteen plots, the owner's summary, the function bar along the top and the tool
// bar along the bottom. A chosen tool turns plot clicks into garden requests; the garden
// state's replies come back as window messages (4453, type, value). The window hosts the
// other garden windows as children, opening them on demand, and asks for the shown garden
// again every ten seconds while no visit is pending.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "items/CtrlTip.h"
#include "render/TexAnimPlayer.h"
#include "ui/WindowSAuto.h"

class CCtrlButtonS;
class CGardenLandItem;
class CGardenLvlDetail;
class CGardenSubOperWnd;
class CGardenSeedRankWnd;
struct GardenLandRecord;

class CGardenWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CGardenWnd);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kWidth = 800;
  static constexpr int kHeight = 600;
  static constexpr DWORD kRefreshPeriod = 10000;
  static constexpr int kLevelUpAnswer = 3131;
  static constexpr int kMaxGardenLevel = 6;

  enum Tool : int {
    kToolNone = 0,
    kToolPlow = 1,
    kToolPlant = 2,
    kToolWater = 3,
    kToolWeed = 4,
    kToolBugs = 5,
    kToolReap = 6,
    kToolSteal = 7,
  };
  // The windows opened on demand, each held in its slot.
  enum Slot : int {
    kSeedSlot,
    kRankSlot,
    kFruitSlot,
    kShopSlot,
    kSetSlot,
    kFriendSlot,
    kToolCardSlot,
    kRecordSlot,
    kTaskSlot,
    kResearchSlot,
    kWeatherSlot,
    kEstimateSlot,
    kResearchRuleSlot,
    kSeedInfoSlot,
    kCellSlot,
    kSlotCount,
  };
  enum FuncButton : int { kWeather, kRank, kWarehouse, kNursery, kToolCards, kFriends, kSettings, kBack, kFuncCount };
  enum OperButton : int { kNews, kProperties, kPlow, kSow, kFarm, kReap, kSteal, kTasks, kResearch, kOperCount };

  CGardenWnd();
  ~CGardenWnd() override;

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  bool OnRightButtonUp(int x, int y) override;
  bool OnMouseEnterChild(CControl* child) override;
  void OnDraw() override;
  void OnDrawTop() override;
  void DrawControls() override;

  void UpdateGarden();
  void UpdateFunc();
  void UpdateOper();
  void SelectOper(int tool);
  void DoSelectSeed(DWORD seedId);
  void DoLandClick(int plot);
  void PopLandInfo(int plot, const char* text);
  bool IsLandKaiFa(int plot);
  void UpdateRequest();
  void RequestOpenCell();
  // Toggles the window of a slot; a class that is not part of the program is skipped.
  void DoSwitchFuncWnd(int slot, const char* className, LPARAM param, bool current = true);
  void DoOpenShop();
  void DoVisitBack();
  // The requirements of the next garden level (null row when the tables lack it) and whether
  // the love and the land conditions hold.
  struct LvlupState {
    const CGardenLvlDetail* row = nullptr;
    bool love = false;
    bool lands = false;
  };
  static LvlupState GetLvlupState();
  bool CanGardenLvlup() const;
  void OnGardenLevelUp();
  void ClearLandFunc();
  void NextGardenActiveHint();
  // The hover lines of the owner's summary at a window point; empty outside every box.
  std::vector<TipLine> HoverLines(int x, int y) const;

  int GetOper() const { return m_nOper; }
  DWORD GetSelectedSeed() const { return m_dwSeed; }
  WORD GetBackground() const { return m_wBackground; }
  bool IsVisitPending() const { return m_bVisitPending; }
  CControl* GetSlot(int slot) const { return m_slots[static_cast<std::size_t>(slot)]; }
  CGardenLandItem* GetLand(int plot) const;
  CGardenSubOperWnd* GetSubOper() const { return m_pSubOper; }
  CGardenSeedRankWnd* GetSeedRank() const { return m_pSeedRank; }
  CCtrlButtonS* GetFuncButton(int index) const { return m_pFunc[static_cast<std::size_t>(index)]; }
  CCtrlButtonS* GetOperButton(int index) const { return m_pOperBtn[static_cast<std::size_t>(index)]; }
  CCtrlButtonS* m_pLevelUp = nullptr;
  CCtrlButtonS* m_pNotify = nullptr;
  CCtrlButtonS* m_pBeehive = nullptr;
  CCtrlButtonS* m_pCastle = nullptr;
  CCtrlTip* GetHoverTip() const { return m_pTip; }

  // The owner name the enter-castle button hands to the monitor panel.
  static std::string s_strCastleOwner;

 private:
  void InitFunc();
  void InitOper();
  void UpdateLand();
  void ShowHook(bool hidden);
  bool OnClickButton(CControl* sender);
  bool OnWindowMsg(int type, LPARAM param);
  void CloseSlot(int slot);
  // Escape: the garden window lying on top closes first; false when none is open.
  bool CloseTopSlot();
  void OfferChildren(LPARAM record);
  void ExecuteOper(const GardenLandRecord& land);
  void DoOperPlow(const GardenLandRecord& land);
  void DoPlowConfirm(int plot);
  void DoOperPlant(const GardenLandRecord& land);
  void DoOperAll(int request, bool (*wanted)(int plot));
  void DoOperSteal(int plot);
  void OnStealCardAnswer(int plot, bool useCard);
  void SendSteal(int plot, bool useCard);
  void OpenStealCardOffer();
  void OnEnterRestaurant();
  void SendNotify();
  void DrawBg();
  void DrawInfo();
  void ShowHoverTip();
  // The plots are hidden, and take no pointer, while a window that covers them is open.
  bool PlotsHidden() const;
  void ShowPlots();
  void StartToolAnim(int plot);

  bool m_bVisitPending = false;
  DWORD m_dwLastRefresh = 0;
  bool m_bRefreshed = false;
  DWORD m_dwRefreshPeriod = kRefreshPeriod;
  std::array<CCtrlButtonS*, kFuncCount> m_pFunc{};
  std::array<CCtrlButtonS*, kOperCount> m_pOperBtn{};
  DWORD m_dwSeed = 0;
  WORD m_wBackground = 301;
  int m_nOper = kToolNone;
  WORD m_wCursorTex = 0;
  std::array<CGardenLandItem*, 16> m_pLands{};
  int m_nCurFunc = -1;
  std::array<CControl*, kSlotCount> m_slots{};
  CGardenSubOperWnd* m_pSubOper = nullptr;
  CGardenSeedRankWnd* m_pSeedRank = nullptr;
  CCtrlTip* m_pTip = nullptr;
  CTexAnimPlayer m_anim;
  POINT m_animAt{};
  int m_nSavedSwitch = 0;
  bool m_bSwitchesOff = false;
};
