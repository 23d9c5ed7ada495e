// The system hint lines: up to three lines of the chat store's hint channel shown large in the
// upper middle of the screen for 15 seconds and faded out over the next two. Older lines stay
// queued, undrawn, until newer ones push them out.
#pragma once

#include <deque>
#include <string>

#include "platform/Types.h"

class CSysHint {
 public:
  static constexpr int kChannel = 12;
  static constexpr std::size_t kMaxLines = 3;
  static constexpr DWORD kShowTime = 15000;
  static constexpr DWORD kFadeTime = 2000;
  static constexpr std::size_t kMaxTextBytes = 255;
  static constexpr float kZoom = 1.3f;
  static constexpr int kTop = 55;
  static constexpr int kLineStep = 24;

  struct Line {
    DWORD colour = 0;
    DWORD stamp = 0;
    std::string text;  // at most 255 bytes, cut on a character boundary
  };
  // Where a queued line stands at a tick: its row and colour, or no row (older than 17 s).
  struct Placed {
    const Line* line = nullptr;
    int row = 0;
    DWORD colour = 0;
  };

  virtual ~CSysHint() = default;

  // Takes every line the hint channel holds now; the number of chat lines.
  int GetNewMsg();
  void DrawSysHint();
  // The lines drawn at a tick, oldest first.
  std::vector<Placed> Layout(DWORD now) const;
  const std::deque<Line>& GetLines() const { return m_lines; }

 private:
  std::deque<Line> m_lines;
};
