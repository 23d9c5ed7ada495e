// The character selection screen, its slot windows, its two panels and the recovery window,
// drawn headless on the root window without a server.
#include "support/SelectCharRig.h"
#include "core/TextHelpers.h"
#include "support/ColourContrast.h"
#include <algorithm>
#include <cstring>
#include <map>
#include "items/DefaultLooks.h"
#include "Packages.h"
#include "ui/ButtonS.h"
#include "world/AutoPlay.h"

using namespace logintest;

namespace {

// Drives the screen with no connection: a test fills the client data, opens the screen, then
// clicks or sends commands to the root by hand, and reads windows, queued boxes and pixels. The
// characters come from the filled list, while the buttons wait for commands 2826 and 2827. Drawing
// settles the positions, so a Frame stands between a change of choice and the checks that depend
// on the layout. Reopen gives a fresh root where one test runs several cases.
class SelectChar : public SelectCharRig {};

TEST_F(SelectChar, OpeningBuildsThreeSlotsAndTwoPanelsWithOnlyQuitEnabled) {
  CSelectCharWndQ* screen = OpenSelect();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->m_nScreenX, 0);
  EXPECT_EQ(screen->m_nScreenY, 0);
  EXPECT_EQ(screen->m_nWidth, 800);
  EXPECT_EQ(screen->m_nHeight, 600);
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(screen->GetSlotWnd(i), nullptr);
    EXPECT_EQ(screen->GetSlotWnd(i)->m_nWidth, CCharWndQ::kSlotSide);
  }
  // The row before the first frame: 485 pixels wide from (800 - 565) / 2 + 43, at y 211.
  EXPECT_EQ(screen->GetSlotWnd(0)->m_nX, 160);
  // 800 - 565 = 235, halved to 117 without the fraction, plus 43 gives 160. The row's 485 pixels
  // run to the right edge of the last slot, at 645.
  EXPECT_EQ(screen->GetSlotWnd(2)->m_nX + CCharWndQ::kSlotSide, 160 + 485);
  EXPECT_EQ(screen->GetSlotWnd(1)->m_nY, 211);
  CCharPanelQ* lower = screen->GetPanel();
  CCharPanelQPlus* upper = screen->GetPanelPlus();
  EXPECT_EQ(lower->m_nY, upper->m_nY + upper->m_nHeight + 7);
  EXPECT_EQ(upper->m_nY, (600 - lower->m_nHeight - upper->m_nHeight - 10) / 2);
  EXPECT_EQ(upper->m_nX, (800 - upper->m_nWidth) / 2);
  EXPECT_FALSE(lower->m_pCreateBtn->IsEnabled());
  EXPECT_FALSE(lower->m_pRecoverBtn->IsEnabled());
  EXPECT_FALSE(lower->m_pDeleteBtn->IsEnabled());
  EXPECT_TRUE(lower->m_pQuitBtn->IsEnabled());
  EXPECT_FALSE(upper->m_pStartBtn->IsEnabled());
}

TEST_F(SelectChar, TheListCommandsEnableTheButtons) {
  CSelectCharWndQ* screen = OpenSelect();
  CCharPanelQ* lower = screen->GetPanel();
  root_->Msg(2826, 0, 0);  // an empty list
  EXPECT_TRUE(lower->m_pCreateBtn->IsEnabled());
  EXPECT_TRUE(lower->m_pRecoverBtn->IsEnabled());
  EXPECT_FALSE(lower->m_pDeleteBtn->IsEnabled());
  EXPECT_FALSE(screen->GetPanelPlus()->m_pStartBtn->IsEnabled());
  EXPECT_EQ(GetFairy().GetStep(), 4);
  root_->Msg(2827, 0, 0);
  EXPECT_TRUE(lower->m_pDeleteBtn->IsEnabled());
  EXPECT_TRUE(screen->GetPanelPlus()->m_pStartBtn->IsEnabled());
}

