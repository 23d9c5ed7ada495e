// The plain opaque colours (ARGB) that texts, frames and fills are drawn in.
#pragma once

#include "platform/Types.h"

inline constexpr DWORD kWhite = 0xFFFFFFFF;
inline constexpr DWORD kBlack = 0xFF000000;
inline constexpr DWORD kYellow = 0xFFFFFF00;
inline constexpr DWORD kRed = 0xFFFF0000;
inline constexpr DWORD kGreen = 0xFF00FF00;
inline constexpr DWORD kBlue = 0xFF0000FF;
inline constexpr DWORD kCyan = 0xFF00FFFF;
