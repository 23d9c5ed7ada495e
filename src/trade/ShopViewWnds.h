// The views of one shop, opened by a shop data message (root command 846 with its kind): the
// visitor's purchase view of an open shop (1), the owner's panel of the own shop (2) and the
// purchase view of a shop that is for sale (3). All lay the shop's goods (pack 8) out in a
// scrolled grid of 15 icons.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Types.h"
#include "ui/WindowS.h"

class CCtrlButtonS;
class CGoodRecord;
class CCtrlEdit;
class CCtrlGoodIcon;
class CCtrlMultiEdit;
class CCtrlScroll;

class CShopViewWndBase : public CCtrlWindowS {
  DECLARE_TAGCLASS(CShopViewWndBase);

 public:
  static constexpr int kCmd = 846;
  static constexpr int kIcons = 15;
  static constexpr int kColumns = 5;
  static constexpr int kShownRows = 3;

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnClickCloseButton() override;

  // The scroll range over pack 8: its rows beyond the three shown.
  static int ScrollRange();
  void ScrollTo(int position);
  CCtrlGoodIcon* GetIcon(int i) const { return i >= 0 && i < kIcons ? m_pIcons[i] : nullptr; }
  CCtrlButtonS* GetActionButton() const { return m_pAction; }

 protected:
  struct Layout {
    int iconX;
    int iconY;
    int scrollX;
    int scrollY;
    int closeX;
    int closeY;
    int frameCloseX;
    int frameCloseY;
  };
  virtual Layout GetLayout() const;
  virtual void OnAction() {}
  // Creates the grid, the scroll bar and the frame's close button; the owner panel places
  // its own buttons.
  void CreateGrid(const Layout& layout);
  void DrawShopHeader(const std::string& owner, const std::string& date);

  CCtrlGoodIcon* m_pIcons[kIcons] = {};
  CCtrlScroll* m_pScroll = nullptr;
  CCtrlButtonS* m_pClose = nullptr;
  CCtrlButtonS* m_pAction = nullptr;
  int m_nScroll = 0;
};

class CShopItemWndQ : public CShopViewWndBase {
  DECLARE_TAGCLASS(CShopItemWndQ);
  DECLARE_WINDOWS_STATE()

 public:
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  // Selects the good of the icon (null or an empty icon: nothing selected).
  void Update(CCtrlGoodIcon* icon);
  DWORD GetSelected() const { return m_dwSelected; }
  CCtrlEdit* GetCountEdit() const { return m_pCount; }
  // The count typed, cut to the selected good's stack (0 for a pet).
  int LimitCount();

 protected:
  void OnAction() override;

 private:
  const CGoodRecord* SelectedGood() const;
  DWORD m_dwSelected = 0;
  CCtrlGoodIcon* m_pPreview = nullptr;
  CCtrlEdit* m_pCount = nullptr;
};

class CShopSaleWndQ : public CShopViewWndBase {
  DECLARE_TAGCLASS(CShopSaleWndQ);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kBuyShop = 9;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  // The warning before buying a shop in debt: none at a ratio of 0.5 or below.
  static const char* DebtWarning(DWORD debt, DWORD value);

 protected:
  void OnAction() override;
};

class CShopOperateWndQ : public CShopViewWndBase {
  DECLARE_TAGCLASS(CShopOperateWndQ);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kCmdOperate = 1321;
  static constexpr int kCmdAnswered = 1322;
  static constexpr int kBoxResult = 1600;

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  // After an operation's answer: the description (op 1) or the state buttons (ops 4, 7, 8).
  void Update(int op);
  // One operation of the own shop with its typed text (ops 1-3, 6, 7) or value (op 4).
  void Operate(int op, const char* text, int value);

  CCtrlButtonS* GetOpenToggle() const { return m_pOpen; }
  CCtrlButtonS* GetSellButton() const { return m_pSell; }
  CCtrlButtonS* GetRenameButton() const { return m_pRename; }
  CCtrlButtonS* GetWithdrawButton() const { return m_pWithdraw; }
  CCtrlButtonS* GetCategoryToggle() const { return m_pCategory; }
  CCtrlButtonS* GetEditToggle() const { return m_pEditToggle; }
  CCtrlMultiEdit* GetDescription() const { return m_pDescription; }

 protected:
  Layout GetLayout() const override;

 private:
  void Send(int op, const void* body, std::size_t length) const;
  void OnButton(CControl* button);

  CCtrlButtonS* m_pOpen = nullptr;
  CCtrlButtonS* m_pRefresh = nullptr;
  CCtrlButtonS* m_pInvest = nullptr;
  CCtrlButtonS* m_pWithdraw = nullptr;
  CCtrlButtonS* m_pRename = nullptr;
  CCtrlButtonS* m_pEditToggle = nullptr;
  CCtrlButtonS* m_pCategory = nullptr;
  CCtrlButtonS* m_pSaleLog = nullptr;
  CCtrlButtonS* m_pSell = nullptr;
  CCtrlMultiEdit* m_pDescription = nullptr;
};
