/*
 * Checks how a character's actions are timed, queued, interrupted and taken out again, and how hit
 * and slide data from the server turns into them. PushSNextAction either queues an action or
 * starts it at once, and PopSNextAction hands out the next one, with forced states ahead of the
 * pending command. Hits take two steps: ParseTargetData builds a chain from the bytes, and
 * ApplyTargetData carries it out and uses it up. The numbers this shows are read back from the
 * global magic show control. Configuration, team list and pools are shared as well, so tests that
 * change the first two put them back.
 */
#include "world/ActionQueue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "MagicKit.h"
#include "core/FixedPool.h"
#include "support/WorldFixture.h"
#include "world/GameWnd.h"
#include "world/MagicShowControl.h"
#include "world/MapArray.h"

namespace {

class ActionQueueTest : public WorldFixture {
 protected:
  void TearDown() override {
    // Only tests that called OpenNumberView have a view. The running shows are ended first, while
    // the view and the test's magic descriptions are still in place, and the base fixture is torn
    // down last.
    if (view_) {
      GetMagicShowControl().ClearShows();
      view_.reset();
      GetMagicShowControl().LoadDescBuffer(nullptr, 0, "none");
    }
    WorldFixture::TearDown();
  }
  // A world view where the hit numbers (501, and 565 in fights) make plain shows.
  void OpenNumberView() {
    const std::string magic = datakit::magic::BuildMagicFile(
        "effect 1 1 4 40 0 0 1 4 1 0\nmagic 501 0 number 0 0 0\nstage 1 1 0\nmagic 565 0 team 0 0 0\nstage 1 1 0\n");
    GetMagicShowControl().LoadDescBuffer(reinterpret_cast<const BYTE*>(magic.data()), magic.size(), "test");
    view_ = std::make_unique<CGameWnd>();
  }
  // A number shown over a character: its effect, the character, the number and how far the
  // show is lifted over where a show starts.
  struct NumberShow {
    int effect;
    DWORD id;
    int number;
    float raise;
  };
  // The number shows made since the last call; they end.
  static std::vector<NumberShow> TakeNumberShows() {
    // The values are copied out before ClearShows ends the shows they are read from. Because the
    // shows end here, a second call returns only what was made in between.
    std::vector<NumberShow> shows;
    for (const magic_show_t* show = GetMagicShowControl().GetRunning(); show != nullptr; show = show->next)
      shows.push_back({show->ref->kind, show->ref->caster, show->ref->values[0], kShowStartY - show->y});
    GetMagicShowControl().ClearShows();
    return shows;
  }
  static constexpr float kShowStartY = 16.0f;  // where a new show's first stage starts
  std::unique_ptr<CGameWnd> view_;
  // The braces set all other fields to zero, so a test fills in only what it needs.
  SNextAction Action(int kind) {
    SNextAction action{};
    action.kind = kind;
    return action;
  }
  // The entry is passed on as its raw 16 bytes: two DWORDs, two BYTEs and three WORDs. Entries can
  // be joined end to end to form a longer body.
  static std::vector<BYTE> Hit(DWORD id, DWORD state, BYTE kind, BYTE flags, WORD damage, WORD value = 0, WORD value2 = 0) {
    STargetEntry entry{id, state, kind, flags, damage, value, value2};
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&entry);
    return std::vector<BYTE>(bytes, bytes + sizeof(entry));
  }
};

TEST_F(ActionQueueTest, StartTimingBySpeed) {
  SetRow(kRowsPlayer + kActWalk, 8, 10);
  SetRow(kRowsPlayer + kActDeath, 12, 4);
  // Speed 0 takes the walk row's first number, 8. The other speeds start from its second: speed 1
  // gives 10, speed 51 gives 5, speed 100 gets down to 1 and -200 reaches 1000. A frame control of
  // 2 doubles the result, as from 10 to 20. Death would take 4 frames at speed 1 but is raised to
  // 12, whereas a walk may fall below its 8.
  const struct {
    int kind, speed, frameControl, frames;
  } cases[] = {
      {kActWalk, 0, 0, 8},   {kActWalk, 1, 0, 10},  {kActWalk, 51, 0, 5},  {kActWalk, 100, 0, 1},
      {kActWalk, -50, 0, 19}, {kActWalk, 1, 2, 20}, {kActWalk, 0, 2, 16},  {kActWalk, -200, 0, 1000},
      {kActDeath, 1, 0, 12},  // raised to the base
  };
  for (const auto& c : cases) {
    g_pGameData->GetConfig().m_nFrameControl = c.frameControl;
    SNextAction action = Action(c.kind);
    SActionState state{};
    state.Start(&action, 0, c.speed, 0);
    EXPECT_EQ(state.frameCount, c.frames) << c.kind << " at " << c.speed;
  }
  // The configuration is global, and the last cases may have left another value in it.
  g_pGameData->GetConfig().m_nFrameControl = 0;
}

