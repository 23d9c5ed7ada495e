// The after-image colour table "../data/lastshadow.txt": a header line of tab-separated column
// names, then one row per line of ten white-space separated decimal values: key, copy count,
// cycle length and seven RGB colours (the drawing adds an alpha to each). The figure drawing
// looks a row up by the figure's after-image key. Main thread only.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Types.h"

struct LastShadowRow {
  int32_t key;
  int32_t count;
  int32_t cycle;
  DWORD colours[7];
};

class CLastShadowTable {
 public:
  static constexpr int kColumns = 10;

  // Reads the file; a missing file leaves the table empty.
  void Load(const char* path);
  // Reads the rows from the file's text. A header naming fewer than ten columns gives no rows;
  // reading stops at the first value that is missing or not a number.
  void Parse(std::string_view text);
  void Clear() { m_rows.clear(); }
  // The first row of a key, or null.
  const LastShadowRow* Find(int key) const;
  int GetCount() const { return static_cast<int>(m_rows.size()); }
  const LastShadowRow& GetRow(int i) const { return m_rows[static_cast<size_t>(i)]; }

 private:
  std::vector<LastShadowRow> m_rows;
};
