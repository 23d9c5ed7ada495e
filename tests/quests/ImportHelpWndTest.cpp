// The important-help page on the kit's skins: it takes the first waiting help, offers the next
// one only while an urgent help waits, and goes at once when there is nothing to show.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "HelpKitRig.h"
#include "gamedata/DataBlocks.h"
#include "platform/Shell.h"
#include "quests/ImportHelpMgr.h"
#include "quests/ImportHelpQ.h"
#include "support/GameStageRig.h"
#include "ui/ButtonS.h"
#include "ui/ScriptBox.h"
#include "ui/ScriptData.h"
#include "ui/ToolkitServices.h"

namespace {

class ImportHelpWnd : public queststest::HelpKitRig {
 protected:
  void SetUp() override {
    HelpKitRig::SetUp();
    client_ = std::make_unique<CClientData>();
    g_pClientData = client_.get();
    Helps().InitText(
        "<importhelp 22 1 tutorial>关闭教程后的帮助</importhelp><importhelp 40 2 free>free time</importhelp>"
        "<importhelp 47 1 progress>progress</importhelp>");
    GetToolkitServices().pushFrameMsg = [this](int code, WPARAM first, LPARAM, CControl*) {
      frames_.push_back({code, static_cast<int>(first)});
    };
  }
  void TearDown() override {
    root_.reset();
    g_pClientData = nullptr;
    client_.reset();
    HelpKitRig::TearDown();
  }
  static CImportHelpMgr& Helps() { return g_pClientData->m_importHelpMgr; }
  CImportHelpQ* Open() { return HelpKitRig::Open<CImportHelpQ>(); }
  std::vector<int> Commands824() const {
    std::vector<int> words;
    for (const auto& c : root_->commands)
      if (c.code == CImportHelpQ::kCmd) words.push_back(c.first);
    return words;
  }
  std::unique_ptr<CClientData> client_;
  std::vector<std::pair<int, int>> frames_;
};

TEST_F(ImportHelpWnd, AnUrgentHelpBehindTheShownOneIsOfferedNext) {
  ASSERT_TRUE(Helps().AddImportHelp(47, 1, 2));
  ASSERT_TRUE(Helps().AddImportHelp(22, 1, 2));
  CImportHelpQ* window = Open();
  EXPECT_EQ(CImportHelpQ::GetOpen(), window);
  ASSERT_NE(window->GetScriptBox(), nullptr);
  EXPECT_EQ(window->GetScriptBox()->GetScript(), Helps().GetHelpScript(22, 1));
  DrawFrame();
  EXPECT_TRUE(window->GetNextButton()->m_bShow);
  SaveScreen("important-help");
  EXPECT_FALSE(Helps().AddImportHelp(22, 1, 2)) << "the help on screen is not queued again";
  window->Msg(kNtClicked, 0, reinterpret_cast<LPARAM>(window->GetNextButton()));
  EXPECT_EQ(Commands824(), (std::vector<int>{0, 2})) << "closes, then opens the next urgent help";
}

TEST_F(ImportHelpWnd, ANormalHelpBehindShowsNoNextButtonAndClosingForgetsTheShown) {
  ASSERT_TRUE(Helps().AddImportHelp(40, 2, 1));
  ASSERT_TRUE(Helps().AddImportHelp(47, 1, 1));
  CImportHelpQ* window = Open();
  DrawFrame();
  EXPECT_FALSE(window->GetNextButton()->m_bShow);
  EXPECT_FALSE(Helps().AddImportHelp(40, 2, 1));
  root_->RemoveControl(reinterpret_cast<CControl**>(&window));
  EXPECT_EQ(CImportHelpQ::GetOpen(), nullptr);
  EXPECT_TRUE(Helps().AddImportHelp(40, 2, 1)) << "accepted again once the window is gone";
}

TEST_F(ImportHelpWnd, NothingToShowClosesTheWindowAtTheNextFrame) {
  Open();
  EXPECT_EQ(frames_, (std::vector<std::pair<int, int>>{{CImportHelpQ::kCmd, 0}}));
  frames_.clear();
  ASSERT_TRUE(Helps().AddImportHelp(9, 9, 1));  // an id without an entry
  Open();
  EXPECT_EQ(frames_.size(), 1u);
}

// The page stops at y 260 of its box, clear of the next button: after a tall picture a line
// that starts at y 256 is drawn, one that would start at y 272 is not.
TEST_F(ImportHelpWnd, ThePageStopsAboveTheNextButton) {
  Preload({datakit::scriptboxart::kBackground});
  Helps().InitText(
      "<importhelp 60 1 a><x/pic:3,8160,0.6>\r\n一\r\n二\r\n三</importhelp>"
      "<importhelp 61 1 b><x/pic:3,8160,0.6>\r\n一\r\n二</importhelp>"
      "<importhelp 62 1 c><x/pic:3,8160,0.6>\r\n一</importhelp>");
  // The band of the page box from `top`, 10 pixels high, with help 6x/1 shown.
  const auto band = [this](int part1, int top) {
    EXPECT_TRUE(Helps().AddImportHelp(part1, 1, 2));
    const CCtrlScriptBox* box = Open()->GetScriptBox();
    DrawFrame();
    const RECT rows{box->m_nScreenX, box->m_nScreenY + top, box->m_nScreenX + 150, box->m_nScreenY + top + 10};
    std::vector<DWORD> pixels = rendertest::ReadBackBuffer(graphic_->GetDevice(), rows);
    root_->DestroyChildren();
    return pixels;
  };
  EXPECT_NE(band(61, 256), band(62, 256)) << "the line at y 256 is drawn";
  EXPECT_EQ(band(60, 272), band(61, 272)) << "the line at y 272 is not";
}

// Two urgent helps queued by the server on the whole installation: the page shows the first with
// its next button, which a click by pointer reaches and which opens the second; the button then
// hides, with nothing urgent behind.
class ImportHelpOnStage : public stagetest::GameStageRig {};

TEST_F(ImportHelpOnStage, TheNextButtonOpensTheSecondUrgentHelpByPointer) {
  constexpr WORD kHelpMessage = 1537;
  CImportHelpMgr& helps = g_pClientData->m_importHelpMgr;
  helps.Init(CImportHelpMgr::kFile);
  Handle(kHelpMessage, {}, 0, 22, 1, PendingHelp::kUrgent);
  Handle(kHelpMessage, {}, 0, 47, 1, PendingHelp::kUrgent);
  FrameWithPicturesLoaded();
  CImportHelpQ* window = CImportHelpQ::GetOpen();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetScriptBox()->GetScript(), helps.GetHelpScript(22, 1));
  const CCtrlButtonS* next = window->GetNextButton();
  ASSERT_TRUE(next->m_bShow);
  EXPECT_GE(next->m_nX, 0);
  EXPECT_LE(next->m_nX + next->m_nWidth, window->m_nWidth);
  EXPECT_LE(next->m_nY + next->m_nHeight, window->m_nHeight);
  ClickOn(next);
  Frame();
  window = CImportHelpQ::GetOpen();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetScriptBox()->GetScript(), helps.GetHelpScript(47, 1));
  Frame();
  EXPECT_FALSE(window->GetNextButton()->m_bShow);
}