TEST_F(ActionQueueTest, StartRowsByClassAndOutOfTable) {
  SetRow(kRowsMonster + kActAttack, 6, 0);
  SetRow(kRowsNpc + kActAttack, 9, 0);
  SNextAction attack = Action(kActAttack);
  SActionState state{};
  state.Start(&attack, 7, 0, 0);  // classes above 4 are monsters
  EXPECT_EQ(state.base, 6);
  // Class 2 uses the NPC rows, so the same attack now has a base of 9 and not 6.
  state.Start(&attack, 2, 0, 0);
  EXPECT_EQ(state.base, 9);
  for (int kind : {kActRouteStep, kActPlace}) {
    SNextAction route = Action(kind);
    // Start turns these two kinds into idle, while Set further down keeps kActPlace as it is.
    state.Start(&route, 0, 1, 0);
    EXPECT_EQ(state.kind, kActIdle);
  }
  SNextAction odd = Action(0x7F);  // a server byte far past the table
  state.Start(&odd, 1, 1, 0);
  // A kind without a row gets a base of 0 and a single frame, so the state stays usable and
  // nothing is read past the table.
  EXPECT_EQ(state.base, 0);
  EXPECT_EQ(state.frameCount, 1);
  SNextAction doodad = Action(kActPlace);  // doodad kind 21: row 153, past the table
  state.Set(&doodad, 1, 0);
  EXPECT_EQ(state.kind, kActPlace);
  EXPECT_EQ(state.frameCount, 1);
}

TEST_F(ActionQueueTest, PlayerHurtsAreThinnedUnlessForced) {
  SNextAction hurt = Action(kActHurt);
  Self().m_action.flags = kActFlagServer;  // a server walk: the hurt is queued, not started
  int queued = 0;
  for (int i = 0; i < 16; ++i) queued += Self().PushSNextAction(&hurt, 0);
  // Of 16 unforced hurts to the own character only one gets through.
  EXPECT_EQ(queued, 1);
  // The queue has to be empty again, since a hurt is refused while something is waiting in it.
  Self().DropQueuedActions(1);
  queued = 0;
  for (int i = 0; i < 3; ++i) queued += Self().PushSNextAction(&hurt, 1);
  EXPECT_EQ(queued, 1);  // forced passes the counter, but the queue is no longer empty

  CSimpleCharacter* monster = Registry().AddCharacter(1, 1, 300, 0);
  monster->m_record.looks.kind = kNodeMonster;
  monster->m_action.flags = kActFlagServer;
  // The thinning does not apply to a monster: its very first hurt is queued. The second is refused
  // because the first is still waiting.
  EXPECT_EQ(monster->PushSNextAction(&hurt, 0), 1);
  EXPECT_EQ(monster->PushSNextAction(&hurt, 0), 0);
}

TEST_F(ActionQueueTest, IdleHurtInterruptsAndSavesTheCurrentAction) {
  SNextAction hurt = Action(kActHurt);
  Self().m_action.kind = kActAttack;
  // With the counter at 15 the next hurt is the sixteenth, the one that is let through.
  Self().m_dwHurtCount = 15;
  // The 0 means that nothing was queued. The hurt started at once, and the attack it interrupted
  // was saved.
  EXPECT_EQ(Self().PushSNextAction(&hurt, 0), 0);
  EXPECT_EQ(Self().m_action.kind, kActHurt);
  EXPECT_EQ(Self().m_savedAction.kind, kActAttack);
  EXPECT_EQ(Self().RestoreSavedAction(), 1);
  EXPECT_EQ(Self().m_action.kind, kActAttack);
  // A saved action can be restored once, after which there is nothing left to go back to.
  EXPECT_EQ(Self().RestoreSavedAction(), 0);
}

TEST_F(ActionQueueTest, PendingCommandWaitsOutAFreshRefusal) {
  Self().GetPendingCommand().kind = kActWalk;
  Self().SetRefusalTick(static_cast<DWORD>(m_now));
  // 300 milliseconds after the refusal the command is still held back, and at 500 it is released.
  m_now += 300;
  SNextAction out{};
  EXPECT_EQ(Self().PopSNextAction(&out), 0);
  m_now += 200;
  EXPECT_EQ(Self().PopSNextAction(&out), 1);
  EXPECT_EQ(out.kind, kActWalk);
  // Taking the command out moves it to the last command and sets the pending one back to idle, so
  // it is not handed out twice.
  EXPECT_EQ(Self().GetLastCommand().kind, kActWalk);
  EXPECT_EQ(Self().GetPendingCommand().kind, kActIdle);
}

