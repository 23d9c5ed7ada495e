// The head-up display: the feature buttons in their rows and their clicks, the quick-play menu,
// the big count-down and the clock, the timer block's rows and colours, the buff list, the
// auto-fight warning and reminder, the online award, the assistant tips and the settings it
// writes; the system hint lines; the lower-right bar's buttons, clicks and level help.
#include <algorithm>
#include <cstring>
#include <ctime>
#include <deque>
#include <vector>

#include "HelpTables.h"
#include "HudFixture.h"
#include "core/TextHelpers.h"
#include "events/HundredGridMgr.h"
#include "events/VolcanoIslandMgr.h"
#include "hud/Assistant.h"
#include "hud/AutoFightHint.h"
#include "hud/LowerRightWndQ.h"
#include "hud/MonitorWndQ.h"
#include "hud/SysHint.h"
#include "quests/ImportHelpMgr.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "gamedata/TalkMsg.h"
#include "support/OpenMenu.h"
#include "ui/ButtonS.h"
#include "ui/LoudSpeakerWnd.h"
#include "ui/MenuManager.h"
#include "ui/richtext/RichTextViewer.h"
#include "world/Character.h"
#include "world/MailWalker.h"
#include "world/SelfHelper.h"
#include "world/XmlAutoPickMgr.h"

