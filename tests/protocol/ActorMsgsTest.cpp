// The characters and goods in view: arrivals, departures, moves with pushed entries, actions
// with hits, record patches, quick moves, shows on objects and goods on the ground.
#include "GameTables.h"
#include "MagicKit.h"
#include "core/Audio.h"
#include "events/PuppetWnds.h"
#include "gamedata/CharInfo.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "gamedata/GoodRecord.h"
#include "housing/Doodad.h"
#include "housing/FlyEffect.h"
#include "housing/HouseScene.h"
#include "protocol/WorldMsgHelpers.h"
#include "support/CompanionFixture.h"
#include "support/WorldMsgFixture.h"
#include "world/MagicShowControl.h"
#include "world/MagicStage.h"
#include "world/MagicView.h"

namespace {

// Feeds hand-built wire messages to the world's handlers and checks what they leave behind in the
// characters, goods, shows and root commands. A test packs a body with Bytes, wraps it with
// Message and passes it to Handle, then looks the object up by id. An action message usually only
// lengthens the character's queue; view_->DealCharacter() is what moves a queued entry into
// m_action and starts its show or stage. So tests of started actions call it, and tests of
// queueing read the queue directly. Where effects matter, OpenView comes first with their
// descriptions, and TakeShows hands over the shows made since it was last called. Jump, charge and
// leap tests also load the action table before the message.
class ActorMsgs : public WorldMsgTest {
 protected:
  // The entry is zeroed first, so its state and flags stay 0 and only the damage tells. The result
  // is exactly one entry long, so joining several results gives a valid run of entries.
  static std::string Hit(DWORD id, WORD damage) {
    STargetEntry entry{};
    entry.id = id;
    entry.damage = damage;
    return Bytes(&entry, sizeof entry);
  }
  // 417 with a target, a parameter and hit entries.
  void Action(DWORD actor, int actionClass, int skill, int x, int y, std::int32_t target, DWORD parameter,
              const std::string& hits = {}) {
    // The body is four bytes of target, four of parameter, then the hits. Class and skill share
    // one word, class in the low byte: class 2 with skill 71 is 2 | 71 << 8 = 18178. Both must
    // therefore fit in a byte.
    Handle(Message(417, Bytes(&target, 4) + Bytes(&parameter, 4) + hits, static_cast<std::int32_t>(actor),
                   static_cast<WORD>(actionClass | skill << 8), static_cast<WORD>(x), static_cast<WORD>(y)));
  }
  // Counts the waiting entries only. The action being played is held in m_action, so a character
  // in the middle of an action can have length 0.
  static int QueueLength(const CSimpleCharacter& node) {
    int n = 0;
    for (const SNextAction* a = node.m_pQueueHead; a != nullptr; a = a->next) ++n;
    return n;
  }
  // The skill stage a character in view keeps; null without one.
  // The kit's action table, which times the steps of a jump stage.
  static void LoadActionTable() {
    const std::vector<BYTE> charInfo = datakit::BuildCharInfo();
    // A failed assertion in a helper returns from the helper, not from the test that called it, so
    // the test would go on without the table.
    ASSERT_TRUE(ParseCharInfo(charInfo.data(), charInfo.size(), g_pClientData->m_charInfo));
  }
  // Null has three causes: the id is not in view, the character has no magic case, or its case is
  // of another type, which the dynamic_cast rejects. Tests assert on the result before reading the
  // stage's tiles.
  CMagicStageAttack* StageOf(DWORD id) {
    CSimpleCharacter* node = Node(id);
    return node != nullptr ? dynamic_cast<CMagicStageAttack*>(node->GetMagicCase()) : nullptr;
  }
};

TEST_F(ActorMsgs, AppearanceOnceAndNeverForTheOwnId) {
  CSimpleCharacter* node = Appear(500, 101, 102, 0);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->m_nTileX, 101);
  EXPECT_EQ(node->m_action.kind, kActIdle);
  // The second record differs in name and the message in tile, so a replaced record and a moved
  // character would each be noticed.
  SimpleCharacterRecord again = Record(500, 0);
  std::strcpy(again.texts.name, "other");
  Handle(Message(10, Bytes(&again, sizeof again), 500, 5, 5));
  EXPECT_EQ(Node(500)->GetName(), "c500") << "a second appearance for one id changes nothing";
  EXPECT_EQ(Node(500)->m_nTileX, 101);
  // The player's own id is refused by the registry of others: the lookup below must stay empty
  // even after a well-formed arrival.
  Appear(kSelfId, 1, 1);
  EXPECT_EQ(Node(kSelfId), nullptr);
  SimpleCharacterRecord longer = Record(501, 1);
  Handle(Message(10, Bytes(&longer, sizeof longer) + std::string(40, 'z'), 501, 3, 4));
  EXPECT_EQ(Node(501)->GetId(), 501u) << "a record longer than 220 bytes is cut";
}

TEST_F(ActorMsgs, DeadArrivalsStartOnTheirLastFrame) {
  // Effect 562 is described so that the arrivals below are able to make it; the count at the end
  // then tells which of them did.
  OpenView({562});
  SimpleCharacterRecord dead = Record(510, 1);
  dead.deadByte = 1;
  Handle(Message(10, Bytes(&dead, sizeof dead), 510, 4, 4));
  EXPECT_EQ(Node(510)->m_action.kind, kActDeath);
  // Frames count from 0, so frameCount - 1 is the last one: the body is already lying when it
  // comes into view instead of falling again.
  EXPECT_EQ(Node(510)->m_action.frame, Node(510)->m_action.frameCount - 1);
  SimpleCharacterRecord deadPlayer = Record(511, 0);
  deadPlayer.deadByte = 1;
  Handle(Message(10, Bytes(&deadPlayer, sizeof deadPlayer), 511, 4, 4));
  // This one arrives with deadByte 0 and only its state word saying dead, so the handler has to
  // derive the byte from the state.
  SimpleCharacterRecord ghost = Record(512, 0);
  ghost.state = kStateDead;
  Handle(Message(10, Bytes(&ghost, sizeof ghost), 512, 4, 4));
  EXPECT_EQ(Node(512)->m_record.deadByte, 1) << "a player in the dead state is marked dead";
  const auto shows = TakeShows();
  // Three dead arrivals, one show. 510 was built with 1 as the second argument of Record, and 512
  // came without deadByte set; only 511 had 0 there and the byte set on arrival.
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_EQ(shows[0].effect, 562);
  EXPECT_EQ(shows[0].object, 511u);
}

