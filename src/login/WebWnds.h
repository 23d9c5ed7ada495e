// The log-in stage's windows whose content the game does not draw itself: the registration
// page, the web authentication pair (the page and the waiting/result window) and the advert
// picture read from a compressed file.
#pragma once

#include <string>

#include "trade/EmbedIE.h"
#include "ui/WindowS.h"

class CCtrlButtonS;

class CUserRegisterWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CUserRegisterWnd);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr DWORD kTimeoutMs = 480000;
  static constexpr int kAddressBytes = 100;

  CUserRegisterWnd();
  ~CUserRegisterWnd() override;

  void OnCreate() override;
  void OnMove() override;
  void Draw() override;
  void OnClickCloseButton() override;

  void ShowMe(bool show);
  // Places the page over the open window; nothing without one.
  static void UpdateWnd();
  // The window closes `time` ms from now.
  void Extend(DWORD time);
  void DestroyPage();
  // The address the page opens: the "VorelRegist" setting when it is longer than 5 bytes.
  static std::string PageAddress();
  // The page's call of a declared name.
  static void OnExternalCall(const char* name, const char* value);

  static CUserRegisterWnd* GetOpen() { return s_pOpen; }
  IWebPage* GetPage() const { return m_pPage; }
  DWORD GetTimeout() const { return m_dwTimeout; }

 private:
  void LoadPage();

  DWORD m_dwTimeout = kTimeoutMs;
  DWORD m_dwStartTick = 0;
  IWebPage* m_pPage = nullptr;
  static CUserRegisterWnd* s_pOpen;
};

class CAuthenNeedFullInfoWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CAuthenNeedFullInfoWnd);
  DECLARE_WINDOWS_STATE()

 public:
  CAuthenNeedFullInfoWnd();
  ~CAuthenNeedFullInfoWnd() override;

  void SetAddress(const std::string& address) { m_strAddress = address; }
  void OnCreate() override;
  void OnMove() override;
  void OnClickCloseButton() override;
  void ShowMe(bool show);
  void UpdateWnd();
  // The page finished loading: its text goes to the status window.
  static void OnDocComplete(const char* text);
  // Only web addresses are handed to the browser control.
  static bool IsWebAddress(const std::string& address);

  static CAuthenNeedFullInfoWnd* GetOpen() { return s_pOpen; }
  IWebPage* GetPage() const { return m_pPage; }

 private:
  std::string m_strAddress;
  IWebPage* m_pPage = nullptr;
  static CAuthenNeedFullInfoWnd* s_pOpen;
};

class CAuthenRequestWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CAuthenRequestWnd);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr DWORD kDeadlineMs = 180000;
  static constexpr DWORD kResultDelayMs = 3000;

  CAuthenRequestWnd();

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnCallbackDocComplete(const char* text);
  void OnCallbackResult();

  const std::string& GetResult() const { return m_strResult; }
  DWORD GetResultDue() const { return m_dwResultDue; }
  DWORD GetDeadline() const { return m_dwDeadline; }
  bool IsTimedOut() const { return m_bTimedOut; }
  CCtrlButtonS* m_pOkBtn = nullptr;
  CCtrlButtonS* m_pCancelBtn = nullptr;

 private:
  bool m_bTimedOut = false;
  DWORD m_dwDeadline = 0;
  DWORD m_dwResultDue = 0;
  std::string m_strResult;
};

class CLoginIgaWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CLoginIgaWnd);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr std::size_t kMaxFileBytes = 0x100000;

  CLoginIgaWnd();
  ~CLoginIgaWnd() override;

  void LoadTgaFile(const char* path);
  void Draw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  bool IsLoaded() const { return m_bLoaded; }

 private:
  ITexture* m_pAdvert = nullptr;
  bool m_bLoaded = false;
};
