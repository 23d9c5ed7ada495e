/*
 * Keeps the employee wardrobe and the items each employee wears or uses in step with the server,
 * and writes the tip lines for those items. The wardrobe is one flat array in which a cell's index
 * is its page times 48 plus its position; the employees' slots sit in a map keyed by employee id.
 * Replies arrive as lists of typed items: cell lists end in one delayed notice to the restaurant
 * window, while slot lists fill the map without one. The slot getters return pointers into this
 * storage for the employee last submitted, so that employee must be submitted first and the
 * pointers must not outlive its entry.
 */
#include "restaurant/RestaurantEmloyeeEquipMgr.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/Compression.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "net/MsgHeader.h"
#include "net/ReplyBody.h"
#include "net/Tlv.h"
#include "restaurant/RestaurantData.h"
#include "restaurant/XmlRestaurantMgr.h"
#include "ui/MultiLineTip.h"
#include "ui/TimerMsg.h"

CRestaurantEmloyeeEquipMgr g_RestaurantEmloyeeEquipMgr;

namespace {

// A cell item starts with a two-byte cell index; an item holding nothing more tells that the cell
// is now empty.
constexpr std::size_t kIndexBytes = 2;
constexpr int kEquipChangedNotice = 133;
constexpr WORD kItemCell = 0;
// Type numbers count per list: 0 is a cell in a wardrobe list but an employee id in a slot list,
// so the two parsers must not share a switch.
constexpr WORD kItemEmployee = 0;
constexpr WORD kItemSlot = 1;
constexpr WORD kItemGood = 2;

// Byte positions in the item wire record.
constexpr std::size_t kAtStatKind = 28;
constexpr std::size_t kAtFee = 48;
constexpr std::size_t kAtGrade = 50;
constexpr std::size_t kAtNeedLevel = 57;
constexpr std::size_t kAtStrengthenLevel = 141;
constexpr std::size_t kAtBaseValue = 142;

// The code picks a text colour for tip lines and for CMultiLineTip::GetColor; the tint is handed
// out as it stands by the grade colour getters.
struct GradeStyle {
  int code;
  DWORD tint;
};
// Indexed by grade 0-5. Entry 0 doubles as the fallback for a missing item or an unknown grade and
// equals grade 1.
constexpr GradeStyle kGradeStyles[] = {
    {1, 0x00FFFFFF}, {1, 0x00FFFFFF}, {4, 0x3000FF00}, {9, 0x300096FF}, {8, 0x30FF00FF}, {10, 0x30FF4600}};

// Grades come from the server, so the range check keeps the index inside the table: grade 3 gives
// code 9, grade 7 falls back to code 1.
const GradeStyle& StyleOfGrade(int grade) { return grade >= 1 && grade <= 5 ? kGradeStyles[grade] : kGradeStyles[0]; }

// Offset and type belong together: the caller must pass the width the field has on the wire, and
// the field must end within the record.
template <typename T>
T WireField(const CGoodRecord& good, std::size_t at) {
  return reply::ReadAt<T>(reinterpret_cast<const char*>(&good.Wire()), at);
}

// What a kitchenware tip shows of a record or of a summary.
struct ChujuTip {
  std::string name;
  int gradeCode;
  WORD statKind;
  // Used only when the caller passes level -1.
  int ownLevel;
  WORD baseValue;
  int needLevel;
};

// Only adds lines to the shared tip; it neither clears nor shows it. A level other than -1
// previews the item at that level, which is how the same item can be shown before and after
// strengthening.
void AddChujuTip(const ChujuTip& tip, int level, bool plainLabels) {
  TRACE_SCOPE("AddChujuTip");
  constexpr int kCentred = 1;
  constexpr const char* kRaised[] = {"增加选料:", "增加刀工:", "增加调味:", "增加火候:"};
  constexpr const char* kPlain[] = {"选料:", "刀工:", "调味:", "火候:"};
  const int shown = level == -1 ? tip.ownLevel : level;
  char text[128];
  // Level 0 means not strengthened: the name then stands alone and the value line carries no
  // bonus.
  if (shown != 0) {
    std::snprintf(text, sizeof text, "+%d", shown);
    g_MultiLineTip.AddLabelLine(tip.gradeCode, tip.name, 4, text, kCentred);
  } else {
    g_MultiLineTip.AddLine(tip.gradeCode, tip.name, kCentred);
  }
  // Kinds 60-63 map to labels 0-3, so 62 picks the third one (调味); another kind uses the first
  // label rather than reading past the arrays.
  const int stat = tip.statKind >= 60 && tip.statKind <= 63 ? tip.statKind - 60 : 0;
  const char* label = plainLabels ? kPlain[stat] : kRaised[stat];
  if (shown != 0) {
    // The base value and the bonus stay separate in the line: a base of 120 with a bonus of 30
    // reads 120+30, not 150.
    const auto bonus = static_cast<WORD>(g_XmlRestaurantMgr.GetStrengthenBonus(tip.baseValue, shown));
    std::snprintf(text, sizeof text, "+%d", bonus);
    const std::string line = CMultiLineTip::MakeColorText(1, label) +
                             CMultiLineTip::MakeColorText(11, std::to_string(tip.baseValue)) +
                             CMultiLineTip::MakeColorText(4, text);
    g_MultiLineTip.AddLine(1, line, kCentred);
  } else {
    g_MultiLineTip.AddLabelNumLine(1, label, 11, tip.baseValue, kCentred);
  }
  // A level without an entry in the strengthening table simply leaves this line out.
  if (const CStrengthenLevel* entry = g_XmlRestaurantMgr.GetStrengthenLevel(shown)) {
    std::snprintf(text, sizeof text, "厨师做菜时有%d%%的概率获得双倍经验", entry->m_expAdd);
    g_MultiLineTip.AddLine(1, text, kCentred);
  }
  g_MultiLineTip.AddLabelNumLine(1, "需要员工等级:", 11, tip.needLevel, kCentred);
}

}  // namespace

