// Numbers of the picture packages that drawers all over the client take pictures from.
#pragma once

// Skins, buttons, frames and the other stock pieces of the interface.
inline constexpr int kInterfacePackage = 3;
// The icons of goods.
inline constexpr int kItemPackage = 5;
// The chat's emoticons and the face picker's faces.
inline constexpr int kEmoticonPackage = 4;
