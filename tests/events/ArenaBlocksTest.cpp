// The arena field stream and its blocks: bounds of the reader, record opening and section
// ends per block, sorting, clearing, and the arena manager's readers, gates and texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gamedata/ArenaBlocks.h"
#include "gamedata/PKMgr.h"
#include "ArenaStream.h"

using testserver::ArenaEntry;
using testserver::Field;
using testserver::NumberField;
using testserver::SectionEnd;
using testserver::SquadEntry;

namespace {

// The pointer borrows the string's own buffer, so the string has to outlive the read that takes
// it; the callers keep their streams in named locals or in parameters for that reason.
const BYTE* Bytes(const std::string& s) { return reinterpret_cast<const BYTE*>(s.data()); }

// Reads a stream into a block; answers the bytes consumed.
std::size_t Read(CStreamBlockBase& block, const std::string& stream) {
  // ReadData answers the position where it stopped, so the distance from the start of the stream
  // is the number of bytes it took. Both ends must come from the same string, or the subtraction
  // means nothing.
  return static_cast<std::size_t>(block.ReadData(Bytes(stream), static_cast<int>(stream.size())) - Bytes(stream));
}

// Lists the levels in the order the block holds its records, so that a sort is checked by
// comparing one vector.
std::vector<int> Levels(const CArenaBlock& block) {
  std::vector<int> levels;
  for (const auto& record : block.m_list) levels.push_back(record.m_byLevel);
  return levels;
}

// Each case gives a stream with the bytes to be consumed and the records to be kept. The sizes
// count a 3-byte field head: a section end is 3 bytes, and field 99 with its two letters is 5.
TEST(ArenaStream, NothingIsReadPastTheBody) {
  struct Case {
    const char* what;
    std::string stream;
    std::size_t consumed;
    int records;
  };
  // The entry opens exactly one record. A field that comes before it is consumed but has no record
  // to go into, which is why the last case takes 4 bytes more than the entry and still counts 1.
  const std::string entry = ArenaEntry("A", 10, 1, 2);
  const Case cases[] = {
      {"empty", "", 0, 0},
      {"cut head", std::string("\x01\x02", 2), 0, 0},
      {"payload past the body", entry + std::string("\x05\x02\x00" "ab", 5), entry.size(), 1},
      {"tag 0 ends the list", entry + SectionEnd() + entry, entry.size() + 3, 1},
      {"unknown tag is skipped", entry + Field(99, "zz") + entry, 2 * entry.size() + 5, 2},
      {"field before any record", NumberField(1, 7, 1) + entry, entry.size() + 4, 1},
  };
  // A fresh block for each case keeps the counts independent; the label is printed because the
  // stream itself says little in a failure.
  for (const Case& c : cases) {
    CArenaBlock block;
    EXPECT_EQ(Read(block, c.stream), c.consumed) << c.what;
    EXPECT_EQ(block.GetCount(), c.records) << c.what;
  }
}

// Tag 2 opens the record, so the name comes first. The texts arrive longer than their members hold
// and end at 16 and 14 characters. An empty number reads as 0, three bytes 01 02 03 give 0x030201
// in little-endian order, and of the five stake bytes only the first four count: 10 27 00 00 is
// 10000, the FF is dropped.
TEST(ArenaStream, NumbersShorterThanTheirWidthAreZeroExtendedAndTextsCut) {
  CArenaBlock block;
  const std::string stream = Field(2, std::string(255, 'n')) + Field(3, std::string(20, 's')) + Field(1, "") +
                             Field(4, "\x34") + Field(22, std::string("\x01\x02\x03", 3)) + Field(24, std::string("\x10\x27\x00\x00\xFF", 5));
  Read(block, stream);
  ASSERT_EQ(block.GetCount(), 1);
  const CArenaBlock::CSingleData& r = *block.GetItem(0);
  EXPECT_EQ(std::string(r.m_szName), std::string(16, 'n'));
  EXPECT_EQ(std::string(r.m_szSecondLine), std::string(14, 's'));
  EXPECT_EQ(r.m_byLevel, 0);
  EXPECT_EQ(r.m_wLook1, 0x34);
  EXPECT_EQ(r.m_dwKnockDowns, 0x030201u);
  EXPECT_EQ(r.m_dwStake, 10000u);
}

// A long stream has to be consumed to its last byte with no cap on the records: 2500 entries go in
// and 2500 must be counted. The remainders keep level, job and difficulty within one byte.
TEST(ArenaStream, TenThousandFieldsStayInsideAndEachRecordIsKept) {
  std::string stream;
  for (int i = 0; i < 2500; ++i) stream += ArenaEntry("P", i % 100, i % 5, i % 5);
  CArenaBlock block;
  EXPECT_EQ(Read(block, stream), stream.size());
  EXPECT_EQ(block.GetCount(), 2500);
}

// Section 0 reads squads. Tag 16 is refused there, so the read ends after S1 and those 4 bytes,
// and S2 is never reached. A refused field at the very start ends the read in the same way, with
// no squad kept.
TEST(ArenaStream, SquadAndMemberSectionsEndAtARefusedFieldWhichIsConsumed) {
  CGroupArena group;
  group.m_nSection = 0;
  const std::string squads = SquadEntry("S1", 3, 40, 1) + NumberField(16, 1, 1) + SquadEntry("S2", 2, 30, 0);
  EXPECT_EQ(Read(group, squads), SquadEntry("S1", 3, 40, 1).size() + 4);
  EXPECT_EQ(group.GetGroupCount(), 1);
  CGroupArena empty;
  EXPECT_EQ(Read(empty, NumberField(9, 3, 1) + SquadEntry("S", 1, 1, 1)), 4u);
  EXPECT_EQ(empty.GetGroupCount(), 0);
  // A member list skips what its records refuse and stops only at tag 0.
  group.m_nSection = 1;
  Read(group, ArenaEntry("M1", 5, 1, 1) + NumberField(9, 1, 1) + ArenaEntry("M2", 6, 1, 1));
  EXPECT_EQ(group.GetCount(), 2);
  // Section 3 has no list, so the first field already ends the read: the name field of X, 3 bytes
  // of head and 1 of text.
  group.m_nSection = 3;
  EXPECT_EQ(Read(group, ArenaEntry("X", 1, 1, 1)), 3u + 1u);
}

// The first field 11 comes before any room and is dropped, while the second one becomes the key of
// the room that tag 12 opened. 300 players need both bytes of the count, and tag 2, which opens
// records in the arena list, is skipped here.
TEST(ArenaStream, RoomListsOpenAtTag12AndKeepFifteenBytes) {
  CMapBlock rooms;
  const std::string stream = Field(11, "ignored") + Field(12, std::string(20, 'r')) + Field(11, std::string(18, 'k')) +
                             NumberField(13, 300, 2) + NumberField(14, 2, 1) + Field(2, "skip") + Field(12, "B");
  EXPECT_EQ(Read(rooms, stream), stream.size());
  ASSERT_EQ(rooms.GetCount(), 2);
  EXPECT_EQ(std::string(rooms.GetRoom(0)->m_szName), std::string(15, 'r'));
  EXPECT_EQ(std::string(rooms.GetRoom(0)->m_szKey), std::string(15, 'k'));
  EXPECT_EQ(rooms.GetRoom(0)->m_wPlayerCount, 300);
  EXPECT_STREQ(CPKMgr::GetRoomStateText(rooms.GetRoom(0)->m_byState), "已满");
}

// The same column sorts upwards on the first press and downwards on the second. The default order
// ranks the difficulties 2, 1, 0, 3, 4, so an even fight comes first and the hardest last.
TEST(ArenaSort, ColumnsToggleAndTheDefaultOrderRanksDifficulty) {
  CArenaBlock block;
  Read(block, ArenaEntry("a", 30, 1, 0) + ArenaEntry("b", 10, 2, 1) + ArenaEntry("c", 20, 3, 2) +
                  ArenaEntry("d", 20, 4, 3) + ArenaEntry("e", 5, 0, 4));
  block.SortByElem(arena_tag::kLevel);
  EXPECT_EQ(Levels(block), (std::vector<int>{5, 10, 20, 20, 30}));
  block.SortByElem(arena_tag::kLevel);
  EXPECT_EQ(Levels(block), (std::vector<int>{30, 20, 20, 10, 5}));
  block.SortByElem(arena_tag::kName);  // no order for names
  EXPECT_EQ(Levels(block), (std::vector<int>{30, 20, 20, 10, 5}));
  block.SortData();
  std::vector<int> difficulties;
  for (const auto& r : block.m_list) difficulties.push_back(r.m_byDifficulty);
  EXPECT_EQ(difficulties, (std::vector<int>{2, 1, 0, 3, 4}));
}

// A stake field belongs to the record opened last, so a gets 50000 and b 10000. Unlike the level
// column, a second press does not turn the order round.
TEST(ArenaSort, StakesAlwaysSortAscendingAndOneRecordStays) {
  CArenaBlock block;
  Read(block, ArenaEntry("a", 1, 0, 0) + NumberField(24, 50000, 4) + ArenaEntry("b", 1, 0, 0) + NumberField(24, 10000, 4));
  for (int click = 0; click < 2; ++click) {
    block.SortByElem(arena_tag::kStake);
    EXPECT_EQ(block.GetItem(0)->m_dwStake, 10000u);
  }
  CArenaBlock one;
  Read(one, ArenaEntry("x", 9, 0, 0));
  one.SortByElem(arena_tag::kLevel);
  EXPECT_EQ(one.GetItem(0)->m_byLevel, 9);
}

// Section 2 fills the third list and section 0 the squads, so clearing section 2 must leave the
// squads alone. A full clear empties the squads and the NPC number.
TEST(ArenaBlocks, ClearingKeepsWhatEachBlockKeeps) {
  CMatchArena match;
  match.SetHeader(5, 1, 90);
  match.m_nSection = 2;
  Read(match, SquadEntry("T", 1, 1, 1));
  match.m_nSection = 0;
  Read(match, SquadEntry("S", 1, 1, 1));
  match.ClearSpecData(2);
  EXPECT_EQ(match.GetThirdCount(), 0);
  EXPECT_EQ(match.GetGroupCount(), 1);
  match.Clear();
  EXPECT_EQ(match.GetGroupCount(), 0);
  EXPECT_EQ(match.m_wNpcNumber, 0);
  EXPECT_EQ(match.m_wExtraValue, 90);  // the extra header value survives a clear
  CPromptMsg prompt;
  prompt.SetCommString("hello", 0);
  prompt.Clear();
  EXPECT_EQ(prompt.GetCommString(), "");
  EXPECT_EQ(prompt.m_byOptionFlags, 7);
  // Reset puts the level back to 0 but leaves the knock-downs and the stake, so a record used
  // again carries the old values until new fields overwrite them.
  CArenaBlock::CSingleData squad;
  squad.m_dwKnockDowns = 4;
  squad.m_dwStake = 8;
  squad.m_byLevel = 3;
  squad.Reset();
  EXPECT_EQ(squad.m_dwKnockDowns, 4u);
  EXPECT_EQ(squad.m_dwStake, 8u);
  EXPECT_EQ(squad.m_byLevel, 0);
}

// The body runs squad, its members, squad, its members, with a section end between the parts and
// none needed after the last. Fields 15 and 22 follow Red and land in that squad; field 17 follows
// r1 and becomes that member's first score. Asking for a member beyond the list gives null.
TEST(ArenaManager, ScoresHoldFourSectionsInOrder) {
  CPKMgr manager;
  const std::string body = SquadEntry("Red", 2, 30, 1) + NumberField(15, 8, 1) + NumberField(22, 7, 4) + SectionEnd() +
                           ArenaEntry("r1", 30, 1, 0) + NumberField(17, 11, 4) + ArenaEntry("r2", 32, 2, 0) + SectionEnd() +
                           SquadEntry("Blue", 1, 20, 1) + SectionEnd() + ArenaEntry("b1", 20, 3, 0);
  manager.ReadPKScore(Bytes(body), body.size(), {9, 0, 0});
  const CPkScore& score = manager.m_score;
  EXPECT_TRUE(score.HasData());
  EXPECT_STREQ(score.GetSquad(0).m_szName, "Red");
  EXPECT_EQ(score.GetSquad(0).m_byResult, 8);
  EXPECT_EQ(score.GetSquad(0).m_dwKnockDowns, 7u);
  EXPECT_EQ(score.GetMemberCount(0), 2);
  EXPECT_EQ(score.GetMember(0, 0)->m_dwScores[0], 11u);
  EXPECT_STREQ(score.GetSquad(1).m_szName, "Blue");
  ASSERT_EQ(score.GetMemberCount(1), 1);
  EXPECT_STREQ(score.GetMember(1, 0)->m_szName, "b1");
  EXPECT_EQ(score.GetMember(1, 1), nullptr);
  EXPECT_EQ(score.m_wNpcNumber, 9);
}

// The two lists arrive in separate replies, so reading one section may replace only its own list:
// the squads outlast the member reply, and the member outlasts the second squad reply.
TEST(ArenaManager, SquadsAndMembersAreReadWithoutLosingEachOther) {
  CPKMgr manager;
  const std::string squads = SquadEntry("S1", 3, 40, 1) + SquadEntry("S2", 2, 30, 0);
  const std::string members = ArenaEntry("m1", 40, 1, 1);
  manager.ReadGroupList(Bytes(squads), squads.size(), 0, {});
  manager.ReadGroupList(Bytes(members), members.size(), 1, {});
  EXPECT_EQ(manager.m_group.GetGroupCount(), 2);
  EXPECT_EQ(manager.m_group.GetCount(), 1);
  manager.ReadGroupList(Bytes(squads), squads.size(), 0, {});
  EXPECT_EQ(manager.m_group.GetCount(), 1);
}

// Mode 0 reads singles and then squads, mode 1 stops after the singles, and mode 2 reads the start
// of the same body into the third list. Mode 7 reads no records, yet the receipt time and the
// extra value are set all the same.
TEST(ArenaManager, ChallengersByModeAndTheReceiptTime) {
  const std::string body = ArenaEntry("c1", 10, 1, 2) + SectionEnd() + SquadEntry("sq", 2, 10, 2);
  struct Case {
    int mode;
    int singles;
    int squads;
    int third;
  };
  for (const Case c : {Case{0, 1, 1, 0}, Case{1, 1, 0, 0}, Case{2, 0, 0, 1}, Case{7, 0, 0, 0}}) {
    CPKMgr manager;
    manager.ReadChallengerList(Bytes(body), body.size(), c.mode, {3, 1, 90}, 1234);
    const CMatchArena& block = manager.m_challenger;
    EXPECT_EQ(block.GetCount(), c.singles) << c.mode;
    EXPECT_EQ(block.GetGroupCount(), c.squads) << c.mode;
    EXPECT_EQ(block.GetThirdCount(), c.third) << c.mode;
    EXPECT_EQ(block.m_dwReceiptTime, 1234u);
    EXPECT_EQ(block.m_wExtraValue, 90);
  }
}

// The length bounds the text and a zero ends it earlier: of the four bytes o, k, 0, x only "ok"
// remains. The second header value becomes the option flags.
TEST(ArenaManager, TheCommentEndsAtItsZeroAndMayBeEmpty) {
  CPKMgr manager;
  manager.SetServerComment("", 0, {4, 2, 0});
  EXPECT_EQ(manager.m_comment.GetCommString(), "");
  EXPECT_EQ(manager.m_comment.m_byOptionFlags, 2);
  const char text[] = {'o', 'k', '\0', 'x'};
  manager.SetServerComment(text, sizeof text, {4, 5, 0});
  EXPECT_EQ(manager.m_comment.GetCommString(), "ok");
}

// The gates differ for the same state: at 5 the button is shown but not enabled and the state
// counts as PK, while at 20 to 23 the button is not shown at all.
TEST(ArenaManager, GatesOverEveryState) {
  for (int s = 0; s <= 30; ++s) {
    const bool arena = s >= 20 && s <= 23;
    EXPECT_EQ(CPKMgr::IsArenaState(s), arena) << s;
    EXPECT_EQ(CPKMgr::IsPKState(s), arena || s == 5 || s == 7 || s == 8) << s;
    EXPECT_EQ(CPKMgr::IsShowPKButton(s), !arena && s > 3) << s;
    EXPECT_EQ(CPKMgr::IsEnablePKButton(s), s == 4 || s == 6) << s;
  }
}

// Difficulties and jobs run from 0 to 4. The number 5 answers null for a text and 0 for a colour,
// so callers have to check a text before they use it.
TEST(ArenaManager, TextsAndPaletteEntriesOfTheLists) {
  const char* difficulties[] = {"比较轻松", "略占优势", "势均力敌", "比较困难", "非常困难"};
  const int palette[] = {161, 146, 218, 116, 21};
  for (int v = 0; v < 5; ++v) {
    EXPECT_STREQ(CPKMgr::GetDifficultyText(v), difficulties[v]);
    EXPECT_EQ(CPKMgr::GetDifficultyPaletteIndex(v), palette[v]);
  }
  EXPECT_EQ(CPKMgr::GetDifficultyText(5), nullptr);
  EXPECT_EQ(CPKMgr::GetDifficultyColor(5), 0u);
  EXPECT_STREQ(CPKMgr::GetJobName(4), "牧师");
  EXPECT_EQ(CPKMgr::GetJobName(5), nullptr);
  EXPECT_EQ(CPKMgr::GetRoomStateText(3), nullptr);
}

}  // namespace
