// The arena windows on the headless renderer: rows, selection and NPC words, the requests of
// their buttons, the answers the challenge windows send once when they are destroyed, timers,
// the score windows and the skill trainer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "events/ArenaWnds.h"
#include "events/PKSkillStudyNPCWndS.h"
#include "events/PkBoardMgr.h"
#include "events/PkBoardWnd.h"
#include "events/VorelSortWndQ.h"
#include "gamedata/GameData.h"
#include "gamedata/MagicDataMgr.h"
#include "gamedata/NpcTable.h"
#include "net/MsgHeader.h"
#include "net/Tlv.h"
#include "platform/d3d/D3DX8.h"
#include "support/ItemsFixture.h"
#include "support/RootPointer.h"
#include "ArenaArt.h"
#include "MagicKit.h"
#include "ArenaStream.h"
#include "ui/ButtonS.h"
#include "render/Texture.h"
#include "ui/Scroll.h"
#include "ui/ToolkitRender.h"
#include "world/Character.h"
#include "world/MagicShowControl.h"
#include "world/SelfHelper.h"

using testserver::ArenaEntry;
using testserver::NumberField;
using testserver::SectionEnd;
using testserver::SquadEntry;

namespace {

// Fixture for the window tests. Data goes into the player's arena manager, a window is opened on
// it, the pointer presses it, and the test then reads the sent requests and the queued frame
// messages. A window queues its own command number to close and stays alive until Destroy removes
// it.
class ArenaWnds : public itemstest::ItemWindowsTest {
 protected:
  // The installation is set for the whole suite, before the first SetUp runs.
  static void SetUpTestSuite() { install_ = KitInstall::Whole(); }
  // The base SetUp comes first because it provides the player and the root used below. The name
  // Hero matters: several requests carry it as their body. The learned skills sit behind a global
  // accessor, so they are emptied before and after each test.
  void SetUp() override {
    ItemWindowsTest::SetUp();
    self_->m_helper.SetStatus(8, true);
    std::strcpy(self_->m_character.m_record.texts.name, "Hero");
    GetMagicDataMgr().Clear();
    pointer_.emplace(*root_);
  }
  // The pointer was built on the root, so it is dropped before the base takes its own objects
  // down.
  void TearDown() override {
    pointer_.reset();
    GetMagicDataMgr().Clear();
    ItemWindowsTest::TearDown();
  }
  CPKMgr& Pk() { return self_->m_pkMgr; }
  // The kit's effect table, with the pictures of the banner's sides loaded.
  void LoadKitEffects() {
    // The effect table is built in memory from the kit's text. The loop then asks for each of the
    // 14 pictures 131 to 144 beforehand, so that a test drawing a single frame finds them ready.
    const std::string magic = datakit::magic::BuildMagicFile(datakit::magic::DescriptionText());
    GetMagicShowControl().LoadDescBuffer(reinterpret_cast<const BYTE*>(magic.data()), magic.size(), "kit");
    for (int picture = 131; picture <= 144; ++picture) textures_->GetTexImm(0, 81, picture, 2);
  }
  // The effect table is shared through a global accessor, so a test that loads the kit's effects
  // has to call this at its end.
  static void UnloadKitEffects() { GetMagicShowControl().LoadDescBuffer(nullptr, 0, "none"); }
  static const BYTE* Bytes(const std::string& s) { return reinterpret_cast<const BYTE*>(s.data()); }

  // Removes the window from the root, which is the moment the challenge windows send their answer.
  // RemoveControl takes the address of a CControl pointer, so a base-typed copy is passed, and the
  // caller's own pointer is set to null because the window must not be used afterwards.
  template <typename Window>
  void Destroy(Window*& window) {
    CControl* control = window;
    root_->RemoveControl(&control);
    window = nullptr;
  }
  // Looks through the direct children only and answers the first button of that type, or null.
  // Tests use the null to show that a window offers no such button.
  static CCtrlButtonS* Button(CControlContainer* window, int type) {
    for (CControl* child = window->m_pFirstChild; child != nullptr; child = child->m_pNext) {
      auto* button = dynamic_cast<CCtrlButtonS*>(child);
      if (button != nullptr && button->m_nButtonType == type) return button;
    }
    return nullptr;
  }
  // A button of a window pressed by the pointer, the window drawn first as a player sees it.
  void Click(CControl* window, CControl* button) {
    // An ASSERT in a helper leaves only the helper: the test goes on after a missing button,
    // without the click, and is already marked as failed.
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(window->IsAncestorOf(button));
    DrawFrame();
    pointer_->ClickOn(button);
  }
  // A click at a point given in a window, which stands where it opened, away from the corner.
  void ClickIn(CControl* window, int x, int y) {
    // At the corner, window and screen coordinates would be equal, and a click with the wrong
    // origin would still hit. The check makes sure the two differ.
    EXPECT_TRUE(window->m_nScreenX > 0 || window->m_nScreenY > 0) << "opened at the corner";
    DrawFrame();
    pointer_->ClickIn(*window, x, y);
  }
  // Counts the waiting messages of this id whose two parameters are 0. With a window's own command
  // number this is its request to be closed, so 1 means asked once and 0 means it stays open.
  int Queued(int id) const { return self_->m_helper.CountFrameMsg(id, 0, 0); }
  // Answers copies in the order of sending, so a result stays usable when requests_ is cleared or
  // grows.
  std::vector<itemstest::Request> Sent(int id) const {
    std::vector<itemstest::Request> found;
    for (const auto& r : requests_)
      if (r.header.id == id) found.push_back(r);
    return found;
  }
  // Draws one frame and answers how many pixels of the window changed.
  int DrawnPixels(CControl* window) {
    // The measured area is a fixed 400 by 420 pixels from the window's corner, whatever the
    // window's real size.
    DrawFrame();
    return Changed(window->m_nScreenX, window->m_nScreenY, window->m_nScreenX + 400, window->m_nScreenY + 420);
  }
  // Optional because the root it needs exists only once the base SetUp has run.
  std::optional<CRootPointer> pointer_;

