// The own character's requests with their pacing, and the replies, refusals, record,
// experience, level, auto-fight and timed-entry messages.
#include "GameTables.h"
#include "gamedata/CharInfo.h"
#include "items/PetWndQ.h"
#include "protocol/WorldMsgHelpers.h"
#include "world/ActionQueue.h"
#include "support/WorldMsgFixture.h"
#include "world/AutoPlay.h"
#include "world/MagicShowControl.h"
#include "world/MagicStage.h"
#include "world/MagicView.h"
#include "world/MailWalker.h"
#include "world/SelfHelper.h"

using namespace testserver;

namespace {

class OwnChar : public WorldMsgTest {
 protected:
  static constexpr DWORD kConfirmedUseFlag = 2;  // the flag of a cast the server confirmed
  // The header is the first 12 bytes of a captured message: a 32-bit value followed by four 16-bit
  // words, the id first. Comparing it whole checks the id, the value and the parameters together.
  static std::string Header(const ReceivedMessage& m) { return m.raw.substr(0, 12); }
  static std::string Hdr(std::int32_t value, WORD id, WORD p1, WORD p2, WORD p3) {
    const MsgHeader h{value, id, p1, p2, p3};
    return std::string(reinterpret_cast<const char*>(&h), sizeof h);
  }
  // A hit entry on a character.
  static std::string Hit(DWORD id, WORD damage) {
    STargetEntry entry{};
    entry.id = id;
    entry.damage = damage;
    return Bytes(&entry, sizeof entry);
  }
};

// Statuses 1 to 32 go out in group 23 under their own number, and 33 to 55 in group 42 counted
// from 1 again, so 55 becomes 23. Numbers 0 and 56 lie outside both groups and are refused.
TEST_F(OwnChar, StatusExGroupsAndBounds) {
  // Status n is held in bit n - 1, so bit 4 stands for status 5 and the request for it is refused
  // although its number is in range.
  Self().m_record.statusMask1 = 1u << 4;  // status 5 is held
  struct Case {
    int n;
    int p1;  // 0: nothing is sent
    int p2;
  };
  const Case cases[] = {{0, 0, 0}, {1, 23, 1}, {32, 23, 32}, {33, 42, 1}, {55, 42, 23}, {56, 0, 0}, {5, 0, 0}};
  std::vector<std::string> expected;
  const auto got = Capture(
      [&] {
        for (const Case& c : cases) {
          SCOPED_TRACE(c.n);
          EXPECT_EQ(g_pGameControl->SEND_Player_StatusEx(c.n) >= 0, c.p1 != 0);
          if (c.p1 != 0) expected.push_back(Hdr(0, 1538, static_cast<WORD>(c.p1), static_cast<WORD>(c.p2), 0));
        }
      },
      4);
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(Header(got[i]), expected[i]);
}

// Both arguments share one byte: 15 fills four bits and 3 fills two, which gives 11111100, or 252.
// The value 16 would need a fifth bit and is refused, as is a second argument of 0.
TEST_F(OwnChar, RankAppearPacksItsByteOrRefuses) {
  EXPECT_LT(g_pGameControl->SEND_Player_RankAppear(16, 1), 0);
  EXPECT_LT(g_pGameControl->SEND_Player_RankAppear(1, 0), 0);
  const auto got = Capture([&] { g_pGameControl->SEND_Player_RankAppear(15, 3); }, 1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(Header(got[0]), Hdr(0, 1043, 252, 0, 0));
}

TEST_F(OwnChar, MovementRequestsMarkTheWaitAndPace) {
  // The wait comes out 10 ms shorter than the table's product: 15 × 40 = 600 gives 590 for the
  // walk, and 9 × 40 = 360 gives 350 for the run. The magic and item attacks wait 880 ms here.
  g_pClientData->m_charInfo.rows[1].value[4] = 15;  // walk: 15 × 40 ms
  g_pClientData->m_charInfo.rows[2].value[4] = 9;   // run
  struct Case {
    const char* name;
    std::function<void()> send;
    int kind;
    DWORD wait;
    std::string header;
    std::string body;
  };
  const Case cases[] = {
      {"walk", [] { g_pGameControl->SEND_Player_Walk(300, 301); }, 1, 590, Hdr(0, 3011, 0, 300, 301), ""},
      {"run", [] { g_pGameControl->SEND_Player_Run(302, 303); }, 2, 350, Hdr(0, 3013, 0, 302, 303), ""},
      {"magic", [] { g_pGameControl->SEND_Player_Attack_Magic(77, 5, 6, 36); }, 4, 880, Hdr(77, 3017, 36, 5, 6), ""},
      {"item", [] { g_pGameControl->SEND_Player_Attack_Item(0x01020304, 12, 7, 8, 99); }, 4, 880,
       Hdr(99, 1006, 12, 7, 8), std::string("\x04\x03\x02\x01", 4)},
  };
  std::vector<ReceivedMessage> got = Capture(
      [&] {
        for (const Case& c : cases) {
          SCOPED_TRACE(c.name);
          // The wait is cleared and the move mode set before each request, so the checks below
          // prove that this very request marked the wait and reset the mode, not the one before
          // it.
          Self().SetWaitReply(0);
          Self().SetMoveMode(1);
          c.send();
          EXPECT_TRUE(Self().IsWaitingReply());
          EXPECT_EQ(Self().GetMoveMode(), 0);
          EXPECT_EQ(Self().m_nRequestKind, c.kind);
          EXPECT_EQ(Self().m_dwRequestDue, now_ + c.wait);
          EXPECT_EQ(GetMagicShowControl().GetStamp(c.kind), static_cast<int>(now_)) << "the use is stamped";
          // The clock moves between cases so that each stamp and due time belongs to one request
          // only.
          now_ += 5;
        }
      },
      4);
  ASSERT_EQ(got.size(), 4u);
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(Header(got[i]), cases[i].header) << cases[i].name;
    EXPECT_EQ(got[i].body, cases[i].body) << cases[i].name;
  }
  // Four steps of 5 ms have passed since the first case. The magic attack was the third case, sent
  // at start + 10, which is now_ - 10; a tick noted by the item attack would be now_ - 5.
  EXPECT_EQ(Self().m_dwMagicRequestTick, now_ - 10) << "skill 36 notes its tick, the item attack does not";
}

// A speed above 10 is multiplied by 40 ms, so 11 waits 440 and 30 waits 1200. Speeds 5 and 10 both
// wait 880 instead of their product, which makes 10 and 11 the two sides of the boundary.
TEST_F(OwnChar, AttackPaceFollowsRecordByte12) {
  struct Case {
    BYTE speed;
    DWORD wait;
  };
  const Case cases[] = {{5, 880}, {10, 880}, {11, 440}, {30, 1200}};
  const auto got = Capture(
      [&] {
        for (const Case& c : cases) {
          Self().m_record.attackSpeed = c.speed;
          g_pGameControl->SEND_Player_Attack(3, 55, 9, 2);
          EXPECT_EQ(Self().m_dwRequestDue, now_ + c.wait) << int(c.speed);
          EXPECT_EQ(Self().m_nRequestKind, 3);
        }
      },
      4);
  ASSERT_EQ(got.size(), 4u);
  // The last word packs two arguments: the first, 3, in the low byte and the last, 2, in the high
  // byte.
  EXPECT_EQ(Header(got[0]), Hdr(55, 3014, 9, 0, 0x0203));
}

TEST_F(OwnChar, PlainRequestsAreByteExact) {
  const auto got = Capture(
      [&] {
        g_pGameControl->SEND_Player_Turn(6);
        g_pGameControl->SEND_Player_Face_Action(4, 9, 1234);
        g_pGameControl->SEND_Player_Quest_Magic(1, 2, 0x00050006);
        g_pGameControl->SEND_Lock(1, 0x00010002);
        g_pGameControl->SEND_CharEquip_Oper(3, 4);
        g_pGameControl->SEND_Option_Choice(2);
        g_pGameControl->SEND_DarkContract_Oper(0x00070008, -2);
        g_pGameControl->SEND_Accel_Query();
        g_pGameControl->SEND_Look_Player_Info(42, 1, 2, 3);
      },
      9);
  // Arguments wider than a word are split with the low half first: 0x00050006 goes out as 6, 5 and
  // 0x00070008 as 8, 7. The quest magic also packs its two small numbers into one word, 1 low and
  // 2 high, as 0x0201.
  const std::string expected[] = {
      Hdr(0, 3010, 0, 0, 6),   Hdr(1234, 3021, 4, 0, 9),   Hdr(0, 3018, 0x0201, 6, 5),
      Hdr(0, 1019, 1, 2, 1),   Hdr(0, 26, 3, 4, 0),        Hdr(0, 289, 0, 0, 2),
      Hdr(-2, 1104, 8, 7, 0),  Hdr(0, 872, 0, 0, 0),       Hdr(42, 82, 1, 2, 3),
  };
  ASSERT_EQ(got.size(), 9u);
  for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(Header(got[i]), expected[i]) << i;
  EXPECT_TRUE(Self().m_nRequestKind == 0) << "these requests change no pacing";
}

// The parameter's high word selects a variant of the skill, and the two messages map it
// differently. Skill 2 with 34027 becomes 250 in the reply but 15 in the action; in these rows the
// results from 248 up appear for the reply alone. Skill 9 has no variant here and passes through
// unchanged.
TEST_F(OwnChar, ReplySkillVariants) {
  struct Case {
    int skill;
    WORD high;
    int reply;   // 416
    int action;  // 417
  };
  const Case cases[] = {
      {2, 2914, 15, 15},    {2, 15120, 16, 16},  {2, 34027, 250, 15}, {2, 34046, 248, 15}, {2, 6745, 253, 15},
      {2, 6743, 255, 15},   {2, 1, 2, 15},       {72, 6745, 15, 15},  {72, 34048, 248, 15}, {50, 6742, 254, 39},
      {50, 15119, 41, 41},  {50, 34026, 251, 39}, {50, 34047, 249, 39}, {50, 6744, 252, 39}, {50, 1, 39, 39},
      {65, 15119, 40, 40},  {65, 6742, 254, 40}, {65, 34045, 249, 40}, {9, 15120, 9, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.skill) + "/" + std::to_string(c.high));
    EXPECT_EQ(protocol::ReplySkillVariant(c.skill, c.high), c.reply);
    EXPECT_EQ(protocol::ActionSkillVariant(c.skill, c.high), c.action);
  }
}

