/*
 * Checks the item record that mirrors the 156-byte wire format, and the refreshes it sets off.
 * Bytes enter through whole-record loads, single setters or patch lists, and are compared again as
 * raw bytes, so that a stray write anywhere shows up. The later tests point g_pSelfData at a local
 * own block and replace the refresh hooks by a log, because emptying or loading a record makes the
 * program recount the bag's tickets and points. Goods and pets share one layout, and the kind at
 * the start decides how parts of it are read.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "gamedata/DataBlocks.h"
#include "gamedata/GoodRecord.h"
#include "gamedata/GoodRefresh.h"
#include "gamedata/SkillServices.h"
#include "support/HookOverride.h"

namespace {

struct FieldOffset {
  const char* name;
  std::size_t actual;
  std::size_t expected;
};

// The text of the member name goes into the table as well, so a failing row names the field that
// moved.
#define FIELD(member, offset) FieldOffset{#member, offsetof(GoodWire, member), offset}

// The record is copied to and from messages byte by byte, so a field that moves would misread
// everything behind it. Some offsets occur twice because goods and pets use the same bytes
// differently: lifeFlags and petExpiry both start at 148.
TEST(GoodWireTest, FieldsSitAtTheirWireOffsets) {
  const FieldOffset fields[] = {
      FIELD(kind, 0),         FIELD(id, 4),           FIELD(price, 8),           FIELD(name, 12),
      FIELD(StdMode, 28),     FIELD(setMark, 30),     FIELD(Shape, 32),          FIELD(variant, 34),
      FIELD(itemLevel, 35),   FIELD(Looks, 36),       FIELD(vitality, 38),       FIELD(petState, 39),
      FIELD(DC1, 40),         FIELD(DC2, 42),         FIELD(MC1, 44),            FIELD(MC2, 46),
      FIELD(AC1, 48),         FIELD(AC2, 50),         FIELD(MAC1, 52),           FIELD(MAC2, 54),
      FIELD(Need, 56),        FIELD(needLevel, 57),   FIELD(charm, 58),          FIELD(quality, 59),
      FIELD(Dura, 60),        FIELD(DuraMax, 62),     FIELD(rcvHP, 64),          FIELD(rcvMP, 66),
      FIELD(count, 68),       FIELD(countMax, 70),    FIELD(ex, 72),             FIELD(petLevel, 72),
      FIELD(petKind, 78),     FIELD(petTypeName, 84), FIELD(tradeFlags, 92),     FIELD(texts, 96),
      FIELD(petLinkedGood, 100), FIELD(petSkills, 104), FIELD(crystalLevel, 128), FIELD(crystalProgress, 129),
      FIELD(altarWins, 130),  FIELD(furnitureFlags, 132), FIELD(refineLevel, 134), FIELD(blessing, 135),
      FIELD(fengShui, 136),   FIELD(growth, 138),     FIELD(moneyType, 144),     FIELD(itemFlags, 146),
      FIELD(PkNeed, 147),     FIELD(lifeFlags, 148),  FIELD(petExpiry, 148),     FIELD(lifeDays, 150),
      FIELD(Sex, 151),        FIELD(Index, 152),      FIELD(hotMark, 154),       FIELD(byte155, 155),
  };
  for (const FieldOffset& field : fields) EXPECT_EQ(field.actual, field.expected) << field.name;
  EXPECT_EQ(sizeof(GoodWire), 156u);
  EXPECT_EQ(CGoodRecord::WireSize(), 156u);
  EXPECT_EQ(CGoodRecord::ExtraSize(), 65u);
}

#undef FIELD

// Steps of 7 modulo 256 do not repeat within 156 bytes, so from byte 4 on each value is different
// and a shifted copy cannot pass. With seed 3, byte 4 is 3 + 28 = 31.
std::vector<BYTE> PatternWire(BYTE seed) {
  std::vector<BYTE> wire(CGoodRecord::kWireSize);
  for (std::size_t i = 0; i < wire.size(); ++i) wire[i] = static_cast<BYTE>(seed + i * 7);
  wire[0] = wire[1] = wire[2] = wire[3] = 0;  // goods
  return wire;
}

// Takes the raw bytes rather than the fields, so the comparison also covers bytes that two fields
// share.
std::vector<BYTE> WireOf(const CGoodRecord& record) {
  const auto* bytes = reinterpret_cast<const BYTE*>(&record.Wire());
  return {bytes, bytes + CGoodRecord::kWireSize};
}

// Every test starts without data blocks and leaves it so.
class GoodRecordTest : public ::testing::Test {
 protected:
  // Tests that need an own block set the pointer to a local object. Resetting it here also covers
  // a test that an ASSERT ended early.
  void TearDown() override { g_pSelfData = nullptr; }
};

TEST_F(GoodRecordTest, NewRecordIsEmptyAndWireRoundTrips) {
  CGoodRecord record;
  EXPECT_TRUE(record.IsEmpty());
  EXPECT_EQ(WireOf(record), std::vector<BYTE>(156, 0));

  const std::vector<BYTE> wire = PatternWire(3);
  record.SetSrcPack(5);
  record.SetSrcSlot(9);
  // LoadWire replaces the wire bytes but leaves the source pack and slot, which are not part of
  // them. Copy takes them along, and the SetWire call with true below sets both to 0.
  record.LoadWire(wire.data());
  EXPECT_EQ(WireOf(record), wire);
  EXPECT_EQ(record.GetSrcPack(), 5u);

  CGoodRecord copy;
  copy.Copy(record);
  EXPECT_EQ(WireOf(copy), wire);
  EXPECT_EQ(copy.GetSrcSlot(), 9u);

  record.SetWire(PatternWire(8).data(), true);
  EXPECT_EQ(WireOf(record), PatternWire(8));
  EXPECT_EQ(record.GetSrcPack(), 0u);
  EXPECT_EQ(record.GetSrcSlot(), 0u);

  // A null wire is accepted and empties the record.
  record.SetWire(nullptr, false);
  EXPECT_TRUE(record.IsEmpty());
}

TEST_F(GoodRecordTest, ClearStoresTheIdInRecordAndExtraBlock) {
  CGoodRecord record;
  // A block full of 0xAB makes it visible that Clear wipes the extra block before it stores the id
  // at offset 4.
  const std::vector<BYTE> block(CGoodRecord::kExtraSize, 0xAB);
  record.SetExtra(block.data());
  record.SetSrcPack(3);
  record.Clear(0x01020304);
  EXPECT_EQ(record.Wire().id, 0x01020304u);
  DWORD extraId;
  // The id is copied out with memcpy because the extra block is a plain byte array, with no
  // promise of DWORD alignment.
  std::memcpy(&extraId, record.Extra() + 4, 4);
  EXPECT_EQ(extraId, 0x01020304u);
  EXPECT_EQ(record.Extra()[0], 0);
  EXPECT_EQ(record.GetSrcPack(), 0u);

  record.SetId(77);
  EXPECT_EQ(record.Wire().id, 77u);
  record.SetId(0);
  EXPECT_TRUE(record.IsEmpty());
}

TEST_F(GoodRecordTest, NameIsCutToFifteenBytesWithoutSplittingACharacter) {
  struct Case {
    const char* text;
    const char* kept;
  };
  const Case cases[] = {
      {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNO"},
      {"ABCDEFGHIJKLMN中", "ABCDEFGHIJKLMN"},  // the pair would end at byte 16
      {"ABCDEFGHIJKLM中", "ABCDEFGHIJKLM中"},  // exactly 15 bytes
      {"短剑", "短剑"},
      {"", ""},
  };
  // One record takes all the names in turn, so a short name must also end the longer one stored
  // before it.
  CGoodRecord record;
  for (const Case& c : cases) {
    record.SetName(c.text);
    EXPECT_STREQ(record.Wire().name, c.kept) << c.text;
  }
  record.SetName(nullptr);
  EXPECT_STREQ(record.Wire().name, "");
}

// Shape is the exception among the 16-bit fields, which are otherwise low byte first. Code that
// reads the wire field directly gets the bytes swapped; GetShape puts them back in order.
TEST_F(GoodRecordTest, ShapeIsStoredHighByteFirst) {
  CGoodRecord record;
  record.SetShape(0x0102);
  const auto* bytes = reinterpret_cast<const BYTE*>(&record.Wire());
  EXPECT_EQ(bytes[32], 0x01);
  EXPECT_EQ(bytes[33], 0x02);
  EXPECT_EQ(record.GetShape(), 0x0102);
}

TEST_F(GoodRecordTest, GoodsOnlySettersLeaveAPetUnchanged) {
  // Kind 1 makes the record a pet, and the other bytes are 0x5A. Any of the five setters that
  // wrote would change a byte, since none of the values passed is made of 0x5A.
  std::vector<BYTE> wire(156, 0x5A);
  wire[0] = 1;
  wire[1] = wire[2] = wire[3] = 0;
  CGoodRecord pet;
  pet.SetWire(wire.data(), true);
  pet.SetIndex(1);
  pet.SetFengShui(2);
  pet.SetGrowth(3);
  pet.SetFurnitureFlags(4);
  pet.SetHotMark(5);
  EXPECT_EQ(WireOf(pet), wire);

  CGoodRecord goods;
  goods.SetIndex(0x1234);
  goods.SetHotMark(9);
  EXPECT_EQ(goods.Wire().Index, 0x1234);
  EXPECT_EQ(goods.Wire().hotMark, 9);
}

TEST_F(GoodRecordTest, KindDependentReaders) {
  CGoodRecord goods;
  // Growth is stored in hundredths, so 12345 reads as 123.45.
  goods.SetGrowth(12345);
  EXPECT_DOUBLE_EQ(goods.GetGrowth(), 123.45);
  // The five levels are packed in three bits each, element 0 lowest, so a level is at most 7. The
  // value built here is 1 + 16 + 192 + 2048 + 28672 = 30929.
  goods.SetFengShui(static_cast<WORD>(1 | (2 << 3) | (3 << 6) | (4 << 9) | (7 << 12)));
  const int levels[] = {1, 2, 3, 4, 7};
  for (int element = 0; element < 5; ++element) EXPECT_EQ(goods.GetFengShui(element), levels[element]);
  EXPECT_EQ(goods.GetFengShui(5), 0);
  EXPECT_EQ(goods.GetFengShui(-1), 0);
  EXPECT_EQ(goods.GetPetSkill(0), 0);

  // The twelve pet skills are 16-bit values from offset 104, low byte first, so skill 11 sits at
  // 104 + 22 = 126. Byte 136 is set to 0xFF to show that a pet answers 0 for an element even when
  // the goods field there is not zero.
  std::vector<BYTE> wire(156, 0);
  wire[0] = 1;
  wire[104] = 0x34;
  wire[105] = 0x12;
  wire[126] = 0x78;
  wire[127] = 0x56;
  wire[136] = 0xFF;
  CGoodRecord pet;
  pet.SetWire(wire.data(), true);
  EXPECT_EQ(pet.GetPetSkill(0), 0x1234);
  EXPECT_EQ(pet.GetPetSkill(11), 0x5678);
  EXPECT_EQ(pet.GetPetSkill(12), 0);
  EXPECT_EQ(pet.GetPetSkill(-1), 0);
  EXPECT_EQ(pet.GetFengShui(0), 0);
  EXPECT_EQ(pet.GetGrowth(), 0.0);
}

TEST_F(GoodRecordTest, DisplayNameAndColourFollowTheQualityByte) {
  struct Case {
    BYTE quality;
    BYTE prefix;
    WORD stdMode;
    const char* name;
    BYTE color;
    DWORD flags;
  };
  // Bits 0 and 1 of the quality byte hold the rarity, bits 2 to 4 the grade and bit 5 marks an
  // unidentified item. So 0x06 is rarity 2 with grade 1 and gets both words, and 0x18 is grade 6
  // alone. Either of the two top bits also turns the colour to 255. Item mode 274 adds 卡 at the
  // end of the name.
  const Case cases[] = {
      {0x00, 0, 1, "短剑", 251, 0},
      {0x06, 0, 1, "稀有的精纯的短剑", 254, 0},
      {0x01, 0, 1, "特别的短剑", 251, 0},
      {0x03, 0, 1, "短剑", 251, 0},                // rarity 3 counts as none
      {0x1C, 0, 1, "短剑", 251, 0},                // grade 7 counts as none
      {0x18, 0, 1, "神喻的短剑", 103, 0},
      {0x20, 0, 1, "未鉴定的短剑", 255, 1},
      {0x26, 3, 1, "未鉴定的魔法的短剑", 255, 1},  // no quality words once unidentified
      {0x40, 0, 1, "短剑", 255, 0},
      {0x60, 0, 1, "未鉴定的短剑", 255, 0},        // bit 5 with another high bit: no flag
      {0x00, 2, 1, "神奇的短剑", 251, 0},
      {0x00, 7, 1, "短剑", 251, 0},                // 7 mod 6 is 1, the empty prefix
      {0x00, 0, 274, "短剑卡", 251, 0},
  };
  for (const Case& c : cases) {
    DWORD flags = 0;
    EXPECT_STREQ(FormatGoodName("短剑", c.quality, &flags, c.prefix, c.stdMode), c.name) << int(c.quality);
    EXPECT_EQ(flags, c.flags) << int(c.quality);
    EXPECT_EQ(NameColorOf(c.quality), c.color) << int(c.quality);
  }
  // A null name gives null, whereas a null flags pointer only means that the caller does not want
  // the flag.
  EXPECT_EQ(FormatGoodName(nullptr, 0, nullptr, 0, 0), nullptr);
  EXPECT_STREQ(FormatGoodName("剑", 0x20, nullptr, 0, 0), "未鉴定的剑");

  std::vector<BYTE> wire(156, 0);
  wire[59] = 0x06;
  CGoodRecord goods;
  goods.SetWire(wire.data(), true);
  EXPECT_EQ(goods.GetNameColor(), 254);
  wire[0] = 1;  // a pet's quality byte is its intelligence
  goods.SetWire(wire.data(), true);
  EXPECT_EQ(goods.GetNameColor(), 251);
}

// Gaps differ between the tables: an unknown money type or element is null, an unused prefix is an
// empty string. The prefix table also answers for 10, although FormatGoodName reduces its prefix
// modulo 6 first.
TEST_F(GoodRecordTest, NameTables) {
  EXPECT_STREQ(GetMoneyTypeName(0), "金币");
  EXPECT_STREQ(GetMoneyTypeName(1), "金币");
  EXPECT_STREQ(GetMoneyTypeName(2), "点券");
  EXPECT_STREQ(GetMoneyTypeName(32), "消费券");
  EXPECT_EQ(GetMoneyTypeName(3), nullptr);
  EXPECT_EQ(GetMoneyTypeName(-1), nullptr);
  EXPECT_STREQ(GetElementName(0), "金");
  EXPECT_STREQ(GetElementName(4), "土");
  EXPECT_EQ(GetElementName(5), nullptr);
  EXPECT_STREQ(GetPrefixName(5), "生命的");
  EXPECT_STREQ(GetPrefixName(10), "晴岚的");
  EXPECT_STREQ(GetPrefixName(6), "");
}

// Builds a patch list of {u16 length, u16 offset, data} runs.
class PatchList {
 public:
  // Header values go in low byte first: Add(68, {3, 0}) appends 2 0 68 0 3 0. The result refers to
  // the object it is called on, so a chain begun on a temporary has to be copied into a variable,
  // not bound to a reference.
  PatchList& Add(WORD offset, std::vector<BYTE> data) {
    const WORD length = static_cast<WORD>(data.size());
    bytes_.push_back(static_cast<BYTE>(length));
    bytes_.push_back(static_cast<BYTE>(length >> 8));
    bytes_.push_back(static_cast<BYTE>(offset));
    bytes_.push_back(static_cast<BYTE>(offset >> 8));
    bytes_.insert(bytes_.end(), data.begin(), data.end());
    return *this;
  }
  // Appends bytes without a header, which lets a test build a run that is cut short.
  PatchList& Raw(std::vector<BYTE> data) {
    bytes_.insert(bytes_.end(), data.begin(), data.end());
    return *this;
  }
  const BYTE* data() const { return bytes_.data(); }
  std::size_t size() const { return bytes_.size(); }

 private:
  std::vector<BYTE> bytes_;
};

TEST_F(GoodRecordTest, PatchesApplyInOrderUpToTheListEnd) {
  CGoodRecord record;
  const PatchList list = PatchList().Add(4, {7, 0, 0, 0}).Add(68, {3, 0}).Add(152, {1, 2, 3, 4});
  record.ApplyPatches(list.data(), list.size());
  EXPECT_EQ(record.Wire().id, 7u);
  EXPECT_EQ(record.Wire().count, 3);
  EXPECT_EQ(record.Wire().Index, 0x0201);  // the last run ends exactly at the record's end
  EXPECT_EQ(record.Wire().byte155, 4);
}

TEST_F(GoodRecordTest, PatchesOutsideTheRecordOrTheListAreNotWritten) {
  CGoodRecord record;
  // A run past the record's end is skipped, the next one still applies.
  const PatchList outside = PatchList().Add(153, {9, 9, 9, 9}).Add(0xFFFF, {1}).Add(68, {5, 0});
  record.ApplyPatches(outside.data(), outside.size());
  EXPECT_EQ(record.Wire().hotMark, 0);
  EXPECT_EQ(record.Wire().count, 5);

  // A run whose data passes the end of the list ends it; so does a partial header.
  const PatchList cut = PatchList().Add(68, {6, 0}).Raw({4, 0, 4, 0, 1, 2});
  record.ApplyPatches(cut.data(), cut.size());
  EXPECT_EQ(record.Wire().count, 6);
  EXPECT_EQ(record.Wire().id, 0u);
  const PatchList header = PatchList().Add(68, {8, 0}).Raw({2, 0, 4});
  record.ApplyPatches(header.data(), header.size());
  EXPECT_EQ(record.Wire().count, 8);
  // The size is not zero here, so the null pointer itself has to be checked before reading.
  record.ApplyPatches(nullptr, 10);
  EXPECT_EQ(record.Wire().count, 8);
}

TEST_F(GoodRecordTest, ExtraPatchesAreBoundedByTheBlock) {
  CGoodRecord record;
  // The extra block has 65 bytes: 61 + 4 ends exactly at its end, 62 + 4 is one too far. The run
  // after the refused one still applies.
  const PatchList list = PatchList().Add(61, {1, 2, 3, 4}).Add(62, {5, 6, 7, 8}).Add(0, {9});
  record.PatchExtra(list.data(), list.size());
  EXPECT_EQ(record.Extra()[61], 1);
  EXPECT_EQ(record.Extra()[64], 4);  // the second run would pass byte 64
  EXPECT_EQ(record.Extra()[0], 9);
}

// Records the refreshes a record asks for while it lives: the own skill windows (through the
// root window's shortcut-bar refresh, the first of the skill list's refreshes) and the hooks
// of the higher floors.
struct RefreshLog {
  // The root window gets other messages from the same refresh; counting just this one gives a
  // single "relatives" entry for each refresh.
  static constexpr int kShortcutBarRefresh = 1305;
  static inline std::vector<std::string> calls;
  static inline DWORD tickets = 0;
  static inline DWORD points = 0;
  static void Note(const char* call) { calls.push_back(call); }

  // The hooks are members and so are already in place when this body runs. The totals start at
  // 0xFFFFFFFF, which tells a hook that was never called from one that reported 0. The log is
  // static, so only one RefreshLog can be in use at a time.
  RefreshLog() {
    calls.clear();
    tickets = points = 0xFFFFFFFF;
  }
  HookOverride<void(int, WPARAM, LPARAM)> relatives{SkillServices().rootMsg, [](int id, WPARAM, LPARAM) {
                                                    if (id == kShortcutBarRefresh) Note("relatives");
                                                  }};
  HookOverride<void()> hoodle{GoodRefresh().updateHoodleNum, [] { Note("hoodle"); }};
  HookOverride<void()> revive{GoodRefresh().countItemsOfKind268, [] { Note("revive"); }};
  HookOverride<void()> packMap{GoodRefresh().updateHousePackMap, [] { Note("packmap"); }};
  HookOverride<void()> mapped{GoodRefresh().updateMappedFurniture, [] { Note("mapped"); }};
  HookOverride<void(const CGoodRecord&)> upgrade{GoodRefresh().setFurnitureUpgradeTarget,
                                               [](const CGoodRecord&) { Note("upgrade"); }};
  // Any value type other than the prize tickets is logged as points.
  HookOverride<void(DWORD, int)> ownValue{GoodRefresh().setOwnValue, [](DWORD value, int type) {
                                          Note(type == kOwnValuePrizeTickets ? "tickets" : "points");
                                          (type == kOwnValuePrizeTickets ? tickets : points) = value;
                                        }};
};

// The id goes first because an id of 0 counts as emptying the record. The fields set after it
// remain, so a slot with id 0 can still carry a count.
void Fill(CGoodRecord& record, DWORD id, WORD stdMode, WORD shape, WORD count, WORD ac1 = 0) {
  record.SetId(id);
  record.SetStdMode(stdMode);
  record.SetShape(shape);
  record.SetCount(count);
  record.SetAC1(ac1);
}

TEST_F(GoodRecordTest, BagTotalsCountTicketsAndPoints) {
  CSelfData self;
  g_pSelfData = &self;
  auto bag = self.GetGoodsPack(CSelfData::kBagPack);
  ASSERT_EQ(bag.size(), 43u);
  // Tickets are mode 268 with shape 3, and a count of 0 stands for one item: 1 + 5 + 2 = 8. Slot
  // 42 is the last of the 43, so the scan has to reach the end of the bag.
  Fill(bag[0], 1, 268, 3, 0);
  Fill(bag[5], 2, 268, 3, 5);
  Fill(bag[42], 3, 268, 3, 2);
  Fill(bag[7], 4, 268, 29, 9);   // revive coins are not tickets
  Fill(bag[8], 0, 268, 3, 50);   // an empty slot counts nothing
  // Points come from AC1 of mode 109 with shape 1: 40 + 2 = 42. The 1000 in slot 11 belongs to
  // shape 2 and is left out.
  Fill(bag[9], 5, 109, 1, 1, 40);
  Fill(bag[10], 6, 109, 1, 1, 2);
  Fill(bag[11], 7, 109, 2, 1, 1000);
  // Made after the slots are filled, so the log does not contain what the setters may have asked
  // for.
  const RefreshLog log;

  MiscUpdateJiangquanNum();
  MiscUpdateScoreNum();
  EXPECT_EQ(RefreshLog::tickets, 8u);
  EXPECT_EQ(RefreshLog::points, 42u);

  // Emptying a constructed record refreshes every counter, without the emptied item.
  RefreshLog::calls.clear();
  // The slot must be empty before the recount runs: 8 less its 5 tickets gives 3. A recount done
  // first would still report 8.
  bag[5].SetId(0);
  EXPECT_EQ(RefreshLog::calls,
            (std::vector<std::string>{"relatives", "hoodle", "tickets", "points", "revive"}));
  EXPECT_EQ(RefreshLog::tickets, 3u);
  // Giving a new id or emptying with an id refreshes nothing.
  RefreshLog::calls.clear();
  bag[6].SetId(12);
  bag[6].Clear(12);
  EXPECT_TRUE(RefreshLog::calls.empty());
}

// LoadWire refreshes only what depends on the item's mode and shape, in the order listed, whereas
// SetWire with the same bytes refreshes nothing. Code that replaces a record through SetWire must
// ask for the recount itself.
TEST_F(GoodRecordTest, LoadWireRefreshesByCategory) {
  CSelfData self;
  g_pSelfData = &self;
  const RefreshLog log;
  struct Case {
    WORD stdMode;
    WORD shape;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {109, 1, {"points"}},
      {109, 2, {}},
      {209, 0, {"packmap", "mapped", "upgrade"}},
      {267, 5, {"hoodle"}},
      {268, 3, {"tickets"}},
      {268, 29, {"revive"}},
      {268, 4, {}},
      {1, 1, {}},
  };
  for (const Case& c : cases) {
    std::vector<BYTE> wire(156, 0);
    // Byte 4 is the lowest byte of the id, so the record counts as holding an item.
    wire[4] = 1;
    std::memcpy(&wire[28], &c.stdMode, 2);
    // The shape is written high byte first, unlike the mode above, which is copied as it lies in
    // memory.
    wire[32] = static_cast<BYTE>(c.shape >> 8);
    wire[33] = static_cast<BYTE>(c.shape);
    CGoodRecord record;
    // Cleared after the record is made, so neither its construction nor the end of the previous
    // one can add entries.
    RefreshLog::calls.clear();
    record.LoadWire(wire.data());
    EXPECT_EQ(RefreshLog::calls, c.calls) << c.stdMode << "/" << c.shape;
    RefreshLog::calls.clear();
    record.SetWire(wire.data(), false);
    EXPECT_TRUE(RefreshLog::calls.empty());
  }
  MiscUpdateGood(nullptr);
}

// With g_pSelfData null there is no bag to count. The counters must return without calling a hook,
// rather than report a total of 0.
TEST_F(GoodRecordTest, CountersWithoutAnOwnBlockDoNothing) {
  const RefreshLog log;
  MiscUpdateJiangquanNum();
  MiscUpdateScoreNum();
  EXPECT_TRUE(RefreshLog::calls.empty());
}

}  // namespace