TEST_F(ActorMsgs, AppearWithModeTransformsOrJumpsIn) {
  LoadActionTable();
  OpenView({581});
  CSimpleCharacter* owner = Appear(520, 30, 30);
  owner->m_record.scale = 12;
  SimpleCharacterRecord record = Record(521, 1);
  // In mode 0 this field names the character being replaced, here 520, whose scale the newcomer
  // starts from.
  record.auraFlagsOrSource = 520;
  record.scale = 8;
  // The last argument is the mode: 0 transforms, 1 jumps in. The message removes 520, so the
  // checks that follow go by id and no longer through owner.
  Handle(Message(808, Bytes(&record, sizeof record), 521, 30, 30, 0));
  EXPECT_EQ(Node(520), nullptr) << "the transformed character leaves";
  // The old character's 12, not the record's own 8, is where the change of scale begins.
  EXPECT_EQ(Node(521)->m_wScaleFrom, 12);
  EXPECT_EQ(TakeShows()[0].effect, 581);
  SimpleCharacterRecord jumper = Record(522, 1);
  Handle(Message(808, Bytes(&jumper, sizeof jumper), 522, 6, 40, 1));
  // The message's tile is the landing place, and the character is put down 5 columns and 8 rows
  // before it: 6 - 5 = 1 and 40 - 8 = 32. The stage's final tile checked below is the message's
  // own.
  EXPECT_EQ(Node(522)->m_nTileX, 1);
  EXPECT_EQ(Node(522)->m_nTileY, 32);
  EXPECT_EQ(Node(522)->m_action.kind, kActMagic);
  const CMagicStageAttack* jump = StageOf(522);
  ASSERT_NE(jump, nullptr) << "the jump stage goes with the character";
  EXPECT_EQ(jump->FinalX(), 6);
  EXPECT_EQ(jump->FinalY(), 40);
}

TEST_F(ActorMsgs, DeparturesNowOrAfterTheirVanish) {
  LoadActionTable();
  // The kit's text supplies the status aura, and magic 584 is added to it for the jump away
  // further down.
  OpenView(std::string(datakit::magic::DescriptionText()) + "magic 584 0 jump 0 0 0\nstage 1 1 0\n");
  CSimpleCharacter* leaving = Appear(530, 10, 10);
  // The lasting show of a status bit the leaving character has ends with it.
  leaving->m_record.state = 1u << (datakit::magic::kStatusBit - 1);
  // The state bit and the show are set as a pair. Bits are numbered from 1, hence the shift by
  // kStatusBit - 1 above.
  GetMagicShowControl().SetStatusShow(530, datakit::magic::kStatusAura, true);
  const magic_show_t* aura = GetMagicShowControl().FindShow(datakit::magic::kStatusAura, 530, 530, nullptr);
  ASSERT_NE(aura, nullptr);
  // The pending command, the music override and the exchange menu each refer to 530 by id from
  // outside the character. The departure has to clear or close them, or they would go on naming a
  // character that is gone.
  Self().GetPendingCommand().targetId = 530;
  Self().GetPendingCommand().kind = kActAttack;
  g_dwMusicOverrideId = 530;
  g_pGameData->m_exchangeMenus[0].SetNpcId(530);
  Handle(Message(30, "", 530));
  EXPECT_EQ(Node(530), nullptr);
  EXPECT_EQ(Self().GetPendingCommand().kind, kActIdle);
  EXPECT_EQ(g_dwMusicOverrideId, 0u);
  EXPECT_NE(FindCommand(780), nullptr) << "the windows of the NPC talked to close";
  // The show is flagged, not removed, by the departure, which is why the pointer taken before the
  // message can still be read here.
  EXPECT_NE(aura->ref->flags & kMagicEnding, 0u);

  CSimpleCharacter* caster = Appear(531, 10, 10);
  // A queued magic is what delays this departure. The entry is zeroed so that it carries no hits
  // or links of its own.
  SNextAction magic{};
  magic.kind = kActMagic;
  magic.detail = 3;
  caster->PushSNextAction(&magic, 0);
  Handle(Message(30, "", 531));
  ASSERT_NE(Node(531), nullptr);
  // The departure itself waits as a route step at the tail, behind the magic. Value 1 marks it as
  // a departure; a quick move (807) queues the same kind with value 2.
  EXPECT_EQ(caster->m_pQueueTail->kind, kActRouteStep);
  EXPECT_EQ(caster->m_pQueueTail->value, 1);

  Appear(532, 10, 10);
  // Mode 1 leaves by a jump, so the character has to stay in view to carry the stage. Mode 0, sent
  // to 533 below, removes it within the message.
  Handle(Message(816, "", 532, 20, 22, 1));
  ASSERT_NE(Node(532), nullptr);
  const CMagicStageAttack* jump = StageOf(532);
  ASSERT_NE(jump, nullptr) << "the jump stage goes with the character";
  EXPECT_EQ(jump->FinalX(), 20);
  EXPECT_EQ(jump->FinalY(), 22);
  EXPECT_EQ(TakeShows().back().effect, 584);
  Appear(533, 10, 10);
  Handle(Message(816, "", 533, 20, 22, 0));
  EXPECT_EQ(Node(533), nullptr);
  Handle(Message(30, "", 99999));  // not in view: nothing
}

TEST_F(ActorMsgs, AnEndedLoveStateMarksItsRunningShowsEndingAndReturns) {
  OpenView({790, 797});
  CSimpleCharacter* lover = Appear(540, 10, 10);
  // Both shows have the character as caster and as target, and the lookups below need both ids to
  // match. They must be running before the state ends, since ending only flags shows it can find.
  CreateMagicWithNumber(790, 540, 540, 0, 0);
  CreateMagicWithNumber(797, 540, 540, 0, 0);
  const magic_show_t* heart = GetMagicShowControl().FindShow(790, 540, 540, nullptr);
  const magic_show_t* ring = GetMagicShowControl().FindShow(797, 540, 540, nullptr);
  ASSERT_TRUE(heart != nullptr && ring != nullptr);
  // Value 1 is the state that has ended. One call flags both shows and puts the value back to 0.
  lover->m_nLoveEffect = 1;
  view_->DealLoveEffect(lover);
  EXPECT_NE(heart->ref->flags & kMagicEnding, 0u);
  EXPECT_NE(ring->ref->flags & kMagicEnding, 0u);
  EXPECT_EQ(lover->m_nLoveEffect, 0);
}

