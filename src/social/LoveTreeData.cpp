/*
 * Fills one flat tree record from indexed fields and announces a withered or stricken tree in the
 * chat. InitialData walks the field headers, finds each index in kTreeTable and stores the value
 * at that row's offset; at the end it calls RaiseNotice, unless the tree's flag says that this was
 * done. The stage, weather and damage texts come from fixed tables behind a bounds check.
 */
#include "social/LoveTreeData.h"

#include <cstddef>
#include <cstdio>

#include "core/Trace.h"
#include "platform/Time.h"
#include "protocol/ChatLines.h"
#include "social/IndexedFields.h"
#include "social/SocialWndHelpers.h"

namespace {

#define TREE_FIELD(index, member, width) \
  FieldSlot { index, offsetof(LoveTreeFields, member), width, sizeof(LoveTreeFields::member) }
// One byte less than the member, so that the last byte stays free for the terminating NUL: ownerA
// takes 15 of its 16 bytes.
#define TREE_TEXT(index, member) TREE_FIELD(index, member, sizeof(LoveTreeFields::member) - 1)
#define TREE_VALUE(index, member) TREE_FIELD(index, member, sizeof(LoveTreeFields::member))

// The rows are not sorted by index, so a lookup must not assume order. InitialData looks up no
// index of kFieldLimit (23) or more, so a new row beyond 22 needs that limit raised too.
const FieldSlot kTreeTable[] = {
    TREE_VALUE(0, treeId),      TREE_VALUE(3, stage),       TREE_VALUE(4, time),        TREE_VALUE(5, water),
    TREE_VALUE(6, capacity),    TREE_VALUE(7, gaugeC),      TREE_VALUE(8, gaugeCLimit), TREE_VALUE(9, gaugeB),
    TREE_VALUE(10, gaugeBLimit), TREE_VALUE(11, disaster),  TREE_VALUE(12, value12),    TREE_TEXT(13, ownerA),
    TREE_TEXT(14, ownerB),      TREE_TEXT(1, text1),        TREE_VALUE(2, value2),      TREE_VALUE(16, value16),
    TREE_VALUE(15, consignEnd), TREE_VALUE(17, overWater),  TREE_VALUE(18, count18),    TREE_VALUE(19, consigned),
    TREE_TEXT(20, status),      TREE_TEXT(21, result),      TREE_TEXT(22, disasterLog),
};

#undef TREE_VALUE
#undef TREE_TEXT
#undef TREE_FIELD

constexpr const char* kStageNames[] = {"枯萎之树", "树种", "树苗", "稚嫩小树", "挺拔的树", "繁茂大树", "爱情之树"};
constexpr const char* kWeatherTexts[] = {"晴朗", "暴雨", "严寒", "飓风", "酷晒", "沼气", "天火", "地震", "蝗灾"};
constexpr const char* kDamageTexts[] = {"正常", "涝灾", "霜冻", "枝干倾斜", "干旱", "毒化", "灼热", "根基散裂", "枝干侵蚀"};

template <std::size_t N>
const char* TableText(const char* const (&table)[N], std::uint32_t index) {
  return index < N ? table[index] : "";
}

}  // namespace

CLoveTreeData::CLoveTreeData() { m_fields.time = static_cast<std::uint32_t>(platform::WallClockSeconds()); }

const char* CLoveTreeData::StageName(std::uint32_t stage) { return TableText(kStageNames, stage); }
const char* CLoveTreeData::WeatherText(std::uint32_t index) { return TableText(kWeatherTexts, index); }
const char* CLoveTreeData::DamageText(std::uint32_t index) { return TableText(kDamageTexts, index); }

bool CLoveTreeData::InitialData(const BYTE*& cursor, std::size_t& remaining) {
  TRACE_SCOPE("CLoveTreeData::InitialData");
  if (cursor == nullptr || remaining < 1) return false;
  auto* record = reinterpret_cast<BYTE*>(&m_fields);
  int index = 0;
  int length = 0;
  bool first = true;
  // Index 0 opens a tree: the first header may be 0, but the next 0 belongs to the following tree
  // and stays unread for the caller. Fields 0, 3, 5, 0 give three reads.
  while (PeekFieldHeader(cursor, remaining, index, length) && (first || index != 0)) {
    first = false;
    ReadFieldHeader(cursor, remaining, index, length);
    // An unknown index has no slot; its value is still stepped over below.
    const FieldSlot* slot = index < kFieldLimit ? FindFieldSlot(kTreeTable, index) : nullptr;
    if (slot != nullptr) StoreFieldValue(record, *slot, cursor, static_cast<std::size_t>(length));
    cursor += length;
    remaining -= static_cast<std::size_t>(length);
  }
  if (m_bNoticeShown == 0) RaiseNotice();
  return true;
}

void CLoveTreeData::RaiseNotice() {
  char text[256] = {};
  if (m_fields.water == 0) {
    std::snprintf(text, sizeof text,
                  "%s和%s的树宝宝由于生命耗尽，已经枯萎，你们的树宝宝已离你们而去，目前只能找龙隐村门口的凯罗尔(157,144)将其砍伐",
                  m_fields.ownerA, m_fields.ownerB);
  } else if (m_fields.disaster >= 1 && m_fields.disaster < kDisasters) {
    std::snprintf(text, sizeof text, "%s和%s的树宝宝碰到了%s，正遭受%s，赶快去太极平原龙隐村西南口，找柏伦(153,144)谈谈吧。",
                  m_fields.ownerA, m_fields.ownerB, WeatherText(m_fields.disaster), DamageText(m_fields.disaster));
  }
  if (text[0] != '\0') protocol::PushChatLine(protocol::ChatLine{kSocialNoticeLineType, text, kSocialNoticeColour});
  // Set even if no text was raised, so a later message for this object announces nothing.
  m_bNoticeShown = 1;
}
