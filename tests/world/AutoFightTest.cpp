// The assistant's fighting half: skills by class and by counting monsters, targets that leave
// the registry, attackers behind walls, and ground items picked up and dropped again.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "MagicKit.h"
#include "gamedata/MagicDataMgr.h"
#include "support/HandsFreeFixture.h"
#include "support/HookOverride.h"
#include "world/MagicShowControl.h"
#include "world/MapArray.h"
#include "world/PathFinder.h"

namespace {

using handsfree::HandsFreeFixture;
namespace magic = datakit::magic;

class AutoFightTest : public HandsFreeFixture {
 protected:
  static constexpr int kOwnX = 10;
  static constexpr int kOwnY = 10;
  void SetUp() override {
    HandsFreeFixture::SetUp();
    Activate();
    Self().SetTile(kOwnX, kOwnY);
    Self().m_record.id = 1;
    Self().m_record.direction = 0;
    flags.assign(30 * 30, 0);
    view.rows = view.columns = 30;
    view.flags = flags.data();
    view.startX = kOwnX;
    view.startY = kOwnY;
    AgeUseStamps();
    GetMagicDataMgr().Clear();
    for (int skill : {2, 6, 60, 61, 62}) {
      MagicEntry entry{};
      entry.record.id = static_cast<WORD>(skill);
      entry.record.kind = 1;
      entry.record.ownDelay = 2000;
      GetMagicDataMgr().Add(entry);
    }
  }
  void TearDown() override {
    GetMagicDataMgr().Clear();
    HandsFreeFixture::TearDown();
  }
  CSimpleCharacter* Monster(DWORD id, int x, int y, const char* name = "野狼") {
    CSimpleCharacter* node = Registry().AddCharacter(x, y, id, 0);
    node->m_nTileX = x;
    node->m_nTileY = y;
    node->m_record.looks.kind = kNodeMonster;
    node->m_record.nameColour = 255;
    std::strcpy(node->m_record.texts.name, name);
    return node;
  }
  CSimpleGoodNode* Item(DWORD id, int x, int y, const char* name) {
    CSimpleGoodNode* node = Registry().AddGood(x, y, id, 0);
    node->m_nTileX = x;
    node->m_nTileY = y;
    node->SetName(name);
    return node;
  }
  const SNextAction& Command() { return Self().GetPendingCommand(); }
  // The fight waits after a recent walk, attack or cast; what another test of the program
  // stamped at the same clock must not count as recent here, so every use is an hour old.
  void AgeUseStamps() {
    constexpr std::uint64_t kHourMs = 3600000;
    const std::uint64_t now = m_now;
    m_now -= kHourMs;
    for (int kind = 0; kind < CMagicShowControl::kStamps; ++kind) GetMagicShowControl().StampUse(kind);
    m_now = now;
  }

  std::vector<DWORD> flags;
  SearchWindowRec view;
};

TEST_F(AutoFightTest, ClassZeroChoosesTheSkillByCounting) {
  Self().m_record.classId = 0;
  Self().m_record.looks.weapon = 7;
  struct Case {
    std::vector<std::pair<int, int>> monsters;
    int skill;
    int direction;
    DWORD target;  // the monsters are numbered from 100 in this order
  } cases[] = {
      // Three in the eastern arc of depth 2, two in the western line: the arc's skill.
      {{{11, 10}, {12, 10}, {12, 9}, {9, 10}, {8, 10}}, 60, 2, 100},
      // Two in the arc and two in the line: the later skill takes the tie.
      {{{11, 10}, {12, 10}}, 62, 2, 100},
      {{{11, 10}}, 0, 0, 100},
      // The arc wins to the east, but the scan, starting with the facing direction, met the
      // monster straight ahead first: the skill is named for it.
      {{{11, 10}, {12, 10}, {12, 9}, {10, 9}}, 60, 2, 103},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skill);
    Registry().Clear();
    Play().Reset();
    Play().Switch(true);
    Self().GetPendingCommand().Clear();
    DWORD id = 100;
    for (const auto& [x, y] : c.monsters) Monster(id++, x, y);
    EXPECT_EQ(Play().AutoFight(view), CAutoPlay::kActed);
    EXPECT_EQ(Command().kind, 3);
    EXPECT_EQ(Command().magicId, c.skill);
    EXPECT_EQ(Command().direction, c.direction);
    EXPECT_EQ(Command().targetId, c.target);
  }
}