namespace hudtest {
namespace {

// Fixture for the HUD, hint and lower-right bar tests. The art and help files are installed once
// per suite, while the managers reached through globals are put into a known state before each
// test and again after it, because they outlive the controls.
class MonitorHud : public HudTest {
 protected:
  // The help tables are written only if the art succeeded, and either failure is reported to the
  // installer.
  static bool WriteFiles(const std::filesystem::path& root) {
    return datakit::WriteHudArt(root) && datakit::WriteHelpTables(root);
  }
  static void SetUpTestSuite() { install_ = std::make_unique<KitInstall>(WriteFiles); }
  void SetUp() override {
    HudTest::SetUp();
    // Level 20 is above the level 10 gate of the mailing entry; tests about levels set their own.
    self_->m_character.m_record.level = 20;
    GetAutoPickMgr().SetAutoFlagOn(0, false);
    GetMailWalker().Enable(false);
    // Every small-tip request yields one; the goodbye is there.
    g_AssTipMgr.InitText("<localfreq 1 1><localtips 3 4>tip</localtips><goodbye 1 1>bye</goodbye>");
  }
  void TearDown() override {
    SetHelpElfOn(false);
    GetAutoPickMgr().SetAutoFlagOn(0, false);
    GetAutoPickMgr().SetAutoFlagOn(15, false);
    GetMailWalker().Enable(false);
    g_AssTipMgr.InitText("");
    // The bar's window state is static and would otherwise carry over into the next test's bar.
    CLowerRightWndQ::s_classState = WindowClassState{-1, 465, 0, true, 0, 0};
    HudTest::TearDown();
  }
  // Puts a new HUD under the root and creates it there. The result of Create is checked with
  // EXPECT because gtest's ASSERT macros can't be used in a function that returns a value.
  CMonitorWndQ* OpenHud() {
    auto* hud = new CMonitorWndQ;
    root_->AddControl(hud, -1);
    EXPECT_TRUE(hud->Create(root_.get(), 0));
    return hud;
  }
  // Copies the texts of the menu that is open now into strings, so they can be compared as one
  // list, order included.
  static std::vector<std::string> MenuTexts() {
    std::vector<std::string> texts;
    for (const MenuItem& item : menutest::OpenMenuItems()) texts.emplace_back(item.text);
    return texts;
  }
  // In the parent's coordinates, as m_nX is. Two buttons touch when the right edge of one equals
  // the m_nX of the other.
  static int RightEdge(const CControl* control) { return control->m_nX + control->m_nWidth; }
};

TEST_F(MonitorHud, FeatureButtonsFillTheirRowsFromTheRight) {
  struct Case {
    bool quickPlay;
    std::vector<int> rowOne;  // right to left
  };
  for (const Case& c : {Case{true, {1, 6, 7, 8, 9, 10}}, Case{false, {6, 7, 8, 9, 10}}}) {
    SCOPED_TRACE(c.quickPlay);
    // Set before the HUD opens, because this status decides whether button 1 exists. Without it
    // button 6 moves up to the right end of the row.
    self_->m_helper.SetStatus(9, c.quickPlay);
    CMonitorWndQ* hud = OpenHud();
    EXPECT_EQ(hud->m_nScreenX, 0);
    EXPECT_EQ(hud->m_nScreenY, 0);
    EXPECT_EQ(hud->m_nWidth, 800);
    EXPECT_EQ(hud->m_nHeight, 600);
    EXPECT_EQ(hud->GetButton(1) != nullptr, c.quickPlay);
    // Both rows end at x 680, which is 120 pixels short of the 800 wide HUD.
    int right = 680;
    for (const int index : c.rowOne) {
      const CCtrlButtonS* button = hud->GetButton(index);
      ASSERT_NE(button, nullptr) << index;
      EXPECT_EQ(button->m_nY, 25);
      EXPECT_EQ(RightEdge(button), right) << index;
      EXPECT_EQ(button->m_bFlashing, 1);
      // The next button must end exactly where this one starts, so a gap or an overlap fails on
      // the following pass.
      right = button->m_nX;
    }
    EXPECT_EQ(RightEdge(hud->GetButton(12)), 680);
    EXPECT_EQ(hud->GetButton(12)->m_nY, 60);
    EXPECT_EQ(RightEdge(hud->GetButton(13)), hud->GetButton(12)->m_nX);
    EXPECT_GT(hud->GetButton(6)->m_nWidth, 0);
    EXPECT_EQ(hud->GetButton(6)->m_nNewbieAim, 34);
    EXPECT_EQ(hud->GetButton(8)->m_nHomeGuideUnlock, 26);
    // Takes this HUD out before the next case opens another under the same root.
    root_->RemoveControlVar(hud);
  }
}

// The mall button asks the mall's menu of the server (1011, "@dianquan"); the hundred-grid
// button asks for the board and marks the open request its reply waits for.
TEST_F(MonitorHud, FeatureClicksStopFlashingAndRunTheirFeature) {
  // The request mark is static, so it is cleared before the click to prove the click sets it, and
  // cleared again below for later tests.
  CHundredGridMgr::SetOpenRequest(false);
  CMonitorWndQ* hud = OpenHud();
  EXPECT_TRUE(hud->Msg(kNtClicked, 0, CtrlParam(hud->GetButton(CMonitorWndQ::kMall))));
  ASSERT_EQ(Requests(1011).size(), 1u);
  EXPECT_NE(Requests(1011)[0].body.find("@dianquan"), std::string::npos);
  EXPECT_EQ(hud->GetButton(CMonitorWndQ::kMall)->m_bFlashing, 0);
  // The guild button was not clicked and keeps flashing, so a click stops its own button alone.
  EXPECT_EQ(hud->GetButton(CMonitorWndQ::kGuild)->m_bFlashing, 1);
  hud->Msg(kNtClicked, 0, CtrlParam(hud->GetButton(CMonitorWndQ::kHundredGrid)));
  ASSERT_EQ(Requests(256).size(), 1u);
  EXPECT_EQ(Requests(256)[0].header.at6, 0);
  EXPECT_TRUE(CHundredGridMgr::IsOpenRequest());
  CHundredGridMgr::SetOpenRequest(false);
  // A button that is no feature button goes to the base.
  CCtrlButtonS other;
  // False means the HUD did not handle the click, which came from a control that fills none of its
  // button slots.
  EXPECT_FALSE(hud->Msg(kNtClicked, 0, CtrlParam(&other)));
}

// The guild menu: the ranking asks for its first page (1305); the functions ask for the whole
// guild picture (883, sub-type 100) while the own guild model holds no group.
TEST_F(MonitorHud, GuildMenuAsksForTheRankingAndAMissingPicture) {
  CMonitorWndQ* hud = OpenHud();
  // The command is sent straight to the HUD in place of a choice from the open menu.
  EXPECT_TRUE(hud->Msg(CMonitorWndQ::kCmdGuildRanking, 0, 0));
  ASSERT_EQ(Requests(1305).size(), 1u);
  EXPECT_EQ(Requests(1305)[0].header.at6, 1);
  EXPECT_TRUE(hud->Msg(CMonitorWndQ::kCmdGuildFunctions, 0, 0));
  ASSERT_EQ(Requests(883).size(), 1u);
  EXPECT_EQ(Requests(883)[0].header.at6, 100);
}

TEST_F(MonitorHud, QuickPlayMenuFollowsLevelAndStatus) {
  // The quick-play button exists only with status 9, and the clicks below need it.
  self_->m_helper.SetStatus(9, true);
  // Level 10 adds the mailing entry. Status 10 adds the auto-fight entry at the front and the
  // advanced settings after the mailing entry.
  struct Case {
    int level;
    bool advanced;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {9, false, {"购买双倍经验卡", "开启智能使用弹珠", "领取一小时祝福", "领取两小时祝福", "领取五小时祝福", "关闭"}},
      {10, false,
       {"购买双倍经验卡", "开启智能使用弹珠", "开启智能送信", "领取一小时祝福", "领取两小时祝福", "领取五小时祝福", "关闭"}},
      {10, true,
       {"设置自动战斗", "购买双倍经验卡", "开启智能使用弹珠", "开启智能送信", "高级设置", "领取一小时祝福",
        "领取两小时祝福", "领取五小时祝福", "关闭"}},
  };
  CMonitorWndQ* hud = OpenHud();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Level and status change while the same HUD stays open, so the menu has to be built from the
    // current values at each click.
    self_->m_character.m_record.level = static_cast<BYTE>(c.level);
    self_->m_helper.SetStatus(10, c.advanced);
    root_->commands.clear();
    hud->Msg(kNtClicked, 0, CtrlParam(hud->GetButton(CMonitorWndQ::kQuickPlay)));
    EXPECT_EQ(MenuTexts(), c.texts);
  }
}

TEST_F(MonitorHud, AutoFightAndMailingSwitchEachOtherOff) {
  self_->m_helper.SetStatus(10, true);  // hands-free play allowed
  self_->m_helper.SetStatus(11, false);  // no contract needed
  CMonitorWndQ* hud = OpenHud();
  GetMailWalker().Enable(true);
  // Auto fight while mailing asks first; the confirmation's code switches.
  hud->Msg(CMonitorWndQ::kCmdQuickPlay, 0, 0);
  // Nothing is switched yet: the command only queues a question, and the switch command below
  // stands for the player's yes.
  EXPECT_EQ(g_MsgBoxMgr.GetQueuedCount(), 1u);
  hud->Msg(CMonitorWndQ::kCmdSwitch, 0, 0);
  EXPECT_TRUE(GetAutoPickMgr().IsAutoFlagOn(0));
  EXPECT_FALSE(GetMailWalker().IsEnabled());
  // Mailing on stops auto fight and moves a running contract on to state 2.
  self_->m_helper.m_autoFight.state = 1;
  // The first parameter picks the side to turn on: 0 is auto fight, 4 is mailing.
  hud->Msg(CMonitorWndQ::kCmdSwitch, 4, 0);
  EXPECT_TRUE(GetMailWalker().IsEnabled());
  EXPECT_FALSE(GetAutoPickMgr().IsAutoFlagOn(0));
  EXPECT_EQ(self_->m_helper.m_autoFight.state, 2);
  ASSERT_EQ(Requests(1104).size(), 1u);
  // With the contract rule (status bit 11) and no contract the contract window opens.
  self_->m_helper.SetStatus(11, true);
  // State 0 stands for no contract here, so with the rule on, the same switch command leads to the
  // contract window.
  self_->m_helper.m_autoFight.state = 0;
  hud->Msg(CMonitorWndQ::kCmdSwitch, 0, 0);
  EXPECT_EQ(RootCommands(877).size(), 1u);
}

TEST_F(MonitorHud, BigCountDownWithFollowUpOneStartsTheCountUp) {
  CMonitorWndQ* hud = OpenHud();
  hud->Msg(CMonitorWndQ::kCmdClock, 3000, 1);  // 3104 operation 1: 3103 (3000, 1)
  EXPECT_EQ(hud->GetCountDownStart(), now_);
  EXPECT_EQ(hud->GetCountDownDuration(), 3000u);
  EXPECT_EQ(hud->GetFollowUp(), 1);
  hud->DrawTimeCount();
  // The announced number is the whole seconds left: 3000 ms give 3, and 500 ms, after the next
  // step, give 0.
  EXPECT_EQ(hud->GetLastAnnounced(), 3);
  now_ += 2500;
  hud->DrawTimeCount();
  EXPECT_EQ(hud->GetLastAnnounced(), 0);
  EXPECT_EQ(hud->ClockValue(), -1) << "no clock while the count-down runs";
  // 2500 + 600 = 3100 ms is past the 3000 ms duration, so the next draw ends the count-down and
  // runs the follow-up.
  now_ += 600;
  hud->DrawTimeCount();
  EXPECT_EQ(hud->GetCountDownStart(), 0u);
  // The count-up starts at the draw that noticed the end, 100 ms after the nominal end, and so
  // reads zero in that frame.
  EXPECT_EQ(hud->GetCountUpStart(), now_);
  EXPECT_EQ(hud->ClockValue(), 0) << "the count-up starts from zero";
  now_ += 61000;
  EXPECT_EQ(hud->ClockValue(), 61000);
}

// The clock's digits at y 24 stand over the feature buttons of the row there, not under them.
TEST_F(MonitorHud, TheClockIsDrawnOverTheFeatureButtons) {
  CMonitorWndQ* hud = OpenHud();
  // Collects the pixels where visible buttons overlap the clock's box, x 420 to 500 and y 24 to 44
  // within the HUD. A button outside the box adds nothing, because its left passes its right or
  // its top its bottom.
  const auto covered = [&] {
    std::vector<DWORD> pixels;
    for (int i = 0; i < CMonitorWndQ::kButtonSlots; ++i) {
      const CCtrlButtonS* button = hud->GetButton(i);
      if (button == nullptr || !button->IsVisible()) continue;
      const int left = std::max(button->m_nScreenX, hud->m_nScreenX + 420);
      const int right = std::min(button->m_nScreenX + button->m_nWidth, hud->m_nScreenX + 500);
      const int top = std::max(button->m_nScreenY, hud->m_nScreenY + 24);
      const int bottom = std::min(button->m_nScreenY + button->m_nHeight, hud->m_nScreenY + 44);
      for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) pixels.push_back(Pixel(x, y));
    }
    return pixels;
  };
  DrawFrame();
  DrawFrame();
  const std::vector<DWORD> without = covered();
  // Two empty captures would compare equal and say nothing about the drawing order, so an overlap
  // is required first.
  ASSERT_FALSE(without.empty()) << "a feature button lies where the clock stands";
  // Operation 2 counts up from zero; five seconds later the clock needs just the digits 0 and 5
  // and the colon.
  hud->Msg(CMonitorWndQ::kCmdClock, 0, 2);
  now_ += 5000;
  Preload({4329, 4330, 4335});  // the colon, 0 and 5
  DrawFrame();
  DrawFrame();
  EXPECT_NE(covered(), without) << "the clock's digits show over the button";
}

