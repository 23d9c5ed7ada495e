/*
 * Reads walker text files and turns patrol files into destination points. The name is checked
 * before it goes into a path, the file is read up to a size limit, split into lines, and each
 * usable line is scanned into eight fields. The line limit also sizes the scan buffers, so the two
 * must change together.
 */
#include "world/RouteFiles.h"

#include <cstdio>
#include <cstring>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "platform/Files.h"
#include "platform/Win32.h"

namespace {
constexpr std::size_t kReadBlock = 256;
// Counts the closing zero, so a text has at most 15 bytes.
constexpr std::size_t kRouteFieldBytes = 16;
}  // namespace

// Clears bytes first, so a file that cannot be opened leaves them empty. A read that stops early
// still returns true with what was read.
bool ReadRouteFile(const char* path, std::string& bytes) {
  TRACE_SCOPE("ReadRouteFile");
  bytes.clear();
  std::FILE* file = platform::OpenFile(path, "rb");
  if (file == nullptr) return false;
  char block[kReadBlock];
  std::size_t got = 0;
  while (bytes.size() < kRouteFileLimit && (got = std::fread(block, 1, sizeof(block), file)) > 0)
    bytes.append(block, std::min(got, kRouteFileLimit - bytes.size()));
  std::fclose(file);
  return true;
}

// The views point into text, which must outlive them. Empty lines are kept, and a "\r" before the
// "\n" stays: "a\n\nb" gives "a", "" and "b".
std::vector<std::string_view> SplitRouteLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) end = text.size();
    if (end - begin < kRouteLineLimit) lines.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
  return lines;
}

bool IsSafeRouteName(const char* name) { return IsSafeFileNamePart(name, kRouteFieldBytes); }

int ParsePatrolRoute(std::string_view text, std::vector<WalkDest>& points) {
  TRACE_SCOPE("ParsePatrolRoute");
  int count = 0;
  for (std::string_view view : SplitRouteLines(text)) {
    if (view.empty() || view[0] == '\0' || view[0] == '\r' || view[0] == ';') continue;
    char line[kRouteLineLimit];
    // Fits with its closing zero, because SplitRouteLines leaves out lines of 256 bytes or more.
    std::memcpy(line, view.data(), view.size());
    line[view.size()] = '\0';
    char name[kRouteLineLimit];
    char mapName[kRouteLineLimit];
    char npcName[kRouteLineLimit];
    WalkDest point{};
    // The widths of 255 match the 256-byte buffers. %s stops at white space, so a text cannot
    // contain blanks, and a trailing "\r" does not end up in npcName.
    if (std::sscanf(line, "%255s\t%d\t%d\t%d\t%d\t%d\t%255s\t%255s", name, &point.kind, &point.map, &point.x, &point.y,
                    &point.value, mapName, npcName) != 8)
      continue;
    // A text that does not fit its field takes its line with it.
    if (std::strlen(name) >= kRouteFieldBytes || std::strlen(mapName) >= kRouteFieldBytes ||
        std::strlen(npcName) >= kRouteFieldBytes)
      continue;
    std::strcpy(point.name, name);
    std::strcpy(point.mapName, mapName);
    std::strcpy(point.npcName, npcName);
    points.push_back(point);
    ++count;
  }
  return count;
}

// Returns 0 alike for a refused name, a missing file and a file without usable lines; points
// already in the list stay.
int LoadPatrolRoute(const char* name, std::vector<WalkDest>& points) {
  TRACE_SCOPE("LoadPatrolRoute");
  if (!IsSafeRouteName(name)) return 0;
  char path[MAX_PATH];
  std::snprintf(path, sizeof(path), kPatrolRouteFormat, name);
  std::string text;
  if (!ReadRouteFile(path, text)) {
    char debug[MAX_PATH + 64];
    std::snprintf(debug, sizeof(debug), "%s not found!Please check!\n", path);
    OutputDebugStringA(debug);
    return 0;
  }
  return ParsePatrolRoute(text, points);
}
