// What the trade, shop and exchange windows and managers share: the way to the root window
// and the alert box.
#pragma once

#include "core/Colours.h"
#include "mainwnd/MsgBoxMgr.h"
#include "ui/MainWin.h"

// A command for the root window, delivered at once; nothing while there is no root.

#include <cstdint>

#include "gamedata/GameData.h"

// The views a shop query asks for: the browsed shop and its goods for sale.
inline constexpr int kViewBrowse = 1;
inline constexpr int kViewForSale = 3;
// The pack of the icons that show goods from a template rather than from a bag.
inline constexpr int kTemplateIconPack = 52;

#include <string>

#include "ui/Control.h"

namespace tradeui {

constexpr int kHalfSpan = 200;
// The skins of the OK and close buttons and the frame around a selected cell.
constexpr int kOkButtonSkin = 4;
constexpr int kCloseButtonSkin = 404;
constexpr int kSelectFrame = 3258;

inline void Text(CControl& window, int x, int y, const std::string& text, DWORD colour = kWhite) {
  window.DrawString(x, y, text.c_str(), colour, 0, 0, 0, 1);
}
// Centred on x.
inline void Centred(CControl& window, int x, int y, const std::string& text, DWORD colour = kWhite) {
  window.DrawStringAlign(x - kHalfSpan, y, 2 * kHalfSpan, text.c_str(), 1, colour, 0, 0, 0, 1);
}
// Ending at x.
inline void RightAt(CControl& window, int x, int y, const std::string& text, DWORD colour = kWhite) {
  window.DrawStringAlign(x - 2 * kHalfSpan, y, 2 * kHalfSpan, text.c_str(), 2, colour, 0, 0, 0, 1);
}

}  // namespace tradeui

#include "core/TextColor.h"
#include "ui/ToolkitServices.h"

namespace tradeui {

// The colour of a text type.
inline DWORD TypeColour(int type) { return GetPaletteColor(CTextColor::GetColorIndex(type)); }

}  // namespace tradeui

#include <cstdio>

#include "gamedata/DataBlocks.h"
#include "world/Character.h"

namespace tradeui {

// Whether a click notification came from this control.
inline bool Clicked(int code, LPARAM second, const CControl* control) {
  return code == kNtClicked && control != nullptr && ParamCtrl(second) == control;
}

inline std::int64_t OwnGold() { return g_pSelfData != nullptr ? g_pSelfData->m_character.m_record.money : 0; }

// A character's name colour: the palette entry of its name-colour byte; a byte of 0 (no
// colour given, entry 0 is black) reads white.
inline DWORD NameColour(BYTE index) { return index != 0 ? GetPaletteColor(index) : kWhite; }

inline DWORD OwnNameColour() {
  return NameColour(g_pSelfData != nullptr ? g_pSelfData->m_character.m_record.nameColour : 0);
}

// A shop rate as it is shown, "%.3f".
inline std::string Rate(float rate) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", static_cast<double>(rate));
  return text;
}

}  // namespace tradeui
