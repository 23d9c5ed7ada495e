// What the restaurant windows share: formatted texts, fixed-width wire texts, the root window's
// pointer and frame messages, the own and the shown restaurant, and the shared tip panel.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/Colours.h"
#include "core/TextHelpers.h"
#include "platform/Types.h"
#include "platform/d3d/D3D8.h"
#include "ui/MainWin.h"

class CControl;
class CDrawCharacter;
class CGoodRecord;
class CRestaurant;
class CRestaurantEmloyeeEquipMgr;

namespace restaurant_ui {

constexpr int kRestaurantWndCmd = 4471;
constexpr int kInterface = 3;
constexpr int kMoodPackage = 4;
constexpr int kGoodsPackage = 5;
constexpr int kDishPackage = 91;
constexpr DWORD kMagenta = 0xFFFF00FF;
constexpr DWORD kDimGrey = 0xFF707070;
constexpr DWORD kNoteCyan = 0xFF00FAFF;
constexpr DWORD kHoverTint = 0x90C0C0C0;
// Pictures of the interface package: the digits of the numbers drawn as pictures and the
// marker of the own curve's points in the charts.
constexpr int kStarDigits = 8990;
constexpr int kMyPoint = 8989;
constexpr int kScrollBarSkin = 338;
// The offset from a tile's corner at which a figure standing on it is drawn.
constexpr int kFigureDx = -62;
constexpr int kFigureDy = -44;
constexpr int kMaxRestaurantLevel = 8;
// An employee's stamina per point of its stamina attribute.
constexpr int kStaminaPerPoint = 200;
// The guide step of a click on a table.
constexpr int kGuideTableAim = 23;
// The pointer kind while an item is held for a slot of a restaurant window, and the count of
// an offer put into the item-mall basket.
constexpr int kItemCursor = -3;
constexpr int kMallCount = 600;
constexpr const char* kAllDishes = "所有菜";
// The palette indexes of the shared tip panel used by the restaurant tips.
constexpr int kTipValue = 11;
constexpr int kTipHint = 12;

// A NUL-terminated text within a fixed width of wire bytes (no terminator needed).
std::string WireText(const void* bytes, std::size_t width);
// The text cut to at most n bytes on a character boundary.
std::string CutText(const std::string& text, std::size_t n);
// A little-endian value read from a byte record; 0 past its end.
DWORD ReadRecordU32(const BYTE* bytes, std::size_t size, std::size_t at);
WORD ReadRecordU16(const BYTE* bytes, std::size_t size, std::size_t at);

CRestaurant& Shown();
CRestaurant& OwnRestaurant();
bool IsOwn();
CRestaurantEmloyeeEquipMgr& Equip();

// A frame message for the root window (delivered at the next frame); nothing without the
// own-character block.
void PushFrameMsg(int id, WPARAM first, LPARAM second);
// A command for the root window at once; nothing without a root window.
// An OK/Cancel box whose OK sends the root window (okId, okWord, okLong).
void PushConfirm(const std::string& text, int okId, int okWord, void* okLong, DWORD flags);

// A record of the restaurant's own for an item it shows or offers: no instance (id all ones),
// priced in the coupon currency, restaurant item kind 268 with its shape, its picture and
// item template.
CGoodRecord RestaurantItemRecord(const char* name, WORD picture, WORD shape, WORD templateIndex);

// One piece of an offer of the restaurant's own into the item-mall basket; the mall opens in
// its second mode. The offer itself is left as it is.
void PutIntoMallBasket(const CGoodRecord& offer);

// The root window's pointer kind and its owner.
void SetCursor(int kind, const CTipSubject& subject);

// While the root's pointer rests in the box (window coordinates, right and bottom excluded) of a
// window the pointer is inside, the root shows the record's item tip. The root forgets the claim
// before each frame, so the window makes it while it draws.
void ClaimItemTip(CControl& window, const RECT& box, const CGoodRecord& record);

// A figure drawn in a restaurant window at a screen point. The world view's mouse is never
// there, so the figure's drawn pixels are tested against the root's pointer, which the window
// keeps in `pointer` for the figure to read.
void DrawWindowFigure(CDrawCharacter& figure, POINT& pointer, const CControl& window, int x, int y);

// The values as signed numbers for the chart drawing.
std::vector<int> ChartValues(const std::vector<DWORD>& values);

// Whether the pointer (screen) lies strictly within 5 pixels of a chart point (screen).
bool NearPoint(int pointerX, int pointerY, float x, float y);

// The tip of point i of a day curve: "前天 20:00--24:00" for the first, then four-hour spans
// of yesterday, with the income on a second line.
std::string DayPointTip(std::size_t i, DWORD value);

// A text wrapped into lines of the width, drawn from (x, y) down, at most maxLines lines.
void DrawWrapped(CControl& control, int x, int y, int width, const std::string& text, DWORD colour,
                 int maxLines = 64);

// The tip of the first drawn chart point under the pointer (day tips, or "收入：%d资金" for
// the other periods); false when the pointer is near none.
bool FindPointTip(const std::vector<D3DVECTOR>& points, const std::vector<DWORD>& values, bool dayTips,
                  std::string& tip);

}  // namespace restaurant_ui