  // Row 0 is Ann, level 30 and difficulty 0; row 1 is Bob, level 40 and difficulty 2. The stake
  // field follows Bob and so belongs to that record. The list carries NPC number 7, which
  // challenge requests send back.
  void Singles(BYTE flags = 0) {
    const std::string body = ArenaEntry("Ann", 30, 1, 0) + ArenaEntry("Bob", 40, 2, 2) + NumberField(24, 50000, 4);
    Pk().ReadSingleList(Bytes(body), body.size(), {7, flags, 0});
  }
};

// Rows start at y 97 and are 38 high, so y 140 falls into row 1, which is Bob. The words join the
// job name for 2 with the text for difficulty 2. The request carries sub-code 1 in byte 6, the
// list's NPC number 7 and the fighter's name, and the window asks once to be closed.
TEST_F(ArenaWnds, ASingleIsChosenByItsRowAndChallenged) {
  Singles();
  auto* window = Open<CSingleArenaWndS>(1);
  EXPECT_EQ(window->GetRowCount(), 2);
  ClickIn(window, 24 + 10, 97 + 38 + 5);
  EXPECT_EQ(window->GetSelected(), 1);
  EXPECT_STREQ(window->GetNpcWords(), "你选择的对手是法师Bob,你和对方的战斗将是势均力敌的。");
  EXPECT_GT(DrawnPixels(window), 0);
  Click(window, Button(window, 473));
  ASSERT_EQ(Sent(279).size(), 1u);
  const itemstest::Request request = Sent(279)[0];
  EXPECT_EQ(request.Byte(6), 1);
  EXPECT_EQ(request.Byte(7), 0);
  EXPECT_EQ(request.header.at8, 7);
  EXPECT_EQ(request.body, "Bob");
  EXPECT_EQ(Queued(869), 1);
}

// The choice is a fighter, not a row: sorting by level either way, or back into the default
// order, keeps 铁拳 chosen, named in the words and challenged; a list refreshed without it
// clears the choice and its words.
TEST_F(ArenaWnds, TheChosenFighterStaysChosenAcrossSorts) {
  // The levels 30, 40 and 20 put 铁拳 in the middle row whichever way they are sorted. The default
  // order ranks difficulty 2 before 1 before 0, which puts it last, so each press takes it away
  // from its first row 0.
  const std::string body = ArenaEntry("铁拳", 30, 1, 0) + ArenaEntry("Bob", 40, 2, 2) + ArenaEntry("Cid", 20, 1, 1);
  Pk().ReadSingleList(Bytes(body), body.size(), {7, 0, 0});
  auto* window = Open<CSingleArenaWndS>(1);
  ClickIn(window, 30, 97 + 5);
  ASSERT_EQ(window->GetSelected(), 0);
  // Copied into a string, so that the later comparison is with the words as they were before the
  // sorts.
  const std::string words = window->GetNpcWords();
  ASSERT_NE(words.find("铁拳"), std::string::npos);
  // Without this flag the loop would also pass if the sort buttons did nothing, since the choice
  // would simply stay on row 0.
  bool moved = false;
  for (CCtrlButtonS* sort : {Button(window, 476), Button(window, 476), Button(window, 474)}) {
    Click(window, sort);
    const int chosen = window->GetSelected();
    ASSERT_GE(chosen, 0);
    moved = moved || chosen != 0;
    EXPECT_STREQ(Pk().m_single.GetItem(chosen)->m_szName, "铁拳");
    EXPECT_EQ(window->GetNpcWords(), words);
  }
  EXPECT_TRUE(moved) << "a sort put 铁拳 on another row";
  Click(window, Button(window, 473));
  ASSERT_EQ(Sent(279).size(), 1u);
  EXPECT_EQ(Sent(279)[0].body, "铁拳");
}

// The contest rooms refresh in place: the chosen room is followed to its new row, and a
// refresh without it clears the choice, so that 报名 never joins another room.
TEST_F(ArenaWnds, AContestRoomRefreshedElsewhereStaysChosenOrIsForgotten) {
  // Each key serves as both the name and the key of its room, so a room is recognised by one
  // letter.
  const auto rooms = [](std::initializer_list<const char*> keys) {
    std::string body;
    for (const char* key : keys) body += testserver::Field(12, key) + testserver::Field(11, key) + NumberField(13, 4, 2);
    return body;
  };
  std::string body = rooms({"a", "b"});
  Pk().ReadMeleeMap(Bytes(body), body.size(), {30, 0, 0});
  auto* window = Open<CMeleeArenaWndS>();
  ClickIn(window, 30, 97 + 5);
  ASSERT_EQ(window->GetSelected(), 0);
  // Room a moves from row 0 to row 1 while c takes its old place. A window that kept only the row
  // number would now have c chosen.
  body = rooms({"c", "a"});
  Pk().ReadMeleeMap(Bytes(body), body.size(), {30, 0, 0});
  window->Msg(873, 2, 0);  // the root forwards the refresh to the open window
  EXPECT_EQ(window->GetSelected(), 1);
  body = rooms({"c"});
  Pk().ReadMeleeMap(Bytes(body), body.size(), {30, 0, 0});
  window->Msg(873, 2, 0);  // the root forwards the refresh to the open window
  // With a gone the choice becomes -1 and the words return to the general invitation, as before
  // any choice.
  EXPECT_EQ(window->GetSelected(), -1);
  EXPECT_STREQ(window->GetNpcWords(), "您想报名参加刺激的彩球大赛吗？");
}

// The press without a choice must neither send a request nor close the window, so the same window
// can be used for the second press. In mode 4 the challenge goes out with sub-code 13, where mode
// 1 uses 1.
TEST_F(ArenaWnds, TheStakeListChallengesWithItsOwnSubCodeAndNothingWithoutAChoice) {
  Singles();
  auto* window = Open<CSingleArenaWndS>(4);
  Click(window, Button(window, 473));
  EXPECT_TRUE(Sent(279).empty());
  EXPECT_EQ(Queued(869), 0);
  ClickIn(window, 30, 97 + 5);
  Click(window, Button(window, 473));
  ASSERT_EQ(Sent(279).size(), 1u);
  EXPECT_EQ(Sent(279)[0].Byte(6), 13);
  EXPECT_NE(Button(window, 541), nullptr);  // the stake column's sort header
}

// Option flag 1 takes the challenge button away, but rows can still be chosen. Difficulty 9 lies
// outside 0 to 4 and has no text, so the words stay empty although row 0 is selected.
TEST_F(ArenaWnds, AListMarkedOneHasNoChallengeAndAnUnknownDifficultyNoWords) {
  const std::string body = ArenaEntry("Odd", 30, 1, 9);
  Pk().ReadSingleList(Bytes(body), body.size(), {7, 1, 0});
  auto* window = Open<CSingleArenaWndS>(1);
  EXPECT_EQ(Button(window, 473), nullptr);
  ClickIn(window, 30, 97 + 5);
  EXPECT_EQ(window->GetSelected(), 0);
  EXPECT_STREQ(window->GetNpcWords(), "");
}

// How a challenge window closes, and the one answer it sends.
TEST_F(ArenaWnds, ChallengeWindowsAnswerOnceWhenDestroyed) {
  // The squad body holds members first and the squad after the section end, as mode 0 reads them.
  // The squad answer names the squad, Wolves, and not its member m1.
  const std::string singles = ArenaEntry("Foe", 30, 1, 1);
  const std::string squads = ArenaEntry("m1", 30, 1, 1) + SectionEnd() + SquadEntry("Wolves", 3, 30, 1);
  const std::string sides = SquadEntry("Red", 2, 30, 1) + SquadEntry("Blue", 2, 31, 1);
  struct Case {
    const char* what;
    int kind;  // 0 single challenge, 1 squad challenge (mode 3), 2 banner, 3 entry banner
    bool accept;
    bool timeOut;
    int subCode;
    int flag;
    std::string body;
  };
  // The flag is 1 for an accepted challenge and 0 for one that ran out. Both banners answer 1 when
  // their time ends; the plain one sends no body, the entry one the player's own name.
  const Case cases[] = {
      {"single, timer", 0, false, true, 13, 0, "Foe"},  {"single, accepted", 0, true, false, 13, 1, "Foe"},
      {"squad, timer", 1, false, true, 2, 0, "Wolves"}, {"squad, accepted", 1, true, false, 2, 1, "Wolves"},
      {"banner", 2, false, true, 5, 1, ""},             {"entry", 3, false, true, 8, 1, "Hero"},
  };
  for (const Case& c : cases) {
    // Requests and frame messages are emptied for each case, because the checks below count
    // exactly one of each.
    requests_.clear();
    self_->m_helper.ClearFrameMsgs();
    CSingleArenaWndS* window = nullptr;
    if (c.kind == 0) {
      Pk().ReadChallengerList(Bytes(singles), singles.size(), 1, {}, 0);
      // The sub-code of a single challenge comes from the block, so it is set after the read and
      // before the window opens.
      Pk().m_challenger.m_bySubKind = 13;
      window = Open<CSingleChallengeWndS>();
    } else if (c.kind == 1) {
      Pk().ReadChallengerList(Bytes(squads), squads.size(), 0, {}, 0);
      window = Open<CSingleArenaWndS>(3);
    } else {
      Pk().ReadChallengerList(Bytes(sides), sides.size(), 2, {}, 0);
      window = c.kind == 2 ? Open<CMatchChallengeWnds>() : Open<CArenaEnterWnds>();
    }
    if (c.accept) Click(window, Button(window, 471));
    if (c.timeOut) {
      // Just over 30 seconds pass, and it is the next drawn frame that notices the time is up.
      now_ += 30001;
      DrawFrame();
    }
    // At this point the window has only asked to be closed. The answer must not be out yet:
    // sending it both here and on destruction would answer the challenger twice.
    EXPECT_EQ(Queued(871), 1) << c.what;
    EXPECT_TRUE(Sent(281).empty()) << c.what;
    Destroy(window);
    ASSERT_EQ(Sent(281).size(), 1u) << c.what;
    EXPECT_EQ(Sent(281)[0].Byte(6), c.subCode) << c.what;
    EXPECT_EQ(Sent(281)[0].Byte(7), c.flag) << c.what;
    EXPECT_EQ(Sent(281)[0].body, c.body) << c.what;
  }
}

// The block is overwritten while the first window is still open, and the answer must still go to
// First. The window therefore has to keep the challenger it was opened with and not look it up
// again when it is destroyed.
TEST_F(ArenaWnds, AReplacedChallengeAnswersItsOwnChallenger) {
  const std::string first = ArenaEntry("First", 30, 1, 1);
  const std::string second = ArenaEntry("Second", 30, 1, 1);
  Pk().ReadChallengerList(Bytes(first), first.size(), 1, {}, 0);
  Pk().m_challenger.m_bySubKind = 1;
  auto* window = Open<CSingleChallengeWndS>();
  EXPECT_STREQ(window->GetNpcWords(), "First向你发起了挑战，你和对方的战斗将是略占优势的。你想接受这个挑战吗？");
  Pk().ReadChallengerList(Bytes(second), second.size(), 1, {}, 0);
  Destroy(window);
  ASSERT_EQ(Sent(281).size(), 1u);
  EXPECT_EQ(Sent(281)[0].body, "First");
  // Without a challenger nothing is answered.
  Pk().ClearCharllengeData();
  window = Open<CSingleChallengeWndS>();
  Destroy(window);
  EXPECT_EQ(Sent(281).size(), 1u);
}

TEST_F(ArenaWnds, TheEntryBannerSetsTheCountDownAndPostsItsNoticeOnceNearTheEnd) {
  const std::string sides = SquadEntry("Red", 2, 30, 1) + SquadEntry("Blue", 2, 31, 1);
  Pk().ReadChallengerList(Bytes(sides), sides.size(), 2, {}, 0);
  // A count-down of another kind is started first, so that kind 0 afterwards can only come from
  // the banner.
  self_->m_helper.SetCountDown(3, 0);
  auto* window = Open<CArenaEnterWnds>();
  // Entering, the own character's count-down becomes kind 0 ending with the banner.
  EXPECT_EQ(self_->m_helper.GetCountDown().kind, 0);
  EXPECT_EQ(self_->m_helper.GetCountDown().endTick, now_ + CArenaEnterWnds::kLength);
  EXPECT_GT(DrawnPixels(window), 0);
  EXPECT_EQ(self_->m_helper.CountFrameMsg(3103, 4000, 0), 0);
  // The notice is absent after the first frame and due at 3600 ms. Two frames are drawn at that
  // same time to show that the second one does not post it again.
  now_ += 3600;
  DrawFrame();
  DrawFrame();
  EXPECT_EQ(self_->m_helper.CountFrameMsg(3103, 4000, 0), 1);
  EXPECT_TRUE(window->NoticePosted());
  // The slide starts a full 200 away, at -200, and has reached its place at 0 by 500 ms.
  EXPECT_EQ(CMatchChallengeWnds::SlideOffset(0, 200), -200);
  EXPECT_EQ(CMatchChallengeWnds::SlideOffset(500, 200), 0);
}

// Once the banner has settled its two sides play effects 113 (left) and 112 (right), a frame
// every 40 ms; while it slides in they do not play.
TEST_F(ArenaWnds, TheBannerPlaysItsSideAnimationsOnceSettled) {
  // The colours looked for below are those of the kit's own ring pictures, so the table and the
  // pictures have to be loaded before the banner opens.
  LoadKitEffects();
  const DWORD leftColour = rendertest::Expand4444(datakit::magic::kBannerLeftColour);
  const DWORD rightColour = rendertest::Expand4444(datakit::magic::kBannerRightColour);
  const std::string sides = SquadEntry("Red", 2, 30, 1) + SquadEntry("Blue", 2, 31, 1);
  Pk().ReadChallengerList(Bytes(sides), sides.size(), 2, {}, 0);
  auto* window = Open<CMatchChallengeWnds>();
  DrawFrame();
  EXPECT_EQ(CountColour(0, 0, 800, 600, leftColour), 0);  // still sliding in
  EXPECT_EQ(CountColour(0, 0, 800, 600, rightColour), 0);
  // The extra 85 ms fall into the third step of 40 ms: 85 / 40 is 2, counted from 0.
  now_ += CMatchChallengeWnds::kSlideMs + CMatchChallengeWnds::kBounceMs + 85;
  DrawFrame();
  // Frame 2 of each side: the kit's third picture, a ring 84 pixels wide and 16 high whose top
  // lies 4 pixels below the banner's middle row: across its middle only its rims show.
  const int y = window->m_nScreenY + window->m_nHeight / 2 + 4 + 8;
  const int left = window->m_nScreenX + window->m_nWidth / 4;
  const int right = window->m_nScreenX + 3 * window->m_nWidth / 4;
  // The narrow span of 78 pixels lies inside the ring and must be free of its colour. The wide
  // span of 84 adds three columns at each end, and the 4 coloured pixels have to come from those.
  EXPECT_EQ(CountColour(left - 39, y, left + 39, y + 1, leftColour), 0);
  EXPECT_EQ(CountColour(left - 42, y, left + 42, y + 1, leftColour), 4);
  EXPECT_EQ(CountColour(right - 39, y, right + 39, y + 1, rightColour), 0);
  EXPECT_EQ(CountColour(right - 42, y, right + 42, y + 1, rightColour), 4);
  UnloadKitEffects();
}

// Drawn through the program's effect drawing, the kit's side effects show at the banner's
// quarters, below the rows of the sides' lines: effect 113 on the left, 112 on the right.
TEST_F(ArenaWnds, TheSettledBannerDrawsItsSidesFromTheMagicTable) {
  // Where the previous test follows one pixel row, this one measures areas 96 wide: 24 rows below
  // the middle must show more than 100 pixels of the side's colour, the right side none of the
  // left's colour, and the 60 rows above the middle none of their own.
  LoadKitEffects();
  const std::string sides = SquadEntry("Red", 2, 30, 1) + SquadEntry("Blue", 2, 31, 1);
  Pk().ReadChallengerList(Bytes(sides), sides.size(), 2, {}, 0);
  auto* window = Open<CMatchChallengeWnds>();
  now_ += CMatchChallengeWnds::kSlideMs + CMatchChallengeWnds::kBounceMs + 85;
  DrawFrame();
  const int y = window->m_nScreenY + window->m_nHeight / 2;
  const int left = window->m_nScreenX + window->m_nWidth / 4;
  const int right = window->m_nScreenX + 3 * window->m_nWidth / 4;
  const DWORD leftColour = rendertest::Expand4444(datakit::magic::kBannerLeftColour);
  const DWORD rightColour = rendertest::Expand4444(datakit::magic::kBannerRightColour);
  // Below the middle row, clear of the sides' lines above it.
  EXPECT_GT(CountColour(left - 48, y, left + 48, y + 24, leftColour), 100);
  EXPECT_GT(CountColour(right - 48, y, right + 48, y + 24, rightColour), 100);
  EXPECT_EQ(CountColour(right - 48, y, right + 48, y + 24, leftColour), 0);
  EXPECT_EQ(CountColour(left - 48, y - 60, left + 48, y, leftColour), 0);
  EXPECT_EQ(CountColour(right - 48, y - 60, right + 48, y, rightColour), 0);
  UnloadKitEffects();
}

TEST_F(ArenaWnds, TheLeaveQuestionStartsAnotherChallengeAndForgetsTheComment) {
  // The header given with the comment supplies NPC number 12 and flags 5, and the new challenge
  // sends both back: the flags in byte 7, the number in at8.
  Pk().SetServerComment("well fought", 11, {12, 5, 0});
  auto* window = Open<CArenaLeaveWnds>();
  EXPECT_GT(DrawnPixels(window), 0);
  Click(window, Button(window, 4));
  ASSERT_EQ(Sent(279).size(), 1u);
  EXPECT_EQ(Sent(279)[0].Byte(6), 10);
  EXPECT_EQ(Sent(279)[0].Byte(7), 5);
  EXPECT_EQ(Sent(279)[0].header.at8, 12);
  EXPECT_EQ(Sent(279)[0].body, "Hero");
  EXPECT_EQ(Queued(871), 1);
  // The comment lasts as long as the window and is emptied when that is destroyed. Unlike the
  // other challenge windows, this one sends no answer 281.
  Destroy(window);
  EXPECT_EQ(Pk().m_comment.GetCommString(), "");
  EXPECT_TRUE(Sent(281).empty());
}

// The height 169 falls into the second row, S2, whose member count 2 and difficulty 2 make up the
// words. The members request has sub-code 3 and names the squad, and the window has to stay open
// to show the reply.
TEST_F(ArenaWnds, SquadsAskForMembersAndMatchesJoinByTheirFlags) {
  const std::string squads = SquadEntry("S1", 3, 40, 1) + SquadEntry("S2", 2, 30, 2);
  Pk().ReadGroupList(Bytes(squads), squads.size(), 0, {21, 0, 0});
  auto* window = Open<CGroupArenaWndS>(1);
  EXPECT_EQ(window->GetRowCount(), 2);
  ClickIn(window, 30, 90 + 69 + 10);
  EXPECT_STREQ(window->GetNpcWords(), "你选择的对战队伍是个2人小队，你和对方的战斗将是势均力敌的。");
  Click(window, Button(window, 469));
  ASSERT_EQ(Sent(279).size(), 1u);
  EXPECT_EQ(Sent(279)[0].Byte(6), 3);
  EXPECT_EQ(Sent(279)[0].body, "S2");
  EXPECT_EQ(Queued(870), 0);  // the members button keeps the window open
  EXPECT_GT(DrawnPixels(window), 0);
  EXPECT_EQ(window->GetNpcNumber(), 21);
  // These two values are set before SetMode, which rebuilds the window for the matches. With flag
  // 1 the button 299 is missing and 99 joins with sub-code 7. The portrait number is now 22, while
  // the request still carries 21, the number read with the squad list.
  Pk().m_match.m_byOptionFlags = 1;
  Pk().m_match.m_wNpcNumber = 22;
  window->SetMode(2);
  EXPECT_EQ(window->GetNpcNumber(), 22);  // the portrait of the match list's master
  EXPECT_EQ(Button(window, 299), nullptr);
  Click(window, Button(window, 99));
  ASSERT_EQ(Sent(279).size(), 2u);
  EXPECT_EQ(Sent(279)[1].Byte(6), 7);
  EXPECT_EQ(Sent(279)[1].Byte(7), 0);
  EXPECT_EQ(Sent(279)[1].header.at8, 21);
  EXPECT_EQ(Sent(279)[1].body, "Hero");
  EXPECT_EQ(Queued(870), 1);
}

// A squad's row writes its headings at 37 pixels into the row and the numbers on the line
// under them, still inside the row.
TEST_F(ArenaWnds, ASquadRowWritesItsCountAndLevelUnderItsHeadings) {
  auto* window = Open<CGroupArenaWndS>(1);
  // Draws a frame and collects a strip of 200 by 16 pixels, one text line high, given by its top
  // inside the window.
  auto band = [&](int top) {
    DrawFrame();
    std::vector<DWORD> pixels;
    for (int y = top; y < top + 16; ++y)
      for (int x = 24; x < 24 + 200; ++x) pixels.push_back(Pixel(window->m_nScreenX + x, window->m_nScreenY + y));
    return pixels;
  };
  // Both strips are taken while the list is still empty. Once the squad is read there is no bare
  // window left to compare with.
  const std::vector<DWORD> noHeadings = band(97 + 37);
  const std::vector<DWORD> noNumbers = band(97 + 37 + 16);
  const std::string squads = SquadEntry("S1", 3, 40, 1);
  Pk().ReadGroupList(Bytes(squads), squads.size(), 0, {21, 0, 0});
  window->Update();
  EXPECT_TRUE(band(97 + 37) != noHeadings);
  EXPECT_TRUE(band(97 + 37 + 16) != noNumbers);
}

// Two entries share a row, so five give two rows and the fifth, e, has none.
TEST_F(ArenaWnds, TheWatchListPairsItsEntries) {
  std::string body;
  for (const char* name : {"a", "b", "c", "d", "e"}) body += ArenaEntry(name, 10, 1, 1);
  const BYTE* bytes = Bytes(body);
  // The section has to be set before ReadData, because it decides which list the entries go into.
  Pk().m_observe.m_nSection = 1;
  Pk().m_observe.ReadData(bytes, static_cast<int>(body.size()));
  auto* window = Open<CArenaOberveListWnd>();
  EXPECT_EQ(window->GetRowCount(), 2);
  // Watch rows are 54 high, so y 156 lies in the second row. Its first entry is the third one, c,
  // and the request names that one.
  ClickIn(window, 30, 97 + 54 + 5);
  Click(window, Button(window, 492));
  ASSERT_EQ(Sent(279).size(), 1u);
  EXPECT_EQ(Sent(279)[0].Byte(6), 4);
  EXPECT_EQ(Sent(279)[0].body, "c");
  EXPECT_EQ(Queued(872), 1);
  EXPECT_GT(DrawnPixels(window), 0);
}

TEST_F(ArenaWnds, ContestRoomsJoinByKeyAndAlwaysClose) {
  const std::string body = testserver::Field(12, "Room") + testserver::Field(11, "key-1") + NumberField(13, 4, 2);
  Pk().ReadMeleeMap(Bytes(body), body.size(), {30, 0, 0});
  auto* window = Open<CMeleeArenaWndS>();
  EXPECT_STREQ(window->GetNpcWords(), "您想报名参加刺激的彩球大赛吗？");
  // Without a choice the button sends nothing but still asks for the close. The window only queued
  // that wish, so it is still there for the second half once the messages are cleared.
  Click(window, Button(window, 299));
  EXPECT_TRUE(Sent(279).empty());
  EXPECT_EQ(Queued(873), 1);
  self_->m_helper.ClearFrameMsgs();
  ClickIn(window, 30, 97 + 5);
  Click(window, Button(window, 299));
  ASSERT_EQ(Sent(279).size(), 1u);
  EXPECT_EQ(Sent(279)[0].Byte(6), 6);
  EXPECT_EQ(Sent(279)[0].Byte(7), 1);
  // The room is joined by its key, field 11, and not by its shown name Room.
  EXPECT_EQ(Sent(279)[0].body, "key-1");
  EXPECT_GT(DrawnPixels(window), 0);
}

// The notice is marked as shown before the read, so that the read itself has to take the mark
// away.
TEST_F(ArenaWnds, ScoreLinesAndTheNoScoreNotice) {
  CPkScore& score = Pk().m_score;
  EXPECT_FALSE(score.HasData());
  score.SetNoScoreNotice();
  const std::string body = SquadEntry("Red", 2, 30, 1) + SectionEnd() + ArenaEntry("r1", 30, 1, 0) +
                           NumberField(23, 2, 4) + ArenaEntry("r2", 31, 1, 0) + SectionEnd() + SquadEntry("Blue", 1, 20, 1) +
                           SectionEnd() + ArenaEntry("b1", 20, 1, 0);
  Pk().ReadPKScore(Bytes(body), body.size(), {});
  EXPECT_TRUE(score.HasData());
  EXPECT_FALSE(score.NoScoreNoticeShown());  // new score data: the notice may show again
  // Two squad lines and three member lines: Red with r1 and r2, Blue with b1.
  EXPECT_EQ(CPKScoreWnd::LineCount(Pk().m_score), 5);
  auto* window = Open<CPKScoreWnd>();
  EXPECT_EQ(window->GetRowCount(), 5);
  EXPECT_GT(DrawnPixels(window), 0);
}

// A ranking entry's level bar, from the five score values the server sends (the level's floor,
// the next level's score, the current score, the last change, one unused) and the score level:
// the current score's share of the level, the change's part of it in the gain or the loss
// colour, the level left of the bar, the next one right of it and a signed change after them.
TEST_F(ArenaWnds, TheRankingsLevelBarShowsTheScoresShareItsLevelsAndTheChange) {
  using namespace datakit::arenaart;
  // The bar pictures are loaded beforehand, because each case draws only one frame before it reads
  // pixels.
  Preload({4342, 4344, 4345, 4346, 4347});
  struct Case {
    std::int32_t change;
    int gainAt;  // a bar column (of 40) in the gain colour, -1 none
    int lossAt;
    DWORD changeInk;  // the change's colour, 0 none
  };
  // The score 1500 between 1000 and 2000 fills half of the 40 columns, 20. A gain of 200 is 8
  // columns, the last ones of the share, 12 to 19, so column 16 shows it. A loss of 50 is 2
  // columns behind the share, 20 and 21.
  const Case cases[] = {{200, 16, -1, 0xFF00FCFF}, {-50, -1, 21, 0xFFFF6058}, {0, -1, -1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    // The fields follow the entry and so belong to it. The change is sent as an unsigned 4-byte
    // number, so -50 travels as its two's complement and has to be read back as signed.
    const std::string body = ArenaEntry("p0", 30, 1, 1) + NumberField(16, 3, 1) + NumberField(17, 1000, 4) +
                             NumberField(18, 2000, 4) + NumberField(19, 1500, 4) +
                             NumberField(20, static_cast<std::uint32_t>(c.change), 4) + NumberField(21, 0, 4);
    Pk().ReadScoreRank(Bytes(body), body.size(), {});
    auto* window = Open<CPKScoreRankWnd>();
    DrawFrame();
    const int left = window->m_nScreenX + 324;
    const int middle = window->m_nScreenY + 120 + 18;
    // Samples one pixel of the bar at half its height, counting columns from the bar's left edge.
    const auto at = [&](int column) { return Pixel(left + column, middle); };
    EXPECT_EQ(at(4), rendertest::Expand4444(kLevelValueColour)) << "the share of the level";
    EXPECT_NE(at(30), rendertest::Expand4444(kLevelValueColour)) << "beyond the share";
    if (c.gainAt >= 0) {
      EXPECT_EQ(at(c.gainAt), rendertest::Expand4444(kLevelGainColour)) << "the gain";
    }
    if (c.lossAt >= 0) {
      EXPECT_EQ(at(c.lossAt), rendertest::Expand4444(kLevelLossColour)) << "the loss";
    }
    // The glyphs' pixels in a colour, within the font pictures' colour steps.
    const auto inked = [&](int from, int to, DWORD ink) {
      // Compares the three colour bytes and leaves out the alpha. Each byte becomes an int before
      // the subtraction, since an unsigned difference below zero would wrap to a huge number.
      const auto near = [](DWORD a, DWORD b) {
        for (int shift = 0; shift < 24; shift += 8)
          if (std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) > 16) return false;
        return true;
      };
      int count = 0;
      for (int y = middle - 6; y < middle + 6; ++y)
        for (int x = window->m_nScreenX + from; x < window->m_nScreenX + to; ++x) count += near(Pixel(x, y), ink) ? 1 : 0;
      return count;
    };
    EXPECT_GT(inked(324 - 10, 324, 0xFFFFFFFF), 0) << "the level left of the bar";
    EXPECT_GT(inked(364, 364 + 10, 0xFFFFFFFF), 0) << "the next level right of it";
    // Each of the two inks must appear exactly when it belongs to the case. With a change of 0
    // neither may, so no number is drawn at all.
    for (const DWORD ink : {0xFF00FCFFu, 0xFFFF6058u})
      EXPECT_EQ(inked(364 + 10, 364 + 60, ink) > 0, ink == c.changeInk) << std::hex << ink;
    Destroy(window);
  }
}

// Ten entries fill one page exactly and must not offer a second one; the eleventh makes page 1,
// which is the last.
TEST_F(ArenaWnds, TheRankingPagesByTens) {
  struct Case {
    int entries;
    bool nextFirst;
  };
  for (const Case c : {Case{10, false}, Case{11, true}}) {
    std::string body;
    for (int i = 0; i < c.entries; ++i) body += ArenaEntry("p" + std::to_string(i), 10, 1, 1);
    Pk().ReadScoreRank(Bytes(body), body.size(), {});
    auto* window = Open<CPKScoreRankWnd>();
    EXPECT_FALSE(window->GetPrevious()->IsVisible()) << c.entries;
    EXPECT_EQ(window->GetNext()->IsVisible(), c.nextFirst) << c.entries;
    if (c.nextFirst) {
      Click(window, window->GetNext());
      EXPECT_EQ(window->GetPage(), 1);
      EXPECT_TRUE(window->GetPrevious()->IsVisible());
      EXPECT_FALSE(window->GetNext()->IsVisible());
      const CControl* next = window->GetNext();
      // The click goes to the place where the hidden button stands. The page has to stay at 1, or
      // it would turn past the last entry.
      pointer_->ClickAt(next->m_nScreenX + next->m_nWidth / 2, next->m_nScreenY + next->m_nHeight / 2);
      EXPECT_EQ(window->GetPage(), 1) << "the hidden button takes no click";
    }
    EXPECT_GT(DrawnPixels(window), 0);
    Destroy(window);
  }
}

// With VOREL_SCREENSHOT set to a path, the frame is saved there as a BMP file
// (docs/screenshots/arena-list.png and arena-board.png come from these two).
void SaveScreenshot(CGraphicD3Dn& graphic) {
  // Without the variable nothing is written and the tests only draw. Both callers save to the same
  // path, so only one of them should run when a picture is wanted.
  const char* path = std::getenv("VOREL_SCREENSHOT");
  if (path == nullptr) return;
  IDirect3DSurface8* back = nullptr;
  ASSERT_EQ(graphic.GetDevice()->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
  EXPECT_EQ(D3DXSaveSurfaceToFileA(path, D3DXIFF_BMP, back, nullptr, nullptr), D3D_OK);
  // GetBackBuffer hands out a counted reference, which has to be given back here.
  back->Release();
}

// The arena master's portrait stands left of his words, above the list's first row (y 97), in
// the list his number 7 names; a list whose number names no portrait leaves the place bare.
TEST_F(ArenaWnds, TheArenaMastersPortraitStandsLeftOfHisWords) {
  Preload({2800 + datakit::arenaart::kArenaMasterNumber});
  // Opens the list under the given NPC number, samples a grid of 8 rows and 7 columns where the
  // portrait belongs, and closes the window again so that the next call starts in the same state.
  const auto portraitPixels = [this](WORD npc) {
    const std::string body = ArenaEntry("Ann", 30, 1, 0);
    Pk().ReadSingleList(Bytes(body), body.size(), {npc, 0, 0});
    auto* window = Open<CSingleArenaWndS>(1);
    DrawFrame();
    std::vector<DWORD> pixels;
    for (int y = 20; y < 100; y += 10)
      for (int x = 25; x < 95; x += 10) pixels.push_back(Pixel(window->m_nScreenX + x, window->m_nScreenY + y));
    Destroy(window);
    return pixels;
  };
  // Number 0 gives the bare background. Of the 56 samples more than 42 must differ with number 7,
  // so a few stray pixels are not enough.
  const std::vector<DWORD> bare = portraitPixels(0);
  const std::vector<DWORD> master = portraitPixels(datakit::arenaart::kArenaMasterNumber);
  int changed = 0;
  for (std::size_t i = 0; i < bare.size(); ++i) changed += bare[i] != master[i] ? 1 : 0;
  EXPECT_GT(changed, static_cast<int>(bare.size()) * 3 / 4);
  // Drawn at 80 %, it ends above the first row.
  ITexture* portrait = tk::GetTex(3, 2800 + datakit::arenaart::kArenaMasterNumber);
  ASSERT_NE(portrait, nullptr);
  // The portrait starts at y 17 and the first row at 97, which leaves 80 pixels: a picture 100
  // high just fits after scaling.
  EXPECT_LE(17 + portrait->GetHeight() * 4 / 5, 97);
}

TEST_F(ArenaWnds, TheSingleListDrawsItsRowsForTheScreenshot) {
  std::string body;
  const char* names[] = {"风之子", "Ann", "Bob", "月影", "Kai", "雷霆", "Zed"};
  for (int i = 0; i < 7; ++i) body += ArenaEntry(names[i], 20 + 7 * i, i % 5, i % 5);
  Pk().ReadSingleList(Bytes(body), body.size(), {3, 0, 0});
  auto* window = Open<CSingleArenaWndS>(1);
  // The window is moved before the click, and the click finds row 2, Bob, at the new place because
  // ClickIn works from the window's current position.
  window->MoveScreen(200, 80);
  ClickIn(window, 30, 97 + 2 * 38 + 5);
  EXPECT_GT(DrawnPixels(window), 2000);
  SaveScreenshot(*graphic_);
}

TEST_F(ArenaWnds, TheBoardDrawsItsCellsPanelAndCommentaryForTheScreenshot) {
  CPkBoardMgr& board = GetPkBoardMgr();
  // The board's data sits behind a global accessor, so it is emptied here and again at the end, or
  // the groups would show up in another test.
  board.Clear();
  std::string levels;
  // The explicit length 4 keeps the zero bytes of the number, which would otherwise end the
  // literal after its first byte.
  const std::string level = std::string("\x01\0\0\0", 4) + "初赛" + '\0';
  TlvAppend(levels, 2, level.data(), level.size());
  board.ParseData(130, levels.data(), levels.size());
  for (DWORD number = 1; number <= 6; ++number) {
    std::string group;
    const std::string name = "选手" + std::to_string(number);
    // The name ends with a zero and the record's bytes follow it. The braces make a string of
    // exactly those byte values, not a repeated character.
    const std::string player = name + '\0' + std::string{1, 70, 1, 0, 3, 10, 0, 4, 2};
    // Group 1 names group 2 as its opponent and the others name group 1, so the broadcast of 选手1
    // below finds both sides.
    const std::string opponent = number == 1 ? "选手2" : "选手1";
    const DWORD one = 1;
    TlvAppend(group, 0, name.data(), name.size());
    TlvAppend(group, 1, &number, 4);
    TlvAppend(group, 2, &one, 4);
    TlvAppend(group, 3, player.data(), player.size());
    TlvAppend(group, 6, opponent.data(), opponent.size());
    board.ParseData(128, group.data(), group.size());
  }
  board.ParseData(132, "选手1", std::strlen("选手1"));
  for (int i = 0; i < 12; ++i) board.PushLivingMsg("第" + std::to_string(i + 1) + "回合：选手1击中了选手2");
  auto* window = Open<CPkBoardWnd>();
  window->MoveScreen(10, 10);
  EXPECT_EQ(window->GetPageCount(), 1);
  EXPECT_TRUE(board.GetMatch().BothKnown());
  // Each side of the broadcast fight has one player, so the panel needs a single row.
  EXPECT_EQ(window->GetPanelHeight(), CPkBoardWnd::kPanelBase + CPkBoardWnd::kPanelRowHeight);
  DrawFrame();
  EXPECT_GT(Changed(10, 10, 790, 590), 2000);
  SaveScreenshot(*graphic_);
  Destroy(window);
  board.Clear();
}

TEST_F(ArenaWnds, ABroadcastOfSevenAgainstThreeScrollsItsPanel) {
  CPkBoardMgr& board = GetPkBoardMgr();
  board.Clear();
  for (DWORD number = 1; number <= 2; ++number) {
    std::string group;
    const std::string name = number == 1 ? "A" : "B";
    TlvAppend(group, 0, name.data(), name.size());
    TlvAppend(group, 1, &number, 4);
    // Side A gets seven players and side B three. The longer side decides how many rows the open
    // panel has to scroll through.
    for (int p = 0; p < (number == 1 ? 7 : 3); ++p) {
      const std::string player = name + std::to_string(p) + '\0' + std::string{static_cast<char>(p == 0 ? 1 : 0), 50};
      TlvAppend(group, 3, player.data(), player.size());
    }
    const std::string opponent = number == 1 ? "B0" : "A0";
    TlvAppend(group, 6, opponent.data(), opponent.size());
    board.ParseData(128, group.data(), group.size());
  }
  board.ParseData(132, "A0", 2);
  auto* window = Open<CPkBoardWnd>();
  // The panel starts folded to one row; the switch opens it to five.
  EXPECT_EQ(window->GetPanelHeight(), CPkBoardWnd::kPanelBase + CPkBoardWnd::kPanelRowHeight);
  window->Update(false);
  ASSERT_TRUE(window->GetButton(CPkBoardWnd::kSwitch)->IsVisible());
  Click(window, window->GetButton(CPkBoardWnd::kSwitch));
  EXPECT_TRUE(window->IsExpanded());
  EXPECT_EQ(window->GetPanelHeight(), CPkBoardWnd::kPanelBase + 5 * CPkBoardWnd::kPanelRowHeight);
  // Seven rows with five in view can move by two. Each press moves one row, and at first row 2 the
  // down button disappears while the up button is there.
  for (int first = 0; first < 2; ++first) {
    EXPECT_EQ(window->GetFirstRow(), first);
    ASSERT_TRUE(window->GetButton(CPkBoardWnd::kDown)->IsVisible()) << first;
    Click(window, window->GetButton(CPkBoardWnd::kDown));
  }
  EXPECT_EQ(window->GetFirstRow(), 2);
  EXPECT_FALSE(window->GetButton(CPkBoardWnd::kDown)->IsVisible());
  EXPECT_TRUE(window->GetButton(CPkBoardWnd::kUp)->IsVisible());
  // Without a broadcast fight the bet button only explains itself.
  board.ParseData(132, "nobody", 6);
  Click(window, window->GetButton(CPkBoardWnd::kBet));
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"请先选择您要竞猜的竞赛单位"});
  Destroy(window);
  board.Clear();
}

