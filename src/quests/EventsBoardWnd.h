// The events board (command 892): today's activities, fetched as a text file named by the
// server's date from the events server (game.ini "EventsHost") into the client data's events
// document, and a link to the web site (game.ini "EventsSite") opened in the system browser.
#pragma once

#include <memory>
#include <string>

#include "ui/WindowS.h"

class CInternet;
class CRichTextViewer;

class CEventsBoardWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CEventsBoardWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kCmd = 892;
  static constexpr int kLinkCmd = 527;
  static constexpr int kEventsTarget = 4;
  // The board has no skin: it holds its close button, the list and the site link below it, and
  // its background picture is drawn at this size.
  static constexpr int kWidth = 520;
  static constexpr int kHeight = 336;

  CEventsBoardWnd();
  ~CEventsBoardWnd() override;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnClickCloseButton() override;

  // The path of a day's events file: "/new/huodong/YYYYMMDD.txt" of the local date of a time.
  static std::string EventsPath(DWORD serverTime);

 private:
  std::unique_ptr<CInternet> m_pInternet;
  CRichTextViewer* m_pViewer = nullptr;
  std::string m_strSite;
};
