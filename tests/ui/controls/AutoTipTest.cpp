/*
 * Checks the notification box from its byte buffer up to its behaviour on screen. PushTipHead and
 * PushTipSeg write a buffer that ParseTipBuffer turns into an AutoTipEntry, and AddTip takes the
 * same bytes to put a tip in the box's queue. The box shows the tip at the front: its lines and
 * flags set the size and the OK button, and Draw counts its life down. Clicks, the OK button and
 * Release then take tips out. Init has to come before tips are added.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "ui/AutoTip.h"
#include "ui/ButtonS.h"

namespace {

// Builds a complete buffer with a segment count of 1. The head goes in before the segment because
// the reader takes life, count and flags from the front.
std::vector<BYTE> OneSegment(const std::string& text, DWORD life = 150, BYTE flags = 0, WORD font = 1,
                             BYTE alignment = 1) {
  std::vector<BYTE> buffer;
  CAutoTip::PushTipHead(buffer, life, 1, flags);
  CAutoTip::PushTipSeg(buffer, text.c_str(), 0xFF112233, alignment, font);
  return buffer;
}

std::vector<std::string> LineTexts(const AutoTipEntry& entry) {
  std::vector<std::string> texts;
  for (const AutoTipLine& line : entry.lines) texts.push_back(line.text);
  return texts;
}

TEST(AutoTipBufferTest, WritersAndReaderAgree) {
  std::vector<BYTE> buffer;
  CAutoTip::PushTipHead(buffer, 0x01020304, 2, 1);
  CAutoTip::PushTipSeg(buffer, "甲", 0xAABBCCDD, 2, 2);
  CAutoTip::PushTipSeg(buffer, "b", 0x11223344, 7, 9);
  // The first seven bytes are the head: life with its low byte first, the count 2 in two bytes,
  // then flags 1. The first segment follows with its colour, again low byte first, and its font
  // and alignment, both 2. The text behind them is checked through the reader instead.
  const std::vector<BYTE> head = {0x04, 0x03, 0x02, 0x01, 0x02, 0x00, 0x01, 0xDD, 0xCC, 0xBB, 0xAA, 0x02, 0x00, 0x02};
  ASSERT_GE(buffer.size(), head.size());
  EXPECT_TRUE(std::equal(head.begin(), head.end(), buffer.begin()));
  AutoTipEntry entry;
  ASSERT_TRUE(ParseTipBuffer(buffer.data(), buffer.size(), entry));
  EXPECT_EQ(entry.life, 0x01020304u);
  EXPECT_EQ(entry.flags, 1);
  ASSERT_EQ(entry.lines.size(), 2u);
  EXPECT_EQ(entry.lines.front().text, "甲");
  EXPECT_EQ(entry.lines.front().font, 2);
  EXPECT_EQ(entry.lines.back().colour, 0x11223344u);
  EXPECT_EQ(entry.lines.back().font, 1);  // 9 is read as the normal font
  // Unlike the font, an alignment outside the usual values is passed on as it was written.
  EXPECT_EQ(entry.lines.back().alignment, 7);
}

TEST(AutoTipBufferTest, LinesSplitAtFeedsAndFiftyBytes) {
  // In the second case bytes 49 and 50 would be the two halves of one character, so the line ends
  // at 49 bytes and the next holds 2 + 10 = 12. In the third, the double feed leaves an empty line
  // between the texts, but the closing feed opens no further line.
  const struct {
    const char* name;
    std::string text;
    std::vector<size_t> lengths;
  } cases[] = {
      {"120 single bytes", std::string(120, 'a'), {50, 50, 20}},
      {"double-byte character at byte 49", std::string(49, 'a') + "中" + std::string(10, 'b'), {49, 12}},
      {"line feeds", "ab\n\ncd\n", {2, 0, 2}},
      {"exactly fifty", std::string(50, 'x'), {50}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AutoTipEntry entry;
    const std::vector<BYTE> buffer = OneSegment(c.text);
    ASSERT_TRUE(ParseTipBuffer(buffer.data(), buffer.size(), entry));
    std::vector<size_t> lengths;
    for (const std::string& text : LineTexts(entry)) lengths.push_back(text.size());
    EXPECT_EQ(lengths, c.lengths);
  }
}

TEST(AutoTipBufferTest, DamagedBuffersAreRefusedOrCut) {
  AutoTipEntry entry;
  const std::vector<BYTE> good = OneSegment("hello");
  // Shorter than the head, ending inside a segment head, or without the text's terminator.
  for (std::size_t length : {std::size_t{0}, std::size_t{6}, std::size_t{7 + 3}, good.size() - 1}) {
    SCOPED_TRACE(length);
    EXPECT_FALSE(ParseTipBuffer(good.data(), length, entry));
  }
  // Announcing more segments than the buffer holds.
  std::vector<BYTE> missing;
  CAutoTip::PushTipHead(missing, 10, 3, 0);
  CAutoTip::PushTipSeg(missing, "x", 0, 0, 1);
  EXPECT_FALSE(ParseTipBuffer(missing.data(), missing.size(), entry));
  // A text of 2000 bytes is cut to 1023 and the reader finds the next segment after it.
  std::vector<BYTE> longText;
  CAutoTip::PushTipHead(longText, 10, 2, 0);
  // The two-byte character starts after 1022 bytes and would cross the limit of 1023, so it is
  // left out whole and 1022 bytes remain.
  CAutoTip::PushTipSeg(longText, (std::string(1022, 'a') + "中" + std::string(975, 'b')).c_str(), 0, 0, 1);
  CAutoTip::PushTipSeg(longText, "next", 0, 0, 1);
  ASSERT_TRUE(ParseTipBuffer(longText.data(), longText.size(), entry));
  std::size_t total = 0;
  // The long text comes back as many lines of at most 50 bytes, so the lengths are summed. Lines
  // left over from the refused parses above would raise the total too.
  for (const std::string& text : LineTexts(entry)) total += text.size();
  EXPECT_EQ(total, 1022u + 4u);
  EXPECT_EQ(entry.lines.back().text, "next");
}

class AutoTipTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    tip = new CAutoTip();
    tip->Init(root);
  }
  void TearDown() override {
    // The root does not hold the box among its children, so the fixture owns it and deletes it
    // before the base class tears down.
    delete tip;
    ControlsTest::TearDown();
  }
  // A failed assertion in here ends this helper but not the calling test, which goes on with the
  // tip missing.
  void Add(const std::string& text, DWORD life = 150, BYTE flags = 0) {
    const std::vector<BYTE> buffer = OneSegment(text, life, flags);
    ASSERT_TRUE(tip->AddTip(buffer.data(), buffer.size()));
  }
  CAutoTip* tip = nullptr;
};

TEST_F(AutoTipTest, QueueHoldsTenAndDropsTheOldest) {
  // Tips 0 to 10 are eleven, one more than the queue holds, so adding the last pushes out tip 0.
  for (int i = 0; i < 11; ++i) Add("tip " + std::to_string(i));
  ASSERT_EQ(tip->GetTips().size(), 10u);
  EXPECT_EQ(tip->GetTips().front().lines.front().text, "tip 1");
  EXPECT_EQ(tip->m_bShow, 1);
  EXPECT_FALSE(root->HasChild(tip));
}

TEST_F(AutoTipTest, LayoutFollowsTheLinesAndTheOkFlag) {
  std::vector<BYTE> buffer;
  CAutoTip::PushTipHead(buffer, 150, 2, 0);
  CAutoTip::PushTipSeg(buffer, std::string(25, 'a').c_str(), 0xFFFFFFFF, 1, 1);  // 150 pixels
  CAutoTip::PushTipSeg(buffer, "b", 0xFFFFFFFF, 1, 2);
  ASSERT_TRUE(tip->AddTip(buffer.data(), buffer.size()));
  EXPECT_EQ(tip->m_nWidth, 200);
  EXPECT_EQ(tip->m_nHeight, 52);
  EXPECT_EQ(tip->GetOkButton()->m_bShow, 0);
  // The layout follows the front tip, so the first one must go before the same buffer can be
  // measured with another flag.
  tip->RemoveFirst();
  // Byte 6 is the flags byte, after four bytes of life and two of count. Setting it to 1 asks for
  // the OK button, which makes the box 50 pixels higher (52 to 102) and puts the button in the
  // added strip, at y 64.
  buffer[6] = 1;
  ASSERT_TRUE(tip->AddTip(buffer.data(), buffer.size()));
  EXPECT_EQ(tip->m_nHeight, 102);
  EXPECT_EQ(tip->GetOkButton()->m_bShow, 1);
  EXPECT_EQ(tip->GetOkButton()->m_nX, 58);
  EXPECT_EQ(tip->GetOkButton()->m_nY, 64);
}

TEST_F(AutoTipTest, LifeCountsDownUnlessTheTipIsHovered) {
  Add("one", 150);
  int frames = 0;
  // The limit of 1000 keeps the test from hanging if the tip does not expire.
  while (!tip->GetTips().empty() && frames < 1000) {
    tip->Draw();
    ++frames;
  }
  EXPECT_EQ(frames, 150);  // drawn in 149 frames, dropped in the 150th
  EXPECT_EQ(tip->m_bShow, 0);
  Add("two", 3);
  root->m_pHoverWnd = tip;
  // Ten frames would use up a life of 3 several times over, so the tip survives only because
  // hovering stops the count.
  for (int i = 0; i < 10; ++i) tip->Draw();
  EXPECT_EQ(tip->GetTips().size(), 1u);
  // The box is deleted in TearDown, so the root must not keep pointing at it.
  root->m_pHoverWnd = nullptr;
}

TEST_F(AutoTipTest, LifeZeroStaysUntilClickedAway) {
  Add("zero", 0);
  for (int i = 0; i < 300; ++i) tip->Draw();
  ASSERT_EQ(tip->GetTips().size(), 1u);
  // The first frame wraps the unsigned life from 0 to 0xFFFFFFFF and the other 299 each take one
  // off, which is why a life of 0 lasts practically for ever.
  EXPECT_EQ(tip->GetTips().front().life, 0xFFFFFFFFu - 299);
  EXPECT_EQ(tip->m_bShow, 1);
  const WPARAM inside = MakeEventPos(tip->m_nScreenX + 5, tip->m_nScreenY + 5);
  tip->Msg(kEvLButtonDown, inside, 0);
  tip->Msg(kEvLButtonUp, inside, 0);
  EXPECT_TRUE(tip->GetTips().empty());
}

TEST_F(AutoTipTest, ClicksDropOneRightReleaseDropsAll) {
  Add("a");
  Add("b");
  Add("c");
  const WPARAM inside = MakeEventPos(tip->m_nScreenX + 5, tip->m_nScreenY + 5);
  const WPARAM outside = MakeEventPos(tip->m_nScreenX + tip->m_nWidth + 5, tip->m_nScreenY + 5);
  // A press beside the box is reported as not handled, which leaves it to other controls.
  EXPECT_FALSE(tip->Msg(kEvLButtonDown, outside, 0));
  EXPECT_TRUE(tip->Msg(kEvLButtonDown, inside, 0));
  EXPECT_TRUE(tip->Msg(kEvLButtonUp, inside, 0));
  EXPECT_EQ(tip->GetTips().size(), 2u);
  EXPECT_TRUE(tip->Msg(kEvMouseMove, inside, 0));
  EXPECT_EQ(root->m_pHoverWnd, tip);
  // Two tips are still queued here, so an empty queue afterwards shows that the right button
  // clears more than the front one.
  tip->Msg(kEvRButtonDown, inside, 0);
  tip->Msg(kEvRButtonUp, inside, 0);
  EXPECT_TRUE(tip->GetTips().empty());
  EXPECT_EQ(tip->m_bShow, 0);
  root->m_pHoverWnd = nullptr;
}

TEST_F(AutoTipTest, OkButtonDropsTheCurrentTip) {
  Add("first", 150, 1);
  Add("second", 150, 0);
  CCtrlButtonS* ok = tip->GetOkButton();
  // Sends the notice of a click with the button as its sender, so the test needs no pointer
  // position.
  EXPECT_TRUE(tip->Msg(kNtClicked, 0, CtrlParam(ok)));
  ASSERT_EQ(tip->GetTips().size(), 1u);
  EXPECT_EQ(tip->GetTips().front().lines.front().text, "second");
  // The second tip has flags 0, so the button is hidden as soon as that tip reaches the front.
  EXPECT_EQ(ok->m_bShow, 0);
}

// The box outlives its main window: released with one root, it gets a working OK button of
// its own again on the next.
TEST_F(AutoTipTest, ReleasedBoxRebuildsItsOkButtonOnTheNextRoot) {
  Add("old", 150, 1);
  tip->Release();
  EXPECT_TRUE(tip->GetTips().empty());
  EXPECT_EQ(tip->GetOkButton(), nullptr);
  EXPECT_EQ(tip->m_pFirstChild, nullptr);
  EXPECT_EQ(tip->m_pParent, nullptr);

  tip->Init(root);
  // Release gave up the earlier button, so its pointer has to be fetched again after Init.
  CCtrlButtonS* ok = tip->GetOkButton();
  ASSERT_NE(ok, nullptr);
  EXPECT_TRUE(tip->HasChild(ok));
  Add("new", 150, 1);
  EXPECT_EQ(ok->m_bShow, 1);
  EXPECT_TRUE(tip->Msg(kNtClicked, 0, CtrlParam(ok)));
  EXPECT_TRUE(tip->GetTips().empty());
}

TEST_F(AutoTipTest, SystemTipIsGreenCentredAndLivesOneHundredFiftyFrames) {
  tip->AddSystemTip("系统");
  ASSERT_EQ(tip->GetTips().size(), 1u);
  const AutoTipEntry& entry = tip->GetTips().front();
  EXPECT_EQ(entry.life, 150u);
  EXPECT_EQ(entry.lines.front().colour, 0xFF00FF00u);
  EXPECT_EQ(entry.lines.front().alignment, 1);
  EXPECT_EQ(entry.lines.front().text, "系统");
}

}  // namespace