TEST_F(ActionQueueTest, ForcedStatesPopInOrder) {
  Self().m_record.state = kStateDead | kStateForce11;
  Self().GetPendingCommand().kind = kActWalk;
  SNextAction out{};
  ASSERT_EQ(Self().PopSNextAction(&out), 1);
  EXPECT_EQ(out.kind, kActDeath);
  EXPECT_EQ(out.magicId, 1);
  // The forced death comes before the waiting walk and also discards it, so the character does not
  // walk on afterwards.
  EXPECT_EQ(Self().GetPendingCommand().kind, kActIdle);
}

TEST_F(ActionQueueTest, FlushKeepsOnlyTheFirstDeath) {
  SNextAction walk = Action(kActWalk);
  walk.targetX = 9;
  walk.targetY = 8;
  SNextAction death = Action(kActDeath);
  Self().PushSNextAction(&walk, 0);
  death.magicId = 5;
  Self().PushSNextAction(&death, 0);
  death.magicId = 6;
  Self().PushSNextAction(&death, 0);
  Self().PushSNextAction(&walk, 0);
  // The queue was given a walk, two deaths and another walk. The death with number 5 stays, and
  // the later one with number 6 goes with the walks.
  EXPECT_EQ(Self().FlushActions(0), 1);
  ASSERT_NE(Self().GetQueueHead(), nullptr);
  EXPECT_EQ(Self().GetQueueHead()->magicId, 5);
  EXPECT_EQ(Self().GetQueueHead()->next, nullptr);
  // A flushed walk still takes effect on the position: the character stands at the walk's target.
  EXPECT_EQ(Self().GetTileX(), 9);
  // The dropped actions have gone back to the shared pool, and only the remaining death is in use.
  EXPECT_EQ(GetSNextActionPool().GetUsedCount(), 1u);
  Self().Clear();
}

TEST_F(ActionQueueTest, HitEntriesAddExtrasAndApplyToTheirCharacters) {
  Self().m_record.id = 1;
  CSimpleCharacter* monster = Registry().AddCharacter(2, 2, 200, 0);
  monster->m_record.looks.kind = kNodeMonster;
  monster->m_nFigureHeight = 160;
  std::vector<BYTE> body = Hit(200, 0x4, 2, 2, 30, 77);
  for (BYTE b : Hit(0, 0x2, 0x08, 0, 0)) body.push_back(b);  // extra: effect bit 1, extra type 2
  for (BYTE b : Hit(1, 0, 1, 2, 0, 90, 100)) body.push_back(b);
  OpenNumberView();
  STargetData* chain = nullptr;
  // One byte short of three entries, the whole body is refused and not read up to its last
  // complete entry.
  ParseTargetData(chain, body.data(), body.size() - 1, 1, 0);  // not a multiple of 16
  EXPECT_EQ(chain, nullptr);
  ParseTargetData(chain, body.data(), body.size(), 1, 0);
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(chain->entry.id, 1u);  // newest first
  // The two parts of the extra end up in different nodes: its effect bit in the newest and its
  // type in the one behind it.
  EXPECT_EQ(chain->effectFlags, 2u);
  EXPECT_EQ(chain->next->extraType, 0x08);
  // The own character's hit points are already set by the parsing, before the chain is applied.
  EXPECT_EQ(Self().m_record.hp, 90);
  EXPECT_EQ(Self().m_record.hpMax, 100);
  EXPECT_EQ(monster->GetLastAttacker(), 1u);

  EXPECT_EQ(ApplyTargetData(chain), 1);
  // Applying uses up the chain: the caller's pointer becomes null and the nodes return to their
  // pool.
  EXPECT_EQ(chain, nullptr);
  EXPECT_EQ(GetTargetDataPool().GetUsedCount(), 0u);
  EXPECT_EQ(monster->m_record.barValue, 77);
  EXPECT_EQ(monster->m_record.state, 0x4u);
  bool sawNumber = false;
  for (const NumberShow& e : TakeNumberShows()) {
    if (e.id == 200 && e.effect == 501) {
      sawNumber = true;
      EXPECT_EQ(e.number, 30);
      // A raise of 8 means that the show stands at y 8, where a plain one starts at 16.
      EXPECT_FLOAT_EQ(e.raise, 8.0f);
    }
  }
  EXPECT_TRUE(sawNumber);
}

