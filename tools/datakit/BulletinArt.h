// Skins of the help side's small windows, drawn by the kit: the three activity notice windows
// (text, picture, cartoon) and the help elf's question window (interface package).
#pragma once

#include <filesystem>

#include "Packages.h"

namespace datakit {

namespace bulletinart {
constexpr int kTextSkin = 426;
constexpr int kPictureSkin = 427;
constexpr int kCartoonSkin = 428;
constexpr int kElfSkin = 429;
constexpr int kTextWidth = 176;
constexpr int kTextHeight = 80;
constexpr int kPictureWidth = 280;
constexpr int kPictureHeight = 96;
constexpr int kElfWidth = 400;
constexpr int kElfHeight = 384;
}  // namespace bulletinart

void AddBulletinArt(CSglWriter& package);
bool WriteBulletinArt(const std::filesystem::path& root);

}  // namespace datakit
