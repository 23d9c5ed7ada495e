// The volcano island's windows on the headless renderer: the dialogs' placement, scripts and
// buttons, the buy prompt's choices, the soul-ball minutes, the monitor's and wizard's tables,
// the altar reward's bags and choice, the lucky clover, the activity-notice queue and the
// puppet windows.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <tuple>

#include "events/ActivityBulletinMgr.h"
#include "events/AltarRewardWnds.h"
#include "events/PuppetWnds.h"
#include "events/VolcanoDialogs.h"
#include "events/VolcanoHudWnds.h"
#include "events/VolcanoIslandMgr.h"
#include "gamedata/GameData.h"
#include "gamedata/ItemPrompt.h"
#include "HudArt.h"
#include "VolcanoArt.h"
#include "support/ItemsFixture.h"
#include "net/Tlv.h"
#include "platform/Win32.h"
#include "ui/ButtonS.h"
#include "world/SelfHelper.h"

namespace {

// Drives the island and puppet windows from outside: a test fills g_VolcanoIslandMgr or sends a
// window a message, moves now_ forward, draws a frame and reads what the window did. The results
// come out in three places: requests, read through Sent; frame messages, counted by Queued, among
// them the one a window queues under its own id to be closed; and the commands the root collects.
// The tests draw a frame after moving now_, since that is when the windows act on the time. Both
// managers are globals, so the island one is replaced before each test and the notice queue is
// emptied after it.
class VolcanoWnds : public itemstest::ItemWindowsTest {
 protected:
  // Written once for the whole suite, so a test must not change these files under the tests that
  // follow it.
  static void SetUpTestSuite() { install_ = std::make_unique<KitInstall>(WriteFiles); }
  static bool WriteFiles(const std::filesystem::path& root) {
    return datakit::WriteKitPackages(root) && datakit::WriteInterfaceSkins(root) && datakit::WriteHudArt(root) &&
           datakit::WriteVolcanoArt(root);
  }
  void SetUp() override {
    ItemWindowsTest::SetUp();
    // Tests write the manager's fields directly (m_openedBags, m_strChooser, m_byFlag6), and
    // without a fresh one those values would reach the next test.
    g_VolcanoIslandMgr = CVolcanoIslandMgr{};
    // Protection names the target twice, so replacing only the first place would show; SoleBall
    // has no placeholder, so a name must leave it as it is.
    g_VolcanoTextTable.LoadXmlText(
        "<v><SaleReviveCoin>coin</SaleReviveCoin><Protection>protect [TargetName] and [TargetName]</Protection>"
        "<AltarClose>opens in [AltarTIME] min</AltarClose><SoleBall>gem</SoleBall></v>");
    // The altar reward tests put the same name in m_strChooser, so that the chooser there is the
    // player's own character.
    gameData_->SetCharName("Hero");
  }
  void TearDown() override {
    root_->DestroyChildren();
    g_ActivityBulletinMgr.Clear();
    ItemWindowsTest::TearDown();
  }
  // A dialog made as the root makes auto windows: id, parameter, then creation.
  template <typename Window>
  Window* OpenAuto(int id, LPARAM param = 0) {
    // The window is handed to the root by AddControl; tests do not delete it, and must not use the
    // pointer after DestroyChildren.
    auto* window = new Window;
    window->SetAutoId(id);
    root_->AddControl(window, -1);
    window->SetParam(param);
    EXPECT_TRUE(window->Create(root_.get(), 0));
    return window;
  }
  // Looks only at direct children and returns the first button of that type, or null when there is
  // none; the cast passes over children of other classes.
  static CCtrlButtonS* Button(CControlContainer* window, int type) {
    for (CControl* child = window->m_pFirstChild; child != nullptr; child = child->m_pNext) {
      auto* button = dynamic_cast<CCtrlButtonS*>(child);
      if (button != nullptr && button->m_nButtonType == type) return button;
    }
    return nullptr;
  }
  // Messages stay queued across frames, so a test that needs only the new ones takes the count
  // beforehand or calls ClearFrameMsgs first.
  int Queued(int id, WPARAM first = 0) const { return self_->m_helper.CountFrameMsg(id, first, 0); }
  // Copies keep the order of requests_, so back() is the latest. Each call builds a new vector, so
  // a reference into it must not outlive the statement.
  std::vector<itemstest::Request> Sent(int id) const {
    std::vector<itemstest::Request> found;
    for (const auto& r : requests_)
      if (r.header.id == id) found.push_back(r);
    return found;
  }
};

// Item 3121 is opened twice. With an empty text it takes script 11, the table's words and the
// fixed anchor 445, 50 in place of the record's 300, 400; with a text of its own it takes the item
// number as the script and the record's point as the anchor.
TEST_F(VolcanoWnds, TheBuyPromptChoosesScriptArrowAndAnchorByItemAndText) {
  const ItemPromptRecord bare(3121, 300, 400, "");
  auto* coin = OpenAuto<CAutoSaleWnd>(4414, reinterpret_cast<LPARAM>(&bare));
  EXPECT_EQ(coin->GetScript(), 11);
  EXPECT_EQ(coin->GetShownText(), "coin");
  EXPECT_EQ(coin->m_nX - coin->GetArrowOffset().x, 445);  // the arrow's corner on the anchor
  EXPECT_EQ(coin->m_nY - coin->GetArrowOffset().y, 50);
  const ItemPromptRecord own(3121, 300, 400, "0123456789");
  auto* prompt = OpenAuto<CAutoSaleWnd>(4414, reinterpret_cast<LPARAM>(&own));
  EXPECT_EQ(prompt->GetScript(), 3121);  // the work text
  EXPECT_EQ(prompt->GetShownText(), "0123456789");
  EXPECT_EQ(prompt->GetAnchor().x, 300);
  EXPECT_EQ(prompt->GetAnchor().y, 400);
  // A long text keeps 255 bytes and never half a character.
  const ItemPromptRecord longText(3000, 0, 0, (std::string(254, 'a') + "名字").c_str());
  auto* cut = OpenAuto<CAutoSaleWnd>(4414, reinterpret_cast<LPARAM>(&longText));
  // The 254 letters leave room for one byte, and the next character needs more than one, so it is
  // dropped whole and 254 bytes remain.
  EXPECT_EQ(cut->GetShownText(), std::string(254, 'a'));
  DrawFrame();
  // Three prompts are open and the click goes to the second, so the request must carry its 3121
  // and not the 3000 of the window opened last.
  prompt->Msg(kNtClicked, 0, CtrlParam(prompt->m_pBuy));
  ASSERT_EQ(Sent(848).size(), 1u);
  EXPECT_EQ(Sent(848)[0].header.at6, 3121);
  EXPECT_EQ(Sent(848)[0].header.at10, 1);
  EXPECT_EQ(Queued(4414), 1);
}

TEST_F(VolcanoWnds, DialogsCentreWithoutAnchorAndStayOnTheScreen) {
  auto* soul = OpenAuto<CSoleBallWnd>(4410);
  // The arrow's offset is part of m_nX and is taken off before comparing: (800 - 232) / 2 = 284.
  EXPECT_EQ(soul->m_nX - soul->GetArrowOffset().x, (800 - 232) / 2);
  EXPECT_EQ(soul->GetShownText(), "gem");
  // Anchored near the bottom, the window is pushed up and its side arrow still points there.
  auto* protect = OpenAuto<CProtectionWnd>(4417, (590 << 16) | 100);
  // The parameter packs y in the high word and x in the low one, so this anchor is 100, 590, only
  // 10 pixels above the bottom. A margin of 20 holds at both ends: the lower edge may reach 580 at
  // most.
  EXPECT_LE(protect->m_nY + protect->m_nHeight, 600 - 20);
  EXPECT_GE(protect->m_nY, 20);
}

TEST_F(VolcanoWnds, TheTargetNameFillsEveryPlaceAndTheButtonsSendIt) {
  auto* protect = OpenAuto<CProtectionWnd>(4417, (100 << 16) | 100);
  // The window's own id with 7 brings the target's name as text; an empty name leaves both
  // placeholders standing.
  protect->Msg(4417, 7, reinterpret_cast<LPARAM>(""));
  EXPECT_EQ(protect->GetShownText(), "protect [TargetName] and [TargetName]");
  protect->Msg(4417, 7, reinterpret_cast<LPARAM>("Ann"));
  EXPECT_EQ(protect->GetShownText(), "protect Ann and Ann");
  auto* gem = OpenAuto<CSoleBallWnd>(4410);
  gem->Msg(4410, 7, reinterpret_cast<LPARAM>("Ann"));
  EXPECT_EQ(gem->GetShownText(), "gem");
  protect->Msg(kNtClicked, 0, CtrlParam(protect->m_pProtect));
  ASSERT_EQ(Sent(856).size(), 1u);
  EXPECT_EQ(Sent(856)[0].Byte(6), 1);
  EXPECT_EQ(Sent(856)[0].body, "Ann");
  auto* confirm = OpenAuto<CConfirmUnprotectionWnd>(4421);
  // A different name here shows that each dialog sends the name it was given, not one shared
  // between them.
  confirm->Msg(4421, 7, reinterpret_cast<LPARAM>("Bob"));
  confirm->Msg(kNtClicked, 0, CtrlParam(confirm->m_pUnprotect));
  ASSERT_EQ(Sent(856).size(), 2u);
  EXPECT_EQ(Sent(856)[1].Byte(6), 3);
  EXPECT_EQ(Sent(856)[1].body, "Bob");
  confirm->Msg(kNtClicked, 0, CtrlParam(confirm->m_pBuy));
  // at(0) throws when no request was sent, which fails the test instead of reading an empty
  // vector.
  EXPECT_EQ(Sent(848).at(0).header.at6, 3121);
}

// Every dialog button as a player presses it: its request or the next dialog (at the same
// anchor, with the same name), and the dialog closes.
TEST_F(VolcanoWnds, EachDialogButtonDoesItsOwnJobAndClosesTheDialog) {
  const LPARAM anchor = (300 << 16) | 200;
  // Has to outlive the case table, because the dialog gets its address as the parameter.
  const ItemPromptRecord prompt(3690, 0, 0, "");
  struct Case {
    const char* name;
    // A function, so that the dialog is made when the loop reaches its case; building them all
    // with the table would stack them in the root, where a click could land on the wrong one.
    std::function<CVolcanoScriptBassWnd*()> open;
    int id;
    int button;
    int request;  // 856 or 848, 0 for none
    int value;    // 856: the operation; 848: the item
    int opens;    // the dialog opened next, 0 for none
  };
  const Case cases[] = {
      {"protect", [&] { return OpenAuto<CProtectionWnd>(4417, anchor); }, 4417, 731, 856, 1, 0},
      {"details", [&] { return OpenAuto<CProtectionWnd>(4417, anchor); }, 4417, 728, 0, 0, 4418},
      {"protect after the details", [&] { return OpenAuto<CProtectionDetailWnd>(4418, anchor); }, 4418, 735, 856, 2,
       0},
      {"unprotect", [&] { return OpenAuto<CUnprotectionWnd>(4420, anchor); }, 4420, 730, 0, 0, 4421},
      {"buy a coin", [&] { return OpenAuto<CConfirmUnprotectionWnd>(4421, anchor); }, 4421, 732, 848, 3121, 0},
      {"confirm", [&] { return OpenAuto<CConfirmUnprotectionWnd>(4421, anchor); }, 4421, 734, 856, 3, 0},
      {"buy prompt", [&] { return OpenAuto<CAutoSaleWnd>(4414, reinterpret_cast<LPARAM>(&prompt)); }, 4414, 732, 848,
       3690, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVolcanoScriptBassWnd* dialog = c.open();
    dialog->Msg(c.id, 7, reinterpret_cast<LPARAM>("Ann"));
    DrawFrame();
    const std::size_t sent = requests_.size();
    // The ids 4417 and 4421 each serve two cases, so the check is for one message more than
    // before, not for exactly one.
    const int closing = Queued(c.id);
    // Drops what opening and drawing left behind, so that the commands counted below come from the
    // click alone.
    root_->commands.clear();
    root_->ClickOn(Button(dialog, c.button));
    EXPECT_EQ(Queued(c.id), closing + 1);
    if (c.request == 856) {
      ASSERT_EQ(requests_.size(), sent + 1);
      EXPECT_EQ(Sent(856).back().Byte(6), c.value);
      EXPECT_EQ(Sent(856).back().body, "Ann");
    } else if (c.request == 848) {
      ASSERT_EQ(requests_.size(), sent + 1);
      EXPECT_EQ(Sent(848).back().header.at6, c.value);
    } else {
      EXPECT_EQ(requests_.size(), sent);
    }
    if (c.opens != 0) {
      // The first command opens the dialog with 1 and the anchor, the second brings the name with
      // 7; the order matters because the name needs a window to go to.
      ASSERT_EQ(root_->commands.size(), 2u);
      EXPECT_EQ(root_->commands[0].code, c.opens);
      EXPECT_EQ(root_->commands[0].first, 1);
      EXPECT_EQ(root_->commands[0].second, anchor);
      EXPECT_EQ(root_->commands[1].first, 7);
      // The command holds only a pointer to the name, so it is read before DestroyChildren removes
      // the dialog.
      EXPECT_STREQ(reinterpret_cast<const char*>(root_->commands[1].second), "Ann");
    }
    root_->DestroyChildren();
  }
}

TEST_F(VolcanoWnds, TheSoulBallMinutesCountDownAndCloseTheDialog) {
  std::string stream;
  const DWORD seconds = 61;
  // Type 7 carries the seconds until the altar opens; it is parsed before the dialog is made
  // because the dialog shows the minutes at once.
  TlvAppend(stream, 7, &seconds, 4);
  g_VolcanoIslandMgr.ParseProperty(stream.data(), stream.size());
  auto* altar = OpenAuto<CPubSoulBallCloseWnd>(4412);
  // A started minute counts as a whole one: 61 seconds show as 2, and after 2 more seconds the
  // remaining 59 show as 1.
  EXPECT_EQ(altar->GetShownText(), "opens in 2 min");
  now_ += 2000;
  DrawFrame();
  EXPECT_EQ(altar->GetShownText(), "opens in 1 min");
  EXPECT_EQ(Queued(4412), 0);
  // Together with the first step this makes 61500 ms, half a second past the 61 seconds, so the
  // count is at 0 and the dialog asks to be closed.
  now_ += 59500;
  DrawFrame();
  EXPECT_EQ(altar->GetShownText(), "opens in 0 min");
  EXPECT_EQ(Queued(4412), 1);
  DrawFrame();
  EXPECT_EQ(Queued(4412), 1);  // asked once
}

TEST_F(VolcanoWnds, TheMessageDialogShowsItsTextForItsTime) {
  auto* message = OpenAuto<CCommonVolcanoMsgWnd>(4423, 99);
  // The parameter 99 would be x 99, y 0 if read as an anchor, but this dialog has a fixed place
  // and ignores it.
  EXPECT_EQ(message->GetAnchor().x, 266);
  EXPECT_EQ(message->GetAnchor().y, 52);
  message->Msg(4423, 8, reinterpret_cast<LPARAM>("hello"));
  // Message 8 brings the text and 9 the time in seconds: at 2999 ms the dialog still stands, at
  // 3001 ms it asks to close.
  message->Msg(4423, 9, 3);
  EXPECT_EQ(message->GetShownText(), "hello");
  now_ += 2999;
  DrawFrame();
  EXPECT_EQ(Queued(4423), 0);
  now_ += 2;
  DrawFrame();
  EXPECT_EQ(Queued(4423), 1);
}

TEST(VolcanoHud, CountDownTextsGaugesAndWizards) {
  EXPECT_EQ(CVolcanoIslandMonWnd::CountDownLines(0, 3, 75),
            std::vector<std::string>{"离第3波怪物进攻还有：1分15秒"});
  const auto mode1 = CVolcanoIslandMonWnd::CountDownLines(1, 1, 5);
  ASSERT_EQ(mode1.size(), 2u);
  // The line speaks of the wave before the given one, so wave 1 yields 0.
  EXPECT_EQ(mode1[0], "第0波怪物被消灭后黑暗巫师加快了召唤速度");
  EXPECT_EQ(CVolcanoIslandMonWnd::CountDownLines(2, 4, 61)[1], "离黑暗巫师聚集足够魔力还有：1分1秒");
  // Mode 3 has no lines at all, so a caller must not index the result without looking at its size.
  EXPECT_TRUE(CVolcanoIslandMonWnd::CountDownLines(3, 4, 61).empty());
  const struct {
    std::uint32_t value;
    std::uint32_t capacity;
    int shown;
  } gauges[] = {{150, 100, 40}, {50, 100, 20}, {50, 0, 0}, {0, 100, 0}};
  // The height is value / capacity of the full 40: 50 of 100 gives 20. 150 of 100 is held at 40,
  // and a capacity of 0 gives 0 instead of a division by zero.
  for (const auto& g : gauges) EXPECT_EQ(CVolcanoIslandMonWnd::GaugeHeight(g.value, g.capacity, 40), g.shown);
  // Wave 12 has no picture of its own and falls back to 7713, the one that waves 0 and 3 show.
  const std::pair<int, int> wizards[] = {{0, 7713}, {3, 7713}, {4, 7714}, {7, 7715}, {8, 7716},
                                         {9, 7717}, {10, 7718}, {12, 7713}};
  for (const auto& [wave, picture] : wizards) EXPECT_EQ(CVolcanoWizardWnd::WizardPicture(wave), picture) << wave;
}

TEST_F(VolcanoWnds, TheMonitorOpensItsDialogsAtItsButtonsAndTheWizardFlashes) {
  auto* monitor = Open<CVolcanoIslandMonWnd>();
  EXPECT_EQ(monitor->m_nWidth, 292);
  root_->commands.clear();
  monitor->Msg(kNtClicked, 0, CtrlParam(monitor->m_pButtons[1]));
  const auto* command = FindCommand(4412);  // the altar is closed
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->first, 2);
  const CControl* altar = monitor->m_pButtons[1];
  // The anchor is a point 19 right and 22 down from the button's screen corner, packed with x in
  // the low word and y in the high one.
  EXPECT_EQ(command->second & 0xFFFF, altar->m_nScreenX + 19);
  EXPECT_EQ(command->second >> 16, altar->m_nScreenY + 22);
  // With this flag set, the same button opens 4416 in place of 4412.
  g_VolcanoIslandMgr.m_byFlag6 = 1;
  monitor->Msg(kNtClicked, 0, CtrlParam(monitor->m_pButtons[1]));
  EXPECT_NE(FindCommand(4416), nullptr);
  g_VolcanoIslandMgr.m_nReviveCoins = 0;
  DrawFrame();
  auto* wizard = Open<CVolcanoWizardWnd>();
  // Message 6 starts the flash by storing the current time; 0 means no flash, and the first frame
  // after 2000 ms sets it back to 0.
  wizard->Msg(4424, 6, 0);
  EXPECT_EQ(wizard->GetFlashStart(), static_cast<DWORD>(now_));
  now_ += 2000;
  DrawFrame();
  EXPECT_EQ(wizard->GetFlashStart(), 0u);
  // In count-down mode 1 the same message starts nothing.
  g_VolcanoIslandMgr.m_byCountDownMode = 1;
  wizard->Msg(4424, 6, 0);
  EXPECT_EQ(wizard->GetFlashStart(), 0u);
}

TEST(AltarBags, RandomBagsTryTheRunningSumsThenTheFirstUnopened) {
  CVolcanoIslandMgr island;
  for (BYTE bag = 1; bag <= 9; ++bag) island.m_openedBags.push_back(bag);
  // The second argument is a start counted from 0, so the first bag tried is start + 1: 9 hits bag
  // 10 at once.
  EXPECT_EQ(PickRandomBag(island, 9), 10);
  EXPECT_EQ(PickRandomBag(island, 0), 10);  // the tries never reach bag 10: it is taken after them
  island.m_openedBags.push_back(10);
  // With all ten bags open the result is 0, which is no bag number; callers have to expect it.
  EXPECT_EQ(PickRandomBag(island, 3), 0);
  island.m_openedBags = {1, 2};
  // The step grows by one each time: offsets 0, 1 and 3 are bags 1, 2 and 4, so bag 3 is passed
  // over although it is closed.
  EXPECT_EQ(PickRandomBag(island, 0), 4);  // 1, 2 opened, then 0 + 3
  // The edges belong to the bag: x 352 and 400 both hit bag 1, 401 falls in the gap, and the
  // second column begins at 404. Rows are 58 apart, so y 104 + 58 * 4 = 336 is still in the fifth
  // row, bag 10, while x 453 is past it.
  const struct {
    int x;
    int y;
    int bag;
  } clicks[] = {{352, 57, 1}, {400, 104, 1}, {401, 104, 0}, {404, 57, 2}, {452, 104 + 58 * 4, 10}, {453, 60, 0}};
  for (const auto& c : clicks) EXPECT_EQ(CAltarGetRewardWnd::BagAt(c.x, c.y), c.bag) << c.x << "," << c.y;
}

TEST_F(VolcanoWnds, WithoutAPickTheClientChoosesOnceAtTheEnd) {
  g_VolcanoIslandMgr.Reset();
  g_VolcanoIslandMgr.m_strChooser = "Hero";
  // Bag 6 alone is closed: whatever the random start, the choice is bag 6.
  g_VolcanoIslandMgr.m_openedBags = {1, 2, 3, 4, 5, 7, 8, 9, 10};
  OpenAuto<CAltarGetRewardWnd>(4425);
  // At 29 seconds nothing may be sent yet; half a second later the choice is due.
  now_ += 29000;
  DrawFrame();
  EXPECT_TRUE(Sent(840).empty());
  now_ += 500;
  DrawFrame();
  // A second frame past the end must not send a second choice.
  DrawFrame();
  ASSERT_EQ(Sent(840).size(), 1u);
  EXPECT_EQ(Sent(840)[0].Byte(7), 6);
  EXPECT_EQ(Queued(4426), 1);
}

TEST_F(VolcanoWnds, WithEveryBagOpenTheEndOfTheTimeStillAnswersWithNoBag) {
  g_VolcanoIslandMgr.Reset();
  g_VolcanoIslandMgr.m_strChooser = "Hero";
  g_VolcanoIslandMgr.m_openedBags = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  OpenAuto<CAltarGetRewardWnd>(4425);
  now_ += 29500;
  DrawFrame();
  // PickRandomBag yields 0 when all bags are open, and the request goes out with that 0 rather
  // than being held back.
  ASSERT_EQ(Sent(840).size(), 1u);
  // This 6 is not a bag: the bag stands in the next byte, which in the test before happens to be 6
  // too.
  EXPECT_EQ(Sent(840)[0].Byte(6), 6);
  EXPECT_EQ(Sent(840)[0].Byte(7), 0) << "no bag";
  EXPECT_EQ(Sent(840)[0].Byte(8), 0) << "no clover";
}

TEST(PuppetScore, PointsAndGrades) {
  // For item 4 a smaller value is better: 1799 is still SS and 1800 already S. For the other items
  // a larger one is better. Values outside an item's range, such as 1001 for item 0 or -1 for item
  // 2, have a null letter.
  const struct {
    int item;
    int value;
    const char* grade;
  } rows[] = {{4, 1799, "SS"}, {4, 1800, "S"}, {4, 14399, "D"}, {4, 14400, "D"}, {0, 1000, "SS"},
              {0, 1001, nullptr}, {0, 949, "S"}, {1, 700, "A"}, {2, 299, "D"}, {2, -1, nullptr}};
  for (const auto& r : rows) {
    const char* letter = CPuppetScoreWnd::GradeOf(CPuppetScoreWnd::Points(r.item, r.value)).letter;
    if (r.grade == nullptr) {
      EXPECT_EQ(letter, nullptr) << r.item << " " << r.value;
    } else {
      ASSERT_NE(letter, nullptr) << r.item << " " << r.value;
      EXPECT_STREQ(letter, r.grade);
    }
  }
}

TEST_F(VolcanoWnds, TheScoreTableReadsItsSevenValues) {
  auto* score = Open<CPuppetScoreWnd>();
  const std::int32_t values[7] = {100, 200, 300, 0, 1799, 0, 960};
  score->Msg(894, 3, reinterpret_cast<LPARAM>(values));
  EXPECT_EQ(score->GetValue(6), 960);
  EXPECT_EQ(score->GetStep(0), 52);
  // 1799 is the last value that earns SS for item 4.
  EXPECT_STREQ(score->GetGrade(4).letter, "SS");
  DrawFrame();
  // A frame raises the shown number by one step, so after the first frame it stands at 52 and not
  // yet at 100.
  EXPECT_EQ(score->GetShown(0), 52);
  // A null pointer in place of the values clears the table to 0.
  score->Msg(894, 3, 0);
  EXPECT_EQ(score->GetValue(6), 0);
}

TEST_F(VolcanoWnds, TheCartoonKeepsItsSceneLockAndEscapeRules) {
  auto* cartoon = new CBUOUIntroduceWnd;
  cartoon->SetScene(30);
  // Scene 30 is not accepted and becomes scene 1.
  EXPECT_EQ(cartoon->GetScene(), 1);
  EXPECT_EQ(cartoon->GetState(), 10);
  cartoon->SetScene(24);
  cartoon->SetLock(1);
  root_->AddControl(cartoon, -1);
  cartoon->Create(root_.get(), 0);
  EXPECT_EQ(cartoon->GetState(), 20);
  cartoon->OnKeyDown(0, VK_ESCAPE);
  EXPECT_EQ(Queued(893), 1);
  auto* open = new CBUOUIntroduceWnd;
  open->SetScene(24);
  root_->AddControl(open, -1);
  open->Create(root_.get(), 0);
  // The locked cartoon's request to close is still queued and would be counted against this one.
  self_->m_helper.ClearFrameMsgs();
  open->OnKeyDown(0, VK_ESCAPE);
  EXPECT_EQ(Queued(893), 0);
  // Page 10 is the last, so its hint says that the right click ends the tutorial instead of
  // turning the page.
  EXPECT_EQ(CBUOUIntroduceWnd::TutorialLines(10, true).second, "接下来看看自己的小屋吧~~（右键结束）");
  EXPECT_EQ(CBUOUIntroduceWnd::TutorialLines(1, true).second, "（右键点击进入下一页或按ESC结束）");
  // Without the lock the hint leaves out Escape, in step with the key doing nothing there.
  EXPECT_EQ(CBUOUIntroduceWnd::TutorialLines(1, false).second, "（右键点击进入下一页）");
}

// A right click on the cartoon as the player gives it, by scene: mode 0 closes (scene 20
// first reports its progress step), mode 1 does nothing, mode 2 turns to the next picture
// whether locked or not; Escape closes only the locked tutorial.
TEST_F(VolcanoWnds, TheCartoonAnswersTheRightClickAndEscapeByItsScene) {
  // Scenes 2 and 20 are of mode 0, 13 of mode 1 and 24 of mode 2. Scene 24 comes twice, and its
  // rows differ only in the lock and in what Escape does.
  const struct {
    int scene;
    int lock;
    bool closes;
    bool held;      // the picture still waits for a click
    bool progress;  // request 834 with step 1000
    bool escapeCloses;
  } cases[] = {{2, 0, true, true, false, false},    {20, 0, true, true, true, false},
               {13, 0, false, true, false, false},  {24, 0, false, false, false, false},
               {24, 1, false, false, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "scene " << c.scene << " lock " << c.lock);
    auto* cartoon = new CBUOUIntroduceWnd;
    cartoon->SetScene(c.scene);
    cartoon->SetLock(c.lock);
    root_->AddControl(cartoon, -1);
    ASSERT_TRUE(cartoon->Create(root_.get(), 0));
    root_->GrabFocus(cartoon);  // the root opens the cartoon with the focus
    DrawFrame();
    self_->m_helper.ClearFrameMsgs();
    const std::size_t sent = Sent(834).size();
    const int x = cartoon->m_nScreenX + cartoon->m_nWidth / 2;
    const int y = cartoon->m_nScreenY + cartoon->m_nHeight / 2;
    root_->Pointer(x, y);
    root_->Msg(kEvRButtonDown, MakeEventPos(x, y), 0);
    root_->Msg(kEvRButtonUp, MakeEventPos(x, y), 0);
    EXPECT_EQ(Queued(893), c.closes ? 1 : 0);
    EXPECT_EQ(cartoon->IsHeld(), c.held);
    ASSERT_EQ(Sent(834).size(), sent + (c.progress ? 1 : 0));
    if (c.progress) {
      EXPECT_EQ(Sent(834).back().header.at6, 1000);
    }
    // Where the click has already queued the closing message, Escape could not be told apart from
    // it, so it is pressed only in the other cases.
    if (!c.closes) {
      root_->Key(kEvKeyDown, VK_ESCAPE);
      EXPECT_EQ(Queued(893), c.escapeCloses ? 1 : 0);
    }
    root_->DestroyChildren();
  }
}

TEST_F(VolcanoWnds, TheEffectStripSlidesForFortyPercentAndClosesItself) {
  // The slide takes 40 percent of 3000 ms, which is 1200 ms, and covers 1000: at 600 ms it is
  // halfway, 500, and from 1200 ms on it rests at 1000.
  EXPECT_EQ(CPuppetEffectWnd::StripOffset(0, 3000, 1506), 0);
  EXPECT_EQ(CPuppetEffectWnd::StripOffset(600, 3000, 1506), 500);
  EXPECT_EQ(CPuppetEffectWnd::StripOffset(3000, 3000, 1506), 1000);
  auto* effect = new CPuppetEffectWnd(3000);
  root_->AddControl(effect, -1);
  effect->Create(root_.get(), 0);
  // Phase 3 is refused and leaves the phase at 0.
  effect->SetPhase(3);
  EXPECT_EQ(effect->GetPhase(), 0);
  effect->SetPhase(1);
  EXPECT_EQ(effect->GetPhase(), 1);
  // The window adds 1 to this count while it lives and has to take it back when removed, as the
  // last check shows.
  const int pushed = gameData_->GetConfig().m_nScrSaverCount;
  EXPECT_EQ(pushed, 1);
  now_ += 3001;
  DrawFrame();
  EXPECT_EQ(Queued(895), 1);
  // RemoveControl takes the address of a CControl pointer, and the address of a pointer to the
  // derived class does not convert to that.
  CControl* control = effect;
  root_->RemoveControl(&control);
  EXPECT_EQ(gameData_->GetConfig().m_nScrSaverCount, 0);
}

// With VOREL_SCREENSHOT_DIR set, the island HUD and the altar reward are saved there
// (docs/screenshots/volcano-hud.png and altar-reward.png come from these two).
TEST_F(VolcanoWnds, TheIslandHudDrawsItsGaugesCoverWizardAndCountDownForTheScreenshot) {
  std::string stream;
  // Copies only the first bytes of the DWORD; a one-byte entry keeps its value because the low
  // byte comes first on a little-endian machine.
  const auto put = [&stream](WORD type, DWORD value, std::size_t bytes) { TlvAppend(stream, type, &value, bytes); };
  // Each entry is type, value and size in bytes. The first one spells out std::tuple because the
  // list's element type is deduced from it.
  for (const auto& [type, value, bytes] : {std::tuple{1, 700, 4}, {2, 1000, 4}, {3, 300, 4}, {4, 1000, 4}, {5, 1, 1},
                                           {6, 1, 1}, {7, 120, 4}, {8, 600, 4}, {12, 4, 1}, {13, 95, 4}, {16, 6, 1}})
    put(static_cast<WORD>(type), static_cast<DWORD>(value), static_cast<std::size_t>(bytes));
  g_VolcanoIslandMgr.ParseProperty(stream.data(), stream.size());
  g_VolcanoIslandMgr.m_nReviveCoins = 12;
  Preload({7705, 7706, 7707, 7709, 7714, 7719, 7721, 7720, 7318, 3207, 4330, 4331, 4332});
  auto* monitor = Open<CVolcanoIslandMonWnd>();
  monitor->MoveScreen(260, 0);
  auto* wizard = Open<CVolcanoWizardWnd>();
  wizard->MoveScreen(690, 120);
  DrawFrame();
  DrawFrame();
  // The monitor is 292 wide, so it spans 260 to 552. The 3000 pixels are a floor showing that
  // something was drawn, not an exact count.
  EXPECT_GT(Changed(260, 0, 552, 110), 3000);
  EXPECT_GT(Changed(690, 120, 778, 260), 3000);
  SaveScreen("volcano-hud");
}

TEST_F(VolcanoWnds, TheAltarRewardDrawsRankingBagsAndCountDownForTheScreenshot) {
  g_VolcanoIslandMgr.Reset();
  for (const auto& [name, exp] : {std::pair{"Ann", 900u}, {"Hero", 700u}, {"Bob", 300u}})
    g_VolcanoIslandMgr.m_rankRows.push_back({name, exp, 0});
  g_VolcanoIslandMgr.m_strChooser = "Hero";
  g_VolcanoIslandMgr.m_openedBags = {3, 8};
  Preload({3257, 4330, 4331, 4332, 4333});
  auto* reward = OpenAuto<CAltarGetRewardWnd>(4425);
  reward->MoveScreen(150, 100);
  // Four seconds in, the count-down has visibly moved from its start.
  now_ += 4000;
  DrawFrame();
  DrawFrame();
  EXPECT_GT(Changed(150, 100, 600, 420), 3000);
  SaveScreen("altar-reward");
}

TEST_F(VolcanoWnds, NoticesWaitForTheOpenWindowOneAtATime) {
  CActivityBulletinMgr& notices = g_ActivityBulletinMgr;
  // A last number other than 0 makes kind 3, a third argument other than 0 kind 2, and neither of
  // them kind 1.
  EXPECT_EQ(CActivityBulletin("a", 0, 0, 5).GetKind(), 3);
  EXPECT_EQ(CActivityBulletin("a", 0, 2, 0).GetKind(), 2);
  EXPECT_EQ(CActivityBulletin("a", 0, 0, 0).GetKind(), 1);
  for (const char* text : {"one", "two", "three"}) notices.PushActivity(text, 0xFF00FF00, 0, 0);
  EXPECT_EQ(notices.QueueSize(), 3u);
  EXPECT_EQ(Queued(866, 1), 1);  // one window asked for, not three
  // 4 is none of the three kinds, so no window is made.
  EXPECT_EQ(notices.CreateWnd(4), nullptr);
  EXPECT_EQ(notices.PopActivity().m_strWords, "one");
  notices.Clear();
  EXPECT_EQ(notices.QueueSize(), 0u);
  // Popping an empty queue does not fail: it returns a notice with default words.
  EXPECT_EQ(notices.PopActivity().m_strWords, "活动看板");
}

}  // namespace