TEST_F(MonitorHud, ClockOperations) {
  CMonitorWndQ* hud = OpenHud();
  // Operation 3 is the small count-down: 90000 ms less 30000 leave 60000, and after another 60000
  // it has run out.
  hud->Msg(CMonitorWndQ::kCmdClock, 90000, 3);
  now_ += 30000;
  EXPECT_EQ(hud->ClockValue(), 60000);
  now_ += 60000;
  EXPECT_EQ(hud->ClockValue(), -1) << "a count-down that ran out shows nothing";
  hud->Msg(CMonitorWndQ::kCmdClock, 0, 2);
  // Starting the count-up also clears the small count-down that had run out, so one clock is
  // active at a time.
  EXPECT_EQ(hud->GetSmallCountDownStart(), 0u);
  now_ += 5000;
  EXPECT_EQ(hud->ClockValue(), 5000);
  // Operation 4 sets follow-up 2 and stops the running count-up.
  hud->Msg(CMonitorWndQ::kCmdClock, 4000, 4);
  EXPECT_EQ(hud->GetFollowUp(), 2);
  EXPECT_EQ(hud->GetCountUpStart(), 0u);
  // Operation 0 clears the clock, including the count-down just started, so no value is left to
  // show.
  hud->Msg(CMonitorWndQ::kCmdClock, 0, 0);
  EXPECT_EQ(hud->GetCountDownStart(), 0u);
  EXPECT_EQ(hud->ClockValue(), -1);
}

