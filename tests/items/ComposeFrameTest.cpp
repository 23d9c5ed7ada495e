// The compose frame and the template icon on the renderer: the slots round the circle, the
// compose and cancel requests, the countdown, the result texts and their fading, and template
// icons that show a template's item or nothing.
#include <gtest/gtest.h>

#include <cstring>

#include "gamedata/GameData.h"
#include "gamedata/XmlSimItemMgr.h"
#include "items/ComposeFrame.h"
#include "items/CtrlTemplateIcon.h"
#include "render/TexManage.h"
#include "support/ItemsFixture.h"
#include "ui/ToolkitRender.h"
#include "WidgetArt.h"
#include "world/Character.h"

namespace itemstest {
namespace {

// Fixture that gives each test a fresh compose frame under the root. Tests drive it with messages
// and direct calls, move time by adding milliseconds to now_, and draw a frame to let the
// countdown and the modes advance.
class ComposeFrameTest : public ItemWindowsTest {
 protected:
  // The item windows' installation with the frame's own pictures: countdown, bursts and titles.
  static void SetUpTestSuite() { install_ = std::make_unique<KitInstall>(WriteComposeFiles); }
  // The widget art is written only after the item files succeeded, and a failure of either is
  // returned.
  static bool WriteComposeFiles(const std::filesystem::path& root) {
    return WriteItemFiles(root) && datakit::WriteWidgetArt(root);
  }
  void SetUp() override {
    ItemWindowsTest::SetUp();
    // The id 4242, type 12 and parameter 7 are distinct values that the compose request must
    // carry, so a mixed-up field shows.
    self_->m_character.m_record.id = 4242;
    frame_ = new CComposeFrame();
    frame_->SetComposeType(12);
    frame_->SetComposeParam(7);
    root_->AddControl(frame_, -1);
    frame_->Create(root_.get(), 200, 150, 260, 260, kStyleNoBack, 0xFFFFFFFF, nullptr);
  }
  CComposeFrame* frame_ = nullptr;
};

TEST_F(ComposeFrameTest, EightSlotsStandOnTheCircleFromTheTop) {
  // The slots run clockwise, with y growing downwards. The offsets fit a radius of 83 with a half
  // added and the fraction cut toward zero: 83 * 0.707 is 58.7, which gives 59 on the positive
  // side and -58 on the negative.
  const POINT offsets[8] = {{0, -82}, {59, -58}, {83, 0}, {59, 59}, {0, 83}, {-58, 59}, {-82, 0}, {-58, -58}};
  const CCtrlGoodIcon* top = frame_->GetSlotIcon(0);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    CCtrlGoodIcon* slot = frame_->GetSlotIcon(i);
    ASSERT_NE(slot, nullptr);
    // Positions are compared relative to the top slot, so neither the frame's centre nor the
    // icon's size enters the check.
    EXPECT_EQ(slot->m_nX - top->m_nX, offsets[i].x - offsets[0].x);
    EXPECT_EQ(slot->m_nY - top->m_nY, offsets[i].y - offsets[0].y);
    EXPECT_EQ(slot->GetPackType(), CCtrlGoodIcon::kPackCompose);
  }
  EXPECT_EQ(frame_->GetSlotIcon(8), nullptr);
  EXPECT_EQ(CCtrlGoodIcon::PackMode(CCtrlGoodIcon::kPackCompose), 12);
}

TEST_F(ComposeFrameTest, ComposingSendsTheIdsOfTheGoodsAndNothingForAnEmptyPackage) {
  EXPECT_EQ(frame_->DoCompose(), 0);
  EXPECT_TRUE(requests_.empty());
  Put(CCtrlGoodIcon::kPackCompose, 0, GoodSpec{11});
  Put(CCtrlGoodIcon::kPackCompose, 1, GoodSpec{12});
  Put(CCtrlGoodIcon::kPackCompose, 2, GoodSpec{13});
  // The count is set by hand beside the goods. It is reached through a static function and would
  // outlive the test, so the last line sets it back to 0.
  CCtrlGoodIcon::PackCount(CCtrlGoodIcon::kPackCompose) = 3;
  EXPECT_EQ(frame_->DoCompose(), 3);
  ASSERT_EQ(requests_.size(), 1u);
  const Request& request = requests_[0];
  EXPECT_EQ(request.header.id, 1299);
  EXPECT_EQ(request.header.value, 4242);
  EXPECT_EQ(request.header.at6, 5);
  EXPECT_EQ(request.header.at8, 12);
  EXPECT_EQ(request.header.at10, 7);
  // The body is four DWORDs, the count followed by the ids: 3, 11, 12, 13.
  ASSERT_EQ(request.body.size(), 16u);
  DWORD values[4];
  std::memcpy(values, request.body.data(), sizeof values);
  EXPECT_EQ(values[0], 3u);
  EXPECT_EQ(values[3], 13u);
  // Clearing sends the same kind of request without a body. Field at6 tells the two apart, 5 to
  // compose and 4 to cancel.
  frame_->Clear();
  ASSERT_EQ(requests_.size(), 2u);
  EXPECT_EQ(requests_[1].header.at6, 4);
  EXPECT_EQ(requests_[1].header.at8, 249);
  EXPECT_TRUE(requests_[1].body.empty());
  CCtrlGoodIcon::PackCount(CCtrlGoodIcon::kPackCompose) = 0;
}

TEST_F(ComposeFrameTest, TheCountdownCountsWholeSecondsAndReturnsToIdle) {
  Put(CCtrlGoodIcon::kPackCompose, 0, GoodSpec{11});
  EXPECT_TRUE(frame_->Msg(CComposeFrame::kCmdWorkStarted, 5, 0));
  EXPECT_EQ(frame_->GetMode(), CComposeFrame::kWorking);
  std::vector<int> seconds;
  DWORD colour = frame_->GetCountdownColour();
  int colourChanges = 0;
  for (int step = 1; step <= 5; ++step) {
    // Each frame falls one millisecond before a full second has passed. The first sees 4001 ms
    // left and shows 4, the last sees 1 ms left and shows 0, so the remaining time is cut down,
    // not rounded.
    now_ += 999;
    DrawFrame();
    seconds.push_back(frame_->GetLastSecond());
    colourChanges += frame_->GetCountdownColour() != colour ? 1 : 0;
    colour = frame_->GetCountdownColour();
    EXPECT_FALSE(frame_->GetSlotIcon(0)->m_bEnable);  // the slots are closed while it works
    now_ += 1;
  }
  EXPECT_EQ(seconds, (std::vector<int>{4, 3, 2, 1, 0}));
  EXPECT_GE(colourChanges, 1);
  // This makes 5005 ms since the start, just past the five seconds, and the next frame has to end
  // the work and open the slots again.
  now_ += 5;
  DrawFrame();
  EXPECT_EQ(frame_->GetMode(), CComposeFrame::kIdle);
  EXPECT_TRUE(frame_->GetSlotIcon(0)->m_bEnable);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(frame_->GetSlotIcon(i)->m_dwHighlight, 0u);
}

// The countdown's centre picture stands centred on the frame, its drawing offset left out: the
// picture of a half second left is drawn with its framed edge 32 pixels left of the centre.
TEST_F(ComposeFrameTest, TheCountdownPictureStandsCentredWhateverItsOffset) {
  Put(CCtrlGoodIcon::kPackCompose, 0, GoodSpec{11});
  ASSERT_TRUE(frame_->Msg(CComposeFrame::kCmdWorkStarted, 5, 0));
  now_ += 500;  // 4.5 seconds left: picture 2700 + 12
  ITexture* picture = GetPictureNow(tk::kInterfacePackage, 2712);
  ASSERT_NE(picture, nullptr);
  ASSERT_EQ(picture->GetWidth(), 64);
  // If this offset were applied, the picture's edge would move 10 pixels sideways and the scan
  // below would find it elsewhere.
  picture->SetOffset(10, 6);
  DrawFrame();
  const int centreX = frame_->m_nScreenX + frame_->m_nWidth / 2;
  const int centreY = frame_->m_nScreenY + frame_->m_nHeight / 2;
  int left = -1;
  // The scan starts 8 pixels outside the expected edge and stops at the first pixel that is not
  // background. With nothing drawn, left stays -1 and the check fails.
  for (int x = centreX - 40; x < centreX && left < 0; ++x) {
    if (Pixel(x, centreY) != rendertest::kBackground) left = x;
  }
  EXPECT_EQ(left, centreX - 32);
  // The picture comes from the interface package and not from this test, so its offset is put
  // back.
  picture->SetOffset(0, 0);
}

TEST_F(ComposeFrameTest, ResultsSetTheModeAndATextThatFadesInItsSecondHalf) {
  const struct {
    WPARAM code;
    int mode;
    const char* text;
    BYTE colour;
  } cases[] = {{243, CComposeFrame::kFailure, "分解失败", 224},
               {244, CComposeFrame::kSuccess, "分解成功", 224},
               {245, CComposeFrame::kFailure, "合成失败", 224},
               {246, CComposeFrame::kSuccess, "合成成功", 251},
               {7, CComposeFrame::kIdle, "", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // The text of the case before is removed first, so the empty text expected for code 7 cannot
    // be hidden by a leftover.
    frame_->SetResTip(nullptr, 0);
    frame_->Msg(CComposeFrame::kCmdResult, c.code, 0);
    EXPECT_EQ(frame_->GetMode(), c.mode);
    EXPECT_EQ(frame_->GetResultText(), c.text);
    if (*c.text != '\0') {
      EXPECT_EQ(frame_->GetResultColour(), gameData_->Palette(c.colour));
    }
  }
  frame_->Msg(CComposeFrame::kCmdResult, 246, 0);
  const DWORD start = static_cast<DWORD>(now_);
  const DWORD colour = frame_->GetResultColour();
  EXPECT_EQ(frame_->ResultColourAt(start + 5000), colour);
  // The text is opaque for 5000 ms and then fades evenly over the next 5000. At 7500 ms half is
  // left: 255 * 2500 / 5000 is 127.5, cut to 127 in the top byte.
  EXPECT_EQ(frame_->ResultColourAt(start + 7500) >> 24, 127u);
  // The mode falls back to idle after two seconds at the latest, well before the text has faded.
  now_ += 2000;
  DrawFrame();
  EXPECT_EQ(frame_->GetMode(), CComposeFrame::kIdle);
  // Together with the 2000 ms above this is 10001 ms, just past the end of the fade, so the next
  // message starts with the old text run out.
  now_ += 8001;
  DrawFrame();
  frame_->Msg(CComposeFrame::kCmdNoFit, 0, 0);  // an item that does not fit: the mode stays
  EXPECT_EQ(frame_->GetResultText(), "？？？");
  EXPECT_EQ(frame_->GetMode(), CComposeFrame::kIdle);
}

TEST_F(ComposeFrameTest, TemplateIconsShowTheTemplatesItemOrNothing) {
  // The template list is global, so it is loaded from text here and cleared at the end. Index is
  // the number that m_nTemplate refers to.
  g_XmlSimItemMgr.LoadXmlText(R"(<t><item Name="木椅" Index="5" StdMode="29"/></t>)");
  auto* icon = new CCtrlTemplateIcon();
  root_->AddControl(icon, -1);
  icon->Create(root_.get(), 10, 10, CCtrlGoodIcon::kPackBag, 0);
  icon->m_nTemplate = 5;
  ASSERT_NE(icon->GetGood(), nullptr);
  EXPECT_EQ(icon->GetGood()->Wire().StdMode, 29);
  // The largest int, so in practice the icon sets no limit on the number.
  EXPECT_EQ(icon->GetPackMaxNum(), 0x7FFFFFFF);
  EXPECT_EQ(icon->m_bNotifyClick, 1);
  // The icon looks its template up on each call: changing the number is enough, and an unknown one
  // gives null.
  icon->m_nTemplate = 99;
  EXPECT_EQ(icon->GetGood(), nullptr);
  g_XmlSimItemMgr.Clear();
}

}  // namespace
}  // namespace itemstest