TEST_F(ActorMsgs, MovesWithPushedEntriesAndJumps) {
  CSimpleCharacter* walker = Appear(540, 10, 10);
  Appear(541, 12, 12);
  // Mirrors one pushed entry on the wire: 4 + 2 + 2 + 4 = 12 bytes with no padding, so an array of
  // them can be sent as it lies in memory.
  struct Entry {
    std::int32_t id;
    WORD x;
    WORD y;
    DWORD unused;
  };
  const Entry pushed[] = {{541, 14, 15, 0}, {static_cast<std::int32_t>(kSelfId), 99, 98, 0}};
  // The step's detail is the high byte of its word, so 3 << 8 is detail 3. The three letters after
  // the two entries are less than a whole entry and must be dropped.
  Handle(Message(11, Bytes(pushed, sizeof pushed) + "abc", 540, 3 << 8, 11, 10));
  ASSERT_NE(walker->m_pQueueHead, nullptr);
  EXPECT_EQ(walker->m_pQueueHead->kind, kActWalk);
  // The first entry does double duty: its id becomes the target of the walker's step, and its tile
  // moves the pushed character.
  EXPECT_EQ(walker->m_pQueueHead->targetId, 541u);
  EXPECT_EQ(walker->m_pQueueHead->detail, 3);
  // The server tile changes as the message is handled, while the step to it is still waiting in
  // the queue.
  EXPECT_EQ(walker->m_record.serverTileX, 11);
  EXPECT_EQ(Node(541)->m_pQueueHead->targetX, 14) << "the pushed entry moves its character";
  EXPECT_EQ(Self().m_pQueueHead->targetX, 99);

  Self().m_record.state = 0x10000;
  // The push above left a step in the player's queue. It has to be out of the way, or the empty
  // queue checked below would prove nothing.
  Self().DropQueuedActions(1);
  Handle(Message(11, "", static_cast<std::int32_t>(kSelfId), 1 << 8, 101, 100));
  EXPECT_EQ(Self().m_pQueueHead, nullptr) << "a held player takes no step";
  Self().m_record.state = 0;
  // Detail 9 places the character at once instead of queueing a step, and the first body byte is
  // the new direction.
  Handle(Message(11, "\x05", static_cast<std::int32_t>(kSelfId), 9 << 8, 120, 121));
  EXPECT_EQ(Self().GetTileX(), 120);
  EXPECT_EQ(Self().m_record.direction, 5);
  Handle(Message(11, "\x03", 540, 9 << 8, 50, 51));
  EXPECT_EQ(walker->m_nTileX, 50);
  // The step from the first message was still queued. The jump discards it, so the walker is not
  // led back toward (11, 10).
  EXPECT_EQ(walker->m_pQueueHead, nullptr);
  EXPECT_EQ(walker->m_record.direction, 3);
}

// A server step of detail 7 is a charge: the walker lands on the tile beside its target, on its
// side, and the step becomes the charge's magic 63 running toward the step's tile; detail 8 is
// the leap, magic 580, from where the walker stands.
TEST_F(ActorMsgs, AChargeStepLandsBesideItsTargetAsMagicSixtyThreeAndALeapAsMagic580) {
  // The steps become magics with stages, and those take their timing from this table.
  LoadActionTable();
  OpenView({});
  struct Entry {
    std::int32_t id;
    WORD x;
    WORD y;
    DWORD unused;
  };
  // The target stands at column 15 and the walker at 10. A charge starts at 14, one tile short of
  // the target on the walker's side; a leap starts at 10, where the walker already is.
  const struct {
    WORD detail;
    int magic;
    int startX;  // where the step's action starts
    DWORD walker;
  } cases[] = {{7, kMagicCharge, 14, 590}, {8, 580, 10, 592}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.detail);
    // Each case has its own row and its own pair of ids: row 17 with 590 and 591, row 18 with 592
    // and 593. Both cases share one view without meeting.
    CSimpleCharacter* walker = Appear(c.walker, 10, 10 + c.detail);
    Appear(c.walker + 1, 15, 10 + c.detail);
    const Entry target[] = {{static_cast<std::int32_t>(c.walker + 1), 15, static_cast<WORD>(10 + c.detail), 0}};
    Handle(Message(11, Bytes(target, sizeof target), static_cast<std::int32_t>(c.walker),
                   static_cast<WORD>(c.detail << 8), 13, static_cast<WORD>(10 + c.detail)));
    ASSERT_NE(walker->m_pQueueHead, nullptr);
    // Until this pass the step is only queued; the pass turns it into the magic action examined
    // below.
    view_->DealCharacter();
    EXPECT_EQ(walker->m_action.kind, kActMagic);
    EXPECT_EQ(walker->m_action.magicId, c.magic);
    EXPECT_EQ(walker->m_action.startX, c.startX);
    EXPECT_EQ(walker->m_action.startY, 10 + c.detail);
    // For these actions deltaX and deltaY hold the destination tile itself, not a distance: (13,
    // 17) for the charge and (13, 18) for the leap.
    EXPECT_EQ(std::make_pair(walker->m_action.deltaX, walker->m_action.deltaY), std::make_pair(13, 10 + c.detail))
        << "the stage runs toward the step's tile";
  }
}