TEST_F(OwnChar, ReplyPhaseOneGivesHitsToTheActionAndAnswersTheShow) {
  CSimpleCharacter* monster = Appear(500, 101, 100);
  ASSERT_NE(monster, nullptr);
  TakeCalls();
  Self().SetWaitReply(1);
  // An attack has to be running before the reply arrives, because the reply's hits are hung on the
  // current action's chain.
  SNextAction attack{};
  attack.kind = kActAttack;
  Self().m_action.Start(&attack, 0, 1, 0);
  std::int32_t target = 500;
  // The message's first word 0x0201 means phase 1 of skill 2, and the high word 15120 turns skill
  // 2 into its variant 16. The use is therefore recorded as 16, the number under which the
  // confirmation looks for it.
  DWORD parameter = (15120u << 16) | 3;
  GetMagicShowControl().OnMagicUse(16);
  Handle(Message(416, Bytes(&target, 4) + Bytes(&parameter, 4) + Hit(500, 12) + "xyz", 0, 0x0201, 8, 9));
  EXPECT_FALSE(Self().IsWaitingReply());
  EXPECT_EQ(Self().GetMoveMode(), 1);
  EXPECT_EQ(Self().m_dwSkillTarget, 500u);
  ASSERT_NE(Self().m_action.hitChain, nullptr) << "the whole entry, not the three stray bytes";
  EXPECT_EQ(Self().m_action.hitChain->next, nullptr);
  EXPECT_EQ(Self().m_action.hitChain->entry.damage, 12);
  EXPECT_EQ(GetMagicShowControl().GetCurrentUse().flags, kConfirmedUseFlag) << "the cast of skill 16 is confirmed";
  // The show control is shared beyond this test, so its recorded use is cleared here.
  GetMagicShowControl().Reset();
}

