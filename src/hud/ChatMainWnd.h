// The content root of the pop-out chat window: the external chat window filling it, the chosen
// background tiles and corner picture behind it, and, while the pointer is over this window,
// the pointer the game draws itself (or the good the mouse carries) and the tips of its
// controls.
#pragma once

#include <memory>

#include "ui/MainWin.h"

class CCtrlTip;
class CExtraMsgWnd;

class CChatMainWnd : public CCtrlMainWin {
  DECLARE_TAGCLASS(CChatMainWnd);

 public:
  static constexpr DWORD kFillColour = 0xFF6B696B;
  // Tile t is picture kTileBackgrounds + t. Not from 3909: that is the small digit 9 of the
  // tables and monitors.
  static constexpr int kTileBackgrounds = 9994;
  static constexpr int kSingleBackgrounds = 3919;
  static constexpr int kBackgroundPackage = 3;
  // The pointer shape under which a carried good is drawn in place of the pointer picture.
  static constexpr int kHoldCursorShape = 5;
  static constexpr int kHeldGoodOffset = 26;

  CChatMainWnd();
  ~CChatMainWnd() override;

  // Covers the pop-out window's client area, reading the chat input queue.
  bool CreateIn(IToolkitInput* input, int width, int height);
  void OnCreate() override;
  void OnReSize() override;
  void OnDraw() override;
  void Draw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  CExtraMsgWnd* GetExtraMsgWnd() const { return m_pExtraMsgWnd; }
  CCtrlTip* GetTip() const { return m_pTip.get(); }

 private:
  void DrawBackgrounds();
  bool DrawCursor();
  void DrawTip();

  CExtraMsgWnd* m_pExtraMsgWnd = nullptr;
  std::unique_ptr<CCtrlTip> m_pTip;
};