CRestaurantEmloyeeEquipMgr::CRestaurantEmloyeeEquipMgr() { InitEquipCell(); }

CRestaurantEmloyeeEquipMgr::~CRestaurantEmloyeeEquipMgr() { Clear(); }

void CRestaurantEmloyeeEquipMgr::InitEquipCell() {
  TRACE_SCOPE("CRestaurantEmloyeeEquipMgr::InitEquipCell");
  for (int tab = 0; tab < kTabs; ++tab) {
    m_tabs[tab].clear();
    m_tabs[tab].reserve(m_tabPageCount[tab]);
  }
  // The number is the wardrobe page, so it also fixes the cells: page 5 starts at cell 240. The
  // first two tabs share page 0 for hats. List lengths must match m_tabPageCount, because
  // SubmitType clamps with that array while GetTabPage checks the lists.
  m_tabs[0] = {{0, "装饰帽子"}, {1, "装饰武器"}, {2, "装饰外套"}};
  m_tabs[1] = {{0, "装饰帽子"}, {3, "装饰武器"}, {4, "装饰外套"}};
  m_tabs[2] = {{5, "砧板"}, {6, "菜刀"}, {7, "铲"}, {8, "锅"}};
}

// As the current employee id outlives its map entry, the slot getters return null afterwards until
// SubmitCurEmployeeId or a slot reply creates the entry again. Pointers taken from them earlier
// are invalid.
void CRestaurantEmloyeeEquipMgr::Clear() {
  TRACE_SCOPE("CRestaurantEmloyeeEquipMgr::Clear");
  m_nCurTab = 0;
  m_nCurPage = 0;
  m_equips.clear();
  for (CGoodRecord& cell : m_cells) cell = CGoodRecord();
}

// Creates the entry on first use with its id filled in. Map nodes do not move, so the reference
// holds while other employees are added, until this one is erased.
tagEmployeeEquip& CRestaurantEmloyeeEquipMgr::EquipOf(DWORD employeeId) {
  auto [found, inserted] = m_equips.try_emplace(employeeId);
  if (inserted) found->second.employeeId = employeeId;
  return found->second;
}

