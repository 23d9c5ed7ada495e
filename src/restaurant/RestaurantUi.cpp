/*
 * Helpers shared by the restaurant windows: reading wire bytes, pushing messages and questions,
 * building item records, and drawing figures, wrapped text and chart tips. They keep no state of
 * their own and work on the globals for the restaurants, the player and the root control. Those
 * that need the player's data or the root control do nothing when it is null.
 */
#include "restaurant/RestaurantUi.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/LittleEndian.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GoodRecord.h"
#include "mainwnd/MsgBoxMgr.h"
#include "restaurant/RestaurantData.h"
#include "restaurant/RestaurantEmloyeeEquipMgr.h"
#include "ui/Control.h"
#include "ui/MainWin.h"
#include "trade/TradeHelper.h"
#include "world/DrawCharacter.h"
#include "world/SelfHelper.h"

namespace restaurant_ui {

namespace {
constexpr float kPointReach = 5.0f;
constexpr int kHoursPerPoint = 4;
constexpr int kWrappedLineHeight = 14;
}  // namespace

// Stops at the first zero or at the width, so a field filled to its last byte is read no further.
std::string WireText(const void* bytes, std::size_t width) {
  const auto* text = static_cast<const char*>(bytes);
  return std::string(text, strnlen(text, width));
}

std::string CutText(const std::string& text, std::size_t n) { return text.substr(0, GbkFitLength(text, n)); }

// A field that does not fit whole into the record reads as 0: with a size of 10, offset 6 is read
// and offset 7 is not.
DWORD ReadRecordU32(const BYTE* bytes, std::size_t size, std::size_t at) {
  return at + 4 <= size ? ReadLE32(bytes + at) : 0;
}

WORD ReadRecordU16(const BYTE* bytes, std::size_t size, std::size_t at) {
  return at + 2 <= size ? ReadLE16(bytes + at) : 0;
}

CRestaurant& Shown() { return g_RestaurantData.GetCurRestaurant(); }
CRestaurant& OwnRestaurant() { return g_RestaurantData.GetRestaurant(true); }
bool IsOwn() { return g_RestaurantData.IsOwnShown(); }
CRestaurantEmloyeeEquipMgr& Equip() { return g_RestaurantEmloyeeEquipMgr; }

void PushFrameMsg(int id, WPARAM first, LPARAM second) {
  if (g_pSelfData != nullptr) g_pSelfData->m_helper.PushFrameMsg(id, first, second, nullptr);
}

// The object goes into the box as a bare pointer and comes back with the answer; nothing here
// takes ownership of it.
void PushConfirm(const std::string& text, int okId, int okWord, void* okLong, DWORD flags) {
  tagMsgBoxInfo box;
  box.strText = text;
  box.nOkCmd = okId;
  box.nOkValue = okWord;
  box.pOkObject = okLong;
  box.dwFlags = flags;
  g_MsgBoxMgr.PushMsg(box);
}

CGoodRecord RestaurantItemRecord(const char* name, WORD picture, WORD shape, WORD templateIndex) {
  constexpr WORD kRestaurantItemKind = 268;
  constexpr BYTE kCouponCurrency = 2;
  GoodWire wire{};
  wire.id = 0xFFFFFFFF;
  wire.moneyType = kCouponCurrency;
  wire.Looks = picture;
  wire.StdMode = kRestaurantItemKind;
  // The shape is stored high byte first: 0x0123 becomes 0x01, 0x23.
  wire.Shape[0] = static_cast<BYTE>(shape >> 8);
  wire.Shape[1] = static_cast<BYTE>(shape & 0xFF);
  wire.Index = templateIndex;
  // The record starts zeroed and the copy stops one byte short, so a long name is cut but still
  // ends in a zero.
  std::strncpy(wire.name, name, sizeof wire.name - 1);
  CGoodRecord record;
  record.SetWire(reinterpret_cast<const BYTE*>(&wire), true);
  return record;
}

void PutIntoMallBasket(const CGoodRecord& offer) {
  TRACE_SCOPE("PutIntoMallBasket");
  CGoodRecord copy;
  copy.Copy(offer);
  CTradeHelper& mall = GetTradeHelper();
  mall.SetBuyMode(1);
  mall.ShelfToPushcart(copy, 1);
}

void SetCursor(int kind, const CTipSubject& subject) {
  if (g_pControl != nullptr) g_pControl->SetCursorKind(kind, subject);
}

void ClaimItemTip(CControl& window, const RECT& box, const CGoodRecord& record) {
  if (g_pControl == nullptr || window.m_bPointInside == 0) return;
  // The pointer is turned into window coordinates, in which the box is given. The right and bottom
  // edges lie outside the box.
  const int x = g_pControl->m_nPointerX - window.m_nScreenX;
  const int y = g_pControl->m_nPointerY - window.m_nScreenY;
  if (x >= box.left && x < box.right && y >= box.top && y < box.bottom)
    SetCursor(kItemCursor, CTipSubject(&window, &record));
}

// The figure is given the address of the pointer variable, so the caller must pass one that
// outlives this call, such as a member of its control.
void DrawWindowFigure(CDrawCharacter& figure, POINT& pointer, const CControl& window, int x, int y) {
  if (window.m_pRootWnd != nullptr) {
    pointer = POINT{window.m_pRootWnd->m_nPointerX, window.m_pRootWnd->m_nPointerY};
    figure.Params().pointer = &pointer;
  }
  figure.Draw(x, y);
}

std::vector<int> ChartValues(const std::vector<DWORD>& values) {
  std::vector<int> out;
  out.reserve(values.size());
  // Amounts above the int range are capped, or they would turn negative in the chart: 3000000000
  // becomes 2147483647.
  for (DWORD value : values) out.push_back(static_cast<int>(std::min<DWORD>(value, 0x7FFFFFFF)));
  return out;
}

// Each axis is tested by itself, so the reach is a square, and a distance of exactly 5 is already
// outside.
bool NearPoint(int pointerX, int pointerY, float x, float y) {
  return std::fabs(static_cast<float>(pointerX) - x) < kPointReach &&
         std::fabs(static_cast<float>(pointerY) - y) < kPointReach;
}

// Point 0 closes the day before yesterday, and the others end at four times their index: point 1
// covers 0:00 to 4:00 of yesterday, point 6 covers 20:00 to 24:00.
std::string DayPointTip(std::size_t i, DWORD value) {
  const std::string span = i == 0 ? std::string("前天 20:00--24:00")
                                  : Fmt("昨日 %d:00--%d:00", kHoursPerPoint * static_cast<int>(i) - kHoursPerPoint,
                                        kHoursPerPoint * static_cast<int>(i));
  return CutText(span + Fmt("\n收入：%u资金", value), 127);
}

void DrawWrapped(CControl& control, int x, int y, int width, const std::string& text, DWORD colour, int maxLines) {
  std::vector<std::string> lines;
  ParseStringToMultiLine(text.c_str(), width, 1, lines);
  // Lines beyond maxLines are dropped without a mark.
  for (int i = 0; i < static_cast<int>(lines.size()) && i < maxLines; ++i)
    control.DrawString(x, y + i * kWrappedLineHeight, lines[static_cast<std::size_t>(i)].c_str(), colour, 0, 0, 0, 1);
}

// The points must be in the root control's coordinates, as its pointer is compared with them
// directly. The first point in reach wins, and the tip stays untouched when none is.
bool FindPointTip(const std::vector<D3DVECTOR>& points, const std::vector<DWORD>& values, bool dayTips,
                  std::string& tip) {
  if (g_pControl == nullptr) return false;
  for (std::size_t i = 0; i < points.size() && i < values.size(); ++i) {
    if (!NearPoint(g_pControl->m_nPointerX, g_pControl->m_nPointerY, points[i].x, points[i].y)) continue;
    tip = dayTips ? DayPointTip(i, values[i]) : Fmt("收入：%u资金", values[i]);
    return true;
  }
  return false;
}

}  // namespace restaurant_ui
