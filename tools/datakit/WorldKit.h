// The kit's world: two maps ("101" in the packed format 3 with shore cells, walls, flat and tall
// objects; "102" in the plain format 1), their minimap rasters, the overlay tiles and objects
// they use, and figures the kit draws itself: a body, a costume, a weapon and a back layer of
// player figures, an NPC, a monster and a pet, and the ground shadows. Every figure image
// carries a bright facing mark on its right side, so that an image drawn flipped shows it on
// the left. Action rows of the character information file give every figure group idle
// frames from image 1, walking frames from 21 and dying frames from 41 (four frames for each
// of the five drawn directions).
#pragma once

#include <filesystem>
#include <string>

#include "Packages.h"

namespace datakit {

namespace world {

inline constexpr int kMap101Width = 48;
inline constexpr int kMap101Height = 40;
inline constexpr int kMap102Width = 20;
inline constexpr int kMap102Height = 16;

// Action rows: first image of idle, walking and dying, images per direction and frames.
inline constexpr int kIdleFirst = 1;
inline constexpr int kWalkFirst = 21;
inline constexpr int kDeathFirst = 41;
inline constexpr int kPerDirection = 4;
inline constexpr int kFrames = 4;
inline constexpr int kImagesPerFigure = 60;

// Where a figure image lies in the compositor's 256-pixel frame (the foot at (128, 148)).
struct FigureBox {
  int left;
  int top;
  int width;
  int height;
  WORD colour;
};
inline constexpr FigureBox kBody = {112, 64, 32, 84, 0xFC96};
inline constexpr FigureBox kCostume = {110, 90, 36, 40, 0xF36C};
inline constexpr FigureBox kWeapon = {146, 70, 6, 60, 0xFCCC};
inline constexpr FigureBox kBack = {114, 56, 28, 16, 0xF630};
inline constexpr FigureBox kNpc = {108, 60, 40, 88, 0xF39F};
inline constexpr FigureBox kMonster = {100, 84, 56, 64, 0xFD44};
inline constexpr FigureBox kPet = {112, 116, 32, 32, 0xF4D4};
inline constexpr WORD kFacingMark = 0xFFFF;
inline constexpr int kFacingMarkWidth = 6;
inline constexpr int kFacingMarkHeight = 12;

// Objects of package 55: a flat one (drawn in the ground pass) and a tall one.
inline constexpr int kFlatObject = 1;
inline constexpr int kTallObject = 2;
inline constexpr int kTallObjectHeight = 96;

// The bytes of the two map files.
std::string BuildMap101();
std::string BuildMap102();

// The ground shadows (images 1001-1005) and the board marker (1100) of the cursor package.
void AddFigureShadows(CSglWriter& cursorPackage);

// Writes the maps below "Data/Map" and the world's packages below "data".
bool WriteWorldKit(const std::filesystem::path& root);

}  // namespace world

}  // namespace datakit
