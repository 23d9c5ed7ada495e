// The house assistant's advice (4374): one text from the server with the assistant's portrait
// standing out above the window. The text is kept by the class, set whenever the server sends
// it, and emptied when the window closes.
#pragma once

#include <cstddef>
#include <string>

#include "ui/WindowSAuto.h"

class CHomeHelpAssisWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CHomeHelpAssisWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4374;
  static constexpr int kPortrait = 7300;

  ~CHomeHelpAssisWnd() override;
  void OnCreate() override;
  void OnDraw() override;
  void DoBeforeClose() override;

  // The whole body of the server's message becomes the text.
  static void SetAssistantText(const char* data, std::size_t length);
  static const std::string& GetAssistantText() { return s_text; }
  DWORD GetOpened() const { return m_dwOpened; }

 private:
  static std::string s_text;
  DWORD m_dwOpened = 0;
};
