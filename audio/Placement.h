// How a sound at a source tile is heard at the listener's tile: it grows quieter with the
// distance and is not heard from kHearingRange tiles on; a source to one side is panned to
// that side, the far ear keeping a quarter of the level at kPanWidth tiles and beyond.
#pragma once

#include <cstdint>
#include <optional>

struct Placement {
  float gain = 1.0f;
  std::uint8_t left = 255;
  std::uint8_t right = 255;
};

inline constexpr double kHearingRange = 16.0;
inline constexpr double kPanWidth = 8.0;

// Nothing when the source is out of hearing.
std::optional<Placement> PlaceSound(int listenerX, int listenerY, int sourceX, int sourceY);
