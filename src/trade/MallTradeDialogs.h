// The purchase dialogs of the newer mall: the buy or gift dialog (4432) for the basket's first
// good, and the cut-price dialog (4433) for a good of the second shelf, which only asks whether
// to buy or to give and then opens the first. Closing either gives the basket back.
#pragma once

#include "ui/WindowSAuto.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlGoodIcon;

class CShoppingMallTradeWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CShoppingMallTradeWnd);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kSkin = 451;
  static constexpr int kGiftSkin = 452;
  static constexpr int kCmd = 4432;
  // The dialogs' own buy, cancel and second gift buttons; the restaurant's kitchen tabs and
  // purchase slider hold their first numbers (922, 920, 924).
  static constexpr int kBuyType = 3232;
  static constexpr int kCancelType = 3234;
  static constexpr int kSecondGiftType = 3235;

  CShoppingMallTradeWnd() { m_nSkinNumber = kSkin; }
  void SetParam(LPARAM mode) override;
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void OnClickCloseButton() override;

  int GetMode() const { return m_nMode; }
  CCtrlButtonS* GetBuyButton() const { return m_pBuy; }
  CCtrlButtonS* GetGiftButton() const { return m_pGift; }
  CCtrlButtonS* GetSecondGiftButton() const { return m_pGift2; }
  CCtrlButtonS* GetCancelButton() const { return m_pCancel; }
  CCtrlEdit* GetReceiverEdit() const { return m_pReceiver; }
  CCtrlEdit* GetMessageEdit() const { return m_pMessage; }

 private:
  void Confirm();

  int m_nMode = 0;
  CCtrlGoodIcon* m_pIcon = nullptr;
  CCtrlButtonS* m_pBuy = nullptr;
  CCtrlButtonS* m_pGift = nullptr;
  CCtrlButtonS* m_pGift2 = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
  CCtrlEdit* m_pReceiver = nullptr;
  CCtrlEdit* m_pMessage = nullptr;
  CCtrlEdit* m_pCount = nullptr;
};

class CCutPriceTradeWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CCutPriceTradeWnd);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kSkin = 446;
  static constexpr int kCmd = 4433;

  CCutPriceTradeWnd() { m_nSkinNumber = kSkin; }
  ~CCutPriceTradeWnd() override;
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void OnClickCloseButton() override;

  CCtrlButtonS* GetBuyButton() const { return m_pBuy; }
  CCtrlButtonS* GetGiftButton() const { return m_pGift; }
  CCtrlButtonS* GetCancelButton() const { return m_pCancel; }

 private:
  CCtrlGoodIcon* m_pIcon = nullptr;
  CCtrlButtonS* m_pBuy = nullptr;
  CCtrlButtonS* m_pGift = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
};
