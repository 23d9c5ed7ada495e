// The element file: chunks, element bodies and their count-prefixed lists, files cut or damaged
// anywhere, and the footprint masks' fit, collision and paint tests.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "HouseKit.h"
#include "housing/HEMgr.h"

namespace {

using datakit::KitHouseElement;

// Builds the smallest element the tests need; each test then overwrites just the fields it is
// about. The bounds are inclusive, so -1..1 by -1..0 is a footprint of 3 by 2 cells, and the box
// and mask checks below are worked out from these numbers.
KitHouseElement Simple(WORD id, int kind = 11) {
  KitHouseElement element;
  element.name = "piece";
  element.id = id;
  element.kind = static_cast<BYTE>(kind);
  element.words[0] = id;
  element.left = -1;
  element.top = -1;
  element.right = 1;
  element.bottom = 0;
  return element;
}

int Load(CHEMgr& manager, const std::string& file) {
  return manager.LoadBytes(reinterpret_cast<const BYTE*>(file.data()), file.size(), "test.sbl");
}

// The size is written exactly as given and not computed from the payload, which lets a test
// declare a size of 0, a negative one or one past the end. A well-formed size counts the 8 bytes
// of size and tag as well as the payload.
std::string Chunk(std::int32_t size, const char* tag, const std::string& payload) {
  std::string chunk(reinterpret_cast<const char*>(&size), 4);
  return chunk + std::string(tag, 4) + payload;
}

TEST(HouseElementFile, ReadsElementsWithTheirListsAndMask) {
  KitHouseElement shelf = Simple(200, 17);
  shelf.flags = CHEMgr::kComposite;
  shelf.parts = {{-2, 0, 201}, {2, 0, 202}};
  shelf.basePoints = {{1, 2}, {3, 4}};
  shelf.supports = {11};
  shelf.top = 3;  // a footprint whose top bound is not 0
  shelf.bottom = 4;
  // Columns -1..1 and rows 3..4 need 3 * 2 = 6 bytes, stored row by row, so the first byte is cell
  // (-1, 3) and the last is (1, 4).
  shelf.mask = {1, 2, 3, 4, 5, 6};
  KitHouseElement unnamed = Simple(201);
  unnamed.name.clear();
  CHEMgr manager;
  const std::string file = datakit::HouseElementFile({datakit::HouseElementChunk({shelf, unnamed, Simple(202)})});
  EXPECT_EQ(Load(manager, file), static_cast<int>(file.size()));
  const HElement* found = manager.Find(200);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->m_name, "piece");
  EXPECT_EQ(found->m_kind, 17);
  EXPECT_EQ(found->m_mask.top, 3);
  EXPECT_EQ(*found->m_mask.Cell(-1, 3), 1);  // file row 3 is mask row 0
  EXPECT_EQ(*found->m_mask.Cell(1, 4), 6);
  EXPECT_EQ(CHEMgr::SubEntryCount(*found), 2u);
  EXPECT_EQ(CHEMgr::SubEntry(*found, 1).element, 202);
  int x = 0;
  int y = 0;
  EXPECT_TRUE(CHEMgr::GetBasePoint(*found, 1, x, y));
  // Packs both coordinates into one check: base point 1 is (3, 4), giving 3 * 10 + 4.
  EXPECT_EQ(x * 10 + y, 34);
  EXPECT_FALSE(CHEMgr::GetBasePoint(*found, 2, x, y));
  EXPECT_EQ(CHEMgr::Support(*found, 0).kind, 11);
  ASSERT_NE(manager.Find(201), nullptr);
  EXPECT_TRUE(manager.Find(201)->m_name.empty());
  EXPECT_EQ(manager.Find(201)->m_kind, 11);  // fields follow a name length of 0 directly
  EXPECT_EQ(manager.Find(0), nullptr);
  // The composite's box: its parts' boxes moved by their offsets, then by minus the base point.
  const HEBox box = manager.GetBBox(*found, CHEMgr::kBasePointMode);
  // The parts sit at x -2 and 2 and each reaches one cell to either side, so together they span
  // -3..3. Base point 0, which is (1, 2), is then subtracted. The top starts from the parts' -1,
  // not from the shelf's own top of 3.
  EXPECT_EQ(box.left, -3 - 1);
  EXPECT_EQ(box.right, 3 - 1);
  EXPECT_EQ(box.top, -1 - 2);
}

