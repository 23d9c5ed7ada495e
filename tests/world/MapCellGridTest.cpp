/*
 * Writes small map files into a temporary install and loads them by name through CMapCellGrid. The
 * grid keeps the current map and, where its large and small stores allow, the previous one, so
 * going back needs no file read; GetFileReads makes that visible. A failed load has two outcomes:
 * a missing file leaves a usable 700-wide fallback, while a bad name or a truncated file leaves
 * nothing loaded. Ground tiles are numbered by position, so a cell that was shifted or left over
 * shows up by its value.
 */
#include "world/MapCellGrid.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

std::string Header(DWORD format, DWORD width, DWORD height) {
  // The explicit length matters: the words contain zero bytes, which would end a C string early.
  const DWORD words[4] = {16, format, width, height};
  return std::string(reinterpret_cast<const char*>(words), sizeof(words));
}

// A format-1 map whose cell (x, y) has ground tile x + y * width.
std::string Format1Map(int width, int height) {
  std::string file = Header(1, width, height);
  for (int i = 0; i < width * height; ++i) {
    MapCell cell{};
    // Numbers wrap at 65536, so maps with more cells than that repeat values.
    cell.wGroundTile = static_cast<WORD>(i);
    file.append(reinterpret_cast<const char*>(&cell), sizeof(cell));
  }
  return file;
}

class MapCellGridTest : public ::testing::Test {
 protected:
  void WriteMap(const std::string& name, const std::string& content) { install.Write("Data/Map/" + name + ".nmp", content); }
  TempInstall install;
  CMapCellGrid grid;
};

TEST_F(MapCellGridTest, Format1CellsAreReadAsStored) {
  WriteMap("102", Format1Map(4, 3));
  ASSERT_TRUE(grid.LoadMap("102"));
  EXPECT_TRUE(grid.IsLoaded());
  EXPECT_EQ(grid.GetMapNumber(), 102);
  // 3 + 2 x 4 = 11, the last cell of the 4 by 3 map; x = 4 below is already outside.
  EXPECT_EQ(grid.GetCell(3, 2)->wGroundTile, 11);
  EXPECT_EQ(grid.GetCell(4, 0), nullptr);
  EXPECT_TRUE(grid.IsBlocked(-1, 0));
  EXPECT_TRUE(grid.IsBlocked(0, 3));
  EXPECT_FALSE(grid.IsBlocked(1, 1));
  EXPECT_NE(grid.SetBlocked(1, 1), nullptr);
  EXPECT_TRUE(grid.IsBlocked(1, 1));
  EXPECT_EQ(grid.SetBlocked(9, 9), nullptr);
}

TEST_F(MapCellGridTest, Format3FlagBytes) {
  // Cell 0: 0x41 (blocked, replacement flag 0x80 skips one byte). Cell 1: 0xC1 then 0x00
  // (nothing more). Cell 2: ground tile 7 and extra byte B. Cells 3-8: empty.
  std::string file = Header(3, 3, 3);
  // The cells take 3, 2, 4 and then six times 1 byte, 15 in all. They are read back to back, so a
  // wrong length for one cell would shift those after it.
  const BYTE cells[] = {0x41, 0x80, 0xEE, 0xC1, 0x00, 0x24, 7, 0, 0x10, 0, 0, 0, 0, 0, 0};
  file.append(reinterpret_cast<const char*>(cells), sizeof(cells));
  WriteMap("101", file);
  ASSERT_TRUE(grid.LoadMap("101"));
  EXPECT_EQ(grid.GetCell(0, 0)->byFlags, 2);
  EXPECT_EQ(grid.GetCell(1, 0)->byFlags, 2);
  EXPECT_EQ(grid.GetCell(2, 0)->wGroundTile, 7);
  EXPECT_EQ(grid.GetCell(2, 0)->byExtraB, 0x10);
  EXPECT_EQ(grid.GetCell(2, 2)->byFlags, 0);
}

TEST_F(MapCellGridTest, FilesEndingBeforeTheirCellsAreRefused) {
  const std::string whole = Format1Map(4, 4);
  // Losing a single byte leaves the last cell incomplete, and the whole map is refused with no
  // cells exposed.
  WriteMap("5", whole.substr(0, whole.size() - 1));
  EXPECT_FALSE(grid.LoadMap("5"));
  EXPECT_FALSE(grid.IsLoaded());
  EXPECT_EQ(grid.GetCell(0, 0), nullptr);

  std::string packed = Header(3, 3, 3);
  packed += std::string(8, '\0') + "\x02";  // last cell wants an overlay tile that is missing
  WriteMap("6", packed);
  EXPECT_FALSE(grid.LoadMap("6"));
  EXPECT_FALSE(grid.IsLoaded());

  WriteMap("7", Header(2, 3, 3) + std::string(200, '\0'));
  EXPECT_FALSE(grid.LoadMap("7"));
}

TEST_F(MapCellGridTest, GoingBackToThePreviousMapReadsNoFile) {
  WriteMap("101", Format1Map(200, 100));  // large
  WriteMap("102", Format1Map(10, 10));    // small
  ASSERT_TRUE(grid.LoadMap("101"));
  ASSERT_TRUE(grid.LoadMap("102"));
  EXPECT_EQ(grid.GetFileReads(), 2);
  // "101" is still held in the large store, so the count stays at 2 and "102" becomes the previous
  // map.
  ASSERT_TRUE(grid.LoadMap("101"));
  EXPECT_EQ(grid.GetFileReads(), 2);
  EXPECT_EQ(grid.GetWidth(), 200);
  EXPECT_EQ(grid.GetCell(199, 99)->wGroundTile, 19999);
  EXPECT_TRUE(grid.IsTexPreRead());  // one large, one small
  EXPECT_STREQ(grid.GetPrevMapName(), "102");
  EXPECT_TRUE(grid.LoadMap("101"));  // the same map again
  EXPECT_EQ(grid.GetFileReads(), 2);
}

