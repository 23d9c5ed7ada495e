// The material market's current page: up to 20 goods with the short text shown beside each,
// the page number, the list's category (1-8, any other value a list found by search), the
// source code the page requests echo and the last searched text.
#pragma once

#include <cstddef>
#include <string>

#include "core/TagClass.h"
#include "gamedata/GoodRecord.h"

class CMarketMgr : public CCtrlBaseTag {
  DECLARE_TAGCLASS(CMarketMgr);

 public:
  static constexpr int kMaxGoods = 20;
  static constexpr std::size_t kRowTextBytes = 16;
  static constexpr std::size_t kRecordBytes = CGoodRecord::kWireSize + kRowTextBytes;

  // Empties the page and takes its number; kind and source are cleared, the search text stays.
  void Reset(int page);
  void Store(int kind, int source) {
    m_nKind = kind;
    m_nSource = source;
  }
  // Takes one record (an item record and its row text); false for a short record or when the
  // page is full.
  bool SetData(const void* record, std::size_t length);
  const CGoodRecord* GetGood(int index) const;
  // The page's goods as item pack 23 shows them.
  CGoodRecord* GoodsHead() { return m_goods; }
  const char* GetRowText(int index) const;
  int GetCount() const { return m_nCount; }
  int GetPage() const { return m_nPage; }
  int GetKind() const { return m_nKind; }
  int GetSource() const { return m_nSource; }
  void SetSearchText(const std::string& text) { m_strSearch = text; }
  const std::string& GetSearchText() const { return m_strSearch; }

  // The title of a category, "出售清单" for any other.
  static const char* KindName(int kind);
  // How many of a good one purchase may take: its count for goods with a count, else 1.
  static int MaxCount(const CGoodRecord& good);

 private:
  CGoodRecord m_goods[kMaxGoods];
  char m_texts[kMaxGoods][kRowTextBytes] = {};
  int m_nCount = 0;
  int m_nPage = 0;
  int m_nKind = 0;
  int m_nSource = 0;
  std::string m_strSearch;
};

CMarketMgr& GetMarketMgr();