TEST_F(SelectChar, TheSelectedSlotStandsBesideThePanelAndTheOthersSwapIntoItsPlace) {
  struct Case {
    int selected;
    POINT others[2];  // the slots at (20, 135) and (110, 135)
    int slots[2];
  };
  // Selecting 2 gives {1, 0} and not {0, 1}: the chosen slot trades places with slot 0, so slot 0
  // lands at x 110, where slot 2 stood, and slot 1 keeps x 20.
  const Case cases[] = {{0, {}, {1, 2}}, {1, {}, {0, 2}}, {2, {}, {1, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected);
    Reopen(800, 600);
    FillList({{"Ann", 1, 0, 0, 1}, {"Bob", 1, 0, 0, 1}, {"Cid", 1, 0, 0, 1}}, c.selected);
    OpenSelect();
    Frame();
    EXPECT_EQ(SlotAt(c.selected).x, 168);
    EXPECT_EQ(SlotAt(c.selected).y, 36);
    EXPECT_EQ(SlotAt(c.slots[0]).x, 20);
    EXPECT_EQ(SlotAt(c.slots[1]).x, 110);
    EXPECT_EQ(SlotAt(c.slots[1]).y, 135);
  }
  // With slot 0 selected at first, choosing slot 2 swaps 0 and 2; slot 1 stays.
  g_pClientData->m_selChar = 0;
  Reopen(800, 600);
  FillList({{"Ann", 1, 0, 0, 1}, {"Bob", 1, 0, 0, 1}, {"Cid", 1, 0, 0, 1}}, 0);
  OpenSelect();
  Frame();
  Click(Select()->GetSlotWnd(2));
  EXPECT_EQ(g_pClientData->m_selChar, 2);
  Frame();
  EXPECT_EQ(SlotAt(2).x, 168);
  EXPECT_EQ(SlotAt(0).x, 110);
  EXPECT_EQ(SlotAt(1).x, 20);
  // A second draw with the same choice must not swap again.
  Frame();
  EXPECT_EQ(SlotAt(2).x, 168);
}

TEST_F(SelectChar, AClickOnAnEmptySlotChangesNothing) {
  FillList({{"Ann", 1, 0, 0, 1}}, 0);
  OpenSelect();
  Frame();
  Click(Select()->GetSlotWnd(1));
  EXPECT_EQ(g_pClientData->m_selChar, 0);
}

TEST_F(SelectChar, TheCreateButtonOpensTheCreationWindowOnlyWhileTheThirdSlotIsFree) {
  FillList({{"Ann", 1, 0, 0, 1}, {"Bob", 1, 0, 0, 1}, {"Cid", 1, 0, 0, 1}});
  CSelectCharWndQ* screen = OpenSelect();
  root_->Msg(2827, 0, 0);
  Frame();
  commands_.clear();
  Click(screen->GetPanel()->m_pCreateBtn);
  EXPECT_TRUE(CommandIds(2817, 2817).empty());
  EXPECT_EQ(screen->GetCreateWnd(), nullptr);

  // The list is replaced under the open screen: the button goes by the third slot as it is when
  // pressed, not as it was when the screen opened.
  FillList({{"Ann", 1, 0, 0, 1}, {"Bob", 1, 0, 0, 1}});
  Click(screen->GetPanel()->m_pCreateBtn);
  ASSERT_NE(screen->GetCreateWnd(), nullptr);
  EXPECT_TRUE(screen->GetCreateWnd()->IsVisible());
  EXPECT_FALSE(screen->GetPanel()->IsVisible());
  EXPECT_FALSE(screen->GetSlotWnd(0)->IsVisible());
  EXPECT_EQ(GetFairy().GetStep(), 5);
  Frame();
  Click(screen->GetCreateWnd()->m_pCancelBtn);
  EXPECT_EQ(screen->GetCreateWnd(), nullptr);
  EXPECT_TRUE(screen->GetPanel()->IsVisible());
  EXPECT_TRUE(screen->GetSlotWnd(2)->IsVisible());
  EXPECT_EQ(GetFairy().GetStep(), 4);
  Frame();
}

TEST_F(SelectChar, DeleteAndQuitAskFirst) {
  // With index 1 chosen the question has to name Bob. Both presses just queue a box; the deletion
  // and the exit hang on the OK commands 1544 and 1547.
  FillList({{"Ann", 1, 0, 0, 1}, {"Bob", 1, 0, 0, 1}}, 1);
  CSelectCharWndQ* screen = OpenSelect();
  root_->Msg(2827, 0, 0);
  Frame();
  Click(screen->GetPanel()->m_pDeleteBtn);
  Click(screen->GetPanel()->m_pQuitBtn);
  const std::vector<tagMsgBoxInfo> boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].nOkCmd, 1544);
  EXPECT_EQ(boxes[0].strText,
            "你真的要删除Bob这个角色吗？\n一段的时间内，你将不能使用相同的角色名。\n你真的想要删除角色吗？");
  EXPECT_EQ(boxes[1].nOkCmd, 1547);
  EXPECT_EQ(boxes[1].strText, "你现在真的想退出游戏吗？");
}

