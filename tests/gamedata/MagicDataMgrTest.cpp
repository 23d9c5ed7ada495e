// The skill book: the list from the server's records, keys and their rows, the held skill, the
// cool-down and MP checks with their throttled notices, range and target checks, the queued
// cast and the cool-down windows, on both data blocks and a replaced clock.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/DataBlocks.h"
#include "gamedata/MagicDataMgr.h"
#include "gamedata/SkillServices.h"
#include "platform/Time.h"
#include "support/HookOverride.h"
#include "world/Character.h"

namespace {

struct SentRoot {
  int id;
  WPARAM word;
  LPARAM lParam;
};

MagicAbilityRecord Record(int id, int kind, int key = 0, int level = 1) {
  MagicAbilityRecord record{};
  record.id = static_cast<WORD>(id);
  record.kind = static_cast<BYTE>(kind);
  record.key = static_cast<BYTE>(key);
  record.level = static_cast<BYTE>(level);
  std::snprintf(record.name, sizeof record.name, "m%d", id);
  return record;
}

std::string Bytes(const std::vector<MagicAbilityRecord>& records) {
  std::string bytes(records.size() * sizeof(MagicAbilityRecord), '\0');
  if (!records.empty()) std::memcpy(bytes.data(), records.data(), bytes.size());
  return bytes;
}

class MagicDataMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    self_ = std::make_unique<CSelfData>();
    client_ = std::make_unique<CClientData>();
    g_pSelfData = self_.get();
    g_pClientData = client_.get();
    platform::SetTickSource([this] { return now_; });
    // The world's look-ups of the map and the own character stay; its records of casts and its
    // selection do not.
    const MagicDataHooks& world = GetMagicDataMgr().Hooks();
    book_.Hooks() = MagicDataHooks{};
    book_.Hooks().mapActor = world.mapActor;
    book_.Hooks().ownTile = world.ownTile;
    book_.Hooks().queueCast = world.queueCast;
    client_->m_talkMgr.InitTalkCols(60);
    Own().m_record.id = 500;
    Own().m_record.mp = 100;
    Own().SetTile(10, 10);
  }
  void TearDown() override {
    platform::SetTickSource(nullptr);
    g_pSelfData = nullptr;
    g_pClientData = nullptr;
  }
  CCharacter& Own() { return self_->m_character; }
  BYTE Key(int n) const {
    DWORD block[4];
    self_->m_character.GetSkillKeys(block);
    return reinterpret_cast<const BYTE*>(block)[n - 1];
  }
  void Give(const std::vector<MagicAbilityRecord>& records) {
    const std::string bytes = Bytes(records);
    book_.SetAbilities(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
  }
  // The notices of channel 11 so far (kept in the system store).
  std::vector<std::string> Notices() {
    std::vector<std::string> texts;
    const CTalkMsg* store = client_->m_talkMgr.GetTalk(5);  // the system store
    for (int i = 0; store != nullptr && i < store->GetCount(); ++i)
      if (const TalkLine* line = store->GetLine(i); line != nullptr && line->text != nullptr) texts.emplace_back(line->text);
    return texts;
  }
  std::size_t Count(const std::string& text) {
    std::size_t n = 0;
    for (const std::string& line : Notices()) n += line.find(text) != std::string::npos;
    return n;
  }

  CMagicDataMgr book_;
  std::unique_ptr<CSelfData> self_;
  std::unique_ptr<CClientData> client_;
  std::uint64_t now_ = 100000;
  std::vector<SentRoot> sent_;
  int blockedX_ = -1;
  int blockedY_ = -1;
  HookOverride<void(int, WPARAM, LPARAM)> rootMsg_{
      SkillServices().rootMsg, [this](int id, WPARAM word, LPARAM lParam) { sent_.push_back({id, word, lParam}); }};
  HookOverride<POINT()> mouseTile_{SkillServices().mouseTile, [] { return POINT{0, 0}; }};
  HookOverride<bool(int, int)> isBlocked_{SkillServices().isBlocked,
                                          [this](int x, int y) { return x == blockedX_ && y == blockedY_; }};
};

