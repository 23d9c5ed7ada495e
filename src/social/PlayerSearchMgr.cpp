/*
 * Stores the merit ranking and the results of a player search, both copied out of raw reply bytes
 * with the lengths checked. A search reply is a flat run of items that is split into one field
 * list per player, which callers then query by result index and field number. TakeSearchResult
 * replaces the kept results, while ParseSearchResult alone appends to them.
 */
#include "social/PlayerSearchMgr.h"

#include <algorithm>
#include <cstring>

#include "core/LittleEndian.h"
#include "core/Trace.h"
#include "social/IndexedFields.h"

CPLayerSearchMgr g_PlayerSearchMgr;

namespace {

constexpr std::size_t kItemHead = 4;

}  // namespace

void CPLayerSearchMgr::SetMeritRanking(const BYTE* data, std::size_t length) {
  TRACE_SCOPE("CPLayerSearchMgr::SetMeritRanking");
  if (data == nullptr) return;
  std::memcpy(m_ranking.data(), data, std::min(length, sizeof m_ranking));
}

const MeritRankRecord& CPLayerSearchMgr::GetMeritRank(int row) const {
  // Static, so the returned reference stays valid for a row out of range.
  static const MeritRankRecord kEmpty{};
  return row >= 0 && row < kRankRows ? m_ranking[static_cast<std::size_t>(row)] : kEmpty;
}

std::string CPLayerSearchMgr::GetRankName(int row) const {
  const MeritRankRecord& record = GetMeritRank(row);
  return std::string(record.name, strnlen(record.name, sizeof record.name));
}

void CPLayerSearchMgr::TakeSearchResult(const BYTE* data, std::size_t length) {
  TRACE_SCOPE("CPLayerSearchMgr::TakeSearchResult");
  ClearSearchData();
  ParseSearchResult(data, length);
}

void CPLayerSearchMgr::ParseSearchResult(const BYTE* data, std::size_t length) {
  TRACE_SCOPE("CPLayerSearchMgr::ParseSearchResult");
  if (data == nullptr) return;
  // The position never passes the length, so the unsigned subtraction cannot wrap; one to three
  // bytes left at the end are ignored.
  for (std::size_t at = 0; length - at >= kItemHead;) {
    const WORD number = ReadLE16(data + at);
    const std::size_t size = ReadLE16(data + at + 2);
    if (length - at - kItemHead < size) break;
    if (number == 0) m_results.emplace_back();
    // A result keeps what a partner record keeps: each field cut to its width, and nothing of
    // a field the record has no member for.
    const std::size_t width = static_cast<std::size_t>(CLoverData::FieldWidth(number));
    if (!m_results.empty() && width > 0) {
      m_results.back().push_back(
          Field{number, std::string(reinterpret_cast<const char*>(data + at + kItemHead), std::min(size, width))});
    }
    // Advances by the size sent, not the size kept, so a cut or left-out field does not shift the
    // next item.
    at += kItemHead + size;
  }
}

const std::string* CPLayerSearchMgr::FindField(std::size_t result, WORD number) const {
  if (result >= m_results.size()) return nullptr;
  // With a repeated number the first item wins. The pointer is good only until the results change.
  for (const Field& field : m_results[result])
    if (field.number == number) return &field.data;
  return nullptr;
}
