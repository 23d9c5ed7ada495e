/*
 * Fills, patches and empties item records, builds their display names and recounts the totals
 * drawn from the bag. LoadWire and ApplyPatches write the wire bytes, then hand the record to
 * MiscUpdateGood, which picks by StdMode a hook from GoodRefresh() or one of the two bag counts.
 * Clear(0) on a constructed goods or pet record recounts whatever its category was. The bag counts
 * store nothing while g_pSelfData is null.
 */
#include "gamedata/GoodRecord.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GoodRefresh.h"
#include "gamedata/MagicDataMgr.h"
#include "gamedata/CaptionTable.h"

namespace {

constexpr std::size_t kExtraIdOffset = 4;
constexpr WORD kStdModeScore = 109;
constexpr WORD kStdModeMarble = 267;
constexpr WORD kStdModeTicket = 268;
constexpr WORD kStdModeCard = 274;
constexpr WORD kShapeScore = 1;
constexpr WORD kShapePrizeTicket = 3;
constexpr WORD kShapeReviveCoin = 29;
constexpr BYTE kQualityUnidentified = 0x20;

const char* const kRarityWords[4] = {"", "特别的", "稀有的", ""};
const char* const kGradeWords[8] = {"", "精纯的", "艺术的", "瑰宝的", "魔幻的", "传说的", "神喻的", ""};
// Indexed by bits 2-4 of the quality byte, like kGradeWords: quality 13 is grade 3, colour 250.
const BYTE kGradeColors[8] = {251, 254, 242, 250, 243, 31, 103, 251};
const char* const kPrefixNames[6] = {"", "", "神奇的", "魔法的", "晴岚的", "生命的"};
const char* const kElementNames[5] = {"金", "木", "水", "火", "土"};

// Copies each {u16 length, u16 offset, data} run of the list into the target. A run that would
// write outside the target is skipped; one whose data passes the end of the list ends the list.
void ApplyPatchList(BYTE* target, std::size_t targetSize, const BYTE* list, std::size_t length) {
  if (!list) return;
  std::size_t pos = 0;
  // A run longer than the rest breaks off below, so pos never passes length and this unsigned
  // subtraction cannot wrap. The bytes 02 00 1C 00 0C 01 write 268 at offset 28, the StdMode, and
  // leave pos at 6.
  while (length - pos >= 4) {
    WORD runLength;
    WORD offset;
    std::memcpy(&runLength, list + pos, 2);
    std::memcpy(&offset, list + pos + 2, 2);
    pos += 4;
    if (runLength > length - pos) break;
    // A run of 8 bytes at offset 150 would end at 158, past the 156 of the wire record, so none of
    // it is written; pos still moves over its data to the next run.
    if (static_cast<std::size_t>(offset) + runLength <= targetSize)
      std::memcpy(target + offset, list + pos, runLength);
    pos += runLength;
  }
}

void StoreOwnValue(DWORD value, int type) {
  GoodRefresh().setOwnValue(value, type);
}

}  // namespace

GoodRefreshHooks& GoodRefresh() {
  static GoodRefreshHooks hooks;
  return hooks;
}
MAKE_HOOK_TABLE_AT_START(GoodRefresh)

CGoodRecord::CGoodRecord() : m_constructed(0) {
  TRACE_SCOPE("CGoodRecord::CGoodRecord");
  // m_constructed is still 0, so the test in Clear stops there, before reading the uninitialised
  // kind, and nothing is refreshed.
  Clear(0);
  m_constructed = 1;
}

WORD CGoodRecord::GetShape() const {
  return static_cast<WORD>((m_wire.Shape[0] << 8) | m_wire.Shape[1]);
}

void CGoodRecord::Clear(DWORD id) {
  TRACE_SCOPE("CGoodRecord::Clear");
  // The counters are refreshed after the record is emptied so that they no longer count it.
  const bool refresh = id == 0 && m_constructed && (m_wire.kind == 0 || m_wire.kind == 1);
  // The refresh flag has to be worked out before this, because a zeroed kind would make every
  // record look like goods.
  std::memset(&m_wire, 0, sizeof(m_wire));
  m_wire.id = id;
  m_srcPack = 0;
  m_srcSlot = 0;
  std::memset(m_extra, 0, sizeof(m_extra));
  std::memcpy(m_extra + kExtraIdOffset, &id, sizeof(id));
  if (!refresh) return;
  GetMagicDataMgr().UpdateRelatives();
  GoodRefresh().updateHoodleNum();
  MiscUpdateJiangquanNum();
  MiscUpdateScoreNum();
  GoodRefresh().countItemsOfKind268();
}

