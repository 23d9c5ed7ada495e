// The newbie prompt: a short rich text that the server shows during a step of a newbie guide
// (message 2814), in a small window near the bottom left with a guide picture beside it
// (on-demand window 4382). The prompt goes as soon as its guide leaves the step.
#pragma once

#include <cstddef>
#include <string>

#include "ui/richtext/RichTextPane.h"
#include "platform/Types.h"
#include "ui/WindowSAuto.h"

class CNewbiePromptMsgMgr {
 public:
  enum Kind : BYTE { kNone = 0, kMainGuide = 1, kHouseGuide = 2 };
  static constexpr int kWndId = 4382;
  // x 80, bottom edge 100 pixels above the screen's bottom.
  static constexpr LPARAM kPlace = static_cast<LPARAM>(0xFF9C0050u);

  // Stores the prompt (a null text empties it), opens the window and places it.
  void SetMsg(int kind, int picture, int step, const char* text, std::size_t length);
  // Empties the prompt and closes the window.
  void ClearMsg();
  // Keeps the prompt while its guide runs at its target step; else ClearMsg.
  void CheckMsg();

  BYTE m_byKind = kNone;
  WORD m_wPicture = 0;
  WORD m_wStep = 0;
  std::string m_strText;
};

extern CNewbiePromptMsgMgr g_NewbiePromptMsgMgr;

class CNewbiePromptMsgWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CNewbiePromptMsgWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kFirstPicture = 7500;
  static constexpr int kSkin = 350;
  static constexpr WPARAM kTakeFocus = 6;

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  CRichTextPane& GetPane() { return m_pane; }

 private:
  CRichTextPane m_pane;
};
