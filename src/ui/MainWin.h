// The root of a control tree: covers the renderer's screen and owns the top-level windows. It
// keeps what belongs to the tree as a whole: the one keyboard focus, the last pointer
// position, the hover window, this frame's tooltip request and the pop-up menu. Every input
// event enters the tree through its Msg: keys go to the focus and bubble up, pointer events go
// to the top-level windows from the front, and a released button goes back to the control it
// went down on.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "ui/TipSubject.h"
#include "ui/Window.h"

class IToolkitInput;

// The layers of a root's windows, from the bottom. A window opens on top of its layer and is
// raised (by the focus or by BringToTop) within its layer only: a bar of the head-up display
// that takes the focus never covers a window, and no window covers a pop-up or a message box.
enum class WndLayer : std::uint8_t {
  kWorld,   // the world view
  kHud,     // the head-up display: panel, docked chat bar, minimap, shortcut bars, monitors
  kWindow,  // the ordinary windows
  kPopup,   // pop-ups: chat-name and microphone pop-ups, choice drop-down, symbol palette,
            // pop-up menu, the server's common dialogs
  kMsgBox,  // message boxes
};

// How a window enters the root: its layer, and whether it is offered the focus once created.
// The focus is a choice of its own: a window that takes none still lies on top of its layer.
struct WndOpening {
  WndLayer layer = WndLayer::kWindow;
  bool focus = true;
};

namespace wndopening {
inline constexpr WndOpening kFocused{WndLayer::kWindow, true};
inline constexpr WndOpening kOnTop{WndLayer::kWindow, false};
inline constexpr WndOpening kHudBar{WndLayer::kHud, false};
inline constexpr WndOpening kHudFocused{WndLayer::kHud, true};
inline constexpr WndOpening kPopup{WndLayer::kPopup, false};
inline constexpr WndOpening kPopupFocused{WndLayer::kPopup, true};
inline constexpr WndOpening kMsgBox{WndLayer::kMsgBox, true};
inline constexpr WndOpening kWorld{WndLayer::kWorld, false};
}  // namespace wndopening

class CCtrlMainWin : public CCtrlWindow {
  DECLARE_TAGCLASS(CCtrlMainWin);

 public:
  CCtrlMainWin();
  ~CCtrlMainWin() override;

  bool Msg(int code, WPARAM first, LPARAM second) override;
  // The root covers the screen; the control's own Create stays reachable for the base class.
  using CCtrlWindow::Create;
  virtual bool Create();
  virtual bool AutoCloseWndProc(int code, WPARAM first, LPARAM second);

  // The one way a window enters the root: it joins its layer on top of the windows there,
  // `create` runs (the window's own creation, which may remove it again), and then, when the
  // opening asks for it and the window is still a child, it is offered the focus; a refused
  // focus leaves it on top of its layer. True while the window is a child afterwards.
  bool OpenChild(CControl* window, WndOpening opening, const std::function<void()>& create);
  // The layer of a child (the ordinary windows' for a control the root did not open).
  WndLayer LayerOf(const CControl* child) const;
  // Moves a child of the root right below another of the same layer; nothing otherwise.
  void PlaceBelow(CControl* child, CControl* above);
  // A pop-up made for a control (the symbol palette, the choice drop-down) goes on top of its
  // own layer, or of the layer of the control's window when that lies higher (a message box's
  // edit), so that it is never under the window it serves.
  void LayOverOwner(CControl* popup, WndLayer own, const CControl* owner);
  // The control at any depth below the root whose address a message parameter holds, of the
  // class when one is given; null for a stale or foreign value, which is never followed.
  CControl* FindCtrlParam(LPARAM address, const CTagClass* kind = nullptr) const;

  // The focus moves to the control, and the root's child that holds it goes on top of its layer.
  // A control that keeps the focus (a message box) remembers where the focus was when it took it.
  void SetFocusWnd(CControl* control);
  // A control that leaves the tree while it holds the focus: when it, or a control inside it,
  // kept the focus, the focus goes back to the control that had it before, if that is still
  // shown and enabled in the tree. False when the focus went nowhere.
  bool GiveFocusBack(const CControl* leaving);
  // Marks the control whose taking of the focus (its OnSetFocus) is under way, for as long as
  // the mark lives: a box that opens meanwhile gives the focus back to what holds the control,
  // which would only raise the box again (a choice field whose list is an alert).
  class FocusTaking {
   public:
    FocusTaking(CCtrlMainWin& root, const CControl* control) : m_root(root), m_pBefore(root.m_pFocusTaking) {
      root.m_pFocusTaking = control;
    }
    ~FocusTaking() { m_root.m_pFocusTaking = m_pBefore; }
    FocusTaking(const FocusTaking&) = delete;
    FocusTaking& operator=(const FocusTaking&) = delete;