// Id 0 marks an empty slot, so it empties the whole record; another id replaces only the wire
// field and leaves the copy in the extra block alone.
void CGoodRecord::SetId(DWORD id) {
  TRACE_SCOPE("CGoodRecord::SetId");
  if (id == 0)
    Clear(0);
  else
    m_wire.id = id;
}

void CGoodRecord::SetWire(const BYTE* wire, bool forgetSource) {
  TRACE_SCOPE("CGoodRecord::SetWire");
  // Null empties the record here, which may recount the bag, whereas LoadWire ignores null.
  // Otherwise wire must hold 156 bytes.
  if (!wire) {
    Clear(0);
    return;
  }
  std::memcpy(&m_wire, wire, kWireSize);
  if (forgetSource) {
    m_srcPack = 0;
    m_srcSlot = 0;
  }
}

void CGoodRecord::LoadWire(const BYTE* wire) {
  TRACE_SCOPE("CGoodRecord::LoadWire");
  if (!wire) return;
  std::memcpy(&m_wire, wire, kWireSize);
  MiscUpdateGood(this);
}

void CGoodRecord::ApplyPatches(const BYTE* list, std::size_t length) {
  TRACE_SCOPE("CGoodRecord::ApplyPatches");
  ApplyPatchList(reinterpret_cast<BYTE*>(&m_wire), kWireSize, list, length);
  // Runs once after the whole list and judges by the StdMode and Shape that the patches leave.
  MiscUpdateGood(this);
}

void CGoodRecord::SetExtra(const BYTE* block) {
  TRACE_SCOPE("CGoodRecord::SetExtra");
  if (block) std::memcpy(m_extra, block, kExtraSize);
}

void CGoodRecord::PatchExtra(const BYTE* list, std::size_t length) {
  TRACE_SCOPE("CGoodRecord::PatchExtra");
  ApplyPatchList(m_extra, kExtraSize, list, length);
}

void CGoodRecord::Copy(const CGoodRecord& other) {
  TRACE_SCOPE("CGoodRecord::Copy");
  // The fields are copied one by one so that m_constructed stays the target's own.
  m_wire = other.m_wire;
  m_srcPack = other.m_srcPack;
  m_srcSlot = other.m_srcSlot;
  std::memcpy(m_extra, other.m_extra, kExtraSize);
}

void CGoodRecord::SetName(const char* text) {
  TRACE_SCOPE("CGoodRecord::SetName");
  // At most 15 of the 16 bytes are filled below, so zeroing them all keeps the name terminated.
  std::memset(m_wire.name, 0, sizeof(m_wire.name));
  if (!text) return;
  // The cut never leaves the first byte of a double-byte character at the end.
  const std::size_t length = GbkFitLength(std::string_view(text), kNameBytes);
  std::memcpy(m_wire.name, text, length);
}

void CGoodRecord::SetShape(WORD v) {
  m_wire.Shape[0] = static_cast<BYTE>(v >> 8);
  m_wire.Shape[1] = static_cast<BYTE>(v & 0xFF);
}

void CGoodRecord::SetIndex(WORD v) {
  if (IsGoods()) m_wire.Index = v;
}

void CGoodRecord::SetFengShui(WORD v) {
  if (IsGoods()) m_wire.fengShui = v;
}

void CGoodRecord::SetFurnitureFlags(WORD v) {
  if (IsGoods()) m_wire.furnitureFlags = v;
}

void CGoodRecord::SetGrowth(WORD v) {
  if (IsGoods()) m_wire.growth = v;
}

void CGoodRecord::SetHotMark(BYTE v) {
  if (IsGoods()) m_wire.hotMark = v;
}

int CGoodRecord::GetFengShui(int element) const {
  if (!IsGoods() || element < 0 || element > 4) return 0;
  // Element 0 sits in the lowest three bits: 83 (binary 001 010 011) gives metal 3, wood 2 and
  // water 1.
  return (m_wire.fengShui >> (3 * element)) & 7;
}

double CGoodRecord::GetGrowth() const {
  return IsGoods() ? m_wire.growth * 0.01 : 0.0;
}

