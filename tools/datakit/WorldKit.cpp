#include "WorldKit.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <map>
#include <span>
#include <string>

#include "GameTables.h"
#include "SceneArt.h"
#include "world/FigureDraw.h"
#include "world/MapCellGrid.h"

namespace datakit {

namespace world {

namespace {

constexpr DWORD kTideSource = 0x80;
constexpr int kObjectsPackage = 55;
constexpr int kShoreRow = 34;
// A walking figure sways this far to each side and shows its legs this high; a fallen one lies
// this many times lower than it stood and twice as wide, about the foot of the compositor's frame.
constexpr int kWalkSway = 3;
constexpr int kLegHeight = 16;
constexpr int kLyingThinness = 3;
constexpr int kFootX = 128;
constexpr int kFootY = 148;

void PutBytes(std::string& out, const void* data, std::size_t size) { out.append(static_cast<const char*>(data), size); }

std::string MapHeader(DWORD format, int width, int height) {
  const MapFileHeader header{sizeof(MapFileHeader), format, static_cast<DWORD>(width), static_cast<DWORD>(height)};
  std::string out;
  PutBytes(out, &header, sizeof(header));
  return out;
}

// The cells of map "101": a checker of the four ground tiles down to the sea, water from the
// shore row on, walls round the edge and along a short stretch inside, a row of cells one tile
// out to sea that start swells rolling toward the shore (kind 0, direction 0, the lowest
// chance), two flat and two tall objects and a few overlay tiles.
MapCell Cell101(int x, int y) {
  MapCell cell{};
  cell.wGroundTile = static_cast<WORD>(y >= kShoreRow ? kWaterTile : (x / 4 + y / 4) % 4 + 1);
  if (x == 0 || y == 0 || x == kMap101Width - 1 || y == kMap101Height - 1 || (y == 6 && x >= 14 && x <= 20))
    cell.byFlags = 2;
  if (y == kShoreRow + 1 && cell.byFlags == 0) cell.dwObject = kTideSource << 16;
  if ((x == 10 || x == 12) && y == 10) {
    cell.dwObject = (static_cast<DWORD>(kObjectsPackage) << 16) | kFlatObject;
    cell.byExtraB = 0x10;
  }
  if ((x == 20 && y == 8) || (x == 28 && y == 16)) cell.dwObject = (static_cast<DWORD>(kObjectsPackage) << 16) | kTallObject;
  if (x % 7 == 3 && y % 5 == 2) cell.wOverlayTile = 1;
  return cell;
}

// A format-3 cell: a flag byte, then the fields it names.
void PackCell(std::string& out, const MapCell& cell) {
  BYTE flags = 0;
  if (cell.byFlags & 2) flags |= 0x01;
  if (cell.wOverlayTile) flags |= 0x02;
  if (cell.wGroundTile) flags |= 0x04;
  if (cell.dwObject) flags |= 0x08;
  if (cell.byExtraB) flags |= 0x20;
  out.push_back(static_cast<char>(flags));
  if (cell.wOverlayTile) PutBytes(out, &cell.wOverlayTile, 2);
  if (cell.wGroundTile) PutBytes(out, &cell.wGroundTile, 2);
  if (cell.dwObject) PutBytes(out, &cell.dwObject, 4);
  if (cell.byExtraB) PutBytes(out, &cell.byExtraB, 1);
}

// What a figure image shows: the action rows of the character information file start the
// walking images at 21, the dying ones at 41, the attacking ones at 61 and the hurt ones at 81.
enum class Pose { Standing, Walking, Falling, Lunging, Recoiling };

Pose PoseOf(int image) {
  if (image >= kHurtFirst) return Pose::Recoiling;
  if (image >= kAttackFirst) return Pose::Lunging;
  if (image >= kDeathFirst) return Pose::Falling;
  return image >= kWalkFirst ? Pose::Walking : Pose::Standing;
}

// How far an attacking figure leans out toward its facing mark, and a hurt one is thrown back
// from it, in each frame: out and back in one blow.
constexpr int kLungeReach[kFrames] = {4, 12, 16, 6};
constexpr int kRecoilReach[kFrames] = {10, 8, 5, 2};
constexpr int kLungeCrouch = 6;

// The light flash of a figure that takes a hit: each channel halfway to white.
WORD Flashed(WORD colour) {
  WORD out = colour & 0xF000;
  for (int shift = 0; shift < 12; shift += 4) {
    const int channel = (colour >> shift) & 0xF;
    out = static_cast<WORD>(out | (((channel + 0xF + 1) / 2) << shift));
  }
  return out;
}

// The box a figure image fills for its pose and frame. Every layer of a figure (body, costume,
// weapon, back layer) takes the same pose about the figure's foot, so the layers stay together:
// walking, the figure sways a few pixels left and right; falling, it sinks toward the foot and
// spreads sideways until it lies on the ground, in a darker shade at the end; attacking, it
// crouches and stretches out toward its facing mark; hurt, it is thrown back the other way,
// shrunk a little and lit by the blow's flash.
FigureBox PoseBox(const FigureBox& box, Pose pose, int frame) {
  FigureBox posed = box;
  if (pose == Pose::Walking) {
    posed.left += (frame % 2 == 0 ? -1 : 1) * kWalkSway;
  } else if (pose == Pose::Falling) {
    const int step = frame + 1;
    const int standing = kFrames * kLyingThinness;
    const int left = standing - step * (kLyingThinness - 1);
    const auto sink = [&](int y) { return kFootY - (kFootY - y) * left / standing; };
    const auto spread = [&](int x) { return kFootX + (x - kFootX) * (kFrames + step) / kFrames; };
    posed.top = sink(box.top);
    posed.height = std::max(1, sink(box.top + box.height) - posed.top);
    posed.left = spread(box.left);
    posed.width = std::max(1, spread(box.left + box.width) - posed.left);
    if (step == kFrames) posed.colour = static_cast<WORD>(0xF000 | ((box.colour >> 1) & 0x0777));
  } else if (pose == Pose::Lunging) {
    posed.top = std::min(kFootY - 1, box.top + kLungeCrouch);
    posed.height = std::max(1, box.top + box.height - posed.top);
    posed.width = box.width + kLungeReach[frame];
  } else if (pose == Pose::Recoiling) {
    posed.left -= kRecoilReach[frame];
    posed.top = box.top + kRecoilReach[frame] / 2;
    posed.height = std::max(1, box.top + box.height - posed.top);
    if (frame < 2) posed.colour = Flashed(box.colour);
  }
  return posed;
}

// A figure image of the kit: the box of its pose in its colour, a darker band telling the frame,
// the facing mark at the top of its right side, and on a walking figure that stands on the foot
// a gap between the legs that opens and closes with its steps.
KitFrame FigureImage(const FigureBox& figure, int image) {
  const Pose pose = figure.posed ? PoseOf(image) : Pose::Standing;
  const int frame = (image - 1) % kFrames;
  const FigureBox box = PoseBox(figure, pose, frame);
  KitImage picture(box.width, box.height, box.colour);
  const int band = std::min(box.height - 2, 14 + frame * 4);
  if (band >= 0)
    for (int x = 0; x < box.width; ++x) picture.At(x, band) = static_cast<WORD>(box.colour & 0xF777);
  for (int y = 0; y < std::min(kFacingMarkHeight, box.height); ++y)
    for (int x = std::max(0, box.width - kFacingMarkWidth); x < box.width; ++x) picture.At(x, y) = kFacingMark;
  if (pose == Pose::Walking && box.top + box.height == kFootY) {
    const int gap = frame % 2 == 0 ? 2 : 6;
    for (int y = box.height - std::min(kLegHeight, box.height / 4); y < box.height; ++y)
      for (int x = box.width / 2 - gap / 2; x < box.width / 2 + gap / 2; ++x) picture.At(x, y) = 0x0000;
  }
  return KitFrame{std::move(picture), static_cast<SHORT>(box.left), static_cast<SHORT>(box.top)};
}

std::string FrameRecord(KitFrame frame) {
  KitTexture texture;
  texture.frames.push_back(std::move(frame));
  texture.encoding = TileEncoding::Rle16;
  return EncodeTexPackRecord(texture);
}

// Images 1 to `count` of one figure (plus `base`) in a package.
void AddFigure(CSglWriter& package, const FigureBox& box, int base, int count = kImagesPerFigure) {
  for (int image = 1; image <= count; ++image)
    package.SetEntry(static_cast<WORD>(base + image), FrameRecord(FigureImage(box, image)));
}

// A series of figure packages ("<stem>1.sgl", "<stem>2.sgl"...): the box's own figure as code
// `first` and the further codes in their colours, `perFile` codes to a package and
// `imagesPerCode` images to a code.
bool WriteFigureSeries(const std::filesystem::path& data, const char* stem, const FigureBox& box, int first,
                       std::span<const FigureCode> more, int perFile, int imagesPerCode, int count = kImagesPerFigure) {
  std::map<int, CSglWriter> packages;
  AddFigure(packages[first / perFile], box, (first % perFile) * imagesPerCode, count);
  for (const FigureCode& figure : more) {
    FigureBox coloured = box;
    coloured.colour = figure.colour;
    AddFigure(packages[figure.code / perFile], coloured, (figure.code % perFile) * imagesPerCode, count);
  }
  return std::all_of(packages.begin(), packages.end(), [&](auto& entry) {
    return entry.second.WriteTo(data / (stem + std::to_string(entry.first + 1) + ".sgl"));
  });
}

std::string Raster(int width, int height, WORD colour) {
  std::string out;
  const WORD head[3] = {0, static_cast<WORD>(width), static_cast<WORD>(height)};
  PutBytes(out, head, sizeof(head));
  for (int i = 0; i < width * height; ++i) {
    const WORD pixel = static_cast<WORD>(colour + (i % width) % 4);
    PutBytes(out, &pixel, 2);
  }
  return out;
}

// The minimap raster of map "101": four pixels a tile, grass in two shades after the ground
// checker, walls dark, the shore rows blue.
std::string Raster101() {
  constexpr int kScale = 4;
  const int width = kMap101Width * kScale;
  const int height = kMap101Height * kScale;
  std::string out;
  const WORD head[3] = {0, static_cast<WORD>(width), static_cast<WORD>(height)};
  PutBytes(out, head, sizeof(head));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const MapCell cell = Cell101(x / kScale, y / kScale);
      WORD pixel = cell.wGroundTile % 2 == 0 ? 0xF6A4 : 0xF593;
      if (cell.byFlags & 2) pixel = 0xF432;
      else if (y / kScale >= kShoreRow) pixel = 0xF48C;
      PutBytes(out, &pixel, 2);
    }
  }
  return out;
}

}  // namespace

