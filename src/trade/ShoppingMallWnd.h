// The classic item mall (window command 876): category and subcategory tabs, ten shelf slots a
// page, five featured goods, a try-on figure with its name, the player's balances and three
// rankings; and the small gift-receiver dialog (919). All state lives in the mall model; the
// window reads it and calls its operations. A tab or featured-good click greys the tabs and
// featured goods for one second so that the server is not asked twice.
#pragma once

#include <array>

#include "items/CtrlGoodShelf.h"
#include "ui/ControlContainer.h"
#include "ui/WindowS.h"

// Set while the classic mall is open: the program's close box then closes the mall first.
extern bool g_bShoppingMallOpen;

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlMultiEdit;
class CCtrlGoodIcon;
class CCtrlRadioGroup;
class CGoodRecord;
class CTradeHelper;

// One featured good: its icon (pack 27, disabled), its badge, name and price; a click asks
// for the good's category and shows its page.
class CCtrlHotItem : public CControlContainer {
  DECLARE_TAGCLASS(CCtrlHotItem);

 public:
  static constexpr int kWidth = 122;
  static constexpr int kHeight = 83;

  using CControlContainer::Create;
  virtual bool Create(CControl* parent, int x, int y);
  void OnCreate() override;
  bool OnLeftButtonUp(int x, int y) override;
  void OnDraw() override;
  void SetHotIndex(int index);
  int GetHotIndex() const { return m_nIndex; }
  CGoodRecord* GetGood() const;
  // The badge that featured good `index` of a mall model carries: the picture of magic
  // description 3031 chosen by its key byte 2, at (70, 10) of the control, one and a half times
  // its size.
  static void DrawBadge(const CControl& item, const CTradeHelper& mall, int index);

 private:
  CCtrlGoodIcon* m_pIcon = nullptr;
  int m_nIndex = 0;
};

// One basket slot: the good's icon (pack 13) and a button that takes it out of the basket.
class CCtrlPushcart : public CControlContainer {
  DECLARE_TAGCLASS(CCtrlPushcart);

 public:
  static constexpr int kWidth = 60;
  static constexpr int kHeight = 60;

  using CControlContainer::Create;
  virtual bool Create(CControl* parent, int x, int y);
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void Update();
  void SetSlot(int slot);
  CCtrlButtonS* GetTakeOut() const { return m_pTakeOut; }

 private:
  CCtrlGoodIcon* m_pIcon = nullptr;
  CCtrlButtonS* m_pTakeOut = nullptr;
};

class CShoppingMallWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CShoppingMallWnd);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kSkin = 440;
  static constexpr int kShelves = 10;
  static constexpr int kHotItems = 5;
  static constexpr DWORD kTabLockMs = 1001;

  CShoppingMallWnd();
  ~CShoppingMallWnd() override;

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  bool OnLeftButtonDClick(int x, int y) override;
  // The ranking explanation shows while the pointer is over the ranking-help control.
  bool OnMouseEnterChild(CControl* child) override;
  bool OnMouseLeaveChild(CControl* child, CControl* newHover) override;
  void OnDraw() override;
  void OnClickCloseButton() override;

  void Update();
  // The ranking row under a window point of the shown ranking, or -1.
  int RankRowAt(int x, int y) const;
  static bool IsOpen();
  // The time of the last tab, featured-good or confirm click of either mall window (0 none).
  static DWORD GetClickTime();
  static void SetClickTime(DWORD tick);

  CCtrlGoodShelf* GetShelf(int i) const { return m_shelves[static_cast<std::size_t>(i)]; }
  CCtrlHotItem* GetHotItem(int i) const { return m_hot[static_cast<std::size_t>(i)]; }
  CCtrlRadioGroup* GetCategoryTabs() const { return m_pCategoryTabs; }
  CCtrlRadioGroup* GetSubTabs() const { return m_pSubTabs; }
  CCtrlRadioGroup* GetViewTabs() const { return m_pViewTabs; }
  CCtrlRadioGroup* GetRankTabs() const { return m_pRankTabs; }
  CCtrlButtonS* GetPrevButton() const { return m_pPrev; }
  CCtrlButtonS* GetNextButton() const { return m_pNext; }
  CCtrlButtonS* GetOrderButton() const { return m_pOrder; }
  CCtrlButtonS* GetTurnLeft() const { return m_pTurnLeft; }
  CCtrlButtonS* GetTurnRight() const { return m_pTurnRight; }
  CCtrlButtonS* GetResetButton() const { return m_pReset; }
  CCtrlButtonS* GetHelpButton() const { return m_pHelp; }
  CCtrlEdit* GetNameEdit() const { return m_pNameEdit; }
  int GetRankTab() const;
  bool ShowsRankHelp() const { return m_bRankHelp; }

 private:
  void Click(CControl* sender, int selected);
  void ClickTab(int category, int subIndex);
  void TurnPage(int delta);
  void Turn(int delta);
  void SetLocked(bool locked);
  void DrawRank();
  void DrawRankHelp();

  std::array<CCtrlGoodShelf*, kShelves> m_shelves{};
  std::array<CCtrlHotItem*, kHotItems> m_hot{};
  CCtrlRadioGroup* m_pCategoryTabs = nullptr;
  CCtrlRadioGroup* m_pSubTabs = nullptr;
  CCtrlRadioGroup* m_pViewTabs = nullptr;
  CCtrlRadioGroup* m_pRankTabs = nullptr;
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  CCtrlButtonS* m_pReset = nullptr;
  CCtrlButtonS* m_pTurnLeft = nullptr;
  CCtrlButtonS* m_pTurnRight = nullptr;
  CCtrlButtonS* m_pHelp = nullptr;
  CCtrlButtonS* m_pOrder = nullptr;
  CCtrlButtonS* m_pRankHelp = nullptr;
  CCtrlEdit* m_pNameEdit = nullptr;
  bool m_bRankHelp = false;
};

// The gift receiver's answer (919): who receives and a message.
class CShoppingGiftWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CShoppingGiftWnd);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kSkin = 441;

  CShoppingGiftWnd() { m_nSkinNumber = kSkin; }
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnClickCloseButton() override;
  CCtrlEdit* GetReceiverEdit() const { return m_pReceiver; }
  CCtrlMultiEdit* GetMessageEdit() const { return m_pMessage; }
  CCtrlButtonS* GetOkButton() const { return m_pOk; }

 private:
  void Close();

  CCtrlEdit* m_pReceiver = nullptr;
  CCtrlMultiEdit* m_pMessage = nullptr;
  CCtrlButtonS* m_pOk = nullptr;
};