// The own skill stage waits for the reply: the first phase starts it toward the reply's tile
// (+8, +10) with the final tile that the parameter packs, and hands it the reply's hits; a later
// reply finds it under way and changes neither tile.
TEST_F(OwnChar, AReplyStartsTheOwnSkillStage) {
  const std::vector<BYTE> charInfo = datakit::BuildCharInfo();
  ASSERT_TRUE(ParseCharInfo(charInfo.data(), charInfo.size(), g_pClientData->m_charInfo));
  Appear(500, 106, 100);
  CMagicStageAttack* stage = CreateStage(kSelfId, 52);
  ASSERT_NE(stage, nullptr);
  // The stage is attached to the own character first, since the reply reaches it through there. It
  // must still be unstarted at this point, or the later check would not show that the reply
  // started it.
  Self().SetMagicCase(stage);
  ASSERT_FALSE(stage->IsStarted());
  std::int32_t target = 500;
  DWORD parameter = 100u << 16 | 105;  // the final tile (105, 100)
  // The word 1 | 52 << 8 carries the phase in its low byte and the skill in its high byte. The
  // final tile packs x in the low half and y in the high half of the parameter.
  Handle(Message(416, Bytes(&target, 4) + Bytes(&parameter, 4) + Hit(500, 12), 0, 1 | 52 << 8, 106, 100));
  EXPECT_TRUE(stage->IsStarted());
  EXPECT_EQ(std::make_pair(stage->DestX(), stage->DestY()), std::make_pair(106, 100));
  EXPECT_EQ(std::make_pair(stage->FinalX(), stage->FinalY()), std::make_pair(105, 100));
  ASSERT_NE(stage->CapturedHits(), nullptr) << "the reply's hits go with the stage";
  EXPECT_EQ(stage->CapturedHits()->entry.damage, 12);

  // The second reply is phase 2 and names other tiles, (95, 95) and (90, 90), so an overwrite of
  // either stored tile would show.
  parameter = 90u << 16 | 90;
  Handle(Message(416, Bytes(&target, 4) + Bytes(&parameter, 4), 0, 2 | 52 << 8, 95, 95));
  EXPECT_EQ(std::make_pair(stage->DestX(), stage->DestY()), std::make_pair(106, 100));
  EXPECT_EQ(std::make_pair(stage->FinalX(), stage->FinalY()), std::make_pair(105, 100));
  Self().ClrMagicCase();
}