TEST_F(MagicDataMgrTest, AbilitiesReadWholeRecordsAndEndWithTheBuiltInSkill) {
  std::string bytes = Bytes({Record(1, 1, 1), Record(37, 1, 3)});
  bytes += std::string(39, '\x07');  // a part of a third record is no skill
  EXPECT_EQ(book_.SetAbilities(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size()), 3);
  ASSERT_EQ(book_.GetCount(), 3);
  EXPECT_EQ(book_.GetEntry(0).record.id, 1);
  EXPECT_EQ(book_.GetEntry(1).record.id, 37);
  const MagicAbilityRecord& house = book_.GetEntry(2).record;
  EXPECT_EQ(house.id, 102);
  EXPECT_STREQ(house.name, "小屋");
  EXPECT_EQ(house.kind, 1);
  EXPECT_EQ(house.carried31[0], 1);
  // A new book replaces the old one; an empty one still holds the built-in skill.
  EXPECT_EQ(book_.SetAbilities(nullptr, 0), 1);
  EXPECT_EQ(book_.GetEntry(0).record.id, 102);
}

TEST_F(MagicDataMgrTest, APetSkillLightsThePetButtonOnlyWhenTheRecordSaysSo) {
  Give({Record(4, 2)});
  EXPECT_TRUE(sent_.empty());
  Own().m_record.byte14 = 1;
  Give({Record(101, 2)});  // the built-in item skill does not count
  EXPECT_TRUE(sent_.empty());
  Give({Record(4, 2)});
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].id, 2056);
  EXPECT_EQ(sent_[0].word, 8u);
  EXPECT_EQ(sent_[0].lParam, 1);
}

TEST_F(MagicDataMgrTest, AddWithCheckReplacesOwnSkillsAndUpgradesPetSkills) {
  Give({Record(5, 2, 0, 3), Record(9, 1, 0, 1)});
  MagicEntry entry{};
  entry.record = Record(9, 1, 0, 4);
  book_.AddWithCheck(entry);
  EXPECT_EQ(book_.Find(9, 1)->record.level, 4);
  entry.record = Record(5, 2, 0, 2);  // lower than the pet skill's level: appended
  book_.AddWithCheck(entry);
  entry.record = Record(5, 2, 0, 3);  // not above: takes the place
  book_.AddWithCheck(entry);
  entry.record = Record(6, 3);  // other kinds are ignored
  book_.AddWithCheck(entry);
  EXPECT_EQ(book_.GetCount(), 4);
  EXPECT_EQ(book_.Find(6, 3), nullptr);
  EXPECT_TRUE(book_.Remove(9, 1));
  EXPECT_FALSE(book_.Remove(9, 1));
}

TEST_F(MagicDataMgrTest, DefinitionsAndArenaLists) {
  EXPECT_EQ(book_.GetMagicDef(128), nullptr);
  EXPECT_EQ(book_.GetMagicDef(-1), nullptr);
  EXPECT_EQ(book_.GetMagicDef(15), nullptr);
  ASSERT_NE(book_.GetMagicDef(66), nullptr);
  EXPECT_EQ(book_.GetMagicDef(66)->minRange, 3);
  EXPECT_TRUE(book_.HasMagicFlag(63, 0x8000));
  Give({Record(63, 1), Record(1, 1), Record(64, 1), Record(65, 2)});
  int ids[4] = {};
  EXPECT_EQ(book_.ListByKind(ids, 0, 1), 0);
  EXPECT_EQ(book_.ListByKind(ids, 4, 1), 2);
  EXPECT_EQ(ids[0], 63);
  EXPECT_EQ(ids[1], 64);
  EXPECT_EQ(book_.ListByKind(ids, 1, 1), 1);
}

