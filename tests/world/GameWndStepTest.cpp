// The world view's own steps, input and other characters' steps without drawing: an open map
// on the kit's installation, a view that was never drawn (its window is built on request), a
// root window whose hovered id the test sets and that takes the pointer through the main input
// queue, and the replaceable clock.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <string>
#include <vector>

#include "support/TestMaps.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "quests/NewbieGuide.h"
#include "support/WorldFixture.h"
#include "platform/Win32.h"
#include "support/KitInstall.h"
#include "support/OpenMenu.h"
#include "support/RootPointer.h"
#include "ui/MenuManager.h"
#include "support/UiTestSupport.h"
#include "world/Character.h"
#include "world/GameWnd.h"
#include "world/MapArray.h"
#include "world/SelfHelper.h"
#include "world/SimpleCharacter.h"

namespace {

// Both are tile centres counted from the view's top left corner: 416 is 6 tiles of 64 plus 32, and
// 336 is 10 tiles of 32 plus 16.
constexpr int kScreenX = 416;  // the own figure's screen point in an 800-wide view
constexpr int kScreenY = 336;

// Each test gets a new view, root, grid and pointer, while the installation is shared by the
// suite. Tests steer the own character through Self() and either call the view's steps directly,
// run Frame(), or press at a screen point with the hovered id set on the root.
class GameWndStepTest : public WorldFixture {
 protected:
  static constexpr int kOwnX = 40;
  static constexpr int kOwnY = 40;
  static void SetUpTestSuite() { install = KitInstall::Whole(); }
  static void TearDownTestSuite() { install.reset(); }
  void SetUp() override {
    WorldFixture::SetUp();
    m_savedGrid = g_pMapCellGrid;
    g_pMapCellGrid = &grid;
    ASSERT_TRUE(LoadTestMap(*install, grid, "101", OpenMapFile(80, 80)));
    // The action rows fix the frame counts the tests rely on. The 20 of the walk row is what the
    // backlog and slide tests count from, so changing it changes their expected numbers.
    SetRow(kRowsPlayer + kActIdle, 4, 4);
    SetRow(kRowsPlayer + kActWalk, 10, 20);
    SetRow(kRowsPlayer + kActRun, 10, 20);
    SetRow(kRowsPlayer + kActAttack, 6, 6);
    root = std::make_unique<uitest::TestRoot>(800, 600);
    // The view is handed to the root by AddControl and TearDown does not delete it. The raw
    // pointer is for use only while the root exists.
    view = new CGameWnd();
    root->AddControl(view, -1);
    // The qualified call runs the base class Create even if CGameWnd overrides it, which places
    // the view at the root's origin with the full 800 by 600 size.
    view->CControl::Create(root.get(), 0, 0, 800, 600, 0, 0, nullptr);
    CCharacter& self = Self();
    self.m_record.id = 7;
    self.m_record.hp = 100;
    self.SetTile(kOwnX, kOwnY);
    self.SetPixelOffset(0, 0);
    self.m_action.Start(nullptr, 0, 1, 0);
    // The walkable window is normally tied to drawing, which never happens here, so it is built by
    // hand around the own tile. Steps in the tests are judged against it.
    view->BuildBlockWindow(kOwnX, kOwnY);
    // The pointer's main window is there before a test holds a key: its activation would
    // let the key go.
    pointer.emplace(*root);
    pointer->PointAt(kScreenX, kScreenY);
  }
  // The pointer was built on the root, so it goes first. The global grid pointer is put back
  // because it points at a member that dies with the fixture.
  void TearDown() override {
    pointer.reset();
    root.reset();
    g_pMapCellGrid = m_savedGrid;
    WorldFixture::TearDown();
  }
  // The screen point of the centre of a tile near the own tile.
  static POINT ScreenOf(int x, int y) {
    // One tile is 64 pixels wide and 32 high. Three columns right and four rows down gives 416 +
    // 192 = 608 and 336 + 128 = 464. It holds only while the own pixel offset is zero.
    return POINT{kScreenX + (x - kOwnX) * 64, kScreenY + (y - kOwnY) * 32};
  }
  // Places a character of the given kind in the registry and starts it with an empty action on its
  // tile. The id and the tile are given to the registry and then set on the node as well. The
  // returned pointer is good only until the registry drops the node.
  CSimpleCharacter* AddNode(DWORD id, int kind, int x, int y) {
    CSimpleCharacter* node = Registry().AddCharacter(x, y, id, 0);
    node->SetId(id);
    node->m_record.looks.kind = static_cast<BYTE>(kind);
    node->m_record.looks.body = 120;
    node->SetPosition(x, y);
    node->m_action.Start(nullptr, kind, 1, 0);
    return node;
  }
  // One frame of the own character.
  void Frame() { view->DealPlayer(); }

