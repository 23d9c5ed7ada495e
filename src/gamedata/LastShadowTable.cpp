/*
 * Loads the after-image table into a vector and looks rows up by key. Load reads the file and
 * hands its text to Parse, which checks the header, counts the lines and then reads values token
 * by token. Rows returned by Find stay valid until the next Load, Parse or Clear.
 */
#include "gamedata/LastShadowTable.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "core/Trace.h"
#include "gamedata/DataFile.h"

namespace {

// Reads white-space separated tokens from a text.
class TokenReader {
 public:
  explicit TokenReader(std::string_view text) : text_(text) {}

  // At the end of the text this gives an empty token, which ends the parse in Parse.
  std::string_view Next() {
    while (pos_ < text_.size() && IsSpace(text_[pos_])) ++pos_;
    const size_t start = pos_;
    while (pos_ < text_.size() && !IsSpace(text_[pos_])) ++pos_;
    return text_.substr(start, pos_ - start);
  }

 private:
  static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

  std::string_view text_;
  size_t pos_ = 0;
};

template <typename T>
bool ReadNumber(std::string_view token, T& out) {
  if (token.empty()) return false;
  // from_chars does not accept a leading plus sign, so it is taken off first.
  if (token.front() == '+') token.remove_prefix(1);
  const auto result = std::from_chars(token.data(), token.data() + token.size(), out);
  // The whole token must be used up: "12" passes, "12x" fails, and so does a number too large for
  // the type.
  return result.ec == std::errc() && result.ptr == token.data() + token.size();
}

}  // namespace

void CLastShadowTable::Load(const char* path) {
  TRACE_SCOPE("CLastShadowTable::Load");
  Clear();
  const auto data = ReadDataFile(path, std::numeric_limits<std::size_t>::max());
  if (!data) return;
  Parse(std::string_view(reinterpret_cast<const char*>(data->data()), data->size()));
}

void CLastShadowTable::Parse(std::string_view text) {
  TRACE_SCOPE("CLastShadowTable::Parse");
  Clear();
  // Without a line break the header is the whole text, and the check below then gives no rows.
  const size_t headerEnd = std::min(text.find('\n'), text.size());
  const std::string_view header = text.substr(0, headerEnd);
  const int columns = static_cast<int>(std::count(header.begin(), header.end(), '\t')) + 1;
  if (columns < kColumns || headerEnd == text.size()) return;
  const std::string_view body = text.substr(headerEnd + 1);
  // A last line without a line break counts too: "a\nb" and "a\nb\n" both give two rows.
  const size_t rows = static_cast<size_t>(std::count(body.begin(), body.end(), '\n')) +
                      (body.empty() || body.back() == '\n' ? 0 : 1);
  TokenReader reader(body);
  for (size_t row = 0; row < rows; ++row) {
    LastShadowRow entry{};
    for (int column = 0; column < columns; ++column) {
      const std::string_view token = reader.Next();
      bool ok = true;
      if (column < 3) ok = ReadNumber(token, column == 0 ? entry.key : column == 1 ? entry.count : entry.cycle);
      else if (column < kColumns) ok = ReadNumber(token, entry.colours[column - 3]);
      else ok = !token.empty();
      // The row in progress is dropped and the rows before it stay.
      if (!ok) return;
    }
    m_rows.push_back(entry);
  }
}

const LastShadowRow* CLastShadowTable::Find(int key) const {
  for (const LastShadowRow& row : m_rows) {
    if (row.key == key) return &row;
  }
  return nullptr;
}
