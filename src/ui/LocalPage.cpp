/*
 * Checks a relative page path and reads the file below the data folder into a string; a refused
 * path and a file that does not open give the same error text.
 */
#include "ui/LocalPage.h"

#include <algorithm>
#include <cstdio>

#include "core/ScratchText.h"
#include "core/Settings.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "platform/Files.h"

namespace {

constexpr std::size_t kPageReadPiece = 1024;

}  // namespace

bool IsInsideDataFolder(std::string_view path) {
  if (path.empty() || path.find(':') != std::string_view::npos) return false;
  std::size_t start = 0;
  for (std::size_t at = 0; at <= path.size();) {
    const bool end = at == path.size();
    if (end || path[at] == '/' || path[at] == '\\') {
      const std::string_view part = path.substr(start, at - start);
      // An empty first part means a leading separator, which is not a relative path. Only a whole
      // ".." part is refused, so "a..b" passes.
      if (part == ".." || (start == 0 && part.empty())) return false;
      if (end) break;
      start = ++at;
      continue;
    }
    // A lone lead byte at the end counts as one byte; a step of two would pass path.size() and
    // leave the last part untested.
    at += static_cast<unsigned char>(path[at]) >= 0x81 && at + 1 < path.size() ? 2 : 1;
  }
  return true;
}

std::string ReadLocalPage(const char* path) {
  TRACE_SCOPE("ReadLocalPage");
  if (path == nullptr || !IsInsideDataFolder(path)) return kPageOpenError;
  const std::string full = std::string(kBasePath) + "data/" + path;
  std::FILE* file = platform::OpenFile(full.c_str(), "rb");
  if (file == nullptr) return kPageOpenError;
  // One byte past the limit tells whether the last character there is whole.
  std::string text;
  const std::size_t limit = kScratchTextBytes - 1;
  char piece[kPageReadPiece];
  while (text.size() <= limit) {
    const std::size_t read = std::fread(piece, 1, std::min(kPageReadPiece, limit + 1 - text.size()), file);
    text.append(piece, read);
    if (read < kPageReadPiece) break;
  }
  std::fclose(file);
  text.resize(GbkFitLength(text, limit));
  return text;
}