TEST_F(SelectChar, TheRecoveryWindowTakesThePanelsPlaceAndStaysHiddenAfterARequest) {
  CSelectCharWndQ* screen = OpenSelect();
  root_->Msg(2826, 0, 0);
  FillDeleted({"Old", "Older"});
  Click(screen->GetPanel()->m_pRecoverBtn);
  CRecoverCharWnd* recover = screen->GetRecoverWnd();
  ASSERT_NE(recover, nullptr);
  EXPECT_EQ(GetFairy().GetStep(), 6);
  EXPECT_FALSE(screen->GetPanelPlus()->IsVisible());
  Frame();
  // A click on the second row chooses it; a click on an empty row keeps it.
  ClickAt(recover, 100, 82 + 26 + 3);
  EXPECT_EQ(recover->GetLastHitRow(), 1);
  EXPECT_EQ(g_pClientData->m_selDeletedChar, 1);
  // y is 82 + 78 + 3 = 163, and (163 - 82) / 26 gives row 3, past the two deleted characters: the
  // hit row is noted, the choice stays at 1.
  ClickAt(recover, 100, 82 + 3 * 26 + 3);
  EXPECT_EQ(g_pClientData->m_selDeletedChar, 1);
  EXPECT_EQ(recover->GetLastHitRow(), 3);
  // A request hides the window but keeps the object, whereas Cancel further down removes it at
  // once.
  Click(recover->m_pRecoverBtn);
  const std::vector<tagMsgBoxInfo> boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].nOkCmd, 2822);
  EXPECT_EQ(boxes[0].strText, "你真的要恢复'Older'这个角色吗？");
  EXPECT_EQ(screen->GetRecoverWnd(), recover);
  EXPECT_FALSE(recover->IsVisible());
  EXPECT_TRUE(screen->GetPanel()->IsVisible());
  EXPECT_EQ(GetFairy().GetStep(), 4);
  // The next press only removes the hidden window; the one after opens a new one.
  root_->Msg(2821, 1, 0);
  EXPECT_EQ(screen->GetRecoverWnd(), nullptr);
  root_->Msg(2821, 1, 0);
  ASSERT_NE(screen->GetRecoverWnd(), nullptr);
  Click(screen->GetRecoverWnd()->m_pCancelBtn);
  EXPECT_EQ(screen->GetRecoverWnd(), nullptr);
  EXPECT_TRUE(screen->GetPanel()->IsVisible()) << "the panels come back";
  EXPECT_EQ(GetFairy().GetStep(), 4);
  Frame();
}