std::string BuildMap101() {
  std::string out = MapHeader(3, kMap101Width, kMap101Height);
  for (int y = 0; y < kMap101Height; ++y)
    for (int x = 0; x < kMap101Width; ++x) PackCell(out, Cell101(x, y));
  return out;
}

std::string BuildMap102() {
  std::string out = MapHeader(1, kMap102Width, kMap102Height);
  for (int y = 0; y < kMap102Height; ++y) {
    for (int x = 0; x < kMap102Width; ++x) {
      MapCell cell{};
      cell.wGroundTile = static_cast<WORD>((x + y) % 4 + 1);
      if (x == 0 || y == 0) cell.byFlags = 2;
      PutBytes(out, &cell, sizeof(cell));
    }
  }
  return out;
}

void AddFigureShadows(CSglWriter& cursorPackage) {
  for (int n = 0; n < 5; ++n) {
    KitImage shadow(56 - 4 * n, 14, 0x6000);
    cursorPackage.SetEntry(static_cast<WORD>(1001 + n),
                           FrameRecord(KitFrame{std::move(shadow), static_cast<SHORT>(104 + 2 * n), 141}));
  }
  cursorPackage.SetEntry(1100, FrameRecord(KitFrame{DrawChecker(64, 64, 8, 0xFFF0, 0x0000), 0, 0}));
}