// A help about the pet window stands beside the pet window, at its top.
TEST_F(ImportHelpOnStage, APetWindowHelpStandsBesideThePetWindow) {
  constexpr WORD kHelpMessage = 1537;
  constexpr WORD kHudHelp = 23;
  constexpr WORD kPetWindowType = 13;
  g_pClientData->m_importHelpMgr.Init(CImportHelpMgr::kFile);
  PressKey('P');
  Frame();
  const CControl* pet = root_->m_pPetWnd;
  ASSERT_TRUE(AwayFromTheCorner(pet));
  Handle(kHelpMessage, {}, 0, kHudHelp, kPetWindowType, PendingHelp::kUrgent);
  FrameWithPicturesLoaded();
  const CImportHelpQ* help = CImportHelpQ::GetOpen();
  ASSERT_NE(help, nullptr);
  const int x = pet->m_nX < help->m_nWidth ? pet->m_nX + pet->m_nWidth : pet->m_nX - help->m_nWidth;
  EXPECT_EQ(help->m_nX, x);
  EXPECT_EQ(help->m_nY, pet->m_nY);
}

}  // namespace

namespace {

// The page the help's script box shows, as its lines read.
std::string ShownPage(const CCtrlScriptBox& box) {
  std::string text;
  if (box.GetScript() == nullptr) return text;
  for (const ScriptLine& line : box.GetScript()->GetLines())
    for (const ScriptRun& run : line.runs) text += run.text;
  return text;
}

// The middle of a link of the page a script box shows, on the screen, where the box draws it:
// six pixels a byte, each line as tall as its line height or its tallest picture. A label
// broken over two lines is pressed on its first piece.
POINT LinkPoint(const CCtrlScriptBox& box, const std::string& label) {
  const CScriptData* script = box.GetScript();
  if (script == nullptr) return {-1, -1};
  const int lineHeight = script->GetLineHeight();
  int y = 0;
  for (const ScriptLine& line : script->GetLines()) {
    int x = 0;
    int extra = 0;
    for (const ScriptRun& run : line.runs) {
      const int width = run.kind == ScriptRun::kPicture ? run.width : static_cast<int>(run.text.size()) * CCtrlScriptBox::kCharWidth;
      const bool link = run.kind == ScriptRun::kHttp || run.kind == ScriptRun::kLocal || run.kind == ScriptRun::kBack ||
                        run.kind == ScriptRun::kBrowser;
      if (link && !run.text.empty() && label.starts_with(run.text)) return {box.m_nScreenX + x + width / 2, box.m_nScreenY + y + lineHeight / 2};
      if (run.kind == ScriptRun::kPicture) extra = std::max(extra, run.height - lineHeight);
      if (run.kind != ScriptRun::kBackground && run.kind != ScriptRun::kArea) x += width;
    }
    y += lineHeight + extra;
  }
  ADD_FAILURE() << "the page has no link " << label;
  return {-1, -1};
}

// The tutorial's help on the whole installation, its links followed by pointer: the help's link
// shows the general help in the same page, whose next-page link shows the second page; the second
// page's back link returns to the general help (each page loads into the same linked-help
// script, so the page shown before is kept as it read). The web site's link opens the system
// browser and leaves the page as it is.
TEST_F(ImportHelpOnStage, ItsLinksLeadOnTheBackLinkReturnsAndTheWebLinkOpensTheBrowser) {
  constexpr WORD kHelpMessage = 1537;
  CImportHelpMgr& helps = g_pClientData->m_importHelpMgr;
  helps.Init(CImportHelpMgr::kFile);
  Handle(kHelpMessage, {}, 0, 22, 1, PendingHelp::kUrgent);
  FrameWithPicturesLoaded();
  CImportHelpQ* window = CImportHelpQ::GetOpen();
  ASSERT_NE(window, nullptr);
  CCtrlScriptBox& box = *window->GetScriptBox();
  const std::string tutorial = ShownPage(box);
  ASSERT_NE(tutorial.find("关闭了新手教程"), std::string::npos) << tutorial;
  platform::TakeShellOpenRecords();
  const auto follow = [&](const char* label) {
    const POINT at = LinkPoint(box, label);
    ClickAt(at.x, at.y);
    FrameWithPicturesLoaded();
  };
  follow("帮助");
  const std::string general = ShownPage(box);
  ASSERT_NE(general.find("欢迎来到晴岚国度"), std::string::npos) << general;
  follow("下一页");
  ASSERT_NE(ShownPage(box).find("第二页"), std::string::npos) << ShownPage(box);
  follow("返回");
  EXPECT_EQ(ShownPage(box), general) << "the back link returns to the page shown before";
  follow("官方网站");
  const std::vector<platform::ShellOpenRecord> opened = platform::TakeShellOpenRecords();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].target, "http://www.vorel.example");
  EXPECT_EQ(ShownPage(box), general) << "the browser's link leaves the page";
}

}  // namespace
