// The NPC trade windows. CNpcBaseWnd draws the NPC's portrait and the title and closes both
// trade windows together. CNpcTradeWndQ is one window with a mode: the player drags goods from
// the bag into its slots (pack 13) to sell, repair, heal, store, punch or identify them, sees
// the total, confirms and submits; its storage modes show pack 9 and its exchange shop (mode
// 10) offers the NPC's goods (pack 18) to pick one. CNpcTradeWndS is the buy list: the NPC's
// goods above, the player's basket (pack 13) below.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "items/CtrlGoodIcon.h"
#include "ui/WindowS.h"

class CCtrlButtonS;
class CCtrlRadioGroup;
class CCtrlScroll;

class CNpcBaseWnd : public CCtrlWindowS {
 public:
  static constexpr int kPortraitBase = 2800;

  CNpcBaseWnd();
  ~CNpcBaseWnd() override;
  void OnClickCloseButton() override;
  void Draw() override;
  virtual const char* GetTitle() const = 0;

  int GetPortrait() const { return m_nPortrait; }
  std::int32_t GetNpcId() const { return m_nNpcId; }

 protected:
  // A field under a number (a disabled edit) or an invisible area of the window, carrying a
  // tip. The fields take no pointer, so the window shows their tips itself.
  void AddTipField(CControl* field, int x, int y, int width, int height, const char* tip);
  // The tip of the field under a window point; null over none.
  const char* FieldTipAt(int x, int y) const;

  int m_nPortrait = 0;
  std::int32_t m_nNpcId = 0;
  POINT m_ptPortrait{};
  POINT m_ptTitle{};

 private:
  std::vector<CControl*> m_tipFields;
};

class CNpcTradeWndQ : public CNpcBaseWnd {
  DECLARE_TAGCLASS(CNpcTradeWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kIcons = 15;
  static constexpr int kColumns = 5;
  static constexpr int kSubmitCmd = 1559;
  static constexpr int kMarkerPicture = 3258;

  explicit CNpcTradeWndQ(int mode = 0);
  ~CNpcTradeWndQ() override;
  static CCtrlBaseTag* CreateWithParam(std::uintptr_t mode);

  void OnCreate() override;
  bool OnMouseMove(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void Draw() override;
  const char* GetTitle() const override;
  // The OK action of the mode; false for a mode without one (the OK button then closes).
  bool OnOk();
  void OnCancel();

  int GetMode() const { return m_nMode; }
  DWORD GetSelected() const { return m_dwSelected; }
  CCtrlButtonS* GetOkButton() const { return m_pOk; }
  CCtrlGoodIcon* GetIcon(int i) const { return m_icons[static_cast<std::size_t>(i)]; }
  int GetIconCount() const { return m_nIcons; }
  CCtrlScroll* GetScroll() const { return m_pScroll; }
  // The price total of the slots (their unit price times their count).
  static DWORD SlotTotal();
  static bool IsSaleTradeRode();
  static bool IsSingleSlot(int mode);

 private:
  int IconPack() const;
  void Select(CCtrlGoodIcon* icon);
  bool AskFee(const char* missing, const char* format, const char* action);
  bool BuySelected();
  const CGoodRecord* SelectedGood() const;

  int m_nMode;
  int m_nIcons = kIcons;
  std::array<CCtrlGoodIcon*, kIcons> m_icons{};
  CCtrlScroll* m_pScroll = nullptr;
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pMoneyBox = nullptr;
  int m_nHeader = 0;
  DWORD m_dwSelected = 0;
  std::string m_strWindowTip;
};

class CNpcTradeWndS : public CNpcBaseWnd {
  DECLARE_TAGCLASS(CNpcTradeWndS);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kIcons = 15;
  static constexpr int kBuyCmd = 1589;
  static constexpr int kGiftCmd = 1590;
  static constexpr int kReserveCmd = 3075;
  static constexpr int kClothesKinds[] = {10, 30, 31, 25};
  // The clothes shop's category tabs are the button types 3186-3189, which no other button
  // takes (type 329 is the chat pane's tabs).
  static constexpr int kClothesTabType = 3186;

  explicit CNpcTradeWndS(int mode = 0);
  ~CNpcTradeWndS() override;
  static CCtrlBaseTag* CreateWithParam(std::uintptr_t mode);

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  const char* GetTitle() const override { return "购买清单"; }
  void SendTypeChange();
  // The player's money for the basket: the gold, or the sum of the currency vouchers while
  // trade-route goods are in the shop or the basket.
  static DWORD GetUserGold();
  static bool IsTradeRode();
  static DWORD BasketTotal();

  int GetMode() const { return m_nMode; }
  CCtrlButtonS* GetOkButton() const { return m_pOk; }
  CCtrlRadioGroup* GetCategoryTabs() const { return m_pCategory; }
  CCtrlRadioGroup* GetGenderTabs() const { return m_pGender; }
  CCtrlGoodIcon* GetGoodsIcon(int i) const { return m_goods[static_cast<std::size_t>(i)]; }
  CCtrlGoodIcon* GetBasketIcon(int i) const { return m_basket[static_cast<std::size_t>(i)]; }
  CCtrlScroll* GetGoodsScroll() const { return m_pGoodsScroll; }
  CCtrlScroll* GetBasketScroll() const { return m_pBasketScroll; }

 private:
  void OnOkClicked();
  void ShowGenderTabs(bool on);

  int m_nMode;
  std::array<CCtrlGoodIcon*, kIcons> m_goods{};
  std::array<CCtrlGoodIcon*, kIcons> m_basket{};
  CCtrlScroll* m_pGoodsScroll = nullptr;
  CCtrlScroll* m_pBasketScroll = nullptr;
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pMoneyBox = nullptr;
  CCtrlRadioGroup* m_pCategory = nullptr;
  CCtrlRadioGroup* m_pGender = nullptr;
};
