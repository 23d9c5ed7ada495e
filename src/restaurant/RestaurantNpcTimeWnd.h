// The "NPC时间" page: the special NPC guests the owner invites to the own restaurant, one row
// per NPC kind with its remaining visits, the start and stop of one kind's visits (one kind at
// a time), and the rich-man invitation cards ("富豪邀请卡") that add visits, used from the bag
// or put into the mall basket.
#pragma once

#include <array>

#include "gamedata/GoodRecord.h"
#include "restaurant/RestaurantContainer.h"
#include "ui/ControlContainer.h"

class CCtrlButtonS;

class CNpcTimeItem : public CControlContainer {
  DECLARE_TAGCLASS(CNpcTimeItem);

 public:
  CNpcTimeItem() = default;

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  void UpdateItem(int kind);
  void OnStart();
  void OnStop();
  int GetKind() const { return m_nKind; }
  CCtrlButtonS* GetStartButton() const { return m_pStart; }
  CCtrlButtonS* GetStopButton() const { return m_pStop; }

  int m_nRow = -1;

 private:
  bool IsActive() const;

  CCtrlButtonS* m_pStart = nullptr;
  CCtrlButtonS* m_pStop = nullptr;
  int m_nKind = 0;
};

class CRestaurantNpcTimeWnd : public CRestaurantContainer {
  DECLARE_TAGCLASS(CRestaurantNpcTimeWnd);

 public:
  static constexpr int kRows = 4;
  static constexpr int kUseSlot = 253;

  CRestaurantNpcTimeWnd() = default;

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  void TurnPage(int step);
  void OnUseCard();
  void OnBuyCard();
  // The invitation cards held in packs 1 and 6.
  static DWORD CountCards();
  static bool IsCard(const CGoodRecord& good);

  int GetPage() const { return m_nPage; }
  int GetPageCount() const { return m_nPageCount; }
  DWORD GetCardCount() const { return m_dwCards; }
  CNpcTimeItem* GetRow(int i) const { return m_pRows[static_cast<std::size_t>(i)]; }

 private:
  std::array<CNpcTimeItem*, kRows> m_pRows{};
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  CCtrlButtonS* m_pUse = nullptr;
  CCtrlButtonS* m_pBuy = nullptr;
  DWORD m_dwCards = 0;
  CGoodRecord m_card;
  int m_nPage = 1;
  int m_nPageCount = 1;
};
