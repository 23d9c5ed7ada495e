// The own character's casts, attacks and death as the player meets them: the program's root in
// the game stage over the kit's map, figures and effects, skills bound to keys by the server's
// skill messages, the pointer resting on a Slime, keys pressed through the main window, and the
// frames of the world view taking the next step. What goes to the server is recorded; what is
// shown is read from the running effects and the own figure's action.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "MagicKit.h"
#include "World.h"
#include "gamedata/MagicDataMgr.h"
#include "hud/CountDownWnd.h"
#include "items/CtrlGoodIcon.h"
#include "mainwnd/MainWnd.h"
#include "social/TeamWndQ.h"
#include "gamedata/TeamList.h"
#include "support/RecordedWorldOutput.h"
#include "support/RequestRecorder.h"
#include "support/StageRoot.h"
#include "support/TestPaths.h"
#include "support/WorldViewRig.h"
#include "world/ActionQueue.h"
#include "world/Character.h"
#include "world/MagicShowControl.h"
#include "world/MagicStage.h"
#include "world/MapArray.h"
#include "world/SelfHelper.h"
#include "world/SimpleCharacter.h"
#include "world/XmlAutoPickMgr.h"

namespace owncast {

namespace effects = datakit::magic;

constexpr DWORD kOwnId = 7;
constexpr int kOwnX = 20;
constexpr int kOwnY = 20;
constexpr DWORD kSlimeId = 900;
constexpr WORD kCastRequest = 3017;
constexpr WORD kItemCastRequest = 1006;
constexpr WORD kAttackRequest = 3014;
constexpr WORD kSkillBook = 211;
constexpr WORD kSkillKeys = 210;
constexpr int kCmdPrivateChat = 2055;

struct Sent {
  MsgHeader header;
  std::string body;
};

class OwnCast : public worldtest::WorldViewRig {
 protected:
  static void SetUpTestSuite() { InstallKit(effects::WriteMagicKit); }

  void SetUp() override {
    WorldViewRig::SetUp();
    root_.reset();  // the program's root takes the screen
    g_pGameControl = &control_;
    ASSERT_TRUE(grid_->LoadMap("101"));
    GetMagicShowControl().ClearShows();  // the table's shows of a test before go with it
    const std::string table = (install_->Root() / "data" / "magicfile.mag").string();
    ASSERT_GT(GetMagicShowControl().LoadDescFile(table.c_str()), 0);
    PlaceSelf(kOwnX, kOwnY);
    CharacterRecord& own = Own();
    own.id = kOwnId;
    own.hp = 100;
    own.mp = 100;
    own.level = 30;
    own.direction = 4;
    slime_ = AddSlime(kOwnX - 3, kOwnY);
    stage_.emplace();
    ASSERT_TRUE(stage_->Created());
    view_ = dynamic_cast<CGameWnd*>((*stage_)->m_pGameWnd);
    ASSERT_NE(view_, nullptr);
    g_pClientData->m_talkMgr.SetLineObserver([this](const tagTalkLineInfo& info) { lines_.push_back(info.text); });
  }
  void TearDown() override {
    g_pClientData->m_talkMgr.SetLineObserver(nullptr);
    GetMagicDataMgr().Clear();
    GetMagicShowControl().ClearShows();
    stage_.reset();
    g_pGameControl = nullptr;
    WorldViewRig::TearDown();
  }

  static CharacterRecord& Own() { return g_pSelfData->m_character.m_record; }
  static CCharacter& Self() { return g_pSelfData->m_character; }

  CSimpleCharacter* AddSlime(int x, int y) {
    LooksRecord looks{};
    looks.kind = kNodeMonster;
    looks.body = 100;
    CSimpleCharacter* slime = AddPlayer(kSlimeId, x, y, 6, looks);
    std::strncpy(slime->m_record.texts.name, "Slime", sizeof slime->m_record.texts.name);
    return slime;
  }
  // The Slime walks to a tile.
  void MoveSlime(int x, int y) {
    g_pClientData->m_mapArray.AddCharacter(x, y, kSlimeId, 1);
    slime_->SetPosition(x, y);
  }
  // The server's skill book, each skill at level 1 costing 5 MP, bound to keys F1, F2 ... in order
  // (from the key slot given: in a PK state F1 reads the slot a row further on).
  static void Learn(std::initializer_list<WORD> skills, int firstKey = 1) {
    std::vector<MagicAbilityRecord> records;
    std::string keys(14, '\0');
    for (const WORD id : skills) {
      MagicAbilityRecord record{};
      record.id = id;
      record.kind = 1;
      record.level = 1;
      record.mpCost = 5;
      record.key = static_cast<BYTE>(records.size() + firstKey);
      keys[records.size() + firstKey - 1] = static_cast<char>(id);
      records.push_back(record);
    }
    Handle(kSkillBook, std::string(reinterpret_cast<const char*>(records.data()), records.size() * sizeof records[0]));
    Handle(kSkillKeys, keys);
  }
  static void Handle(WORD id, const std::string& body) {
    const MsgHeader header{kOwnId, id, 0, 0, 0};
    std::string message(reinterpret_cast<const char*>(&header), sizeof header);
    message += body;
    g_pGameControl->GCL_DoMsg(message.data(), static_cast<int>(message.size()));
  }

