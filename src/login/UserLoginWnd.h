// The account window of the log-in screen: account and password edits (and a verification
// code in its second mode), the log-in, save, help and keyboard buttons and the panel with the
// new-account, change-password and quit buttons. It opens the connection to the log-in server
// at the right moment, sends the account and password, remembers the account name and logs in
// by itself when the launch parameters carry an account and password.
#pragma once

#include <string>

#include "ui/WindowS.h"

class CCtrlButtonS;
class CCtrlEdit;

// The state all account windows share over the run.
struct UserLoginState {
  int mode = 0;
  DWORD connectTick = 0;  // 0 until a window opened the connection
  DWORD lastRequestTick = 0;
  bool sent = false;
  bool automatic = true;
  int refreshCount = 0;
  bool staffAccount = false;
  // A refused account: the automatic log-in stops when a request was out.
  void StopAutomaticOnRefusal() {
    if (sent) automatic = false;
  }
};

class CUserLoginWndPlus : public CCtrlWindowS {
  DECLARE_TAGCLASS(CUserLoginWndPlus);
  DECLARE_WINDOWS_STATE()

 public:
  CUserLoginWndPlus();
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnClickCloseButton() override;
  void EnableButtons(bool enable);

  CCtrlButtonS* m_pNewAccountBtn = nullptr;
  CCtrlButtonS* m_pChangePasswordBtn = nullptr;
  CCtrlButtonS* m_pQuitBtn = nullptr;
};

class CUserLoginWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CUserLoginWnd);
  DECLARE_WINDOWS_STATE()

 public:
  enum Mode : int { kPlain = 0, kCode = 1 };
  static constexpr int kPlainSkin = 15;
  static constexpr int kCodeSkin = 281;
  static constexpr int kWidth = 351;
  static constexpr int kKeyFieldLimit = 21;
  static constexpr int kMaxRefresh = 5;

  explicit CUserLoginWnd(int mode = kPlain);
  ~CUserLoginWnd() override;

  void OnCreate() override;
  void OnDraw() override;
  void Draw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnClickCloseButton() override;
  using CCtrlWindowS::OnClick;

  bool SendUserPwd();
  bool SendUserPwd(const char* passcode);
  void SaveID();
  static void LoadID(std::string& buffer);
  // The verification image of the game data into the window's texture.
  void LoadCodeImage();
  // An account the registration page returned.
  void PutAccount(const char* account);

  static UserLoginState& State();
  // The account is a staff account: v, r, g, m in either case and a number from 1 to 100.
  static bool IsStaffAccount(const std::string& account);
  // Opens the connection to the log-in server once (plain mode).
  static void OpenConnection();

  int GetMode() const { return m_nMode; }
  CCtrlEdit* m_pAccountEdit = nullptr;
  CCtrlEdit* m_pPasswordEdit = nullptr;
  CCtrlEdit* m_pCodeEdit = nullptr;
  CCtrlEdit* m_pLastEdit = nullptr;
  CCtrlButtonS* m_pLoginBtn = nullptr;
  CCtrlButtonS* m_pRefreshBtn = nullptr;
  CCtrlButtonS* m_pSaveBtn = nullptr;
  CCtrlButtonS* m_pHelpBtn = nullptr;
  CCtrlButtonS* m_pKeyboardBtn = nullptr;
  CUserLoginWndPlus* m_pPlus = nullptr;
  bool m_bWantKeyboard = false;

 private:
  void OnLoginButton();
  void OnClick(CControl* sender);
  void OnEnter(CControl* sender);
  void OnKeyInput(WPARAM kind, LPARAM data);
  void EnableRequestButtons(bool enable);
  CCtrlEdit* NewEdit(int x, int y, int width, int height, int maxLen);
  bool IsOwnEdit(const CControl* control) const;
  CCtrlEdit* FocusedEdit() const;

  int m_nMode = kPlain;
  ITexture* m_pCodeTex = nullptr;
  bool m_bCodeLoaded = false;
  DWORD m_dwFadeColour = 0x03FFFFFF;
};
