// The web bar (on-demand window 4408): a small web page over the window's top-left corner,
// whose address is the game setting "VorelCharge" (a default page when the setting is too
// short to be one). Without the browser control the window stays empty.
#pragma once

#include <string>

#include "platform/companions/PageView.h"
#include "ui/WindowSAuto.h"

class IWebPage;

class CQuestionBarWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CQuestionBarWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kSkin = 352;
  static constexpr std::size_t kAddressLength = 100;
  static constexpr std::size_t kShortestSetting = 5;
  // The page used when the setting names none.
  static constexpr char kDefaultPage[] = "http://192.168.1.10/AttendanceSys/main/login.aspx";
  static constexpr PageViewRect kPageRect{0, 0, 100, 100};

  ~CQuestionBarWnd() override;
  void OnCreate() override;
  void OnMove() override;

  static std::string HomePage();
  IWebPage* GetPage() const { return m_pPage; }
  static CQuestionBarWnd* s_pOpen;

 private:
  IWebPage* m_pPage = nullptr;
};