  // The screen point of a tile's centre, and of the body of a figure standing on a tile.
  static POINT OnTile(int x, int y) { return POINT{416 + 64 * (x - kOwnX), 336 + 32 * (y - kOwnY)}; }
  static POINT OnFigure(int x, int y) { return POINT{384 + 64 * (x - kOwnX) + 30, 320 + 32 * (y - kOwnY) - 20}; }
  // The body of a player's taller figure standing on a tile.
  static POINT OnPlayer(int x, int y) { return POINT{OnFigure(x, y).x, OnFigure(x, y).y - 40}; }
  // The pointer rests on the Slime until the view claims it.
  void PointAtSlime() {
    const POINT at = OnFigure(slime_->m_nTileX, slime_->m_nTileY);
    stage_->PointAt(at.x, at.y);
    DrawView(view_);
    DrawView(view_);
    ASSERT_EQ((*stage_)->HoveredObjectId(), kSlimeId);
  }
  // A key, then the frame of the world view that takes the next step (a cast that the server
  // has not confirmed would end in the frame after).
  void Press(BYTE key, int frames = 1) {
    stage_->PressKey(key);
    for (int i = 0; i < frames; ++i) DrawView(view_);
  }
  // The own figure standing idle again, a while after its last cast.
  void Rest() {
    now += 3000;
    Self().m_action.Start(nullptr, 0, 1, 0);
    Self().GetPendingCommand().Clear();
    Self().m_lastCommand.Clear();
    Self().ClrMagicCase();
    GetMagicShowControl().ClearShows();
    sent_.clear();
    lines_.clear();
  }
  std::vector<Sent> SentOf(WORD id) {
    std::vector<Sent> found;
    for (const Sent& sent : sent_)
      if (sent.header.id == id) found.push_back(sent);
    return found;
  }
  bool Walked() { return !SentOf(3011).empty() || !SentOf(3013).empty(); }
  static const magic_show_t* Shown(int kind, DWORD caster, DWORD target) {
    return GetMagicShowControl().FindShow(kind, caster, target, nullptr);
  }
  bool Said(const char* text) const { return std::find(lines_.begin(), lines_.end(), text) != lines_.end(); }

  CGameControl control_;
  netrec::RecordedList<Sent> sent_;
  netrec::CRecordedLink link_{[this](const MsgHeader& header, const void* body, std::size_t length) {
    sent_.push_back({header, std::string(static_cast<const char*>(body), body != nullptr ? length : 0)});
  }};
  std::optional<uitest::StageRoot> stage_;
  CGameWnd* view_ = nullptr;
  CSimpleCharacter* slime_ = nullptr;
  std::vector<std::string> lines_;
};

// A cast at the Slime goes out and shows at once while the Slime stands on one of the eight
// lines through the own tile; off them the figure walks toward it first and nothing is cast.
TEST_F(OwnCast, AKeyCastsAlongTheEightLinesAndApproachesATargetOffThem) {
  Learn({effects::kFireBall});
  const struct {
    int x, y;
    bool onLine;
    int facing;
  } cases[] = {{kOwnX - 3, kOwnY, true, 6}, {kOwnX - 2, kOwnY - 2, true, 7}, {kOwnX, kOwnY + 4, true, 4},
               {kOwnX - 3, kOwnY + 1, false, 0}, {kOwnX - 1, kOwnY + 3, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x - kOwnX) + "," + std::to_string(c.y - kOwnY));
    Rest();
    MoveSlime(c.x, c.y);
    ASSERT_NO_FATAL_FAILURE(PointAtSlime());
    Press(VK_F1);
    const std::vector<Sent> casts = SentOf(kCastRequest);
    if (!c.onLine) {
      EXPECT_TRUE(casts.empty());
      EXPECT_EQ(Shown(effects::kFireBall, kOwnId, kSlimeId), nullptr);
      EXPECT_TRUE(Walked()) << "the figure approaches";
      continue;
    }
    ASSERT_EQ(casts.size(), 1u);
    EXPECT_EQ(casts[0].header.value, static_cast<std::int32_t>(kSlimeId));
    EXPECT_EQ(casts[0].header.at6, effects::kFireBall);
    EXPECT_EQ(casts[0].header.at8, c.x);
    EXPECT_EQ(casts[0].header.at10, c.y);
    EXPECT_NE(Shown(effects::kFireBall, kOwnId, kSlimeId), nullptr) << "the ball flies at once";
    EXPECT_EQ(Self().m_action.kind, kActMagic);
    EXPECT_EQ(Own().direction, c.facing);
    EXPECT_FALSE(Walked());
  }
}