TEST_F(MonitorHud, TimerBlockRowsAndColours) {
  CharacterRecord& own = self_->m_character.m_record;
  // The rate is shown times ten, so 2 reads 20%, while the kill bonus below is added to 100, so 50
  // reads 150%.
  own.battleExpRate = 2;
  own.battleExpTime = 5 * 60;  // 5 minutes: below 10 turns the line red
  own.blessingTime = 2 * 60;
  own.killExpTime = 2 * 3600;
  own.killExpBonus = 50;
  self_->m_helper.SetServerTime(1000);
  // Stamped after the server time is set, and that time does not move again, so the lines show the
  // full durations: 300 seconds read 0:05 in hours and minutes.
  for (int kind : {0, 1, 5}) self_->m_helper.StampTimedStatus(kind);
  CMonitorWndQ* hud = OpenHud();
  hud->Draw();
  const auto& lines = hud->GetTimerLines();
  ASSERT_EQ(lines.size(), 3u);
  const DWORD base = GamePalette(251);
  const DWORD warn = GamePalette(31);
  EXPECT_EQ(lines[0].text, "20% 战斗经验时间 0:05");
  // The drawn rows are 16 pixels apart: 75, 91 and 107.
  EXPECT_EQ(lines[0].y, 75);
  EXPECT_EQ(lines[0].colour, warn);
  EXPECT_EQ(lines[1].y, 91) << "row two starts below row one";
  EXPECT_EQ(lines[1].colour, warn) << "the blessing warns whenever its hours are 0";
  EXPECT_EQ(lines[2].text, "150%杀怪经验加成时间 2:00");
  EXPECT_EQ(lines[2].y, 107) << "rows three and four move only after a drawn row";
  EXPECT_EQ(lines[2].colour, warn) << "the warning colour stays for the following lines";
  // If the two palette colours were equal, the warning checks above would pass without proving
  // anything.
  EXPECT_NE(base, warn);
}

// Row three: after the automatic-mailing line the column moves on by that line's width alone,
// wherever it stands in the row.
TEST_F(MonitorHud, TheMailingLineTakesOnlyItsWidthInItsRow) {
  // The line's width in pixels as the HUD's font measures it, so the expected places follow the
  // font instead of fixed numbers.
  const int mailing = STRLEN("智能送信中", 1);
  struct Case {
    std::int32_t autoFightSeconds;
    std::vector<int> xs;  // of the row's lines
  };
  // With no auto-fight time the mailing line comes first, at 10. With 3600 seconds the auto-fight
  // line takes 10 and moves the column by 144 to 154, where the mailing line stands. The line
  // after it starts one mailing width further in both cases.
  for (const Case& c : {Case{0, {10, 10 + mailing}}, Case{3600, {10, 154, 154 + mailing}}}) {
    SCOPED_TRACE(c.autoFightSeconds);
    GetAutoPickMgr().SetAutoFlagOn(0, true);
    GetMailWalker().Enable(true);
    self_->m_helper.SetServerTime(1000);
    self_->m_helper.SetAutoFightValue(c.autoFightSeconds);
    CMonitorWndQ* hud = OpenHud();
    hud->Draw();
    std::vector<int> xs;
    for (const auto& line : hud->GetTimerLines()) xs.push_back(line.x);
    EXPECT_EQ(xs, c.xs);
  }
}

