// The pictures of the garden's side windows in the interface package: the skins of the
// beehive, research, rules, set-up, visit lists, tool cards, news, ranks and tasks; their
// buttons and tabs; the research reels, symbols and animations; the plant upgrade panel's
// pictures; and the beehive's cell, level and overlay pictures.
#pragma once

#include <span>

#include "Packages.h"

namespace datakit {

// A plain labelled picture of the garden's windows.
struct GardenPicture {
  int number;
  int width;
  int height;
  WORD colour;
  const char32_t* label;
};
void PutGardenPictures(CSglWriter& package, std::span<const GardenPicture> pictures);

void AddGardenSideArt(CSglWriter& package);

}  // namespace datakit
