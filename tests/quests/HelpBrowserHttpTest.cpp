// A help-browser session over HTTP: the menu and the pages come from the test server's help web
// server through the real fetcher and the main window's result messages; a missing page, a
// slow page met by a second click and a page longer than the fetcher keeps.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HelpKitRig.h"
#include "HelpPages.h"
#include "HelpResponder.h"
#include "ScriptBoxArt.h"
#include "app/WndProc.h"
#include "core/Process.h"
#include "core/ScratchText.h"
#include "net/GameControl.h"
#include "net/Internet.h"
#include "platform/Shell.h"
#include "platform/Time.h"
#include "platform/Win32.h"
#include "quests/HelpWndQ.h"
#include "support/ItemsFixture.h"
#include "support/TempDir.h"
#include "ui/ScriptData.h"

namespace {

// The main window's own procedure, which hands the fetched texts and failures to the game, but
// for its shutdown: the fixture ends the game itself.
LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) return DefWindowProcA(window, message, wParam, lParam);
  return WndProc(window, message, wParam, lParam);
}

// Joins the runs of a pane's script with nothing between runs or lines, so a whole menu can be
// compared as one string. The tests use target 0 for the menu and 1 for the page; the pane must
// already have a script.
std::string PaneText(int target) {
  std::string text;
  for (const ScriptLine& line : GetPageScript(target)->GetLines())
    for (const ScriptRun& run : line.runs) text += run.text;
  return text;
}

