#include "Placement.h"

#include <algorithm>
#include <cmath>

std::optional<Placement> PlaceSound(int listenerX, int listenerY, int sourceX, int sourceY) {
  // In double: the tiles come from outside and their difference may not fit an int.
  const double dx = static_cast<double>(sourceX) - listenerX;
  const double dy = static_cast<double>(sourceY) - listenerY;
  const double distance = std::hypot(dx, dy);
  if (!(distance < kHearingRange)) return std::nullopt;
  const double side = std::clamp(dx / kPanWidth, -1.0, 1.0);
  const auto ear = [](double away) { return static_cast<std::uint8_t>(std::lround(255.0 * (1.0 - 0.75 * away))); };
  Placement placement;
  placement.gain = static_cast<float>(1.0 - distance / kHearingRange);
  placement.left = ear(std::max(side, 0.0));
  placement.right = ear(std::max(-side, 0.0));
  return placement;
}