TEST_F(ActorMsgs, ActionsByClassAndSkill) {
  CSimpleCharacter* monster = Appear(550, 10, 10, 1);
  CSimpleCharacter* player = Appear(551, 11, 11, 0);
  struct Case {
    const char* name;
    DWORD actor;
    int actionClass;
    int skill;
    DWORD parameter;
    int kind;   // -1: nothing queued
    int magic;  // the queued skill id
  };
  // The queued value keeps only the parameter's low byte. In the variant row the parameter is
  // 15120 << 16 | 4, so the value is 4, and skill 2 is queued as 16. Skill 246 keeps its id but is
  // queued as an attack, not as a magic.
  const Case cases[] = {
      {"attack", 550, 1, 0, 7, kActAttack, 0},
      {"player attack skill", 551, 1, 35, 7, kActMagic, 35},
      {"magic variant", 550, 2, 2, 15120u << 16 | 4, kActMagic, 16},
      {"magic 246", 550, 2, 246, 0, kActAttack, 246},
      {"walk", 550, 3, 0, 0, kActWalk, 0},
      {"player run", 551, 4, 0, 0, kActRun, 0},
      {"kind 17", 550, 5, 0, 0, kActPet17, 0},
      {"kind 18", 550, 6, 0, 0, kActPet18, 0},
      {"skill 100", 550, 2, 100, 0, -1, 0},
      {"unknown class", 550, 9, 0, 0, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CSimpleCharacter* node = Node(c.actor);
    // Rows share two actors. Without an emptied queue the head would be the previous row's action,
    // and the rows that expect nothing could not be told from the others.
    node->FreeQueue();
    Action(c.actor, c.actionClass, c.skill, 30, 31, 77, c.parameter);
    if (c.kind < 0) {
      EXPECT_EQ(node->m_pQueueHead, nullptr);
      continue;
    }
    ASSERT_NE(node->m_pQueueHead, nullptr);
    EXPECT_EQ(node->m_pQueueHead->kind, c.kind);
    EXPECT_EQ(node->m_pQueueHead->magicId, c.magic);
    EXPECT_EQ(node->m_pQueueHead->targetId, 77u);
    EXPECT_EQ(node->m_pQueueHead->value, static_cast<int>(c.parameter & 0xFF));
    EXPECT_EQ(node->m_pQueueHead->flags, 0);
  }
  (void)monster;
  (void)player;
}

TEST_F(ActorMsgs, HitsGoWithTheActionOrLandAtOnce) {
  CSimpleCharacter* monster = Appear(560, 10, 10, 1);
  CSimpleCharacter* victim = Appear(561, 11, 10, 1);
  // Two whole entries and 7 stray bytes: the chain must hold two links and end there.
  Action(560, 1, 0, 11, 10, 561, 0, Hit(561, 30) + Hit(561, 40) + "partial");
  ASSERT_NE(monster->m_pQueueHead, nullptr);
  ASSERT_NE(monster->m_pQueueHead->hitChain, nullptr);
  EXPECT_NE(monster->m_pQueueHead->hitChain->next, nullptr);
  EXPECT_EQ(monster->m_pQueueHead->hitChain->next->next, nullptr) << "whole entries only";
  // Skill 36 joins the hits to the first queued action, queueing nothing more.
  Action(560, 2, 36, 11, 10, 561, 0, Hit(561, 5));
  // The hits of skill 36 went to the attack already waiting, so the count stays at the one entry
  // queued before.
  EXPECT_EQ(QueueLength(*monster), 1);
  // An actor out of view lands its hits at once: the victim gets its hurt.
  victim->FreeQueue();
  Action(99999, 1, 0, 11, 10, 561, 0, Hit(561, 9));
  // The hurt may be playing already or still be queued, and either one passes. The queue was
  // emptied just before, so an entry in it can only come from this message.
  EXPECT_NE(victim->m_action.kind == kActHurt || victim->m_pQueueHead != nullptr, false);
  // Skill 147 shows 563 on the player when the player is among the targets.
  OpenView({563});
  // The action's own target is 0 here; the player is found through the id in the hit entry.
  Action(560, 2, 147, 0, 0, 0, 0, Hit(kSelfId, 1));
  const auto shows = TakeShows();
  ASSERT_FALSE(shows.empty());
  EXPECT_EQ(shows[0].effect, 563);
}

// Another character's action shows its effect as it starts: a magic goes from the caster to
// its target, or to the tile it was cast on, carrying the action's hits; a class-1 player
// casting 70 to 72 glows; a skill with a stage runs that stage and makes no show of its own.
// A status bit of a character's state word shows its lasting effect while it is set.
TEST_F(ActorMsgs, StartedActionsShowTheirMagicTheirStageAndTheirStatus) {
  LoadActionTable();
  // Each magic the test casts needs a description with a stage. 151 is the lasting one behind
  // status bit 3, and 381 is the glow.
  OpenView(
      "effect 1 1 4 40 0 0 1 4 1 0\n"
      "magic 71 0 m 0 0 0\nstage 1 1 0\n"
      "magic 381 0 m 0 0 0\nstage 1 1 0\n"
      "magic 52 0 m 0 0 0\nstage 1 1 0\n"
      "magic 151 0 m 0 3 0\nstage 1 1 0x144\n");
  CSimpleCharacter* caster = Appear(570, 10, 10, 0);
  caster->m_record.classId = 1;
  Appear(571, 13, 10, 1);
  Action(570, 2, 71, 13, 10, 571, 0, Hit(571, 20));
  view_->DealCharacter();
  const SActionState& cast = caster->m_action;
  EXPECT_EQ(cast.kind, kActMagic);
  // The chain passes from the action to the show that was started, so the action must let go of
  // it; otherwise the same hits would belong to two owners.
  EXPECT_EQ(cast.hitChain, nullptr) << "the hits went with the magic";
  ASSERT_NE(GetMagicShowControl().GetRunning(), nullptr);
  std::vector<MadeShow> shows = TakeShows();
  // The order matters: the magic from caster to target is made first, then the glow, whose object
  // and target are both the caster.
  ASSERT_EQ(shows.size(), 2u);
  EXPECT_EQ(shows[0].effect, 71);
  EXPECT_EQ(shows[0].target, 571u);
  EXPECT_EQ(shows[1].effect, 381) << "the class-1 casting glow";
  EXPECT_EQ(shows[1].object, 570u);
  EXPECT_EQ(shows[1].target, 570u);

  // A cast on a ground tile goes to that tile, whatever the mouse points at.
  caster->FinishAction();
  caster->m_record.classId = 0;
  // Target 0 means no character, so the tile (16, 12) from the message is all the show has to aim
  // at.
  Action(570, 2, 71, 16, 12, 0, 0);
  view_->DealCharacter();
  // The earlier shows have not been ended. The head of the running list is the one just started,
  // as its target tile confirms.
  const magic_show_t* ground = GetMagicShowControl().GetRunning();
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(std::make_pair(ground->ref->targetX, ground->ref->targetY), std::make_pair(WORD{16}, WORD{12}));
  shows = TakeShows();
  ASSERT_EQ(shows.size(), 1u) << "no glow for class 0";

  // A backstab runs its stage toward the target's tile.
  Appear(572, 20, 20, 1);
  Action(572, 2, 52, 22, 20, 571, 0);
  view_->DealCharacter();
  ASSERT_NE(StageOf(572), nullptr);
  EXPECT_EQ(std::make_pair(StageOf(572)->DestX(), StageOf(572)->DestY()), std::make_pair(22, 20));
  // The stage takes the place of the show, so 52 must not turn up among those made.
  for (const MadeShow& show : TakeShows()) EXPECT_NE(show.effect, 52);

  // Status bit 3 (state 0x4) shows magic 151 on the character, once, until it is cleared.
  Node(571)->m_record.state |= 0x4;
  // Two passes with the bit set: the second must find the show of the first and not add another.
  view_->DealCharacter();
  view_->DealCharacter();
  int lasting = 0;
  // The other casts are still in the running list, so the count picks out shows by both kind and
  // target.
  for (const magic_show_t* show = GetMagicShowControl().GetRunning(); show != nullptr; show = show->next)
    lasting += show->ref->kind == 151 && show->ref->target == 571u;
  EXPECT_EQ(lasting, 1);
  Node(571)->m_record.state &= ~0x4u;
  view_->DealCharacter();
  const magic_show_t* status = GetMagicShowControl().GetRunning();
  while (status != nullptr && status->ref->kind != 151) status = status->next;
  ASSERT_NE(status, nullptr);
  // Clearing the bit does not take the show off the list. It is flagged to finish its loop and
  // stays to be found here.
  EXPECT_NE(status->ref->flags & kMagicFinishLoop, 0u) << "the show ends after its pass";
  TakeShows();
}

// A player who dies again while dead is done with what was still queued and lies down at once;
// revived before that death has played, it gets up with one death cloud and goes on.
TEST_F(ActorMsgs, ADeathOfTheDeadFlushesTheQueueAndEndsOnRevival) {
  LoadActionTable();
  OpenView({562});
  CSimpleCharacter* player = Appear(590, 10, 10, 0);
  player->m_record.state = kStateDead;
  // An entry that carries a death: the state says dead and the flag is set, while the damage stays
  // 0.
  STargetEntry death{};
  death.id = 590;
  death.state = kStateDead;
  death.flags = 1;
  // The actor is not in view, so the entry lands at once and queues the death on 590. The walk
  // sent next comes to stand behind it, which makes the two entries counted below.
  Action(99999, 1, 0, 10, 10, 590, 0, Bytes(&death, sizeof death));
  Action(590, 3, 0, 12, 10, 0, 0);
  ASSERT_EQ(QueueLength(*player), 2);
  view_->DealCharacter();
  EXPECT_EQ(player->m_action.kind, kActDeath);
  EXPECT_EQ(player->m_action.magicId, 1);
  // Both entries have left the queue in one pass: the death is now the current action and the walk
  // was completed without being played.
  EXPECT_EQ(QueueLength(*player), 0) << "the walk behind the death was done at once";
  EXPECT_TRUE(TakeShows().empty());

  // Clearing the dead state is the revival. It is noticed on the next pass, while the death is
  // still the current action.
  player->m_record.state = 0;
  view_->DealCharacter();
  EXPECT_EQ(player->m_record.deadByte, 0);
  EXPECT_NE(player->m_action.kind, kActDeath);
  // Further passes, to see that the cloud is made once and not again on every frame after the
  // revival.
  for (int frame = 0; frame < 3; ++frame) view_->DealCharacter();
  const auto shows = TakeShows();
  ASSERT_EQ(shows.size(), 1u) << "one death cloud";
  EXPECT_EQ(shows[0].effect, 562);
}

TEST_F(ActorMsgs, PatchesKeepTheIdAndRevive) {
  CSimpleCharacter* player = Appear(570, 10, 10, 0);
  player->m_record.state = kStateDead;
  player->m_record.deadByte = 1;
  // One patch is a length, an offset and that many bytes. With 4-byte values the struct has no
  // padding, so the array is two patches in a row: the id at offset 0, then the state at offset 8.
  struct {
    WORD length;
    WORD offset;
    DWORD value;
  } patches[2] = {{4, 0, 9999}, {4, 8, 0}};
  Handle(Message(689, Bytes(patches, sizeof patches), 570));
  // The character must still be found under 570 although the first patch wrote 9999 over its id.
  ASSERT_NE(Node(570), nullptr);
  EXPECT_EQ(player->GetId(), 570u) << "a patched id is set back";
  EXPECT_EQ(player->m_record.deadByte, 0) << "the dead state went: revived";
  Self().m_nInputHold = 1;
  Self().m_record.state = kStateDead;
  Self().m_nDead = 1;
  // Padding makes this struct 6 bytes long, but the patch on the wire has 5, which is why its size
  // is written out where it is sent.
  struct {
    WORD length;
    WORD offset;
    BYTE level;
  } own = {1, 6, 44};
  struct {
    WORD length;
    WORD offset;
    DWORD state;
  } clear = {4, 8, 0};
  // The last four bytes are a patch header alone: length 16, offset 0x180, and no data behind it.
  // The patches before it still have to take effect.
  Handle(Message(433, Bytes(&own, 5) + Bytes(&clear, 8) + std::string("\x10\x00\x80\x01", 4),
                 static_cast<std::int32_t>(kSelfId)));
  EXPECT_EQ(Self().m_nInputHold, 0);
  EXPECT_EQ(Self().m_record.level, 44);
  EXPECT_FALSE(Self().IsDead());
  Handle(Message(689, "", static_cast<std::int32_t>(kSelfId)));  // 12 bytes: ignored
}

TEST_F(ActorMsgs, QuickMoveAndFaceAction) {
  CSimpleCharacter* node = Appear(580, 10, 10);
  SimpleCharacterRecord record = Record(580, 1);
  // For a character already in view the quick move is queued at the tail, with value 2 and the new
  // tile. For one not in view, like 581 below, the message acts as an arrival, dead ones included.
  Handle(Message(807, Bytes(&record, sizeof record), 580, 40, 41));
  EXPECT_EQ(node->m_pQueueTail->kind, kActRouteStep);
  EXPECT_EQ(node->m_pQueueTail->value, 2);
  EXPECT_EQ(node->m_pQueueTail->targetX, 40);
  SimpleCharacterRecord fresh = Record(581, 1);
  fresh.deadByte = 1;
  Handle(Message(807, Bytes(&fresh, sizeof fresh), 581, 42, 43));
  ASSERT_NE(Node(581), nullptr);
  EXPECT_EQ(Node(581)->m_action.kind, kActDeath);
  Handle(Message(807, Bytes(&fresh, sizeof fresh), static_cast<std::int32_t>(kSelfId), 1, 1));
  EXPECT_EQ(Node(kSelfId), nullptr);
  // Takes away the route step queued above, so that the head checked below is the one made by
  // 3021.
  node->FreeQueue();
  // The last word packs the direction in the low byte and the action kind in the high one: 2 | 13
  // << 8 gives direction 2 and kind 13.
  Handle(Message(3021, "", 580, 5, 6, static_cast<WORD>(2 | 13 << 8)));
  ASSERT_NE(node->m_pQueueHead, nullptr);
  EXPECT_EQ(node->m_pQueueHead->kind, 13);
  EXPECT_EQ(node->m_pQueueHead->direction, 2);
  EXPECT_EQ(node->m_pQueueHead->targetY, 6);
}

TEST_F(ActorMsgs, ShowsOnCharactersAndHouseElements) {
  // Effects 765, 454 and 353 have a stage to play on a house piece; piece 77 stands in the house.
  // A piece flying out of the house plays texture shows 3800 and 3796-3799.
  std::string description = "effect 1 1 4 40 0 0 1 4 1 0\n";
  for (int kind : {389, 502, 353, 765, 454}) description += "magic " + std::to_string(kind) + " 0 m 0 0 0\nstage 1 1 0\n";
  for (int show : {3800, 3796, 3797, 3798, 3799}) description += "effect " + std::to_string(show) + " 1 4 8 0 0 1 4 1 0\n";
  OpenView(description);
  DoodadRecord pieceRecord{};
  pieceRecord.id = 77;
  g_HouseScene.AddElement(77, &pieceRecord, sizeof pieceRecord);
  const CDoodad* piece = g_HouseScene.FindHouseElement(77);
  ASSERT_NE(piece, nullptr);
  CSimpleCharacter* node = Appear(590, 10, 10);
  node->m_record.scale = 10;
  // Chosen to give a visible lift: 200 - 152 = 48, the distance by which the second show stands
  // above the first.
  node->m_nFigureHeight = 200;
  Handle(Message(434, "", 590, 389));
  EXPECT_EQ(node->m_wScaleFrom, 20);
  // No character has id 77, so these messages fall through to the house piece of that id.
  Handle(Message(434, "", 77, 765));
  Handle(Message(434, "", 77, 391));
  Handle(Message(434, "", 77, 393));
  Handle(Message(434, "", 77, 353));  // no body, not in view: the house element
  // Number 374 is not played under its own number: it comes out as effect 502 and carries the 9 as
  // its first value.
  Handle(Message(434, "", 590, 374, 9));
  const DWORD big = 0xFFFFFFFF;
  // The 32-bit value is split over two words of the message, low word first. Number 396 comes out
  // as effect 353 with only the low word as its value.
  Handle(Message(434, "", 590, 396, static_cast<WORD>(big & 0xFFFF), static_cast<WORD>(big >> 16)));
  DWORD values[3] = {1, 2, 3};
  // Ten of the twelve bytes are sent, so the third value arrives with just its low half. That half
  // still reads as 3.
  Handle(Message(434, Bytes(values, 10), static_cast<std::int32_t>(kSelfId), 353));
  EXPECT_TRUE(piece->IsShowRunning(765));
  EXPECT_TRUE(piece->IsShowRunning(454)) << "391 plays 454 on the piece";
  EXPECT_TRUE(piece->IsShowRunning(353)) << "a show for no one in view plays on the piece";
  EXPECT_EQ(g_FlyEffectList.Count(), 1u) << "393 flies the piece away";
  const auto shows = TakeShows();
  // Only the shows on characters are counted: 389, 502, and 353 twice. Those on the piece are
  // asked of the piece itself.
  ASSERT_EQ(shows.size(), 4u);
  EXPECT_EQ(shows[0].effect, 389);
  EXPECT_EQ(shows[1].effect, 502);
  EXPECT_FLOAT_EQ(shows[1].y, shows[0].y - 48) << "raised by the figure's height over 152";
  EXPECT_EQ(shows[1].values[0], 9u);
  EXPECT_EQ(shows[2].effect, 353);
  EXPECT_EQ(shows[2].values[0], 0xFFFFu) << "the value's low word";
  EXPECT_EQ(shows[3].effect, 353);
  EXPECT_EQ(shows[3].object, kSelfId);
  EXPECT_EQ(shows[3].values[2], 3u);
  // The house scene and the list of flying pieces are global and would carry piece 77 and its
  // flight into later tests.
  ClearHouseScene();
  g_FlyEffectList.Clear();
}

TEST_F(ActorMsgs, TheMonsterQuestShowOpensItsCartoonSceneWhenItEnds) {
  OpenView("effect 1 1 4 40 0 0 1 4 1 0\nmagic 389 0 m 0 0 0\nstage 1 1 0\n");
  Appear(590, 10, 10);
  Handle(Message(434, "", 590, 389));
  CMagicShowControl& control = GetMagicShowControl();
  magic_show_t* show = control.FindShowByKey(590, nullptr);
  ASSERT_NE(show, nullptr);
  // Starting the show must not open the scene yet; the command may appear only after FinishMagic.
  EXPECT_EQ(FindCommand(893), nullptr);
  control.FinishMagic(show);
  const RootCommandSeen* cartoon = FindCommand(893);
  ASSERT_NE(cartoon, nullptr);
  EXPECT_EQ(cartoon->word, 0u) << "not locked";
  EXPECT_EQ(cartoon->lParam, 51) << "scene 15";
}

TEST_F(ActorMsgs, LastingShowsAndThePuppetShow) {
  OpenView("effect 1 1 4 40 0 0 1 4 1 0\nmagic 513 0x8000000 lasting 0 0 0\nstage 1 1 0x100\n"
           "magic 582 0 puppet 0 0 0\nstage 1 1 0\n");
  // These two are the targets of the shows below, and their tiles serve as the keys: 6 stands on
  // (7, 8) and 9 on (1, 2).
  Appear(6, 7, 8);
  Appear(9, 1, 2);
  // Keys: the target's tile. The newest show of the keys is the one found.
  magic_show_t* older = CreateMagicOnView(513, kMagicOnRequest, 5, 6);
  magic_show_t* keyed = CreateMagicOnView(513, kMagicOnRequest, 5, 6);
  magic_show_t* elsewhere = CreateMagicOnView(513, kMagicOnRequest, 5, 9);
  ASSERT_TRUE(older != nullptr && keyed != nullptr && elsewhere != nullptr);
  Handle(Message(804, "", 5, 12, 100, 200));
  Handle(Message(804, "", 5, 20, 1, 2));
  Handle(Message(804, "", 5, 14, 1, 2));
  // Caster 5 with keys 7 and 8 fits both shows on target 6, and the later one, keyed, is taken.
  // The show on target 9 has the keys 1 and 2 and is left alone.
  Handle(Message(805, "", 5, 0, 7, 8));
  Handle(Message(809, "", 6, 1, 321));
  EXPECT_EQ(CBUOUIntroduceWnd::s_nLastValue, 321) << "the puppet introduction's value";
  Handle(Message(809, "", 0, 3, 0));
  // Both flags are masked and compared with one of them, which also proves that the other is not
  // set.
  EXPECT_EQ(keyed->ref->flags & (kMagicFinishLoop | kMagicEnding), kMagicFinishLoop)
      << "the lasting show of caster 5 with the keys 7 and 8 finishes its pass, it is not cut off";
  EXPECT_EQ(older->ref->flags & (kMagicFinishLoop | kMagicEnding), 0u) << "only the show found";
  EXPECT_EQ(elsewhere->ref->flags & (kMagicFinishLoop | kMagicEnding), 0u) << "other keys";
  const auto shows = TakeShows();
  ASSERT_FALSE(shows.empty());
  EXPECT_EQ(shows.back().effect, 582);
  // The second 809 carried 0 and replaced the 321 read earlier.
  EXPECT_EQ(CBUOUIntroduceWnd::s_nLastValue, 0);
  EXPECT_EQ(CommandIds(), (std::vector<int>{893, 895, 895}));
}

TEST_F(ActorMsgs, ALastingShowIsRenewedUntilItEnds) {
  OpenView("effect 1 1 4 40 0 0 1 4 1 0\nmagic 513 0x8000000 lasting 0 0 0\nstage 1 1 0\n");
  CMagicShowControl& control = GetMagicShowControl();
  // The four words are two pairs, and the message's two numbers are written to both: 100 and 200
  // give 100, 200, 100, 200. A renewal has to overwrite all four.
  const auto counters = [](const magic_show_t* show) {
    const WORD* v = show->ref->values;
    return std::vector<int>{v[0], v[1], v[2], v[3]};
  };
  Handle(Message(804, "", 5, 12, 100, 200));  // kind 12 is effect 513; object 5 is on no map
  magic_show_t* show = control.FindShowByMask(513, 5, kMagicOnRequest, nullptr);
  ASSERT_NE(show, nullptr);
  EXPECT_EQ(counters(show), (std::vector<int>{100, 200, 100, 200}));
  Handle(Message(804, "", 5, 12, 7, 8));
  EXPECT_EQ(control.GetShowCount(), 1) << "renewed, not doubled";
  EXPECT_EQ(counters(show), (std::vector<int>{7, 8, 7, 8}));
  // A show finishing its loop (805) or ending at its next tick makes way for one new show,
  // which is then renewed; the going show is left to go.
  for (const DWORD going : {kMagicFinishLoop, kMagicEnding}) {
    // The flags add up over the rounds: in the second one the old show is both finishing its loop
    // and ending.
    show->ref->flags |= going;
    // The first message finds only a show on its way out and makes a new one; the second must
    // renew that new one. So the count is 2 and the counters read 3 and 4, not 1 and 2.
    Handle(Message(804, "", 5, 12, 1, 2));
    Handle(Message(804, "", 5, 12, 3, 4));
    EXPECT_EQ(control.GetShowCount(), 2) << going;
    magic_show_t* fresh = control.FindShowByMask(513, 5, kMagicOnRequest, nullptr);
    // The lookup can return the show that is going. Passing that show as the last argument makes
    // the search pass over it and reach the new one.
    if (fresh == show) fresh = control.FindShowByMask(513, 5, kMagicOnRequest, show);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(counters(fresh), (std::vector<int>{3, 4, 3, 4})) << going;
    EXPECT_EQ(fresh->ref->flags & (kMagicFinishLoop | kMagicEnding), 0u) << going;
    EXPECT_NE(show->ref->flags & going, 0u) << going;
    // Ends the new show, so the next round again starts with the going show alone and the count of
    // 2 holds for it as well.
    control.FinishMagic(fresh);
  }
}

TEST_F(ActorMsgs, GroundGoodsThrownAndDropped) {
  const std::string name = "剑";
  struct Case {
    const char* label;
    int mode;
    BYTE quality;
    BYTE flagByte;  // the second-last byte, read when the third-last is 0
    BYTE index;
    BYTE colour;    // palette index expected
  };
  // A thrown good ignores the index byte: mode 1 is coloured by its quality, mode 2 always gets
  // 254. A dropped one takes its index as the colour, falls back to its quality when the index is
  // 0, and gets 254 when the flag byte is 1.
  const Case cases[] = {
      {"thrown 1, quality", 1, 4, 0, 9, NameColorOf(4)},
      {"thrown 2", 2, 4, 0, 9, 254},
      {"dropped, index", 0, 0, 0, 9, 9},
      {"dropped, no index", 0, 0, 0, 0, NameColorOf(0)},
      {"dropped, flag 1", 0, 0, 1, 9, 254},
  };
  DWORD id = 800;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::string body;
    const bool thrown = c.mode != 0;
    // The landing tile leads the body only for thrown goods. The length is given because the
    // literal contains zero bytes, which would otherwise end the string early.
    if (thrown) body += std::string("\x0c\x00\x0d\x00", 4);  // lands on (12, 13)
    // Kind word, quality byte, then the name with its terminator. With the flag and index bytes
    // added next, that terminator is the third-last byte of the body.
    body += std::string("\x21\x00", 2) + static_cast<char>(c.quality) + name + '\0';
    body += static_cast<char>(c.flagByte);
    body += static_cast<char>(c.index);
    Handle(Message(610, body, static_cast<std::int32_t>(id), 10, 10, static_cast<WORD>(c.mode)));
    CSimpleGoodNode* good = Registry().GetGood(id);
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->m_dwKind, 0x21u);
    EXPECT_EQ(good->m_dwColour, g_pGameData->Palette(c.colour));
    EXPECT_NE(std::string(good->m_szName).find(name), std::string::npos);
    // A thrown good belongs to its landing tile from the start; the flight is only an offset in
    // its action.
    EXPECT_EQ(good->m_nTileX, thrown ? 12 : 10);
    EXPECT_EQ(good->m_action.kind, thrown ? 1 : 0);
    if (thrown) {
      // The offset leads from the landing tile back to the thrower's, at 64 by 32 pixels a tile:
      // (10 - 12) * 64 = -128 and (10 - 13) * 32 = -96.
      EXPECT_EQ(good->m_action.extra[0], (10 - 12) * 64);
      EXPECT_EQ(good->m_action.extra[1], (10 - 13) * 32);
      EXPECT_EQ(good->m_action.frameCount, 24);
    }
    ++id;
  }
  Handle(Message(610, "", 900, 1, 1));
  // One byte too many: with the 12 bytes of the header a message may fill 1024, so 1012 is the
  // longest body and this one has 1013.
  Handle(Message(610, std::string(1024 - 12 + 1, 'x'), 901, 1, 1));
  EXPECT_EQ(Registry().GetGood(900), nullptr);
  EXPECT_EQ(Registry().GetGood(901), nullptr);
  Handle(Message(610, "\x01", 902, 1, 1, 1));  // a body too short for its fields reads nothing past it
  Handle(Message(611, "", 800));
  EXPECT_EQ(Registry().GetGood(800), nullptr);
}

