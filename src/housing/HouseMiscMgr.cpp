/*
 * Turns server replies and the state of bag and scene into the lists, targets and path arrows of
 * the house windows. CHouseMiscMgr rebuilds its lists and bag scans whole and then notifies the
 * windows, which are told only while open. CHouseTargetData and CHouseSearchList split
 * zero-separated replies with HouseTextList and read the fields in fixed groups. CHousePathGuide
 * searches a path once when its target changes and then answers for a given cell which arrow
 * belongs there.
 */
#include "housing/HouseMiscMgr.h"

#include <cstring>

#include "core/Trace.h"
#include "gamedata/GameData.h"
#include "gamedata/GoodRecord.h"
#include "gamedata/StaticData.h"
#include "housing/Doodad.h"
#include "housing/HomeDetailMgr.h"
#include "housing/HomeHelpMgr.h"
#include "housing/HouseHelpers.h"
#include "housing/HousePowerWnd.h"
#include "housing/HouseScene.h"
#include "items/CtrlGoodIcon.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "ui/MainWin.h"
#include "world/MapCellGrid.h"
#include "world/PathFinder.h"

CHouseMiscMgr g_HouseMiscMgr;
CHouseTargetData g_HouseTargetData;
CHouseSearchList g_HouseSearchList;
CHousePathGuide g_HousePathGuide;

namespace {

constexpr int kStdModeRepairDrug = 213;
constexpr int kStdModeCrystal = 161;
constexpr int kCrystalShape = 31;
constexpr int kHomeEditWnd = 4356;
constexpr int kHouseRepairWnd = 4361;
constexpr int kHouseRecycleWnd = 4364;
constexpr int kHudGroupCommand = 1335;
constexpr int kHudHouseGroup = 8;
constexpr int kHomeWnds[] = {4355, 4361, 4356, 4363, 4354, 4364, 4365};
constexpr int kWishWnds[] = {4367, 4368, 4369};
constexpr int kShowTargetsAnswer = 1617;
constexpr const char* kNoTargets = "没有搜索到该地图上的任何目标点！";

void ResetHouseMisc() { g_HouseMiscMgr.Clear(); }
const DataStep kResetHouseMisc{DataStage::Reset, 96, ResetHouseMisc};

// Text without a leading number gives 0, and what follows the digits is ignored: "12ab" gives 12.
std::int32_t Decimal(const std::string& text) { return static_cast<std::int32_t>(std::strtol(text.c_str(), nullptr, 10)); }

}  // namespace

std::vector<std::string> HouseTextList(const char* body, std::size_t length) {
  std::vector<std::string> fields;
  if (body == nullptr || length == 0) return fields;
  std::size_t start = 0;
  // Runs one past the end so that a last field without its zero is taken too. A zero at the very
  // end opens no further field: "a", 0 gives one field, while "a", 0, 0, "b" gives three with an
  // empty one in the middle.
  for (std::size_t i = 0; i <= length; ++i) {
    if (i < length && body[i] != 0) continue;
    if (i < length || start < length) fields.emplace_back(body + start, i - start);
    start = i + 1;
  }
  return fields;
}

void CHouseMiscMgr::Clear() {
  m_mode = kUnknown;
  for (auto& list : m_lists) list.clear();
  m_drugs = BagScan{};
  m_crystals = BagScan{};
  m_fx.clear();
}

void CHouseMiscMgr::DoodadToGood(const CDoodad& doodad, CGoodRecord& good) {
  const DoodadRecord& record = doodad.Record();
  GoodWire wire{};
  wire.id = doodad.GetId();
  std::memcpy(wire.name, record.name, sizeof wire.name);
  // The copy takes the full field, which need not end in a zero, so the last byte is set to zero.
  wire.name[sizeof wire.name - 1] = 0;
  wire.StdMode = CGoodRecord::kFurnitureStdMode;
  // High byte first: shape 0x0123 becomes 0x01, 0x23.
  wire.Shape[0] = static_cast<BYTE>(record.shape >> 8);
  wire.Shape[1] = static_cast<BYTE>(record.shape);
  wire.Looks = record.looks;
  wire.AC1 = record.element;
  wire.AC2 = record.goodAC2;
  wire.Dura = record.dura;
  wire.DuraMax = record.duraMax;
  wire.itemLevel = static_cast<BYTE>(record.animValue);
  wire.fengShui = record.fengShui;
  wire.furnitureFlags = record.goodWord132;
  wire.growth = record.growth;
  good.SetWire(reinterpret_cast<const BYTE*>(&wire), true);
}