// The deleted characters' rows read on the recovery window as the screen draws it: each row's
// name, sex, level and line stand in their columns in the window's text colour, over the body,
// and the row chosen for recovery keeps only the colour's red.
TEST_F(SelectChar, TheRecoveryRowsReadInTheirColumnsAndTheChosenRowIsRed) {
  CSelectCharWndQ* screen = OpenSelect();
  FillDeleted({"Old", "Older"});
  CharSlotRecord* rows = g_pClientData->m_deletedChars;
  rows[0].sex = 0;
  rows[0].level = 12;
  std::strcpy(rows[0].text, "yesterday");
  rows[1].sex = 1;
  rows[1].level = 40;
  std::strcpy(rows[1].text, "today");
  root_->Msg(2821, 1, 0);
  CRecoverCharWnd* recover = screen->GetRecoverWnd();
  ASSERT_NE(recover, nullptr);
  ClickAt(recover, 100, 82 + 26 + 3);
  ASSERT_EQ(g_pClientData->m_selDeletedChar, 1);
  const DWORD text = recover->m_dwTextColors[0] | 0xFF000000;
  struct Column {
    int row;
    int x;
    int bytes;
  };
  // The pixels of a column in the last frame, counted by colour.
  const auto drawn = [&](const Column& c) {
    const int left = recover->m_nScreenX + 34 + c.x;
    const int top = recover->m_nScreenY + 82 + c.row * 26 + 5;
    std::map<DWORD, int> counts;
    for (const DWORD pixel : rendertest::ReadBackBuffer(graphic_->GetDevice(), {left, top, left + c.bytes * 6 + 2, top + 14}))
      ++counts[pixel | 0xFF000000];
    return counts;
  };
  // Frames until the window's body stands behind its first row (the loader has its pictures).
  for (int i = 0; i < 500 && drawn({0, 0, 3}).contains(rendertest::kBackground | 0xFF000000); ++i) {
    Sleep(10);
    Frame();
  }
  // Name, sex, level and line of each row, from the row's left edge.
  const Column columns[] = {{0, 0, 3}, {0, 105, 2}, {0, 151, 2}, {0, 183, 9}, {1, 0, 5}, {1, 105, 2}, {1, 151, 2}, {1, 183, 5}};
  for (const Column& c : columns) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << " column " << c.x);
    std::map<DWORD, int> counts = drawn(c);
    // The mask keeps alpha and red: 0xFF123456 would become 0xFF120000.
    const DWORD ink = c.row == 1 ? text & 0xFFFF0000 : text;
    EXPECT_GT(counts[ink], 0) << "the column is drawn in its colour";
    // The most frequent colour in the column passes for its ground, since letters cover less of it
    // than the body does. A zero entry that counts[ink] may have added cannot win.
    const DWORD ground = std::ranges::max_element(counts, {}, [](const auto& entry) { return entry.second; })->first;
    // The chosen row's red is held to the bar the readable-windows sweep sets for coloured texts.
    constexpr double kColouredTextReadable = 2.5;
    const double least = c.row == 1 ? kColouredTextReadable : colourcontrast::kReadable;
    EXPECT_GE(colourcontrast::Contrast(ink, ground), least) << std::hex << ink << " on " << ground;
  }
}

TEST_F(SelectChar, AnEmptyDeletedListMakesTheRecoverButtonDoNothing) {
  CSelectCharWndQ* screen = OpenSelect();
  root_->Msg(2821, 1, 0);
  // With a deleted character in the list this press would queue the question and hide the window;
  // with none it does neither.
  Click(screen->GetRecoverWnd()->m_pRecoverBtn);
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_TRUE(screen->GetRecoverWnd()->IsVisible());
}

TEST_F(SelectChar, RecoveryRowsAreHitFromX23ToX313AndFromY57On) {
  CRecoverCharWnd recover;
  struct Case {
    int x, y, row;
  };
  // The rows fit (y - 82) / 26 rounded towards zero: 108 gives 26 / 26 = 1, while 57 gives -25 /
  // 26 = 0, which is why the strip above the first row counts as row 0. At 56 it is -26 / 26 = -1,
  // no row.
  const Case cases[] = {{22, 90, -1}, {23, 90, 0}, {313, 90, 0}, {314, 90, -1}, {100, 57, 0}, {100, 81, 0},
                        {100, 82, 0}, {100, 107, 0}, {100, 108, 1}, {100, 185, 3}, {100, 186, 4}, {100, 56, -1}};
  for (const Case& c : cases) EXPECT_EQ(recover.HitRow(c.x, c.y), c.row) << c.x << "," << c.y;
}

TEST_F(SelectChar, TheRainbowLasts15FramesOr29AtTheDoubleRateThenConnects) {
  for (int rate : {0, 2}) {
    SCOPED_TRACE(rate);
    Reopen(800, 600);
    gameData_->GetConfig().m_nFrameControl = rate;
    FillList({{"Ann", 1, 0, 0, 1}});
    CSelectCharWndQ* screen = OpenSelect();
    root_->Msg(2827, 0, 0);
    commands_.clear();
    root_->Msg(2824, 0, 0);
    EXPECT_EQ(GetFairy().GetStep(), 7);
    EXPECT_TRUE(screen->IsRainbowRunning());
    EXPECT_FALSE(screen->IsEnabled());
    EXPECT_FALSE(screen->GetPanelPlus()->IsEnabled());
    int frames = 0;
    // Command 771 marks the end of the rainbow. The cap of 100 makes a missing command fail the
    // count check instead of looping forever.
    while (CommandIds(771, 771).empty() && frames < 100) {
      Frame();
      ++frames;
    }
    // The last of 15 steps, with two frames from one step to the next at the double rate, is
    // reached at 1 + 14 x 2 = 29, not at 30.
    EXPECT_EQ(frames, rate == 2 ? 29 : 15);
  }
}