WORD CGoodRecord::GetPetSkill(int slot) const {
  if (m_wire.kind != 1 || slot < 0 || slot >= 12) return 0;
  return m_wire.petSkills[slot];
}

BYTE CGoodRecord::GetNameColor() const {
  // In a pet record this byte is the intelligence, so pets take the colour of quality 0, which is
  // 251.
  return NameColorOf(IsGoods() ? m_wire.quality : 0);
}

BYTE NameColorOf(BYTE quality) {
  if (quality >= 32) return 255;
  return kGradeColors[(quality >> 2) & 7];
}

const char* GetPrefixName(unsigned index) {
  return kPrefixNames[index % 6];
}

const char* GetElementName(int element) {
  return element >= 0 && element < 5 ? kElementNames[element] : nullptr;
}

const char* GetMoneyTypeName(int code) {
  switch (code) {
    case 0:
    case 1:
      return "金币";
    case 2:
      return g_CaptionTable.GetCaption(CCaptionTable::kCoupon);
    case 4:
      return "声望";
    case 8:
      return "兑奖券";
    case 16:
      return "积分";
    case 32:
      return "消费券";
    default:
      return nullptr;
  }
}

const char* FormatGoodName(const char* name, BYTE quality, DWORD* flagsOut, BYTE prefix, WORD stdMode) {
  TRACE_SCOPE("FormatGoodName");
  static std::string result;
  if (!name) return nullptr;
  // The bit is only or-ed in, so the caller must initialise *flagsOut.
  if ((quality >> 5) == 1 && flagsOut) *flagsOut |= 1;
  const char* prefixName = prefix ? GetPrefixName(prefix) : "";
  // This wipes the previous result, so name must not point into the text an earlier call returned.
  result.clear();
  if (quality & kQualityUnidentified) {
    result += "未鉴定的";
  } else {
    // Quality 13 with prefix 2 puts "特别的瑰宝的神奇的" before the name.
    result += kRarityWords[quality & 3];
    result += kGradeWords[(quality >> 2) & 7];
  }
  result += prefixName;
  result += name;
  if (stdMode == kStdModeCard) result += "卡";
  return result.c_str();
}

void MiscUpdateGood(const CGoodRecord* record) {
  TRACE_SCOPE("MiscUpdateGood");
  if (!record) return;
  const GoodRefreshHooks& hooks = GoodRefresh();
  const WORD shape = record->GetShape();
  switch (record->Wire().StdMode) {
    case kStdModeScore:
      if (shape == kShapeScore) MiscUpdateScoreNum();
      break;
    case CGoodRecord::kFurnitureStdMode:
      hooks.updateHousePackMap();
      hooks.updateMappedFurniture();
      hooks.setFurnitureUpgradeTarget(*record);
      break;
    case kStdModeMarble:
      hooks.updateHoodleNum();
      break;
    case kStdModeTicket:
      if (shape == kShapePrizeTicket)
        MiscUpdateJiangquanNum();
      else if (shape == kShapeReviveCoin)
        hooks.countItemsOfKind268();
      break;
    default:
      break;
  }
}

void MiscUpdateJiangquanNum() {
  TRACE_SCOPE("MiscUpdateJiangquanNum");
  if (!g_pSelfData) return;
  DWORD total = 0;
  for (const CGoodRecord& good : g_pSelfData->GetBag()) {
    const GoodWire& wire = good.Wire();
    if (wire.id == 0 || wire.StdMode != kStdModeTicket || good.GetShape() != kShapePrizeTicket) continue;
    // A ticket record with count 0 still counts as one, so two records with counts 3 and 0 add up
    // to 4.
    total += (wire.count == 0 || !good.IsGoods()) ? 1 : wire.count;
  }
  StoreOwnValue(total, kOwnValuePrizeTickets);
}

void MiscUpdateScoreNum() {
  TRACE_SCOPE("MiscUpdateScoreNum");
  if (!g_pSelfData) return;
  DWORD total = 0;
  for (const CGoodRecord& good : g_pSelfData->GetBag()) {
    const GoodWire& wire = good.Wire();
    // The points of a record are its AC1; the stack count plays no part.
    if (wire.id != 0 && wire.StdMode == kStdModeScore && good.GetShape() == kShapeScore) total += wire.AC1;
  }
  StoreOwnValue(total, kOwnValuePoints);
}
