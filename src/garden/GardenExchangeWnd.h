// The garden market (auto window 4462): selling fruit of the barn for wealth, giving fruit to
// a friend, and buying seeds (for wealth, or gene points for special plants). A plant card
// opens it on a page and hands it the fruit or the seed; the player sets a quantity with the
// scroll bar, the two buttons or the edit, which is held between the page's limits every
// frame, and confirms; the window sends one garden request and closes.
#pragma once

#include "garden/GardenMgr.h"
#include "garden/XmlGardenMgr.h"
#include "ui/WindowSAuto.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlScroll;
class CChoiceEdit;

class CGardenExchangeWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CGardenExchangeWnd);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kId = 4462;
  enum Page : int { kSale = 0, kPresent = 1, kBuy = 2 };
  static constexpr int kSaleMax = 600;
  static constexpr int kPresentMax = 10;

  CGardenExchangeWnd();

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;

  void DoSwitchWnd(int page);
  void DoSetData(LPARAM data);
  void DoConfirmGene();
  void OnSetNum(const CControl* button);
  void OnScrollMove();
  void UpdateEditInput();
  void OnPopFriend();
  void OnSelectFriend();
  void OnConfirm();

  int GetPage() const { return m_nCurPage; }
  int GetQuantity() const { return m_wQuantity; }
  int GetMaximum() const { return m_nMax; }
  int GetMinimum() const { return m_nMin; }
  DWORD GetPrice() const { return m_dwPrice; }
  CCtrlEdit* m_pEdit = nullptr;
  CCtrlScroll* m_pScroll = nullptr;
  CCtrlButtonS* m_pMinus = nullptr;
  CCtrlButtonS* m_pPlus = nullptr;
  CCtrlButtonS* m_pConfirm = nullptr;
  CCtrlButtonS* m_pFriendButton = nullptr;
  CChoiceEdit* m_pFriend = nullptr;

 private:
  void InitGeneral();
  void InitSale();
  void InitPresent();
  void InitBuy();
  void SetQuantity(int quantity);
  void Close();
  bool IsSpecial() const { return m_plant.m_type >= 1 && m_plant.m_type <= 3; }
  void DrawPlantPic();
  void DrawSaleInfo();
  void DrawPresentInfo();
  void DrawBuyInfo();

  CPlantItem m_plant;
  GardenSeedListEntry m_seedList{};
  GardenFruitEntry m_fruit{};
  WORD m_wQuantity = 1;
  int m_nMax = 1;
  int m_nMin = 1;
  DWORD m_dwPrice = 0;
};