bool WriteWorldKit(const std::filesystem::path& root) {
  const std::filesystem::path data = root / "data";
  const std::string map101 = BuildMap101();
  const std::string map102 = BuildMap102();
  if (!WriteKitFile(root / "Data" / "Map" / "101.nmp", map101.data(), map101.size()) ||
      !WriteKitFile(root / "Data" / "Map" / "102.nmp", map102.data(), map102.size()))
    return false;

  CSglWriter minimaps;
  minimaps.SetEntry(101, Raster101());
  minimaps.SetEntry(102, Raster(kMap102Width, kMap102Height, 0xF848));

  CSglWriter overlays;
  KitImage overlay(64, 32, 0x0000);
  for (int x = 0; x < 64; ++x) overlay.At(x, x / 2) = 0xF8F8;
  overlays.SetEntry(1, FrameRecord(KitFrame{std::move(overlay), 0, 0}));

  CSglWriter objects;
  objects.SetEntry(kFlatObject, FrameRecord(KitFrame{DrawChecker(64, 24, 4, 0xF964, 0xF742), 0, 0}));
  KitImage tree(64, kTallObjectHeight, 0x0000);
  for (int y = 0; y < kTallObjectHeight; ++y) {
    const int half = y < 60 ? 24 - std::abs(30 - y) / 2 : 6;
    for (int x = 32 - half; x < 32 + half; ++x) tree.At(x, y) = y < 60 ? 0xF2A3 : 0xF631;
  }
  objects.SetEntry(kTallObject, FrameRecord(KitFrame{std::move(tree), 0, 0}));

  return minimaps.WriteTo(data / "mmap.sgl") && overlays.WriteTo(data / "smtiles.sgl") &&
         objects.WriteTo(data / "objects1.sgl") && WriteFigurePackages(root) && WriteSceneArt(root);
}