void CHouseMiscMgr::UpdateMappedItems() {
  TRACE_SCOPE("CHouseMiscMgr::UpdateMappedItems");
  // The lists are emptied and refilled, so pointers from GetLocGood do not outlast this call.
  for (auto& list : m_lists) list.clear();
  for (const auto& doodad : g_HouseScene.GetDoodads()) {
    CGoodRecord good;
    DoodadToGood(*doodad, good);
    // The dura decides the list: at 0 or less the piece is listed for recycling.
    m_lists[doodad->GetDura() > 0 ? kHouseList : kRecycleList].push_back(good);
  }
  const CGoodRecord* bag = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag);
  const int slots = bag != nullptr ? CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackWholeBag) : 0;
  for (int i = 0; i < slots; ++i)
    if (!bag[i].IsEmpty() && bag[i].Wire().StdMode == CGoodRecord::kFurnitureStdMode)
      m_lists[kPackageList].push_back(bag[i]);
  housing::NotifyWnd(kHouseRepairWnd, 9, 0);
  housing::NotifyWnd(kHouseRecycleWnd, 9, 0);
  housing::NotifyWnd(kHomeEditWnd, 9, 0);
}

int CHouseMiscMgr::Count(int list) const {
  return list >= 0 && list < kListCount ? static_cast<int>(m_lists[list].size()) : 0;
}

const CGoodRecord* CHouseMiscMgr::GetLocGood(int list, int index) const {
  if (index < 0 || index >= Count(list)) return nullptr;
  return &m_lists[list][static_cast<std::size_t>(index)];
}

const char* CHouseMiscMgr::ListName(int list) {
  // In the order of the list numbers. The range check uses kListCount, so a new list needs its
  // name here as well.
  static const char* const kNames[] = {"小屋", "包裹", "回收站"};
  return list >= 0 && list < kListCount ? kNames[list] : nullptr;
}

template <typename Match>
CHouseMiscMgr::BagScan CHouseMiscMgr::ScanBag(Match match) {
  BagScan scan;
  const CGoodRecord* bag = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag);
  const int slots = bag != nullptr ? CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackWholeBag) : 0;
  for (int i = 0; i < slots; ++i) {
    if (bag[i].IsEmpty() || !match(bag[i])) continue;
    const WORD dura = bag[i].Wire().Dura;
    ++scan.count;
    scan.total += dura;
    // The test for a negative value must come first, as such a value cannot index the bag. A
    // chosen good with dura 0 gives way to the next match, and on a tie the later slot wins: duras
    // 0, 30, 20, 20 choose slots 0, 1, 2 and then 3.
    if (scan.chosen < 0 || dura <= bag[scan.chosen].Wire().Dura || bag[scan.chosen].Wire().Dura == 0) scan.chosen = i;
  }
  return scan;
}

// The result refers to the member, so the next scan or Clear changes what the caller sees.
const CHouseMiscMgr::BagScan& CHouseMiscMgr::UpdateRepaireDrug() {
  TRACE_SCOPE("CHouseMiscMgr::UpdateRepaireDrug");
  m_drugs = ScanBag([](const CGoodRecord& good) { return good.Wire().StdMode == kStdModeRepairDrug; });
  housing::NotifyWnd(kHouseRepairWnd, 10, 0);
  return m_drugs;
}

