/*
 * Checks the emotion and action lists, the colour tables and the quick-key bindings of
 * COtherSimpleData. Constructing an object reads the ten keys from the settings file and
 * destroying it writes them back, so the tests write the file first or let a scope end to see what
 * was stored. A binding is held from both sides, slot to emotion and emotion to slot, and the
 * tests check that the two agree.
 */
#include <gtest/gtest.h>

#include <string>

#include "gamedata/GameData.h"
#include "gamedata/OtherSimpleData.h"
#include "support/TempDir.h"

namespace {

class OtherSimpleDataTest : public ::testing::Test {
 protected:
  void WriteKeys(const std::string& lines) { install_.Write("data/config.ini", "[Config]\n" + lines); }
  static std::vector<int> Keys(const COtherSimpleData& data) {
    std::vector<int> keys;
    for (int slot = 0; slot < COtherSimpleData::kSlotCount; ++slot) keys.push_back(data.GetFaceKey(slot));
    return keys;
  }
  TempInstall install_;
};

// The quick keys as the settings file leaves them: defaults, values out of range and an
// emotion named by two slots.
TEST_F(OtherSimpleDataTest, QuickKeysLoadFromTheSettings) {
  struct Case {
    const char* lines;
    std::vector<int> keys;
  };
  // Emotions run from 0 to 26, so 27 and -5 leave their slots unbound while 26 is accepted. Keys
  // that are not listed take the slot's own number.
  const Case cases[] = {
      {"", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"CtrlKey0=27\nCtrlKey1=-5\nCtrlKey2=26\n", {-1, -1, 26, 3, 4, 5, 6, 7, 8, 9}},
      // Slot 9 names emotion 0 as well: the later slot keeps it.
      {"CtrlKey9=0\n", {-1, 1, 2, 3, 4, 5, 6, 7, 8, 0}},
      // Two slots name emotion 5 (slot 5, unbound here, would otherwise take it by default).
      {"CtrlKey0=5\nCtrlKey1=5\nCtrlKey5=-1\n", {-1, 5, 2, 3, 4, -1, 6, 7, 8, 9}},
  };
  for (const Case& c : cases) {
    // Rewritten for each case because the previous object stored all ten keys when it was
    // destroyed, and this one would read them.
    WriteKeys(c.lines);
    COtherSimpleData data;
    EXPECT_EQ(Keys(data), c.keys) << c.lines;
    for (int slot = 0; slot < COtherSimpleData::kSlotCount; ++slot) {
      const int emotion = data.GetFaceKey(slot);
      // An unbound slot holds -1, which must not be used as an index. The check also fails if two
      // slots keep the same emotion, since an emotion names just one slot.
      if (emotion >= 0) {
        EXPECT_EQ(data.GetEmotions()[static_cast<std::size_t>(emotion)].slot, slot) << c.lines;
      }
    }
  }
}

TEST_F(OtherSimpleDataTest, BindingMovesAnEmotionAndIgnoresBadArguments) {
  COtherSimpleData data;
  data.SetActionKey(5, 0);  // emotion 0 leaves slot 0; emotion 5 loses its slot
  EXPECT_EQ(data.GetFaceKey(0), -1);
  EXPECT_EQ(data.GetFaceKey(5), 0);
  EXPECT_EQ(data.GetEmotions()[5].slot, -1);
  EXPECT_EQ(data.GetEmotions()[0].slot, 5);
  // Emotion -1 is a valid argument that unbinds the slot, unlike the -2 tried below.
  data.SetActionKey(5, -1);
  EXPECT_EQ(data.GetEmotions()[0].slot, -1);
  // Each of these four calls has one argument out of range and changes nothing, so slot 2 keeps
  // its default.
  data.SetActionKey(10, 3);
  data.SetActionKey(-1, 3);
  data.SetActionKey(2, 27);
  data.SetActionKey(2, -2);
  EXPECT_EQ(data.GetFaceKey(2), 2);
  EXPECT_EQ(data.GetFaceKey(10), -1);
  // Slot 3 is bound to emotion 3, yet GetActionKey gives -1 for it, just as for a slot out of
  // range.
  EXPECT_EQ(data.GetActionKey(3), -1);
  EXPECT_EQ(data.GetActionKey(10), -1);
}

TEST_F(OtherSimpleDataTest, ListsDefaultsAndColours) {
  COtherSimpleData data;
  ASSERT_EQ(data.GetEmotions().size(), 27u);
  ASSERT_EQ(data.GetActions().size(), 9u);
  EXPECT_EQ(data.GetEmotions()[9].name, "大惊");
  EXPECT_EQ(data.GetEmotions()[4].level, 10);
  EXPECT_EQ(data.GetActions()[6].code, 168);
  EXPECT_EQ(data.GetActions()[6].level, 25);
  EXPECT_EQ(data.m_strServerName, "未知服务器");
  EXPECT_EQ(COtherSimpleData::ColorA(0), 0xFFA0A0A0u);
  EXPECT_EQ(COtherSimpleData::ColorA(15), 0xFF19B97Du);
  EXPECT_EQ(COtherSimpleData::ColorC(13), 0xFFD22323u);
  EXPECT_EQ(COtherSimpleData::ColorB(31), 0xFF323232u);
  // ColorA still has a colour at 15 and ColorB at 31; one step further gives 0.
  for (int index : {-1, 16}) {
    EXPECT_EQ(COtherSimpleData::ColorA(index), 0u);
    EXPECT_EQ(COtherSimpleData::ColorC(index), 0u);
  }
  EXPECT_EQ(COtherSimpleData::ColorB(32), 0u);
}

// The session reset rebuilds the lists and empties the team; the bindings stay.
TEST_F(OtherSimpleDataTest, ResetKeepsBindingsAndEmptiesTheTeam) {
  CGameData game;
  COtherSimpleData& data = game.m_simpleData;
  // Slot 0 holds emotion 0 by default, so 20 found there after Clear shows that the binding was
  // kept and not set up anew.
  data.SetActionKey(0, 20);
  data.m_nSmallMapId = 7;
  data.m_teamMemberNames = {"甲", "乙"};
  game.Clear();
  EXPECT_EQ(data.m_nSmallMapId, 0);
  EXPECT_TRUE(data.m_teamMemberNames.empty());
  EXPECT_EQ(data.GetFaceKey(0), 20);
  EXPECT_EQ(data.GetEmotions()[20].slot, 0);
}

TEST_F(OtherSimpleDataTest, TheBindingsAreStoredAtEveryExit) {
  { COtherSimpleData untouched; }
  const std::string first = install_.Read("data/config.ini");
  for (int slot = 0; slot < 10; ++slot)
    EXPECT_NE(first.find("CtrlKey" + std::to_string(slot) + "=" + std::to_string(slot)), std::string::npos)
        << "unchanged bindings are written too: " << first;
  {
    // The inner scope destroys the object, and so stores its keys, before the file is read.
    COtherSimpleData data;
    data.SetActionKey(3, 22);
    data.SetActionKey(2, 7);  // emotion 7 leaves slot 7
  }
  const std::string written = install_.Read("data/config.ini");
  EXPECT_NE(written.find("CtrlKey3=22"), std::string::npos) << written;
  EXPECT_NE(written.find("CtrlKey2=7"), std::string::npos) << written;
  EXPECT_NE(written.find("CtrlKey7=-1"), std::string::npos) << written;
  // The stored -1 matters: without it slot 7 would take emotion 7 by default and compete with slot
  // 2.
  COtherSimpleData again;
  EXPECT_EQ(again.GetFaceKey(3), 22);
  EXPECT_EQ(again.GetFaceKey(2), 7);
  EXPECT_EQ(again.GetFaceKey(7), -1);
}

}  // namespace