// The header's at8 field names the form of the body: 0 a plain cell list, 1 employee slots, 2 a
// compressed cell list. Other values are ignored.
void CRestaurantEmloyeeEquipMgr::ParseEquipData(const char* msg, int length) {
  TRACE_SCOPE("CRestaurantEmloyeeEquipMgr::ParseEquipData");
  if (msg == nullptr || length < static_cast<int>(netproto::kMsgHeaderSize)) return;
  const char* body = msg + netproto::kMsgHeaderSize;
  const std::size_t size = static_cast<std::size_t>(length) - netproto::kMsgHeaderSize;
  switch (ReadMsgHeader(msg).at8) {
    case 0:
      return ParseEquipDataCompress(body, size);
    case 1:
      return ParseEmployeeSlots(body, size);
    case 2: {
      const auto inflated = DeCompMsg(body, size);
      // A body that does not inflate leaves all cells as they were and posts no notice.
      if (!inflated || inflated->empty()) return;
      return ParseEquipDataCompress(reinterpret_cast<const char*>(inflated->data()), inflated->size());
    }
    default:
      return;
  }
}

// Takes the body as a plain cell list without looking at at8, unlike ParseEquipData.
void CRestaurantEmloyeeEquipMgr::ParseEquipUpdate(const char* msg, int length) {
  TRACE_SCOPE("CRestaurantEmloyeeEquipMgr::ParseEquipUpdate");
  if (msg == nullptr || length < static_cast<int>(netproto::kMsgHeaderSize)) return;
  ParseEquipDataCompress(msg + netproto::kMsgHeaderSize, static_cast<std::size_t>(length) - netproto::kMsgHeaderSize);
}

// Expects a list that is already inflated. Cells the list does not mention keep their content,
// which lets full lists and small changes share this path.
void CRestaurantEmloyeeEquipMgr::ParseEquipDataCompress(const char* list, std::size_t length) {
  TRACE_SCOPE("CRestaurantEmloyeeEquipMgr::ParseEquipDataCompress");
  std::vector<TlvView> items;
  TlvSplitBuffer(list, length, items);
  for (const TlvView& item : items) {
    if (item.type != kItemCell || item.length < kIndexBytes) continue;
    const auto index = reply::ReadAt<WORD>(item.data, 0);
    if (index >= kCells) continue;
    CGoodRecord& cell = m_cells[index];
    // Exactly two bytes empties the cell; a whole record replaces it; a length in between is a
    // cut-off record and leaves the cell alone.
    if (item.length == kIndexBytes) {
      cell.SetId(0);
    } else if (item.length >= kIndexBytes + CGoodRecord::kWireSize) {
      cell.LoadWire(reinterpret_cast<const BYTE*>(item.data + kIndexBytes));
      cell.SetSrcPack(kStorePack);
    }
  }
  // Posted once after the whole list, so the window refreshes once however many cells changed.
  g_TimerMsgMgr.AddMsg(1, CRestaurantData::kRestaurantWnd, kEquipChangedNotice, 0, 1);
}

// The list is a running sequence: an employee item and a slot item set where the following goods
// go, and both stay in force until replaced. Employee 7, slot 3, good, slot 4, good fills two
// slots of employee 7.
void CRestaurantEmloyeeEquipMgr::ParseEmployeeSlots(const char* list, std::size_t length) {
  TRACE_SCOPE("CRestaurantEmloyeeEquipMgr::ParseEmployeeSlots");
  std::vector<TlvView> items;
  TlvSplitBuffer(list, length, items);
  DWORD employee = 0;
  WORD slot = 0;
  for (const TlvView& item : items) {
    if (item.type == kItemEmployee && item.length >= sizeof(DWORD)) {
      employee = reply::ReadAt<DWORD>(item.data, 0);
    } else if (item.type == kItemSlot && item.length >= sizeof(DWORD)) {
      slot = reply::ReadAt<WORD>(item.data, 0);
    } else if (item.type == kItemGood && slot < tagEmployeeEquip::kSlots) {
      // Checked before EquipOf so that a cut-off record does not create an entry. An item of
      // length 0 is valid and empties the slot.
      if (item.length != 0 && item.length < CGoodRecord::kWireSize) continue;
      CGoodRecord& good = EquipOf(employee).slots[slot];
      if (item.length == 0) good.SetId(0);
      else good.LoadWire(reinterpret_cast<const BYTE*>(item.data));
      good.SetSrcPack(kStorePack);
    }
  }
}

