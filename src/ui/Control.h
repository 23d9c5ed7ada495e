// The base of the control tree: a rectangle relative to its parent with a background, a text,
// a tip, an optional one-bit hit mask, focus and hover state and a fade-in. Events come down
// from the root window through Msg (each control offers them to its children first through
// ChildMsg); notifications go up to the parent's Msg with the sender as second argument.
//
// Toolkit events: 257 key down, 258 key up, 259 character, 260 pointer move, 261 wheel,
// 262/263/264 left down/up/double click, 265/266/267 right, 268/269 middle down/up, 270 a
// key-class event without producer. Pointer events carry the screen position as
// (y << 16) | x, each half signed.
#pragma once

#include <string>
#include <vector>

#include "core/TagClass.h"
#include "platform/Types.h"

class ITexture;
class IToolkitInput;
class CCtrlMainWin;

enum ToolkitEvent : int {
  kEvKeyDown = 257,
  kEvKeyUp = 258,
  kEvChar = 259,
  kEvMouseMove = 260,
  kEvWheel = 261,
  kEvLButtonDown = 262,
  kEvLButtonUp = 263,
  kEvLButtonDClick = 264,
  kEvRButtonDown = 265,
  kEvRButtonUp = 266,
  kEvRButtonDClick = 267,
  kEvMButtonDown = 268,
  kEvMButtonUp = 269,
  kEvExtraKey = 270,
};

enum ToolkitNotify : int {
  kNtClicked = 513,
  kNtEditEnter = 514,
  kNtEditEscape = 515,
  kNtEditFocus = 516,
  kNtEditKillFocus = 517,
  kNtScrollPos = 518,
  kNtItemIcon = 519,
  kNtEditChanged = 520,
  kNtSkillDown = 521,
  kNtSkillUp = 522,
  kNtChoiceTaken = 523,
  kNtChoiceHover = 524,
  kNtChoiceLeave = 525,
  kNtPopupMenu = 526,
  kNtItemIcon2 = 528,
};

enum ControlStyle : DWORD {
  kStyleNoBack = 0x1,
  kStyleColorBack = 0x2,
  kStyleTextureBack = 0x4,
  kStyleAutoSize = 0x100,
  kStyleOwnCover = 0x800,
  kStyleOwnBack = 0x1000,
};

// Control kind numbers the base relies on.
enum ControlKind : int {
  kKindWindowQ = 0,
  kKindButton = 1,
  kKindButtonR = 3,
  kKindWindowS = 4,
  kKindEdit = 7,
  kKindMultiEdit = 8,
  kKindControl = 10,
  kKindContainer = 11,
  kKindWindow = 12,
  kKindMainWin = 13,
  kKindWorldView = 20,
};

// Position of a pointer event's first parameter.
inline int EventX(WPARAM first) { return static_cast<SHORT>(first & 0xFFFF); }
inline int EventY(WPARAM first) { return static_cast<SHORT>(first >> 16); }
inline WPARAM MakeEventPos(int x, int y) {
  return (static_cast<WPARAM>(static_cast<WORD>(y)) << 16) | static_cast<WORD>(x);
}

class CControl;
// A control passed as a notification's sender, and back.
inline LPARAM CtrlParam(const CControl* control) { return reinterpret_cast<LPARAM>(control); }
inline CControl* ParamCtrl(LPARAM value) { return reinterpret_cast<CControl*>(value); }

class CControl : public CCtrlBaseTag {
  DECLARE_TAGCLASS(CControl);

 public:
  static constexpr size_t kMaxTextBytes = 65535;

  CControl();
  ~CControl() override;
  CControl(const CControl&) = delete;
  CControl& operator=(const CControl&) = delete;

