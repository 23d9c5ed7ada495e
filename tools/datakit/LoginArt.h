// The pictures of the log-in stage, drawn by the kit: the logo, the backdrop scene of both
// picture sets (panorama panels, effect layers, the animated strip, the frame overlay, the
// drifting sprite and the rainbow), the guide fairy with its sparks and bubble, the sparkle
// particles, the skins and buttons of the account window, the server list, the on-screen
// keyboard, the token and card windows and the web windows, the load lights, and the
// compressed advert picture "data/help/iga_bmp.pkt".
#pragma once

#include <filesystem>

#include "Packages.h"

namespace datakit {

namespace loginart {
constexpr int kSmallBase = 5000;
constexpr int kLargeBase = 6000;
// The advert is drawn scaled to 320 x 240; a picture read from memory has sides of at most 256.
constexpr int kAdvertWidth = 256;
constexpr int kAdvertHeight = 192;
}  // namespace loginart

// Adds every log-in picture to an interface package.
void AddLoginPictures(CSglWriter& package);
// The advert file's bytes: a zlib stream of a 24-bit BMP.
std::string AdvertFileBytes();
// Adds the pictures to `root`/data/interface.sgl (keeping its other entries) and writes the
// advert file. False when a file cannot be written.
bool WriteLoginPictures(const std::filesystem::path& root);

}  // namespace datakit