// Here at8 is itself the index of the cell to empty; the body is not read.
void CRestaurantEmloyeeEquipMgr::ParseEmployeeEquip(const char* msg, int length) {
  TRACE_SCOPE("CRestaurantEmloyeeEquipMgr::ParseEmployeeEquip");
  if (msg == nullptr || length < static_cast<int>(netproto::kMsgHeaderSize)) return;
  const WORD index = ReadMsgHeader(msg).at8;
  if (index < kCells) m_cells[index].SetId(0);
}

// Undoes a refused move on the client. Only an item picked up from the wardrobe, with a valid
// source cell, is put back; for other sources nothing changes.
void CRestaurantEmloyeeEquipMgr::ParseGoodMoveFail(const char* msg, int length) {
  TRACE_SCOPE("CRestaurantEmloyeeEquipMgr::ParseGoodMoveFail");
  if (msg == nullptr || length < static_cast<int>(netproto::kMsgHeaderSize) || g_pSelfData == nullptr) return;
  MouseGood& held = g_pSelfData->m_mouseGood;
  if (held.srcPack != kStorePack || held.srcSlot < 0 || held.srcSlot >= kCells) return;
  m_cells[static_cast<std::size_t>(held.srcSlot)].Copy(held.good);
  // Must follow the copy, as the held item is the source for restoring the cell.
  held.state = 0;
}

void CRestaurantEmloyeeEquipMgr::DeleteEmpDismissed(DWORD employeeId) { m_equips.erase(employeeId); }

// Looks at wardrobe cells only; items in employee slots do not count.
bool CRestaurantEmloyeeEquipMgr::IsHaveEquipData() const {
  return std::any_of(m_cells.begin(), m_cells.end(), [](const CGoodRecord& cell) { return !cell.IsEmpty(); });
}

// Creating the entry here lets the window get seven empty slots instead of null for an employee no
// reply has described yet.
void CRestaurantEmloyeeEquipMgr::SubmitCurEmployeeId(DWORD employeeId) {
  TRACE_SCOPE("CRestaurantEmloyeeEquipMgr::SubmitCurEmployeeId");
  m_dwCurEmployee = employeeId;
  EquipOf(employeeId);
}

CGoodRecord* CRestaurantEmloyeeEquipMgr::GetEmployeeEquipHead() {
  const auto found = m_equips.find(m_dwCurEmployee);
  return found == m_equips.end() ? nullptr : &found->second.slots[0];
}

CGoodRecord* CRestaurantEmloyeeEquipMgr::GetEmployeeChujuHead() { return GetEmployeeChujuById(m_dwCurEmployee); }

// Points at slot 3, the first of four consecutive kitchenware slots; null for an unknown employee.
CGoodRecord* CRestaurantEmloyeeEquipMgr::GetEmployeeChujuById(DWORD employeeId) {
  const auto found = m_equips.find(employeeId);
  return found == m_equips.end() ? nullptr : &found->second.slots[kDecorationSlots];
}

// The kind is the page number itself: kind 6 covers cells 288-335. Wardrobe order is kept, but
// gaps close up, so an index in the result is not a cell position.
void CRestaurantEmloyeeEquipMgr::GetChujuByType(int kind, std::vector<CGoodRecord>& out) const {
  TRACE_SCOPE("CRestaurantEmloyeeEquipMgr::GetChujuByType");
  out.clear();
  if (kind < kFirstKitchenwarePage || kind > kLastKitchenwarePage) return;
  for (int position = 0; position < kCellsPerPage; ++position) {
    const CGoodRecord& cell = m_cells[static_cast<std::size_t>(kind * kCellsPerPage + position)];
    if (!cell.IsEmpty()) out.push_back(cell);
  }
}

