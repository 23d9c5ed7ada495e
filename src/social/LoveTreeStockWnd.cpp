/*
 * Sells three supplies in whole quantities and shows what they cost. OnCreate builds one digit
 * edit per supply if the player has a partner record; Draw reads the edits again each frame and
 * prices them through Price, while OnOk checks them against the limits and sends one operation of
 * fixed size. The supply number indexes the edits, limits, unit prices and labels alike, so these
 * arrays must keep one order.
 */
#include "social/LoveTreeStockWnd.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/Colours.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "social/LoverData.h"
#include "social/SocialWndHelpers.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/MainWin.h"
#include "world/Character.h"

IMPLEMENT_TAGCLASS(CLoveTreeStockWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CLoveTreeStockWnd, 0)

namespace {

constexpr SIZE kStockWndSize{320, 180};
constexpr DWORD kShort = 0xFFFF6757;
constexpr POINT kStockOkPlace{60, 140};
constexpr POINT kStockCancelPlace{206, 140};
constexpr int kEditX = 139;
constexpr int kEditTops[CLoveTreeStockWnd::kSupplies] = {49, 71, 93};
constexpr SIZE kEditSize{28, 14};
constexpr int kEditDigits = 3;
constexpr const char* kSupplyLabels[CLoveTreeStockWnd::kSupplies] = {"养分水(<=%d)", "肥  料(<=%d)", "除虫剂(<=%d)"};
constexpr int kPurchase = 0;
constexpr WORD kCountRecord = 2;

}  // namespace

LoverFields* OwnLoverFields() {
  CLoverData* own = g_LoverDataMgr.FindLover(LoginCharName().c_str());
  return own != nullptr ? &own->Fields() : nullptr;
}

int OwnStock(const LoverFields& fields, int supply) {
  switch (supply) {
    case 0: return fields.water;
    case 1: return fields.fertiliser;
    default: return fields.insecticide;
  }
}

long long CLoveTreeStockWnd::Price(int supply, int quantity, float forestry) {
  if (!std::isfinite(forestry) || forestry < 0 || supply < 0 || supply >= kSupplies) return 0;
  // The product is formed in double, so a large quantity cannot overflow an int. 3 of supply 0 at
  // an index of 0.33 give 3 × 20 × 0.33 = 19.8, returned as 19.
  return static_cast<long long>(static_cast<double>(quantity) * kUnitPrices[supply] * forestry);
}

void CLoveTreeStockWnd::OnCreate() {
  TRACE_SCOPE("CLoveTreeStockWnd::OnCreate");
  CCtrlWindowS::OnCreate();
  ReSize(kStockWndSize.cx, kStockWndSize.cy);
  m_pOk = CCtrlButtonS::AddTo(this, kStockOkPlace.x, kStockOkPlace.y, 4);
  m_pCancel = CCtrlButtonS::AddTo(this, kStockCancelPlace.x, kStockCancelPlace.y, 5);
  const LoverFields* own = OwnLoverFields();
  // Without a partner record the three edits stay null: Draw then shows no rows and OnOk sends
  // nothing.
  if (own == nullptr) return;
  for (int supply = 0; supply < kSupplies; ++supply) {
    auto* edit = new CCtrlEdit;
    AddControl(edit, -1);
    edit->Create(this, 1, -1, kWhite, 1, kEditX, kEditTops[supply], kEditSize.cx, kEditSize.cy);
    edit->SetNumberOnly(true);
    edit->SetMaxLen(kEditDigits);
    char tip[64];
    std::snprintf(tip, sizeof tip, "当前拥有数量%d", OwnStock(*own, supply));
    edit->SetTips(tip);
    m_pEdits[static_cast<std::size_t>(supply)] = edit;
  }
}

int CLoveTreeStockWnd::Quantity(int supply) const {
  const CCtrlEdit* edit = m_pEdits[static_cast<std::size_t>(supply)];
  return edit != nullptr && edit->GetText() != nullptr ? std::atoi(edit->GetText()) : 0;
}

bool CLoveTreeStockWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CLoveTreeStockWnd::Msg");
  if (HandleOkCancel(code, second, m_pOk, m_pCancel, kCommand, [this] { OnOk(); })) return true;
  return CCtrlWindowS::Msg(code, first, second);
}

void CLoveTreeStockWnd::OnOk() {
  TRACE_SCOPE("CLoveTreeStockWnd::OnOk");
  const LoverFields* own = OwnLoverFields();
  // OnCreate makes all three edits or none, so the first stands for the rest.
  if (own == nullptr || m_pEdits[0] == nullptr) return;
  for (int supply = 0; supply < kSupplies; ++supply) {
    // One supply over its limit refuses the whole purchase: with 100 of supply 0 held, 60 more
    // make 160, above 150, and nothing is sent.
    if (Quantity(supply) + OwnStock(*own, supply) > kLimits[supply]) {
      g_MsgBoxMgr.PopSimpleAlert("养分水最多购买150份\n肥料最多购买30份\n除虫剂最多900份", 0, 0, nullptr, false);
      return;
    }
  }
#pragma pack(push, 1)
  // Packed to 2 + 2 + 4 = 8 bytes, with length counting only the 4 bytes of count. The three
  // records share one type, so only their position tells the supply; a count of 0 is sent as well.
  struct CountRecord {
    WORD type = kCountRecord;
    WORD length = 4;
    std::int32_t count = 0;
  } body[kSupplies];
#pragma pack(pop)
  static_assert(sizeof body == 24, "the purchase body is 24 bytes");
  for (int supply = 0; supply < kSupplies; ++supply) body[supply].count = Quantity(supply);
  if (g_pGameControl != nullptr) g_pGameControl->SEND_TreeOperation(0, kPurchase, body, sizeof body);
  RootWndMsg(kCommand, 0, 0);
}

void CLoveTreeStockWnd::Draw() {
  TRACE_SCOPE("CLoveTreeStockWnd::Draw");
  CCtrlWindowS::Draw();
  DrawWndText(*this, 60, 16, "采购", kWhite);
  const LoverFields* own = OwnLoverFields();
  if (own == nullptr) return;
  char text[64];
  std::snprintf(text, sizeof text, "当前林业指数：%f", static_cast<double>(own->forestry));
  DrawWndText(*this, 152, 27, text, kWhite);
  long long total = 0;
  for (int supply = 0; supply < kSupplies; ++supply) {
    const int y = kEditTops[supply] + 2;
    // The label shows the room left, not the limit: 150 less 100 held reads 50.
    std::snprintf(text, sizeof text, kSupplyLabels[supply], kLimits[supply] - OwnStock(*own, supply));
    DrawWndText(*this, 32, y, text, kWhite);
    DrawWndText(*this, 173, y, "=", kWhite);
    DrawWndText(*this, 260, y, "晴岚币", kWhite);
    const long long price = Price(supply, Quantity(supply), own->forestry);
    // Adds the truncated row prices, so the total matches the rows on screen.
    total += price;
    DrawWndText(*this, 189, y, std::to_string(price).c_str(), kWhite);
  }
  // Without self data the total counts as affordable; the result only picks its colour.
  const bool affordable = g_pSelfData == nullptr || static_cast<long long>(g_pSelfData->m_character.m_record.money) >= total;
  DrawWndText(*this, 131, 125, std::to_string(total).c_str(), affordable ? kWhite : kShort);
}
