// The one-button notice that the account was registered and a mobile phone number put forward
// for binding to it. Command 805 opens it with the account and the number; its OK button sends
// 805 again, which closes it.
#pragma once

#include <cstdint>
#include <string>

#include "ui/MsgBoxQ.h"

class ITexture;

class CRegisterSuccess : public CCtrlMsgBoxQ {
  DECLARE_TAGCLASS(CRegisterSuccess);

 public:
  static constexpr int kCommand = 805;
  static constexpr int kBackground = 4;

  CRegisterSuccess(const char* account = nullptr, int command = kCommand, int okValue = 0);
  ~CRegisterSuccess() override;
  // Made by the root with a pointer to its (account text, command) pair.
  static CCtrlBaseTag* CreateWithParam(std::uintptr_t param);

  void SetContent(const char* account, const char* phone);
  bool Create(CControl* parent, int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void Draw() override;
  void OnClickOKButton() override;

  const std::string& GetAccount() const { return m_strAccount; }
  const std::string& GetPhone() const { return m_strPhone; }

 private:
  std::string m_strAccount;
  std::string m_strPhone;
  int m_nCommand = kCommand;
  int m_nOkValue = 0;
  ITexture* m_pBackground = nullptr;
};
