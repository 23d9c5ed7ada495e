// The in-game system menu: three entries that ask the root window (command 816) to open the
// window behind them as the menu's one child (1 the settings dialog, 2 the quit page, 0 an
// entry that only shows an alert), and a close button that closes the menu (815 with 0). The
// root keeps the menu and its child; the menu remembers where it stood when it opened, and
// goes back there when its child closes.
#pragma once

#include <cstdint>

#include "ui/WindowS.h"

class CCtrlButtonS;

class CSystemWndQ : public CCtrlWindowS {
  DECLARE_TAGCLASS(CSystemWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  ~CSystemWndQ() override;
  static constexpr int kSkin = 27;
  static constexpr int kCmdSystemMenu = 815;
  static constexpr int kCmdSystemChild = 816;
  static constexpr int kCmdEntryState = 1313;
  // The entries' numbers as command 816 carries them.
  static constexpr int kEntrySettings = 1;
  static constexpr int kEntryQuit = 2;
  static constexpr int kEntryUnavailable = 0;
  static constexpr int kCloseChild = 3;

  explicit CSystemWndQ(int param = 1) : m_nParam(param) {}
  static CCtrlBaseTag* CreateWithParam(std::uintptr_t param);

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnClickCloseButton() override;
  // Closes the open child through the root and moves the menu back to where it stood.
  void CloseChild();

  CCtrlButtonS* GetEntry(int entry) const;
  int GetParam() const { return m_nParam; }

 private:
  int m_nParam;
  CCtrlButtonS* m_pEntries[3] = {};  // by entry number 0, 1, 2
  int m_nHomeX = 0;
  int m_nHomeY = 0;
};
