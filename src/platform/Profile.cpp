/*
 * Reads and writes INI settings behind the Win32 profile calls. Each call loads the whole file
 * into a list of lines, works on that list and, after a change, writes it all back; nothing is
 * cached between calls. Lines are kept as raw text and parsed again at each lookup, so comments,
 * blank lines and unrecognised lines survive a rewrite. The profile calls hold one process-wide
 * lock from load to save.
 */
#include "platform/Profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>

#include "platform/Files.h"
#include "platform/System.h"

namespace platform {
namespace {

// Settings files are small; anything larger is not one of ours and is not read.
constexpr std::streamoff kMaxFileSize = 16 * 1024 * 1024;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

// Removes one pair of matching quotes, which keeps blanks inside them: '" a "' gives ' a ' with
// its spaces. A lone or mismatched quote stays part of the value.
std::string Unquote(std::string value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// Compares names without regard to ASCII case; both bytes of a GBK character compare exactly.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const unsigned char x = static_cast<unsigned char>(a[i]);
    const unsigned char y = static_cast<unsigned char>(b[i]);
    // A GBK lead byte. The trail byte that follows can have the value of an ASCII letter, so
    // folding its case would make two different characters equal.
    if (x >= 0x81 && x <= 0xFE && i + 1 < a.size()) {
      if (x != y || a[i + 1] != b[i + 1]) return false;
      ++i;
    } else if (std::tolower(x) != std::tolower(y)) {
      return false;
    }
  }
  return true;
}

// What one line of an INI file says.
struct ParsedLine {
  enum Kind { kOther, kSection, kEntry } kind = kOther;
  std::string name;   // section or key
  std::string value;  // entries only, trimmed and unquoted
};

// Lines that are blank, start with ';', lack '=' or have no name before it come back as kOther. A
// ';' later in an entry is part of the value, as there are no trailing comments.
ParsedLine Parse(const std::string& text) {
  ParsedLine parsed;
  const std::string line = Trim(text);
  if (line.empty() || line.front() == ';') return parsed;
  if (line.front() == '[') {
    const size_t close = line.find(']');
    parsed.kind = ParsedLine::kSection;
    // The name starts at index 1, so its length is close - 1: in "[abc]" the bracket is at 4 and
    // the length is 3. Without a closing bracket the rest of the line is the name.
    parsed.name = Trim(std::string_view(line).substr(1, close == std::string::npos ? std::string::npos : close - 1));
    return parsed;
  }
  const size_t equals = line.find('=');
  if (equals == std::string::npos) return parsed;
  parsed.name = Trim(std::string_view(line).substr(0, equals));
  if (parsed.name.empty()) return parsed;
  parsed.kind = ParsedLine::kEntry;
  parsed.value = Unquote(Trim(std::string_view(line).substr(equals + 1)));
  return parsed;
}

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

// One lock for every profile file of the process, so that two threads never lose each other's
// changes to the same file.
std::mutex profileMutex;

}  // namespace

// Replaces the document with the file's lines. On failure it returns false with the last error
// set, and the document is empty.
bool CIniFile::Load(const std::string& hostPath) {
  lines_.clear();
  std::ifstream in(hostPath, std::ios::binary);
  if (!in) {
    struct stat st;
    if (::stat(hostPath.c_str(), &st) != 0) return true;  // a missing file is an empty document
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0 || size > kMaxFileSize) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return false;
  }
  in.seekg(0, std::ios::beg);
  std::string content(static_cast<size_t>(size), '\0');
  in.read(content.data(), size);
  content.resize(static_cast<size_t>(in.gcount()));
  size_t start = 0;
  while (start < content.size()) {
    const size_t newline = content.find('\n', start);
    if (newline == std::string::npos) {
      // A last line without a newline is kept with an empty ending; code that adds a line after it
      // must first give it one.
      lines_.push_back({content.substr(start), ""});
      break;
    }
    // Each line remembers its own ending so that mixed files are written back unchanged. For
    // "a=1\r\nb" the newline is at 4 and the text ends at 3, giving "a=1" with "\r\n", then "b"
    // with no ending.
    const bool crlf = newline > start && content[newline - 1] == '\r';
    const size_t textEnd = crlf ? newline - 1 : newline;
    lines_.push_back({content.substr(start, textEnd - start), crlf ? "\r\n" : "\n"});
    start = newline + 1;
  }
  return true;
}