TEST_F(MagicDataMgrTest, KeyBindingStoresTheBlockAndSendsNothingWithoutConnection) {
  Give({Record(1, 1), Record(37, 1)});
  book_.SetSkillKey(1, 1, 1);
  book_.SetSkillKey(2, 4, 9);
  EXPECT_EQ(Key(1), 1);
  EXPECT_EQ(Key(9), 0x84);
  int kind = 0, id = 0;
  ASSERT_TRUE(book_.DecodeKey(9, kind, id));
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(id, 4);
  EXPECT_FALSE(book_.DecodeKey(2, kind, id));
  EXPECT_FALSE(book_.DecodeKey(15, kind, id));
  EXPECT_EQ(book_.FindKeyOfSkill(1, 4), 0);  // the pet bit must agree
  EXPECT_EQ(book_.FindKeyOfSkill(2, 4), 9);
  EXPECT_EQ(book_.FindByKey(1), book_.Find(1, 1));
  EXPECT_EQ(book_.Find(1, 1)->record.key, 1);
  EXPECT_EQ(book_.FindByKey(9), nullptr);
  // Rebinding frees the old key; key 0 unbinds.
  book_.SetSkillKey(1, 1, 4);
  EXPECT_EQ(Key(1), 0);
  EXPECT_EQ(Key(4), 1);
  book_.SetSkillKey(1, 1, 0);
  EXPECT_EQ(Key(4), 0);
  // An id that does not fit seven bits is never bound (it would read as a pet skill).
  book_.SetSkillKey(1, 200, 5);
  EXPECT_EQ(Key(5), 0);
}

TEST_F(MagicDataMgrTest, MovesSwapFromTheBarAndUnbindFromElsewhere) {
  Give({Record(1, 1), Record(3, 1)});
  book_.SetSkillKey(1, 1, 2);
  book_.SetSkillKey(1, 3, 5);
  sent_.clear();
  EXPECT_TRUE(book_.MoveSkillKey(1, 1, 5, 1, 1));  // from the bar: the two swap
  EXPECT_EQ(Key(5), 1);
  EXPECT_EQ(Key(2), 3);
  ASSERT_EQ(sent_.size(), 3u);
  EXPECT_EQ(sent_[0].id, 1305);
  EXPECT_EQ(sent_[1].id, 1301);
  EXPECT_EQ(sent_[2].id, 1306);
  EXPECT_FALSE(book_.MoveSkillKey(1, 1, 5, 1, 1));  // onto its own key
  EXPECT_TRUE(book_.MoveSkillKey(1, 3, 5, 2, 1));   // from the skill window: the other loses its key
  EXPECT_EQ(Key(5), 3);
  EXPECT_EQ(Key(2), 0);
  EXPECT_EQ(book_.FindKeyOfSkill(1, 1), 0);
}

TEST_F(MagicDataMgrTest, ArenaSkillsTakeTheSecondRow) {
  Give({Record(63, 1), Record(1, 1)});
  // Outside PK state an arena skill held by the mouse is not bound.
  book_.SetPendingCast(1, 63, 1, 1, 0, 0);
  EXPECT_FALSE(book_.BindPendingToKey(3));
  Own().m_record.pkState = 20;
  EXPECT_TRUE(book_.BindPendingToKey(3));
  EXPECT_EQ(book_.FindKeyOfSkill(1, 63), 10);
  // A skill of the first row dropped on key 10 lands on key 3 (outside PK state).
  Own().m_record.pkState = 0;
  book_.SetPendingCast(1, 1, 1, 1, 0, 0);
  EXPECT_TRUE(book_.MoveSkillKey(1, 1, 10, 1, 1));
  EXPECT_EQ(book_.FindKeyOfSkill(1, 1), 3);
  // The row in use.
  struct Row {
    int key, mode, pk, expected;
  };
  for (const Row& row : {Row{3, -1, 0, 3}, Row{10, -1, 0, 3}, Row{3, -1, 7, 10}, Row{10, 0, 0, 2}, Row{3, 2, 0, 10},
                         Row{9, 2, 0, 8}, Row{7, 2, 0, 14}}) {
    Own().m_record.pkState = static_cast<BYTE>(row.pk);
    EXPECT_EQ(book_.AdjustKeySlot(row.key, row.mode), row.expected) << row.key << " " << row.mode;
  }
}

TEST_F(MagicDataMgrTest, TheHeldSkill) {
  EXPECT_EQ(book_.SetPendingCast(1, 7, 1, 1, 50, 60), 0);
  EXPECT_EQ(book_.GetPendingMagic(), 7);
  EXPECT_FALSE(book_.PendingCastMoved(52, 58));
  EXPECT_TRUE(book_.PendingCastMoved(53, 60));
  EXPECT_TRUE(book_.PendingCastMoved(50, 60));  // the mark stays
  EXPECT_EQ(book_.SetPendingCast(1, 7, 1, 1, 0, 0), 7);  // the same id again drops it
  PendingCast held;
  EXPECT_FALSE(book_.GetPendingCast(held));
  EXPECT_EQ(held.x, PendingCast::kNoPoint);
  EXPECT_EQ(book_.GetPendingMagic(), 0);
  book_.SetPendingCast(2, 0, 1, 1, 0, 0);
  EXPECT_EQ(book_.GetPendingMagic(), 0);
  book_.SetPendingCast(2, 4, 1, 1, 0, 0);
  book_.ShutDown();
  EXPECT_EQ(book_.GetPendingMagic(), 0);
  EXPECT_EQ(book_.GetCount(), 0);
}

