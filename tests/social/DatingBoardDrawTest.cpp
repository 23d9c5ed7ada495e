// The dating centre's pages and the Christmas blessing board drawn headless on the kit's
// skins: the default search page with its results beside a profile page, and the board with a
// selected blessing and the blinking rows addressed to the player.
#include <cstdint>
#include <cstring>
#include <string>

#include "NpcArt.h"
#include "SocialFixture.h"
#include "SocialWindowsFixture.h"
#include "social/LoverData.h"
#include "social/LoverPages.h"
#include "social/LoverWnd.h"
#include "social/XmasBless.h"

namespace {

class DatingBoardDrawing : public SocialWindowsTest {
 protected:
  // The page buttons (312, 313) are the NPC windows' art.
  static void SetUpTestSuite() {
    install_ = std::make_unique<KitInstall>(
        [](const std::filesystem::path& root) { return WriteSocialFiles(root) && datakit::WriteNpcArt(root); });
  }
  void SetUp() override {
    SocialWindowsTest::SetUp();
    gameData_->SetCharName("Me");
    g_LoverDataMgr.Clear();
    g_XmasBlessMgr.Clear();
  }
  void TearDown() override {
    root_.reset();  // the pages and the board go before the data they show
    g_LoverDataMgr.Clear();
    g_XmasBlessMgr.Clear();
    SocialWindowsTest::TearDown();
  }
  CLoverWnd* OpenPage(int page, int x, int y) {
    CLoverWnd* window = CLoverWnd::CreateLoveWnd(page);
    root_->AddControl(window, -1);
    EXPECT_TRUE(window->Create(root_.get(), 0));
    window->Move(x, y);
    return window;
  }
  static std::string Result(const char* name, BYTE sex, BYTE level, bool online, const char* intro) {
    return Field(0, name) + Field(8, std::string(1, static_cast<char>(sex))) +
           Field(1, std::string(1, static_cast<char>(level))) + Field(10, std::string(1, online ? '\1' : '\0')) +
           Field(103, intro);
  }
  // One blessing record: number, sender and receiver of 16 bytes, length byte, text.
  static std::string Blessing(std::uint32_t number, const std::string& from, const std::string& to,
                              const std::string& text) {
    std::string record(4, '\0');
    std::memcpy(record.data(), &number, 4);
    auto name = [](const std::string& value) {
      std::string padded = value.substr(0, 15);
      padded.resize(16, '\0');
      return padded;
    };
    return record + name(from) + name(to) + static_cast<char>(text.size()) + text;
  }
  // A sum of the pixels of a screen rectangle, to tell two drawings of it apart.
  std::uint64_t AreaSum(int left, int top, int right, int bottom) {
    std::uint64_t sum = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; x += 2) sum = sum * 31 + Pixel(x, y);
    return sum;
  }
};

TEST_F(DatingBoardDrawing, TheDefaultSearchPageBesideAProfilePage) {
  const std::string results = Result("Ann", 1, 30, true, "喜欢旅行和音乐") + Result("Bea", 1, 25, false, "") +
                              Result("Cid", 0, 41, true, "钓鱼");
  ASSERT_TRUE(g_LoverDataMgr.AddSearchData(1, reinterpret_cast<const BYTE*>(results.data()), results.size()));
  CLoverWnd* search = OpenPage(CLoverWnd::kSearchDefault, 0, 60);
  CLoverWnd* profile = OpenPage(CLoverWnd::kInfo1, 352, 150);
  profile->SetFocus();  // drawn over the search page's right edge
  ASSERT_NE(CLoverWnd::SharedProfile(), nullptr);
  *CLoverWnd::SharedProfile() = g_LoverDataMgr.GetSearchList(1).front();
  CLoverWnd::SharedProfile()->SetField(203, "19900214", -1);
  CLoverWnd::SharedProfile()->SetField(100, "上海", -1);
  for (int pass = 0; pass < 2; ++pass) DrawFrame();  // the second frame has every texture loaded
  SaveScreen("dating-centre");

  // Both frames are the kit's skins: a page's frame and body are drawn, not the background.
  for (const CLoverWnd* page : {search, profile}) {
    EXPECT_EQ(page->m_nWidth, 448) << page->GetPage();
    EXPECT_GT(Changed(page->m_nScreenX + 10, page->m_nScreenY + 10, page->m_nScreenX + 40, page->m_nScreenY + 40), 800)
        << page->GetPage();
  }
  EXPECT_EQ(profile->m_nHeight, 288);
  EXPECT_EQ(search->m_nHeight, 416) << "the help links' line at y 385 lies inside the search page";
}

