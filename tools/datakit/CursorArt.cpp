#include "CursorArt.h"

#include <cstdlib>
#include <functional>
#include <iterator>

#include "KitDraw.h"

namespace datakit {

// Named, not anonymous: the kit is built in unity units with the other picture writers.
namespace cursorart {

constexpr WORD kRim = 0xF111;
constexpr int kSide = kCursorShapeSide;
constexpr int kMid = kSide / 2;

using Mask = std::function<bool(int x, int y)>;

// A shape of the mask in its face colour, with a one-pixel dark rim round it.
KitImage Shape(const Mask& inside, WORD face) {
  KitImage image(kSide, kSide, kClear);
  const auto in = [&](int x, int y) { return x >= 0 && y >= 0 && x < kSide && y < kSide && inside(x, y); };
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      if (in(x, y)) {
        image.At(x, y) = face;
        continue;
      }
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (in(x + dx, y + dy)) image.At(x, y) = kRim;
    }
  }
  return image;
}

// An arrow pointing up and left from (1, 1).
bool Arrow(int x, int y) {
  if (x < 1 || y < 1) return false;
  const bool head = y < 18 && x <= y;
  const bool shaft = y >= 10 && y < 26 && std::abs((x - 1) - (y - 1)) <= 2 && x > 4;
  return head || shaft;
}

// Run and right-button moves: a cross of four arrows round the centre.
bool MoveCross(int x, int y) {
  const int dx = std::abs(x - kMid), dy = std::abs(y - kMid);
  return (dx <= 2 && dy <= 12) || (dy <= 2 && dx <= 12) || (dy >= 8 && dy <= 12 && dx <= 12 - dy + 2) ||
         (dx >= 8 && dx <= 12 && dy <= 12 - dx + 2);
}

// A held button: a ring round the centre.
bool Ring(int x, int y) {
  const int d = (x - kMid) * (x - kMid) + (y - kMid) * (y - kMid);
  return d <= 12 * 12 && d >= 7 * 7;
}

// Over a monster: a sword pointing to the corner, its guard across the blade.
bool Sword(int x, int y) {
  const bool blade = x >= 1 && y >= 1 && x < 22 && std::abs(x - y) <= 3;
  const bool guard = std::abs((x + y) - 42) <= 3 && std::abs(x - y) <= 12;
  const bool grip = x >= 22 && x < 31 && std::abs(x - y) <= 2;
  return blade || guard || grip;
}

// Over a good or a pet stall: an open hand round the centre.
bool Hand(int x, int y) {
  const bool palm = x >= 8 && x < 24 && y >= 14 && y < 27;
  const bool finger = y >= 4 && y < 14 && (x - 8) % 4 < 3 && x >= 8 && x < 24;
  const bool thumb = x >= 3 && x < 8 && y >= 16 && y < 21;
  return palm || finger || thumb;
}

// Over an NPC: a speech bubble whose tail points to the corner.
bool Bubble(int x, int y) {
  const bool body = x >= 6 && x < 30 && y >= 6 && y < 22;
  const bool tail = x >= 1 && y >= 1 && x < 10 && y < 10 && std::abs(x - y) <= 2;
  const bool gap = y >= 12 && y < 16 && x >= 10 && x < 26 && (x - 10) % 6 < 3;  // the dots of speech
  return (body && !gap) || tail;
}

// Over a chest: a chest below a pointing corner.
bool Chest(int x, int y) {
  const bool box = x >= 6 && x < 30 && y >= 12 && y < 28 && y != 18;
  const bool lid = x >= 8 && x < 28 && y >= 8 && y < 12;
  const bool tip = x >= 1 && y >= 1 && x < 8 && y < 8 && x + y <= 8;
  return box || lid || tip;
}

}  // namespace cursorart

void AddCursorShapes(CSglWriter& cursorPackage) {
  namespace c = cursorart;
  // 1 the arrow, 2 moving, 3 button held, 5 monster, 7 goods, 8 NPC, 9 chest; the shapes no
  // window names yet are arrows in colours of their own.
  constexpr bool (*masks[])(int, int) = {c::Arrow, c::MoveCross, c::Ring,   c::Arrow, c::Sword, c::Arrow,
                                         c::Hand,  c::Bubble,    c::Chest,  c::Arrow, c::Arrow, c::Arrow};
  static_assert(std::size(masks) == std::size(kCursorFaces));
  for (std::size_t i = 0; i < std::size(masks); ++i) {
    KitTexture texture;
    texture.frames.push_back({c::Shape(masks[i], kCursorFaces[i]), 0, 0});
    // The arrow is an animated record of two frames, as the renderer's own pointer reads it.
    if (i == 0) {
      texture.frames.push_back({c::Shape(masks[i], kCursorFaces[i]), 0, 0});
      texture.frameDelay = 8;
    }
    texture.encoding = TileEncoding::Rle16;
    cursorPackage.SetEntry(static_cast<WORD>(i + 1), EncodeTexPackRecord(texture));
  }
}

}  // namespace datakit
