/*
 * Searches, cuts, measures and formats GBK text one character at a time. Two walks are used: the
 * searches step with GbkCharSize inside an explicit end, while cutting and measuring take any byte
 * of 0x80 or more as the start of a pair. STRLEN and the line cutter share CharWidth, so a
 * measured width agrees with where lines are broken. Functions built on GbkNextChar must handle a
 * pointer that does not move, its sign for the end or for a lone lead byte.
 */
#include "core/TextHelpers.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/Trace.h"

namespace {

bool IsHighByte(char c) { return static_cast<BYTE>(c) >= 0x80; }

// Width of one character in the walk of STRLEN and the line cutter.
int CharWidth(const char* begin, const char* next, int fullWidth) {
  if (next - begin == 1) return fullWidth / 2;
  if (static_cast<BYTE>(*begin) == kIconLeadByte) return kIconCodeWidth;
  // Exactly two single-byte widths: 7 and 14 in font 2, 6 and 12 in font 1.
  return (fullWidth / 2) * 2;
}

}  // namespace

const char* GbkNextChar(const char* text) {
  if (*text == '\0') return text;
  if (!IsHighByte(*text)) return text + 1;
  return text[1] == '\0' ? text : text + 2;
}

char* GbkNextChar(char* text) {
  return const_cast<char*>(GbkNextChar(static_cast<const char*>(text)));
}

// Complete pairs are skipped unseen. A high byte that forms no pair passes as a single byte and
// the byte after it is tested by itself, so 0x81 followed by '/' is still refused. An empty text
// passes.
bool IsRequestField(std::string_view text) {
  const char* end = text.data() + text.size();
  for (const char* p = text.data(); p < end;) {
    const int size = GbkCharSize(p, end);
    if (size == 1) {
      const BYTE c = static_cast<BYTE>(*p);
      if (c < 0x20 || c == 0x7F || c == '/') return false;
    }
    p += size;
  }
  return true;
}

std::optional<std::string> JoinRequestFields(std::initializer_list<std::string_view> fields) {
  std::string body;
  for (const std::string_view& field : fields) {
    if (!IsRequestField(field)) return std::nullopt;
    // Compares addresses, not contents, so an empty first field still gets its slash: "" and "a"
    // give "/a".
    if (&field != fields.begin()) body += '/';
    body += field;
  }
  return body;
}

const char* GbkFind(const char* begin, const char* end, char ch) {
  const char* p = begin;
  while (p < end && *p != ch) p += GbkCharSize(p, end);
  return p < end ? p : end;
}

std::string GbkReplaceAll(std::string_view text, std::string_view token, std::string_view with) {
  std::string result;
  // An empty token would match at every step without moving p, and the loop would not end.
  if (token.empty()) return std::string(text);
  const char* const end = text.data() + text.size();
  const char* p = text.data();
  while (p < end) {
    if (static_cast<std::size_t>(end - p) >= token.size() && std::string_view(p, token.size()) == token) {
      result.append(with);
      p += token.size();
    } else {
      const int size = GbkCharSize(p, end);
      result.append(p, static_cast<std::size_t>(size));
      p += size;
    }
  }
  return result;
}

bool GbkContains(std::string_view text, std::string_view token) {
  const char* const end = text.data() + text.size();
  // The length test comes before the view is formed, so the comparison stays inside the text; an
  // empty token matches at once, even in an empty text.
  for (const char* p = text.data(); static_cast<std::size_t>(end - p) >= token.size(); p += GbkCharSize(p, end)) {
    if (std::string_view(p, token.size()) == token) return true;
  }
  return false;
}

bool StartsWithClosingMark(std::string_view text) {
  static constexpr std::string_view kMarks[] = {"，", "。", "、", "；", "：", "！", "？", "）", "》", "」", "』", "”", "’", "…",
                                                ",", ".", ";", ":", "!", "?", ")", "]"};
  return std::ranges::any_of(kMarks, [text](std::string_view mark) { return text.starts_with(mark); });
}

std::size_t GbkFitLength(std::string_view text, std::size_t n) {
  if (text.size() <= n) return text.size();
  std::size_t i = 0;
  while (i < n) {
    if (!IsHighByte(text[i])) {
      ++i;
    } else if (i + 1 == n) {
      // For one ASCII byte followed by two pairs, n = 2 gives 1, while n = 3 ends exactly after
      // the first pair and gives 3.
      return i;  // the pair would be split
    } else {
      i += 2;
    }
  }
  return n;
}

