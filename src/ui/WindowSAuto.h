// The framed window of the windows the main window opens and closes by command id: a centred
// title, a help button when the window's class has a help entry, and the hooks through which
// the main window hands over an opening parameter, warns before closing and asks whether the
// help should open by itself.
#pragma once

#include <string>

#include "ui/WindowS.h"

class CCtrlButtonS;

// A class whose help, once closed by the player, stays closed at the next opening: the class
// keeps whether the help was open when its last window closed (open at first).
#define DECLARE_AUTO_HELP_FLAG()                                  \
 public:                                                          \
  bool IsAutoHelp() override { return s_bAutoHelp; }              \
  void SetAutoHelp(bool on) override { s_bAutoHelp = on; }        \
                                                                  \
 private:                                                         \
  static inline bool s_bAutoHelp = true;

class CCtrlWindowSAuto : public CCtrlWindowS {
  DECLARE_TAGCLASS(CCtrlWindowSAuto);

 public:
  static constexpr int kCloseCommand = 4353;
  static constexpr int kHelpCommand = 920;
  static constexpr int kHelpButtonType = 451;

  CCtrlWindowSAuto() = default;

  using CCtrlWindowS::Create;
  bool Create(CControl* parent, int page) override;
  bool IsInMask(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void Draw() override;
  void OnClickCloseButton() override;

  virtual void SetParam(LPARAM) {}
  virtual void DoBeforeClose() {}
  virtual void OnAfterOpen() {}
  virtual bool IsAutoHelp() { return true; }
  virtual void SetAutoHelp(bool) {}

  void SetAutoTitle(const char* text) { m_strTitle = text != nullptr ? text : ""; }
  void SetTitlePos(int x, int y) {
    m_nTitleX = x;
    m_nTitleY = y;
  }
  void SetAutoId(int id) { m_nAutoId = id; }
  void SetHelpPoper(int x, int y, int buttonType);
  void UpdateHelpStatus(bool hidden);
  void CallWndHelp();

  std::string m_strTitle;
  int m_nTitleX = 0;
  int m_nTitleY = 0;
  int m_nAutoId = 0;
  DWORD m_dwAutoFlags = 0x2;
  CCtrlButtonS* m_pHelpButton = nullptr;
  BYTE m_bHelpHidden = 0;
};
