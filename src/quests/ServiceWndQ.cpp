/*
 * Creates a column of buttons and acts on their clicks. A button's index ties together its
 * caption, its link and its action, so a change of order has to be made in all three. Most clicks
 * open a web address, the suggestion button starts a mail, and the hotline button only shows its
 * number.
 */
#include "quests/ServiceWndQ.h"

#include "core/Process.h"
#include "core/Settings.h"
#include "core/Trace.h"
#include "platform/Shell.h"
#include "platform/Win32.h"
#include "quests/QuestWndHelpers.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"

IMPLEMENT_TAGCLASS(CServiceWndQ, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CServiceWndQ, 0)

namespace {

constexpr POINT kServiceClosePlace{167, 13};
// The window has no skin to take its size from: it covers its title, close button and the six
// buttons, so that the pointer reaches them.
constexpr SIZE kServiceWndSize{190, 230};
constexpr int kServiceButtonType = 252;
constexpr POINT kFirstButton{25, 64};
constexpr int kButtonStep = 27;
constexpr int kSuggestion = 2;
constexpr int kHotline = 5;
constexpr char kSuggestionSubject[] = "晴岚国度---我的建议和意见";

// One caption fewer than buttons, because the last one is built from the hotline setting.
const char* const kCaptions[CServiceWndQ::kButtons - 1] = {"我要找密码", "我要提问题", "我要提建议",
                                                            "我要查询历史事件", "恒岳星澜客服网站"};

}  // namespace

// The first two buttons share one page. Indexes 2 and 5 fall to the default and give an empty
// link.
std::string CServiceWndQ::ButtonLink(int index) {
  const std::string page = questwnd::Setting("ServiceHost") + "/gamearea/Default.aspx?type=2";
  switch (index) {
    case 0:
    case 1:
      return page;
    case 3:
      return questwnd::Setting("ServiceHost");
    case 4:
      return questwnd::Setting("ServiceSite") + "/fuwu/vorel.htm";
    default:
      return {};
  }
}

void CServiceWndQ::OnCreate() {
  TRACE_SCOPE("CServiceWndQ::OnCreate");
  CCtrlWindowS::OnCreate();
  ReSize(kServiceWndSize.cx, kServiceWndSize.cy);
  SetCloseButton(kServiceClosePlace.x, kServiceClosePlace.y, tk::kCloseButtonType);
  for (int i = 0; i < kButtons; ++i) {
    m_pButtons[i] = CCtrlButtonS::AddTo(this, kFirstButton.x, kFirstButton.y + kButtonStep * i, kServiceButtonType);
    // The hotline test also keeps the index inside kCaptions, whose last entry is 4.
    const std::string caption = i == kHotline ? "客服热线：" + questwnd::Setting("ServiceHotline") : kCaptions[i];
    m_pButtons[i]->SetText(caption.c_str());
  }
}

void CServiceWndQ::OnDraw() {
  TRACE_SCOPE("CServiceWndQ::OnDraw");
  DrawStringAlign(0, 25, 160, "客服中心", 1, 0xFFFFFFFF, 0, 0, 0, 1);
}

bool CServiceWndQ::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CServiceWndQ::Msg");
  if (code == kNtClicked) {
    // The loop stops before the hotline, so a click on it goes to the base window.
    for (int i = 0; i < kHotline; ++i) {
      // A button not yet created is skipped, since its null pointer would match a click without a
      // sender.
      if (m_pButtons[i] == nullptr || ParamCtrl(second) != m_pButtons[i]) continue;
      // The game steps aside only when the browser or the mail program took the address.
      const HINSTANCE result =
          i == kSuggestion ? platform::OpenSettingsMail(questwnd::Setting("ServiceMail"), kSuggestionSubject, SW_SHOWNORMAL)
                           : ShellExecuteA(nullptr, "open", ButtonLink(i).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
      const auto opened = reinterpret_cast<std::uintptr_t>(result);
      // ShellExecute reports success with a value above 32. A result of 2, file not found, leaves
      // the game window as it is, yet the click still counts as handled.
      if (opened > 32 && g_hMainWnd != nullptr) ShowWindow(g_hMainWnd, SW_MINIMIZE);
      return true;
    }
  }
  return CCtrlWindowS::Msg(code, first, second);
}

// Closing goes through the root window's command with 0, not by removing the window here.
void CServiceWndQ::OnClickCloseButton() { RootWndMsg(kCmd, 0, 0); }