// Lists of figure codes one after the other.
template <std::size_t... N>
constexpr std::array<FigureCode, (N + ...)> Joined(const FigureCode (&... lists)[N]) {
  std::array<FigureCode, (N + ...)> all{};
  auto at = all.begin();
  ((at = std::copy(std::begin(lists), std::end(lists), at)), ...);
  return all;
}

// Every monster figure beside code 0: the Slime, the restaurant's guests and the mouse game's
// pieces.
constexpr FigureCode kSampleMonsters[] = {kSlime};
constexpr auto kMonsterFigures = Joined(kSampleMonsters, kGuestMonsters, kMousePieces);
// Every pet figure beside code 0: the sample world's pets and the hundred grid's interlude pets.
constexpr auto kPetFigures = Joined(kSamplePets, kInterludePets);
// Every back layer beside code 1: the default looks' and the hair parts.
constexpr auto kBackLayerFigures = Joined(kDefaultBackLayers, kHairParts);

bool WriteFigurePackages(const std::filesystem::path& root) {
  const std::filesystem::path data = root / "data";
  return WriteFigureSeries(data, "cloth", kBody, 0, kDefaultBodies, kBodiesPerFile, kBodyImages) &&
         WriteFigureSeries(data, "pattern", kCostume, 1, kDefaultCostumes, kCostumesPerFile, kBodyImages) &&
         WriteFigureSeries(data, "weapon", kWeapon, 1, kDefaultWeapons, kWeaponsPerFile, kWeaponImages) &&
         WriteFigureSeries(data, "hair", kBack, 1, kBackLayerFigures, kBackLayersPerFile, kBodyImages,
                           kBackLayerImages) &&
         WriteFigureSeries(data, "npc", kNpc, 0, kGuestNpcs, kNpcsPerFile, kNpcImages) &&
         WriteFigureSeries(data, "monster", kMonster, 0, kMonsterFigures, kMonstersPerFile, kMonsterImages) &&
         WriteFigureSeries(data, "pet", kPet, 0, kPetFigures, kPetsPerFile, kPetImages);
}

}  // namespace world

}  // namespace datakit
