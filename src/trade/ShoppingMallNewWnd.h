// The newer item mall (window command 4430): category and subcategory tabs, one of three shelf
// layouts chosen by the category, numbered page buttons in groups of six, five featured goods,
// three recommended outfits, the try-on figure with the player's own try-on list and the second
// shelf list, the balances, and buttons for the blessing-time offer (4434), help, the web mall
// and the point-coupon confirmation.
#pragma once

#include <array>

#include "items/CtrlGoodIcon.h"
#include "ui/ControlContainer.h"
#include "ui/WindowSAuto.h"
#include "world/ShowPlayer.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlRadioGroup;
class CCtrlScroll;

// The figure icon of the cloth shelf: an avatar wearing the shelf good, its looks worked out
// again whenever the good changes.
class CCtrlClothIcon : public CCtrlGoodIcon {
  DECLARE_TAGCLASS(CCtrlClothIcon);

 public:
  static constexpr int kWidth = 79;
  static constexpr int kHeight = 86;
  bool Create(CControl* parent, int x, int y, int packType, int index) override;
  void Draw() override;
  void Refresh() { m_bRefresh = true; }

 private:
  CShowPlayer m_player;
  TryOnLooks m_looks{};
  DWORD m_dwShownId = 0;
  bool m_bRefresh = true;
};

// What the three shelves of the newer mall share: a shelf-slot icon and buy and gift buttons.
class CMallNewShelf : public CControlContainer {
 public:
  // The buy and gift buttons of the shelves and of the purchase dialogs. The gift's own number,
  // 913, is the restaurant storage's back button, so the gift takes a type of its own.
  static constexpr int kBuyType = 912;
  static constexpr int kGiftType = 3231;
  using CControlContainer::Create;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void SetIndex(int index);
  CGoodRecord* GetShelfGood() const;
  CCtrlGoodIcon* GetShelfIcon() const { return m_pIcon; }
  CCtrlButtonS* GetBuyButton() const { return m_pBuy; }
  CCtrlButtonS* GetGiftButton() const { return m_pGift; }

 protected:
  // Builds the icon (a plain item icon unless given) and the two buttons.
  void Build(CCtrlGoodIcon* icon, int iconX, int iconY, float scale, int buyX, int buyY, int giftX, int giftY);
  // The cloth shelf offers the quantity window; the others put one good in.
  virtual bool SplitsGoods() const { return false; }
  // The sex mark of a coat (standard modes 28 and 29), drawn over the icon.
  void DrawStdModeMark(int x, int y);

  CCtrlGoodIcon* m_pIcon = nullptr;
  CCtrlButtonS* m_pBuy = nullptr;
  CCtrlButtonS* m_pGift = nullptr;
};

class CCtrlGoodIconShelf : public CMallNewShelf {
  DECLARE_TAGCLASS(CCtrlGoodIconShelf);

 public:
  using CMallNewShelf::Create;
  bool Create(CControl* parent, int x, int y);
  void OnCreate() override;
  void OnDraw() override;
  void OnDrawTop() override;
};

class CCtrlGoodFuncShelf : public CMallNewShelf {
  DECLARE_TAGCLASS(CCtrlGoodFuncShelf);

 public:
  using CMallNewShelf::Create;
  bool Create(CControl* parent, int x, int y);
  void OnCreate() override;
  void OnDraw() override;
};

class CCtrlGoodClothShelf : public CMallNewShelf {
  DECLARE_TAGCLASS(CCtrlGoodClothShelf);

 public:
  using CMallNewShelf::Create;
  bool Create(CControl* parent, int x, int y);
  void OnCreate() override;
  void OnDraw() override;
  void OnDrawTop() override;

 protected:
  bool SplitsGoods() const override { return true; }
};

class CCtrlHotItemNew : public CControlContainer {
  DECLARE_TAGCLASS(CCtrlHotItemNew);

 public:
  using CControlContainer::Create;
  bool Create(CControl* parent, int x, int y, int index);
  void OnCreate() override;
  bool OnLeftButtonUp(int x, int y) override;
  void OnDraw() override;

 private:
  CCtrlGoodIcon* m_pIcon = nullptr;
  int m_nIndex = 0;
};

class CShoppingMallNewWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CShoppingMallNewWnd);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kSkin = 444;
  static constexpr int kGroup = 6;
  static constexpr int kListIcons = 6;
  static constexpr int kIconShelves = 10;
  static constexpr int kFuncShelves = 7;
  static constexpr int kClothShelves = 12;
  // The window's button types. Its own numbers, 900 to 940, are the restaurant's, whose windows
  // use that whole run: these types are drawn for the mall alone. The nine category tabs take
  // one type each from kCategoryTabType.
  static constexpr int kCategoryTabType = 3200;
  static constexpr int kCategoryTabs = 9;
  static constexpr int kSubTabType = 3209;
  static constexpr int kPageType = 3210;
  static constexpr int kPrevType = 3211;
  static constexpr int kNextType = 3212;
  static constexpr int kTurnLeftType = 3213;
  static constexpr int kTurnRightType = 3214;
  static constexpr int kResetType = 3215;
  static constexpr int kListUpType = 3216;
  static constexpr int kListDownType = 3217;
  static constexpr int kListBarType = 3218;
  static constexpr int kPoseType = 3219;
  static constexpr int kBackgroundType = 3220;
  static constexpr int kCloseType = 3221;
  static constexpr int kConfirmType = 3222;
  static constexpr int kBlessType = 3223;
  static constexpr int kHelpType = 3224;
  static constexpr int kWebMallType = 3225;

  CShoppingMallNewWnd();
  ~CShoppingMallNewWnd() override;
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void OnClickCloseButton() override;

  void Update();
  void PageManager();

  int GetGroupStart() const { return m_nGroupStart; }
  CCtrlRadioGroup* GetPageButtons() const { return m_pPages; }
  CCtrlRadioGroup* GetCategoryTabs() const { return m_pCategoryTabs; }
  CCtrlRadioGroup* GetSubTabs() const { return m_pSubTabs; }
  CCtrlButtonS* GetPrevButton() const { return m_pPrev; }
  CCtrlButtonS* GetNextButton() const { return m_pNext; }
  CCtrlButtonS* GetBlessButton() const { return m_pBless; }
  CCtrlButtonS* GetConfirmButton() const { return m_pConfirm; }
  CCtrlButtonS* GetTryOnDown() const { return m_pTryDown; }
  int GetTryOnTop() const { return m_nTryTop; }
  CMallNewShelf* GetShelf(int style, int i) const;
  CCtrlGoodIcon* GetTryOnIcon(int i) const { return m_tryIcons[static_cast<std::size_t>(i)]; }
  CCtrlGoodIcon* GetSecondIcon(int i) const { return m_secondIcons[static_cast<std::size_t>(i)]; }

 private:
  void ClickPage(CControl* sender, int selected);
  // Moves a list's top row within its rows and renumbers its icons.
  void ScrollList(int& top, int rows, std::array<CCtrlGoodIcon*, kListIcons>& icons, int delta, int position);
  void DrawBalance(int y, DWORD amount);
  void DrawOutfits();

  CCtrlRadioGroup* m_pCategoryTabs = nullptr;
  CCtrlRadioGroup* m_pSubTabs = nullptr;
  CCtrlRadioGroup* m_pPages = nullptr;
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  CCtrlButtonS* m_pTurnLeft = nullptr;
  CCtrlButtonS* m_pTurnRight = nullptr;
  CCtrlButtonS* m_pReset = nullptr;
  CCtrlButtonS* m_pTryUp = nullptr;
  CCtrlButtonS* m_pTryDown = nullptr;
  CCtrlButtonS* m_pSecondUp = nullptr;
  CCtrlButtonS* m_pSecondDown = nullptr;
  CCtrlScroll* m_pTryBar = nullptr;
  CCtrlScroll* m_pSecondBar = nullptr;
  CCtrlButtonS* m_pPose = nullptr;
  CCtrlButtonS* m_pBackground = nullptr;
  CCtrlButtonS* m_pClose = nullptr;
  CCtrlButtonS* m_pConfirm = nullptr;
  CCtrlButtonS* m_pBless = nullptr;
  CCtrlButtonS* m_pHelp = nullptr;
  CCtrlButtonS* m_pWebMall = nullptr;
  CCtrlEdit* m_pNameEdit = nullptr;
  std::array<CMallNewShelf*, kIconShelves> m_iconShelves{};
  std::array<CMallNewShelf*, kFuncShelves> m_funcShelves{};
  std::array<CMallNewShelf*, kClothShelves> m_clothShelves{};
  std::array<CCtrlHotItemNew*, 5> m_hot{};
  std::array<CCtrlGoodIcon*, kListIcons> m_tryIcons{};
  std::array<CCtrlGoodIcon*, kListIcons> m_secondIcons{};
  std::array<CShowPlayer, 3> m_outfitPlayers;
  std::array<LooksRecord, 3> m_outfitLooks{};
  int m_nGroupStart = 0;
  int m_nTryTop = 0;
  int m_nSecondTop = 0;
  int m_nBackground = 0;
};

// The blessing-time offer (4434): three options, each one request 289.
class CBlessTimeWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CBlessTimeWnd);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kSkin = 445;
  // The close button and the three options (the mall's own numbers 933-936 are the restaurant's).
  static constexpr int kCloseType = 3226;
  static constexpr int kOptionTypes[3] = {3227, 3228, 3229};
  CBlessTimeWnd() { m_nSkinNumber = kSkin; }
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  CCtrlButtonS* GetOption(int i) const { return m_options[static_cast<std::size_t>(i)]; }

 private:
  std::array<CCtrlButtonS*, 3> m_options{};
};