// 诱惑 (34) is cast in the facing direction at the tile ahead and lasts 36 frames.
TEST_F(OwnCast, TheLureAimsAheadAndLastsThirtySixFrames) {
  Learn({effects::kLure});
  ASSERT_NO_FATAL_FAILURE(PointAtSlime());
  Press(VK_F1);
  const std::vector<Sent> casts = SentOf(kCastRequest);
  ASSERT_EQ(casts.size(), 1u);
  EXPECT_EQ(casts[0].header.at8, kOwnX);
  EXPECT_EQ(casts[0].header.at10, kOwnY + 1) << "the tile ahead, facing down";
  EXPECT_EQ(Own().direction, 4) << "the figure does not turn";
  EXPECT_NE(Shown(effects::kLure, kOwnId, kSlimeId), nullptr);
  EXPECT_EQ(Self().m_action.frameCount, 36);
}

// A skill under the arena rules checks its range again when the step is taken: the Slime that
// stepped away before the frame is no longer reached and nothing goes out.
TEST_F(OwnCast, AnArenaSkillRechecksItsRangeWhenTheStepIsTaken) {
  Learn({64});
  MoveSlime(kOwnX - 1, kOwnY);
  ASSERT_NO_FATAL_FAILURE(PointAtSlime());
  stage_->PressKey(VK_F1);
  ASSERT_EQ(Self().GetPendingCommand().magicId, 64) << "in range when the key was pressed";
  MoveSlime(kOwnX - 3, kOwnY);
  DrawView(view_);
  DrawView(view_);
  EXPECT_TRUE(SentOf(kCastRequest).empty());
  EXPECT_TRUE(Said("目标太远了"));
  EXPECT_EQ(Self().GetStage(), nullptr);

  // Out of range when the key is pressed: the key queues nothing.
  Rest();
  ASSERT_NO_FATAL_FAILURE(PointAtSlime());
  Press(VK_F1);
  EXPECT_TRUE(SentOf(kCastRequest).empty());
  EXPECT_EQ(Self().GetPendingCommand().kind, kActIdle);
  EXPECT_TRUE(Said("目标太远了"));
}