  virtual CControl* ChildMsg(int code, WPARAM first, LPARAM second);
  virtual bool IsInMask(int x, int y);
  // A control-relative point outside the control's rectangle that it takes all the same: a
  // panel that a window hangs beside itself. None by default.
  virtual bool ReachesTo(int, int) { return false; }
  virtual bool Create(CControl* parent, int x, int y, int width, int height, DWORD style, DWORD backColor,
                      ITexture* backTexture);
  virtual void SetBack(DWORD backColor, ITexture* backTexture, int unused = 0);
  virtual ITexture* GetBack() { return m_pBackTex; }
  virtual void SetFrame(int width, DWORD colour);
  virtual void SetText(const char* text);
  virtual const char* GetText() const { return m_strText.empty() ? nullptr : m_strText.c_str(); }
  virtual void SetShow(bool show);
  virtual void OnSetShow(bool) {}
  virtual void SetEnable(bool enable);
  virtual void OnSetEnable(bool) {}
  virtual bool IsHover();
  // Whether the control has a tip to show where the pointer rests: its tip text, or what a
  // control of goods holds.
  virtual bool HasTip() { return !m_strTips.empty(); }
  virtual bool Move(int x, int y);
  virtual bool ReSize(int width, int height);
  virtual void OnMove();
  virtual void OnReSize() {}
  virtual void OnCreate() {}
  virtual bool SetFocus();
  virtual bool KillFocus(CControl* newFocus);
  virtual void OnSetFocus() {}
  virtual void OnKillFocus() {}
  virtual bool OnKeyDown(int high, WPARAM first);
  virtual bool OnKeyUp(int high, WPARAM first);
  virtual bool OnChar(DWORD character);
  // Pointer handlers get the point relative to this control; (m_nScreenX + x, m_nScreenY + y) is the screen point.
  virtual bool OnMouseMove(int x, int y);
  virtual bool OnMouseEnter(int x, int y);
  virtual bool OnMouseOut(int x, int y, CControl* newHover);
  virtual bool OnMouseEnterChild(CControl*) { return true; }
  virtual bool OnMouseLeaveChild(CControl*, CControl*) { return true; }
  virtual bool OnWheel(SHORT delta);
  virtual bool OnExtraKeyEvent() { return false; }
  virtual bool OnLeftButtonDown(int x, int y);
  virtual bool OnLeftButtonUp(int x, int y);
  virtual bool OnLeftButtonDClick(int, int) { return true; }
  virtual bool OnRightButtonDown(int x, int y);
  virtual bool OnRightButtonUp(int x, int y);
  virtual bool OnRightButtonDClick(int, int) { return true; }
  virtual bool OnMiddleButtonDown(int, int) { return true; }
  virtual bool OnMiddleButtonUp(int, int) { return true; }
  virtual bool OnClick(int) { return true; }
  virtual void OnAutoSize() {}
  virtual bool Msg(int code, WPARAM first, LPARAM second);
  virtual void OnDraw() {}
  virtual void Draw();
  virtual void DrawTop() { OnDrawTop(); }
  virtual void OnDrawTop() {}
  virtual void DrawArrowTips(const char* text, DWORD placement, int x, int y);
  virtual bool AnalyseNewbieAim();
  virtual void GetNewbieTipPos(POINT& point);
  virtual bool AnalyseHomeGuideNewbieAim();
  virtual bool AnalyseGardenGuideNewbieAim();
  virtual bool AnalyseRestaurantGuideNewbieAim();
  // This control is the aim of the guide's current step and the step is not yet clicked (for
  // controls that stop pointing at a step once it was clicked).
  bool AnalyseUnclickedAim(int guide) const;
  // A click on this control completes the guide step it is the aim of (base aim tests): the
  // main or the house step is marked clicked; else the garden, then the restaurant step, when
  // not clicked yet, is marked and its guide moves on to the next step.
  void MarkClickedGuideStep();

  void SetColorIndex(BYTE index) { m_byColorIndex = index; }
  DWORD GetColor() const;
  void SetFont(int font, int height);
  void SetScale(float scale);
  bool SetMask(int maskNumber, int width, int height);
  void SetTips(const char* text);
  const char* GetTips() const { return m_strTips.empty() ? nullptr : m_strTips.c_str(); }
  const char* GetShowTips(int frameNumber) const;
  bool PointInControl(int screenX, int screenY);
  static bool PointInRect(int x, int y, int left, int top, int width, int height);
  bool IsAncestorOf(const CControl* control) const;
  // The deepest of this control's shown and enabled descendants that a screen point lies on,
  // the front ones first; null when the point lies on none of them.
  CControl* ControlAt(int screenX, int screenY);
  bool IsEnabled() const;
  bool IsVisible() const;
  void SetFadeIn(BYTE step);

  // Tutorial guides (see GuideTips.cpp).
  bool IsNewbieMasking() const;
  bool IsHomeGuideMasking() const;
  void GetGardenNewbieTipPos(POINT& point);
  static void SetNewbieTipDone(bool done);
  static void SetHomeGuideTipDone(bool done);
  static void SetGardenGuideTipDone(bool done);
  static void SetRestaurantGuideTipDone(bool done);
  static bool GetNewbieTipTarget(int& x, int& y);
  static bool GetHomeGuideTipTarget(int& x, int& y);
  static bool GetGardenGuideTipTarget(int& x, int& y);
  static bool GetRestaurantGuideTipTarget(int& x, int& y);
  void DrawNewbieTips(const char* text);
  void DrawHomeGuideTips(const char* text);
  void DrawNewBieLine(int x, int y, const char* text, int line, int step);

