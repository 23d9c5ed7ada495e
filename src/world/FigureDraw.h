// What the figure compositor takes and gives: the parameters a caller fills before each
// figure draw, the image keys of the figure files, the colour tables that tint hair and back
// layers, and the colour product every textured draw of the world uses.
#pragma once

#include <cstdint>

#include "platform/Types.h"

struct LooksRecord;
struct FigureDrawArea;
class ITexture;

// Mark flags of a figure draw.
inline constexpr int32_t kMarkLying = 0x1;
inline constexpr int32_t kMarkWeaponBehind = 0x2;
inline constexpr int32_t kMarkPlainBack = 0x4;
inline constexpr int32_t kMarkBodyHidden = 0x10;
inline constexpr int32_t kMarkNoTint = 0x20;
inline constexpr int32_t kMarkFlying = 0x40;
inline constexpr int32_t kMarkOverlay = 0x80;
inline constexpr int32_t kMarkCostumeA = 0x100;
inline constexpr int32_t kMarkCostumeB = 0x200;
inline constexpr int32_t kMarkCostumeC = 0x400;
inline constexpr int32_t kMarkPassenger = 0x800;
inline constexpr int32_t kMarkCarrier = 0x1000;
// Fly-effect marks the double-mount layers read.
inline constexpr int32_t kMarkFlyEffect1 = 0x2000;
inline constexpr int32_t kMarkFlyEffect2 = 0x4000;
inline constexpr int32_t kMarkFlyEffect3 = 0x8000;
inline constexpr int32_t kMarkFlyEffect4 = 0x10000;
inline constexpr int32_t kMarkFlyEffect137 = 0x20000;

// Draw mode bits.
inline constexpr int32_t kDrawFull = 0x1;
inline constexpr int32_t kDrawNoShadow = 0x2;
// The mouse result of a full draw whose point lies on a drawn pixel of the figure.
inline constexpr int32_t kMouseOverFigure = 2;

struct FigureDrawParams {
  int32_t drawMode;
  const LooksRecord* looks;
  DWORD light;
  int32_t marks;  // negative: draw nothing
  int32_t direction;
  int32_t sex;
  int32_t classId;
  int32_t kind;
  int32_t kindCopy;
  int32_t frame;
  float scale;  // below 0.1 counts as 1.0
  int32_t glow;
  int32_t value;
  FigureDrawArea* area;
  int32_t mouse;  // kMouseOverFigure or more: the mouse is over the figure
  int32_t width;
  int32_t height;
  BYTE text11;
  BYTE text10;
  int32_t afterImage;
  // What the player drawing notes for its own checks.
  DWORD id;
  DWORD state;
  int32_t lift;  // pixels the shadow lies below the origin's foot line
  // The screen point a full draw tests against the drawn picture: an interface window's
  // pointer; null: the world view's mouse while it is over the view.
  const POINT* pointer;
};

// A figure as an interface window hands it to the compositor: a looks block (a character
// record's looks at its offset 364, or a looks record of another kind), the direction, the
// action and its frame, the sex and the job. It is drawn unscaled in white light, without a
// draw area of its own.
struct FigureRecord {
  const BYTE* looks = nullptr;
  int direction = 4;
  int action = 0;
  int frame = 0;
  int sex = 0;
  int job = 0;
};

// Resource files of the figures (the first of each series).
inline constexpr int kFileShadows = 4;
inline constexpr int kFileBadges = 6;
inline constexpr int kFileBodies = 8;
inline constexpr int kFileCostumes = 14;
inline constexpr int kFileWeapons = 25;
inline constexpr int kFileNpcs = 31;
inline constexpr int kFilePets = 34;
inline constexpr int kFilePetGear = 36;
inline constexpr int kFileMonsters = 40;
inline constexpr int kFileWeaponGlow = 80;
inline constexpr int kFileMarks = 81;
inline constexpr int kFileOverlay = 82;
inline constexpr int kFileBackLayers = 85;

// Images per figure within a file, and figures per file.
inline constexpr int kBodiesPerFile = 20;
inline constexpr int kBodyImages = 1200;
inline constexpr int kCostumesPerFile = 40;
inline constexpr int kWeaponsPerFile = 50;
inline constexpr int kWeaponImages = 700;
inline constexpr int kNpcsPerFile = 100;
inline constexpr int kNpcImages = 300;
inline constexpr int kPetsPerFile = 90;
inline constexpr int kPetImages = 700;
inline constexpr int kPetGearPerFile = 50;
inline constexpr int kMonstersPerFile = 50;
inline constexpr int kMonsterImages = 500;
inline constexpr int kBackLayersPerFile = 50;

// The texture pool of the map's figures and effects, and the priorities they are asked with.
inline constexpr int kWorldTexPool = 0;
inline constexpr int kLowPriority = 0;
// The bias of the effect and weather images drawn over the map.
inline constexpr DWORD kDrawPriority = 0x40000000;
// The figure file of the interface pictures.
inline constexpr int kFileInterface = 3;

// The key of image `image` of file `file`; 0 (no image) when the number does not fit a key.
inline DWORD FigureKey(int file, int image) {
  if (file < 0 || file > 0xFFFF || image <= 0 || image > 0xFFFF) return 0;
  return (static_cast<DWORD>(file) << 16) | static_cast<DWORD>(image);
}

// Each colour byte of a times b: (a × (b + 1)) / 256.
DWORD ModulateColour(DWORD a, DWORD b);

// The hair colour of index c (0 outside 0-15) and the back-layer colour of a variant.
DWORD HairColour(int index);
DWORD BackLayerColour(int variant);

// The image direction of a figure direction (5-7 are drawn as 3-1, flipped), and whether the
// direction is drawn flipped.
inline int ImageDirection(int direction) { return direction >= 5 && direction <= 7 ? 8 - direction : direction; }
inline bool IsFlippedDirection(int direction) { return direction >= 5 && direction <= 7; }

// A texture of the texture manager by key (requested in the background when absent); null
// while it is not loaded.
ITexture* GetFigureTexture(DWORD key);

// Asks the texture manager for the figures of the character list's three characters: their
// bodies at once, back layers and weapons in the background.
void PreloadCharListFigures();

// The pixel test of a screen point against an image drawn at (x, y) with a scale and the flip
// of the direction (a flipped image is tested against 256, or 512 for wider images, pixels):
// 0 outside the image, 1 on a clear pixel, 2 on a drawn one. FigureHitTest tests the world
// view's mouse.
int FigureHitTestAt(ITexture* image, int direction, float scale, int x, int y, POINT point);
int FigureHitTest(ITexture* image, int direction, float scale, int x, int y);

// Whether weapon image `image` of a class is drawn behind the body. The tables hold 700
// entries; images that data pushes beyond them are drawn in front.
bool IsWeaponBehind(int classId, int image);