// In a fight between sides (a PK state) a skill under the arena rules is cast only on a fitting
// side: an attack at a player of another side (a side mark), a helping skill at one of the own
// side (no mark); the key on an unfitting player sends nothing and says why. Out of such a
// fight the mark does not matter.
TEST_F(OwnCast, InAFightBetweenSidesAnArenaSkillTakesOnlyAFittingSide) {
  constexpr DWORD kRivalId = 7002;
  constexpr WORD kAttack = 64;
  constexpr WORD kHelp = 70;
  constexpr BYTE kF2 = VK_F1 + 1;  // the second skill's key
  CSimpleCharacter* rival = AddPlayer(kRivalId, kOwnX - 1, kOwnY, 6);
  const struct {
    BYTE pkState;
    BYTE key;
    BYTE mark;
    bool cast;
  } cases[] = {{5, VK_F1, 1, true}, {5, VK_F1, 0, false}, {5, kF2, 0, true},
               {5, kF2, 1, false},  {0, VK_F1, 0, true},  {0, kF2, 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE("pk " + std::to_string(c.pkState) + ", key F" + std::to_string(c.key - VK_F1 + 1) + ", mark " +
                 std::to_string(c.mark));
    Rest();
    Own().pkState = c.pkState;
    Learn({kAttack, kHelp}, c.pkState != 0 ? 1 + CMagicDataMgr::kRowKeys : 1);
    rival->m_record.sideMark = c.mark;
    const POINT at = OnFigure(kOwnX - 1, kOwnY);
    stage_->PointAt(at.x, at.y);
    DrawView(view_);
    DrawView(view_);
    ASSERT_EQ((*stage_)->HoveredObjectId(), kRivalId);
    Press(c.key);
    const std::vector<Sent> casts = SentOf(kCastRequest);
    if (c.cast) {
      ASSERT_EQ(casts.size(), 1u);
      EXPECT_EQ(casts[0].header.value, static_cast<std::int32_t>(kRivalId));
      EXPECT_EQ(casts[0].header.at6, c.key == VK_F1 ? kAttack : kHelp);
    } else {
      EXPECT_TRUE(casts.empty());
      EXPECT_TRUE(Said("不合适的施放对象"));
    }
  }
  Own().pkState = 0;
}

// Ctrl with a left click in the world: on a player his name becomes the private-chat target
// and the private chat opens; on the ground the figure walks there and no chat opens.
TEST_F(OwnCast, CtrlClickNamesTheWhisperTargetOrWalks) {
  constexpr DWORD kAnnId = 7003;
  std::strncpy(AddPlayer(kAnnId, kOwnX + 2, kOwnY, 6)->m_record.texts.name, "Ann",
               sizeof(CharacterTexts::name));
  const struct {
    const char* what;
    POINT at;
    DWORD hovered;
    const char* target;  // null: the figure walks
  } cases[] = {{"the ground", OnTile(kOwnX - 1, kOwnY + 3), 0, nullptr},
               {"a player", OnPlayer(kOwnX + 2, kOwnY), kAnnId, "Ann"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rest();
    PlaceSelf(kOwnX, kOwnY);  // back where the last case's walk began
    g_pClientData->m_talkMgr.SetPrivateName("Old");
    stage_->commands.clear();
    stage_->PointAt(c.at.x, c.at.y);
    DrawView(view_);
    DrawView(view_);
    ASSERT_EQ((*stage_)->HoveredObjectId(), c.hovered);
    stage_->ClickWithHeld(VK_CONTROL, c.at.x, c.at.y);
    for (int i = 0; i < 3; ++i) DrawView(view_);
    const bool chat = std::any_of(stage_->commands.begin(), stage_->commands.end(),
                                  [](const auto& command) { return command.code == kCmdPrivateChat; });
    if (c.target != nullptr) {
      EXPECT_STREQ(g_pClientData->m_talkMgr.GetPrivateName(), c.target);
      EXPECT_TRUE(chat);
      EXPECT_FALSE(Walked());
    } else {
      EXPECT_STREQ(g_pClientData->m_talkMgr.GetPrivateName(), "Old");
      EXPECT_FALSE(chat);
      EXPECT_TRUE(Walked());
    }
  }
}

// In a PK state a click on a player of no own team starts a chase: beside the chased player the
// frames attack him, farther away the figure walks after him and does not attack.
TEST_F(OwnCast, AChasedPlayerIsAttackedBesideTheFigureAndFollowedFromFarther) {
  constexpr DWORD kRivalId = 7005;
  CSimpleCharacter* rival = AddPlayer(kRivalId, kOwnX + 1, kOwnY, 6);
  for (const int distance : {1, 3}) {
    SCOPED_TRACE(distance);
    Rest();
    PlaceSelf(kOwnX, kOwnY);
    Own().pkState = 5;
    g_pClientData->m_mapArray.AddCharacter(kOwnX + distance, kOwnY, kRivalId, 1);
    rival->SetPosition(kOwnX + distance, kOwnY);
    const POINT at = OnPlayer(kOwnX + distance, kOwnY);
    stage_->PointAt(at.x, at.y);
    DrawView(view_);
    DrawView(view_);
    ASSERT_EQ((*stage_)->HoveredObjectId(), kRivalId);
    stage_->ClickAt(at.x, at.y);
    ASSERT_EQ(view_->GetChaseTarget().id, kRivalId) << "the click starts the chase";
    for (int i = 0; i < 4; ++i) DrawView(view_);
    const std::vector<Sent> attacks = SentOf(kAttackRequest);
    if (distance == 1) {
      ASSERT_FALSE(attacks.empty()) << "beside the figure the chased player is attacked";
      EXPECT_EQ(attacks[0].header.value, static_cast<std::int32_t>(kRivalId));
    } else {
      EXPECT_TRUE(attacks.empty());
      EXPECT_TRUE(Walked()) << "the figure follows";
    }
    view_->GetChaseTarget().Set(nullptr);
  }
  Own().pkState = 0;
}

// A stage skill makes its stage instead of a show; a fighter's execution adds its glow on the
// fighter, a mage's party skill the mage's.
TEST_F(OwnCast, AStageSkillStartsItsStageAndTheClassGlowsShow) {
  const struct {
    int classId;
    WORD skill;
    int glow;
    bool stage;
  } cases[] = {{0, 64, effects::kExecuteGlow, true}, {1, 70, effects::kMageGlow, false}, {1, 64, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.skill);
    Rest();
    Own().classId = static_cast<BYTE>(c.classId);
    Learn({c.skill});
    MoveSlime(kOwnX - 1, kOwnY);
    ASSERT_NO_FATAL_FAILURE(PointAtSlime());
    Press(VK_F1);
    const std::vector<Sent> casts = SentOf(kCastRequest);
    ASSERT_EQ(casts.size(), 1u);
    EXPECT_EQ(casts[0].header.at6, c.skill);
    EXPECT_EQ(Self().GetStage() != nullptr, c.stage);
    EXPECT_EQ(Shown(effects::kExecuteGlow, kOwnId, kOwnId) != nullptr, c.glow == effects::kExecuteGlow);
    EXPECT_EQ(Shown(effects::kMageGlow, kOwnId, kOwnId) != nullptr, c.glow == effects::kMageGlow);
  }
}

// A channelled skill (13, a ground skill) holds its cast for nine halves of the cast's frames.
TEST_F(OwnCast, AChannelledSkillHoldsNineHalvesOfItsFrames) {
  Learn({1, 13});
  MoveSlime(kOwnX + 9, kOwnY + 9);
  const POINT ground = OnTile(kOwnX - 2, kOwnY + 2);
  stage_->PointAt(ground.x, ground.y);
  DrawView(view_);
  Press(VK_F1);
  ASSERT_EQ(SentOf(kCastRequest).size(), 1u);
  const int plain = Self().m_action.frameCount;
  Rest();
  Press(VK_F1 + 1);  // F2
  const std::vector<Sent> casts = SentOf(kCastRequest);
  ASSERT_EQ(casts.size(), 1u);
  EXPECT_EQ(casts[0].header.at6, 13);
  EXPECT_EQ(casts[0].header.at8, kOwnX - 2);
  EXPECT_EQ(casts[0].header.at10, kOwnY + 2);
  EXPECT_EQ(Self().m_action.value, 1) << "the channel flag";
  EXPECT_EQ(Self().m_action.frameCount, plain * 9 / 2);
}

// The snowball goods of the shortcut bar: the thrown snowball shows at once for the goods that
// stand for skills 104 and 105, the big snowball (101) is a stage; both ask with the good.
TEST_F(OwnCast, SnowballsFromTheShortcutBarAreAskedForWithTheGood) {
  const struct {
    char key;
    DWORD good;
    WORD stdMode, shape;
    int skill;
    bool shownAtOnce;
  } cases[] = {{'1', 5101, 268, 164, 104, true}, {'2', 5102, 160, 1, 101, false}};
  CGoodRecord* bar = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackShortcut);
  for (int i = 0; i < 2; ++i) {
    bar[i].SetId(cases[i].good);
    bar[i].SetStdMode(cases[i].stdMode);
    bar[i].SetShape(cases[i].shape);
    bar[i].SetCount(5);
  }
  MoveSlime(kOwnX - 3, kOwnY);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.skill);
    Rest();
    ASSERT_NO_FATAL_FAILURE(PointAtSlime());
    Press(static_cast<BYTE>(c.key));
    const std::vector<Sent> casts = SentOf(kItemCastRequest);
    ASSERT_EQ(casts.size(), 1u);
    EXPECT_EQ(casts[0].header.at6, c.skill);
    EXPECT_EQ(casts[0].header.value, static_cast<std::int32_t>(kSlimeId));
    EXPECT_EQ(casts[0].body, std::string(reinterpret_cast<const char*>(&c.good), 4));
    EXPECT_TRUE(SentOf(kCastRequest).empty());
    EXPECT_EQ(Shown(effects::kSnowball, kOwnId, kSlimeId) != nullptr, c.shownAtOnce);
    EXPECT_EQ(Self().GetStage() != nullptr, !c.shownAtOnce);
    EXPECT_EQ(Self().m_action.value, 0) << "a good's id is no channel flag";
  }
}

