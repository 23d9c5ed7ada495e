// The kit's magic effects: the magic description file "magicfile.mag", written from a small text
// description (below), and the effect pictures it names: its images in file 81 ("magic2") and the
// notice and sign pictures of the "others" package (8001-8008). The large digits that hit numbers
// are drawn with (3111-3120) are the interface skins'.
//
// The text description, one item a line ('#' starts a comment):
//   effect <id> <first image> <frames> <duration> <dx> <dy> <directions> <stride> <file> <blend>
//   magic <kind> <flags> <name> <state bit A> <status bit B> <aura byte C>
//   stage <depth> <effect> <stage flags>
// A magic's stages follow it depth first: depth 1 stages start together with the magic, a
// stage one deeper starts when the stage above it ends. Numbers may be written in hex (0x...).
#pragma once

#include <filesystem>
#include <string>

#include "Packages.h"

namespace datakit {

namespace magic {

// The kit's kinds and effects.
inline constexpr int kProjectile = 150;     // flies to its target, blasts and applies its hits
inline constexpr int kStatusAura = 151;     // the lasting show of status bit 3
inline constexpr int kAuraByte = 152;       // the show of aura byte 1
inline constexpr int kStatusBit = 3;
inline constexpr int kAuraValue = 1;
inline constexpr int kMouseWave = 561;
inline constexpr int kDeath = 562;
inline constexpr int kCoin = 500;
inline constexpr int kNumberPop = 501;      // draw kind 1
inline constexpr int kNumberBounce = 504;   // draw kind 9
inline constexpr int kMissLarge = 520;      // draw kind 7
inline constexpr int kMissSmall = 521;      // draw kind 10
inline constexpr int kNotice = 530;         // draw kind 4
inline constexpr int kFountain = 531;       // draw kind 4, sub-kind 396 set by its creator
inline constexpr int kBlackScreen = 540;    // draw kind 8
inline constexpr int kCharge = 63;
inline constexpr int kFireBall = 1;        // the own skills' casts
inline constexpr int kLure = 34;
inline constexpr int kSnowball = 101;
inline constexpr int kMageGlow = 381;      // the glows a class casts on itself
inline constexpr int kExecuteGlow = 382;
inline constexpr int kFurnitureShow = 454;  // a piece's show: a glow behind it, a sparkle before it, twice

inline constexpr int kEffectProjectile = 1;
inline constexpr int kEffectBlast = 2;
inline constexpr int kEffectDigits = 7;
inline constexpr int kEffectMiss = 8;
inline constexpr int kEffectBlack = 9;
inline constexpr int kNoticeIcon = 3515;
// The mall's featured-good badges: description 3031, one disc a badge.
inline constexpr int kMallBadge = 3031;
inline constexpr int kMallBadges = 5;
inline constexpr int kMallBadgeSide = 16;
inline constexpr WORD kMallBadgeColours[kMallBadges] = {0xFF40, 0xF4F4, 0xF44F, 0xFF4F, 0xF4FF};
inline constexpr int kBannerRight = 112;  // the fight banner's two sides, drawn around their point
inline constexpr int kBannerLeft = 113;
inline constexpr WORD kBannerRightColour = 0xF4AF;
inline constexpr WORD kBannerLeftColour = 0xFFA4;
inline constexpr WORD kBlastColour = 0xFF80;
inline constexpr WORD kProjectileColour = 0xFF40;
inline constexpr WORD kDigitColour = 0xFFF0;
inline constexpr WORD kSparkleColour = 0xFFDF;
inline constexpr WORD kGlowColour = 0xFCFF;

// The volcano altar's glow, and the moving effects: a piece's trail and sparkles (texture shows
// 3800 and 3792-3799), and the stages of the crystals and souls, each stage a colour of its own.
inline constexpr int kAltarGlow = 3946;
inline constexpr WORD kAltarGlowColour = 0xFF8F;
inline constexpr WORD kFlyTrailColour = 0xFFF8;
inline constexpr WORD kFlyInColour = 0xF8F8;
inline constexpr WORD kFlyOutColour = 0xF88F;
inline constexpr int kFlyStagePictures = 7;
inline constexpr int kFlyStageIds[kFlyStagePictures] = {3948, 3947, 3939, 3940, 3955, 3954, 3956};
inline constexpr int kFlyStageFirstPicture[kFlyStagePictures] = {191, 195, 201, 205, 211, 215, 221};
inline constexpr WORD kFlyStageColours[kFlyStagePictures] = {0xFF00, 0xF0F0, 0xF00F, 0xFFF0, 0xF0FF, 0xFF0F, 0xFA5F};

// The kit's description text.
const char* DescriptionText();
// The bytes of "magicfile.mag" for a description; throws std::runtime_error on a bad line.
std::string BuildMagicFile(const std::string& description);

// Adds the effects' pictures to file 81's package and the notice pictures to file 6's.
void AddEffectPictures(CSglWriter& magic2);
void AddNoticePictures(CSglWriter& others);

// Writes "data/magicfile.mag" and adds the pictures to "data/magic2.sgl" and "data/others.sgl"
// (entries already there are kept).
bool WriteMagicKit(const std::filesystem::path& root);

}  // namespace magic

}  // namespace datakit
