// The tutorial window, the service centre and the events board on the kit's skins.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <ctime>
#include <memory>
#include <utility>

#include "HelpKitRig.h"
#include "gamedata/DataBlocks.h"
#include "net/GameControl.h"
#include "platform/Shell.h"
#include "quests/EventsBoardWnd.h"
#include "quests/ImportHelpMgr.h"
#include "quests/QuestWndHelpers.h"
#include "quests/ServiceWndQ.h"
#include "quests/TutorialWndQ.h"
#include "support/GameStageRig.h"
#include "support/ItemsFixture.h"
#include "ui/ButtonS.h"
#include "ui/ScriptBox.h"
#include "ui/richtext/TextContext.h"
#include "world/Character.h"

namespace {

class HelpSideWindows : public itemstest::ItemsWorld<queststest::HelpKitRig> {
 protected:
  void SetUp() override {
    ItemsWorld::SetUp();
    install_->Write("data/game.ini",
                    "[Config]\nServiceHost=http://help.example\nServiceMail=help@example\nServiceHotline=800-1\n");
    platform::TakeShellOpenRecords();
  }
  std::vector<int> Commands(int code) const {
    std::vector<int> words;
    for (const auto& c : root_->commands)
      if (c.code == code) words.push_back(c.first);
    return words;
  }
};

TEST_F(HelpSideWindows, TheTutorialPagesOnAndQueuesItsHelpWhenClosed) {
  client_->m_importHelpMgr.InitText("<newbie 1 0 first>第一页</newbie><importhelp 22 1 after>help</importhelp>");
  CTutorialWndQ* window = Open<CTutorialWndQ>();
  ASSERT_NE(window->GetScriptBox()->GetScript(), nullptr);
  EXPECT_TRUE(window->GetNextButton()->m_bShow) << "shown at first even with one page";
  DrawFrame();
  root_->ClickOn(window->GetNextButton());
  EXPECT_EQ(window->GetPage(), 2);
  EXPECT_FALSE(window->GetNextButton()->m_bShow);
  EXPECT_EQ(window->GetScriptBox()->GetScript(), nullptr) << "an empty page";
  DrawFrame();

  self_->m_character.m_record.optionFlags = 1u << 8;
  root_->ClickOn(window->m_pCloseBtn);
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].header.id, 1019);
  EXPECT_EQ(Commands(CTutorialWndQ::kCmd), std::vector<int>{0});
  EXPECT_EQ(Commands(824), std::vector<int>{2});
  EXPECT_EQ(client_->m_importHelpMgr.GetFrontHelp(), 2);
  const std::deque<PendingHelp>& waiting = client_->m_importHelpMgr.GetWaiting();
  ASSERT_EQ(waiting.size(), 1u);
  EXPECT_EQ(waiting.front(), (PendingHelp{22, 1, PendingHelp::kUrgent})) << "the help the text holds, urgent";
}

// The tutorial page stops at y 260 of its box, clear of the buttons: after a tall picture the
// line that would start at y 272 is not drawn, and the band there reads as on the empty page.
TEST_F(HelpSideWindows, TheTutorialPageStopsAboveTheButtons) {
  Preload({datakit::scriptboxart::kBackground});
  client_->m_importHelpMgr.InitText("<newbie 1 0 first><x/pic:3,8160,0.6>\r\n一\r\n二\r\n三</newbie>");
  CTutorialWndQ* window = Open<CTutorialWndQ>();
  const CCtrlScriptBox* box = window->GetScriptBox();
  const RECT page{box->m_nScreenX, box->m_nScreenY + 100, box->m_nScreenX + 150, box->m_nScreenY + 200};
  const RECT below{box->m_nScreenX, box->m_nScreenY + 270, box->m_nScreenX + 150, box->m_nScreenY + 280};
  DrawFrame();
  SaveScreen("tutorial-tall-picture");
  const std::vector<DWORD> pagePicture = rendertest::ReadBackBuffer(graphic_->GetDevice(), page);
  const std::vector<DWORD> belowPicture = rendertest::ReadBackBuffer(graphic_->GetDevice(), below);
  const CControl* next = window->GetNextButton();
  root_->Down(next->m_nScreenX + 4, next->m_nScreenY + 4);
  DrawFrame();
  root_->Up(next->m_nScreenX + 4, next->m_nScreenY + 4);
  ASSERT_EQ(window->GetPage(), 2);
  DrawFrame();
  EXPECT_NE(rendertest::ReadBackBuffer(graphic_->GetDevice(), page), pagePicture) << "the picture shows on the page";
  EXPECT_EQ(rendertest::ReadBackBuffer(graphic_->GetDevice(), below), belowPicture);
}

