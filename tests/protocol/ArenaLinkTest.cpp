// The arena messages with the arena manager and the live board behind them: what each
// sub-code reads, entering and leaving an arena with the shortcut bar's page, the result
// comment, the challenge sub-kind, and the board message sequence.
#include <utility>
#include <vector>

#include "support/ProtocolFixture.h"
#include "events/PkBoardMgr.h"
#include "gamedata/PKMgr.h"
#include "support/WireBytes.h"
#include "ui/WindowQ.h"
#include "ui/richtext/TextContext.h"
#include "ArenaStream.h"
#include "world/SelfHelper.h"

using testserver::ArenaEntry;
using testserver::NumberField;
using testserver::SectionEnd;
using testserver::SquadEntry;
using testserver::TlvItem;

namespace {

using wirebytes::U32;

// Builds messages and passes them straight to the handler, with no server script. Tests then read
// the manager's blocks, the commands recorded at the root and the recorded requests, each of which
// keeps its order.
class ArenaLink : public ProtocolTest {
 protected:
  void SetUp() override {
    ProtocolTest::SetUp();
    g_pSelfData->m_helper.SetStatus(8, true);
    // Static state: a page saved by an earlier test would otherwise be taken for one saved here.
    CPKMgr::s_nSavedPage = CPKMgr::kNothingSaved;
    // The root's shortcut bar shows its page 1 before any arena.
    auto* bar = new CCtrlWindowQ;
    // Entering an arena must save this 1, and leaving must bring it back.
    bar->m_nCurPage = 1;
    root_->AddControl(bar, -1);
    root_->m_pAccelWnd = bar;
    RecordRequests();
  }
  void TearDown() override {
    // The board is reached through a global accessor rather than the fixture, so its groups would
    // carry over into the next test.
    GetPkBoardMgr().Clear();
    CPKMgr::s_nSavedPage = CPKMgr::kNothingSaved;
    ProtocolTest::TearDown();
  }
  CPKMgr& Pk() { return g_pSelfData->m_pkMgr; }
  // An arena message: sub-code at +6, option flags at +7, NPC number at +8, extra at +10.
  std::string Arena(WORD id, int subCode, const std::string& body, int flags = 0, WORD npc = 0, WORD extra = 0) {
    // The shift binds tighter than the or: sub-code 13 with flags 1 gives 13 + 256 = 269, whose
    // low byte lands at +6 and high byte at +7.
    return Message(id, body, 0, static_cast<WORD>(subCode | flags << 8), npc, extra);
  }
  // Leaves out lParam so a whole sequence compares as id and word pairs; tests check lParam
  // through FindCommand.
  std::vector<std::pair<int, WPARAM>> Commands() const {
    std::vector<std::pair<int, WPARAM>> seen;
    for (const RootCommandSeen& c : commands_) seen.emplace_back(c.id, c.word);
    return seen;
  }
};

TEST_F(ArenaLink, EachSubCodeFillsItsBlockWithTheHeaderValues) {
  Handle(Arena(278, 13, ArenaEntry("a", 10, 1, 1) + ArenaEntry("b", 11, 2, 2), 1, 9, 60));
  EXPECT_EQ(Pk().m_single.GetCount(), 2);
  EXPECT_EQ(Pk().m_single.m_wNpcNumber, 9);
  EXPECT_EQ(Pk().m_single.m_byOptionFlags, 1);
  EXPECT_EQ(FindCommand(869)->word, 4u);
  Handle(Arena(278, 2, SquadEntry("S", 2, 20, 1)));
  // Squads and members come in separate messages but share m_group; storing the member must leave
  // the squad count at 1.
  Handle(Arena(278, 3, ArenaEntry("m", 20, 1, 1)));
  EXPECT_EQ(Pk().m_group.GetGroupCount(), 1);
  EXPECT_EQ(Pk().m_group.GetCount(), 1);
  Handle(Arena(278, 7, SquadEntry("T", 2, 20, 1)));
  EXPECT_EQ(Pk().m_match.GetThirdCount(), 1);
  Handle(Arena(278, 6, testserver::Field(12, "room")));
  EXPECT_EQ(Pk().m_room.GetCount(), 1);
  // One body holds both parts: squads up to the section end, then members.
  Handle(Arena(278, 11, SquadEntry("R", 1, 1, 1) + SectionEnd() + ArenaEntry("r", 1, 1, 1)));
  EXPECT_TRUE(Pk().m_score.HasData());
  EXPECT_EQ(Pk().m_score.GetMemberCount(0), 1);
  Handle(Arena(278, 12, ArenaEntry("top", 50, 1, 1)));
  EXPECT_EQ(Pk().m_rank.GetScoreCount(), 1);
  // Sub-code 13 filled m_single under id 278; under 280 it goes to m_challenger and is kept as the
  // sub-kind.
  Handle(Arena(280, 13, ArenaEntry("c", 10, 1, 1), 0, 4, 90));
  EXPECT_EQ(Pk().m_challenger.m_bySubKind, 13);
  EXPECT_EQ(Pk().m_challenger.m_wExtraValue, 90);
  EXPECT_EQ(Pk().m_challenger.GetCount(), 1);
}

TEST_F(ArenaLink, ShortMessagesAndAClearArenaFlagTouchNothing) {
  const std::string body = ArenaEntry("a", 10, 1, 1);
  std::string message = Arena(278, 1, body);
  // The extra word at +10 makes the header 12 bytes, so 11 bytes stop one short of it.
  Handle(message.substr(0, 11));
  g_pSelfData->m_helper.SetStatus(8, false);
  // The same message, now whole, so the cleared option is the one reason left to ignore it.
  Handle(message);
  Handle(Arena(280, 1, body));
  EXPECT_EQ(Pk().m_single.GetCount(), 0);
  EXPECT_EQ(Pk().m_challenger.GetCount(), 0);
  EXPECT_TRUE(commands_.empty());
}

TEST_F(ArenaLink, EnteringKeepsTheShortcutPageAndLeavingRestoresIt) {
  Handle(Arena(280, 5, SquadEntry("Red", 2, 20, 1) + SquadEntry("Blue", 2, 21, 1)));
  EXPECT_EQ(Pk().m_challenger.GetThirdCount(), 2);
  EXPECT_EQ(CPKMgr::s_nSavedPage, 1);
  // The order is part of the check: 871 comes twice, with 0 in the opening run and with 3 as the
  // last command.
  const std::vector<std::pair<int, WPARAM>> entry = {{869, 0}, {872, 0}, {870, 0}, {871, 0}, {873, 0},
                                                     {804, 2}, {882, 0}, {824, 0}, {871, 3}};
  EXPECT_EQ(Commands(), entry);
  // The arena shows shortcut page 2; the same command on leaving carries the saved 1.
  EXPECT_EQ(FindCommand(804)->lParam, 2);
  // Without this, FindCommand(804) below would find the command from entering.
  commands_.clear();
  g_pSelfData->m_character.m_record.state = 0x400000;
  Handle(Arena(278, 10, {}));
  EXPECT_EQ(g_pSelfData->m_character.m_record.state, 0u);  // either arena bit revives
  EXPECT_EQ(Pk().m_challenger.GetThirdCount(), 0);
  EXPECT_EQ(FindCommand(804)->lParam, 1);
  EXPECT_EQ(CPKMgr::s_nSavedPage, CPKMgr::kNothingSaved);
  // Leaving again with nothing saved restores no page but still hides the extra bar.
  commands_.clear();
  Handle(Arena(278, 10, {}));
  EXPECT_EQ(FindCommand(804), nullptr);
  EXPECT_EQ(FindCommand(882)->word, 2u);
}

TEST_F(ArenaLink, AnEmptyResultStoresAnEmptyCommentOfItsKind) {
  g_pSelfData->m_character.m_record.pkState = 21;
  // Plants an older text and other header values, so the test fails if an empty body leaves the
  // stored comment alone.
  Pk().SetServerComment("old", 3, {0, 7, 0});
  Handle(Arena(278, 9, {}, 7, 33));
  EXPECT_EQ(Pk().m_comment.GetCommString(), "");
  EXPECT_EQ(Pk().m_comment.m_byOptionFlags, 7);
  EXPECT_EQ(Pk().m_comment.m_wNpcNumber, 33);
  // FindCommand gives the first 871, with word 0; the second, with 5, must be the last command
  // sent.
  EXPECT_EQ(FindCommand(871)->word, 0u);
  EXPECT_EQ(commands_.back().id, 871);
  EXPECT_EQ(commands_.back().word, 5u);
}

TEST_F(ArenaLink, TheBoardFollowsItsMessagesAndAClearAsksAgain) {
  CPkBoardMgr& board = GetPkBoardMgr();
  Handle(Message(1122, TlvItem(0, "sub") + TlvItem(2, U32(1) + "one" + '\0'), 130));
  // Item 6 names "b", which arrives with the next message; both sides are known once the 132 for
  // "a" has been handled.
  Handle(Message(1122, TlvItem(0, "a") + TlvItem(1, U32(1)) + TlvItem(2, U32(1)) + TlvItem(6, "b"), 128));
  Handle(Message(1122, TlvItem(0, "b") + TlvItem(1, U32(2)) + TlvItem(2, U32(1)), 128));
  Handle(Message(1122, "live words", 131));
  Handle(Message(1122, "a", 132));
  EXPECT_EQ(board.GetLevelGroupCount(0), 2);
  EXPECT_TRUE(board.GetMatch().BothKnown());
  EXPECT_EQ(board.GetLiveMessages()->GetParagraphCount(), 1);
  // Checked before the clear, so a request caused by one of the first five messages cannot pass
  // for the answer to 133.
  EXPECT_TRUE(requests_.empty());
  Handle(Message(1122, {}, 133));
  EXPECT_EQ(board.GetGroupCount(), 0);
  // Comparing the whole list also rules out a second request; the one expected has no body.
  EXPECT_EQ(requests_, std::vector<std::string>{Message(1123)});
}

}  // namespace