// ---- The skill trainer ----

class SkillTrainer : public ArenaWnds {
 protected:
  // Gives the player a skill at a level. The entry starts zeroed, so the members not set here are
  // 0.
  void Own(int id, int level) {
    MagicEntry entry{};
    entry.record.id = static_cast<WORD>(id);
    entry.record.level = static_cast<BYTE>(level);
    entry.record.kind = 1;
    GetMagicDataMgr().Add(entry);
  }
  // A small skill table: 63 and 65 are active, 64 is passive, and 84 is there to be hidden. It has
  // no entry for 66, which a test can own all the same.
  void Table() {
    ASSERT_TRUE(self_->m_xmlPKMagicMgr.LoadXmlText(
        "<root>"
        "<magic Id=\"63\" Passive=\"0\" Name=\"a\"><level Lvl=\"30\" Money=\"100\" Reputation=\"5\">first</level></magic>"
        "<magic Id=\"64\" Passive=\"1\" Name=\"b\"><level Lvl=\"10\"/></magic>"
        "<magic Id=\"65\" Passive=\"0\" Name=\"c\"><level Lvl=\"10\"/></magic>"
        "<magic Id=\"84\" Passive=\"0\" Name=\"hidden\"><level Lvl=\"1\"/></magic>"
        "</root>"));
  }
};