// A mage below level 12 who keeps the newbie hints is shown the help on casting at every sixth
// attack of a continuous attack.
TEST_F(OwnCast, EverySixthAttackOfANewbieMageRaisesTheCastingHelp) {
  Own().classId = 1;
  Own().level = 5;
  Own().statusMask2 |= 1u << 8;
  MoveSlime(kOwnX - 1, kOwnY);
  ASSERT_NO_FATAL_FAILURE(PointAtSlime());
  const POINT at = OnFigure(slime_->m_nTileX, slime_->m_nTileY);
  stage_->ClickWithHeld(VK_SHIFT, at.x, at.y);  // Shift: an attack on the monster, whatever its looks
  const auto helpsAsked = [this] {
    return std::count_if(stage_->commands.begin(), stage_->commands.end(),
                         [](const uitest::StageRoot::Command& c) { return c.code == kCmdImportHelpQ && c.first == 2; });
  };
  std::size_t attacks = 0;
  for (int frame = 0; frame < 100 && attacks < 7; ++frame) {
    DrawView(view_);
    const std::size_t sentAttacks = SentOf(kAttackRequest).size();
    if (sentAttacks != attacks) {
      attacks = sentAttacks;
      EXPECT_EQ(helpsAsked(), attacks >= 6 ? 1 : 0) << attacks;
    }
    now += 20001;  // no answer: the attack is over when the wait for it ends
  }
  ASSERT_EQ(attacks, 7u) << "the attack goes on";
}

