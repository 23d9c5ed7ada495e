// The house of the sample installation: the element file "data/HERes.sbl" built from the kit's
// own elements (floor, wall, panels, a table with a lamp that stands on it and a picture on the
// wall, a composite shelf, a chair of two facings, a screen that blocks walking, a fireplace and
// two crystal balls, a carpet and a doormat), their pictures and the lit fireplace's shadow in
// the doodad package (7), the animation pictures (package 45 + n), the doodad animation table
// and the catalogue tables "data/help/furniture" and "data/help/furniturecontent". Tests build
// their own files with the same writer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace datakit {

namespace house {
constexpr int kFloor = 101;
constexpr int kWall = 102;
constexpr int kFloorPanel = 103;
constexpr int kWallPanel = 104;
constexpr int kTable = 110;
constexpr int kLamp = 111;
constexpr int kPainting = 112;
constexpr int kShelf = 113;
constexpr int kShelfLeft = 114;
constexpr int kShelfRight = 115;
constexpr int kChair = 120;
constexpr int kChairLeft = 121;
constexpr int kChairRight = 122;
constexpr int kScreen = 130;
constexpr int kFireplace = 140;
constexpr int kCarpet = 150;
constexpr int kDoormat = 151;
constexpr int kCrystal = 264;
constexpr int kCrystalBall = 265;
// The fireplace's shadow in the doodad package, placed for a lit (animated) fireplace: its
// element's shadow word is this number + 15536.
constexpr int kFireplaceShadow = 1140;
constexpr int kShadowWordBase = 15536;
// Floor and wall bounds in units around their base point (placed at 80, 92).
constexpr int kFloorLeft = -48;
constexpr int kFloorTop = -24;
constexpr int kFloorRight = 47;
constexpr int kFloorBottom = 23;
}  // namespace house

struct KitHouseElement {
  std::string name;  // GBK
  WORD id = 0;
  DWORD flags = 0;
  BYTE kind = 0;
  BYTE layer = 0;
  BYTE orientation = 0;
  WORD words[6] = {};
  int left = 0;
  int top = 0;
  int right = -1;
  int bottom = -1;
  std::vector<BYTE> mask;  // (right - left + 1) × (bottom - top + 1) bytes, or empty for all `fill`
  BYTE fill = 1;
  struct Part {
    std::int16_t dx;
    std::int16_t dy;
    WORD element;
  };
  std::vector<Part> parts;
  std::vector<std::pair<std::int16_t, std::int16_t>> basePoints{{0, 0}};
  std::vector<WORD> supports;
};

// One element body, one "HEle" chunk of elements, and a whole file of chunks after the header.
std::string HouseElementBody(const KitHouseElement& element);
std::string HouseElementChunk(const std::vector<KitHouseElement>& elements);
std::string HouseElementFile(const std::vector<std::string>& chunks);

std::vector<KitHouseElement> KitHouseElements();
// The animation rows (kinds 0-2) and the catalogue tables.
std::string DoodadAnimTableBytes();
std::string FurnitureXml();
// The catalogue's series of 16 pieces (SeriesId 3) and the item index of its first grade.
constexpr int kGardenSeriesPieces = 16;
constexpr int kGardenFirstItemIndex = 5100;
std::string GardenSeriesXml();
std::string FurnitureContentXml();

// An open map of the house's size for the sample house ("Data/Map/house.nmp").
constexpr int kHouseMapSide = 300;
std::string BuildHouseMap();

bool WriteHouseKit(const std::filesystem::path& root);

}  // namespace datakit