// A held skill of one's own plays four and a half times its frames while it waits for the
// server; its confirmation ends it at the next frame.
TEST_F(OwnChar, AConfirmedHeldSkillEndsAtTheNextFrame) {
  OpenView({12});
  Self().SetTile(100, 100);
  // The cast is only queued here; the next step of the view turns it into the running action.
  Self().GetPendingCommand() = MagicCast(102, 100, 0, 12, 0);
  view_->PlayerDoNextStep();
  ASSERT_EQ(Self().m_action.kind, kActMagic);
  ASSERT_EQ(Self().m_action.value, 1) << "a held skill";
  // A frame is processed before the reply to show that the skill does not end by itself. The frame
  // after the reply then ends it, so the change comes from the confirmation.
  view_->DealPlayer();
  ASSERT_EQ(Self().m_action.kind, kActMagic) << "still waiting for the server";
  std::int32_t target = 0;
  DWORD parameter = 0;
  Handle(Message(416, Bytes(&target, 4) + Bytes(&parameter, 4), 0, 1 | 12 << 8, 102, 100));
  view_->DealPlayer();
  EXPECT_EQ(Self().m_action.kind, kActIdle);
}

TEST_F(OwnChar, ReplyPhaseTwoPerSkill) {
  struct Case {
    int skill;
    int timedEffect;  // 0: none
  };
  // Phase 2 confirms the cast for each skill, but only 14 and 12 add a timed effect, 514 and 516,
  // running from the own character to the reply's target.
  const Case cases[] = {{8, 0}, {11, 0}, {14, 514}, {12, 516}, {100, 0}};
  OpenView({514, 516});
  Appear(5, 101, 101);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skill);
    std::int32_t target = 5;
    DWORD parameter = 0x00010003;
    GetMagicShowControl().OnMagicUse(c.skill);
    Handle(Message(416, Bytes(&target, 4) + Bytes(&parameter, 4), 0, static_cast<WORD>(2 | c.skill << 8), 0, 0));
    EXPECT_EQ(GetMagicShowControl().GetCurrentUse().flags, kConfirmedUseFlag) << "the cast is confirmed";
    // The shows are taken out for each case, so the count covers this reply alone.
    const auto shows = TakeShows();
    ASSERT_EQ(shows.size(), c.timedEffect != 0 ? 1u : 0u);
    if (c.timedEffect != 0) {
      EXPECT_EQ(shows[0].effect, c.timedEffect);
      EXPECT_EQ(shows[0].object, kSelfId);
      EXPECT_EQ(shows[0].target, 5u);
    }
  }
}