// Walking to a monster that blocks the way: a mage opens with the first of its spells 2, 6 and
// 10 that it owns and can pay for, aimed at the monster; anyone else simply attacks.
TEST_F(OwnCast, AMageOpensOnABlockingMonsterWithItsFirstSpell) {
  constexpr WORD kOpening = 6;
  const struct {
    BYTE classId;
    std::initializer_list<WORD> skills;
    WORD mp;
    int kind;
    int magic;
  } cases[] = {{1, {10, kOpening}, 100, kActMagic, kOpening},
               {1, {kOpening}, 1, kActAttack, 0},  // too little mana
               {1, {}, 100, kActAttack, 0},
               {0, {kOpening}, 100, kActAttack, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.classId) + " " + std::to_string(c.skills.size()) + " " + std::to_string(c.mp));
    Rest();
    GetMagicDataMgr().Clear();
    if (c.skills.size() != 0) Learn(c.skills);
    Own().classId = c.classId;
    Own().mp = c.mp;
    g_pSelfData->m_dwLockedTargetId = 0;
    view_->SelfAttackTileXY(kSlimeId);
    const SNextAction& pending = Self().GetPendingCommand();
    EXPECT_EQ(pending.kind, c.kind);
    EXPECT_EQ(pending.targetId, kSlimeId);
    EXPECT_EQ(pending.magicId, c.magic);
    EXPECT_EQ(g_pSelfData->m_dwCurTargetId, kSlimeId);
    EXPECT_EQ(g_pSelfData->m_dwLockedTargetId, c.magic != 0 ? kSlimeId : 0u);
  }
}

// The party member's skill (70) goes to the member whose row the pointer rests on in the team
// panel; with the pointer away from the panel it asks for a target.
TEST_F(OwnCast, ThePartySkillGoesToTheMemberUnderThePointerInTheTeamPanel) {
  constexpr DWORD kAnnId = 7001;
  constexpr WORD kPartySkill = 70;
  Learn({kPartySkill});
  g_pGameData->SetCharName("Me");
  CSimpleCharacter* ann = AddPlayer(kAnnId, kOwnX + 2, kOwnY, 6);
  std::strncpy(ann->m_record.texts.name, "Ann", sizeof ann->m_record.texts.name);
  std::string members;
  for (const auto& [name, role] : {std::pair{"Me", 1}, std::pair{"Ann", 0}}) {
    TeamMemberRecord record{1, static_cast<std::uint16_t>(role), 100, {}};
    std::strncpy(record.name, name, sizeof record.name - 1);
    members.append(reinterpret_cast<const char*>(&record), sizeof record);
  }
  const MsgHeader header{2, 667, 0, 0, 0};  // members added
  const std::string message = std::string(reinterpret_cast<const char*>(&header), sizeof header) + members;
  control_.GCL_DoMsg(message.data(), static_cast<int>(message.size()));
  (*stage_)->Msg(CTeamWndQ::kCommand, 2, 0);
  (*stage_)->Draw();
  const CTeamWndQ* panel = nullptr;
  for (const CControl* child = (*stage_)->m_pFirstChild; child != nullptr; child = child->m_pNext)
    if (panel == nullptr) panel = dynamic_cast<const CTeamWndQ*>(child);
  ASSERT_NE(panel, nullptr);
  (*stage_)->Draw();

  stage_->PointAt(panel->m_nScreenX + 12, panel->m_nScreenY + CTeamWndQ::kRowHeight + 8);
  (*stage_)->Draw();
  Press(VK_F1);
  std::vector<Sent> casts = SentOf(kCastRequest);
  ASSERT_EQ(casts.size(), 1u);
  EXPECT_EQ(casts[0].header.value, static_cast<std::int32_t>(kAnnId));
  EXPECT_EQ(casts[0].header.at6, kPartySkill);

  Rest();
  stage_->PointAt(panel->m_nScreenX + 12, panel->m_nScreenY + 8);  // the own row
  (*stage_)->Draw();
  Press(VK_F1);
  EXPECT_TRUE(SentOf(kCastRequest).empty());
  EXPECT_TRUE(Said("必须指向目标"));
  (*stage_)->Msg(CTeamWndQ::kCommand, 0, 0);
  g_pGameData->m_teamList.Clear();
}