// In a fight state the numbers over players of the own team (its leader or a member) and over
// the own character take 565, over anyone else 501; the team roles come from the game data.
TEST_F(ActionQueueTest, HitNumbersOfPlayersFollowTheTeamInFights) {
  Self().m_record.id = 1;
  // This value puts the own character into a fight state, without which the team would not matter
  // for the number.
  Self().m_record.pkState = 5;
  TeamMemberRecord leader{0, 1, 0, "队长"};
  TeamMemberRecord member{0, 0, 0, "队员"};
  g_pGameData->m_teamList.Add(leader);
  g_pGameData->m_teamList.Add(member);
  const struct {
    DWORD id;
    const char* name;
    int effect;
  } cases[] = {{200, "队长", 565}, {201, "队员", 565}, {202, "路人", 501}, {1, "", 565}};
  OpenNumberView();
  for (const auto& c : cases) {
    // The own character already exists under number 1, so only the other three are added. They are
    // matched to the team by name.
    if (c.id != 1) {
      CSimpleCharacter* player = Registry().AddCharacter(2, 2, c.id, 0);
      player->m_record.looks.kind = kNodePlayer;
      std::strcpy(player->m_record.texts.name, c.name);
    }
    const std::vector<BYTE> body = Hit(c.id, 0, 2, 2, 30);
    STargetData* chain = nullptr;
    ParseTargetData(chain, body.data(), body.size(), 1, 0);
    // Shows from the parsing or an earlier case are thrown away here, so those found below come
    // from ApplyTargetData.
    TakeNumberShows();
    ApplyTargetData(chain);
    bool sawNumber = false;
    for (const NumberShow& e : TakeNumberShows()) {
      if (e.number != 30) continue;
      sawNumber = true;
      EXPECT_EQ(e.effect, c.effect) << c.name;
    }
    EXPECT_TRUE(sawNumber) << c.name;
  }
  g_pGameData->m_teamList.Clear();
  Self().Clear();
}

TEST_F(ActionQueueTest, DeathEntryKillsTheOwnCharacterOnce) {
  Self().m_record.id = 1;
  // The entry has no damage, and its flag value of 1 marks the death, where the hits with numbers
  // above use 2.
  std::vector<BYTE> body = Hit(1, 0, 0, 1, 0);
  STargetData* chain = nullptr;
  ParseTargetData(chain, body.data(), body.size(), 9, 0);
  ApplyTargetData(chain);
  EXPECT_TRUE(Self().IsDead());
  ASSERT_NE(Self().GetQueueHead(), nullptr);
  EXPECT_EQ(Self().GetQueueHead()->kind, kActDeath);
  Self().Clear();
}

TEST_F(ActionQueueTest, SlidesMoveCharactersAtTheKeyTile) {
  CSimpleCharacter* node = Registry().AddCharacter(4, 4, 70, 0);
  node->m_nTileX = node->m_nTileY = 4;
  // The bytes are little-endian: number 70 in four bytes, then the target x 9 and y 6 in two bytes
  // each.
  const BYTE entries[] = {70, 0, 0, 0, 9, 0, 6, 0, 0, 0, 0, 0, 71, 0, 0, 0};
  // The character stands at (4, 4), so a slide for (5, 5) passes it by although its number is in
  // the data.
  PushSlides(entries, sizeof(entries), 5, 5);  // the key tile is elsewhere
  EXPECT_EQ(node->m_pQueueHead, nullptr);
  PushSlides(entries, sizeof(entries), 4, 4);
  ASSERT_NE(node->m_pQueueHead, nullptr);
  EXPECT_EQ(node->m_pQueueHead->targetX, 9);
  EXPECT_EQ(node->m_pQueueHead->detail, 5);
  EXPECT_EQ(node->m_record.serverTileY, 6);
}

TEST_F(ActionQueueTest, FaceActionKeys) {
  const RecordedConnection connection;
  Self().m_record.direction = 3;
  SelectFaceAction('1');
  SelectFaceAction('4');
  SelectFaceAction('7');
  // Only the keys 1 and 4 send a message. The key 7 sends none and leaves its action as the
  // pending command.
  ASSERT_EQ(connection.Ids(), (std::vector<WORD>{3021, 3021}));
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(connection.sent[i].at6, (std::vector<int>{23, 12})[i]);
    EXPECT_EQ(connection.sent[i].at10, 3);  // the own facing
  }
  EXPECT_EQ(Self().GetPendingCommand().kind, 15);
  Self().m_record.looks.costume = 125;
  Self().m_record.looks.back = 99;
  Self().m_record.looks.weapon = 101;
  SelectFaceAction('5');
  // The dance needs costume, back and weapon to fit together. Changing the weapon from 101 to 100
  // is enough to break the suit.
  EXPECT_EQ(Self().GetPendingCommand().kind, kActDance);
  Self().m_record.looks.weapon = 100;
  EXPECT_FALSE(HasDanceSuit(Self().m_record.looks));
}

}  // namespace
