// The player ranking window over the client block's ranking list, drawn on the kit's skin and
// figures.
#include <cstring>
#include <string>

#include "Fonts.h"
#include "Packages.h"
#include "Skins.h"
#include "WorldKit.h"
#include "login/ArrangePlayerWnd.h"
#include "support/KitInstall.h"
#include "support/WorldViewRig.h"

namespace {

using rendertest::Expand4444;
namespace kit = datakit::world;

bool WriteRankingFiles(const std::filesystem::path& root) {
  return datakit::WriteKitPackages(root) && kit::WriteWorldKit(root) && datakit::WriteInterfaceSkins(root);
}

class ArrangePlayerWndTest : public worldtest::WorldViewRig {
 protected:
  // The kit's fonts and skins with the world's packages, in place of the world suites' own.
  static void SetUpTestSuite() { kitInstall_ = std::make_unique<KitInstall>(WriteRankingFiles); }
  static void TearDownTestSuite() { kitInstall_.reset(); }

  void SetUp() override {
    WorldViewRig::SetUp();
    PreloadDefaultLooks();
    gameData_->GetConfig().SetCurColor(0);
  }
  void TearDown() override {
    CControl* window = window_;
    if (window != nullptr) root_->RemoveControl(&window);
    WorldViewRig::TearDown();
  }

  // A ranking record as the ranking message leaves it: the first eight looks bytes from the
  // wire, the back layer, its colour and the mount 0.
  static CharSlotRecord Record(const char* name, int kind, int level, int sex, int classId, WORD body) {
    CharSlotRecord record{};
    std::strncpy(record.name, name, sizeof record.name);
    record.figureKind = static_cast<DWORD>(kind);
    record.level = static_cast<DWORD>(level);
    record.sex = static_cast<DWORD>(sex);
    record.classId = static_cast<DWORD>(classId);
    LooksRecord looks{};
    looks.body = body;
    std::memcpy(record.looks, &looks, sizeof looks);
    return record;
  }
  void FillRanking(int count) {
    for (int i = 0; i < count; ++i)
      g_pClientData->m_orderList.push_back(Record(("player" + std::to_string(i)).c_str(), i % 2, 10 + i, i % 2, 0,
                                                  static_cast<WORD>(kit::kDefaultBodies[i % 5].code)));
  }
  CArrangePlayerWnd* Open() {
    window_ = new CArrangePlayerWnd;
    root_->AddControl(window_, -1);
    EXPECT_TRUE(window_->Create(root_.get(), 0));
    window_->Move(100, 50);
    return window_;
  }
  void DrawFrame() {
    graphic_->ClearScreen(nullptr, rendertest::kBackground);
    root_->Draw();
  }
  // Pixels of a colour inside a row's text band.
  int RowPixels(int row, DWORD colour) {
    int count = 0;
    const int top = window_->m_nScreenY + CArrangePlayerWnd::kRowTop + CArrangePlayerWnd::kRowPitch * row;
    for (int y = top; y < top + 14; ++y)
      for (int x = window_->m_nScreenX + 31; x < window_->m_nScreenX + 220; ++x) count += Pixel(x, y) == colour;
    return count;
  }

  static inline std::unique_ptr<KitInstall> kitInstall_;
  CArrangePlayerWnd* window_ = nullptr;
};

TEST_F(ArrangePlayerWndTest, RowsAreClickedWhereTheyAreDrawn) {
  CArrangePlayerWnd* window = Open();
  struct Case {
    int x;
    int y;
    int row;
  };
  const Case cases[] = {
      {32, 105, 0},  {238, 118, 0}, {31, 110, -1}, {239, 110, -1}, {100, 104, -1}, {100, 119, -1},
      {100, 130, 1}, {100, 129, -1}, {100, 104 + 25 * 4 + 7, 4}, {100, 104 + 25 * 9 + 1, 9},
      {100, 104 + 25 * 9 + 14, 9}, {100, 104 + 25 * 10 + 7, -1},
      // Under the old pitch of 24 these picked the row above.
      {100, 104 + 25 * 7 + 12, 7}, {100, 104 + 25 * 8 + 10, 8},
  };
  for (const Case& c : cases) EXPECT_EQ(window->RowAt(c.x, c.y), c.row) << c.x << "," << c.y;
}

TEST_F(ArrangePlayerWndTest, AnEmptyListDrawsNoRowsAndShowsNoFigure) {
  CArrangePlayerWnd* window = Open();
  EXPECT_EQ(window->GetPreview().GetParams().looks, nullptr);
  DrawFrame();
  for (int row = 0; row < CArrangePlayerWnd::kRows; ++row) EXPECT_EQ(RowPixels(row, 0xFFFFFF00), 0) << row;
}

TEST_F(ArrangePlayerWndTest, DrawsTheListedRowsTheHoveredRowAndTheFigure) {
  FillRanking(5);
  CArrangePlayerWnd* window = Open();
  DrawFrame();
  for (int row = 0; row < CArrangePlayerWnd::kRows; ++row) {
    if (row < 5) {
      EXPECT_GT(RowPixels(row, 0xFFFFFF00), 0) << row;  // the name in yellow
    } else {
      EXPECT_EQ(RowPixels(row, 0xFFFFFF00), 0) << row;
    }
  }
  // The figure of row 0 stands at the preview point: body 3 in its kit colour.
  const int x = window->m_nScreenX + CArrangePlayerWnd::kPreviewX;
  const int y = window->m_nScreenY + CArrangePlayerWnd::kPreviewY;
  EXPECT_EQ(Pixel(x + 120, y + kit::kBody.top + 60), Expand4444(kit::kDefaultBodies[0].colour));

  // The row under the pointer is lit.
  const int litX = window->m_nScreenX + 225;
  const int litY = window->m_nScreenY + 104 + 25 * 3 + 7;
  const DWORD before = Pixel(litX, litY);
  root_->m_nPointerX = litX;
  root_->m_nPointerY = litY;
  DrawFrame();
  EXPECT_NE(Pixel(litX, litY), before);
  EXPECT_EQ(Pixel(litX, litY + 25), before);
}

TEST_F(ArrangePlayerWndTest, OnlyTheTenRowsOfTheWindowAreDrawn) {
  FillRanking(12);
  Open();
  DrawFrame();
  EXPECT_GT(RowPixels(9, 0xFFFFFF00), 0);
  EXPECT_EQ(RowPixels(10, 0xFFFFFF00), 0);
  EXPECT_EQ(RowPixels(11, 0xFFFFFF00), 0);
}

TEST_F(ArrangePlayerWndTest, ClosingEmptiesTheList) {
  FillRanking(3);
  Open();
  CControl* window = window_;
  root_->RemoveControl(&window);
  window_ = nullptr;
  EXPECT_TRUE(g_pClientData->m_orderList.empty());
  EXPECT_EQ(g_pClientData->m_orderList.capacity(), 0u);
}

}  // namespace