// Entries of the status-name table: 1 is worded with its value, 50 is hidden, 63 shows its
// name alone; 200 lies outside 1-154.
TEST_F(MonitorHud, BuffListKeepsRowsOfHiddenAndUnknownEntries) {
  // Four bytes an entry: the table index, the value, then the time in seconds. Minutes are rounded
  // up, so 125 seconds show as 0:03 and 30 seconds as 0:01.
  const BYTE list[] = {1, 10, 125, 0, 50, 5, 60, 0, 200, 1, 60, 0, 63, 7, 30, 0};
  self_->m_character.SetBuffList(list, sizeof list);
  CMonitorWndQ* hud = OpenHud();
  hud->Draw();
  const auto& lines = hud->GetBuffLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "提升物理攻击力10%  0:03");
  EXPECT_EQ(lines[0].y, 55);
  EXPECT_EQ(lines[1].text, "永不磨损  0:01");
  // Index 63 is the fourth entry, so it stands three rows of 14 pixels below the first at y 55,
  // although just two lines are drawn.
  EXPECT_EQ(lines[1].y, 55 + 3 * 14) << "the hidden entry and the index outside 1-154 keep their rows";
  // Lines are right-aligned: x plus the text's width always comes to 670.
  EXPECT_EQ(lines[0].x + STRLEN(lines[0].text.c_str(), 1), 800 - 130);
}

// The installed status-name table: an entry without a name or without a suffix still shows;
// a hidden entry and an index the table lacks keep their rows.
TEST_F(MonitorHud, BuffListWordsTheStatusNameTable) {
  // Indexes 50 and 100 take the second and third rows without a line, so 153 is drawn in the
  // fourth row.
  const BYTE list[] = {151, 5, 60, 0, 50, 3, 60, 0, 100, 1, 60, 0, 153, 0, 60, 0, 1, 10, 125, 0};
  self_->m_character.SetBuffList(list, sizeof list);
  CMonitorWndQ* hud = OpenHud();
  hud->Draw();
  const auto& lines = hud->GetBuffLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, "5祝福时间  0:01");
  EXPECT_EQ(lines[1].text, "宠物孵化中，剩余时间  0:01");
  EXPECT_EQ(lines[1].y, 55 + 3 * 14);
  EXPECT_EQ(lines[2].text, "提升物理攻击力10%  0:03");
}

TEST_F(MonitorHud, AutoFightWarningOncePerContract) {
  GetAutoPickMgr().SetAutoFlagOn(0, true);
  self_->m_helper.SetServerTime(1000);
  // 50 seconds are already under the 60 second limit, so the first draw asks at once.
  self_->m_helper.SetAutoFightValue(50);
  CMonitorWndQ* hud = OpenHud();
  hud->Draw();
  EXPECT_EQ(g_MsgBoxMgr.GetQueuedCount(), 1u);
  // A new value of 40 within the same contract is still under the limit; the question must not be
  // queued a second time.
  self_->m_helper.SetAutoFightValue(40);
  hud->Draw();
  EXPECT_EQ(g_MsgBoxMgr.GetQueuedCount(), 1u) << "dropping below 60 s again in the contract asks nothing";
}

TEST_F(MonitorHud, OnlineAwardCountsDownAndEnds) {
  CMonitorWndQ* hud = OpenHud();
  // The first value is the time left in milliseconds. The upper half of the second is a zero-based
  // award index, so 2 becomes award number 3.
  const DWORD values[3] = {125000, 2u << 16, 0};
  hud->Msg(CMonitorWndQ::kCmdNotice, 4, reinterpret_cast<LPARAM>(values));
  EXPECT_TRUE(hud->IsAwardActive());
  EXPECT_EQ(hud->GetAwardNumber(), 3u);
  const std::string text = hud->OnlineAwardText(now_);
  // 125 seconds round up to 3 minutes. The search runs from the end and must hit the space before
  // the closing "3 分钟", so an earlier 3, such as the award number, can't satisfy it.
  EXPECT_EQ(text.rfind(" 3 "), text.size() - std::strlen("3 分钟") - 1) << text;
  EXPECT_LE(text.size(), 127u);
  // Asking for the text 500 ms past the end returns nothing and also ends the award, which the
  // next line checks with no draw in between.
  EXPECT_TRUE(hud->OnlineAwardText(now_ + 125500).empty());
  EXPECT_FALSE(hud->IsAwardActive());
  // An award with no time left must not become active.
  const DWORD none[3] = {0, 0, 0};
  hud->SetOnlineAward(none);
  EXPECT_FALSE(hud->IsAwardActive());
}