TEST_F(HelpSideWindows, TheServiceCentreOpensWebPagesOnlyThroughTheSafeShell) {
  CServiceWndQ* window = Open<CServiceWndQ>();
  EXPECT_EQ(CServiceWndQ::ButtonLink(0), "http://help.example/gamearea/Default.aspx?type=2");
  DrawFrame();
  window->Msg(kNtClicked, 0, reinterpret_cast<LPARAM>(window->GetButton(0)));
  auto records = platform::TakeShellOpenRecords();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].target, "http://help.example/gamearea/Default.aspx?type=2");
  window->Msg(kNtClicked, 0, reinterpret_cast<LPARAM>(window->GetButton(5)));
  EXPECT_TRUE(platform::TakeShellOpenRecords().empty()) << "the hotline has no link";
  // The suggestion is a mail to the settings' address, with the subject encoded as UTF-8.
  window->Msg(kNtClicked, 0, reinterpret_cast<LPARAM>(window->GetButton(2)));
  records = platform::TakeShellOpenRecords();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].target,
            "mailto:help@example?subject=%E6%99%B4%E5%B2%9A%E5%9B%BD%E5%BA%A6---%E6%88%91%E7%9A%84%E5%BB%BA%E8%AE%AE%E5%92%8C%E6%84%8F%E8%A7%81");
  window->OnClickCloseButton();
  EXPECT_EQ(Commands(CServiceWndQ::kCmd), std::vector<int>{0});
}

TEST(EventsBoard, TheDayFileIsNamedByTheLocalDate) {
  const char* previous = std::getenv("TZ");
  const std::string saved = previous != nullptr ? previous : "";
  setenv("TZ", "UTC", 1);
  tzset();
  EXPECT_EQ(CEventsBoardWnd::EventsPath(1204891200), "/new/huodong/20080307.txt");  // 7 March 2008, noon
  if (previous != nullptr) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

TEST_F(HelpSideWindows, TheEventsBoardAsksNothingWithoutTheServerTime) {
  CEventsBoardWnd* window = Open<CEventsBoardWnd>();
  DrawFrame();
  EXPECT_EQ(client_->GetWebText().GetParagraphCount(), 0) << "an empty list and no request";
  window->OnClickCloseButton();
  EXPECT_EQ(Commands(CEventsBoardWnd::kCmd), std::vector<int>{0});
}

// The sample installation's game.ini gives every button of the service centre, opened by the
// root window, something to open, and its hotline a number. The buttons wear the kit's
// social pictures.
class ServiceCentreOnStage : public stagetest::GameStageRig {};

TEST_F(ServiceCentreOnStage, TheSampleSettingsGiveEveryButtonItsAddress) {
  platform::TakeShellOpenRecords();
  root_->Msg(CServiceWndQ::kCmd, 1, 0);
  auto* window = Find<CServiceWndQ>();
  ASSERT_NE(window, nullptr);
  Frame();
  for (int i = 0; i < CServiceWndQ::kButtons; ++i) ClickOn(window->GetButton(i));
  std::vector<std::string> targets;
  for (const platform::ShellOpenRecord& record : platform::TakeShellOpenRecords()) targets.push_back(record.target);
  const std::string page = "http://support.example/gamearea/Default.aspx?type=2";
  ASSERT_EQ(targets.size(), 5u);
  EXPECT_EQ(targets[0], page);
  EXPECT_EQ(targets[1], page);
  EXPECT_EQ(targets[2].rfind("mailto:help@support.example?subject=", 0), 0u) << targets[2];
  EXPECT_EQ(targets[3], "http://support.example");
  EXPECT_EQ(targets[4], "http://www.support.example/fuwu/vorel.htm");
  EXPECT_STREQ(window->GetButton(5)->GetText(), "客服热线：000-0000-0000");
}

// The sample installation names the servers behind the web texts of the help side: the events
// board asks its day file of the events server, and the board's and the service centre's
// links open web sites. Each setting is a web address with a host.
TEST_F(ServiceCentreOnStage, TheSampleSettingsNameTheHostsOfTheWebTexts) {
  const std::string day = CEventsBoardWnd::EventsPath(1204891200);
  const std::pair<const char*, std::string> settings[] = {
      {"EventsHost", day}, {"EventsSite", "/"}, {"ServiceHost", "/"}, {"ServiceSite", "/"}};
  for (const auto& [key, path] : settings) {
    SCOPED_TRACE(key);
    const std::string address = questwnd::Setting(key) + path;
    ASSERT_EQ(address.rfind("http://", 0), 0u) << address;
    const std::size_t host = std::strlen("http://");
    EXPECT_GT(address.find('/', host), host) << "a host before the path: " << address;
  }
}

}  // namespace
