// The interface skins of the kit: window skins, frame-style skins, buttons in their states,
// the fourteen pieces of the resizable frame, input-box pieces, bars and guide bubbles, drawn
// by the kit in plain shapes and colours and stored under the numbers the toolkit addresses
// in the interface package (package 3). A control takes the padded size of its texture (widths
// a multiple of 8, heights a multiple of 16 once a picture is wider than 16), so the pictures
// of buttons and message boxes have padded sizes: what is drawn is what is hit and placed.
#pragma once

#include <filesystem>

#include "Packages.h"

namespace datakit {

// Texture numbers of the skins the kit draws, for tests and the sample windows.
namespace skins {
constexpr int kWindowSkin = 100;        // framed-window skin number: textures 200 (open), 201 (folded)
constexpr int kPagedWindowSkin = 104;   // two pages: 208/209 and 210/211 (no game window uses them)
constexpr int kCloseButton = 1;         // button types (textures 3t + 500 ...)
constexpr int kSwitchButton = 2;        // two states: types 2 and 3
// A tab and a plain button that no game window uses, for the toolkit's own tests: types whose
// pictures no window asks for (30 and 40 are keys of the log-in keyboard). The type after the
// plain button stays undrawn: the tests' rows of three tabs end on a tab without pictures.
constexpr int kTabButton = 3183;
constexpr int kPlainButton = 3184;
constexpr int kHelpButton = 451;
constexpr int kMsgBoxOkButton = 4;      // the message boxes' OK and Cancel buttons
constexpr int kMsgBoxCancelButton = 5;
constexpr int kCheckBox = 146;          // two states: types 146 (clear) and 147 (ticked)
constexpr int kTurnButton = 88;         // "<" (88) and ">" (89)
constexpr int kPageButton = 97;         // previous (97) and next (98) page
constexpr int kSearchButton = 462;
constexpr int kTeleportButton = 657;
constexpr int kBuyButton = 732;
constexpr int kMsgBoxButtonWidth = 64;
constexpr int kMsgBoxButtonHeight = 24;
constexpr int kFramePieceBase = 2760;
constexpr int kWindowWidth = 320;
constexpr int kWindowHeight = 240;
constexpr int kFoldedHeight = 24;
// The folded skin of a game window with a "-" switch button: its title band with the switch
// and close buttons that stand in it (the lowest close button ends at y 41).
constexpr int kFoldedBandHeight = 48;
// The pet making windows' folded band also holds the progress caption (y 32) and bar (y 50).
constexpr int kMakingFoldedHeight = 70;
// Frame styles whose skins are drawn (8 textures each: two states by four colour variants).
constexpr int kMsgBoxStyle = 44;       // plain message box
constexpr int kMsgBoxInputStyle = 45;  // message box with an input edit
constexpr int kMsgBoxWidth = 328;
constexpr int kMsgBoxHeight = 144;

// The garden's weather forecast window (skin number; textures 20180/20181) and pictures.
constexpr int kGardenForecastSkin = 340;
constexpr int kGardenForecastWidth = 448;
constexpr int kGardenForecastHeight = 392;
constexpr int kWeatherPictureSize = 64;   // 7902-7908, one colour per weather kind
constexpr int kWeatherIconSize = 16;      // 7913-7919 and the light/humidity icons 7927-7930
constexpr int kWeatherButtonWidth = 31;   // 7964-7984, three looks per kind
constexpr int kWeatherButtonHeight = 32;

struct FrameStyleSize {
  int style;
  int width;
  int height;
};
// The frame styles of the windows that take their skins by style: the message boxes' (44 plain,
// 45 with an input edit) are sized for their text area and buttons, the recovery (36) and
// creation (39) windows' for their skins; the log-in (33) and server list (35) windows share one
// size. No window takes the other styles, whose numbers hold buttons' looks (styles 0, 30 and
// 31 those of the house's and the garden's buttons 700-702 and 803-808); styles 17 and 18 are
// the message box that draws its own skins.
constexpr FrameStyleSize kFrameStyles[] = {{33, 304, 200}, {35, 304, 200}, {36, 360, 232}, {39, 320, 336},
                                           {kMsgBoxStyle, kMsgBoxWidth, kMsgBoxHeight},
                                           {kMsgBoxInputStyle, kMsgBoxWidth, kMsgBoxHeight}};
// The item windows: the split dialog (plain 68, with prices 69), the classic package window's
// two pages (101, 102), the new package window (211); the item slot pictures and marks.
constexpr int kSplitPlainSkin = 68;
constexpr int kSplitPriceSkin = 69;
constexpr int kSplitWidth = 312;
constexpr int kSplitHeight = 128;
constexpr int kClassicPackSkin = 101;
constexpr int kClassicPackWidth = 360;
constexpr int kClassicPackHeight = 400;
constexpr int kNewPackSkin = 211;
constexpr int kNewPackWidth = 376;
constexpr int kNewPackHeight = 496;
constexpr int kCountPlate = 3205;    // 40 x 40 behind a stack's count
constexpr int kSlotPictures = 3251;  // 3251-3259: egg slot, pet out, marks, not available, frame, glow
// The frame round a good's icon, tinted by the icon in its grade or highlight colour and drawn 4
// pixels up and left of the icon: centred on the 48-pixel icon, it rings the 40-pixel picture
// cell with a band that ends where the picture begins.
constexpr int kGoodFrame = 3258;
constexpr int kGoodFrameSide = 56;
constexpr int kGoodFrameCell = 40;
constexpr int kGoodFrameBand = 6;
constexpr int kMallMarks = 4315;     // 4315-4318
constexpr int kOverlay = 20063;
constexpr int kItemButtons[] = {240, 241, 92, 379, 608, 609, 773};
// The character windows: the equipment window (11) and the property grid (79).
constexpr int kEquipSkin = 11;
constexpr int kEquipWidth = 368;
constexpr int kEquipHeight = 352;
constexpr int kPropSkin = 79;
constexpr int kPropWidth = 352;
constexpr int kPropHeight = 352;
// The symbol palette's frame (skin 8) and the symbol edit's button.
constexpr int kSymbolSkin = 6;
constexpr int kSymbolWidth = 216;
constexpr int kSymbolHeight = 208;
constexpr int kSymbolButton = 208;
constexpr int kSymbolButtonSize = 16;
// The player ranking window (skin 237).
constexpr int kRankingSkin = 237;
constexpr int kRankingWidth = 400;
constexpr int kRankingHeight = 400;
// The bottom panel: skins 1 (1024 layout) and 2 (800 layout), the ten menu buttons (types
// 6-15 at 1024, 16-25 at 800), the emoticon and chat-list buttons and the digit pictures.
constexpr int kWidePanelSkin = 1;
constexpr int kNarrowPanelSkin = 2;
constexpr int kWidePanelWidth = 1024;
constexpr int kNarrowPanelWidth = 800;
constexpr int kWidePanelHeight = 48;
constexpr int kNarrowPanelHeight = 32;
constexpr int kWideMenuButtons = 6;
constexpr int kNarrowMenuButtons = 16;
constexpr int kWideMenuButtonSize = 48;
constexpr int kNarrowMenuButtonSize = 32;
constexpr int kEmoticonButton = 342;
constexpr int kChatListButton = 343;
constexpr int kDigits = 3101;       // 10 x 16
constexpr int kLargeDigits = 3111;  // 15 x 16, the panel's values and the hit numbers
// The menu buttons' faces, one colour per button (A4R4G4B4).
constexpr WORD kMenuButtonFaces[10] = {0xF46A, 0xF4A6, 0xFA64, 0xF6A4, 0xF64A,
                                       0xFA46, 0xF4AA, 0xFAA4, 0xFA4A, 0xF666};
// The shortcut bars: the bar's skins (40 wide screens, 175 the 800-wide one; the second
// picture is the frame drawn over the slots) and the extra bar's (173, 172); the skill icons,
// three looks each from every icon base of the skill book's definitions (3300-3389,
// 4000-4083; 3300 is also the buttons' frame).
constexpr int kAccelWideSkin = 40;
constexpr int kAccelNarrowSkin = 175;
constexpr int kAccelWideWidth = 56;
constexpr int kAccelWideHeight = 336;
constexpr int kAccelNarrowWidth = 48;
constexpr int kAccelNarrowHeight = 272;
constexpr int kAccelExtWideSkin = 173;
constexpr int kAccelExtNarrowSkin = 172;
constexpr int kAccelExtWideWidth = 56;
constexpr int kAccelExtWideHeight = 144;
constexpr int kAccelExtNarrowWidth = 48;
constexpr int kAccelExtNarrowHeight = 128;
constexpr int kAccelBody = 0xF235;
constexpr int kSkillIconFirst = 3300;
constexpr int kSkillIconLast = 3389;
constexpr int kArenaIconFirst = 4000;
constexpr int kArenaIconLast = 4083;
constexpr int kSkillIconSize = 40;
// The skill window: skin, tab and toggle button types, the job pictures (3220 + job), the arena
// page's picture, the badges and the cool-down sweep.
constexpr int kSkillWndSkin = 66;
constexpr int kSkillWndWidth = 330;
constexpr int kSkillWndHeight = 530;
constexpr int kSkillTabButton = 102;
constexpr int kSkillToggleButton = 203;
constexpr int kSkillJobPicture = 3220;
constexpr int kSkillArenaPicture = 4341;
constexpr int kSkillBadge = 3216;
constexpr int kSkillPointsBadge = 3256;
constexpr int kSkillSweep = 3193;
// The face colour of a skill icon number (each look of an icon base differs in shade).
constexpr WORD SkillIconFace(int number) {
  const int base = number - (number % 3);
  const int look = number % 3;
  const WORD hue = static_cast<WORD>(0xF000 | ((base * 7) & 0x0F) << 8 | ((base * 3) & 0x0F) << 4 | ((base * 5) & 0x0F));
  return static_cast<WORD>(look == 1 ? (hue | 0x0888) : look == 2 ? (hue & 0xF777) | 0x0333 : hue);
}
}  // namespace skins

// Adds every skin to an interface package.
void AddInterfaceSkins(CSglWriter& package);
// Runs `add` on `root`/data/interface.sgl, keeping the entries the kit wrote there before (an
// added entry replaces one of the same number). False when the file cannot be written.
bool AddToInterfacePackage(const std::filesystem::path& root, void (*add)(CSglWriter& package));
// Adds the skins to `root`/data/interface.sgl, keeping the entries the kit wrote there before
// (a skin replaces an entry of the same number). False when the file cannot be written.
bool WriteInterfaceSkins(const std::filesystem::path& root);

}  // namespace datakit
