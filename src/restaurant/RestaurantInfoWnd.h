// The information page of the restaurant window: the restaurant's name, level, owner, funds,
// fame and guest satisfaction, staff counts, achievements, the business records and special
// events of the own restaurant, and the income chart over a day, a week or four weeks (a
// visited restaurant's day is compared with the own).
#pragma once

#include <string>
#include <vector>

#include "platform/d3d/D3D8.h"
#include "restaurant/RestaurantContainer.h"
#include "restaurant/RestaurantRecordView.h"

class CCtrlButtonS;
class CCtrlRadioGroup;

class CRestaurantInfoWnd : public CRestaurantContainer {
  DECLARE_TAGCLASS(CRestaurantInfoWnd);

 public:
  enum Period : int { kDay = 0, kWeek = 1, kFourWeeks = 2 };

  CRestaurantInfoWnd() = default;

  void OnCreate() override;
  void OnDraw() override;
  bool OnMouseMove(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  void SwitchPayoffType();
  void UpdateRecord();
  void UpdateEvent();

  // Staff maxima of a restaurant level; levels above 8 take level 8's.
  static int MaxChefs(int level);
  static int MaxWaiters(int level);
  // The verdict and its tip colour for a satisfaction value (tenths).
  static const char* SatisfactionVerdict(DWORD satisfaction, int& colour);

  int GetPeriod() const;
  long long GetAxisMax() const { return m_nAxisMax; }
  const std::vector<DWORD>& GetFirstList() const { return m_first; }
  const std::vector<DWORD>& GetSecondList() const { return m_second; }
  CCtrlButtonS* GetRenameButton() const { return m_pRename; }
  CCtrlButtonS* GetPlaceholderButton() const { return m_pPlaceholder; }
  CCtrlButtonS* GetNewsButton() const { return m_pNews; }
  CCtrlRadioGroup* GetTabs() const { return m_pTabs; }
  const CRestaurantRecordView* GetRecordView() const { return m_pRecords.get(); }
  const CRestaurantRecordView* GetEventView() const { return m_pEvents.get(); }

 private:
  void SendRequests();
  void CountDishes();
  void DrawRestaurantBlock();
  void DrawAchievements();
  void DrawCurve();
  void DrawPointTips(const std::vector<D3DVECTOR>& points, const std::vector<DWORD>& values);
  void OnRename();

  CCtrlButtonS* m_pRename = nullptr;
  CCtrlRadioGroup* m_pTabs = nullptr;
  CCtrlButtonS* m_pPlaceholder = nullptr;
  CCtrlButtonS* m_pNews = nullptr;
  std::unique_ptr<CRestaurantRecordView> m_pRecords;
  std::unique_ptr<CRestaurantRecordView> m_pEvents;
  long long m_nAxisMax = 0;
  std::vector<DWORD> m_first;
  std::vector<DWORD> m_second;
  int m_nDishesOnOffer = 0;
};