TEST_F(AutoFightTest, TheSwitchSkillInUseIsTheLowestSwitchOn) {
  // Skill 50 switches bit 3 of the switch mask, another switch skill bit 2.
  const std::string table = magic::BuildMagicFile("magic 50 0 狂暴 3 0 0\nmagic 51 0 守护 2 0 0\n");
  GetMagicShowControl().LoadDescBuffer(reinterpret_cast<const BYTE*>(table.data()), table.size(), "test");
  Self().m_record.classId = 0;
  Self().m_record.looks.weapon = 7;
  Monster(100, 10, 9);  // straight ahead
  struct Case {
    DWORD mask;
    int skill;
  } cases[] = {{1u << 3, 50}, {(1u << 3) | (1u << 2), 0}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    Self().m_dwSwitchMask = c.mask;
    Self().GetPendingCommand().Clear();
    EXPECT_EQ(Play().AutoFight(view), CAutoPlay::kActed);
    EXPECT_EQ(Command().magicId, c.skill);
  }
  Self().m_dwSwitchMask = 0;
  GetMagicShowControl().LoadDescBuffer(nullptr, 0, "none");
}

TEST_F(AutoFightTest, ClassOneCastsSixOncePerTargetThenTwo) {
  Self().m_record.classId = 1;
  Monster(100, 15, 10);
  ASSERT_EQ(Play().AutoFight(view), CAutoPlay::kActed);
  EXPECT_EQ(Command().kind, 4);
  EXPECT_EQ(Command().magicId, 6);
  ASSERT_EQ(Play().AutoFight(view), CAutoPlay::kActed);
  EXPECT_EQ(Command().magicId, 2);
  // Skill 2 cooling down: nothing new, and the frame counts as acted.
  const HookOverride lastUse(GetMagicDataMgr().Hooks().lastUse, [this](DWORD& kind, DWORD& tick) {
    kind = 2;
    tick = static_cast<DWORD>(m_now);
    return true;
  });
  Self().GetPendingCommand().Clear();
  EXPECT_EQ(Play().AutoFight(view), CAutoPlay::kActed);
  EXPECT_EQ(Command().kind, 0);

  Registry().Clear();
  Play().Reset();
  Play().Switch(true);
  Monster(101, 20, 10);
  EXPECT_EQ(Play().AutoFight(view), CAutoPlay::kApproach);
}

TEST_F(AutoFightTest, ATargetThatLeftTheRegistryIsFollowedOnlyWhenFar) {
  for (const auto& [x, kept] : {std::pair{15, false}, std::pair{20, true}}) {
    DWORD id = 77;
    int tx = x, ty = kOwnY;
    EXPECT_EQ(Play().CheckTarget(id, tx, ty), kept) << x;
  }
  Monster(78, 11, 10)->m_record.deadByte = 1;
  DWORD id = 78;
  int tx = 0, ty = 0;
  EXPECT_FALSE(Play().CheckTarget(id, tx, ty));
}

TEST_F(AutoFightTest, AnUnreachableAttackerIsTestedAgainOnlyAfter8000ms) {
  // A ring of walls around (20, 20).
  for (int y = 19; y <= 21; ++y)
    for (int x = 19; x <= 21; ++x)
      if (x != 20 || y != 20) flags[static_cast<std::size_t>(y * 30 + x)] = 1;
  Monster(200, 20, 20);
  Play().RegisterAttacker(200);
  EXPECT_EQ(Play().FindAttacker(0, view, static_cast<DWORD>(m_now)), 0u);
  std::fill(flags.begin(), flags.end(), 0);
  EXPECT_EQ(Play().FindAttacker(0, view, static_cast<DWORD>(m_now + 1000)), 0u);
  EXPECT_EQ(Play().FindAttacker(0, view, static_cast<DWORD>(m_now + 8001)), 200u);
  EXPECT_EQ(Play().FindAttacker(200, view, static_cast<DWORD>(m_now)), 200u);
}

