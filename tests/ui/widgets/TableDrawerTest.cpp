// The table drawer: hit edges, shown rows, selection, and the digit pictures of its first column.
#include "ui/TableDrawer.h"

#include <gtest/gtest.h>

#include "HudArt.h"
#include "support/UiRig.h"
#include "ui/ToolkitRender.h"

using uitest::UiRig;

namespace {

// A table at (10, 20)-(210, 220), rows of 20 pixels, 10 a page, columns 50, 100 and 40 wide.
void Init(CTableDrawer& table, int rows, int first) {
  table.Init(10, 20, 210, 220, 20.0f, 10, 1);
  table.AddColumn(50);
  table.AddColumn(100);
  table.AddColumn(40);
  // Rows and first row are set straight on the table. Together with the page of 10 they decide how
  // many rows are shown: 30 rows from row 0 fill the page, while 25 rows from row 20 leave only 5.
  table.m_nRowCount = rows;
  table.m_nFirstRow = first;
}

TEST(TableDrawer, ColumnsStandSideBySide) {
  CTableDrawer table;
  Init(table, 10, 0);
  ASSERT_EQ(table.GetColumns().size(), 3u);
  // Columns are given by width alone, and each one starts where the one before it ends: 10 + 50 =
  // 60, then 60 + 100 = 160.
  EXPECT_EQ(table.GetColumns()[1].x, 60);
  EXPECT_EQ(table.GetColumns()[2].x, 160);
  table.Clear();
  EXPECT_TRUE(table.GetColumns().empty());
}

TEST(TableDrawer, HitTestsIncludeTheEdgesAndStopAtTheShownRows) {
  const struct {
    const char* name;
    int rows, first, x, y;
    bool hit;
    int row, column;
  } cases[] = {
      {"top left corner", 30, 0, 10, 20, true, 0, 0},
      {"right edge", 30, 0, 210, 30, false, 9, -1},  // inside the table, right of the last column
      {"last column's right edge", 30, 0, 200, 30, true, 0, 2},
      {"bottom edge", 30, 0, 20, 220, false, -1, -1},  // row 10 is past the page
      {"bottom row", 30, 0, 20, 219, true, 9, 0},
      {"left of the table", 30, 0, 9, 30, false, -1, -1},
      {"fifth of five shown rows", 25, 20, 20, 20 + 4 * 20 + 5, true, 4, 0},
      {"sixth row past the last", 25, 20, 20, 20 + 5 * 20 + 5, false, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CTableDrawer table;
    Init(table, c.rows, c.first);
    // The start value -7 is neither a valid index nor the -1 of a miss, so a hit that left an
    // output unwritten would show.
    int row = -7, column = -7;
    EXPECT_EQ(table.HitTest(c.x, c.y, row, column), c.hit);
    if (c.hit) {
      EXPECT_EQ(row, c.row);
      EXPECT_EQ(column, c.column);
    }
    // The hover column is compared on misses too, where it has to be -1. The row and column
    // outputs are compared only on a hit, so the 9 listed for the right edge is not checked.
    EXPECT_EQ(table.m_nHoverColumn, c.column);
  }
}

// The point (5, 5) lies inside both the table and its column, so the zero row height alone makes
// these calls fail. The selection stays at -1.
TEST(TableDrawer, ARowHeightOfZeroHitsNothing) {
  CTableDrawer table;
  table.Init(0, 0, 100, 100, 0.0f, 10, 1);
  table.AddColumn(100);
  table.m_nRowCount = 10;
  int row = -1, column = -1;
  EXPECT_FALSE(table.HitTest(5, 5, row, column));
  EXPECT_FALSE(table.SelectAt(5, 5, row, column));
  EXPECT_EQ(table.m_nSelectedRow, -1);
}

TEST(TableDrawer, SelectingOffEveryColumnKeepsTheRowWithColumnZero) {
  CTableDrawer table;
  Init(table, 30, 0);
  int row = -1, column = -1;
  // y 45 is 25 pixels below the top, which is row 1, and x 70 lies in the second column, which
  // starts at 60.
  EXPECT_TRUE(table.SelectAt(70, 45, row, column));
  EXPECT_EQ(table.m_nSelectedRow, 1);
  EXPECT_EQ(table.m_nSelectedColumn, 1);
  // x 205 is right of the last column, which ends at 200, but still inside the table, which ends
  // at 210. The call returns false and yet selects row 2, since (65 - 20) / 20 is 2.
  EXPECT_FALSE(table.SelectAt(205, 65, row, column));
  EXPECT_EQ(table.m_nSelectedRow, 2);
  EXPECT_EQ(table.m_nSelectedColumn, 0);
  // Left of the table there is no row either, so the earlier selection is cleared and not kept.
  EXPECT_FALSE(table.SelectAt(5, 65, row, column));
  EXPECT_EQ(table.m_nSelectedRow, -1);
}

class TableDrawing : public UiRig {
 protected:
  // The digit pictures are among the head-up display's pictures.
  static void SetUpTestSuite() {
    install_ = std::make_unique<KitInstall>([](const std::filesystem::path& root) {
      return datakit::WriteKitPackages(root) && datakit::WriteInterfaceSkins(root) && datakit::WriteHudArt(root);
    });
  }
};

TEST_F(TableDrawing, DigitModeDrawsOnlyDigitsEightPixelsApart) {
  Preload({3900, 3901, 3902, 3903});
  CTableDrawer table;
  Init(table, 30, 0);
  table.SetDigitMode(true);
  graphic_->ClearScreen(nullptr, rendertest::kBackground);
  table.DrawCell(0, 0, 0, 0, "1x23", -1, false);
  // Each character has an 8-pixel place from x 14; the letter's place stays empty.
  const int top = 24;
  EXPECT_GT(Changed(14, top, 22, top + 12), 0);
  EXPECT_EQ(Changed(22, top, 30, top + 12), 0);
  EXPECT_GT(Changed(30, top, 38, top + 12), 0);
  EXPECT_GT(Changed(38, top, 46, top + 12), 0);
  table.Clear();
}

TEST_F(TableDrawing, TheSelectedRowWinsOverTheHoverRow) {
  CTableDrawer table;
  Init(table, 30, 0);
  table.m_nHoverRow = table.m_nSelectedRow = 1;
  graphic_->ClearScreen(nullptr, rendertest::kBackground);
  table.DrawCell(0, 0, 1, 0, "", -1, false);
  tk::FillRect(table.m_dwSelectedBackground, 500, 500, 510, 510);  // the colour as the screen holds it
  // Both colours are read back from the screen, so any rounding by its pixel format affects them
  // alike. The point (20, 45) lies in row 1, which runs from y 40 to 60, and the empty text leaves
  // the background bare.
  EXPECT_EQ(Pixel(20, 45), Pixel(505, 505));
  // Without this check the test would also pass if neither the cell nor the patch had been drawn.
  EXPECT_NE(Pixel(20, 45), rendertest::kBackground);
}

}  // namespace