TEST_F(ActorMsgs, AnotherPlayersEquipment) {
  // Something left over in slot 3, which the message does not fill, so that the clearing can be
  // seen.
  g_pClientData->GetGoodsPack(0)[3].SetId(55);
  // One entry is a slot byte and a 156-byte good. Everything but the slot and the id stays zero.
  auto entry = [](BYTE slot, DWORD id) {
    std::string bytes(1 + 156, '\0');
    bytes[0] = static_cast<char>(slot);
    std::memcpy(bytes.data() + 1 + offsetof(GoodWire, id), &id, 4);
    return bytes;
  };
  std::string info(164, '\0');
  // Three letters are copied without a terminator; the zero-filled buffer ends the name.
  std::memcpy(info.data() + COPInfo::kTextPlaces[0].offset, "Ann", 3);
  info[offsetof(OPInfoRecord, sex)] = 1;
  // Slot 2 goes to the equipment. Slots 30 to 32 go to the two extra places in turn, so 1032 lands
  // on top of 1030. The tail is shorter than an entry and is dropped.
  Handle(Message(751, info + entry(2, 1002) + entry(30, 1030) + entry(31, 1031) + entry(32, 1032) + "partial"));
  const COPInfo& inspected = g_pClientData->m_opInfo;
  EXPECT_EQ(inspected.GetText(0), "Ann") << "the inspection window's name";
  EXPECT_EQ(inspected.Record().sex, 1);
  const auto equipment = g_pClientData->GetGoodsPack(0);
  const auto extras = g_pClientData->GetGoodsPack(2);
  EXPECT_EQ(equipment[2].Wire().id, 1002u);
  EXPECT_EQ(equipment[3].Wire().id, 0u) << "cleared first";
  EXPECT_EQ(extras[0].Wire().id, 1032u) << "the extras take turns: first, second, first";
  EXPECT_EQ(extras[1].Wire().id, 1031u);
  EXPECT_NE(FindCommand(4392), nullptr);
  // 100 bytes do not reach the 164 of the record. The name from the message before must be gone
  // all the same, not left showing.
  Handle(Message(751, std::string(100, 'j')));
  EXPECT_EQ(inspected.GetText(0), "") << "a short body leaves the record cleared";
}

}  // namespace

