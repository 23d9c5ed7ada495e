// The standard framed window, the base of nearly every game window. On top of paged window R
// it gives each window class a skin pair (normal and folded) that sets its size and a state
// block shared by all windows of the class (placement, skin number, page, state), a switch
// button that folds the window, a close button, closing on Escape and on the close-all
// command, clickable link texts, tab targets that move and take the focus with the window,
// and an optional resizable frame of fourteen pieces with draggable borders and splitters.
#pragma once

#include <string>
#include <vector>

#include "ui/WindowR.h"

// The state block of one window class, shared by all its windows.
struct WindowClassState {
  int savedX = 0;
  int savedY = 0;
  int skin = 0;
  bool firstOpen = true;  // the placement flag: the saved position is read as a rule
  int savedPage = 0;
  int savedState = 0;
};

// Every class's state block keeps the values it starts with, so that the blocks can return to
// them: the root window of the game starts every window class afresh.
class CWindowClassStateEntry {
 public:
  explicit CWindowClassStateEntry(WindowClassState& state);
};
// Puts every class's state block back to the values it started with.
void ResetWindowClassStates();

// Declares a class's state block, its entry among the blocks and its eleven accessors; define
// the block with IMPLEMENT_WINDOWS_STATE(Class, skin number). The block's first values are
// constants, so that they are in place before any entry reads them.
#define DECLARE_WINDOWS_STATE()                                                   \
 public:                                                                          \
  static constinit WindowClassState s_classState;                                 \
  static inline const CWindowClassStateEntry s_classStateEntry{s_classState};     \
  int GetSavedX() override { return s_classState.savedX; }                        \
  int GetSavedY() override { return s_classState.savedY; }                        \
  void SetSavedPos(int x, int y) override {                                       \
    s_classState.savedX = x;                                                      \
    s_classState.savedY = y;                                                      \
  }                                                                               \
  int GetSkinBase() override { return s_classState.skin; }                        \
  void SetSkinBase(int n) override { s_classState.skin = n; }                     \
  bool IsFirstOpen() override { return s_classState.firstOpen; }                  \
  void SetFirstOpen(bool flag) override { s_classState.firstOpen = flag; }        \
  int GetSavedPage() override { return s_classState.savedPage; }                  \
  void SetSavedPage(int n) override { s_classState.savedPage = n; }               \
  int GetSavedState() override { return s_classState.savedState; }                \
  void SetSavedState(int n) override { s_classState.savedState = n; }

#define IMPLEMENT_WINDOWS_STATE(Class, skinNumber) WindowClassState Class::s_classState{0, 0, skinNumber, true, 0, 0};

class CCtrlWindowS : public CCtrlWindowR {
  DECLARE_TAGCLASS(CCtrlWindowS);

 public:
  enum DragKind : int { kDragTop = 0, kDragRight, kDragBottom, kDragLeft, kDragHSplitter, kDragVSplitter };
  enum StyleEx : int { kExHSplitter = 4, kExVSplitter = 5, kExFramePieces = 6 };
  static constexpr int kFramePieceCount = 14;

  // A clickable text or picture drawn on the window.
  struct CLinkText {
    int kind = 0;  // 0 text, 1 picture
    std::string text;
    std::string linkValue;
    std::string tip;
    int code = 0;
    int first = 0;
    int second = 0;
    int font = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    DWORD normalColor = 0;
    DWORD hoverColor = 0;
    DWORD pressedColor = 0;
    DWORD flags = 0;
    WORD picPackage = 0;
    WORD picNumber = 0;

    struct Command {
      int code = 0;
      int first = 0;
      int second = 0;
    };
    void Assign(const char* text, int x, int y, int font, const char* linkValue, const Command* command,
                const char* tip);
    void SetColor(DWORD normal, DWORD hover, DWORD pressed);
    void SetData(DWORD newFlags) { flags = newFlags; }
    void SetPic(WORD package, WORD number);
  };

  CCtrlWindowS();
  ~CCtrlWindowS() override;