TEST_F(MonitorHud, AssistantTipsRotateAndRefill) {
  CMonitorWndQ* hud = OpenHud();
  // Two tips are queued so that the first rotation still finds one behind the front, while the
  // second empties the queue.
  g_AssTipMgr.PushAssTip(CAssTipMgr::kSystem);
  g_AssTipMgr.PushAssTip(CAssTipMgr::kMessage, "note");
  // This command moves on from the system tip to the message, and the assistant's state follows
  // the kind of the new front.
  hud->Msg(CMonitorWndQ::kCmdAssistant, 9, 0);
  EXPECT_EQ(g_AssTipMgr.FrontKind(), CAssTipMgr::kMessage);
  EXPECT_EQ(hud->GetAssistant().GetState(), 2);
  hud->UpdateAssWords(true);
  EXPECT_EQ(g_AssTipMgr.FrontKind(), CAssTipMgr::kSmallTip) << "an emptied queue gets a small tip";
  EXPECT_EQ(hud->GetAssistant().GetState(), 3);
  // The words timer rotates every 5 s of drawing.
  now_ += 5001;
  hud->OnDraw();
  EXPECT_EQ(g_AssTipMgr.FrontKind(), CAssTipMgr::kSmallTip);
  // The kind is a small tip before and after, so the fresh state tick is what proves that the
  // rotation took place.
  EXPECT_EQ(hud->GetAssistant().GetStateTick(), now_);
}

TEST_F(MonitorHud, WritesTheAssistantPlaceOnDestruction) {
  CMonitorWndQ* hud = OpenHud();
  // Removing the HUD from the root destroys it, and the place is written then, so the settings are
  // read only after this.
  root_->RemoveControlVar(hud);
  const std::string ini = ConfigIni();
  EXPECT_NE(ini.find("ElfX=665"), std::string::npos) << ini;
  EXPECT_NE(ini.find("ElfY=455"), std::string::npos) << ini;
}

TEST_F(MonitorHud, LoudspeakerLinesRestartTheStripOverTheLatestHornLines) {
  CMonitorWndQ* hud = OpenHud();
  CLoudSpeakerWnd* strip = hud->GetLoudSpeaker();
  ASSERT_NE(strip, nullptr);
  // The same object and not an equal copy: the strip's viewer shows the horn channel's own
  // document, so new lines reach it without being passed on.
  EXPECT_EQ(strip->GetViewer()->GetDoc(), g_pClientData->m_extraMsgMgr.GetChannel(CExtraMsgMgr::kLatestHornChannel));
  EXPECT_FALSE(strip->IsShownStrip());
  EXPECT_TRUE(hud->Msg(CMonitorWndQ::kCmdNotice, 1, 0));
  EXPECT_TRUE(strip->IsShownStrip());
  EXPECT_EQ(strip->GetEffects().size(), 1u) << "a flourish per message";
  // The strip still counts as shown, but drawing gives it no height when there is no panel below
  // it.
  hud->OnDraw();
  EXPECT_EQ(strip->m_nHeight, 0) << "no in-game panel to sit on: hidden";
  // Notice kind 7 is not one the HUD handles, so it reports the message as unhandled.
  EXPECT_FALSE(hud->Msg(CMonitorWndQ::kCmdNotice, 7, 0));
}

TEST_F(MonitorHud, VolcanoStatesHideAllButTheMall) {
  self_->m_helper.SetStatus(9, true);
  CMonitorWndQ* hud = OpenHud();
  // Each flag is raised alone through a member pointer, which proves that either one is enough to
  // hide the buttons.
  for (BYTE CVolcanoIslandMgr::*flag : {&CVolcanoIslandMgr::m_byFlag5, &CVolcanoIslandMgr::m_byFlag6}) {
    g_VolcanoIslandMgr.*flag = 1;
    hud->OnDraw();
    EXPECT_EQ(hud->GetButton(CMonitorWndQ::kMall)->m_bShow, 1);
    for (int index : {1, 7, 8, 9, 10, 12, 13}) EXPECT_EQ(hud->GetButton(index)->m_bShow, 0) << index;
    // Cleared inside the loop, so the buttons are seen to come back and the global manager is left
    // as it was for later tests.
    g_VolcanoIslandMgr.*flag = 0;
    hud->OnDraw();
    EXPECT_EQ(hud->GetButton(CMonitorWndQ::kGuild)->m_bShow, 1);
  }
}

TEST_F(MonitorHud, NearbyActorsWithFlag15) {
  GetAutoPickMgr().SetAutoFlagOn(15, true);
  self_->m_character.SetTile(10, 10);
  CMonitorWndQ* hud = OpenHud();
  hud->DrawNearbyActors();
  // The test places no actor besides the own character, so an empty list also shows that the
  // player is not listed.
  EXPECT_TRUE(hud->GetNearbyLines().empty());
}

// ---- System hint lines and the reminder -------------------------------------------------

class SysHintTest : public MonitorHud {};

