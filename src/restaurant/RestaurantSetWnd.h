// Two small restaurant pages: the settings ("餐厅设置": the own restaurant's slogan and the
// reward paid to washers on the first page; refilling the chefs' stamina from the reserve,
// which the item "厨师烤肉" tops up, on the second) and the chooser of the own employee who
// goes to eat at the table picked in a visited restaurant.
#pragma once

#include <string>
#include <vector>

#include "gamedata/GoodRecord.h"
#include "restaurant/RestaurantContainer.h"
#include "restaurant/RestaurantEmployee.h"

class CCtrlButtonS;
class CCtrlEdit;
class CChoiceEdit;
class CCtrlRadioGroup;

class CRestaurantSetWnd : public CRestaurantContainer {
  DECLARE_TAGCLASS(CRestaurantSetWnd);

 public:
  static constexpr int kSloganBytes = 40;
  // A wash-reward record may span any range; the drop-down offers at most this many choices.
  static constexpr int kMaxRewardChoices = 1000;
  static constexpr WORD kRoastTemplate = 8056;
  static constexpr WORD kRoastTemplateB = 8059;

  CRestaurantSetWnd();

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  void OnPopReward();
  void OnSetReward(int index);
  void OnConfirm();
  void OnPopChef();
  void OnSetChef(int index);
  void OnBtRecruit();
  void OnRecruitResult(LPARAM value);
  void OnBtUse();
  void OnBtBuy();
  void UpdateGood();

  // The settings request's body: type 2 with the reward, then type 1 with the slogan.
  static std::string SettingsBody(DWORD reward, const std::string& slogan);

  DWORD GetReward() const { return m_dwReward; }
  int GetChefIndex() const { return m_nChef; }
  DWORD GetRoastCount() const { return m_dwRoastCount; }
  CCtrlEdit* GetSloganEdit() const { return m_pSlogan; }
  CChoiceEdit* GetRewardChoice() const { return m_pReward; }
  CChoiceEdit* GetChefChoice() const { return m_pChefChoice; }
  CCtrlRadioGroup* GetTabs() const { return m_pTabs; }
  CCtrlButtonS* GetOkButton() const { return m_pOk; }
  CCtrlButtonS* GetCancelButton() const { return m_pCancel; }
  CCtrlButtonS* GetUseButton() const { return m_pUse; }
  CCtrlButtonS* GetBuyButton() const { return m_pBuy; }
  CCtrlButtonS* GetRefillButton() const { return m_pRefill; }
  // The last "厨师烤肉" offer put into the mall basket (count 0 before any).
  static const CGoodRecord& GetBasketOffer();

 private:
  void CleanData();
  void InitBase();
  void InitVigor();
  void BuildRoastTemplate();
  void ShowChefChoice();
  void CloseMe();

  CCtrlRadioGroup* m_pTabs = nullptr;
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
  CCtrlButtonS* m_pDrop = nullptr;
  CCtrlButtonS* m_pUse = nullptr;
  CCtrlButtonS* m_pBuy = nullptr;
  CCtrlButtonS* m_pRefill = nullptr;
  CCtrlEdit* m_pSlogan = nullptr;
  CChoiceEdit* m_pReward = nullptr;
  CChoiceEdit* m_pChefChoice = nullptr;
  CGoodRecord m_roast;
  DWORD m_dwReward = 0;
  DWORD m_dwRoastCount = 0;
  int m_nChef = -1;
  std::string m_strSlogan;
  std::vector<CRestaurantEmployee> m_chefs;
};

class CRestaurantChooseChefEatWnd : public CRestaurantContainer {
  DECLARE_TAGCLASS(CRestaurantChooseChefEatWnd);

 public:
  static constexpr int kRows = 10;

  CRestaurantChooseChefEatWnd() = default;

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  void UpdateButtons();
  void Choose(int row);
  int GetPage() const { return m_nPage; }
  int GetPageCount() const;
  CCtrlButtonS* GetChooseButton(int row) const { return row >= 0 && row < kRows ? m_pChoose[row] : nullptr; }
  CCtrlButtonS* GetPrev() const { return m_pPrev; }
  CCtrlButtonS* GetNext() const { return m_pNext; }

 private:
  const CRestaurantEmployee* RowEmployee(int row) const;

  CCtrlButtonS* m_pChoose[kRows] = {};
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  int m_nPage = 1;
  std::vector<DWORD> m_ids;
};
