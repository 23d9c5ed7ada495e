/*
 * Checks the client's general data store field by field: defaults, palette, server groups, text
 * fields, the code image and the building record. Most checks sit on a limit, with one value that
 * just fits and one that is too large, because the setters differ in how they treat excess: some
 * cut, some refuse and some wrap the index. The tests make their own objects and share no state.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gamedata/GameData.h"

namespace {

TEST(GameDataTest, NewObjectDefaults) {
  CGameData data;
  EXPECT_STREQ(data.GetCharName(), "未知角色");
  EXPECT_EQ(data.GetGroupCount(), 0);
  EXPECT_STREQ(data.GetGroupName(0), "");
  EXPECT_STREQ(data.GetAccountName(), "");
  EXPECT_EQ(data.GetLoginTicket(), 0u);
  EXPECT_EQ(data.GetCodeImageSize(), 0);
  EXPECT_STREQ(data.GetMapJumpIP(), "");
  EXPECT_EQ(data.GetMapJumpPort(), 0);
  EXPECT_FALSE(data.IsMapJumpPending());

  const std::vector<QuickKeyRow>& keys = data.GetQuickKeys();
  ASSERT_EQ(keys.size(), 10u);
  // The keys run from '1' to '0', so slot 9 has '0'. The first four slots have level 0, and after
  // that each pair of slots is 10 higher.
  const int levels[] = {0, 0, 0, 0, 10, 10, 20, 20, 30, 30};
  const char codes[] = "1234567890";
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(keys[i].slot, i);
    EXPECT_EQ(keys[i].level, levels[i]);
    EXPECT_EQ(keys[i].key, codes[i]);
  }
}

TEST(GameDataTest, PaletteHoldsOpaqueColoursByNumber) {
  CGameData data;
  struct Entry {
    int index;
    DWORD argb;
  };
  const Entry entries[] = {
      {0, 0xFF000000},   {7, 0xFFC0C0C0},   {26, 0xFF390800},  {27, 0xFF731000},  {31, 0xFFFFAA99},
      {50, 0xFF150800},  {70, 0xFFFF7700},  {95, 0xFFEFC68C},  {103, 0xFFEFD6AD}, {150, 0xFFF7EF8C},
      {151, 0xFFF7E700}, {154, 0xFF39B5EF}, {230, 0xFFC6C6CE}, {234, 0xFF291884}, {242, 0xFFDDAAFF},
      {249, 0xFFFF0000}, {250, 0xFF00FF00}, {251, 0xFFFFFF00}, {252, 0xFF0000FF}, {254, 0xFF00FFFF},
      {255, 0xFFFFFFFF},
  };
  for (const Entry& e : entries) EXPECT_EQ(data.Palette(static_cast<BYTE>(e.index)), e.argb) << e.index;
  // The samples above cover only part of the table; this pass makes sure that none of the 256
  // entries has an alpha other than 0xFF.
  for (int i = 0; i < 256; ++i) EXPECT_EQ(data.Palette(static_cast<BYTE>(i)) >> 24, 0xFFu) << i;
}

TEST(GameDataTest, ServerGroups) {
  CGameData data;
  // The count is held to 0 through 8, so 8 is already one past the last group index.
  data.SetGroupCount(12);
  EXPECT_EQ(data.GetGroupCount(), 8);
  data.SetGroup(8, "八区", "八");
  EXPECT_STREQ(data.GetGroupName(8), "");

  // 31 and 15 bytes are the longest name and nick that are taken. One byte more is refused
  // outright, not cut, and the slot stays empty.
  const std::string name31(31, 'n');
  const std::string name32(32, 'n');
  const std::string nick15(15, 'k');
  const std::string nick16(16, 'k');
  data.SetGroup(0, name32.c_str(), "k");
  EXPECT_STREQ(data.GetGroupName(0), "");
  data.SetGroup(0, "a", nick16.c_str());
  EXPECT_STREQ(data.GetGroupNick(0), "");
  data.SetGroup(0, name31.c_str(), nick15.c_str());
  EXPECT_EQ(std::string(data.GetGroupName(0)), name31);
  EXPECT_EQ(std::string(data.GetGroupNick(0)), nick15);
  data.SetGroup(-1, "x", "y");
  data.SetGroup(1, nullptr, "y");
  EXPECT_STREQ(data.GetGroupName(1), "");

  // A new count empties every slot.
  data.SetGroupCount(2);
  EXPECT_EQ(data.GetGroupCount(), 2);
  EXPECT_STREQ(data.GetGroupName(0), "");
  data.SetGroupCount(-3);
  EXPECT_EQ(data.GetGroupCount(), 0);

  // Player numbers take the index modulo 8, whatever the group count, which is 0 here: 9 reads
  // slot 1 and 15 writes slot 7.
  data.SetGroupPlayerNum(1, 300);
  EXPECT_EQ(data.GetGroupPlayerNum(9), 300);
  data.SetGroupPlayerNum(15, -1);
  EXPECT_EQ(data.GetGroupPlayerNum(7), -1);
  data.SetGroupPlayerNum(-1, 5);  // a negative index touches no slot
  EXPECT_EQ(data.GetGroupPlayerNum(-1), 0);
  EXPECT_EQ(data.GetGroupPlayerNum(7), -1);
}

TEST(GameDataTest, TextFieldsAreCutToTheirSizeAndWalkZeroSeparatedTexts) {
  CGameData data;
  const std::string seventy(70, 'a');
  data.SetLoginAccount(seventy.c_str());
  EXPECT_EQ(std::string(data.GetLoginAccount()), std::string(63, 'a'));
  data.SetAccountName(seventy.c_str());
  EXPECT_EQ(std::strlen(data.GetAccountName()), 63u);

  // 31 bytes of room: the name of sixteen characters keeps fifteen whole ones.
  const std::string name = "角色角色角色角色角色角色角色角色";
  data.SetCharName(name.c_str());
  EXPECT_EQ(std::string(data.GetCharName()), name.substr(0, 30));

  // The literal is split after the zero because "\01" would be read as one octal escape. A setter
  // returns the place behind the terminator it passed, so two calls walk all 18 bytes, the array's
  // own terminator included.
  const char walk[] = "10.0.0.1\0" "10.0.0.2";
  const char* next = data.SetGameServerIP(walk);
  EXPECT_STREQ(data.GetGameServerIP(), "10.0.0.1");
  next = data.SetCharServerIP(next);
  EXPECT_STREQ(data.GetCharServerIP(), "10.0.0.2");
  EXPECT_EQ(next, walk + sizeof(walk));
  // A null text empties the field, default name included, and gives null back, so there is nothing
  // left to walk.
  EXPECT_EQ(data.SetCharName(nullptr), nullptr);
  EXPECT_STREQ(data.GetCharName(), "");
}

TEST(GameDataTest, CodeImageIsBoundedByItsArea) {
  CGameData data;
  std::vector<BYTE> big(CGameData::kCodeImageBytes + 100, 0x11);
  // The return value is the number of bytes stored, not the number offered.
  EXPECT_EQ(data.SetCodeImage(big.data(), big.size()), CGameData::kCodeImageBytes);
  const BYTE small[] = {1, 2, 3};
  EXPECT_EQ(data.SetCodeImage(small, sizeof(small)), 3u);
  EXPECT_EQ(data.GetCodeImage()[2], 3);
  EXPECT_EQ(data.GetCodeImage()[3], 0);  // the area was cleared first
  // The stated size is a separate value from the stored bytes, and it is held between 0 and the
  // size of the area.
  data.SetCodeImageSize(30000);
  EXPECT_EQ(data.GetCodeImageSize(), static_cast<int>(CGameData::kCodeImageBytes));
  data.SetCodeImageSize(-1);
  EXPECT_EQ(data.GetCodeImageSize(), 0);
}

TEST(GameDataTest, BuildingRecordTakesNoMoreThanTheMessageHolds) {
  struct Case {
    WORD claimed;
    std::size_t body;
    std::size_t kept;
  };
  // The bytes kept are the least of the claimed length, the bytes really behind the header and the
  // record's 20. In {20, 5, 5} the message claims 20 but carries 5, so 5 are copied and the rest
  // stays zero.
  const Case cases[] = {{20, 20, 20}, {40, 40, 20}, {8, 20, 8}, {20, 5, 5}, {0, 20, 0}};
  for (const Case& c : cases) {
    // The header is 12 bytes long, with the claimed length as a 16-bit value at offset 8. Filling
    // the header with 0x77 as well leaves only the position of the zeros to show where copying
    // stopped.
    std::vector<BYTE> message(12 + c.body, 0x77);
    std::memcpy(&message[8], &c.claimed, 2);
    CGameData data;
    data.SetAirHavenNpcBuilding(message.data(), message.size());
    for (std::size_t i = 0; i < CGameData::kBuildingRecordBytes; ++i)
      EXPECT_EQ(data.GetAirHavenNpcBuilding()[i], i < c.kept ? 0x77 : 0) << c.claimed << "/" << c.body << " @" << i;
  }
  CGameData data;
  data.SetAirHavenNpcBuilding(nullptr, 0);
  // Six bytes end before the length field at offset 8, so nothing may be read from them.
  const BYTE shortMessage[6] = {};
  data.SetAirHavenNpcBuilding(shortMessage, sizeof(shortMessage));
  EXPECT_EQ(data.GetAirHavenNpcBuilding()[0], 0);
}

TEST(GameDataTest, ClearKeepsTheLogInFields) {
  CGameData data;
  data.SetGroupCount(1);
  data.SetGroup(0, "一区", "一");
  data.SetAccountName("player");
  data.SetLoginTicket(99);
  data.GetTextList().push_back("line");
  data.GetBuffer().assign(100, 1);
  data.SetMapName("晴岚城");
  data.Clear();
  EXPECT_TRUE(data.GetTextList().empty());
  EXPECT_TRUE(data.GetBuffer().empty());
  // The capacity is checked too: Clear must give the memory back, not just set the size to 0.
  EXPECT_EQ(data.GetBuffer().capacity(), 0u);
  EXPECT_STREQ(data.GetGroupName(0), "一区");
  EXPECT_STREQ(data.GetAccountName(), "player");
  EXPECT_EQ(data.GetLoginTicket(), 99u);
  EXPECT_EQ(data.GetQuickKeys().size(), 10u);
  EXPECT_EQ(data.Palette(255), 0xFFFFFFFFu);
}

}  // namespace