  // Forwarded to Create(parent, 0): position and size come from the class state and the skin.
  bool Create(CControl* parent, int x, int y, int width, int height, DWORD style, DWORD backColor,
              ITexture* backTexture) override;
  bool Create(CControl* parent, int x, int y, int texture, int pageCount, int page) override;
  bool SetFocus() override;
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnRightButtonUp(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void Draw() override;
  bool RemoveControl(CControl** variable) override;
  void RemoveBodyChildControl() override;
  void SwitchToPage(int page) override;
  void OnClickSwitchButton() override;
  bool IsFolded() const override { return m_nState == 1; }

  virtual int GetSavedX() { return 0; }
  virtual int GetSavedY() { return 0; }
  virtual void SetSavedPos(int, int) {}
  virtual int GetSkinBase() { return 0; }
  virtual void SetSkinBase(int) {}
  virtual bool IsFirstOpen() { return false; }
  virtual void SetFirstOpen(bool) {}
  virtual int GetSavedPage() { return 0; }
  virtual void SetSavedPage(int) {}
  virtual int GetSavedState() { return 0; }
  virtual void SetSavedState(int) {}
  virtual bool Create(CControl* parent, int page);
  void SetSwitchButton(int x, int y, int buttonType) override;
  void SetCloseButton(int x, int y, int buttonType) override;
  virtual void MoveScreen(int x, int y);
  virtual void MoveDelta(int dx, int dy);
  virtual void ChangeState(int state);
  virtual void OnDragBorder(int, int) {}

  // Keeps the window's place (as the placement rule reads it), page and folded state in its
  // class state for the next opening.
  void StoreClassState();
  void ChangeType(int skinNumber);
  void SetStyleEx(int n);
  bool HasStyleEx(int n) const { return (m_dwStyleEx & (1u << n)) != 0; }
  void SetBorder(int side, int width);
  int GetBorder(int side) const;
  void SetSizeLimit(int index, int value);
  bool FitsSizeLimit(int width, int height) const;
  bool HitBorder(int x, int y, int kind) const;
  static int ClampDragKind(int kind) { return kind >= 0 && kind <= 5 ? kind : 7; }
  bool AddTabTarget(CCtrlWindowS* window);
  // Attaches a window that stands beside this one at its top: right of it, or left of it where
  // the screen ends. The side is chosen again whenever this window moves, so the window stays on
  // the screen and clear of this one.
  bool AddBesideTarget(CCtrlWindowS* window);
  // The screen rectangle of this window and the windows that stand beside it.
  RECT BesideGroupRect() const;
  void SetTabHolder(CCtrlWindowS* holder);
  bool RemoveTabTarget(CCtrlWindowS* window);
  void AddLinkedText(const char* text, int x, int y, const char* linkValue, const CLinkText::Command* command,
                     const char* tip);
  void AddLinkedTextEx(const CLinkText& link) { m_linkTexts.push_back(link); }
  // The button that Enter presses while the focus is in the window (a notice's one OK); none by
  // default, and Enter then goes where the root sends it.
  void SetEnterButton(CControl* button) { m_pEnterButton = button; }
  // Presses the Enter button when it is a shown, enabled child; false otherwise.
  bool PressEnterButton();
  ITexture* GetSkin(int state) const { return state == 0 || state == 1 ? m_pSkin[state] : nullptr; }
  int GetState() const { return m_nState; }

  // Skin texture numbers of a skin number: the normal skin; the folded one follows it.
  static int SkinTextureNumber(int n);

  // Drawing helpers of framed windows (see WindowSDraw.cpp).
  void DrawBar(int x, int y, int units, float fraction, int variant);
  void DrawLightingRect(DWORD colour, int x, int y, int width, int height);
  struct BarRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
  };
  void DrawPerLine(const BarRect& rect, float fraction, bool framed);
  // A folded window shows only its title band with the controls it always draws: every other
  // control, and any control below or beside the band, hides while it is folded and shows
  // again when it opens.
  void FoldChildren(bool folded);
  int LineTextOut(int x, int y, const char* text, DWORD colour, BYTE outline, int lineStep);

  int m_nSkinNumber = 0;
  BYTE m_bAsyncLoad = 1;
  ITexture* m_pSkin[2] = {};
  std::vector<CCtrlWindowS*> m_tabTargets;
  std::vector<const CControl*> m_foldHidden;
  CCtrlWindowS* m_pTabHolder = nullptr;
  BYTE m_bBesideHolder = 0;  // placed beside its tab holder (AddBesideTarget)
  RECT m_rcCreated{};
  BYTE m_bTintedSkins = 0;
  ITexture* m_pTinted[2] = {};
  BYTE m_bLightingRect = 0;
  DWORD m_dwStyleEx = 0;
  DWORD m_dwDragKinds = 0;
  std::vector<CLinkText> m_linkTexts;
  std::string m_strClickedLink;
  std::string m_strLinkTip;
  BYTE m_bRestorePage = 1;
  BYTE m_bRestoreState = 1;
  BYTE m_bSkinIgnoresPage = 0;
  BYTE m_bSavedPosAsIs = 1;
  int m_nPageSound = 5;
  BYTE m_bRebuildPage = 1;
  BYTE m_bCloseOnEscape = 1;
  BYTE m_bCloseOnCommand = 0;
  BYTE m_bSwitchAllowed = 0;
  CControl* m_pEnterButton = nullptr;
  ITexture* m_pFramePieces[kFramePieceCount] = {};
  int m_nFrameBase = 2760;
  WORD m_wEdge[4] = {};    // top, right, bottom, left, in window coordinates
  BYTE m_byBorder[4] = {};  // top, right, bottom, left
  WORD m_wDragStartY = 0;
  WORD m_wDragStartWidth = 0;
  WORD m_wDragStartHeight = 0;
  WORD m_wDragStartX = 0;
  int m_nDragPointerX = 0;
  int m_nDragPointerY = 0;
  WORD m_wVGrip = 0;
  WORD m_wHGrip = 0;
  WORD m_wHSplitter = 0;
  WORD m_wVSplitter = 0;
  WORD m_wSplitMargin[4] = {};  // top, right, bottom, left
  WORD m_wSizeLimit[4] = {};    // minimum height, maximum width, maximum height, minimum width

  // Shared by all framed windows: windows holding frame pieces and the splitters' grab
  // distances.
  static int s_nPieceHolders;
  static int s_nVGrabDistance;
  static int s_nHGrabDistance;

 protected:
  // Loads both skins (and tinted ones) of skin number n for the current page.
  void LoadSkins(int n);
  void TakeSkinSize();
  // For a class without a skin, called from its OnCreate: the window takes the size its code
  // gives, is placed where a skin of that size would have placed it and shows that size with
  // the framed window's panel.
  void TakeCodeSize(int width, int height);
  // Placement rule of a saved coordinate along an axis of `screen` pixels.
  static int PlaceAxis(int saved, int screen, int size);
  // Where the class state puts a window of the size when it opens.
  POINT OpeningPlace(int width, int height);

 private:
  void PlaceBeside(CCtrlWindowS& window);
  bool DragStep(int ax, int ay);
  void DrawFramePieces(const bool hovered[6]);
  void TakeBorderEdges();
  void DrawLinkTexts();
  int ActiveSkinNumber();
  void ClampSplitters(bool width, bool height);
};