TEST_F(SysHintTest, KeepsTheLastThreeLinesAndDropsOldOnes) {
  CTalkMsg* channel = client_->m_talkMgr.GetTalk(CSysHint::kChannel);
  ASSERT_NE(channel, nullptr);
  channel->Init(8, 256);
  for (const char* text : {"一", "二", "三", "四"}) channel->PushLineMsg(12, text, 0xFFFFFFFF, 0, 0, 0, nullptr);
  CSysHint hint;
  // The count covers every line read, while the hint keeps the last three; the first line is
  // therefore gone and the second is at the front.
  EXPECT_EQ(hint.GetNewMsg(), 4);
  ASSERT_EQ(hint.GetLines().size(), 3u);
  EXPECT_EQ(hint.GetLines().front().text, "二");
  // Lines age: at 16 s they fade, beyond 17 s they take no row.
  const auto at16 = hint.Layout(now_ + 16000);
  ASSERT_EQ(at16.size(), 3u);
  // Half of the full 255 rounded down, so at 16 seconds the line is half faded, one second before
  // it disappears.
  EXPECT_EQ(at16[0].colour >> 24, 127u);
  EXPECT_TRUE(hint.Layout(now_ + 17000).empty());
}

TEST_F(SysHintTest, LongTextsAreCutOnACharacterBoundary) {
  // The single-byte letter shifts the two-byte characters to odd offsets, so a cut at a fixed even
  // length would split one.
  std::string text = "a";
  for (int i = 0; i < 200; ++i) text += "字";
  CTalkMsg* channel = client_->m_talkMgr.GetTalk(CSysHint::kChannel);
  channel->Init(4, 1024);
  channel->PushLineMsg(12, text.c_str(), 0xFFFFFFFF, 0, 0, 0, nullptr);
  CSysHint hint;
  hint.GetNewMsg();
  ASSERT_FALSE(hint.GetLines().empty());
  // 255 bytes are the "a" and 127 whole characters, out of 401 bytes pushed.
  EXPECT_EQ(hint.GetLines().back().text.size(), 255u);
}

TEST(AutoFightHintTest, IntervalsAndIconRow) {
  EXPECT_EQ(CAutoFightHint::IntervalFor(10), 1800u);
  // Both ends of each level range are checked: half an hour through level 29, two hours through
  // 59, three hours from 60.
  EXPECT_EQ(CAutoFightHint::IntervalFor(29), 1800u);
  EXPECT_EQ(CAutoFightHint::IntervalFor(30), 7200u);
  EXPECT_EQ(CAutoFightHint::IntervalFor(59), 7200u);
  EXPECT_EQ(CAutoFightHint::IntervalFor(60), 10800u);
  EXPECT_EQ(CAutoFightHint::IconRow(0), 0);
  EXPECT_EQ(CAutoFightHint::IconRow(1), 1);
  EXPECT_EQ(CAutoFightHint::IconRow(3), 2);
  EXPECT_EQ(CAutoFightHint::IconRow(9), 4);
}

TEST(AutoFightHintTest, ShowsFor21SecondsThenAgainAfterTheInterval) {
  CAutoFightHint hint;
  CAutoFightHint::Situation s;
  // Level 12 falls in the range with the 1800 second interval, which the times below are built on.
  s.level = 12;
  s.mapLoaded = true;
  std::time_t t = 1000000;
  EXPECT_FALSE(hint.Update(s, t)) << "the first eligible frame starts the wait";
  EXPECT_TRUE(hint.Update(s, t + 1));
  EXPECT_TRUE(hint.Update(s, t + 20));
  // Counted from the first eligible frame at t: shown through t + 20 and hidden from t + 21.
  EXPECT_FALSE(hint.Update(s, t + 21));
  EXPECT_FALSE(hint.Update(s, t + 1800));
  EXPECT_FALSE(hint.Update(s, t + 1801)) << "past the interval the wait restarts";
  // The restart at t + 1801 returned false like the very first frame did, and one second later the
  // reminder shows again.
  EXPECT_TRUE(hint.Update(s, t + 1802));
  // Any ineligible frame restarts the wait.
  CAutoFightHint::Situation mailing = s;
  mailing.mailing = true;
  EXPECT_FALSE(hint.Update(mailing, t + 1900));
  // Measured from t + 1801 this would be 104 seconds and hidden. It shows because the mailing
  // frame at t + 1900 restarted the wait, which makes it second 5.
  EXPECT_TRUE(hint.Update(s, t + 1905));
  s.level = 9;
  EXPECT_FALSE(CAutoFightHint::IsEligible(s));
}

// ---- Lower-right bar --------------------------------------------------------------------

class LowerRight : public MonitorHud {
 protected:
  // The bar's counterpart to OpenHud: added to the root first, then created there.
  CLowerRightWndQ* OpenBar() {
    auto* bar = new CLowerRightWndQ;
    root_->AddControl(bar, -1);
    EXPECT_TRUE(bar->Create(root_.get(), 0));
    return bar;
  }
};