TEST_F(MapCellGridTest, TwoLargeMapsForgetThePreviousAndASmallOneMovesOut) {
  WriteMap("1", Format1Map(10, 10));
  WriteMap("2", Format1Map(20, 10));  // small, lands in the large store
  WriteMap("3", Format1Map(100, 100));
  ASSERT_TRUE(grid.LoadMap("1"));
  ASSERT_TRUE(grid.LoadMap("2"));
  // "3" has 10000 cells and needs the large store. "2", with 200, gives way to the small store and
  // displaces "1", so loading "2" again leaves the count at 3.
  ASSERT_TRUE(grid.LoadMap("3"));  // "2" moves to the small store
  EXPECT_STREQ(grid.GetPrevMapName(), "2");
  ASSERT_TRUE(grid.LoadMap("2"));
  EXPECT_EQ(grid.GetFileReads(), 3);
  EXPECT_EQ(grid.GetCell(19, 9)->wGroundTile, 199);
}

TEST_F(MapCellGridTest, MissingFileGivesTheBlockedBorderFallback) {
  // False here does not mean an empty grid: the fallback counts as loaded, with columns 0 to 2 and
  // 697 to 699 blocked.
  EXPECT_FALSE(grid.LoadMap("999"));
  EXPECT_TRUE(grid.IsLoaded());
  EXPECT_EQ(grid.GetWidth(), 700);
  EXPECT_TRUE(grid.IsBlocked(2, 350));
  EXPECT_FALSE(grid.IsBlocked(3, 3));
  EXPECT_TRUE(grid.IsBlocked(697, 3));
  EXPECT_FALSE(grid.IsBlocked(696, 696));
}

// The fallback after a large map keeps none of its cells, and its border is three cells wide on
// every side.
TEST_F(MapCellGridTest, TheFallbackAfterAMapKeepsNoneOfItsCells) {
  WriteMap("101", Format1Map(700, 700));
  ASSERT_TRUE(grid.LoadMap("101"));
  EXPECT_FALSE(grid.LoadMap("999"));
  // The old map had the fallback's width and a non-zero number here: 350 + 350 x 700 = 245350,
  // which wraps to 48742. A leftover cell would therefore be seen.
  EXPECT_EQ(grid.GetCell(350, 350)->wGroundTile, 0);
  EXPECT_EQ(grid.GetCell(699, 699)->wGroundTile, 0);
  EXPECT_EQ(grid.GetCell(1, 0)->wGroundTile, 0);
  for (int along : {0, 3, 350, 696, 699}) {
    for (int edge : {0, 2, 697, 699}) {
      EXPECT_TRUE(grid.IsBlocked(edge, along)) << edge << ", " << along;
      EXPECT_TRUE(grid.IsBlocked(along, edge)) << along << ", " << edge;
    }
    // Rows and columns inside the border strip are blocked along their full length, so open cells
    // are expected only from 3 to 696.
    if (along < 3 || along > 696) continue;
    for (int inside : {3, 350, 696}) EXPECT_FALSE(grid.IsBlocked(inside, along)) << inside << ", " << along;
  }
}

TEST_F(MapCellGridTest, UnsafeOrOverlongNamesAreRefused) {
  // The longest name accepted is 15 bytes. Separators are refused, but a 0x5c that is the second
  // byte of a double-byte character is not a separator.
  const struct {
    const char* name;
    bool safe;
  } cases[] = {
      {"123456789012345", true}, {"1234567890123456", false}, {"", false},     {nullptr, false},
      {"../1", false},           {"a/b", false},              {"a\\b", false}, {"a\tb", false},
      {"地图", true},            {"\x81\x5c", true},  // a trail byte that looks like '\'
  };
  for (const auto& c : cases) EXPECT_EQ(CMapCellGrid::IsSafeMapName(c.name), c.safe) << (c.name ? c.name : "null");
  EXPECT_FALSE(grid.LoadMap("../1"));
  // Unlike a missing file, a refused name does not bring in the fallback.
  EXPECT_FALSE(grid.IsLoaded());
}

TEST_F(MapCellGridTest, ReadMapSizeReadsTheHeader) {
  // The header alone is enough, as no cells follow it.
  WriteMap("44", Header(3, 321, 123));
  int width = 0;
  int height = 0;
  ASSERT_TRUE(CMapCellGrid::ReadMapSize(44, width, height));
  EXPECT_EQ(width, 321);
  EXPECT_EQ(height, 123);
  EXPECT_FALSE(CMapCellGrid::ReadMapSize(45, width, height));
}

TEST(MapCellGridSize, LargestMapLoadsAndOneRowMoreEndsTheProcess) {
  TempInstall install;
  // An empty format-3 cell is one zero byte, so 1200 x 409 = 490800 bytes fill this map; one more
  // row makes 492000 cells, beyond what the grid accepts.
  install.Write("Data/Map/1.nmp", Header(3, 1200, 409) + std::string(1200 * 409, '\0'));
  install.Write("Data/Map/2.nmp", Header(3, 1200, 410) + std::string(1200 * 410, '\0'));
  CMapCellGrid grid;
  EXPECT_TRUE(grid.LoadMap("1"));
  EXPECT_EQ(grid.GetHeight(), 409);
  // The load runs in a child process, so its exit with code 1 does not end the test run.
  EXPECT_EXIT(grid.LoadMap("2"), ::testing::ExitedWithCode(1), "");
}

}  // namespace
