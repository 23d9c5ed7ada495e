// What the garden windows share: the garden's picture packages and colours, pictures fetched
// at once, texts formatted and cut to a panel's width on character boundaries, the commands a
// garden control sends to the garden window (auto window 4453) at once or at the next frame,
// and the class-wide hints the garden window hands to its seed strip.
#pragma once

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <string>

#include "core/Colours.h"
#include "core/TextHelpers.h"
#include "platform/Types.h"
#include "render/Packages.h"

class CControl;
class ITexture;

namespace garden {

constexpr int kGardenPackage = 91;
constexpr int kGardenWndId = 4453;
constexpr int kMaxPlot = 15;

// Button types of the garden window whose own numbers' pictures (3 x type + 7900, from 811 to
// 818 and 857, 858) are the frame skins of the log-in windows and of the message box with an
// input, which every player meets: picking, tasks, research, ranking, store, nursery, tools,
// friends' gardens, watering and weeding.
constexpr int kPickButtonType = 3173;
constexpr int kTaskButtonType = 3174;
constexpr int kResearchButtonType = 3175;
constexpr int kRankButtonType = 3176;
constexpr int kStoreButtonType = 3177;
constexpr int kNurseryButtonType = 3178;
constexpr int kToolsButtonType = 3179;
constexpr int kFriendsButtonType = 3180;
constexpr int kWaterButtonType = 3181;
constexpr int kWeedButtonType = 3182;
constexpr int kFirstLovePlot = 11;

// The garden texts' small font, the skin of the garden lists' scroll bars, and the colours of a
// title line (yellow) and of a text line in the multi-line tip.
constexpr int kSmallFont = 1;
constexpr int kScrollSkin = 338;
constexpr int kTitleColour = 6;
constexpr int kTextColour = 4;
// The message a garden child window gets when its data changed and it is to be drawn again.
constexpr int kRedraw = 6;

// The plant level-up and research panels: the message that a level-up result arrived, the one a
// panel sends the garden window when it is done, the ticks per frame of their result
// animations, the shade they lay over the garden window, and a value at a byte offset of the
// result the garden state keeps.
constexpr int kLvlupArrived = 37;
constexpr int kPanelDone = 40;
constexpr int kTicksPerFrame = 4;
constexpr DWORD kShade = 0xD0000000;
template <typename T>
T ResultField(const BYTE* bytes, std::size_t at) {
  T value{};
  std::memcpy(&value, bytes + at, sizeof value);
  return value;
}

// The garden window's message types that its children and boxes send.
enum GardenWndType : int {
  kTypeUpdate = 6,
  kTypeLandClick = 8,
  kTypeOpenSeeds = 9,
  kTypeSelectSeed = 10,
  kTypeCloseSeeds = 11,
  kTypePlowConfirm = 12,
  kTypeVisitPending = 13,
  kTypeVisitBack = 14,
  kTypeDropTool = 15,
  kTypeChildMsg = 16,
  kTypeToolCards = 17,
  kTypeCloseToolCards = 18,
  kTypeCloseSetUp = 19,
  kTypeCloseFriends = 20,
  kTypePopText = 21,
  kTypeEstimate = 22,
  kTypeForecast = 23,
  kTypeOpenLand = 24,
  kTypeLandLevelUp = 25,
  kTypeFertilise = 26,
  kTypeGuideLand = 27,
  kTypeEndGuide = 28,
  kTypeSetUp = 29,
  kTypeStealCardYes = 30,
  kTypeStealCardNo = 31,
  kTypeResearchRules = 38,
  kTypeSeedInfo = 39,
  kTypeCells = 42,
  kTypeSuperFertilise = 44,
};

// A picture of a package loaded at once; null when it is missing or nothing renders.
ITexture* TexImm(int package, int number);
// Draws it at a position relative to the control; nothing for a missing picture.
void DrawImm(CControl& control, int x, int y, int package, int number, DWORD colour = 0xFFFFFFFF);
// Width and height of a picture including its offsets (0 when missing).
bool PictureSize(int package, int number, int& width, int& height);

// The longest start of the text that is at most `width` pixels wide in the font, never ending
// inside a double-byte character.
std::string CutToWidth(const std::string& text, int width, int font);

// The garden window's message (4453, type, value) through the root window now, and queued for
// the next frame.
void SendGardenWnd(int type, LPARAM value);
void QueueGardenWnd(int type, LPARAM value);

// Centres a window in its parent.
void CentreIn(CControl& window);
// Tells the window's parent that the window was clicked (513 with the window): the garden
// window closes its function windows on it.
void TellParentClose(CControl& window);
// A floating notice of the given lines in one colour (life in frames).
void FloatTip(std::initializer_list<std::string> lines, DWORD colour, DWORD life = 150);
// A zero-padded name field of a record: up to its first zero byte, never past the field.
std::string FieldName(const BYTE* field, std::size_t width);

// The shown garden's owner name as a request body: empty for the own garden.
std::string OwnerBody();

// The activity hints the garden window hands to its seed strip (the seed strip points at the
// first seed of that plant type; the yield estimate clears the hint of its plant's type).
struct SeedHints {
  bool type2 = false;
  bool type3 = false;
};
SeedHints& GetSeedHints();

}  // namespace garden