TEST_F(LowerRight, ButtonsStartAtTheLeftWithoutTheCrawlRanking) {
  for (const bool crawl : {false, true}) {
    SCOPED_TRACE(crawl);
    // The status must be set before the bar opens, since it decides whether the crawl button
    // exists and so where the next button starts.
    self_->m_helper.SetStatus(5, crawl);
    CLowerRightWndQ* bar = OpenBar();
    EXPECT_EQ(bar->GetCrawlButton() != nullptr, crawl);
    const int start = crawl ? bar->GetCrawlButton()->m_nWidth : 0;
    EXPECT_EQ(bar->GetLevelHelpButton()->m_nX, start);
    EXPECT_EQ(bar->GetRankingButton()->m_nX, start + bar->GetLevelHelpButton()->m_nWidth);
    EXPECT_EQ(RightEdge(bar->GetQuickBarButton()), bar->m_nWidth) << "the switch sits at the bar's right end";
    // The quick-bar switch has a row to itself at the top; the other buttons start right below it.
    EXPECT_EQ(bar->GetLevelHelpButton()->m_nY, bar->GetQuickBarButton()->m_nHeight);
    root_->RemoveControlVar(bar);
  }
}

TEST_F(LowerRight, ClicksBecomeRootCommands) {
  // Without this status there is no crawl button to click.
  self_->m_helper.SetStatus(5, true);
  CLowerRightWndQ* bar = OpenBar();
  bar->Msg(kNtClicked, 0, CtrlParam(bar->GetQuickBarButton()));
  bar->Msg(kNtClicked, 0, CtrlParam(bar->GetCrawlButton()));
  bar->Msg(kNtClicked, 0, CtrlParam(bar->GetRankingButton()));
  bar->Msg(kNtClicked, 0, CtrlParam(bar->GetHelpButton()));
  // The ids stand in the order of the clicks, which ties each command to its button.
  EXPECT_EQ(CommandIds(), (std::vector<int>{804, 850, 4437, 800}));
  // The quick-bar command carries the bar itself as its second parameter.
  EXPECT_EQ(RootCommands(804)[0].second, CtrlParam(bar));
}

TEST_F(LowerRight, LevelHelpKeys) {
  struct Case {
    int level;
    int classId;
    int kind;
    int sub;
  };
  // At level 5 the class makes no difference. At level 9 the sub-key is the class plus 1, and at
  // level 12 the kind is 24 plus the class.
  for (const Case& c : {Case{1, 2, 22, 1}, Case{5, 2, 9, 4}, Case{9, 0, 28, 1}, Case{9, 1, 28, 2}, Case{12, 0, 24, 4},
                        Case{12, 1, 25, 4}, Case{5, 0, 9, 4}}) {
    const CLowerRightWndQ::HelpKey key = CLowerRightWndQ::LevelHelpKey(c.level, c.classId);
    EXPECT_EQ(key.kind, c.kind) << c.level << "/" << c.classId;
    EXPECT_EQ(key.sub, c.sub) << c.level << "/" << c.classId;
  }
}

TEST_F(LowerRight, LevelNineWithAScriptShowsAndOpensTheHelp) {
  self_->m_character.m_record.level = 9;
  self_->m_character.m_record.classId = 0;
  CImportHelpMgr& helps = client_->m_importHelpMgr;
  // The key 28/1 is the one that level 9 with class 0 leads to, so the bar finds a script to
  // offer.
  helps.InitText("<importhelp 28 1 classchoice>选择职业</importhelp>");
  CLowerRightWndQ* bar = OpenBar();
  bar->OnDraw();
  EXPECT_EQ(bar->GetMode(), 2);
  EXPECT_EQ(bar->GetLevelHelpButton()->m_bShow, 1);
  // Help that is merely available shows a steady button; flashing is kept for help that is due.
  EXPECT_EQ(bar->GetLevelHelpButton()->m_bFlashing, 0);
  bar->Msg(kNtClicked, 0, CtrlParam(bar->GetLevelHelpButton()));
  EXPECT_EQ(helps.GetWaiting(), (std::deque<PendingHelp>{{28, 1, 2}})) << "queued as urgent";
  EXPECT_EQ(RootCommands(824).size(), 1u);
  // Without a script the button hides; a due help shows it flashing.
  self_->m_character.m_record.level = 12;
  // Level 12 leads to key 24/4, for which no script was loaded.
  bar->OnDraw();
  EXPECT_EQ(bar->GetLevelHelpButton()->m_bShow, 0);
  // Drops what the earlier click queued, so the help added next is the one that is due.
  helps.ClearImpHelp();
  helps.AddImportHelp(22, 1, 1);
  bar->OnDraw();
  // The due help takes precedence over the level's own key, which still has no script.
  EXPECT_EQ(bar->GetMode(), 0);
  EXPECT_EQ(bar->GetLevelHelpButton()->m_bShow, 1);
  EXPECT_EQ(bar->GetLevelHelpButton()->m_bFlashing, 1);
}

}  // namespace
}  // namespace hudtest