// Writes a temporary file and renames it over the target, so a reader sees either the old or the
// new content and a failed write leaves the old file in place. The temporary lies in the same
// folder because a rename cannot cross file systems.
bool CIniFile::Save(const std::string& hostPath) const {
  std::string content;
  for (const Line& line : lines_) content += line.text + line.ending;

  std::string temporary = hostPath + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : ERROR_ACCESS_DENIED);
    return false;
  }
  struct stat previous;
  // mkstemp creates the file for its owner only, so the permissions of the file being replaced are
  // carried over, or 0644 is used for a new one.
  const mode_t mode = ::stat(hostPath.c_str(), &previous) == 0 ? (previous.st_mode & 07777) : 0644;
  bool ok = ::fchmod(fd, mode) == 0;
  // A write may take only part of the data or be interrupted by a signal; the loop continues from
  // the bytes already accepted.
  for (size_t written = 0; ok && written < content.size();) {
    const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) written += static_cast<size_t>(n);
  }
  // The data must reach the disk before the rename, or a crash could leave the final name on an
  // incomplete file.
  ok = ok && ::fsync(fd) == 0;
  // The close comes first in the expression so that the descriptor is released even after an
  // earlier failure.
  ok = (::close(fd) == 0) && ok;
  ok = ok && ::rename(temporary.c_str(), hostPath.c_str()) == 0;
  if (!ok) {
    ::unlink(temporary.c_str());
    SetLastError(ERROR_WRITE_FAULT);
    return false;
  }
  // Make the rename itself durable.
  const size_t slash = hostPath.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : hostPath.substr(0, slash));
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

// The range runs from the header line up to, but not including, the next header or the end of the
// file: for the lines "[a]", "x=1", "[b]", section a is 0 to 2. When a name occurs twice, the
// first section wins.
std::optional<CIniFile::SectionRange> CIniFile::FindSection(const std::string& section) const {
  const std::string name = Trim(section);
  for (size_t i = 0; i < lines_.size(); ++i) {
    const ParsedLine parsed = Parse(lines_[i].text);
    if (parsed.kind != ParsedLine::kSection || !SameName(parsed.name, name)) continue;
    size_t end = i + 1;
    while (end < lines_.size() && Parse(lines_[end].text).kind != ParsedLine::kSection) ++end;
    return SectionRange{i, end};
  }
  return std::nullopt;
}

// Skips the header line and returns an index into lines_, not an offset within the section. The
// first of duplicate keys wins.
std::optional<size_t> CIniFile::FindKey(const SectionRange& range, const std::string& key) const {
  const std::string name = Trim(key);
  for (size_t i = range.begin + 1; i < range.end; ++i) {
    const ParsedLine parsed = Parse(lines_[i].text);
    if (parsed.kind == ParsedLine::kEntry && SameName(parsed.name, name)) return i;
  }
  return std::nullopt;
}

// Follows the first line that has an ending, so added lines match the file; a document without one
// gets "\r\n".
std::string CIniFile::NewLineEnding() const {
  for (const Line& line : lines_) {
    if (!line.ending.empty()) return line.ending;
  }
  return "\r\n";
}

void CIniFile::AppendLine(std::string text) {
  const std::string ending = NewLineEnding();
  // Without this, the new text would join an unterminated last line.
  if (!lines_.empty() && lines_.back().ending.empty()) lines_.back().ending = ending;
  lines_.push_back({std::move(text), ending});
}

std::optional<std::string> CIniFile::Get(const std::string& section, const std::string& key) const {
  const auto range = FindSection(section);
  if (!range) return std::nullopt;
  const auto index = FindKey(*range, key);
  if (!index) return std::nullopt;
  return Parse(lines_[*index].text).value;
}

bool CIniFile::HasSection(const std::string& section) const { return FindSection(section).has_value(); }

std::vector<std::string> CIniFile::Sections() const {
  std::vector<std::string> names;
  for (const Line& line : lines_) {
    ParsedLine parsed = Parse(line.text);
    if (parsed.kind == ParsedLine::kSection) names.push_back(std::move(parsed.name));
  }
  return names;
}

// Returns whether the document changed, which tells the caller if a save is needed. The value is
// stored as given, while Get trims it and removes outer quotes.
bool CIniFile::Set(const std::string& section, const std::string& key, const std::string& value) {
  const std::string text = Trim(key) + "=" + value;
  const auto range = FindSection(section);
  if (!range) {
    AppendLine("[" + Trim(section) + "]");
    AppendLine(text);
    return true;
  }
  if (const auto index = FindKey(*range, key)) {
    // Compares the whole raw line, so "Key = 1" is rewritten to "Key=1" although both read back
    // the same.
    if (lines_[*index].text == text) return false;
    lines_[*index].text = text;
    return true;
  }
  // After the section's last entry, so that comments and blank lines that close it stay last.
  size_t insertAt = range->begin + 1;
  // For the lines "[a]", "x=1", ";note" starting at index 0, the entry at 1 sets insertAt to 2,
  // ahead of the note. A section without entries gets the key right below its header.
  for (size_t i = range->begin + 1; i < range->end; ++i) {
    if (Parse(lines_[i].text).kind == ParsedLine::kEntry) insertAt = i + 1;
  }
  const std::string ending = NewLineEnding();
  if (lines_[insertAt - 1].ending.empty()) lines_[insertAt - 1].ending = ending;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), Line{text, ending});
  return true;
}

bool CIniFile::AddSection(const std::string& section) {
  if (HasSection(section)) return false;
  AppendLine("[" + Trim(section) + "]");
  return true;
}