TEST(HouseElementFile, ALaterElementChunkReplacesTheEarlierAndOtherTagsAreSkipped) {
  CHEMgr manager;
  // 12 is the 8 header bytes plus the 4 of the payload; a wrong size here would make the loader
  // miss the element chunk that follows.
  const std::string other = Chunk(12, "Xtra", "abcd");
  Load(manager, datakit::HouseElementFile(
                    {datakit::HouseElementChunk({Simple(5), Simple(6)}), other, datakit::HouseElementChunk({Simple(7)})}));
  EXPECT_EQ(manager.Find(5), nullptr);
  EXPECT_NE(manager.Find(7), nullptr);
  EXPECT_EQ(manager.Elements().size(), 1u);
}

TEST(HouseElementFile, AnElementOfIdZeroIsNotKept) {
  CHEMgr manager;
  Load(manager, datakit::HouseElementFile({datakit::HouseElementChunk({Simple(0), Simple(9)})}));
  ASSERT_EQ(manager.Elements().size(), 1u);  // nothing could ever find id 0
  EXPECT_NE(manager.Find(9), nullptr);
}

// Files that must neither hang nor read past their end: what stays loaded.
TEST(HouseElementFile, DamagedFilesEndTheLoadWhereTheyBreak) {
  const std::string good = datakit::HouseElementChunk({Simple(5)});
  std::string body = datakit::HouseElementBody(Simple(6));
  std::string negativeName = body;
  // The body opens with a two-byte name length, so two 0xFF bytes read as -1 when signed.
  negativeName[0] = '\xFF';
  negativeName[1] = '\xFF';
  std::string hugeCount = datakit::HouseElementChunk({Simple(6)});
  // Byte 8 is the first after size and tag, the low byte of the element count. The chunk now
  // claims 127 elements but holds one, and that one must still be kept.
  hugeCount[8] = '\x7F';
  KitHouseElement badMask = Simple(6);
  badMask.right = -5;  // a negative width
  // The element count of 1 in two bytes. The explicit length is needed because the string would
  // otherwise stop before the zero byte.
  const std::string list = std::string("\x01\x00", 2);
  struct Case {
    const char* what;
    std::string file;
    int result;  // 0 wrong magic, 1 the file's size
    bool five;
    bool six;
  };
  const std::string header = datakit::HouseElementFile({});
  // Where a good chunk comes first, element 5 must survive the damage behind it; element 6 shows
  // whether anything was taken from the damaged chunk.
  const Case cases[] = {
      {"wrong magic", "HE Xyz" + std::string(10, '\0') + good, 0, false, false},
      {"chunk size 0", datakit::HouseElementFile({good, Chunk(0, "HEle", list + body)}), 1, true, false},
      {"negative chunk size", datakit::HouseElementFile({good, Chunk(-8, "HEle", list + body)}), 1, true, false},
      {"chunk past the end", datakit::HouseElementFile({good, Chunk(4000, "HEle", list + body)}), 1, true, false},
      {"negative name length", header + Chunk(static_cast<std::int32_t>(10 + negativeName.size()), "HEle",
                                              list + negativeName),
       1, false, false},
      {"count beyond the elements", header + hugeCount, 1, false, true},
      {"mask bounds upside down",
       header + Chunk(static_cast<std::int32_t>(10 + datakit::HouseElementBody(badMask).size()), "HEle",
                      list + datakit::HouseElementBody(badMask)),
       1, false, false},
      {"file cut inside an element", header + good.substr(0, good.size() - 3), 1, false, false},
      {"header only", header, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CHEMgr manager;
    const int result = Load(manager, c.file);
    // A damaged file still returns its full size, so the return value tells a caller only that the
    // magic matched; what was loaded has to be looked up with Find.
    EXPECT_EQ(result, c.result == 0 ? 0 : static_cast<int>(c.file.size()));
    EXPECT_EQ(manager.Find(5) != nullptr, c.five);
    EXPECT_EQ(manager.Find(6) != nullptr, c.six);
  }
  CHEMgr manager;
  // A file that cannot be opened gives -1, while empty input gives 0, the same as a wrong magic.
  EXPECT_EQ(manager.Load("/nonexistent/HERes.sbl"), -1);
  EXPECT_EQ(manager.LoadBytes(nullptr, 0, "empty"), 0);
}

TEST(HouseElementFile, KindTableAndNames) {
  EXPECT_STREQ(GetFurnitureKindName(35), "地板");
  EXPECT_STREQ(GetFurnitureKindName(12), "小书桌\t");
  EXPECT_EQ(GetFurnitureKind(49).flags, 0x2813u);
  EXPECT_EQ(GetFurnitureKind(23).flags, 0x2443u);
  EXPECT_EQ(GetFurnitureKind(53).kind, 0);  // beyond the table: row 0
  EXPECT_EQ(GetFurnitureKind(-1).kind, 0);
  EXPECT_STREQ(GetHECategoryName(13), "地板");
  EXPECT_STREQ(GetHECategoryName(22), "特殊功能家具");
  // Category names end in a null pointer past the last row, unlike the kind table, which falls
  // back to row 0, so callers must check the result.
  EXPECT_EQ(GetHECategoryName(23), nullptr);
  EXPECT_STREQ(GetHEOrientationName(2), "右");
  EXPECT_STREQ(GetHEGroundKindName(3), "多格子高度的建筑");
}

TEST(HouseElementFile, VariantsAreChosenByOrientation) {
  CHEMgr manager;
  const auto elements = datakit::KitHouseElements();
  Load(manager, datakit::HouseElementFile({datakit::HouseElementChunk(elements)}));
  const HElement* chair = manager.Find(datakit::house::kChair);
  ASSERT_NE(chair, nullptr);
  EXPECT_EQ(manager.VariantFor(*chair, 2)->m_id, datakit::house::kChairRight);
  EXPECT_EQ(manager.VariantFor(*chair, 0), nullptr);
  int counts[3] = {};
  EXPECT_EQ(manager.CountByOrientation(*chair, counts), 2);
  // One variant for each of orientations 1 and 2, packed as 1 * 10 + 1.
  EXPECT_EQ(counts[1] * 10 + counts[2], 11);
  // 0 is a successful answer here and -1 means no variant, so the result must not be tested as a
  // boolean.
  EXPECT_EQ(manager.FindHE(*chair, 1), 0);
  EXPECT_EQ(manager.FindHE(*chair, 0), -1);
  EXPECT_FALSE(CHEMgr::IsComposite(*chair));
  EXPECT_TRUE(CHEMgr::IsComposite(*manager.Find(datakit::house::kShelf)));
  const HElement* table = manager.Find(datakit::house::kTable);
  EXPECT_EQ(manager.VariantFor(*table, 2), table);
}

// The bounds are inclusive, so bytes must hold (r - l + 1) * (b - t + 1) values. The vector is
// gone when the mask is returned, so this relies on SetRect copying them.
CHEMask Mask(int l, int t, int r, int b, std::vector<BYTE> bytes) {
  CHEMask mask;
  mask.SetRect(l, t, r, b, bytes.data());
  return mask;
}

TEST(HouseElementMask, FitsCollidesAndPaints) {
  const CHEMask floor = Mask(0, 0, 3, 1, {1, 1, 1, 0, 1, 1, 1, 0});
  struct Case {
    const char* what;
    CHEMask piece;
    bool fits;
    bool collides;
  };
  // Fitting needs floor under every set cell of the piece, while colliding needs just one shared
  // cell. "Over a hole" covers (2, 0), which is floor, and (3, 0), which is not: it collides but
  // does not fit. "Past the edge" sets only (4, 1), outside the floor, so it does neither.
  const Case cases[] = {
      {"inside", Mask(1, 0, 2, 1, {1, 1, 1, 1}), true, true},
      {"over a hole", Mask(2, 0, 3, 0, {1, 1}), false, true},
      {"hole cells carry no bit", Mask(2, 0, 3, 0, {1, 0}), true, true},
      {"past the edge", Mask(3, 1, 4, 1, {0, 1}), false, false},
      {"apart", Mask(10, 10, 11, 10, {1, 1}), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.piece.Fits(floor, 1, 1), c.fits);
    EXPECT_EQ(c.piece.Collides(floor, 1, 1), c.collides);
  }
  CHEMask house;
  house.SetRect(0, 0, 3, 1, nullptr);
  // Paint returns how many cells fell outside: of x 3, 4 and 5 only 3 lies within the house,
  // leaving 2. The cell inside is painted all the same.
  EXPECT_EQ(house.Paint(Mask(3, 1, 5, 1, {5, 5, 5}), 1), 2);
  EXPECT_EQ(*house.Cell(3, 1), 1);  // only the bits asked for
  EXPECT_EQ(house.Paint(Mask(9, 9, 9, 9, {1}), 1), 1);
  EXPECT_EQ(house.Cell(4, 1), nullptr);
  house.Offset(2, 3);
  // Offset moves the bounds and the contents stay with them: the cell painted at (3, 1) is now
  // found at (3 + 2, 1 + 3).
  EXPECT_EQ(*house.Cell(5, 4), 1);
  house.Allocate(2, 2);
  EXPECT_EQ(house.Width(), 2);
  // With its corner still at (2, 3), the 2 by 2 mask ends at (3, 4), and that cell reads as empty.
  EXPECT_EQ(*house.Cell(3, 4), 0);
}

}  // namespace