TEST_F(SelectChar, TheSafeLogoutNoticeNamesTheStopReasonOnce) {
  // Set before the screen opens, because opening takes the reason and queues the notice.
  GetAutoPlay().StopWithReason(1, 1);  // out of HP potions
  OpenSelect();
  const std::vector<tagMsgBoxInfo> boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].strText, "您没有恢复HP的药了，为了保护您的利益，\n系统已让您安全下线。");
  EXPECT_EQ(boxes[0].nOkCmd, 0);
  EXPECT_EQ(GetAutoPlay().GetStopReason(), 0) << "taking the reason clears it";
}

TEST_F(SelectChar, TheOrnamentsFadeInOver42Draws) {
  FillList({{"Ann", 1, 0, 0, 1}});
  CSelectCharWndQ* screen = OpenSelect();
  // 41 draws leave the fade short of its end, the 42nd reaches full white, and one more must not
  // push the colour past it.
  for (int i = 0; i < 41; ++i) Frame();
  EXPECT_NE(screen->GetPanelPlus()->m_dwOrnamentColor, 0xFFFFFFFFu);
  Frame();
  EXPECT_EQ(screen->GetPanelPlus()->m_dwOrnamentColor, 0xFFFFFFFFu);
  Frame();
  EXPECT_EQ(screen->GetPanelPlus()->m_dwOrnamentColor, 0xFFFFFFFFu);
}

TEST_F(SelectChar, AFrameTimeOfZeroStepsCountsAsOne) {
  struct Case {
    DWORD p, q;
    bool doubleRate, selected;
    int time;
  };
  // The time is q / p in whole numbers with a p of 0 taken as 1, doubled for the double rate and
  // doubled again for the selected slot: 8 / 3 = 2, and 5 / 1 x 2 x 2 = 20.
  const Case cases[] = {{2, 8, false, false, 4}, {2, 8, true, false, 8}, {2, 8, false, true, 8},
                        {0, 8, false, false, 8}, {0, 5, true, true, 20}, {3, 8, false, false, 2}};
  for (const Case& c : cases) {
    CharActionRow row{{0, 0, 4, c.p, c.q}};
    EXPECT_EQ(CCharWndQ::FrameTime(row, c.doubleRate, c.selected), c.time) << c.p << "/" << c.q;
  }
}

TEST_F(SelectChar, TheSelectedFigureAnimatesAndRestartsWhenTheSelectionChanges) {
  FillList({{"Ann", 1, 0, 0, 1}, {"Bob", 1, 0, 0, 1}}, 0);
  g_pClientData->m_charInfo.rows[0] = CharActionRow{{0, 0, 4, 1, 1}};  // stand: 4 frames, 1 draw each
  g_pClientData->m_charInfo.rows[1] = CharActionRow{{0, 0, 3, 0, 1}};  // selected: 3 frames, P 0 counts as 1
  CSelectCharWndQ* screen = OpenSelect();
  CCharWndQ* first = screen->GetSlotWnd(0);
  CCharWndQ* second = screen->GetSlotWnd(1);
  std::vector<int> frames;
  for (int i = 0; i < 8; ++i) {
    Frame();
    // After draw n the frame is n / 2 % 3: draw 1 gives 0, draws 2 and 3 give 1, draw 6 wraps to
    // 0. Frame 0 therefore shows just once at the start.
    frames.push_back(first->GetFrame());
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 1, 2, 2, 0, 0, 1}));  // 2 draws per frame, 3 frames
  EXPECT_EQ(second->GetFrame(), 0);  // 1 draw per frame, 4 frames: 8 draws come round to 0
  EXPECT_EQ(first->GetFigure().kind, 1);
  EXPECT_FLOAT_EQ(first->GetFigure().scale, 1.0f);  // 0 asked for; the compositor read it as 1
  EXPECT_FLOAT_EQ(second->GetFigure().scale, 0.7f);
  EXPECT_EQ(second->GetFigure().kind, 0);
  EXPECT_EQ(first->GetFigure().direction, 5);
  Click(second);
  EXPECT_EQ(g_pClientData->m_selChar, 1);
  EXPECT_EQ(second->GetFrame(), 0);  // its selected state changed: it starts again
  EXPECT_EQ(second->GetFigure().kind, 1);
}

}  // namespace