TEST_F(OwnChar, RefusedMoveRepairs) {
  grid_->LoadMap("1");  // no file: the open fallback map
  grid_->SetBlocked(130, 100);
  struct Case {
    const char* name;
    int kind;
    int x;
    int y;
    int tileX;  // the tile afterwards
    bool walkBack;
  };
  // The server's tile decides the repair. The same tile cancels the pending walk; one 5 tiles off
  // queues a walk there; one 50 tiles off moves the character at once; a blocked one leaves tile,
  // offset and pending command as they were.
  const Case cases[] = {
      {"equal", 3, 100, 100, 100, false}, {"near", 4, 105, 96, 100, false},
      {"far", 3, 150, 100, 150, false},   {"blocked", 4, 130, 100, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Self().SetTile(100, 100);
    Self().SetPixelOffset(5, 5);
    Self().GetPendingCommand().kind = kActWalk;
    Self().SetWaitReply(1);
    TakeCalls();
    Handle(Message(418, "", 0, static_cast<WORD>(c.kind), static_cast<WORD>(c.x), static_cast<WORD>(c.y)));
    EXPECT_FALSE(Self().IsWaitingReply());
    EXPECT_EQ(Self().m_dwRefusalTick, now_);
    EXPECT_EQ(Self().GetTileX(), c.tileX);
    const bool queued = Self().m_pQueueHead != nullptr;
    EXPECT_EQ(queued, std::string(c.name) == "near");
    if (queued) {
      EXPECT_EQ(Self().m_pQueueHead->kind, kActWalk);
      EXPECT_EQ(Self().m_pQueueHead->detail, 5);
      EXPECT_EQ(Self().m_pQueueHead->flags, kActFlagServer);
      EXPECT_EQ(Self().m_pQueueHead->targetX, 105);
    }
    EXPECT_EQ(Self().GetPendingCommand().kind, std::string(c.name) == "equal" ? kActIdle : kActWalk);
    // The pixel offset is cleared where the character is settled on a tile at once, in the equal
    // and far cases. In the near case it stays, as the queued walk has yet to run.
    EXPECT_EQ(Self().GetPixelX(), std::string(c.name) == "near" || std::string(c.name) == "blocked" ? 5 : 0);

    // A walk left in the queue would make the next case look queued too.
    Self().DropQueuedActions(1);
  }
}

TEST_F(OwnChar, RefusedSkillsRollBack) {
  CMagicShowControl& uses = GetMagicShowControl();
  // The order matters: 4 is cast and confirmed before 9 replaces it as the current use, which
  // gives the refusal of 9 a previous use to return to.
  uses.OnMagicUse(4);
  uses.SetLastUseFlags(4, kConfirmedUseFlag);  // a confirmed cast stays as the previous use
  uses.OnMagicUse(9);
  Handle(Message(418, "", 0, 1 | 9 << 8));
  EXPECT_EQ(uses.GetCurrentUse().kind, 4u) << "the refused cast of 9 gives way to the previous one";
  // The flag is set again so that a rollback would be visible. The next refusal has a zero skill
  // byte and must leave it; the one after names skill 4 and clears it.
  uses.SetLastUseFlags(4, kConfirmedUseFlag);
  Handle(Message(418, "", 0, 1));
  EXPECT_EQ(uses.GetCurrentUse().flags, kConfirmedUseFlag) << "no skill: nothing is rolled back";
  Handle(Message(418, "", 0, 2 | 4 << 8));
  EXPECT_EQ(uses.GetCurrentUse().flags, 0u) << "the refused cast of 4 is rolled back";
  uses.Reset();
}

// The own casts wait for their reply with a held show: the reply answers the show of its skill,
// a refusal of kind 2 ends every show still waiting.
TEST_F(OwnChar, RepliesAnswerTheShowsThatWait) {
  OpenView("effect 1 1 4 40 0 0 1 4 1 0\nmagic 8 0 a 0 0 0\nstage 1 1 0\nmagic 11 0 b 0 0 0\nstage 1 1 0\n"
           "magic 12 0 c 0 0 0\nstage 1 1 0\n");
  // Three shows are put on hold, but only 8 and 11 get a reply. Skill 12 is the control: it must
  // keep its hold through both replies and end only with the refusal.
  magic_show_t* eight = CreateMagicOnView(8, kMagicHold, kSelfId, 0);
  magic_show_t* eleven = CreateMagicOnView(11, kMagicHold, kSelfId, 0);
  magic_show_t* twelve = CreateMagicOnView(12, kMagicHold, kSelfId, 0);
  ASSERT_TRUE(eight != nullptr && eleven != nullptr && twelve != nullptr);
  std::int32_t target = 5;
  DWORD parameter = 0x00010003;
  for (int skill : {8, 11}) Handle(Message(416, Bytes(&target, 4) + Bytes(&parameter, 4), 0, static_cast<WORD>(2 | skill << 8)));
  EXPECT_EQ(eight->ref->flags & kMagicHold, 0u);
  EXPECT_EQ(eight->ref->target, 5u);
  EXPECT_EQ(eight->value, 0x00010003) << "skill 8 takes the parameter";
  EXPECT_EQ(eight->ref->flags & kMagicEnding, 0u);
  EXPECT_NE(eleven->ref->flags & kMagicEnding, 0u) << "skill 11 is marked ending";
  EXPECT_NE(twelve->ref->flags & kMagicHold, 0u) << "another skill's show still waits";
  Handle(Message(418, "", 0, 2 | 12 << 8));
  EXPECT_NE(twelve->ref->flags & kMagicEnding, 0u);
}

TEST_F(OwnChar, LevelUpShowsAndResetsTheStatistics) {
  std::strcpy(Self().m_record.characterName, "Hero");
  Self().m_record.hp = 40;
  Self().m_record.mp = 30;
  struct Case {
    int from;
    int to;
  };
  const Case cases[] = {{58, 59}, {59, 60}, {19, 20}, {60, 60}};
  OpenView({350, 353, 517});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    // Moving the clock gives each case its own start tick, so a level message that failed to
    // restart the statistics would be noticed.
    now_ += 10;
    Self().m_record.level = static_cast<BYTE>(c.from);
    Handle(Message(45, "", static_cast<std::int32_t>(kSelfId), static_cast<WORD>(c.to), 3, 4));
    EXPECT_EQ(Self().m_record.level, c.to);
    const bool rose = c.to > c.from;
    EXPECT_EQ(GetAutoPlay().GetStatistics().startTick, static_cast<DWORD>(now_))
        << "every level message restarts the assistant's statistics, a repeated one too";
    const auto shows = TakeShows();
    ASSERT_EQ(shows.size(), rose ? 3u : 0u);
    if (!rose) continue;
    EXPECT_EQ(LastChatLine(5), "你升级了");
    EXPECT_EQ(shows[0].effect, 350);
    EXPECT_EQ(shows[1].effect, 353);
    EXPECT_EQ(shows[2].effect, 517);
    EXPECT_FLOAT_EQ(shows[2].x, 0.05f * 114) << "no frame duration: the default rate";
    EXPECT_FLOAT_EQ(shows[2].vy, 0.05f * 4);
    // The third show carries the character's values in its general fields: the 40 hit points and
    // 30 magic points set above.
    EXPECT_EQ(shows[2].blasted, 40);
    EXPECT_EQ(shows[2].value, 30);
  }
  Appear(600, 101, 101);
  // For another character only effect 350 is shown, without the two further effects of the own
  // rise. The own level is still 60 from the last case.
  Handle(Message(45, "", 600, 99));
  const auto shows = TakeShows();
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_EQ(shows[0].effect, 350);
  EXPECT_EQ(Self().m_record.level, 60) << "another's level leaves the own alone";
}