TEST_F(SkillTrainer, TheListFollowsTheKindFilterAndHidesFourIds) {
  Table();
  // The skills are added out of order, while the list is expected in ascending order. 66 is
  // missing because the table does not know it; 84 is missing although it is both owned and in the
  // table.
  for (const int id : {84, 65, 64, 63, 66}) Own(id, 1);
  auto* window = Open<CPKSkillStudyNPCWndS>();
  EXPECT_EQ(window->GetIds(), (std::vector<int>{64}));
  // The window opens on the passive skills. Changing the flag is followed by UpdateToRealID, which
  // builds the list of ids anew.
  window->SetFlag(false);
  window->UpdateToRealID();
  EXPECT_EQ(window->GetIds(), (std::vector<int>{63, 65}));
  EXPECT_FALSE(window->GetScroll()->IsEnabled());
  EXPECT_GT(DrawnPixels(window), 0);
}

TEST_F(SkillTrainer, LearningNeedsAClickedRowAndSendsFourteenBytes) {
  Table();
  Own(63, 1);
  auto* window = Open<CPKSkillStudyNPCWndS>();
  window->SetFlag(false);
  window->UpdateToRealID();
  // The first press comes before any row is clicked and must send nothing.
  Click(window, Button(window, 487));
  EXPECT_TRUE(Sent(928).empty());
  ClickIn(window, 100, 102 + 10);
  EXPECT_EQ(window->GetClickedRow(), 0);
  Click(window, Button(window, 487));
  ASSERT_EQ(Sent(928).size(), 1u);
  // The skill's id travels in the header. The body is two zero bytes, which with the 12 bytes of
  // the header make the fourteen.
  EXPECT_EQ(Sent(928)[0].header.at6, 63);
  EXPECT_EQ(Sent(928)[0].body, std::string(2, '\0'));
  DrawFrame();
  EXPECT_EQ(window->GetDescription(), "first");
  // Rows start at y 102 and are 49 high, so y 161 is the second row. Only one skill is listed, so
  // the press after it must not send 63 once more.
  ClickIn(window, 100, 102 + 49 + 10);  // a row without a skill
  Click(window, Button(window, 487));
  EXPECT_EQ(Sent(928).size(), 1u);
}