namespace {

TEST_F(SelectChar, AVerificationPictureIsShownAndHoldsTheStartButton) {
  FillList({{"Ann", 1, 0, 0, 1}});
  CSelectCharWndQ* screen = OpenSelect();
  // Enables the start button, so that what stops the press below is the picture and not a disabled
  // button.
  root_->Msg(2827, 0, 0);
  // Begins with the BM mark of a bitmap but has no valid headers after it, so no texture comes of
  // it.
  const std::string garbage = "BM not a picture";
  root_->Msg(2823, garbage.size(), reinterpret_cast<LPARAM>(garbage.data()));
  EXPECT_EQ(CSelectCharWndQ::GetCheckCodeTex(), nullptr);
  const std::string bmp = datakit::EncodeBmp24(datakit::DrawChecker(40, 20, 4, 0xFF00, 0xF00F));
  root_->Msg(2823, 0, reinterpret_cast<LPARAM>(bmp.data()));  // no length: nothing
  EXPECT_EQ(CSelectCharWndQ::GetCheckCodeTex(), nullptr);
  root_->Msg(2823, bmp.size(), reinterpret_cast<LPARAM>(bmp.data()));
  ASSERT_NE(CSelectCharWndQ::GetCheckCodeTex(), nullptr);
  Frame();
  // Centred on the lower panel's point (75, 45).
  const CCharPanelQ* lower = screen->GetPanel();
  EXPECT_NE(Pixel(lower->m_nScreenX + 75, lower->m_nScreenY + 45), rendertest::kBackground);
  Click(screen->GetPanelPlus()->m_pStartBtn);
  EXPECT_EQ(g_pSelfData->m_character.m_nInputHold, 0);
  // The texture is static, so it would outlive the screen if closing did not release it. The
  // screen and lower pointers must not be used from here on.
  root_.reset();
  EXPECT_EQ(CSelectCharWndQ::GetCheckCodeTex(), nullptr);
}

}  // namespace

namespace {

TEST_F(SelectChar, ANeverPlayedCharacterWearsTheDefaultLooksOfItsJobAndSex) {
  // Apart from the name, the two differ in the first number alone: 0 marks a character never
  // played, 3 one that was.
  FillList({{"Ann", 0, 0, 1, 2}, {"Bob", 3, 0, 1, 2}}, 0);
  // A pattern that tells the server's bytes from the defaults: left alone, body reads 0x0707 and
  // back 0x07. It is written after FillList so that the filling cannot replace it.
  for (CharSlotRecord& r : g_pClientData->m_charList) std::memset(r.looks, 0x07, sizeof r.looks);
  CSelectCharWndQ* screen = OpenSelect();
  Frame();
  BYTE first = 0;
  BYTE second = 0;
  BYTE third = 0;
  // The record's last two values go in reversed, 2 before 1. The three looks come back through the
  // references, and the result must be 1 before they serve as expected values.
  ASSERT_EQ(GetDefaultLooks(0, 2, 1, first, second, third), 1);
  const LooksRecord* looks = screen->GetSlotWnd(0)->GetFigure().looks;
  ASSERT_NE(looks, nullptr);
  EXPECT_EQ(looks->body, first);
  EXPECT_EQ(looks->weapon, second);
  EXPECT_EQ(looks->costume, third);
  EXPECT_EQ(looks->back, 0x07);  // the other bytes are the server's
  const LooksRecord* played = screen->GetSlotWnd(1)->GetFigure().looks;
  EXPECT_EQ(played->body, 0x0707);
}

}  // namespace