TEST_F(OwnChar, ExperienceAttributeAndEntries) {
  std::int32_t gain = 250;
  // The message value is the new total, 9000, which replaces the stored experience; the first word
  // is the gain, 250, and is used for the chat line.
  Handle(Message(44, "", 9000, static_cast<WORD>(gain), 0));
  EXPECT_EQ(Self().m_record.exp, 9000u);
  EXPECT_EQ(LastChatLine(5), "250经验值增加");
  CharacterRecord record{};
  record.id = kSelfId;
  record.level = 33;
  std::strcpy(record.characterName, "Ann");
  // The extra bytes after the record must not prevent it from being taken.
  Handle(Message(52, Bytes(&record, sizeof record) + "overflow"));
  EXPECT_EQ(Self().m_record.level, 33);
  EXPECT_EQ(GetMailWalker().GetLabel(), "Ann") << "the mail walker starts over for the character";
  // Buff entries take four bytes each, so nine bytes hold two entries and one stray byte. The
  // second entry starts with the 5 checked below.
  Handle(Message(1441, std::string("\x01\x02\x03\x00\x05\x06\x07\x00\x09", 9)));
  EXPECT_EQ(Self().GetBuffCount(), 2) << "the partial entry is not counted";
  EXPECT_EQ(Self().GetBuff(1).index, 5);
}

