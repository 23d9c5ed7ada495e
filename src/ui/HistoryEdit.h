// A single-line edit that remembers the last 50 lines the player entered: Shift+Up brings back
// an older one, Shift+Down a newer one. A line entered twice in a row is kept once. The chat
// lines of the main panel and of the pop-out chat window are such edits.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "ui/Edit.h"

class CHistoryEdit : public CCtrlEdit {
 public:
  static constexpr int kHistorySize = 50;

  // Keeps a line that is not empty, then reports the entry as every edit does.
  void OnEntry() override;
  bool OnUp() override;
  bool OnDown() override;

  void ClearHistory();
  int GetHistoryCount() const { return m_nHistoryCount; }

 private:
  // Shows the line that many entries back.
  void RecallHistory(int entriesBack);

  int m_nHistoryCount = 0;
  int m_nHistoryWrite = 0;
  int m_nHistoryBrowse = 0;
  std::array<std::optional<std::string>, kHistorySize> m_history;
};