// A talk menu that leaves its portrait at 0 shows the NPC's own: the trainer takes it from the
// NPC table, as the talk window does.
TEST_F(SkillTrainer, ThePortraitIsTheTalkedToNpcsOwn) {
  constexpr DWORD kTrainer = 4242;
  // The table gives this NPC portrait 7, and the window answers picture 2800 + 7. The table is
  // global and is cleared at the end of the test.
  g_NpcTable.Set(kTrainer, "武术教头", 7);
  TalkRecord().SetNpcId(static_cast<std::int32_t>(kTrainer));
  TalkRecord().m_wPortrait = 0;
  auto* window = Open<CPKSkillStudyNPCWndS>();
  EXPECT_EQ(window->GetPortrait(), 2807);
  Destroy(window);
  TalkRecord().m_wPortrait = 3;
  window = Open<CPKSkillStudyNPCWndS>();
  EXPECT_EQ(window->GetPortrait(), 2803) << "a portrait the menu names wins";
  g_NpcTable.Clear();
}

TEST_F(SkillTrainer, AnEmptyListSaysSoByJobAndEightSkillsScroll) {
  Table();
  // The only skill owned is the hidden 84, so the list is empty and the description speaks to the
  // player by job instead.
  Own(84, 1);
  self_->m_character.m_record.classId = 1;
  self_->m_character.m_record.arenaJob = 2;
  auto* window = Open<CPKSkillStudyNPCWndS>();
  DrawFrame();
  EXPECT_EQ(window->GetDescription(), "要学习更高深的魔法，只需要你不断的突破自己了，年轻的法师，去创造自己的传奇吧！");
  std::string xml = "<root>";
  // The eight skills are all passive because the window opens on the passive kind.
  for (int id = 63; id <= 70; ++id) xml += "<magic Id=\"" + std::to_string(id) + "\" Passive=\"1\"><level Lvl=\"1\"/></magic>";
  ASSERT_TRUE(self_->m_xmlPKMagicMgr.LoadXmlText(xml + "</root>"));
  for (int id = 63; id <= 70; ++id) Own(id, 1);
  window->UpdateToRealID();
  EXPECT_EQ(window->GetIds().size(), 8u);
  EXPECT_TRUE(window->GetScroll()->IsEnabled());
  // Eight skills are more than the window shows at once; the scroll bar can move by 2.
  EXPECT_EQ(window->GetScroll()->GetRange(), 2);
}

