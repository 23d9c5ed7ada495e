// Numbers of the picture packages that drawers all over the client take pictures from.
#pragma once

// Skins, buttons, frames and the other stock pieces of the interface.
inline constexpr int kInterfacePackage = 3;
// The icons of goods.
inline constexpr int kItemPackage = 5;
// The chat's emoticons and the face picker's faces.
inline constexpr int kEmoticonPackage = 4;

// The start hint of the two maps that find a friend (the pointing transport and the fireplace
// map), a picture of the interface package. It has a number of its own: 2285 is the first look
// of the house ring's enter button (button type 595).
inline constexpr int kFriendFinderHintPicture = 7958;
