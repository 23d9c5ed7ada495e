// The content root of the pop-out chat window: the external chat window filling it, the chosen
// background tiles and corner picture behind it, and the pointer the game draws itself while
// the pointer is over this window.
#pragma once

#include "ui/MainWin.h"

class CExtraMsgWnd;

class CChatMainWnd : public CCtrlMainWin {
  DECLARE_TAGCLASS(CChatMainWnd);

 public:
  static constexpr DWORD kFillColour = 0xFF6B696B;
  static constexpr int kTileBackgrounds = 3909;
  static constexpr int kSingleBackgrounds = 3919;
  static constexpr int kBackgroundPackage = 3;
  static constexpr int kCursorPackage = 4;
  static constexpr int kMaxCursorShape = 12;

  CChatMainWnd() = default;

  // Covers the pop-out window's client area, reading the chat input queue.
  bool CreateIn(IToolkitInput* input, int width, int height);
  void OnCreate() override;
  void OnReSize() override;
  void OnDraw() override;
  void Draw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  CExtraMsgWnd* GetExtraMsgWnd() const { return m_pExtraMsgWnd; }
  POINT GetMousePos() const { return m_ptMouse; }

 private:
  void DrawBackgrounds();
  void DrawCursor();

  CExtraMsgWnd* m_pExtraMsgWnd = nullptr;
  POINT m_ptMouse{-1, -1};
};
