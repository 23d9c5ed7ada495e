// The quick-buy popups beside the bag (4389), the equipment window (4390) and another player's
// window (4391): a hot-item list seven templates a page with a "更多" button that pages on;
// clicking a template opens the confirmation (4395), which buys that one good by its template
// index, paying with a voucher from the bag when the good names one.
#pragma once

#include <array>
#include <string>

#include "ui/WindowSAuto.h"

class CCtrlButtonS;
class CCtrlTemplateIcon;
class CGoodRecord;

class CHotSaleItemWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CHotSaleItemWnd);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kSkin = 442;
  static constexpr int kIcons = 7;
  static constexpr int kCmdConfirm = 4395;

  CHotSaleItemWnd() : CHotSaleItemWnd(0, "商城") {}
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void Draw() override;
  void UpdatePage();

  int GetPage() const { return m_nPage; }
  int GetPageCount() const { return m_nPageCount; }
  int GetSelected() const { return m_nSelected; }
  CCtrlTemplateIcon* GetIcon(int i) const { return m_icons[static_cast<std::size_t>(i)]; }
  CCtrlButtonS* GetMoreButton() const { return m_pMore; }
  const std::string& GetTitle() const { return m_strTitle1; }

 protected:
  CHotSaleItemWnd(int list, const char* title);

 private:
  int m_nList;
  std::string m_strTitle1;
  std::string m_strTitle2 = "热门道具";
  CCtrlButtonS* m_pMore = nullptr;
  CCtrlButtonS* m_pHide = nullptr;
  std::array<CCtrlTemplateIcon*, kIcons> m_icons{};
  int m_nPageCount = 0;
  int m_nPage = 0;
  int m_nSelected = 0;
};

class CHotSaleItemEqpWnd : public CHotSaleItemWnd {
  DECLARE_TAGCLASS(CHotSaleItemEqpWnd);
  DECLARE_WINDOWS_STATE()

 public:
  CHotSaleItemEqpWnd() : CHotSaleItemWnd(0, "商城") {}
};

class CHotSaleItemOtherWnd : public CHotSaleItemWnd {
  DECLARE_TAGCLASS(CHotSaleItemOtherWnd);
  DECLARE_WINDOWS_STATE()

 public:
  CHotSaleItemOtherWnd();
};

class CHotSaleConfirmWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CHotSaleConfirmWnd);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kSkin = 443;
  static constexpr WORD kVoucherMode = 172;

  CHotSaleConfirmWnd() { m_nSkinNumber = kSkin; }
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void SetParam(LPARAM index) override;

  // The amount to pay and the voucher that pays (null without one), worked out for the good.
  struct Payment {
    DWORD amount = 0;
    const CGoodRecord* voucher = nullptr;
  };
  static Payment WorkOut(const CGoodRecord& good);
  int GetTemplate() const { return m_nTemplate; }
  CCtrlButtonS* GetOkButton() const { return m_pOk; }
  bool VoucherUsed() const { return m_bVoucherUsed; }
  // The question the window asks, empty for a good without a currency name.
  std::string Question() const;

 private:
  int m_nTemplate = 0;
  CCtrlTemplateIcon* m_pIcon = nullptr;
  CCtrlButtonS* m_pOk = nullptr;
  bool m_bVoucherUsed = false;
};