class HelpBrowserOverHttp : public itemstest::ItemsWorld<queststest::HelpKitRig> {
 protected:
  // Hides the rig's own suite setup, so the rig's packages are written again here with the help
  // pages added. The chain stops at the first writer that fails.
  static void SetUpTestSuite() {
    install_ = std::make_unique<KitInstall>([](const std::filesystem::path& root) {
      return datakit::WriteKitPackages(root) && datakit::WriteInterfaceSkins(root) && datakit::WriteScriptBoxKit(root) &&
             datakit::WriteHelpPages(root);
    });
  }
  void SetUp() override {
    ItemsWorld::SetUp();
    AllocScratchText();
    // The current page is static and outlives a window, as the end of the session test shows.
    // Without the reset, a page left by an earlier test could be opened in place of the menu's
    // first link.
    CHelpWndQ::ResetPage();
    WNDCLASSA wndClass{};
    wndClass.lpfnWndProc = &MainWindowProc;
    wndClass.lpszClassName = "HelpHttpMainWindow";
    RegisterClassA(&wndClass);
    window_ = CreateWindowExA(0, "HelpHttpMainWindow", "main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    savedWindow_ = g_hMainWnd;
    g_hMainWnd = window_;
    // The server starts before the settings are written, because its base address becomes part of
    // the Help setting that the browser reads.
    web_ = std::make_unique<testserver::CHelpResponder>(install_->Root() / "data", 400);
    install_->Write("data/game.ini", "[Config]\nHelp=" + web_->BaseUrl() + "/" + datakit::helppages::kWebMenu + "\n");
    // Drops records left by earlier tests, so the later counts cover this test alone.
    platform::TakeShellOpenRecords();
  }
  void TearDown() override {
    // A running fetch reports to the main window and talks to the server, so it has to end before
    // either goes away.
    Pump([] { return !CInternet::IsBusy(); });
    g_hMainWnd = savedWindow_;
    DestroyWindow(window_);
    web_.reset();
    ItemsWorld::TearDown();
  }
  // Dispatches the main window's messages until the condition holds (for about 20 s at most,
  // counted in pauses: the game clock stands still in these tests).
  static bool Pump(const std::function<bool()>& done) {
    MSG msg;
    for (int pause = 0; pause < 10000; ++pause) {
      // Tested before any message is taken: a condition that already holds returns at once and
      // leaves the queue untouched.
      if (done()) return true;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      Sleep(2);
    }
    // One last look, for a condition that came true during the final pause.
    return done();
  }
  static bool Idle() { return Pump([] { return !CInternet::IsBusy(); }); }
  // Presses and releases on a line of the menu pane, drawing between.
  void ClickMenu(CHelpWndQ* window, int line) {
    const int x = window->m_nScreenX + 24;
    const int y = window->m_nScreenY + 36 + 24 * line + 8;
    root_->Down(x, y);
    DrawFrame();
    root_->Up(x, y);
  }
  std::vector<std::string> Served() const {
    std::vector<std::string> targets;
    for (const auto& request : web_->Requests()) targets.push_back(request.target);
    return targets;
  }

  HWND window_ = nullptr;
  HWND savedWindow_ = nullptr;
  std::unique_ptr<testserver::CHelpResponder> web_;
};

// Numbered from 0 in the order of the fetched menu, since ClickMenu turns the value into a height.
// The menu's seventh entry has no name here because it is not clicked.
enum MenuLine { kLocal, kOnline, kSlow, kLarge, kMissing, kOfficialSite };

TEST_F(HelpBrowserOverHttp, ASessionFetchesTheMenuAndPagesFromTheHelpServer) {
  CHelpWndQ* window = Open<CHelpWndQ>();
  // No message has been dispatched since the window opened, so the reply cannot have replaced this
  // text yet.
  EXPECT_EQ(PaneText(0), CInternet::kLoadingText) << "the menu is on its way";
  ASSERT_TRUE(Idle());
  EXPECT_EQ(PaneText(0), "本地页面在线帮助慢速页面长页面缺失页面官方网站客服中心");
  // The first draw after the menu's arrival opens the page. It is read locally: the list of served
  // requests below has no entry for it.
  DrawFrame();
  EXPECT_EQ(CHelpWndQ::GetCurrentPage(), "help/second.txt") << "the menu's first link, a local page";
  EXPECT_EQ(PaneText(1).rfind("第二页", 0), 0u);

  // The same file as the local page, now by its web address. Its text alone would not show that
  // anything was fetched; the loading text and the current page do.
  const std::string online = web_->BaseUrl() + "/help/second.txt";
  ClickMenu(window, kOnline);
  EXPECT_EQ(PaneText(1), CInternet::kLoadingText);
  ASSERT_TRUE(Idle());
  EXPECT_EQ(PaneText(1).rfind("第二页", 0), 0u) << "200: the page";
  EXPECT_EQ(CHelpWndQ::GetCurrentPage(), online);

  ClickMenu(window, kMissing);
  ASSERT_TRUE(Idle());
  EXPECT_EQ(PaneText(1), "数据读取错误。") << "404";

  ClickMenu(window, kSlow);
  EXPECT_EQ(PaneText(1), CInternet::kLoadingText);
  ClickMenu(window, kOnline);
  // The refusal changes the pane's text but leaves the running fetch alone, so the slow page still
  // overwrites it below.
  EXPECT_EQ(PaneText(1), CInternet::kBusyText) << "one fetch at a time: the second click is refused";
  ASSERT_TRUE(Idle());
  EXPECT_EQ(PaneText(1).rfind("第二页", 0), 0u) << "the slow page arrives";

  ClickMenu(window, kLarge);
  ASSERT_TRUE(Idle());
  const std::string large = PaneText(1);
  EXPECT_EQ(large.rfind("第0001行", 0), 0u);
  EXPECT_LT(large.size(), CInternet::kBufferSize) << "the fetcher keeps less than the 40 KB reply";
  EXPECT_NE(large.find("第0800行"), std::string::npos);
  EXPECT_EQ(large.find("第1000行"), std::string::npos);

  // Five requests in order of arrival. The refused click left no trace, or a second
  // "/help/second.txt" would follow the slow page.
  EXPECT_EQ(Served(), (std::vector<std::string>{"/help/webmenu.txt", "/help/second.txt", "/help/none.txt",
                                                "/slow/help/second.txt", "/large.txt"}));
  EXPECT_TRUE(platform::TakeShellOpenRecords().empty()) << "no web site opened without its click";

  ClickMenu(window, kOfficialSite);
  const auto opened = platform::TakeShellOpenRecords();
  ASSERT_EQ(opened.size(), 1u) << "官方网站 opens the web site";
  EXPECT_EQ(opened[0].target.rfind("http://", 0), 0u) << opened[0].target;
  // The site's address becomes the current page although it is shown outside the browser; the
  // reopening below depends on it.
  EXPECT_EQ(CHelpWndQ::GetCurrentPage(), opened[0].target);

  // A menu fetched over HTTP keeps the current page: the next browser opens the site again.
  root_->DeleteControl(window);
  Open<CHelpWndQ>();
  ASSERT_TRUE(Idle());
  DrawFrame();
  const auto again = platform::TakeShellOpenRecords();
  ASSERT_EQ(again.size(), 1u) << "the next browser's first draw opens the site";
  EXPECT_EQ(again[0].target, opened[0].target);
}

TEST(HelpResponder, AnswersFilesInsideItsFolderOnly) {
  const TempInstall folder;
  folder.Write("help/menu.txt", "<a/http://127.0.0.1:$PORT/x>$PORT");
  // Lies one level above the served folder, so the 404 for "/../secret.txt" is a refusal and not a
  // missing file.
  folder.Write("secret.txt", "outside help");
  testserver::CHelpResponder web(folder.Root() / "help", 0);
  const std::string port = std::to_string(web.Port());
  // A query is ignored, "/slow" is taken off the path, and "/large.txt" is answered though the
  // folder has no such file. A bare "/", a path leading out of the folder and a POST get 404.
  struct Case {
    const char* method;
    const char* target;
    int status;
  } cases[] = {{"GET", "/menu.txt", 200},        {"GET", "/menu.txt?x=1", 200},  {"GET", "/slow/menu.txt", 200},
               {"GET", "/large.txt", 200},       {"GET", "/none.txt", 404},      {"GET", "/../secret.txt", 404},
               {"GET", "/a/../../secret.txt", 404}, {"GET", "/", 404},          {"GET", "/..\\secret.txt", 404},
               {"POST", "/menu.txt", 404}};
  for (const Case& c : cases) {
    LoopbackHttpServer::Request request;
    request.method = c.method;
    request.target = c.target;
    EXPECT_EQ(web.Answer(request).status, c.status) << c.method << " " << c.target;
  }
  LoopbackHttpServer::Request menu;
  menu.method = "GET";
  menu.target = "/menu.txt";
  EXPECT_EQ(web.Answer(menu).body, "<a/http://127.0.0.1:" + port + "/x>" + port) << "every $PORT is the port";
  EXPECT_EQ(testserver::CHelpResponder::LargePage().size(), testserver::CHelpResponder::kLargeBytes);
}

}  // namespace