// The third registration step: the partner-wanted label's phrase ends before the counter's
// text at x 250, so nothing of it runs under "( 您还可以输入".
TEST_F(DatingBoardDrawing, TheWantedLabelEndsBeforeTheCounterText) {
  CLoverWnd* page = OpenPage(CLoverWnd::kRegister3, 100, 100);
  for (int pass = 0; pass < 2; ++pass) DrawFrame();
  const auto inked = [&](int x) {
    for (int y = page->m_nScreenY + 159; y < page->m_nScreenY + 159 + 12; ++y) {
      const DWORD pixel = Pixel(page->m_nScreenX + x, y);
      if (((pixel >> 16) & 0xFF) < 0x60 && ((pixel >> 8) & 0xFF) > 0xC0 && (pixel & 0xFF) > 0xC0) return true;
    }
    return false;
  };
  int ink = 0;
  for (int x = 151; x < 247; ++x) ink += inked(x) ? 1 : 0;
  EXPECT_GT(ink, 20) << "the phrase is drawn";
  for (int x = 247; x < 251; ++x) EXPECT_FALSE(inked(x)) << "a blank between the phrase and the counter text, x " << x;
}

// The self-introduction's well holds its three rows and ends above the partner-wanted label at
// y 159, which stands on the page's body as the self-introduction's label does.
TEST_F(DatingBoardDrawing, TheIntroductionsWellEndsAboveTheWantedLabel) {
  CLoverWnd* page = OpenPage(CLoverWnd::kRegister3, 100, 100);
  for (int pass = 0; pass < 2; ++pass) DrawFrame();
  const auto at = [&](int y) { return Pixel(page->m_nScreenX + 402, page->m_nScreenY + y); };
  const DWORD well = at(130);
  const DWORD body = at(195);
  ASSERT_NE(well, body) << "the box stands in a well";
  for (int y = 159; y < 171; ++y) EXPECT_EQ(at(y), body) << "the label's line is the page's body, y " << y;
  EXPECT_EQ(at(155), well) << "the well still holds the third row";
}

TEST_F(DatingBoardDrawing, TheBlessingBoardBlinksTheRowsAddressedToThePlayerUnlessSelected) {
  const std::string page = Blessing(1, "Ann", "Bob", "圣诞快乐！") + Blessing(2, "Bob", "Me", "愿你新年一切顺利，天天开心。") +
                           Blessing(3, "Cid", "", "祝所有人平安夜快乐") + Blessing(4, "Dee", "Ann", "Merry Christmas");
  g_XmasBlessMgr.AssignData(page.data(), page.size(), 3, 1);
  auto* board = Open<CXmasBlessWnd>();
  board->Move(200, 80);
  board->Update();
  EXPECT_EQ(board->m_nWidth, 352);
  EXPECT_EQ(board->m_nHeight, 400);
  const auto rowSum = [&](int row) {
    const int top = board->m_nScreenY + 72 + 21 * row;
    return AreaSum(board->m_nScreenX + 30, top, board->m_nScreenX + 318, top + 15);
  };
  const auto drawAt = [&](std::uint64_t tickInCycle) {
    now_ = 768 * 1000 + tickInCycle;
    DrawFrame();
  };
  drawAt(600);
  drawAt(600);  // every texture loaded
  const std::uint64_t fullMine = rowSum(1);
  const std::uint64_t fullOther = rowSum(0);
  drawAt(192);  // the faintest moment of the blink
  EXPECT_NE(rowSum(1), fullMine) << "the blessing to the player blinks";
  EXPECT_EQ(rowSum(0), fullOther) << "the others do not";

  g_XmasBlessMgr.m_nSelected = 1;
  drawAt(600);
  const std::uint64_t selected = rowSum(1);
  drawAt(192);
  EXPECT_EQ(rowSum(1), selected) << "the selected row does not blink";

  now_ = 768 * 1000 + 600 + 640;  // the selected text has scrolled a little
  DrawFrame();
  SaveScreen("xmas-board");
}

}  // namespace
