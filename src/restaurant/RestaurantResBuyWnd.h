// The purchase window ("采购") of the own restaurant, on three pages: ingredients bought with
// food stamps, garden fruit imported into the restaurant's storage, and the kitchenware shop
// with its five offers, which the server renews four times a day and the player may renew at
// once for coupons.
#pragma once

#include <array>
#include <map>
#include <vector>

#include "restaurant/RestaurantContainer.h"
#include "ui/TableDrawer.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlRadioGroup;
class CCtrlScroll;
class CChoiceEdit;
class CRestaurantGoodCtrl;
struct MsgHeader;
struct RestaurantGoodEntry;

class CRestaurantResBuyWnd : public CRestaurantContainer {
  DECLARE_TAGCLASS(CRestaurantResBuyWnd);

 public:
  static constexpr int kRows = 9;
  static constexpr int kOffers = 5;
  static constexpr int kMaxQuantity = 600;
  static constexpr DWORD kRenewGapMs = 1000;
  enum Page : int { kStuffPage = 0, kGardenPage = 1, kShopPage = 2 };

  CRestaurantResBuyWnd();

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnMouseMove(int x, int y) override;
  bool OnWheel(SHORT delta) override;

  void UpdateEditInput();
  void OnScrollSetNum(int slider);
  void OnScrollMove(int position);
  void OnConfirmBuy();
  void OnConfirmImport();
  void OnBuyKicthenwareUpdate(const MsgHeader& header);
  void OnRenew(int kind);
  void OnBuyKicthenwareHintConfirm(int kind);
  void OnBuyKicthenwareRefreshConfirm(int kind);
  void OnSendBuyKicthenware(int offer);
  void OnPopLevel();
  void OnSetLevel(int index);
  void RequestKitchenwareData(int segment);
  // Seconds from a server time (seconds since 1970) to the next renewal at 0, 6, 12 or 18
  // o'clock local time.
  static long long SecondsToRenewal(long long serverTime);
  // The countdown text of the shop page; empty past the renewal.
  std::string CountdownText() const;

  int GetQuantity(int row) const;
  unsigned long long GetRequiredStamps() const { return m_qwRequired; }
  CCtrlEdit* GetEdit(int i) const { return m_pEdits[static_cast<std::size_t>(i)]; }
  CCtrlScroll* GetSlider(int i) const { return m_pSliders[static_cast<std::size_t>(i)]; }
  CCtrlScroll* GetListScroll() const { return m_pScroll; }
  CCtrlButtonS* GetRenewButton(bool senior) const { return senior ? m_pSenior : m_pRefresh; }
  CCtrlButtonS* GetImportButton() const { return m_pImport; }
  CCtrlButtonS* GetBuyButton() const { return m_pBuy; }
  CCtrlButtonS* GetMyKitchenwareButton() const { return m_pMine; }
  CCtrlRadioGroup* GetTabs() const { return m_pTabs; }
  CRestaurantGoodCtrl* GetOfferCell(int i) const { return m_pCells[static_cast<std::size_t>(i)]; }
  CChoiceEdit* GetLevelChoice() const { return m_pLevel; }

 private:
  void CreatePublic();
  void InitBuyKitchenware();
  const std::vector<RestaurantGoodEntry>& List() const;
  int RowCount() const;
  bool VisibleRowsOutOfRange() const;
  int VisibleSum() const;
  void SendGoods(WORD p8);
  void ResetEdits();
  void DrawPageList();
  void DrawPageKitchenware();

  CCtrlButtonS* m_pStorage = nullptr;
  CCtrlButtonS* m_pBuy = nullptr;
  CCtrlButtonS* m_pImport = nullptr;
  CCtrlButtonS* m_pMine = nullptr;
  CCtrlButtonS* m_pLevelDrop = nullptr;
  CCtrlButtonS* m_pRefresh = nullptr;
  CCtrlButtonS* m_pSenior = nullptr;
  CCtrlRadioGroup* m_pTabs = nullptr;
  std::array<CCtrlEdit*, kRows> m_pEdits{};
  std::array<CCtrlScroll*, kRows> m_pSliders{};
  CCtrlScroll* m_pScroll = nullptr;
  CCtrlEdit* m_pRequired = nullptr;
  CCtrlEdit* m_pHeld = nullptr;
  CChoiceEdit* m_pLevel = nullptr;
  CTableDrawer m_table;
  std::array<CRestaurantGoodCtrl*, kOffers> m_pCells{};
  DWORD m_dwUpdateTick = 0;
  long long m_llRenewSeconds = -1;
  int m_nTop = 0;
  int m_nSelected = -1;
  int m_nHover = -1;
  std::map<int, WORD> m_quantities;
  unsigned long long m_qwRequired = 0;
  BYTE m_bListReady = 0;
  DWORD m_dwRenewClick = 0;
  BYTE m_bRenewClicked = 0;
};