// The own record of a reply (0xFFFF) is appended to the ranking, complete or not, and told to
// the player.
TEST_F(ArenaWnds, TheOwnRecordReplyShowsThePlayersOwnStanding) {
  auto* window = Open<CVorelSortWndQ>();
  const auto reply = [&](int tab, WORD own, WORD total, const std::string& rows) {
    // The header carries the ranking as a bit, 1 shifted by the tab, then the own-record mark and
    // the server's total. OnReply gets header and rows as one block with their joint length.
    MsgHeader header{1 << tab, 1303, own, 0, total};
    std::string message(reinterpret_cast<const char*>(&header), sizeof header);
    window->OnReply((message + rows).c_str(), message.size() + rows.size());
  };
  // Byte 0x0C ends a field and 0x0D a row. The literals are split after each 0x0C because the
  // digits that follow would otherwise be read as part of the hex escape.
  const std::string ranked = "Ann\x0c" "30\x0c" "500\x0c" "1\x0d" "Bob\x0c" "20\x0c" "400\x0c" "2\x0d";
  const std::string own = "Hero\x0c" "10\x0c" "77\x0c" "9\x0d";
  reply(1, 0, 2, ranked);
  ASSERT_TRUE(window->GetList(1).IsComplete());
  reply(1, 0xFFFF, 2, own);
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"您在疯狂练级榜的竞赛中\n得分77\n排名9"});
  // The total was 2 and both rows were held, so the own row makes 3 without the ranking losing its
  // completeness.
  EXPECT_EQ(window->GetList(1).GetRowCount(), 3) << "a complete ranking takes the reply's row too";
  EXPECT_TRUE(window->GetList(1).IsComplete());

  // The other tab holds two rows of five, and the own row is appended there too.
  reply(0, 0, 5, ranked);
  reply(0, 0xFFFF, 5, own);
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"您在超级跑环榜的竞赛中\n得分77\n排名9"});
  EXPECT_EQ(window->GetList(0).GetRowCount(), 3);
}

}  // namespace