  // Drawing helpers (see ControlDraw.cpp); coordinates are relative to the control.
  void DrawTexture(int x, int y, ITexture* texture, DWORD colour);
  void DrawTextureByNum(int x, int y, int number, int package, DWORD colour);
  void DrawTextureZoom(int x, int y, float scaleX, float scaleY, int number, int package, DWORD colour);
  void DrawString(int x, int y, const char* text, DWORD colour, BYTE underline, DWORD background, BYTE outline,
                  int font);
  void DrawStringAlign(int x, int y, int width, const char* text, int alignment, DWORD colour, BYTE underline,
                       DWORD background, BYTE outline, int font);
  void DrawStringPair(int x, int y, int width, const char* first, int alignment, DWORD firstColour,
                      const char* second, DWORD secondColour, BYTE underline, DWORD background, BYTE outline,
                      int font);
  struct RowBar {
    int x = 0;
    int y = 0;
    int width = 0;
  };
  void DrawRowBar(const RowBar& bar, int style);
  void DrawInputBackground(int x, int y, int width, int height);
  // The colour a helper passes: masked by the back colour while the control fades in.
  DWORD FadeMasked(DWORD colour) const { return m_byFadeStep != 0 ? (colour & m_dwBackColor) : colour; }

  int m_nKind = kKindControl;
  int m_nX = 0;
  int m_nY = 0;
  int m_nScreenX = 0;
  int m_nScreenY = 0;
  int m_nWidth = 0;
  int m_nHeight = 0;
  BYTE m_bFocused = 0;
  BYTE m_bFocusToParent = 0;
  BYTE m_bKeepFocus = 0;
  BYTE m_bFixedPos = 0;
  BYTE m_bFixedOrder = 0;
  // The control's tip shows above the pointer, clear of what its window writes below the control.
  BYTE m_bTipAbove = 0;
  DWORD m_dwStyle = kStyleNoBack;
  int m_nDepth = 0;
  BYTE m_bLButtonHeld = 0;
  BYTE m_bRButtonHeld = 0;
  BYTE m_bShow = 1;
  BYTE m_bEnable = 1;
  BYTE m_bPointInside = 0;
  int m_nHoverStart = -1;
  std::string m_strTips;
  int m_nFrameWidth = 0;
  DWORD m_dwFrameColor = 0xFFFFFFFF;
  int m_nFont = 1;
  int m_nFontHeight = -1;
  std::string m_strText;
  ITexture* m_pCoverTex = nullptr;
  DWORD m_dwBackColor = 0xFFFFFFFF;
  ITexture* m_pBackTex = nullptr;
  CControl* m_pParent = nullptr;
  CControl* m_pNext = nullptr;
  CControl* m_pPrev = nullptr;
  CCtrlMainWin* m_pRootWnd = nullptr;
  IToolkitInput* m_pInput = nullptr;
  std::vector<BYTE> m_mask;
  int m_nMaskWidth = 0;
  int m_nMaskHeight = 0;
  int m_nTipDelay = 12;
  BYTE m_byColorIndex = 255;
  BYTE m_byFadeStep = 0;
  BYTE m_byFadeTarget = 255;
  BYTE m_bEnableBeforeFade = 1;
  BYTE m_bFadeDisables = 0;
  int m_nTexOffsetX = 0;
  int m_nTexOffsetY = 0;
  WORD m_wCreatedWidth = 0;
  WORD m_wCreatedHeight = 0;
  float m_fScale = 1.0f;
  DWORD m_bTexHitTest = 0;
  int m_nNewbieAim = 0;
  int m_nNewbieUnlock = 0;
  int m_nNewbieTipPlace = 0;
  int m_nHomeGuideAim = 0;
  int m_nHomeGuideUnlock = 0;
  int m_nGardenGuideAim = 0;
  int m_nRestaurantGuideAim = 0;

 protected:
  // Whether the control-relative point lies in the rectangle and the mask, or where it reaches.
  bool HitsRelative(int x, int y);
  // The first pointer-event parameter relative to this control.
  void ToRelative(WPARAM first, int& x, int& y) const;
  void DrawBackground();
  void StepFadeIn();
  void FindNewbieAims();
  // The body of a draw on the one tip path every control takes: notes whether the pointer lies
  // on the control, draws it (`body`), and then, unless the body claimed the pointer for a tip
  // of its own (a good, a skill), claims it for the control's tip text while the control is
  // the hover window, so that a tip the body sets shows in the same frame.
  template <class Body>
  void DrawClaimingTip(Body&& body) {
    const TipClaim before = NotePointer();
    body();
    ClaimOwnTip(before);
  }

 private:
  struct TipClaim {
    int kind = 0;
    const CControl* owner = nullptr;
  };
  // Sets m_bPointInside from the root's pointer; the root's claim as it stands.
  TipClaim NotePointer();
  void ClaimOwnTip(const TipClaim& before);
  bool MoveFocusToNextEdit();
  bool DispatchPointerDown(int code, WPARAM first, LPARAM second);
  bool DispatchButtonUp(int code, WPARAM first, LPARAM second, bool held);
};

// Appends a line to "../focusErr.log" (the hit-mask loader's complaints).
void LogFocusError(const char* text);
