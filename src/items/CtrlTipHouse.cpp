// The descriptions of the side games: goods in the restaurant's goods pack, the restaurant's
// market entries, placed furniture and the second-hand notes of furniture.
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/GoodRecord.h"
#include "gamedata/TipsMgr.h"
#include "items/CtrlTip.h"
#include "items/CtrlTipItem.h"
#include "items/CtrlTipTables.h"
#include "restaurant/RestaurantData.h"
#include "restaurant/RestaurantEmloyeeEquipMgr.h"
#include "restaurant/RestaurantEmployee.h"
#include "ui/ToolkitServices.h"

using namespace tipitem;

namespace {

constexpr std::size_t kRestaurantTextBytes = 127;

// Shortens to 127 bytes at most, backing up to a character boundary so that no double-byte
// character is halved.
std::string Cut(const std::string& text) { return text.substr(0, GbkFitLength(text, kRestaurantTextBytes)); }

}  // namespace

void CCtrlTip::DumpRestaurantGood(const CGoodRecord* record) {
  TRACE_SCOPE("CCtrlTip::DumpRestaurantGood");
  ClearLines();
  SetShow(false);
  if (record == nullptr) return;
  const int kind = Kind(*record);
  // These kinds get no description here: the lines are already cleared and the tip hidden.
  if (kind >= 60 && kind <= 63) return;
  // The restaurant's current employee wears the good: its job and sex stand for the player's.
  int job = 0;
  // Without a current employee both values stay 0 and the good is judged against job 0 and sex 0.
  int sex = 0;
  if (const CRestaurantEmployee* employee =
          g_RestaurantData.GetCurRestaurant().FindEmployee(g_RestaurantEmloyeeEquipMgr.m_dwCurEmployee)) {
    job = employee->GetState();
    sex = employee->GetSex();
  }
  const bool goods = record->IsGoods();
  const std::string name = Text(*record, kName, kGoodTextBytes);
  DWORD flags = 0;
  const BYTE quality = goods && kind != 28 && kind != 29 ? B(*record, kQuality) : 0;
  if (const char* title = FormatGoodName(name.c_str(), quality, &flags, 0, static_cast<WORD>(kind)); title != nullptr)
    AddText(title, GetPaletteColor(record->GetNameColor()), 1, 0);
  const int sexKind = GarmentSexKind(kind);
  const int need = B(*record, kNeed);
  bool fits = true;
  if (need != 0 || sexKind != 0) {
    // Requirements count from 1, the employee's job and sex from 0: a need of 3 asks for job 2,
    // and a sex kind of 1 for sex 0.
    fits = (sexKind == 0 || sexKind == sex + 1) && need == job + 1;
    AddText(Fmt("适用职业:%s%s", SexWord(sexKind), JobName(need)).c_str(), fits ? kWhite : kRed, 1, 0);
  }
  // This line also turns red when the job line above has failed, even if the sex itself fits.
  if (const int wanted = GoodsSex(record->Wire()); wanted != 0)
    AddText(wanted == 1 ? "男孩饰用" : "女孩饰用", wanted == sex + 1 && fits ? kWhite : kRed, 1, 0);
  if (const char* slot = EquipSlotName(kind); slot != nullptr) AddText(Fmt("装备:%s", slot).c_str(), kWhite, 1, 0);
  AddText("（注：餐厅中物品单击右键可选择导出到原人物包裹）", kWhite, 1, 0);
}

void CCtrlTip::DumpRestaurantInfo(const RestaurantListEntry* entry) {
  TRACE_SCOPE("CCtrlTip::DumpRestaurantInfo");
  if (entry == nullptr) return;
  // A null entry leaves the previous lines in place, while an invalid one leaves the list empty.
  ClearLines();
  if (entry->valid == 0) return;
  AddText(Cut(entry->name).c_str(), kYellow, 1, 0);
  AddText(entry->kind == 1 ? "花园果实" : "食材原料", kWhite, 1, 0);
  // Garden fruit (kind 1) has no price line; every other kind shows one, even for a price of 0.
  if (entry->kind != 1) AddText(Fmt("价格：%d", entry->price).c_str(), kWhite, 1, 0);
  AddText(Cut(entry->desc).c_str(), kWhite, 1, 0);
}

// Appends to the lines already there, since DumpDoodad and AddFurnitureLines call it in the middle
// of their own text; it must not clear them. Flag 1 wins over flag 4 when both are set.
void CCtrlTip::DumpSecondHandTips(WORD flags) {
  TRACE_SCOPE("CCtrlTip::DumpSecondHandTips");
  const char* first = (flags & 1) != 0   ? "其他人用过的二手家具"
                      : (flags & 4) != 0 ? "与他人交易后将成为二手家具"
                                         : "摆放后与他人交易后将成为二手家具";
  AddText(first, kRed, 1, 0);
  AddText("该家具所产生的功能效果将减少", kRed, 1, 0);
}

void CCtrlTip::DumpDoodad(const DoodadTipInfo* doodad) {
  TRACE_SCOPE("CCtrlTip::DumpDoodad");
  // Hidden before the null test, so that no piece means no box.
  SetShow(false);
  if (doodad == nullptr) return;
  ClearLines();
  m_bFollowMouse = 1;
  // The title needs both parts; with either one empty the line is left out.
  if (!doodad->prefix.empty() && !doodad->name.empty())
    AddText((doodad->prefix + doodad->name).c_str(), GetPaletteColor(kNamePalette), 1, 0);
  const int tipFlags = g_TipsMgr.GetTipsFlagByStdAndShape(CGoodRecord::kFurnitureStdMode, doodad->shape);
  // The tip flags switch sections off: 16 the table's text, 1 the second-hand note and 2 the feng
  // shui line.
  if ((tipFlags & 16) == 0) g_TipsMgr.DumpDoodadTips(doodad, this);
  if ((tipFlags & 1) == 0) DumpSecondHandTips(doodad->furnitureFlags);
  if ((tipFlags & 2) == 0) {
    const bool appraised = doodad->appraisal >= 101;
    // An appraisal of 101 or more counts as appraised and adds no line here. At 100 or below,
    // furniture flag 2 selects the hint to have the piece appraised, and without it the elements
    // are listed.
    AddFengShui(appraised, (doodad->furnitureFlags & 2) != 0 && !appraised, doodad->fengShui);
  }
  if (doodad->growth != 0) AddText(Fmt("当前成长度%3.2f%%", doodad->growth).c_str(), kWhite, 1, 0);
  SetColorIndex(27);
  ShowDefaultBox();
}
