// The help pop-up of an on-demand window: the window help table's text for the target's class
// in a rich-text viewer, sized by the table entry, with a close button at its left edge. The
// root window opens it (AddHelpWnd) with its target and removes it on command 920 with 0.
#pragma once

#include <cstdint>

#include "ui/richtext/RichTextPane.h"
#include "ui/WindowSAuto.h"

class CCtrlButtonS;

class CWndHelpWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CWndHelpWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kFrameBase = 2771;
  static constexpr DWORD kBackColour = 0xFFFFF7C3;
  static constexpr int kDefaultWidth = 200;

  explicit CWndHelpWnd(CControl* target = nullptr);
  // The factory of AddHelpWnd: the parameter is the window explained.
  static CCtrlBaseTag* CreateWithParam(std::uintptr_t param);

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  CControl* GetTarget() const { return m_pTarget; }
  CRichTextPane& GetPane() { return m_pane; }
  CCtrlButtonS* GetCloseButton() const { return m_pClose; }

 private:
  CControl* m_pTarget;
  CCtrlButtonS* m_pClose = nullptr;
  CRichTextPane m_pane;
};
