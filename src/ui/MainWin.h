// The root of a control tree: covers the renderer's screen and owns the top-level windows. It
// keeps what belongs to the tree as a whole: the one keyboard focus, the last pointer
// position, the hover window, this frame's tooltip request and the pop-up menu. Every input
// event enters the tree through its Msg: keys go to the focus and bubble up, pointer events go
// to the top-level windows from the front, and a released button goes back to the control it
// went down on.
#pragma once

#include "ui/Window.h"

class IToolkitInput;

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

  // The focus moves to the control, and the root's child that holds it goes on top.
  void SetFocusWnd(CControl* control);
  // The root's child that holds the control goes on top of the other children (a child of
  // fixed order keeps its place); the focus stays where it is.
  void BringToTop(CControl* control);
  void SetHoverWnd(CControl* control, int x, int y);
  void OnRemoveControl(CControl* control);
  // A control that leaves the tree while its own code runs (see CtrlLifetime.h) gives up at
  // once what the tree holds on it or its descendants: the focus goes to its parent (or to
  // nobody), and the hover, the pointer-move consumer, the tip owner and the pop-up menu are
  // forgotten.
  void ReleaseSubtree(CControl* control);
  // What the pointer rests on in this frame, claimed by the control or the world view beneath it
  // (the roots clear the claim before each draw): below 0 a tip code, the kind of tip the owner
  // asks for (-1 its own tip text, -3 a good, -11 a window's link text ...); above 0 the id of
  // the figure or ground good under the pointer in the world view.
  void SetCursorKind(int kind, CControl* owner);
  void ClearCursorKind() { m_nHoverKind = 0; }
  // The claim whole, for code that hands it on as it is (0: nothing claimed).
  int GetCursorKind() const { return m_nHoverKind; }
  // The tip code; 0 while nothing or an object of the world is claimed.
  int TipCode() const { return m_nHoverKind < 0 ? m_nHoverKind : 0; }
  // The id of the hovered figure or ground good; 0 while there is none.
  DWORD HoveredObjectId() const { return m_nHoverKind > 0 ? static_cast<DWORD>(m_nHoverKind) : 0; }
  CControl* GetFocus() const { return m_pFocus; }

  CControl* m_pFocus = nullptr;
  int m_nPointerX = 0;
  int m_nPointerY = 0;
  CControl* m_pTipOwner = nullptr;
  CControl* m_pMoveConsumer = nullptr;
  CControl* m_pHoverWnd = nullptr;
  CControl* m_pTipCtrl = nullptr;
  CControl* m_pPopupMenu = nullptr;
  BYTE m_bMouseOutside = 0;
  // The input queue of this tree (the main or the chat queue), set by the derived root before
  // its children are created; the controls below take it in Create.
  IToolkitInput* m_pInputQueue = nullptr;

 private:
  int m_nHoverKind = 0;  // the claim of SetCursorKind

  bool RouteKey(int code, WPARAM first);
  bool RouteHeldRelease(int code, WPARAM first, LPARAM second, bool held);
  bool RoutePointer(int code, WPARAM first, LPARAM second);
  void HandlePopupMenu(WPARAM first);
};

// The main root window of the process; null while there is none.
extern CCtrlMainWin* g_pControl;

// A message for the main root window, delivered at once; nothing while there is none.
void RootWndMsg(int code, WPARAM first = 0, LPARAM second = 0);

// Once per frame: the player's own keyboard layout while an edit holds the focus, layout
// "00000804" everywhere else; the player's choice is remembered when the focus leaves an edit.
void SyncKeyboardLayout();
