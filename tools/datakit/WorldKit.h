// The kit's world: two maps ("101" in the packed format 3 with shore cells, walls, flat and tall
// objects; "102" in the plain format 1), their minimap rasters, the overlay tiles and objects
// they use, and figures the kit draws itself: a body, a costume, a weapon and a back layer of
// player figures (and those of the default looks of every job and sex), an NPC, a monster, a pet and the sample world's pets, and the ground shadows. Every figure image
// carries a bright facing mark on its right side, so that an image drawn flipped shows it on
// the left. Action rows of the character information file give every figure group idle
// frames from image 1, walking frames from 21 and dying frames from 41 (four frames for each
// of the five drawn directions): a walking figure sways and moves its legs, a dying one sinks
// to the ground and lies there, wider, lower and darker.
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

// Action rows: first image of idle, walking, dying, attacking and being hurt, images per
// direction and frames.
inline constexpr int kIdleFirst = 1;
inline constexpr int kWalkFirst = 21;
inline constexpr int kDeathFirst = 41;
inline constexpr int kAttackFirst = 61;
inline constexpr int kHurtFirst = 81;
inline constexpr int kPerDirection = 4;
inline constexpr int kFrames = 4;
inline constexpr int kImagesPerFigure = 100;
// A back layer worn by a figure of class 1 takes its images eight directions further on, so
// the back layers carry that many more.
inline constexpr int kBackLayerImages = kImagesPerFigure + 8 * kPerDirection;

// Where a figure image lies in the compositor's 256-pixel frame (the foot at (128, 148)).
struct FigureBox {
  int left;
  int top;
  int width;
  int height;
  WORD colour;
  // A whole figure (monster, NPC, pet) shows its walking, dying, attacking and hurt poses; a
  // player's layers keep one pose, since the classes and sexes share their image numbers in other orders.
  bool posed = true;
};
// The body is a mid tan: the half-dark tips shown over a figure (a restaurant table's beside its
// guest) write orange values that read on it.
inline constexpr FigureBox kBody = {112, 64, 32, 84, 0xFA74, false};
inline constexpr FigureBox kCostume = {110, 90, 36, 40, 0xF36C, false};
inline constexpr FigureBox kWeapon = {146, 70, 6, 60, 0xFCCC, false};
inline constexpr FigureBox kBack = {114, 56, 28, 16, 0xF630, false};
inline constexpr FigureBox kNpc = {108, 60, 40, 88, 0xF39F};
inline constexpr FigureBox kMonster = {100, 84, 56, 64, 0xFD44};
inline constexpr FigureBox kPet = {112, 116, 32, 32, 0xF4D4};
// The default looks of every job and sex: further bodies, costumes, weapons and back layers in
// the boxes above, each code in a colour of its own (the figures above are body 0, costume 1,
// weapon 1 and back layer 1).
struct FigureCode {
  int code;
  WORD colour;
};
inline constexpr FigureCode kDefaultBodies[] = {
    {3, 0xF9C6},  {6, 0xF69C},  {7, 0xFC69},  {8, 0xF96C},  {9, 0xF6C9},  {22, 0xFA5A}, {23, 0xF5AA},
    {24, 0xFAA5}, {25, 0xF7B3}, {33, 0xF3B7}, {38, 0xFB37}, {39, 0xF73B}, {44, 0xFB73}};
inline constexpr FigureCode kDefaultCostumes[] = {{29, 0xF2D8}, {39, 0xF8D2}, {50, 0xFD28}, {57, 0xF28D},
                                                  {60, 0xF82D}, {62, 0xFD82}, {63, 0xF5E9}, {76, 0xFE59}};
inline constexpr FigureCode kDefaultWeapons[] = {{3, 0xF3C3},  {4, 0xFC33},  {10, 0xF1E1}, {11, 0xFE11},
                                                 {12, 0xF11E}, {16, 0xFEE1}, {21, 0xF1EE}, {24, 0xFE1E},
                                                 {37, 0xF6E6}, {49, 0xFE66}};
inline constexpr FigureCode kDefaultBackLayers[] = {{25, 0xF3CC}, {26, 0xFCC3}, {27, 0xF33C}, {30, 0xFC3C}};
// The hair parts of the creation window's styles beside code 1 (the kit's own back layer): the
// odd parts 3 to 17 and 21 of a man's styles, the even parts 2 to 18 and 22 of a woman's. A
// figure whose hair has no images is not drawn at all.
inline constexpr FigureCode kHairParts[] = {
    {2, 0xF731}, {3, 0xF620}, {4, 0xF842}, {5, 0xF531}, {6, 0xF953}, {7, 0xF742}, {8, 0xFA64},
    {9, 0xF853}, {10, 0xFB75}, {11, 0xF964}, {12, 0xFC86}, {13, 0xF520}, {14, 0xF631}, {15, 0xF742},
    {16, 0xF853}, {17, 0xF964}, {18, 0xFA75}, {21, 0xF410}, {22, 0xF521}};
// The pets of the sample world (tools/testserver/world/pets.world), beside the pet figure above
// (code 0).
inline constexpr FigureCode kSamplePets[] = {{5, 0xF8C4}, {12, 0xF4C8}};
// The hundred grid's interlude plays a pet of the kinds 1-8 (5 is one of the sample pets).
inline constexpr FigureCode kInterludePets[] = {{1, 0xF8F4}, {2, 0xF48F}, {3, 0xFF84}, {4, 0xF84F},
                                                {6, 0xF4F8}, {7, 0xFF48}, {8, 0xF8FF}};
// The restaurant's guests (RestaurantTables.h): NPC figures and monster figures beside the NPC
// and the monster above (code 0).
inline constexpr FigureCode kGuestNpcs[] = {{10, 0xF3DF}, {12, 0xF9AF}};
inline constexpr FigureCode kGuestMonsters[] = {{11, 0xFD84}, {13, 0xF8D4}};
// The sample world's Slime (monster looks 103): a monster figure of its own, and a code above
// 102, over which the world view shows the monster pointer.
inline constexpr FigureCode kSlime = {3, 0xFD44};
// The pieces of the neighbour mouse's game (monster looks 104, 106 and 109).
inline constexpr FigureCode kMousePieces[] = {{4, 0xFB48}, {6, 0xF4B8}, {9, 0xF84B}};
// The facing mark is dark purple, a colour no window writes a text in: a name written over a
// figure's head (the mall's fitting figure) stays readable over it.
inline constexpr WORD kFacingMark = 0xF404;
inline constexpr int kFacingMarkWidth = 6;
inline constexpr int kFacingMarkHeight = 12;

// The ground tile of map "101"'s sea (tiles 1-4 are its land's checker).
inline constexpr int kWaterTile = 5;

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
// Writes the figure packages alone (bodies, costumes, weapons, back layers, NPCs, monsters and
// pets) below "data".
bool WriteFigurePackages(const std::filesystem::path& root);

}  // namespace world

}  // namespace datakit