int GbkTruncate(char* text, int n) {
  TRACE_SCOPE("GbkTruncate");
  if (n < 0) n = 0;
  // Whether the text is longer than n and where to cut it are both decided within its first
  // n + 1 bytes: a full fixed field needs no terminator.
  const std::size_t length = strnlen(text, static_cast<std::size_t>(n) + 1);
  const std::size_t kept = GbkFitLength(std::string_view(text, length), static_cast<std::size_t>(n));
  text[kept] = '\0';
  return static_cast<int>(kept);
}

bool IsAllBlank(const char* text, int n) {
  if (text == nullptr) return false;
  // A terminator counts as a non-blank and stops the scan with false; n of 0 or less gives true.
  for (int i = 0; i < n; ++i) {
    if (text[i] != ' ') return false;
  }
  return true;
}

int StrWidthTo(const char* text, const char* end, int font) {
  TRACE_SCOPE("StrWidthTo");
  if (text == nullptr) return 0;
  const int fullWidth = FontFullWidth(font);
  int width = 0;
  const char* p = text;
  while (p < end && *p != '\0') {
    const char* next = GbkNextChar(p);
    // A lone lead byte before the terminator ends the measuring and adds no width. A pair that
    // starts before end is counted whole, even when end falls between its two bytes.
    if (next == p) break;
    width += CharWidth(p, next, fullWidth);
    p = next;
  }
  return width;
}

int STRLEN(const char* text, int font) {
  if (text == nullptr) return 0;
  return StrWidthTo(text, text + std::strlen(text), font);
}

void ParseStringToMultiLine(const char* text, int width, int font, std::vector<std::string>& lines) {
  TRACE_SCOPE("ParseStringToMultiLine");
  lines.clear();
  if (text == nullptr || width <= 0) return;
  const int fullWidth = FontFullWidth(font);
  std::string line;
  int lineWidth = 0;
  auto endLine = [&] {
    if (!line.empty()) lines.push_back(line);
    line.clear();
    lineWidth = 0;
  };
  const char* p = text;
  while (*p != '\0') {
    if (*p == '\r' || *p == '\n') {
      endLine();
      // CR LF is taken as one break. Reading p[1] is within the text because p[0] is not the
      // terminator.
      p += (p[0] == '\r' && p[1] == '\n') ? 2 : 1;
      continue;
    }
    const char* next = GbkNextChar(p);
    if (next == p) break;
    const int charWidth = CharWidth(p, next, fullWidth);
    // In font 1 a width of 30 holds five ASCII characters of 6 pixels, and the sixth starts a new
    // line. The test for an empty line lets a character wider than the whole width stand on a line
    // of its own.
    if (lineWidth + charWidth > width && !line.empty()) endLine();
    line.append(p, next);
    lineWidth += charWidth;
    p = next;
  }
  endLine();
}

int LimitLineBreaks(const char* text, std::string& output) {
  TRACE_SCOPE("LimitLineBreaks");
  output.clear();
  if (text == nullptr) return 0;
  int breaks = 0;
  const char* p = text;
  while (*p != '\0') {
    if (p[0] == '#' && p[1] == 'r') {
      // Breaks beyond the limit are dropped from the output but still counted, so the result can
      // exceed kMaxLineBreaks.
      if (++breaks <= kMaxLineBreaks) output.append(p, 2);
      p += 2;
      continue;
    }
    // Both bytes are consumed together; otherwise the second '#' of "##r" would be taken for the
    // start of a break code.
    if (p[0] == '#' && p[1] == '#') {
      output.append(p, 2);
      p += 2;
      continue;
    }
    const char* next = GbkNextChar(p);
    if (next == p) next = p + 1;  // a lone lead byte at the end is kept as it is
    output.append(p, next);
    p = next;
  }
  return breaks;
}

std::string Fmt(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list measure;
  // Measuring uses up an argument list, so it works on a copy and args stays fresh for the real
  // formatting.
  va_copy(measure, args);
  const int length = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  std::string text;
  // A formatting error gives a negative length and, like an empty result, returns an empty string.
  if (length > 0) {
    text.resize(static_cast<std::size_t>(length));
    std::vsnprintf(text.data(), text.size() + 1, format, args);
  }
  va_end(args);
  return text;
}
