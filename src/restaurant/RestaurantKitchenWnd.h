// The kitchen ("厨房"): the own restaurant's dishes of one dish type with their servings,
// price, level, chef and the chef's stamina; what the selected dish needs and what eating it
// does; and the owner's changes: price, chef, special dish, withheld from player guests, and
// the quick purchase of its ingredients. Everything is read from the restaurant state every
// frame; every change is a restaurant request whose answer comes back through the state.
#pragma once

#include <string>
#include <vector>

#include "restaurant/RestaurantContainer.h"
#include "restaurant/RestaurantEmployee.h"
#include "ui/TableDrawer.h"

class CCtrlButtonS;
class CCtrlRadioGroup;
class CCtrlScroll;
class CChoiceEdit;
class CRestaurantQuickBuyWnd;
struct RestaurantMenuItem;
struct MsgHeader;

class CRestaurantKitchenWnd : public CRestaurantContainer {
  DECLARE_TAGCLASS(CRestaurantKitchenWnd);

 public:
  static constexpr int kRows = 14;
  static constexpr int kDishTypes = 6;
  // Candidate status, kept in the record's placeholder flag.
  enum Status : DWORD { kAvailable = 1, kTired = 2, kAtLimit = 3, kUnknownDish = 4 };

  CRestaurantKitchenWnd() = default;
  ~CRestaurantKitchenWnd() override;

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  bool OnMouseMove(int x, int y) override;
  bool OnMouseOut(int x, int y, CControl* newHover) override;
  bool OnLeftButtonUp(int x, int y) override;
  void OnCloseChildControl(CControl* child) override;

  void SwitchDishType();
  void SwitchDish();
  void UpdateChef();
  void UpdateQualityAndPopularity();
  void SetNullDish();
  void OnPopPrice();
  void OnSetPrice(int index);
  void OnPopChef();
  void OnSetChef(int index);
  void OnChefMoveOn(int index);
  void OnChefMoveOut();
  void OnBtSpecial();
  void OnBtNotSell();
  void OnBtQuickBuy();
  void SwitchQuickBuyWnd();
  void OnScrollMove(int position);
  void OnSpecialResult(const MsgHeader& header);
  void On_MENU_CHANGE_COOK_FAIL();
  void On_MENU_CHANGE_PRICE_FAIL();

  // The dish of the selected row, or null.
  RestaurantMenuItem* SelectedDish();
  static int s_nDishType;

  const std::vector<CRestaurantEmployee>& GetCandidates() const { return m_candidates; }
  int GetSelectedRow() const { return m_nSelected; }
  int GetHoverRow() const { return m_nHoverRow; }
  int GetSelectedChef() const { return m_nChef; }
  float GetQuality() const { return m_fQuality; }
  CCtrlRadioGroup* GetTabs() const { return m_pTabs; }
  CChoiceEdit* GetPriceChoice() const { return m_pPrice; }
  CChoiceEdit* GetChefChoice() const { return m_pChef; }
  CCtrlButtonS* GetSpecialBox() const { return m_pSpecial; }
  CCtrlButtonS* GetNotSellBox() const { return m_pNotSell; }
  CRestaurantQuickBuyWnd* GetQuickBuy() const { return m_pQuickBuy; }
  CCtrlButtonS* GetQuickBuyButton() const { return m_pQuickBuyButton; }
  CCtrlButtonS* GetChefDropButton() const { return m_pChefDrop; }
  const char* GetTipText() const { return m_strTip.c_str(); }

 private:
  void InitListContainer();
  void RequestGoodInfo();
  void RequestMenuInfo();
  void SendDish(WORD p8, std::int32_t value);
  void OnRestaurantNewbie();
  void DrawInfo();
  void DrawPropertyInfo(const RestaurantMenuItem* item);
  void DrawChefInfo(const RestaurantMenuItem* item);
  void DrawMaterialInfo(const RestaurantMenuItem* item);
  void DrawDishInfo(const RestaurantMenuItem* item);
  void DrawImpactInfo(const RestaurantMenuItem* item);
  void DrawPopularityInfo(const RestaurantMenuItem* item);
  void DrawDishList();
  void DrawDishRow(int row);
  void DrawDishTips();
  bool OnLabel(int x, int y, int dx) const;

  CCtrlRadioGroup* m_pTabs = nullptr;
  CChoiceEdit* m_pPrice = nullptr;
  CChoiceEdit* m_pChef = nullptr;
  CCtrlButtonS* m_pPriceDrop = nullptr;
  CCtrlButtonS* m_pChefDrop = nullptr;
  CCtrlButtonS* m_pQuickBuyButton = nullptr;
  CCtrlButtonS* m_pSpecial = nullptr;
  CCtrlButtonS* m_pNotSell = nullptr;
  CCtrlScroll* m_pScroll = nullptr;
  CTableDrawer* m_pList = nullptr;
  std::vector<CRestaurantEmployee> m_candidates;
  CRestaurantQuickBuyWnd* m_pQuickBuy = nullptr;
  int m_nSelected = -1;
  int m_nColumn = -1;
  int m_nHoverRow = -1;
  int m_nHoverColumn = -1;
  int m_nChef = -1;
  float m_fQuality = 0.0f;
  DWORD m_dwQualityColor = 0xFFFFFFFF;
  int m_nPopularity = 0;
  // The price shown before the last price request, given back when the server refuses it.
  WORD m_wPendingDish = 0;
  WORD m_wPriceBefore = 0;
  int m_nSpecialBefore = 0;
  std::string m_strTip;
};