TEST_F(MagicDataMgrTest, CoolDownWaitsAtLeastASecond) {
  struct Case {
    WORD delay;
    std::uint64_t ready;
  };
  for (const Case& c : {Case{500, 11000}, Case{2000, 12110}}) {
    MagicAbilityRecord record = Record(3, 1);
    record.ownDelay = c.delay;
    Give({record});
    book_.Hooks().lastUse = [](DWORD& kind, DWORD& tick) {
      kind = 3;
      tick = 10000;
      return true;
    };
    now_ = c.ready - 1;
    EXPECT_FALSE(book_.CheckMana(book_.Find(3, 1), false)) << c.delay;
    EXPECT_EQ(book_.GetLastResult(), 2);
    now_ = c.ready;
    EXPECT_TRUE(book_.CheckMana(book_.Find(3, 1), false)) << c.delay;
  }
  EXPECT_FALSE(book_.CheckMana(nullptr, false));
  EXPECT_EQ(book_.GetLastResult(), 1);
  EXPECT_TRUE(Notices().empty());  // other magics refuse without a notice
}

TEST_F(MagicDataMgrTest, MagicThirtySevenNoticeIsThrottled) {
  Give({Record(37, 1)});
  book_.Hooks().lastUse = [](DWORD& kind, DWORD& tick) {
    kind = 37;
    tick = 100000;
    return true;
  };
  for (int i = 0; i < 3; ++i) {
    now_ = 100000 + 100 * i;
    EXPECT_FALSE(book_.CheckMana(book_.Find(37, 1), false));
  }
  EXPECT_EQ(Count("未到下一次释放魔法时间"), 2u);
}

TEST_F(MagicDataMgrTest, ManaNoticeRepeatsByItsInterval) {
  MagicAbilityRecord record = Record(3, 1);
  record.mpCost = 200;
  MagicAbilityRecord other = Record(4, 1);
  other.mpCost = 200;
  Give({record, other});
  const std::string text = "没有足够的魔法值";
  for (std::uint64_t t : {100000u, 100001u, 100002u, 114000u, 115002u}) {
    now_ = t;
    EXPECT_FALSE(book_.CheckMana(book_.Find(3, 1), true));
  }
  EXPECT_EQ(book_.GetLastResult(), 3);
  EXPECT_EQ(Count(text), 3u);  // the key, the first time, then 15,000 ms later
  now_ = 116000;
  book_.CheckMana(book_.Find(3, 1), false);  // a manual cast is another key: at once
  book_.CheckMana(book_.Find(3, 1), false);  // under 3,200 ms after the stored time
  now_ = 118300;
  book_.CheckMana(book_.Find(3, 1), false);  // 3,298 ms after it
  book_.CheckMana(book_.Find(4, 1), false);  // a different skill: at once
  EXPECT_EQ(Count(text), 6u);
}

TEST_F(MagicDataMgrTest, RangeAndReach) {
  const MagicDef* def = book_.GetMagicDef(66);
  struct Case {
    int dx, dy;
    bool blocked;
  };
  for (const Case& c : {Case{2, 0, true}, Case{0, 6, true}, Case{3, 1, false}, Case{5, 5, false}, Case{-4, 2, false}})
    EXPECT_EQ(book_.CheckRange(66, def, 0, 0, 0, c.dx, c.dy), c.blocked) << c.dx << "," << c.dy;
  EXPECT_EQ(Count("目标太近了"), 1u);
  EXPECT_EQ(Count("目标太远了"), 1u);
  // Magic 52 without a reach of its own goes 4 tiles; with one, that far.
  const MagicDef* backstab = book_.GetMagicDef(52);
  EXPECT_FALSE(book_.CheckRange(52, backstab, 0, 0, 0, 4, 0));
  EXPECT_TRUE(book_.CheckRange(52, backstab, 0, 0, 0, 5, 0));
  MagicAbilityRecord record = Record(52, 1);
  record.reach = 6;
  Give({record});
  EXPECT_FALSE(book_.CheckRange(52, backstab, 0, 0, 0, 6, 0));
  EXPECT_EQ(Count("施放范围不符"), 1u);
}

