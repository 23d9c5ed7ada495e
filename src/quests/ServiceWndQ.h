// The service centre (command 864): buttons that open the support pages in the system browser
// and a mail to the support address in the desktop's mail program.
// The support host, web site, e-mail address and hotline are game.ini settings.
#pragma once

#include <string>

#include "ui/WindowS.h"

class CCtrlButtonS;

class CServiceWndQ : public CCtrlWindowS {
  DECLARE_TAGCLASS(CServiceWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kCmd = 864;
  static constexpr int kButtons = 6;

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnClickCloseButton() override;

  CCtrlButtonS* GetButton(int index) const { return m_pButtons[index]; }
  // The web address a button opens; empty for the suggestion button, which writes a mail to
  // the "ServiceMail" address, and for the hotline.
  static std::string ButtonLink(int index);

 private:
  CCtrlButtonS* m_pButtons[kButtons] = {};
};
