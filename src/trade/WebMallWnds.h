// The two web windows of the shop: the charge window (window command 896) with the charge page
// and a side page, the player's money and coupon amounts under them and a button to the coupon
// mall; and the web mall (897), a hidden holder whose page alone is seen. Both pages carry the
// web log-in's user and token in their query. Each window keeps a pointer to its open
// instance, through which the main window re-places the pages when it moves.
#pragma once

#include "trade/EmbedIE.h"
#include "ui/WindowS.h"

class CCtrlButtonS;

class CEmbeddedIEWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CEmbeddedIEWnd);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kSkin = 190;
  static constexpr PageViewRect kChargeRect{283, 19, 492, 525};
  static constexpr PageViewRect kSideRect{25, 25, 226, 556};
  static constexpr char kChargePage[] = "https://pay.vorel.example/GameDeposit/GameLogin.aspx";
  static constexpr char kSidePage[] = "https://pay.vorel.example/new/login/login03.htm";

  CEmbeddedIEWnd();
  ~CEmbeddedIEWnd() override;

  void OnCreate() override;
  void OnMove() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnClickCloseButton() override;

  void GoHomePage();
  void ShowMe(bool show);
  static void UpdateWnd();

  static CEmbeddedIEWnd* GetOpen() { return s_pOpen; }
  IWebPage* GetChargePage() const { return m_pChargePage; }
  IWebPage* GetSidePage() const { return m_pSidePage; }
  CCtrlButtonS* GetMallButton() const { return m_pMallBtn; }

 private:
  CCtrlButtonS* m_pSecondBtn = nullptr;
  CCtrlButtonS* m_pMallBtn = nullptr;
  IWebPage* m_pChargePage = nullptr;
  IWebPage* m_pSidePage = nullptr;
  static CEmbeddedIEWnd* s_pOpen;
};

class CIEShoppingMallWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CIEShoppingMallWnd);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kSkin = 191;
  static constexpr PageViewRect kPageRect{27, 46, 743, 513};
  static constexpr char kMallPage[] = "https://mall.vorel.example/default.aspx";

  CIEShoppingMallWnd();
  ~CIEShoppingMallWnd() override;

  void OnCreate() override;
  void OnMove() override;

  void GoHomePage();
  void ShowMe(bool show);
  static void UpdateWnd();

  static CIEShoppingMallWnd* GetOpen() { return s_pOpen; }
  IWebPage* GetPage() const { return m_pPage; }

 private:
  IWebPage* m_pPage = nullptr;
  static CIEShoppingMallWnd* s_pOpen;
};

// Both shop windows re-place their open pages (the main window moved or changed its mode).
void UpdateShopPages();