bool CIniFile::EraseKey(const std::string& section, const std::string& key) {
  const auto range = FindSection(section);
  if (!range) return false;
  const auto index = FindKey(*range, key);
  if (!index) return false;
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*index));
  return true;
}

// Removes the header and everything up to the next header, comments included. A later section of
// the same name stays and is then the one found.
bool CIniFile::EraseSection(const std::string& section) {
  const auto range = FindSection(section);
  if (!range) return false;
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(range->begin),
               lines_.begin() + static_cast<std::ptrdiff_t>(range->end));
  return true;
}

// A ']' would end the name early when the line is read back, and a line break would split the
// header in two.
bool CIniFile::IsStorableSection(const std::string& section) {
  return !HasLineBreak(section) && section.find(']') == std::string::npos;
}

// Accepts only keys that Parse would read back as the same entry: an '=' would move the split, and
// a leading '[' or ';' would turn the line into a header or a comment.
bool CIniFile::IsStorableKey(const std::string& key) {
  const std::string trimmed = Trim(key);
  return !trimmed.empty() && !HasLineBreak(key) && key.find('=') == std::string::npos && trimmed.front() != '[' &&
         trimmed.front() != ';';
}

bool CIniFile::IsStorableValue(const std::string& value) { return !HasLineBreak(value); }

namespace {

// The value of a key, or nothing when the file, section or key is missing.
std::optional<std::string> ReadProfileValue(LPCSTR section, LPCSTR key, LPCSTR fileName) {
  // A null section or key does not list names here; it counts as a missing value, so the caller's
  // default applies.
  if (section == nullptr || key == nullptr || fileName == nullptr) return std::nullopt;
  CIniFile file;
  std::lock_guard lock(profileMutex);
  if (!file.Load(ResolvePath(fileName))) return std::nullopt;
  return file.Get(section, key);
}

// A leading number, decimal with an optional sign or hexadecimal after "0x"; 32-bit wrap-around
// like the original.
std::optional<UINT> LeadingNumber(const std::string& text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  UINT base = 10;
  // The prefix counts only when a hex digit follows; "0xg" is read as decimal and gives 0,
  // stopping at the 'x'.
  if (i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
      std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
    base = 16;
    i += 2;
  }
  UINT result = 0;
  size_t digits = 0;
  for (; i < text.size(); ++i, ++digits) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    UINT digit;
    if (std::isdigit(c)) {
      digit = c - '0';
    } else if (base == 16 && std::isxdigit(c)) {
      digit = static_cast<UINT>(std::tolower(c) - 'a' + 10);
    } else {
      break;
    }
    // For "-12abc" the result goes 1, then 12, stops at 'a' and is negated to 4294967284, the
    // unsigned form of -12.
    result = result * base + digit;
  }
  if (digits == 0) return std::nullopt;
  return negative ? 0u - result : result;
}

}  // namespace

}  // namespace platform

// Returns the number of characters copied, without the zero. A missing value falls back to the
// default with its trailing blanks removed, or to empty text when the default is null.
DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size,
                               LPCSTR fileName) {
  if (buffer == nullptr || size == 0) return 0;
  std::optional<std::string> value = platform::ReadProfileValue(section, key, fileName);
  if (!value) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    std::string fallback = defaultValue != nullptr ? defaultValue : "";
    while (!fallback.empty() && platform::IsBlank(fallback.back())) fallback.pop_back();
    value = std::move(fallback);
  }
  // One byte is reserved for the zero: with size 4, "hello" is cut to "hel" and 3 is returned.
  const size_t length = std::min<size_t>(value->size(), size - 1);
  std::memcpy(buffer, value->data(), length);
  buffer[length] = '\0';
  return static_cast<DWORD>(length);
}

// The default covers a missing or empty value only; text that does not start with a number gives
// 0.
UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName) {
  const std::optional<std::string> value = platform::ReadProfileValue(section, key, fileName);
  if (!value || value->empty()) return static_cast<UINT>(defaultValue);
  return platform::LeadingNumber(*value).value_or(0);
}

// A null key erases the whole section and a null value erases the key. Names and values that could
// not be read back from a single line are refused before the file is touched.
BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
  using platform::CIniFile;
  if (section == nullptr || fileName == nullptr || !CIniFile::IsStorableSection(section) ||
      (key != nullptr && !CIniFile::IsStorableKey(key)) || (value != nullptr && !CIniFile::IsStorableValue(value))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::string hostPath = platform::ResolvePath(fileName);
  // Held from load to save, so that another thread's change cannot fall between the two and be
  // overwritten.
  std::lock_guard lock(platform::profileMutex);
  CIniFile file;
  if (!file.Load(hostPath)) return FALSE;
  bool changed;
  if (key == nullptr) {
    changed = file.EraseSection(section);
  } else if (value == nullptr) {
    changed = file.EraseKey(section, key);
  } else {
    changed = file.Set(section, key, value);
  }
  // An unchanged document is a success without a write, so erasing a key that does not exist
  // returns TRUE and creates no file.
  return !changed || file.Save(hostPath) ? TRUE : FALSE;
}