// Death: the assistant's master switch goes off, the fall shows on the own figure, the state
// word keeps only its high half and the system menu opens on its revive page.
TEST_F(OwnCast, DeathSwitchesTheAssistantOffAndOpensTheRevivePage) {
  g_pSelfData->m_helper.SetStatus(10, true);
  GetAutoPickMgr().SetAutoFlagOn(0, true);
  ASSERT_TRUE(GetAutoPickMgr().IsAutoFlagOn(0));
  STargetEntry entry{};
  entry.id = kOwnId;
  entry.kind = 1;
  entry.flags = 1;  // the blow kills
  entry.damage = 100;
  STargetData* hits = nullptr;
  ParseTargetData(hits, reinterpret_cast<const BYTE*>(&entry), sizeof entry, kSlimeId, 0);
  ApplyTargetData(hits);
  Own().state = 0x00120004;  // a state the server reports before the death is taken
  DrawView(view_);
  DrawView(view_);
  EXPECT_EQ(Self().m_action.kind, kActDeath);
  EXPECT_FALSE(GetAutoPickMgr().IsAutoFlagOn(0));
  EXPECT_NE(Shown(effects::kDeath, kOwnId, 0), nullptr) << "on the own figure, which is dead";
  EXPECT_EQ(Own().state & 0xFFFF, 0u);
  EXPECT_EQ(Own().state >> 16, 0x12u);
  std::vector<std::pair<int, int>> opened;
  for (const auto& c : stage_->commands)
    if (c.code == kCmdSystemWnd || c.code == kCmdSystemChild) opened.emplace_back(c.code, c.first);
  EXPECT_EQ(opened, (std::vector<std::pair<int, int>>{{kCmdSystemWnd, 2}, {kCmdSystemChild, 2}}));
  GetAutoPickMgr().SetAutoFlagOn(0, false);
}