TEST_F(MagicDataMgrTest, TargetChecks) {
  const MagicDef* needs = book_.GetMagicDef(35);  // bit 12
  EXPECT_TRUE(book_.CheckCastTarget(1, book_.GetMagicDef(1), 0, 0, nullptr));
  EXPECT_FALSE(book_.CheckCastTarget(35, nullptr, 0, 7, nullptr));
  EXPECT_FALSE(book_.CheckCastTarget(35, needs, 0, 0, nullptr));
  EXPECT_EQ(Count("必须指向目标"), 1u);
  EXPECT_FALSE(book_.CheckCastTarget(35, needs, 0, 500, nullptr));  // the own character without bit 14
  EXPECT_TRUE(book_.CheckCastTarget(70, book_.GetMagicDef(70), 0, 500, nullptr));
  EXPECT_TRUE(book_.CheckCastTarget(35, needs, 0, 77, nullptr));  // an unknown actor
}

TEST_F(MagicDataMgrTest, PushMagicAttackQueuesTheCastOrStopsAtTheRange) {
  Give({Record(66, 1)});
  // Magic 66 needs a target at 3-5 tiles; the own character stands at (10, 10).
  EXPECT_FALSE(book_.PushMagicAttack(66, 0, 0));  // no target
  EXPECT_FALSE(book_.PushMagicAttack(128, 0, 0));
  EXPECT_TRUE(book_.PushMagicAttack(104, 0, 42));  // no target needed: the mouse tile
  const SNextAction& action = Own().GetPendingCommand();
  EXPECT_EQ(action.kind, 4);
  EXPECT_EQ(action.magicId, 104);
  EXPECT_EQ(action.detail, 42);  // the good cast from
  EXPECT_EQ(action.value, 0);
  EXPECT_EQ(action.targetX, 0);
  EXPECT_EQ(action.targetId, 0u);
  // A tile-target magic on a blocked cell finds no attempt.
  blockedX_ = 0;
  blockedY_ = 0;
  EXPECT_FALSE(book_.PushMagicAttack(11, 0, 0));
  EXPECT_EQ(Own().GetPendingCommand().magicId, 104);
}

TEST_F(MagicDataMgrTest, CoolDownWindows) {
  MagicAbilityRecord cast = Record(3, 1);
  cast.ownDelay = 1000;
  cast.commonDelay = 500;
  MagicAbilityRecord other = Record(4, 1);
  MagicAbilityRecord keeps = Record(1, 1);  // bit 8: no cool-down of its own
  Give({cast, other, keeps});
  book_.SetFrameClock(20000);
  book_.StartCoolDown(3, 20000, false);
  EXPECT_EQ(book_.GetCommonStart(), 20000u);
  EXPECT_EQ(book_.GetCommonEnd(), 20500u);
  EXPECT_EQ(book_.Find(3, 1)->coolEnd, 21010u);
  EXPECT_EQ(book_.Find(4, 1)->coolStart, 20000u);
  EXPECT_EQ(book_.Find(4, 1)->coolEnd, 20500u);
  EXPECT_EQ(book_.Find(1, 1)->coolEnd, 0u);
}

TEST_F(MagicDataMgrTest, SkillsOfQuickUseGoods) {
  struct Case {
    WORD mode, shape;
    int magic;
  };
  for (const Case& c : {Case{160, 1, 101}, Case{160, 5, 101}, Case{160, 2, 0}, Case{268, 164, 104}, Case{268, 169, 105},
                        Case{180, 9, 103}, Case{10, 0, 0}}) {
    CGoodRecord good;
    good.SetStdMode(c.mode);
    good.SetShape(c.shape);
    EXPECT_EQ(book_.SkillForItem(&good), c.magic) << c.mode << "/" << c.shape;
  }
  EXPECT_EQ(book_.SkillForItem(nullptr), 0);
}

}  // namespace
