// The full-screen backdrop of the log-in stage. It plays the logo once, then draws the shared
// front-end scene (panorama, effect layers, animated strip, guide fairy, particles, frame
// overlay) and owns the log-in child windows: account entry, on-screen keyboard, token digits,
// security card, web registration and authentication, and the server list. The root window
// routes the commands 2561-2586 to it; it opens and closes its children on them and keeps the
// fairy on the hint of the current step.
//
// The scene functions use no window state: the character screens draw the same scene (and
// scroll it one screen to the right) through the static members.
#pragma once

#include <string>

#include "ui/WindowS.h"

class CSelectServerWnd;
class CSoftKBQ;
class CKelvoWnd;
class CSafeCardWnd;
class CUserRegisterWnd;
class CUserLoginWnd;
class CAuthenNeedFullInfoWnd;
class CAuthenRequestWnd;

// The program-wide state of the front-end scene.
struct LoginSceneState {
  bool reset = true;  // rewinds the scroll and the fairy at the next drawing
  float scrollPos = 0;
  float scrollSpeed = 0;
  bool done = false;
  bool fairyLaunched = false;
  int stripFrame = 0;
  int stripDirection = 1;
  int stripCounter = 0;
  int frameStep = 0;  // fixed at the first use
  float spriteX = 239;
  float spriteY = 80;
  bool spriteMoved = false;
};

class CLoginWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CLoginWnd);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kLogoEnd = 120;

  CLoginWnd();
  ~CLoginWnd() override;

  void OnCreate() override;
  void Draw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  // The logo: answers true once it is over.
  bool DrawLogo();
  // The logo's alpha at a frame counter (0 to 119).
  static int LogoAlpha(int counter);

  // The scene (see the comment at the top).
  static void InitExtra();
  static void ReleaseExtra();
  static int DrawExtra(CControl* window, bool still, float unused, float peakSpeed);
  static int DrawEffect(int base, int position);
  static void DrawChild();
  static LoginSceneState& Scene();
  // The picture set of the screen: 5000 on an 800-pixel-wide screen, else 6000.
  static int SceneBase();
  // Picture n (1-30) of counted series 0 or 1 of a picture set.
  static int CountedPicture(int base, int series, int n);

  // Children, for the tests and the protocol services.
  CUserLoginWnd* GetUserLoginWnd() const { return m_pUserLoginWnd; }
  CSelectServerWnd* GetSelectServerWnd() const { return m_pSelectServerWnd; }
  CSoftKBQ* GetSoftKB() const { return m_pSoftKB; }
  CKelvoWnd* GetKelvoWnd() const { return m_pKelvoWnd; }
  CSafeCardWnd* GetSafeCardWnd() const { return m_pSafeCardWnd; }
  CUserRegisterWnd* GetRegisterWnd() const { return m_pRegisterWnd; }
  CAuthenNeedFullInfoWnd* GetAuthenInfoWnd() const { return m_pAuthenInfoWnd; }
  CAuthenRequestWnd* GetAuthenRequestWnd() const { return m_pAuthenRequestWnd; }
  int GetLogoStage() const { return m_nLogoStage; }
  const std::string& GetAuthenAddress() const { return m_strAuthenAddress; }

  void OnSafeCard(int length, const BYTE* data);
  void On_AUTHEN_REQUEST_OPEN(const char* text);
  void On_AUTHEN_REQUEST_CLOSE_IE();
  void On_AUTHEN_REQUEST_REREQUEST();
  void On_AUTHEN_REQUEST_RELOGIN();
  void On_AUTHEN_REQUEST_SUCCESS();

 private:
  void OnAccountCommand(WPARAM kind);
  void CreateAccountWnd(int mode);
  void EnterServerList(const char* text);
  void OnKeyboard(WPARAM show);
  void OnToken(WPARAM count, LPARAM positions);
  void OnRegister(WPARAM kind, LPARAM account);
  void RemoveRegisterWnd();
  void ShowAccountWnd(bool show);
  void OpenAuthenPage();
  void RemoveAuthenWnds();
  template <typename T>
  T* AddChildWnd(T* window, int position);

  CSelectServerWnd* m_pSelectServerWnd = nullptr;
  CSoftKBQ* m_pSoftKB = nullptr;
  CKelvoWnd* m_pKelvoWnd = nullptr;
  CSafeCardWnd* m_pSafeCardWnd = nullptr;
  CUserRegisterWnd* m_pRegisterWnd = nullptr;
  CUserLoginWnd* m_pUserLoginWnd = nullptr;
  CAuthenNeedFullInfoWnd* m_pAuthenInfoWnd = nullptr;
  CAuthenRequestWnd* m_pAuthenRequestWnd = nullptr;
  int m_nLogoCounter = 0;
  std::string m_strAuthenAddress;
  ITexture* m_pLogoTex = nullptr;
  int m_nLogoStage = 0;
  bool m_bFocusHanded = false;
};

// The log-in screen while it exists.
CLoginWnd* GetLoginWnd();