// The world view marks every character's tile as occupied: a monster further away is still
// found when a free tile beside it can be walked to, and not when walls close it in.
TEST_F(AutoFightTest, AMonsterOnItsOccupiedTileIsReachedBesideIt) {
  constexpr int kX = 13, kY = 14;
  Monster(400, kX, kY);
  flags[static_cast<std::size_t>(kY * 30 + kX)] = 1;
  DWORD id = 0;
  int x = 0, y = 0;
  EXPECT_TRUE(Play().FindNearestTarget(view, id, x, y, 1, true));
  EXPECT_EQ(id, 400u);
  EXPECT_EQ(Play().AutoFight(view), CAutoPlay::kApproach);
  for (int wy = kY - 1; wy <= kY + 1; ++wy)
    for (int wx = kX - 1; wx <= kX + 1; ++wx) flags[static_cast<std::size_t>(wy * 30 + wx)] = 1;
  EXPECT_FALSE(Play().FindNearestTarget(view, id, x, y, 1, true));
}

TEST_F(AutoFightTest, ExcludedAndFencedMonstersAreNoTargets) {
  struct Case {
    const char* name;
    WORD flags;
    BYTE kind;
    bool hunted;
  } cases[] = {{"野狼", 0, 255, true},     {"野狼", 0, 251, true},   {"野狼", 0, 1, false},
               {"野狼", 0x2, 255, false},  {"逃犯甲", 0, 255, false}, {"弓兵卫长", 0, 255, false},
               {"赤金宝箱", 0, 255, false}, {"野狼", 0x4, 255, true},  {"山中逃犯", 0, 255, false}};
  for (const Case& c : cases) {
    CSimpleCharacter* node = Monster(300, 12, 12, c.name);
    node->m_record.flagWord = c.flags;
    node->m_record.nameColour = c.kind;
    EXPECT_EQ(Play().IsHuntTarget(node), c.hunted) << c.name << " " << c.flags;
  }
}

TEST_F(AutoFightTest, AStrongMonsterArmsTheLeafWhenAskedTo) {
  CSimpleCharacter* node = Monster(300, 12, 12);
  node->m_record.level = 40;
  Self().m_record.level = 30;
  EXPECT_TRUE(Play().IsHuntTarget(node));
  EXPECT_FALSE(Play().IsLeafArmed());
  Put(CCtrlGoodIcon::kPackWholeBag, 0, {.id = 41, .name = "幻迷叶", .count = 1});
  GetAutoPickMgr().SetAutoFlagOn(CXmlAutoPickMgr::kUseLeaf, true);
  EXPECT_TRUE(Play().IsHuntTarget(node));
  EXPECT_TRUE(Play().IsLeafArmed());
}

TEST_F(AutoFightTest, TwoItemsOnATileTheUpperUnwanted) {
  GetAutoPickMgr().SetAutoFlagOn(CXmlAutoPickMgr::kPickSelected, true);
  Item(501, 11, 10, "石头");    // the upper item, not wanted
  Item(500, 11, 10, "金创药");  // first in the tile's chain
  Play().PickUpAround(view);
  EXPECT_EQ(RequestIds(), (std::vector<int>{1001, 1001}));
  ASSERT_EQ(Play().GetDropList().size(), 1u);
  EXPECT_STREQ(Play().GetDropList().front().name, "石头");
  // Once the stone is in the bag it is dropped again at the next drop round.
  Registry().Clear();
  Put(CCtrlGoodIcon::kPackWholeBag, 2, {.id = 501, .name = "石头", .stdMode = 260, .count = 1});
  requests.clear();
  NextMove();
  Play().DropUnwanted();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Byte(7), 254);
  EXPECT_TRUE(Play().GetDropList().empty());
}

TEST_F(AutoFightTest, PickUpTargetIsTheNearestReachableWantedItem) {
  GetAutoPickMgr().SetAutoFlagOn(CXmlAutoPickMgr::kPickAll, true);
  Item(600, 15, 10, "木头");
  Item(601, 13, 13, "金创药");
  DWORD id = 0;
  int x = 0, y = 0;
  ASSERT_TRUE(Play().FindPickupTarget(view, id, x, y));
  EXPECT_EQ(id, 601u);
  EXPECT_EQ(x, 13);
}

}  // namespace
