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
// The character screens' windows: skin numbers and sizes (the frame styles 36 and 39 of the
// recovery and creation windows are drawn at the same sizes).
constexpr int kSlotSide = 87;
constexpr int kLowerPanelSkin = 21;
constexpr int kLowerPanelWidth = 310;
constexpr int kLowerPanelHeight = 140;
constexpr int kUpperPanelSkin = 22;
constexpr int kUpperPanelWidth = 330;
constexpr int kUpperPanelHeight = 270;
constexpr int kRecoverSkin = 23;
constexpr int kRecoverWidth = 360;
constexpr int kRecoverHeight = 232;
constexpr int kCreateSkin = 24;
constexpr int kCreateWidth = 320;
constexpr int kCreateHeight = 336;
}  // namespace loginart

// Adds every log-in picture to an interface package.
void AddLoginPictures(CSglWriter& package);
// The advert file's bytes: a zlib stream of a 24-bit BMP.
std::string AdvertFileBytes();
// Adds the pictures to `root`/data/interface.sgl (keeping its other entries) and writes the
// advert file. False when a file cannot be written.
bool WriteLoginPictures(const std::filesystem::path& root);

}  // namespace datakit