const CHouseMiscMgr::BagScan& CHouseMiscMgr::UpdatePowerScan() {
  TRACE_SCOPE("CHouseMiscMgr::UpdatePowerScan");
  m_crystals = ScanBag([](const CGoodRecord& good) {
    return good.Wire().StdMode == kStdModeCrystal && good.GetShape() == kCrystalShape;
  });
  housing::NotifyWnd(CHousePowerWnd::kId, 9, 0);
  return m_crystals;
}

void CHouseMiscMgr::UpdatePackMap() { housing::NotifyWnd(kHomeEditWnd, 9, 0); }

void CHouseMiscMgr::CreateEditWnd() {
  // Opened first, since NotifyWnd passes nothing to a closed window.
  RootWndMsg(kHomeEditWnd, 1, 0);
  housing::NotifyWnd(kHomeEditWnd, 8, 0);
}

bool CHouseMiscMgr::IsAnyHomeWndOpen() const {
  for (int id : kHomeWnds)
    if (housing::IsWndOpen(id)) return true;
  return false;
}

void CHouseMiscMgr::CloseAllHomeWnd() {
  for (int id : kHomeWnds) housing::CloseWnd(id);
}

void CHouseMiscMgr::EndEditMsgToWnd() { housing::NotifyWnd(kHomeEditWnd, 10, 0); }

void CHouseMiscMgr::WndFx(const char* body, std::size_t length, int subCode) {
  TRACE_SCOPE("CHouseMiscMgr::WndFx");
  if (body == nullptr || length < 4) return;
  const std::size_t count = length / 4;
  // Element 0 holds the count and the values follow; bytes beyond the last whole four are dropped,
  // so 10 bytes give {2, v0, v1}.
  m_fx.assign(count + 1, 0);
  m_fx[0] = static_cast<DWORD>(count);
  std::memcpy(m_fx.data() + 1, body, count * 4);
  int window = CHousePowerWnd::kId;
  int kind = 0;
  // 10 and 13 go to the repair window, 14, 15 and 17 to the power window with kinds 0, 2 and 1.
  // Other codes leave the values stored but notify no window.
  if (subCode == 10 || subCode == 13)
    window = kHouseRepairWnd;
  else if (subCode == 15)
    kind = 2;
  else if (subCode == 17)
    kind = 1;
  else if (subCode != 14)
    return;
  housing::NotifyWnd(window, 7, kind);
}

void CHouseMiscMgr::DoodadClickMsg(int value, DWORD doodad) {
  if (value == 1 && g_pGameControl != nullptr) g_pGameControl->SEND_ClothesWndOper(static_cast<std::int32_t>(doodad), 1, 0);
}

DWORD CHouseMiscMgr::FindDoodadType(int function) const {
  const int kind = CSeriesContentMgr::GetFunctionDoodadKind(function);
  for (const auto& doodad : g_HouseScene.GetDoodads())
    if (doodad->GetKind() == kind) return doodad->GetId();
  return 0;
}

int CHouseMiscMgr::UpdateWndOperPrivacy() {
  TRACE_SCOPE("CHouseMiscMgr::UpdateWndOperPrivacy");
  const std::string& owner = g_HomeDetailMgr.Property().owner;
  const std::string own = LoginCharName();
  const bool mine = !owner.empty() && owner == own;
  const bool inside = g_HouseScene.IsInHouse();
  // Outside, an empty owner counts the same as the player's own house; inside, it makes him a
  // visitor, because mine needs a name that is not empty.
  const int mode = inside ? (mine ? kOwnHouse : kVisitor) : (owner.empty() || mine ? kOutside : kOutsideOther);
  // What follows runs on a change of mode only, so repeated calls do not close windows the player
  // has opened since.
  if (mode == m_mode) return mode;
  m_mode = mode;
  CloseAllHomeWnd();
  RootWndMsg(kHudGroupCommand, inside ? kHudHouseGroup : -1, inside ? 0 : 1);
  for (int id : kWishWnds) housing::CloseWnd(id);
  return mode;
}