namespace {

using SonexLogFn = const char* (*)();
using SonexClearFn = void (*)();

// A show on a piece plays the sound of each stage as the stage starts, heard between the
// player's tile and the piece's cell: the two first stages of the piece's magic, then the child
// of the second when that has played through.
TEST_F(ActorMsgs, AShowOnAPiecePlaysTheSoundOfEachStage) {
  OpenView(datakit::magic::DescriptionText());
  ScopedConfigDir config(install_);
  InstallFakeLibrary(install_, "Sonex", "Sonex");
  ASSERT_TRUE(LoadAudio(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x99))));
  auto log = FakeEntry<SonexLogFn>(kSonexLibrary, "FakeSonex_Log");
  auto clear = FakeEntry<SonexClearFn>(kSonexLibrary, "FakeSonex_Clear");
  ASSERT_TRUE(log && clear);
  g_HouseScene.SetHouseMode(CHouseScene::kModeInside);
  DoodadRecord piece{};
  piece.id = 77;
  piece.cellX = 5;
  piece.cellY = 10;
  piece.dura = 3000;
  g_HouseScene.AddElement(77, &piece, sizeof piece);
  // The player's tile and the piece's cell differ in both directions, so the log shows each: 8 and
  // 5 are the columns, 12 and 10 the rows.
  Self().SetTile(8, 12);
  Handle(Message(434, "", 77, 391));
  // Drops whatever was logged up to now, so the next reading holds only the calls made by the
  // first draw.
  clear();
  g_HouseScene.DrawScene();
  EXPECT_EQ(std::string(log()), "at(6,121,8,5,12,10,0,0,1,0);at(6,120,8,5,12,10,0,0,1,0);");
  clear();
  // Draws 2 to 16 must stay silent. The child stage begins with the seventeenth, drawn after the
  // log has been read.
  for (int tick = 2; tick <= 16; ++tick) g_HouseScene.DrawScene();
  EXPECT_EQ(std::string(log()), "") << "each stage once, while it plays";
  g_HouseScene.DrawScene();
  EXPECT_EQ(std::string(log()), "at(6,120,8,5,12,10,0,0,1,0);") << "the child stage";
  // Audio and the house scene are shared state, so both are put away before the next test.
  ShutdownAudio("test");
  ClearHouseScene();
}

}  // namespace
