// The team-room lists: rooms four texts at a time, joined rooms as records with their members
// three texts at a time, incomplete groups dropped, and the job texts.
#include <string>

#include <gtest/gtest.h>

#include "net/Tlv.h"
#include "social/TeamRooms.h"

namespace {

// Feeds hand-made message bodies to the two list managers and checks how texts are grouped into
// rooms and members. Both drop a group that the body ends in the middle of, but they treat a new
// message differently: the room list adds to what it holds, while the joined list starts afresh.
TEST(TeamRooms, RoomsComeFourTextsAtATime) {
  CTeamRoomMgr rooms;
  // The 21 bytes hold seven texts: four make room 1, and the remaining "2", "Bob" and "40" lack a
  // head count.
  const std::string body("1\0Ann\0" "30\0" "3/5\0" "2\0Bob\0" "40", 21);
  rooms.ParseData(body.data(), body.size());
  ASSERT_EQ(rooms.Rooms().size(), 1u) << "the incomplete second room is dropped";
  EXPECT_EQ(rooms.Rooms()[0].number, "1");
  EXPECT_EQ(rooms.Rooms()[0].leader, "Ann");
  EXPECT_EQ(rooms.Rooms()[0].condition, "30级以上");
  EXPECT_EQ(rooms.Rooms()[0].headCount, "3/5");
  const std::string last("3\0Cid\0" "50\0" "1/5", 12);
  rooms.ParseData(last.data(), last.size());
  EXPECT_EQ(rooms.Rooms().back().headCount, "1/5") << "the last text ends with the body";
  // An empty body adds nothing and removes nothing, so both rooms stay.
  rooms.ParseData(nullptr, 0);
  EXPECT_EQ(rooms.Rooms().size(), 2u);
}

TEST(TeamRooms, JoinedRoomsReadTheirRecordsAndMembers) {
  std::string body;
  const WORD countdown = 125;
  const WORD value = 7;
  TlvAppend(body, 1, &value, sizeof value);  // before any room: ignored
  // Item 0 starts a new entry, and the items after it belong to that entry until the next item 0.
  TlvAppend(body, 0, "Ann", 3);
  TlvAppend(body, 1, &value, sizeof value);
  TlvAppend(body, 4, &countdown, sizeof countdown);
  // An unknown item number is passed over without upsetting the items behind it.
  TlvAppend(body, 9, "skip", 4);
  // Eight texts make two members of three; "Cid" and "9" are left over.
  const std::string members("Ann\0" "30\0" "2\0" "Bob\0" "31\0" "7\0" "Cid\0" "9", 23);
  TlvAppend(body, 3, members.data(), members.size());
  TlvAppend(body, 0, "Dan", 3);
  CTeamMemberMgr joined;
  joined.ParseData(body.data(), body.size());
  ASSERT_EQ(joined.Entries().size(), 2u);
  const tagTeamRoomEntry* room = joined.First();
  EXPECT_EQ(room->owner, "Ann");
  EXPECT_EQ(room->valueA, 7);
  EXPECT_EQ(room->countdown, 125);
  ASSERT_EQ(room->members.size(), 2u) << "the incomplete third member is dropped";
  EXPECT_EQ(room->members[0].level, "30级");
  EXPECT_EQ(room->members[0].job, "法师");
  EXPECT_EQ(room->members[1].job, "7") << "a number above 4 stays as sent";
  // After this call the pointer in room must not be read, as its entry is gone.
  joined.ParseData(nullptr, 0);
  EXPECT_EQ(joined.First(), nullptr) << "an empty message empties the list";
}

TEST(TeamRooms, JobTexts) {
  const struct {
    const char* number;
    // "x" is no number and gets the same text as "0"; "5" is past the known jobs and comes back
    // unchanged.
    const char* text;
  } cases[] = {{"0", "战士"}, {"1", "战士"}, {"2", "法师"}, {"3", "猎人"}, {"4", "牧师"}, {"5", "5"}, {"x", "战士"}};
  for (const auto& c : cases) EXPECT_EQ(CTeamMemberMgr::JobText(c.number), c.text) << c.number;
}

}  // namespace