void CHouseTargetData::ParseTargets(const char* body, std::size_t length) {
  m_targets.clear();
  const std::vector<std::string> fields = HouseTextList(body, length);
  // Four fields make a target; nine fields give two, and the ninth is dropped.
  for (std::size_t i = 0; i + 4 <= fields.size(); i += 4) {
    Target target;
    target.text = fields[i];
    target.second = fields[i + 1];
    target.hasSecond = target.second.empty() ? 0 : 1;
    target.first = Decimal(fields[i + 2]);
    target.other = Decimal(fields[i + 3]);
    m_targets.push_back(std::move(target));
  }
}

void CHouseTargetData::ParseTargetSearch(const char* body, std::size_t length) {
  TRACE_SCOPE("CHouseTargetData::ParseTargetSearch");
  ParseTargets(body, length);
  if (length == 0) g_MsgBoxMgr.PopSimpleAlert(kNoTargets, 0, 0, nullptr, false);
}

void CHouseTargetData::ParseMapTargets(const char* body, std::size_t length) {
  TRACE_SCOPE("CHouseTargetData::ParseMapTargets");
  targetsShown = 0;
  ParseTargets(body, length);
  if (length == 0) {
    g_MsgBoxMgr.PopSimpleAlert(kNoTargets, 0, 0, nullptr, false);
    return;
  }
  // A body with text but no complete group ends here, with neither alert nor question.
  if (m_targets.empty()) return;
  const std::string text = Fmt("已经搜索到该地图上的%d个目标点，显示这些目标需要消耗一个竹蜻蜓",
                               static_cast<int>(m_targets.size()));
  g_MsgBoxMgr.PopSimpleComfirm(text.c_str(), kShowTargetsAnswer, 0, nullptr);
}

void CHouseTargetData::ParseTargetList(const char* body, std::size_t length) {
  TRACE_SCOPE("CHouseTargetData::ParseTargetList");
  m_transports.clear();
  const std::vector<std::string> fields = HouseTextList(body, length);
  for (std::size_t i = 0; i + 3 <= fields.size(); i += 3)
    m_transports.push_back(Transport{static_cast<DWORD>(Decimal(fields[i])), static_cast<DWORD>(Decimal(fields[i + 1])),
                                     fields[i + 2]});
}

void CHouseTargetData::ParseFireplaceTargets(const char* body, std::size_t length) {
  TRACE_SCOPE("CHouseTargetData::ParseFireplaceTargets");
  const std::vector<std::string> fields = HouseTextList(body, length);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // Fields come in threes and a later group overwrites an earlier one; a field that is absent
    // leaves the old value in place.
    switch (i % 3) {
      case 0:
        fireplace = static_cast<WORD>(Decimal(fields[i]));
        fireplaceText = fields[i];
        break;
      case 1:
        fireplaceSecond = static_cast<WORD>(Decimal(fields[i]));
        break;
      default:
        fireplaceName = fields[i];
        break;
    }
  }
}

void CHouseTargetData::SetDestination(int number, int second, const char* name) {
  destination = static_cast<WORD>(number);
  destinationSecond = static_cast<WORD>(second);
  destinationName = name != nullptr ? name : "";
  destinationText = std::to_string(number);
}

void CHouseTargetData::LoadMapInfo(int mapId) {
  TRACE_SCOPE("CHouseTargetData::LoadMapInfo");
  // Zeroed first because the picture and the size are read apart: if one fails, its fields stay 0
  // while the other's are filled.
  mapWord = 0;
  mapWidth = mapHeight = 0;
  pointX = pointY = 0;
  // The map's picture: its number and its size in pixels.
  if (g_pMapCellGrid != nullptr && g_pMapCellGrid->LoadPreviewMap(mapId)) {
    const MapRaster& picture = g_pMapCellGrid->GetPreviewMap();
    mapWord = static_cast<DWORD>(mapId);
    mapWidth = static_cast<WORD>(picture.width);
    mapHeight = static_cast<WORD>(picture.height);
  }
  // The map's far corner: its size in world units.
  int width = 0;
  int height = 0;
  if (CMapCellGrid::ReadMapSize(mapId, width, height)) {
    pointX = static_cast<DWORD>(width);
    pointY = static_cast<DWORD>(height);
  }
}