void CRestaurantEmloyeeEquipMgr::SubmitType(int tab, int position) {
  m_nCurTab = std::clamp(tab, 0, kTabs - 1);
  // Needs the tab clamped first, since the limit depends on it: position 3 becomes 2 on tab 1 but
  // stays 3 on tab 2.
  m_nCurPage = std::clamp(position, 0, m_tabPageCount[m_nCurTab] - 1);
}

int CRestaurantEmloyeeEquipMgr::GetTabPageCount(int tab) const {
  return tab >= 0 && tab < kTabs ? static_cast<int>(m_tabs[tab].size()) : 0;
}

const tagEquipPage* CRestaurantEmloyeeEquipMgr::GetTabPage(int tab, int position) const {
  // A negative tab would index before the lists: it names no tab.
  if (tab < 0) return nullptr;
  // Tabs above 2 wrap round, so tab 4 gives the list of tab 1; a position outside the list gives
  // null.
  const auto& list = m_tabs[tab % kTabs];
  if (position < 0 || static_cast<std::size_t>(position) >= list.size()) return nullptr;
  return &list[static_cast<std::size_t>(position)];
}

int CRestaurantEmloyeeEquipMgr::GetStrengthenLevel(const CGoodRecord& good) { return WireField<BYTE>(good, kAtStrengthenLevel); }
int CRestaurantEmloyeeEquipMgr::GetBaseValue(const CGoodRecord& good) { return WireField<WORD>(good, kAtBaseValue); }
int CRestaurantEmloyeeEquipMgr::GetStrengthenFee(const CGoodRecord& good) { return WireField<WORD>(good, kAtFee); }
int CRestaurantEmloyeeEquipMgr::GetNeedLevel(const CGoodRecord& good) { return WireField<BYTE>(good, kAtNeedLevel); }

int CRestaurantEmloyeeEquipMgr::GetGradeCode(const CGoodRecord* good) {
  return good != nullptr ? StyleOfGrade(WireField<WORD>(*good, kAtGrade)).code : 1;
}
int CRestaurantEmloyeeEquipMgr::GetChujuInfoGradeCode(const tagChujuInfo& info) { return StyleOfGrade(info.grade).code; }
DWORD CRestaurantEmloyeeEquipMgr::GetGradeColor(const CGoodRecord* good) {
  return good != nullptr ? StyleOfGrade(WireField<WORD>(*good, kAtGrade)).tint : kGradeStyles[0].tint;
}
DWORD CRestaurantEmloyeeEquipMgr::GetChujuInfoGradeColor(const tagChujuInfo& info) {
  return StyleOfGrade(info.grade).tint;
}
DWORD CRestaurantEmloyeeEquipMgr::GetGradeTextColor(const CGoodRecord* good) {
  return CMultiLineTip::GetColor(GetGradeCode(good));
}

void CRestaurantEmloyeeEquipMgr::PopChuJuTips(const CGoodRecord* good, int level) {
  TRACE_SCOPE("CRestaurantEmloyeeEquipMgr::PopChuJuTips");
  if (good == nullptr) return;
  const GoodWire& wire = good->Wire();
  // The name is bounded by its field width, so it needs no terminating NUL when it fills the
  // field.
  const ChujuTip tip{std::string(wire.name, strnlen(wire.name, sizeof wire.name)), GetGradeCode(good),
                     WireField<WORD>(*good, kAtStatKind), WireField<BYTE>(*good, kAtStrengthenLevel),
                     WireField<WORD>(*good, kAtBaseValue), WireField<BYTE>(*good, kAtNeedLevel)};
  AddChujuTip(tip, level, false);
}

void CRestaurantEmloyeeEquipMgr::PopChuJuTips2(const tagChujuInfo* info, int level) {
  TRACE_SCOPE("CRestaurantEmloyeeEquipMgr::PopChuJuTips2");
  if (info == nullptr) return;
  const ChujuTip tip{std::string(info->name, strnlen(info->name, sizeof info->name)), GetChujuInfoGradeCode(*info),
                     info->statKind, info->strengthenLevel, info->baseValue, info->needLevel};
  AddChujuTip(tip, level, true);
}
