/*
 * Pushes messages of several kinds into the extra message window's data and counts the paragraphs
 * that arrive in each channel, along with the notices recorded by the fake root windows. The
 * counts build up through the first test, so its steps depend on their order. The other tests
 * cover reading and writing the settings and the state without channels.
 */
#include <gtest/gtest.h>

#include <string>

#include "ChatFixture.h"
#include "gamedata/ExtraMsgMgr.h"
#include "ui/richtext/TextContext.h"

namespace {

class ExtraMsgMgrTest : public ChatTest {
 protected:
  // Reads through the channel pointer without a check, so it can be used only while option six is
  // on.
  int Lines(const CExtraMsgMgr& extra, int channel) { return extra.GetChannel(channel)->GetParagraphCount(); }
};

TEST_F(ExtraMsgMgrTest, LinesReachTheirChannelAndThePublicOne) {
  CExtraMsgMgr extra;
  extra.PushMsg(1, "guild", 1, 0, nullptr, 1);
  EXPECT_EQ(Lines(extra, 5), 1);
  EXPECT_EQ(Lines(extra, 0), 1);
  // After this call channel 5 still gets the line, but channel 0 no longer receives a copy and
  // stays at 1.
  extra.SetPublic(5, true);
  extra.PushMsg(1, "guild", 1, 0, nullptr, 1);
  EXPECT_EQ(Lines(extra, 5), 2);
  EXPECT_EQ(Lines(extra, 0), 1);
  EXPECT_EQ(world_.root.back(), (RootMsg{3088, 5, 0}));
  EXPECT_EQ(world_.chatRoot.back(), (RootMsg{3088, 5, 0}));

  std::string grid;
  const HookOverride<void(int, const char*, DWORD, int, const DWORD*, int)> gridView(
      TalkServices().hundredGridMsg, [&grid](int, const char* text, DWORD, int, const DWORD*, int) { grid = text; });
  extra.PushMsg(11, "battle", 1, 0, nullptr, 1);
  EXPECT_EQ(Lines(extra, 2), 1);
  EXPECT_EQ(Lines(extra, 0), 1);
  EXPECT_EQ(grid, "battle");

  const auto result = extra.PushMsg(5, "system", 1, 0, nullptr, 1);
  EXPECT_EQ(Lines(extra, 0), 2);
  ASSERT_TRUE(result);
  EXPECT_NE(result->find("system"), std::string::npos);

  world_.root.clear();
  // Each push adds a line to channels 1, 0 and 6, so channel 0 goes from 2 to 5, while channel 7
  // ends with only two lines.
  for (int i = 0; i < 3; ++i) extra.PushMsg(15, "horn", 1, 0, nullptr, 1);
  EXPECT_EQ(Lines(extra, 1), 3);
  EXPECT_EQ(Lines(extra, 0), 5);
  EXPECT_EQ(Lines(extra, 6), 3);
  EXPECT_EQ(Lines(extra, 7), 2);
  EXPECT_EQ(std::count(world_.root.begin(), world_.root.end(), RootMsg{3076, 1, 0}), 3);

  extra.PushMsg(18, "announcement", 1, 0, nullptr, 1);
  EXPECT_EQ(extra.GetChannel(1)->GetParagraphAt(3)->GetKind(), 4);
  extra.Clear();
  EXPECT_EQ(Lines(extra, 1), 0);
  EXPECT_EQ(extra.GetPublicMask(), 0u);
}

TEST_F(ExtraMsgMgrTest, SettingsAreTakenIntoRangeAndWrittenBack) {
  install_.Write("data/config.ini", "[Config]\nExtraBGTile=6\nExtraBGSingle=-3\nExtraShowTime=no\n");
  {
    // The manager lives in its own scope, so the file is read only after its destruction. With
    // four tiles, the stored 6 comes back as 2.
    CExtraMsgMgr extra;
    EXPECT_EQ(extra.GetTileBackground(), 2);
    EXPECT_EQ(extra.GetSingleBackground(), 1);
    EXPECT_EQ(extra.GetFlags() & 1, 0u);
    EXPECT_EQ(extra.GetTileCount(), 4);
    extra.SetFlag(0, true);
    extra.SetTileBackground(3);
  }
  const std::string written = install_.Read("data/config.ini");
  EXPECT_NE(written.find("ExtraBGTile=3"), std::string::npos);
  EXPECT_NE(written.find("ExtraShowTime=yes"), std::string::npos);
}

TEST_F(ExtraMsgMgrTest, WithoutOptionSixThereAreNoChannels) {
  // Must be switched off before the manager is made, so that it is built without channels.
  world_.optionSix = false;
  CExtraMsgMgr extra;
  EXPECT_EQ(extra.GetChannel(0), nullptr);
  EXPECT_FALSE(extra.PushMsg(1, "guild", 1, 0, nullptr, 1));
  EXPECT_EQ(extra.GetChannel(9), nullptr);
  EXPECT_TRUE(CExtraMsgMgr::IsPublicChannel(8));
  EXPECT_FALSE(CExtraMsgMgr::IsPublicChannel(0));
}

}  // namespace