void CHouseTargetData::Clear() { *this = CHouseTargetData{}; }

void CHouseSearchList::Parse(const char* body, std::size_t length) {
  TRACE_SCOPE("CHouseSearchList::Parse");
  m_pages = m_page = 0;
  m_entries.clear();
  if (length == 0) {
    g_MsgBoxMgr.PopSimpleAlert("没有符合条件的小屋", 0, 0, nullptr, false);
    return;
  }
  const std::vector<std::string> fields = HouseTextList(body, length);
  for (std::size_t i = 0; i + 4 <= fields.size(); i += 4)
    m_entries.push_back(Entry{fields[i], fields[i + 1], Decimal(fields[i + 2]), fields[i + 3]});
  // Rounds up: one entry makes one page, kPerPage + 1 entries make two, and none makes 0.
  m_pages = static_cast<DWORD>((m_entries.size() + kPerPage - 1) / kPerPage);
}

const CHouseSearchList::Entry* CHouseSearchList::GetEntry(int index) const {
  return index >= 0 && index < Count() ? &m_entries[static_cast<std::size_t>(index)] : nullptr;
}

void CHousePathGuide::SetPath(const std::vector<std::pair<int, int>>& cells) {
  m_next.clear();
  // Links the cells in pairs, so arrows stand on every second cell: a path a, b, c, d, e links a
  // to b and c to d, and e is left over.
  for (std::size_t i = 0; i + 1 < cells.size(); i += 2) m_next[cells[i]] = cells[i + 1];
}

int CHousePathGuide::ArrowAt(int x, int y) const {
  if (m_target < 1 || m_target > 3) return 0;
  const auto found = m_next.find({x, y});
  if (found == m_next.end()) return 0;
  const int dx = found->second.first - x;
  const int dy = found->second.second - y;
  if (dx < -1 || dx > 1 || dy < -1 || dy > 1) return 0;
  // The row is dy + 1 and the column dx + 1: a step of (1, 0) picks 4 and a step of (0, -1) picks
  // 6. The check above keeps both indexes within 0 to 2.
  static const int kDirections[3][3] = {{7, 6, 5}, {0, 8, 4}, {1, 2, 3}};
  return kArrowBase + kDirections[dy + 1][dx + 1];
}

void CHousePathGuide::SetTarget(int target) {
  TRACE_SCOPE("CHousePathGuide::SetTarget");
  // Setting the same target again does not search anew from the player's present cell; another
  // target has to come between.
  if (target == m_target) return;
  m_target = target;
  // Cleared before the checks below, so no arrows of the former target remain when the search
  // cannot run or finds nothing.
  m_next.clear();
  static const int kGoals[3][2] = {{415, 632}, {437, 233}, {577, 529}};
  if (target < 1 || target > 3 || g_pMapCellGrid == nullptr) return;
  const int width = g_pMapCellGrid->GetWidth();
  const int height = g_pMapCellGrid->GetHeight();
  if (width <= 1 || height <= 1 || width > CPathFinder::kAreaSide || height > CPathFinder::kAreaSide) return;
  // One flag per cell, row by row: with a width of 100 the cell (3, 2) is at 2 * 100 + 3 = 203.
  std::vector<DWORD> flags(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      flags[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
          g_pMapCellGrid->IsBlocked(x, y) ? 1 : 0;
  int x = 0;
  int y = 0;
  housing::OwnCell(x, y);
  CPathFinder finder;
  // The height goes before the width, and the target, counted from 1, is shifted to a row of
  // kGoals.
  if (!finder.SearchGrid(height, width, flags.data(), x, y, kGoals[target - 1][0], kGoals[target - 1][1])) return;
  std::vector<std::pair<int, int>> cells;
  for (const PathPoint& point : finder.GetResult()) cells.emplace_back(point.x, point.y);
  SetPath(cells);
}