TEST_F(OwnChar, AutoFightStates) {
  CSelfHelper::AutoFight& fight = g_pSelfData->m_helper.m_autoFight;
  struct Case {
    int sub;
    int state;
    std::int32_t value;
    bool redraw;
    bool stop;
  };
  // The order of the cases counts, as each starts from the state left by the one before. Messages
  // 1 to 3 store their value, 9 plus the number; message 5 sends 14 but leaves the 12 of message
  // 3; message 4 clears state and value.
  const Case cases[] = {{1, 2, 10, false, false}, {2, 1, 11, true, false}, {3, 1, 12, false, false},
                        {5, 2, 12, true, false},  {4, 0, 0, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sub);
    commands_.clear();
    Handle(Message(1107, "", 9 + c.sub, static_cast<WORD>(c.sub)));
    EXPECT_EQ(fight.state, c.state);
    EXPECT_EQ(fight.value, c.value);
    EXPECT_EQ(FindCommand(3101) != nullptr, c.redraw);
    EXPECT_EQ(GetAutoPlay().GetStopReason(), c.stop ? 5 : 0) << "the assistant stops: the contract ended";
    // Taking the text also uses up the stop reason, so it cannot carry over into a later check.
    GetAutoPlay().TakeStopReasonText();
  }
  fight.forcedOffline = false;
  commands_.clear();
  // Message 4 now arrives with the state already 0. Above it ended a running fight and stopped the
  // assistant without a redraw; here it asks for the redraw.
  Handle(Message(1107, "", 0, 4));
  EXPECT_NE(FindCommand(3101), nullptr) << "not started: the monitor redraws";
  Handle(Message(1107, "契约到期", 0, 0));
  EXPECT_EQ(TakeAlertTexts(), (std::vector<std::string>{"契约到期"}));
}

}  // namespace