  // The kit's installation: the skins give the popup menu its size under the pointer.
  static inline std::unique_ptr<KitInstall> install;
  CMapCellGrid grid;
  CMapCellGrid* m_savedGrid = nullptr;
  std::unique_ptr<uitest::TestRoot> root;
  CGameWnd* view = nullptr;
  // Optional because it needs a living root: it is emplaced late in SetUp and reset before the
  // root in TearDown.
  std::optional<CRootPointer> pointer;
};

// Directions run clockwise from 0 for up, so 2 is right, 4 down and 6 left; 8 means the pointer is
// exactly on the figure.
TEST_F(GameWndStepTest, MouseDirectionFollowsTheSlopeLimits) {
  struct Case {
    int dx, dy, direction;
  };
  // The pairs sit on both sides of the sector borders, near the tangents of 22.5 and 67.5 degrees.
  // At 1000 across, 413 down is still right (2) and 414 is already down-right (3); 2413 is still
  // down-right and 2414 is down (4). The negative pairs check that the limits are mirrored.
  const Case cases[] = {{0, 0, 8},      {0, -5, 0},     {0, 5, 4},      {5, 0, 2},      {-5, 0, 6},
                        {1000, 413, 2}, {1000, 414, 3}, {1000, 2413, 3}, {1000, 2414, 4}, {-1000, -414, 7},
                        {-1000, 2414, 4}, {1000, -2413, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(view->MouseDirection(kScreenX + c.dx, kScreenY + c.dy), c.direction) << c.dx << "," << c.dy;
}

TEST_F(GameWndStepTest, MouseTileTruncatesTowardZeroWithNegativeOffsets) {
  EXPECT_EQ(view->MouseTile(kScreenX, kScreenY).x, kOwnX);
  EXPECT_EQ(view->MouseTile(kScreenX, kScreenY).y, kOwnY);
  // A negative offset makes the sum at the screen's corner negative. Rounding down instead of
  // toward zero would give -1 there and move the corner result by one tile.
  Self().SetPixelOffset(-10, -5);
  const POINT corner = view->MouseTile(0, 0);
  EXPECT_EQ(corner.x, kOwnX - 6);   // (0 - 10) / 64 is 0
  EXPECT_EQ(corner.y, kOwnY - 10);  // (0 - 5) / 32 is 0
  // Here the sums are positive: (100 - 10) / 64 is 1 and (40 - 5) / 32 is 1, so the result is one
  // tile right of and below the corner tile.
  const POINT right = view->MouseTile(100, 40);
  EXPECT_EQ(right.x, kOwnX - 6 + 1);
  EXPECT_EQ(right.y, kOwnY - 10 + 1);
}

// Two refusals with the same outcome: a target equal to the own tile, and one 20 columns away,
// beyond the block window built in SetUp.
TEST_F(GameWndStepTest, AClickOnTheOwnTileOrOutsideTheWindowStartsNothing) {
  for (const POINT target : {POINT{kOwnX, kOwnY}, POINT{kOwnX + 20, kOwnY}}) {
    SNextAction step{};
    step.kind = kActRouteStep;
    step.targetX = target.x;
    step.targetY = target.y;
    // The last command is filled beforehand so that the check below proves PlayerMove clears it,
    // not merely that it was empty.
    Self().m_lastCommand = step;
    EXPECT_EQ(view->PlayerMove(step, kOwnX, kOwnY, 2, false), 0);
    EXPECT_EQ(Self().m_action.kind, kActIdle);
    EXPECT_EQ(Self().GetLastCommand().kind, kActIdle);
  }
}

// One PlayerMove call makes a single stride, never longer than the distance left nor than the
// stride passed in.
TEST_F(GameWndStepTest, StrideDecidesBetweenOneWalkAndOneRun) {
  struct Case {
    int dx;
    bool canRun;
    int kind;
    int reach;
  };
  // A target one tile away is walked even when running is possible, since a run would overshoot. A
  // target six tiles away still yields one run of two tiles, and the rest is left to later calls.
  const Case cases[] = {{1, true, kActWalk, 1}, {2, true, kActRun, 2}, {2, false, kActWalk, 1}, {6, true, kActRun, 2}};
  for (const Case& c : cases) {
    Self().SetTile(kOwnX, kOwnY);
    Self().m_action.Start(nullptr, 0, 1, 0);
    // Health is the switch used for CanRun here: 100 allows running, 5 does not, and the stride
    // passed below follows from that.
    Self().m_record.hp = c.canRun ? 100 : 5;
    SNextAction step{};
    step.kind = kActRouteStep;
    step.targetX = kOwnX + c.dx;
    step.targetY = kOwnY;
    ASSERT_EQ(view->PlayerMove(step, kOwnX, kOwnY, view->CanRun() ? 2 : 1, false), 1) << c.dx;
    EXPECT_EQ(Self().m_action.kind, c.kind) << c.dx;
    // The action's delta is in pixels, so a run of two tiles is 128 and a walk is 64.
    EXPECT_EQ(Self().m_action.deltaX, c.reach * 64) << c.dx;
    EXPECT_EQ(Self().m_action.startX, kOwnX);
    EXPECT_EQ(Self().m_record.direction, 2);
    // The view waits exactly as many frames as the started action has, so the next stride cannot
    // begin before this one has played.
    EXPECT_EQ(view->GetStepWait(), Self().m_action.frameCount);
  }
}

TEST_F(GameWndStepTest, RunningNeedsHealthLoadAndNoForbiddingFlag) {
  EXPECT_TRUE(view->CanRun());
  EXPECT_FALSE(view->CanRunFar());
  // Bit 16 is enough for the far run, while bit 20 forbids both kinds of running.
  Self().m_record.statusMask2 = 1u << 16;
  EXPECT_TRUE(view->CanRunFar());
  Self().m_record.statusMask2 = 1u << 20;
  EXPECT_FALSE(view->CanRun());
  EXPECT_FALSE(view->CanRunFar());
  // Bit 12 is set together with bit 0x04 of backColour, and the pair also gives the far run.
  Self().m_record.statusMask2 = 1u << 12;
  Self().m_record.looks.backColour = 0x04;
  EXPECT_TRUE(view->CanRunFar());
  // The mask is cleared first so that the load, 11 against a limit of 10, is the only reason left
  // for refusing to run.
  Self().m_record.statusMask2 = 0;
  Self().m_record.weight = 11;
  Self().m_record.weightLimit = 10;
  EXPECT_FALSE(view->CanRun());
}

// A walk that the server never answers stands one frame short of its tile and goes back to its
// start after the waiting time; an answered one arrives.
TEST_F(GameWndStepTest, AnUnansweredStepIsHeldShortThenUndone) {
  // Both runs share one fixture, so position, action, pending and last command are reset by hand
  // before each.
  for (const bool answered : {false, true}) {
    SCOPED_TRACE(answered ? "answered" : "silent");
    Self().SetTile(kOwnX, kOwnY);
    Self().m_action.Start(nullptr, 0, 1, 0);
    Self().GetPendingCommand().Clear();
    Self().m_lastCommand.Clear();
    SNextAction step{};
    step.kind = kActWalk;
    step.targetX = kOwnX + 1;
    step.targetY = kOwnY;
    ASSERT_EQ(view->PlayerMove(step, kOwnX, kOwnY, 1, false), 1);
    Self().SetWaitReply(1);  // what the walk request leaves
    Self().SetMoveMode(0);
    // Forty frames are twice the 20 of the walk row, so the figure is short of the tile because no
    // answer came and not because time was lacking.
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_EQ(Self().m_action.kind, kActWalk);
    EXPECT_EQ(Self().GetTileX(), kOwnX + 1);
    // The tile is already the target while the walk plays; the pixel offset starts negative and
    // climbs to 0, so a negative value means the figure has not arrived.
    EXPECT_LT(Self().GetPixelX(), 0) << "short of the target tile";
    if (answered) {
      Self().SetWaitReply(0);
      Self().SetMoveMode(1);
    } else {
      // Moving the replaced clock makes the waiting time run out without any real delay.
      m_now += 20001;
    }
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(Self().GetTileX(), answered ? kOwnX + 1 : kOwnX);
    EXPECT_EQ(Self().GetPixelX(), 0);
    EXPECT_EQ(Self().m_action.kind, kActIdle);
  }
}

// Four tiles need more than one stride, as a run covers two at most, so the route command has to
// be taken up again after each stride.
TEST_F(GameWndStepTest, ARouteStepGoesOnStrideByStrideUntilTheTile) {
  SNextAction& pending = Self().GetPendingCommand();
  pending.kind = kActRouteStep;
  pending.targetX = kOwnX + 4;
  pending.targetY = kOwnY;
  // The tile changes before the stride has finished playing, so the loop also waits for the idle
  // action. The limit of 200 frames ends a route that never arrives.
  for (int i = 0; i < 200 && (Self().GetTileX() != kOwnX + 4 || Self().m_action.kind != kActIdle); ++i) {
    Frame();
    Self().SetWaitReply(0);  // every request answered at once
    Self().SetMoveMode(1);
  }
  EXPECT_EQ(Self().GetTileX(), kOwnX + 4);
  EXPECT_EQ(Self().GetTileY(), kOwnY);
  EXPECT_EQ(Self().GetLastCommand().kind, kActIdle) << "arrival ends the walk";
}

// No frame is run in this test, so what a click writes stays in the pending command to be read.
// Its detail holds the button code: 1 for left, 2 for right.
TEST_F(GameWndStepTest, ClicksWriteThePendingCommand) {
  // A left click on the own figure walks to its tile like one on the ground (without a root
  // window no target is being picked).
  ASSERT_EQ(g_pMainWnd, nullptr);
  // 7 is the own character's id from SetUp, so the root reports the own figure as hovered.
  root->SetCursorKind(7, nullptr);
  pointer->PressAt(kScreenX, kScreenY);
  EXPECT_EQ(Self().GetPendingCommand().kind, kActRouteStep);
  EXPECT_EQ(Self().GetPendingCommand().targetX, kOwnX);
  EXPECT_EQ(Self().GetPendingCommand().detail, 1);
  pointer->ReleaseAt(kScreenX, kScreenY);

  // A right click far away runs there with button code 2.
  root->ClearCursorKind();
  const POINT far = ScreenOf(kOwnX + 3, kOwnY + 4);
  pointer->PressAt(far.x, far.y, VK_RBUTTON);
  EXPECT_EQ(Self().GetPendingCommand().kind, kActRouteStep);
  EXPECT_EQ(Self().GetPendingCommand().targetX, kOwnX + 3);
  EXPECT_EQ(Self().GetPendingCommand().targetY, kOwnY + 4);
  EXPECT_EQ(Self().GetPendingCommand().detail, 2);
  pointer->ReleaseAt(far.x, far.y, VK_RBUTTON);

  // A right click next to the idle figure only turns it.
  Self().GetPendingCommand().Clear();
  const POINT near = ScreenOf(kOwnX - 1, kOwnY);
  pointer->PressAt(near.x, near.y, VK_RBUTTON);
  EXPECT_EQ(Self().GetPendingCommand().kind, kActIdle);
  EXPECT_EQ(Self().m_record.direction, 6);
  pointer->ReleaseAt(near.x, near.y, VK_RBUTTON);
}

TEST_F(GameWndStepTest, ALeftClickStartsNothingWhileTheNewbieGuideRuns) {
  root->SetCursorKind(7, nullptr);
  // The guide is a global object, so it has to be ended before the test is over; the second click
  // relies on that too.
  CMainGuide.GotoStep(1);
  pointer->PressAt(kScreenX, kScreenY);
  EXPECT_EQ(Self().GetPendingCommand().kind, kActIdle);
  pointer->ReleaseAt(kScreenX, kScreenY);
  CMainGuide.Clear();
  pointer->PressAt(kScreenX, kScreenY);
  EXPECT_EQ(Self().GetPendingCommand().kind, kActRouteStep) << "the guide's end lets clicks through";
  pointer->ReleaseAt(kScreenX, kScreenY);
}

TEST_F(GameWndStepTest, ShiftRightClickOnAPlayerOpensItsMenuOutsideTheArena) {
  AddNode(301, kNodePlayer, kOwnX + 5, kOwnY);
  // Makes one right click on player 301 and tells whether its menu opened. Any earlier menu is
  // closed first, otherwise a leftover one would count as a success.
  const auto menuAfterClick = [&](BYTE pkState, bool shift) {
    CloseMenuWnd();
    Self().m_record.pkState = pkState;
    platform::InjectKey(nullptr, VK_SHIFT, shift);
    // The hovered id alone names the character that is clicked. The press lands on the own
    // figure's point although player 301 stands five columns away.
    root->SetCursorKind(301, nullptr);
    pointer->PressAt(kScreenX, kScreenY, VK_RBUTTON);
    pointer->ReleaseAt(kScreenX, kScreenY, VK_RBUTTON);
    platform::InjectKey(nullptr, VK_SHIFT, false);
    const std::vector<MenuItem> menu = menutest::OpenMenuItems();
    return !menu.empty() && menu[0].command == CSelfHelper::kAccelMenuCommand && menu[0].value == 301;
  };
  EXPECT_TRUE(menuAfterClick(0, true));
  EXPECT_FALSE(menuAfterClick(21, true)) << "an arena state";
  EXPECT_FALSE(menuAfterClick(0, false)) << "a plain right click walks";
  CloseMenuWnd();
}

// With Shift held, a left click on an NPC becomes an attack by id and leaves the follow target
// alone, while one on a player sets the follow target.
TEST_F(GameWndStepTest, ShiftChoosesAFollowTargetOrActsOnOthers) {
  CSimpleCharacter* player = AddNode(301, kNodePlayer, kOwnX + 5, kOwnY);
  AddNode(302, kNodeNpc, kOwnX + 3, kOwnY + 1);
  platform::InjectKey(nullptr, VK_SHIFT, true);
  root->SetCursorKind(302, nullptr);
  pointer->PressAt(kScreenX, kScreenY);
  pointer->ReleaseAt(kScreenX, kScreenY);
  EXPECT_EQ(Self().GetPendingCommand().kind, kActAttack);
  EXPECT_EQ(Self().GetPendingCommand().targetId, 302u);
  EXPECT_NE(Self().GetPendingCommand().flags & kActFlagById, 0);
  EXPECT_EQ(view->GetFollowTarget().active, 0);
  root->SetCursorKind(301, nullptr);
  pointer->PressAt(kScreenX, kScreenY);
  platform::InjectKey(nullptr, VK_SHIFT, false);
  EXPECT_EQ(view->GetFollowTarget().id, 301u);
  EXPECT_EQ(view->GetFollowTarget().armed, 1) << "the chosen player is followed at once";

  // The armed follow walks toward the player; A switches it off and on.
  Self().GetPendingCommand().Clear();
  // The target's node is filled in by hand, so the step knows where the player stands without a
  // lookup.
  view->GetFollowTarget().found = 1;
  view->GetFollowTarget().node = player;
  Self().SetMoveMode(1);  // no connection here: the step counts as answered
  Frame();
  EXPECT_TRUE(Self().m_action.kind == kActWalk || Self().m_action.kind == kActRun);
  EXPECT_GT(Self().m_action.deltaX, 0) << "toward the player";
  // The player stands in the own row, five columns to the right, so the stride is purely
  // horizontal.
  EXPECT_EQ(Self().m_action.deltaY, 0);
  // Each press of A flips armed while the target itself stays chosen: 1 to 0, then back to 1.
  EXPECT_TRUE(view->OnKeyDown(0, 'A'));
  EXPECT_EQ(view->GetFollowTarget().armed, 0);
  EXPECT_TRUE(view->OnKeyDown(0, 'A'));
  EXPECT_EQ(view->GetFollowTarget().armed, 1);
}

// The three clicks build on each other: the first starts a chase, the second disarms it but keeps
// its target, and the third, with pkState back at 0, drops it.
TEST_F(GameWndStepTest, InPkModeAFightableClickChasesAndOtherClicksKeepTheChase) {
  Self().m_record.pkState = 5;
  AddNode(401, kNodeMonster, kOwnX + 3, kOwnY);
  AddNode(402, kNodeNpc, kOwnX + 2, kOwnY + 1);
  // The press point never changes; the id set on the root decides who is hit.
  const auto clickOn = [&](DWORD id) {
    root->SetCursorKind(static_cast<int>(id), nullptr);
    pointer->PressAt(kScreenX, kScreenY);
    pointer->ReleaseAt(kScreenX, kScreenY);
  };
  clickOn(401);
  EXPECT_EQ(view->GetChaseTarget().id, 401u);
  EXPECT_EQ(view->GetChaseTarget().armed, 1);
  EXPECT_EQ(g_pSelfData->m_dwCurTargetId, 401u);
  clickOn(402);
  EXPECT_EQ(view->GetChaseTarget().active, 1) << "talking to an NPC keeps the chase";
  EXPECT_EQ(view->GetChaseTarget().id, 401u);
  EXPECT_EQ(view->GetChaseTarget().armed, 0) << "a press disarms it";
  Self().m_record.pkState = 0;
  clickOn(402);
  EXPECT_EQ(view->GetChaseTarget().active, 0) << "out of PK mode a click ends the chase";
}

TEST_F(GameWndStepTest, WindowCommands) {
  // The first value becomes the step wait and the counter starts again at 0.
  view->Msg(2315, 9, 0);
  EXPECT_EQ(view->GetStepWait(), 9);
  EXPECT_EQ(view->GetStepCounter(), 0);
  view->Msg(2312, 4, 0);
  EXPECT_EQ(view->GetStatusMode(), 4);
  view->Msg(2321, 500, 77);
  EXPECT_TRUE(view->GetChestMark().active);
  EXPECT_EQ(view->GetChestMark().chestId, 77u);
  // With 500 a chest id of zero is ignored, whereas 1000 removes the mark even though its id is
  // zero.
  view->Msg(2321, 500, 0);
  EXPECT_TRUE(view->GetChestMark().active) << "no chest id: no change";
  view->Msg(2321, 1000, 0);
  EXPECT_FALSE(view->GetChestMark().active);
  // Effects are kept by the first value, so a second request under key 5 does not replace the kind
  // already stored.
  view->Msg(2322, 5, 1);
  view->Msg(2322, 5, 2);
  EXPECT_EQ(view->GetFlyEffects().at(5).kind, 1) << "the first request stays";
  AddNode(301, kNodePlayer, kOwnX + 2, kOwnY);
  view->Msg(2319, 301, 0);
  EXPECT_EQ(view->GetFollowTarget().id, 301u);
}

// The more steps wait behind the one being started, the fewer frames it gets, so a character that
// lags behind catches up.
TEST_F(GameWndStepTest, ABacklogSpeedsOtherCharactersUp) {
  struct Case {
    int backlog;
    int frames;
  };
  // The player step time is the table's 20 less one; speed s plays (101 - s) / 100 of it.
  const Case cases[] = {{0, 19}, {1, 9}, {2, 5}, {3, 3}, {6, 1}};
  // No backlog plays the full 19 frames, which by the formula is speed 1, and six waiting steps
  // cut the walk to a single frame.
  for (const Case& c : cases) {
    CSimpleCharacter* node = AddNode(400 + c.backlog, kNodePlayer, 20, 20);
    // One walk more than the backlog is queued, because CharDoNextStep takes the first one and
    // only the rest count as waiting. The targets are successive tiles, so each walk starts where
    // the last one ends.
    for (int i = 0; i <= c.backlog; ++i) {
      SNextAction walk{};
      walk.kind = kActWalk;
      walk.targetX = 21 + i;
      walk.targetY = 20;
      node->PushSNextAction(&walk, 0);
    }
    view->CharDoNextStep(node);
    EXPECT_EQ(node->m_action.kind, kActWalk);
    EXPECT_EQ(node->m_action.frameCount, c.frames) << "backlog " << c.backlog;
    EXPECT_EQ(node->m_record.direction, 2);
  }
}

TEST_F(GameWndStepTest, AServerSlideWithDetailZeroGoesBackwardsInHalfTheTime) {
  CSimpleCharacter* node = AddNode(500, kNodePlayer, 20, 20);
  // The target lies to the right of the node, yet the expected direction is 6, left. The time is
  // 19 / 2 in whole numbers, which is 9.
  SNextAction slide = ServerWalk(21, 20, 0);
  slide.flags = kActFlagServer;
  node->PushSNextAction(&slide, 0);
  view->CharDoNextStep(node);
  EXPECT_EQ(node->m_record.direction, 6) << "faces away from its tile";
  EXPECT_EQ(node->m_action.frameCount, 9);
}

// A held skill (kinds 12-14) plays four and a half times as long as another magic; it ends a
// third of the way unless the character holds the posture, and a held posture starts there.
TEST_F(GameWndStepTest, HeldSkillsOfOthersLastLongerAndEndAThirdOfTheWay) {
  // Queues one magic action and starts it at once. The last digit of the id picks the row, so 700,
  // 701 and 702 stand on rows 20, 21 and 22, each aiming two columns to the right.
  const auto cast = [&](DWORD id, int magic, int flags) {
    CSimpleCharacter* node = AddNode(id, kNodePlayer, 20, 20 + static_cast<int>(id % 10));
    SNextAction action{};
    action.kind = kActMagic;
    action.magicId = magic;
    action.flags = flags;
    action.targetX = 22;
    action.targetY = node->m_nTileY;
    node->PushSNextAction(&action, 0);
    view->CharDoNextStep(node);
    return node;
  };
  const int plain = cast(700, 3, 0)->m_action.frameCount;
  CSimpleCharacter* held = cast(701, 13, 0);
  EXPECT_EQ(held->m_action.value, 1);
  // Four and a half is written as times 9, then halved, to stay in whole numbers; dividing first
  // would lose the half for an odd count.
  EXPECT_EQ(held->m_action.frameCount, plain * 9 / 2);
  int frames = 0;
  // Counts the frames until the action is no longer magic; the limit of 100 stops a skill that
  // never ends.
  while (held->m_action.kind == kActMagic && frames < 100) {
    view->DealCharacter();
    ++frames;
  }
  // A third of the held length, plus two frames before the change of action shows. A plain length
  // of 10 would give 45, then 15, so 17 frames.
  EXPECT_EQ(frames, plain * 9 / 2 / 3 + 2);

  CSimpleCharacter* posture = cast(702, 13, kActFlagThirdStart);
  EXPECT_EQ(posture->m_action.frame, posture->m_action.frameCount / 3);
  // The flag only sets the starting frame. It is the posture state that keeps the action alive
  // beyond the third, so it must be set before the next frame is dealt.
  posture->m_record.state = kStatePosture;
  view->DealCharacter();
  EXPECT_EQ(posture->m_action.kind, kActMagic);
  EXPECT_GT(posture->m_action.frame, posture->m_action.frameCount / 3);
}

TEST_F(GameWndStepTest, OthersWalkAcrossTheirTilesAndLeaversGoAtTheEndOfTheFrame) {
  CSimpleCharacter* walker = AddNode(600, kNodeMonster, 20, 20);
  walker->m_record.moveSpeed = 10;
  SNextAction walk{};
  walk.kind = kActWalk;
  walk.targetX = 21;
  walk.targetY = 21;
  walker->PushSNextAction(&walk, 0);
  CSimpleCharacter* leaver = AddNode(601, kNodeMonster, 30, 30);
  SNextAction strike{};
  strike.kind = kActAttack;
  strike.targetX = 31;
  strike.targetY = 30;
  leaver->PushSNextAction(&strike, 0);
  SNextAction leave{};
  // For another character this kind with value 1 is its departure. It is queued behind the strike
  // and takes its turn after it.
  leave.kind = kActRouteStep;
  leave.value = 1;
  leaver->PushSNextAction(&leave, 0);
  // The loop asks the registry by id, because the leaver pointer must not be used once the node
  // has been removed.
  for (int i = 0; i < 40 && Registry().GetCharacter(601) != nullptr; ++i) view->DealCharacter();
  EXPECT_EQ(Registry().GetCharacter(601), nullptr);
  // The first loop stops as soon as the leaver is gone, which may be before the walk is over, so
  // the walker gets forty more frames.
  for (int i = 0; i < 40; ++i) view->DealCharacter();
  EXPECT_EQ(walker->m_nTileX, 21);
  EXPECT_EQ(walker->m_nTileY, 21);
  EXPECT_EQ(walker->m_nPixelX, 0);
  EXPECT_EQ(walker->m_action.kind, kActIdle);
}

}  // namespace

namespace {

// The two-click gold move between stores, with the amount box and the notices it gives.
TEST_F(GameWndStepTest, GoldMovesOnlyBetweenAllowedStores) {
  struct Code {
    int source, target, code;
  };
  // Each allowed pair has store 1 on one side. Store 0 is accepted only as a target, and a move
  // between 2 and 3 has no code in either direction.
  const Code table[] = {{1, 0, 0}, {1, 2, 1}, {2, 1, 2}, {1, 3, 3}, {3, 1, 4}, {1, 1, -1}, {0, 1, -1},
                        {2, 3, -1}, {3, 2, -1}, {2, 0, -1}, {4, 1, -1}, {-1, 1, -1}};
  for (const Code& c : table) EXPECT_EQ(CSelfHelper::GoldMoveCode(c.source, c.target), c.code) << c.source << c.target;

  CSelfHelper& helper = g_pSelfData->m_helper;
  // The box manager is global, so its queue is emptied to let the counts below start from 0.
  g_MsgBoxMgr.Clear();
  helper.MoveGold(CSelfHelper::kGoldBag);
  EXPECT_EQ(helper.GetGoldMovePlace(), CSelfHelper::kGoldBag);
  helper.MoveGold(CSelfHelper::kGoldBag);
  EXPECT_FALSE(helper.IsMovingGold()) << "the same store twice cancels: bag to bag is no move";
  EXPECT_EQ(g_MsgBoxMgr.GetQueuedCount(), 0u);

  // The first call picks the source and the second names the target. A refused target keeps the
  // source chosen, which is why the move is cancelled before the next pair.
  helper.MoveGold(CSelfHelper::kGoldWarehouse);
  helper.MoveGold(CSelfHelper::kGoldSafeBox);
  EXPECT_EQ(g_MsgBoxMgr.GetQueuedCount(), 1u) << "refused with its alert";
  EXPECT_TRUE(helper.IsMovingGold());
  helper.CancelGoldMove(CSelfHelper::kGoldWarehouse);

  helper.MoveGold(CSelfHelper::kGoldBag);
  helper.MoveGold(CSelfHelper::kGoldWarehouse);
  // The count is 2 because the alert from the refused move is still queued in front of the amount
  // box.
  EXPECT_EQ(g_MsgBoxMgr.GetQueuedCount(), 2u) << "the amount box";
  std::vector<std::string> notices;
  // The observer holds a reference to the local notices, so it has to be taken off again before
  // the test returns.
  g_pClientData->m_talkMgr.SetLineObserver([&](const tagTalkLineInfo& line) { notices.push_back(line.text); });
  Self().m_record.money = 50;
  // 51 is one more than the 50 carried and gives the notice; the later call with exactly 50 adds
  // none, so the whole sum may be moved.
  helper.SendGoldMove(CSelfHelper::kGoldBag, CSelfHelper::kGoldWarehouse, 51);
  EXPECT_EQ(notices, (std::vector<std::string>{"你身边没有这么多钱!"}));
  EXPECT_FALSE(helper.IsMovingGold()) << "the move ends either way";
  helper.SendGoldMove(CSelfHelper::kGoldBag, CSelfHelper::kGoldWarehouse, 50);
  EXPECT_EQ(notices.size(), 1u);
  g_pClientData->m_talkMgr.SetLineObserver(nullptr);
  g_MsgBoxMgr.Clear();
}

}  // namespace