   private:
    CCtrlMainWin& m_root;
    const CControl* m_pBefore;
  };
  // The control takes the focus as its SetFocus gives it, but the root's child that holds it
  // rises only over the windows of its layer that opened before it: a window that keeps taking
  // the focus back never buries one opened after it (the settings it opened).
  bool GrabFocus(CControl* control);
  // The root's child that holds the control goes on top of its layer (a child of fixed order
  // keeps its place); the focus stays where it is.
  void BringToTop(CControl* control);
  // Whether a shown window in front of the root's child that holds the control covers the
  // pointer: a window or menu opened over a control hides the control's tips. False for a
  // control outside this root.
  bool CoveredAtPointer(const CControl* control) const;
  // Whether the tips of a control stay hidden: an open pop-up menu lies above every tip but
  // those of its own entries, and a hidden control or a window over it keeps none.
  bool TipsCovered(const CControl* owner) const;
  // The control becomes the hover window; the old one gets OnMouseOut, which empties the tip
  // panel unless the control built it in the move that made it the hover window (tipBuilt).
  void SetHoverWnd(CControl* control, int x, int y, bool tipBuilt = false);
  // While the old hover window leaves: the new one has built the tip panel for the pointer.
  bool IsHoverTipBuilt() const { return m_bHoverTipBuilt != 0; }
  void OnRemoveControl(CControl* control);
  // A control that leaves the tree while its own code runs (see CtrlLifetime.h) gives up at
  // once what the tree holds on it or its descendants: the focus goes to its parent (or to
  // nobody), and the hover, the pointer-move consumer, the tip owner and the pop-up menu are
  // forgotten.
  void ReleaseSubtree(CControl* control);
  // A release of the button that a control keeping the focus (a message box) takes alone: every
  // control outside it lets go of that button. A control whose own press opened the box (a
  // choice field whose focus alerts) would otherwise hold the button for good and refuse every
  // later focus change.
  void LetGoOutside(const CControl* taker, bool left);
  // What the pointer rests on in this frame, claimed by the control or the world view beneath it
  // (the roots clear the claim before each draw): below 0 a tip code, the kind of tip the owner
  // asks for (-1 its own tip text, -3 a good, -11 a window's link text ...); above 0 the id of
  // the figure or ground good under the pointer in the world view. The subject is kept for the
  // tip codes that describe one and dropped for the others.
  void SetCursorKind(int kind, const CTipSubject& subject);
  void ClearCursorKind() { m_nHoverKind = 0; }
  // The claim whole, for code that hands it on as it is (0: nothing claimed).
  int GetCursorKind() const { return m_nHoverKind; }
  // The tip code; 0 while nothing or an object of the world is claimed.
  int TipCode() const { return m_nHoverKind < 0 ? m_nHoverKind : 0; }
  // The id of the hovered figure or ground good; 0 while there is none.
  DWORD HoveredObjectId() const { return m_nHoverKind > 0 ? static_cast<DWORD>(m_nHoverKind) : 0; }
  CControl* GetFocus() const { return m_pFocus; }
  // What the claimed tip describes, and the control that claimed it (null when none).
  const CTipSubject& TipSubject() const { return m_tipSubject; }
  CControl* TipOwner() const { return m_tipSubject.Owner(); }

  CControl* m_pFocus = nullptr;
  int m_nPointerX = 0;
  int m_nPointerY = 0;
  CControl* m_pMoveConsumer = nullptr;
  CControl* m_pHoverWnd = nullptr;
  BYTE m_bHoverTipBuilt = 0;
  CControl* m_pTipCtrl = nullptr;
  CControl* m_pPopupMenu = nullptr;
  BYTE m_bMouseOutside = 0;
  // The input queue of this tree (the main or the chat queue), set by the derived root before
  // its children are created; the controls below take it in Create.
  IToolkitInput* m_pInputQueue = nullptr;

 private:
  struct Opened {
    WndLayer layer = WndLayer::kWindow;
    unsigned order = 0;  // when it opened: later openings count higher
  };

  int m_nHoverKind = 0;  // the claim of SetCursorKind
  CTipSubject m_tipSubject;
  // The layers of the children the root opened; an entry goes with its control.
  std::map<const CControl*, Opened> m_layers;
  // For each control that keeps the focus, the control that had it before; an entry goes with
  // either control.
  std::map<const CControl*, CControl*> m_focusBefore;
  const CControl* m_pFocusTaking = nullptr;  // see FocusTaking
  void RememberFocusBefore(const CControl* control);
  bool IsReachable(const CControl* control) const;
  unsigned m_nOpenings = 0;

  // Links a child that is in no list on top of its layer.
  void LinkInLayer(CControl* child);
  // The root's child that holds a control; null for a control outside this root's list.
  CControl* ChildHolding(const CControl* control) const;
  // Whether a shown child in front of the given one covers the screen point.
  bool CoveredInFront(const CControl* child, int x, int y) const;

  bool RouteKey(int code, WPARAM first);
  bool RouteHeldRelease(int code, WPARAM first, LPARAM second, bool held);
  bool RoutePointer(int code, WPARAM first, LPARAM second);
  void RouteWheel(WPARAM first, LPARAM second);
  void HandlePopupMenu(WPARAM first);
};

// The main root window of the process; null while there is none.
extern CCtrlMainWin* g_pControl;

// A message for the main root window, delivered at once; nothing while there is none.
void RootWndMsg(int code, WPARAM first = 0, LPARAM second = 0);

// Once per frame: the player's own keyboard layout while an edit holds the focus, layout
// "00000804" everywhere else; the player's choice is remembered when the focus leaves an edit.
void SyncKeyboardLayout();
