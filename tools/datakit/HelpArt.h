// The pictures the help side addresses: the help index's frame (skin 38), the tutorial box's
// picture (7335), the guide portraits 7500 + n beyond the prompt's four, and the activity
// notices' pictures 4400 + n, the events board's background (4454) and the tutorial-style
// message box's frames (231 with a portrait, 243 without) and tutorial OK buttons (692, 693).
#pragma once

#include "Packages.h"

namespace datakit {

namespace helpart {
constexpr int kIndexSkin = 38;
constexpr int kTutorialPicture = 7335;
constexpr int kPortraitBase = 7500;
constexpr int kPortraits = 10;
constexpr int kNoticePictureBase = 4400;
constexpr int kNoticePictures = 10;
constexpr int kEventsBoard = 4454;
// The tutorial-style box holds its text area (11, 17, 360 by 185) and its buttons at y 207.
constexpr int kNewbieBoxWidth = 384;
constexpr int kNewbieBoxHeight = 256;
}  // namespace helpart

void AddHelpArt(CSglWriter& package);

}  // namespace datakit
