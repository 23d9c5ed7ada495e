/*
 * Shows the day's activities and a link to the web site. OnCreate empties the events document
 * shared through the client data, ties the viewer to it and starts the download for the server's
 * date; OnDraw paints the background and the titles around the viewer. A click on the link comes
 * back to Msg as kLinkCmd, which opens the address kept in m_strSite.
 */
#include "quests/EventsBoardWnd.h"

#include <cstdio>
#include <ctime>

#include "core/Settings.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "net/Internet.h"
#include "platform/Shell.h"
#include "platform/Win32.h"
#include "quests/QuestWndHelpers.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/richtext/RichTextViewer.h"
#include "ui/richtext/TextContext.h"
#include "world/SelfHelper.h"

IMPLEMENT_TAGCLASS(CEventsBoardWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CEventsBoardWnd, 0)

namespace {

constexpr POINT kBoardClosePlace{484, 7};
constexpr RECT kEventListBox{24, 66, 496, 296};
constexpr POINT kSiteLink{246, 316};
constexpr int kBoardBackground = 4454;

// "活动时间" from column 2, "活动名称" from column 16, "活动地点" from column 38 of 128.
std::string HeaderLine() {
  // Each title takes the place of eight blanks, so the columns after it stay put only while a
  // title is eight bytes long, as four double-byte characters are.
  std::string line(128, ' ');
  line.replace(2, 8, "活动时间");
  line.replace(16, 8, "活动名称");
  line.replace(38, 8, "活动地点");
  return line;
}

}  // namespace

CEventsBoardWnd::CEventsBoardWnd() : m_pInternet(std::make_unique<CInternet>()) {}
CEventsBoardWnd::~CEventsBoardWnd() = default;

std::string CEventsBoardWnd::EventsPath(DWORD serverTime) {
  const std::time_t time = static_cast<std::time_t>(serverTime);
  // The date follows this machine's time zone. The year counts from 1900 and the month from 0:
  // 108, 4 and 7 give 20080507.
  std::tm local{};
  localtime_r(&time, &local);
  char path[64];
  std::snprintf(path, sizeof path, "/new/huodong/%4d%02d%02d.txt", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday);
  return path;
}

void CEventsBoardWnd::OnCreate() {
  TRACE_SCOPE("CEventsBoardWnd::OnCreate");
  CCtrlWindowS::OnCreate();
  TakeCodeSize(kWidth, kHeight);
  SetCloseButton(kBoardClosePlace.x, kBoardClosePlace.y, tk::kCloseButtonType);
  m_pViewer = new CRichTextViewer();
  AddControl(m_pViewer, -1);
  m_pViewer->Create(this, kEventListBox.left, kEventListBox.top, kEventListBox.right - kEventListBox.left,
                    kEventListBox.bottom - kEventListBox.top, kStyleNoBack, 0xFFFFFFFF, nullptr);
  if (g_pClientData != nullptr) {
    // The document belongs to the client data and outlives the board, so the text of an earlier
    // opening is cleared before the viewer gets it.
    g_pClientData->GetWebText().Clear();
    m_pViewer->SetDoc(&g_pClientData->GetWebText());
  }
  const DWORD serverTime = g_pSelfData != nullptr ? g_pSelfData->m_helper.GetServerTime() : 0;
  // Without a server time there is no date to ask for, and the list stays empty.
  if (serverTime != 0) {
    const std::string address = questwnd::Setting("EventsHost") + EventsPath(serverTime);
    m_pInternet->InternetGet(address.c_str(), kEventsTarget);
  }
  // Kept in a member because Msg needs the address long after OnCreate has returned.
  m_strSite = questwnd::Setting("EventsSite");
  const CLinkText::Command command{kLinkCmd, 0, 0};
  AddLinkedText(m_strSite.c_str(), kSiteLink.x, kSiteLink.y, m_strSite.c_str(), &command, nullptr);
}

void CEventsBoardWnd::OnDraw() {
  TRACE_SCOPE("CEventsBoardWnd::OnDraw");
  DrawTextureByNum(0, 0, kBoardBackground, 3, 0xFFFFFFFF);
  DrawStringAlign(48, 18, 100, "今日活动", 1, 0xFFFFFFFF, 0, 0, 0, 1);
  DrawString(28, 42, HeaderLine().c_str(), 0xFFFFFFFF, 0, 0, 0, 1);
}

bool CEventsBoardWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CEventsBoardWnd::Msg");
  // The link's command arrives as the message code itself, not as a parameter of the root command.
  if (code == kLinkCmd) {
    ShellExecuteA(nullptr, "open", m_strSite.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CEventsBoardWnd::OnClickCloseButton() { RootWndMsg(kCmd, 0, 0); }