// The sample world as the game server runs it, with the player and the Slime of this view: the
// server's own messages reach the client as they arrive.
class SlimeFightsBack : public OwnCast {
 protected:
  void SetUp() override {
    OwnCast::SetUp();
    const std::filesystem::path folder = install_->Root() / "world";
    std::filesystem::create_directories(folder);
    std::filesystem::copy(testpaths::SourceDir() / "tools/testserver/world", folder,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::ofstream(folder / "player.world", std::ios::trunc)
        << "player id=" << kOwnId << " name=Hero gold=0 hp=100 x=" << kOwnX << " y=" << kOwnY << "\n";
    std::ofstream(folder / "combat.world", std::ios::trunc)
        << "monster id=" << kSlimeId << " name=Slime looks=100 level=5 x=" << kOwnX - 1 << " y=" << kOwnY
        << " health=30 damage=10 respawn=3000 exp=20 gold=5 strike=60 pace=1500\n";
    std::string error;
    world_ = testserver::CWorld::Load(folder.string(), &error);
    ASSERT_NE(world_, nullptr) << error;
    MoveSlime(kOwnX - 1, kOwnY);
    clock_ = testserver::WorldClock::now();
  }

  // What the world sends, handed to the client as the connection hands it.
  void Deliver(const std::vector<testserver::WorldMessage>& messages) {
    for (const testserver::WorldMessage& m : messages) {
      std::string bytes(reinterpret_cast<const char*>(&m.header), sizeof m.header);
      bytes += m.body;
      g_pGameControl->GCL_DoMsg(bytes.data(), static_cast<int>(bytes.size()));
    }
  }
  // Each request the client sent since the last call goes to the world; its answers come back.
  void Serve() {
    std::vector<Sent> requests(sent_.begin(), sent_.end());
    sent_.clear();
    for (const Sent& request : requests) {
      testserver::WorldMessage m;
      m.header = request.header;
      m.body = request.body;
      CRecordedOutput out;
      world_->Handle(m, out);
      Deliver(out.sent);
    }
  }
  // Frames of the view, with the root taking its input, until `done` (at most a few seconds' worth).
  void Frames(const std::function<bool()>& done) {
    for (int i = 0; i < 200 && !done(); ++i) {
      now += 40;
      uitest::StageRoot::TakeInput();
      DrawView(view_);
    }
  }
  // The world's clock moves on past the Slime's pace; what falls due reaches the client.
  void Later() {
    clock_ += std::chrono::milliseconds(1600);
    CRecordedOutput out;
    world_->Tick(clock_, out);
    Deliver(out.sent);
  }

  std::shared_ptr<testserver::CWorld> world_;
  testserver::WorldClock::time_point clock_;
};

// Hero strikes the Slime beside him; it strikes back until he falls: the fall shows on him, the
// assistant goes off, and the count-down opens; when its time runs out he gives up and stands whole.
TEST_F(SlimeFightsBack, HerosDeathShowsTheFallSwitchesTheAssistantOffAndTheCountDownsEndRevivesHim) {
  g_pSelfData->m_helper.SetStatus(10, true);
  GetAutoPickMgr().SetAutoFlagOn(0, true);
  view_->SelfAttackTileXY(kSlimeId);
  DrawView(view_);
  ASSERT_EQ(SentOf(kAttackRequest).size(), 1u);
  Serve();
  Frames([&] { return slime_->m_record.barValue == 67; });
  EXPECT_EQ(slime_->m_record.barValue, 67) << "the blow landed";
  // He stops after the blow: no attack of his is served any more.
  Self().GetPendingCommand().Clear();
  Self().m_lastCommand.Clear();

  Later();
  EXPECT_EQ(Own().hp, 40) << "the Slime's strike";
  Frames([] { return Self().m_action.kind == kActHurt; });
  EXPECT_FALSE(Self().IsDead());
  EXPECT_TRUE(GetAutoPickMgr().IsAutoFlagOn(0));
  Later();
  EXPECT_EQ(Own().hp, 0) << "the second strike kills";
  Frames([] { return Self().m_action.kind == kActDeath; });
  EXPECT_TRUE(Self().IsDead());
  ASSERT_EQ(Self().m_action.kind, kActDeath);
  EXPECT_NE(Shown(effects::kDeath, kOwnId, 0), nullptr) << "the fall on Hero";
  EXPECT_FALSE(GetAutoPickMgr().IsAutoFlagOn(0)) << "the assistant off";
  std::vector<std::pair<int, int>> opened;
  for (const auto& c : stage_->commands)
    if (c.code == kCmdSystemWnd || c.code == kCmdSystemChild) opened.emplace_back(c.code, c.first);
  EXPECT_EQ(opened, (std::vector<std::pair<int, int>>{{kCmdSystemWnd, 2}, {kCmdSystemChild, 2}}));

  Later();
  Frames([&] { return stage_->AutoWnd<CCountDownWnd>(CCountDownWnd::kId) != nullptr; });
  auto* countDown = stage_->AutoWnd<CCountDownWnd>(CCountDownWnd::kId);
  ASSERT_NE(countDown, nullptr) << "the count-down opens";
  // He lets the twenty seconds run out.
  sent_.clear();
  now += 21000;
  Frames([&] {
    (*stage_)->Draw();
    return !SentOf(840).empty();
  });
  ASSERT_EQ(SentOf(840).size(), 1u) << "giving up";
  EXPECT_EQ(SentOf(840)[0].header.at6 & 0xFF, 1);
  EXPECT_EQ(stage_->AutoWnd<CCountDownWnd>(CCountDownWnd::kId), nullptr);
  Serve();
  EXPECT_FALSE(Self().IsDead()) << "revived";
  EXPECT_EQ(Own().hp, 100);
  Frames([] { return Self().m_action.kind != kActDeath; });
  EXPECT_NE(Self().m_action.kind, kActDeath) << "he stands again";
  GetAutoPickMgr().SetAutoFlagOn(0, false);
}

}  // namespace owncast