namespace {

// Pick-up only next to the player; addressing an NPC, asking for a pet and moving gold carry
// their value and word where the server reads them.
TEST_F(OwnChar, PickUpNpcPetAndGoldRequests) {
  Self().SetTile(100, 100);
  EXPECT_LT(g_pGameControl->SEND_Object_Pickup(102, 100), 0) << "two tiles away";
  const std::vector<ReceivedMessage> got = Capture(
      [] {
        // The tile (101, 99) touches the player's diagonally and is accepted. The refused request
        // above sent nothing, so four messages are expected.
        g_pGameControl->SEND_Object_Pickup(101, 99);
        g_pGameControl->SEND_Exchange_Goin(4711);
        g_pGameControl->SEND_Player_Pet_State(66);
        g_pGameControl->SEND_Drop_Gold(2500, 3);
      },
      4);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(Header(got[0]), Hdr(0, 1001, 101, 99, 0));
  EXPECT_EQ(Header(got[1]), Hdr(4711, 1010, 0, 0, 0));
  EXPECT_EQ(Header(got[2]), Hdr(66, 34967, 0, 0, 0));
  EXPECT_EQ(Header(got[3]), Hdr(2500, 1016, 3, 0, 0));
}

// The pact-date requests of the current pet sent so far, and the command that hides the pet's
// append window until their answer.
class PetChange : public OwnChar {
 protected:
  static constexpr WORD kPactDates = 874;
  static constexpr int kApendShown = 924;
  std::size_t PactRequests() {
    std::size_t count = 0;
    for (const std::string& request : requests_) count += ReadMsgHeader(request.data()).id == kPactDates ? 1 : 0;
    return count;
  }
  // Each hide command notes how many date requests had already gone out, which turns the order of
  // the two into a number that can be compared.
  void WatchHides() {
    root_->SetCommandObserver([this](int id, WPARAM word, LPARAM) {
      if (id == kApendShown && word == 0) sentAtHide_.push_back(PactRequests());
    });
  }
  std::vector<std::size_t> sentAtHide_;
};

TEST_F(PetChange, AnotherCurrentPetHidesTheAppendWindowUntilItsDatesCome) {
  EnterGameStage();
  RecordRequests();
  WatchHides();
  root_->Msg(797, 1, 0);
  CPetApendWndQ* apend = Find<CPetApendWndQ>();
  ASSERT_NE(apend, nullptr);
  EXPECT_EQ(PactRequests(), 1u);
  // The 0 means that the window was hidden before the first request was sent.
  EXPECT_EQ(sentAtHide_, std::vector<std::size_t>{0});
  root_->Msg(kApendShown, 1, 0);  // the first pet's dates came
  ASSERT_TRUE(apend->m_bShow);

  // A record patch is a length, an offset and the new bytes: 4 bytes at offset 260 of the own
  // record, where the current pet's id is kept. Two words and a double word leave no padding, so
  // the struct can be sent as it lies in memory.
  const struct {
    WORD length;
    WORD offset;
    DWORD pet;
  } patch = {4, 260, 31};
  Handle(Message(433, Bytes(&patch, sizeof patch), static_cast<std::int32_t>(kSelfId)));
  EXPECT_EQ(PactRequests(), 2u);
  EXPECT_EQ(sentAtHide_, (std::vector<std::size_t>{0, 1})) << "hidden before the new pet's dates are asked for";
  EXPECT_FALSE(apend->m_bShow);
}

}  // namespace
