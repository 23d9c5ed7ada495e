/*
 * Builds a sample house from one list of elements. KitHouseElements describes them,
 * HouseElementBody turns each into bytes, and the chunk and file functions put a length, a tag and
 * a header around those bytes. WriteHouseKit draws its pictures from the same list, so an
 * element's number ties its record to its picture. The animation rows, the animation pictures and
 * the catalogue texts repeat numbers used elsewhere here, so a change to one has to be carried to
 * the others. All content is built in memory first; then the files are written in turn until one
 * fails.
 */
#include "HouseKit.h"

#include <algorithm>
#include <cstring>

#include "GameTables.h"
#include "KitDraw.h"
#include "Packages.h"
#include "housing/DoodadAnimTable.h"
#include "housing/HEMgr.h"
#include "world/MapCellGrid.h"

namespace datakit {

namespace {

// Copies the value's bytes as they lie in memory, so the output has the machine's byte order and
// any padding of a struct. T must be trivially copyable. Naming T at the call fixes the width
// written, whatever type the argument has.
template <typename T>
void PutValue(std::string& out, T value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// A list opens with four bytes, a zero and its count, and the caller appends the entries itself.
// The count is cut to 16 bits, so it can't express more than 65535 entries.
void PutList(std::string& out, std::size_t count) {
  PutValue<std::int16_t>(out, 0);
  PutValue<WORD>(out, static_cast<WORD>(count));
}

// The bounds are inclusive cells around the base point: -4 to 3 is 8 cells wide. Fields not passed
// keep their defaults, among them an empty mask, which makes `fill` cover the whole footprint, and
// a single base point at 0, 0.
KitHouseElement Element(const char* name, WORD id, BYTE kind, DWORD flags, BYTE layer, int l, int t, int r, int b,
                        BYTE fill) {
  KitHouseElement element;
  element.name = name;
  element.id = id;
  element.kind = kind;
  element.flags = flags;
  element.layer = layer;
  element.left = l;
  element.top = t;
  element.right = r;
  element.bottom = b;
  element.fill = fill;
  element.words[0] = id;  // its picture in the doodad package
  return element;
}

constexpr int kMaxPictureSide = 4096;  // 16 tiles of 256 pixels

// Spreads neighbouring ids over different colours while the top four bits stay F. For id 101 the
// product is 0x85BF, of which the low twelve bits remain, giving 0xF5BF.
WORD Colour(int id) { return static_cast<WORD>(0xF000 | ((id * 0x0153) & 0x0FFF)); }

// The picture of an element: its footprint in pixels, filled, outlined and numbered; the
// texture offset puts the base point at the drawing point.
std::string ElementPicture(const KitHouseElement& element) {
  // The whole footprint: a floor 96 tiles wide spans a 1024-pixel screen on both sides of its
  // base point.
  const int w = std::min((element.right - element.left + 1) * 16, kMaxPictureSide);
  // The limit of 768 pixels is 48 cells, exactly the height of the floor (-24 to 23).
  const int h = std::min((element.bottom - element.top + 1) * 16, 768);
  KitImage image(w, h, Colour(element.id));
  Outline(image, 0, 0, w, h, 0xF000);
  if (w >= 24 && h >= 16) {
    // The digits leave a margin of 2 pixels on each side: the lamp, 2 by 2 cells or 32 by 32
    // pixels, gets a number of at most 28 by 20. Pictures under 24 by 16 stay unnumbered.
    const KitImage digits = DrawDigits(std::min(w - 4, 48), std::min(h - 4, 20), std::to_string(element.id), 0xF000,
                                       Colour(element.id));
    for (int y = 0; y < digits.height; ++y)
      for (int x = 0; x < digits.width; ++x) image.At(2 + x, 2 + y) = digits.At(x, y);
  }
  KitTexture texture;
  // The offset is the footprint's top left corner in pixels: the table begins at cell -4, -2, so
  // its picture begins at -64, -32.
  texture.frames.push_back({image, static_cast<SHORT>(element.left * 16), static_cast<SHORT>(element.top * 16)});
  texture.encoding = TileEncoding::Rle16;
  return EncodeTexPackRecord(texture);
}

std::string AnimationPicture(int frame) {
  // The steps carry into the top four bits, which the OR sets to F again: frames 0 to 3 become
  // 0xFF0F, 0xF11F, 0xF32F and 0xF53F, so each frame can be told from the others.
  KitImage image(64, 64, static_cast<WORD>(0xF000 | (0x0F0F + frame * 0x0210)));
  Outline(image, 0, 0, 64, 64, 0xFFFF);
  KitTexture texture;
  texture.frames.push_back({image, 96, 96});
  texture.encoding = TileEncoding::Rle16;
  return EncodeTexPackRecord(texture);
}

// A translucent dark band under a lit fireplace: the scene draws an animated piece's shadow
// 256 pixels left and up of the piece, so the offset brings it back below the flames.
std::string FireplaceShadowPicture() {
  KitTexture texture;
  // With the 256 pixels taken off, the band lands at -64, 16: centred on the piece, as it is 128
  // wide, and 16 pixels below its drawing point.
  texture.frames.push_back({KitImage(128, 24, 0x6000), 256 - 64, 256 + 16});
  texture.encoding = TileEncoding::Rle16;
  return EncodeTexPackRecord(texture);
}

}  // namespace

// The order and width of these writes are the record's format, so a field can't be moved or
// resized alone. Before the cells stand 42 bytes plus the name. The lamp, with a name of 4 bytes
// in GBK, 4 cells, one base point and one support, takes 90 bytes in all.
std::string HouseElementBody(const KitHouseElement& element) {
  std::string out;
  const std::string& name = element.name;
  // Counts bytes, not characters: three Chinese characters in GBK give 6.
  PutValue<std::int16_t>(out, static_cast<std::int16_t>(name.size()));
  out += name;
  PutValue<WORD>(out, element.id);
  PutValue<WORD>(out, 0);
  PutValue<DWORD>(out, element.flags);
  PutValue<BYTE>(out, element.kind);
  PutValue<BYTE>(out, element.layer);
  PutValue<BYTE>(out, 0);
  PutValue<BYTE>(out, element.orientation);
  for (WORD word : element.words) PutValue<WORD>(out, word);
  PutValue<std::int32_t>(out, element.left);
  PutValue<std::int32_t>(out, element.top);
  PutValue<std::int32_t>(out, element.right);
  PutValue<std::int32_t>(out, element.bottom);
  // Reversed bounds, such as the default right of -1 with left 0, count as no cells instead of
  // turning into a huge unsigned number.
  const std::size_t cells = static_cast<std::size_t>(std::max(element.right - element.left + 1, 0)) *
                            static_cast<std::size_t>(std::max(element.bottom - element.top + 1, 0));
  // A mask is used only if it has exactly one byte for each cell; one of another size is passed
  // over for `fill`. Either way `cells` bytes are written, so the lists behind them stay where the
  // bounds say.
  if (element.mask.size() == cells)
    out.append(reinterpret_cast<const char*>(element.mask.data()), cells);
  else
    out.append(cells, static_cast<char>(element.fill));
  PutList(out, element.parts.size());
  // Each part takes 8 bytes, the last two zero; the supports below have the same size with a zero
  // offset.
  for (const auto& part : element.parts) {
    PutValue<std::int16_t>(out, part.dx);
    PutValue<std::int16_t>(out, part.dy);
    PutValue<WORD>(out, part.element);
    PutValue<WORD>(out, 0);
  }
  PutList(out, element.basePoints.size());
  for (const auto& [x, y] : element.basePoints) {
    PutValue<std::int16_t>(out, x);
    PutValue<std::int16_t>(out, y);
  }
  // Four empty lists hold their places between the base points and the supports; without their
  // headers the supports would be read as an earlier list.
  for (int i = 0; i < 4; ++i) PutList(out, 0);
  PutList(out, element.supports.size());
  for (WORD kind : element.supports) {
    PutValue<std::int16_t>(out, 0);
    PutValue<std::int16_t>(out, 0);
    PutValue<WORD>(out, kind);
    PutValue<WORD>(out, 0);
  }
  return out;
}

// The count in front of the bodies is a signed 16-bit number, so one chunk can hold up to 32767
// elements. Bodies differ in length and follow each other without padding.
std::string HouseElementChunk(const std::vector<KitHouseElement>& elements) {
  std::string list;
  PutValue<std::int16_t>(list, static_cast<std::int16_t>(elements.size()));
  for (const KitHouseElement& element : elements) list += HouseElementBody(element);
  std::string chunk;
  // The length includes its own 4 bytes and the 4 of the tag, hence the 8 on top of the list.
  PutValue<std::int32_t>(chunk, static_cast<std::int32_t>(list.size() + 8));
  chunk += "HEle";
  return chunk + list;
}

// The header is 16 bytes, the 6 letters and 10 zeros. No number of chunks is stored; each chunk
// carries its own length.
std::string HouseElementFile(const std::vector<std::string>& chunks) {
  std::string file = "HE Mgr";
  file.append(10, '\0');
  for (const std::string& chunk : chunks) file += chunk;
  return file;
}

// The order here is the order in the file. Parts refer to other elements by id and not by
// position, so the shelf and the chair may stand before their pieces.
std::vector<KitHouseElement> KitHouseElements() {
  constexpr DWORD kBlocks = CHEMgr::kBlocksWalking;
  using namespace house;
  std::vector<KitHouseElement> elements;
  elements.push_back(Element("木地板", kFloor, 35, CHEMgr::kOnePerHouse, 0, kFloorLeft, kFloorTop, kFloorRight,
                             kFloorBottom, 1));
  // The wall takes the 16 rows right above the floor, -40 to -25, and ends one row before the
  // floor begins at -24, so the two never share a cell.
  elements.push_back(Element("白墙板", kWall, 37, CHEMgr::kOnePerHouse, 0, kFloorLeft, kFloorTop - 16, kFloorRight,
                             kFloorTop - 1, 4));
  elements.push_back(Element("花地板", kFloorPanel, 35, CHEMgr::kOnePerHouse, 0, kFloorLeft, kFloorTop, kFloorRight,
                             kFloorBottom, 1));
  elements.push_back(Element("蓝墙板", kWallPanel, 37, CHEMgr::kOnePerHouse, 0, kFloorLeft, kFloorTop - 16,
                             kFloorRight, kFloorTop - 1, 4));
  // The fill 5 combines the bits of 1, used for the floor, and 4, used for the walls.
  elements.push_back(Element("方桌", kTable, 11, kBlocks | CHEMgr::kOverlapTested, 2, -4, -2, 3, 1, 5));
  KitHouseElement lamp = Element("台灯", kLamp, 27, CHEMgr::kCollidesBit2, 3, -1, -1, 0, 0, 4);
  // 11 is the table's kind, not its id; the painting below names 37 in the same way, the kind of
  // both the wall and the wall panel.
  lamp.supports = {11};
  elements.push_back(lamp);
  KitHouseElement painting = Element("风景画", kPainting, 40, CHEMgr::kCollidesBit2, 1, -2, -1, 1, 0, 4);
  painting.supports = {37};
  elements.push_back(painting);
  KitHouseElement shelf = Element("大书架", kShelf, 17, CHEMgr::kComposite | kBlocks, 2, -4, -2, 3, 1, 1);
  // A zero picture number makes WriteHouseKit skip the element: the shelf is shown through its
  // halves, which have pictures of their own.
  shelf.words[0] = 0;
  // Each half spans -2 to 1, so moved by -2 and 2 they cover -4 to -1 and 0 to 3, together the
  // shelf's own width without a gap or an overlap.
  shelf.parts = {{-2, 0, kShelfLeft}, {2, 0, kShelfRight}};
  elements.push_back(shelf);
  elements.push_back(Element("书架左", kShelfLeft, 17, kBlocks, 2, -2, -2, 1, 1, 1));
  elements.push_back(Element("书架右", kShelfRight, 17, kBlocks, 2, -2, -2, 1, 1, 1));
  KitHouseElement chair = Element("单人椅", kChair, 4, CHEMgr::kVariantSet | kBlocks, 2, -1, -1, 1, 0, 1);
  chair.words[0] = 0;
  // Both facings sit at the same point because they are alternatives, told apart by orientations 1
  // and 2, and not halves set side by side like the shelf's.
  chair.parts = {{0, 0, kChairLeft}, {0, 0, kChairRight}};
  elements.push_back(chair);
  KitHouseElement left = Element("单人椅左", kChairLeft, 4, kBlocks, 2, -1, -1, 1, 0, 1);
  left.orientation = 1;
  elements.push_back(left);
  KitHouseElement right = Element("单人椅右", kChairRight, 4, kBlocks, 2, -1, -1, 1, 0, 1);
  right.orientation = 2;
  elements.push_back(right);
  elements.push_back(Element("屏风", kScreen, 33, kBlocks, 2, -4, -1, 3, 0, 1));
  KitHouseElement fireplace = Element("壁炉", kFireplace, 44, kBlocks | CHEMgr::kOnePerHouse, 2, -4, -2, 3, 1, 1);
  fireplace.words[2] = 454;
  // Gives 16676. WriteHouseKit stores the picture itself under 1140, without the base.
  fireplace.words[4] = kShadowWordBase + kFireplaceShadow;
  elements.push_back(fireplace);
  elements.push_back(Element("地毯", kCarpet, 36, 0, 0, -4, -2, 3, 1, 0));
  elements.push_back(Element("门垫", kDoormat, 48, CHEMgr::kOnePerHouse, 0, -2, -1, 1, 0, 0));
  elements.push_back(Element("水晶球", kCrystal, 49, kBlocks, 2, -2, -2, 1, 1, 1));
  KitHouseElement ball = Element("魔法水晶球", kCrystalBall, 49, kBlocks, 2, -2, -2, 1, 1, 1);
  ball.words[2] = 455;
  elements.push_back(ball);
  return elements;
}

std::string DoodadAnimTableBytes() {
  std::string out;
  // The 1 and 5, the 10 and the 4 match the first picture, the step between facings and the frame
  // count in WriteHouseKit's animation loops; change them together.
  const DoodadAnimRecord rows[] = {{0, 0, 0, 0, 0, 0}, {1, 10, 4, 1, 2, 0}, {5, 10, 4, 1, 2, 0}};
  for (const DoodadAnimRecord& row : rows) PutValue(out, row);
  return out;
}

// The garden series (3) of 16 pieces: the first has a plain and a fine grade, the others one
// plain grade each; item indexes 5100 + 2 × piece + grade.
std::string GardenSeriesXml() {
  std::string xml = "<series Name=\"花园\" SeriesId=\"3\">花园系列\n";
  for (int piece = 0; piece < kGardenSeriesPieces; ++piece) {
    // Even pieces borrow the table's number and odd ones the lamp's, so no further pictures are
    // needed.
    const int tex = piece % 2 == 0 ? 110 : 111;
    xml += "  <furniture Name=\"花园家具" + std::to_string(piece + 1) + "\" Description=\"花园里的家具\">";
    // Only piece 0 runs twice, taking 5100 and 5101. Each piece reserves two indexes, so the next
    // takes 5102 and the last 5130, and the odd ones after 5101 stay free.
    for (int grade = 0; grade < (piece == 0 ? 2 : 1); ++grade)
      xml += "<grade Name=\"" + std::string(grade == 0 ? "普通" : "精致") + "\" GradeButtonIndex=\"" +
             std::to_string(grade + 1) + "\" ItemTex=\"" + std::to_string(tex) + "\" ItemIndex=\"" +
             std::to_string(kGardenFirstItemIndex + 2 * piece + grade) + "\">" + (grade == 0 ? "普通" : "精致") +
             "的花园家具</grade>";
    xml += "</furniture>\n";
  }
  return xml + "</series>\n";
}

std::string FurnitureXml() {
  // The entries differ in what they carry: only one grade has a nested item, only one a
  // recommendation, and the lamp and the crystal ball leave out the button index and the text. The
  // garden series has to go in before the closing tag.
  return std::string(
      "<furniture>\n"
      "<series Name=\"田园\" SeriesId=\"1\">田园系列\n"
      "  <furniture Name=\"方桌\" Description=\"结实的方桌\">\n"
      "    <grade Name=\"普通\" GradeButtonIndex=\"1\" ItemTex=\"110\" ItemIndex=\"5001\">普通方桌<item Index=\"7\"/></grade>\n"
      "    <grade Name=\"精致\" GradeButtonIndex=\"2\" ItemTex=\"110\" ItemIndex=\"5002\" Recommend=\"推荐\">精致方桌</grade>\n"
      "  </furniture>\n"
      "  <furniture Name=\"台灯\"><grade Name=\"普通\" ItemTex=\"111\" ItemIndex=\"5003\"/></furniture>\n"
      "</series>\n"
      "<series Name=\"魔法\" SeriesId=\"2\">魔法系列\n"
      "  <furniture Name=\"魔法水晶球\"><grade Name=\"普通\" ItemTex=\"265\" ItemIndex=\"5010\"/></furniture>\n"
      "</series>\n" +
      GardenSeriesXml() + "</furniture>\n");
}

// The SeriesId values 1 to 3 are those of FurnitureXml; a series added there needs its entry here
// to have an introduction.
std::string FurnitureContentXml() {
  return std::string(
      "<content Name=\"家具图册\" More=\"更多\" MaxPetNum=\"6\">图册说明\n"
      "<seriesfolder FolderId=\"1\" Name=\"系列\">\n"
      "  <series SeriesId=\"1\" PicId=\"1\" Name=\"田园\" SuitablePet=\"3 7\">田园系列介绍</series>\n"
      "  <series SeriesId=\"2\" PicId=\"2\" Name=\"魔法\">魔法系列介绍</series>\n"
      "  <series SeriesId=\"3\" PicId=\"3\" Name=\"花园\">花园系列介绍</series>\n"
      "</seriesfolder>\n"
      "<card Name=\"卡片\" SurName=\"鉴定\">卡片说明</card>\n"
      "<compose Name=\"合成\">合成说明</compose>\n"
      "<fireplace_intro Name=\"魔法壁炉\">壁炉说明</fireplace_intro>\n"
      "<crystal_intro Name=\"魔法水晶\">水晶说明</crystal_intro>\n"
      "<geo_poper Name=\"小屋风水值\">风水值越高，小屋越受欢迎。摆放成套的家具、让家具保持良好的持久，都能提升小屋的风水值。</geo_poper>\n"
      "<power_poper Name=\"小屋能源值\">小屋能源值供魔法家具使用。在小屋中摆放水晶球等能源家具可以积累能源。</power_poper>\n"
      "<help Name=\"帮助\">帮助正文</help>\n"
      "<grade_tab Name=\"普通\">普通说明</grade_tab>\n"
      "<grade_tab_pop Name=\"普通\">普通提示</grade_tab_pop>\n"
      "</content>\n");
}

// The head is four DWORDs, the first being the head's own size of 16 bytes, followed by the side
// twice. Then come 300 × 300 = 90000 equal cells, zero except for ground tile 1.
std::string BuildHouseMap() {
  const DWORD words[4] = {16, 1, kHouseMapSide, kHouseMapSide};
  std::string out(reinterpret_cast<const char*>(words), sizeof words);
  MapCell cell{};
  cell.wGroundTile = 1;
  for (int i = 0; i < kHouseMapSide * kHouseMapSide; ++i) PutValue(out, cell);
  return out;
}

// Returns false at the first file that can't be written; the later ones are then not attempted,
// and those already written stay.
bool WriteHouseKit(const std::filesystem::path& root) {
  using namespace house;
  const std::filesystem::path data = root / "data";
  const std::vector<KitHouseElement> elements = KitHouseElements();
  const std::string file = HouseElementFile({HouseElementChunk(elements)});
  CSglWriter pictures;
  for (const KitHouseElement& element : elements)
    if (element.words[0] != 0) pictures.SetEntry(element.words[0], ElementPicture(element));
  pictures.SetEntry(kFireplaceShadow, FireplaceShadowPicture());
  // Animations 1 and 2 of the fireplace and the crystal ball, facing 0 and 1.
  CSglWriter animations;
  // Entry numbers leave 200 places for each element: the fireplace starts at 28001, and the ball
  // ends at 265 × 200 + 5 + 3 + 10 = 53018, which still fits a WORD. Within an element, facing 0
  // takes 1 to 8 and facing 1 takes 11 to 18. An id above 327 would overflow.
  for (int id : {kFireplace, kCrystalBall})
    for (int base : {1, 5})
      for (int direction = 0; direction < 2; ++direction)
        for (int frame = 0; frame < 4; ++frame)
          animations.SetEntry(static_cast<WORD>(base + frame + id * 200 + direction * 10), AnimationPicture(frame));
  const std::string anims = DoodadAnimTableBytes();
  const std::string furniture = FurnitureXml();
  const std::string content = FurnitureContentXml();
  const std::string map = BuildHouseMap();
  return WriteKitFile(root / "Data" / "Map" / "house.nmp", map.data(), map.size()) &&
         WriteKitFile(data / "HERes.sbl", file.data(), file.size()) && pictures.WriteTo(data / "doodad.sgl") &&
         animations.WriteTo(data / "doodad1.sgl") && WriteKitFile(data / "doodadanim.sbl", anims.data(), anims.size()) &&
         WriteKitFile(data / "help" / "furniture.xml", furniture.data(), furniture.size()) &&
         WriteKitFile(data / "help" / "furniturecontent.xml", content.data(), content.size());
}

}  // namespace datakit
