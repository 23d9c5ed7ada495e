// The player search's data: the merit ranking of the puppet-army event (ten 20-byte rows that
// an NPC box fills) and the results of a search, one per player the server found, each the
// run of {field number, data} items that the reply carried for that player, read within the
// body. The search and ranking windows read them.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/Types.h"
#include "social/LoverData.h"

#pragma pack(push, 1)
struct MeritRankRecord {
  char name[16];  // an empty name marks an empty row
  BYTE job;
  BYTE unused;
  WORD merit;
};
#pragma pack(pop)
static_assert(sizeof(MeritRankRecord) == 20, "a merit ranking row is 20 bytes");

class CPLayerSearchMgr {
 public:
  static constexpr int kRankRows = 10;
  struct Field {
    WORD number = 0;
    std::string data;
  };
  using Result = std::vector<Field>;

  // Copies at most the table's 200 bytes over its start; the rest stays as it was.
  void SetMeritRanking(const BYTE* data, std::size_t length);
  // Row 0-9 (an empty row outside).
  const MeritRankRecord& GetMeritRank(int row) const;
  // The name of a row, never read past its 16 bytes.
  std::string GetRankName(int row) const;

  // The criteria: gender, criterion 10 the job, 11 the noble rank, 12 the level range.
  SearchCondition& Criteria() { return m_criteria; }
  void ResetCriteria() { m_criteria = SearchCondition{}; }

  void ClearSearchData() { m_results.clear(); }
  // Reads the reply body: items {u16 field, u16 length, data}; field 0 starts a new result and
  // every item from there on joins the last result, cut to the width its partner-record field
  // has (an item of a field without one is left out). Items before the first field 0 are
  // skipped, and reading stops at an item that runs past the body.
  void ParseSearchResult(const BYTE* data, std::size_t length);
  // A new reply: its results replace those kept.
  void TakeSearchResult(const BYTE* data, std::size_t length);
  const std::vector<Result>& GetResults() const { return m_results; }
  // The data of a field of a result, or null when the result or the field is missing.
  const std::string* FindField(std::size_t result, WORD number) const;

 private:
  SearchCondition m_criteria;
  std::array<MeritRankRecord, kRankRows> m_ranking{};
  std::vector<Result> m_results;
};

extern CPLayerSearchMgr g_PlayerSearchMgr;
