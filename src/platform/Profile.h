// Private-profile INI files in place of the Win32 GetPrivateProfileStringA,
// GetPrivateProfileIntA and WritePrivateProfileStringA, with the Win32 reading rules: section
// and key names match without regard to ASCII case (a GBK character's trail byte is never
// folded), blanks around names and values are dropped (in the file and in the names a caller
// gives), a value in matching double or single
// quotes loses them, lines whose first non-blank character is ';' are comments, the first of
// repeated sections or keys counts, and anything missing gives the caller's default. Paths go
// through ResolvePath. Where this differs: a write replaces the file atomically (a temporary
// file beside it, flushed to disk, then renamed over it) so that a crash never leaves a
// half-written file; a write whose names or value would break the file's structure (a line
// break anywhere, '=' in a key, ']' in a section name) is refused instead of corrupting the
// file; the section and key listings of a null section or key are not offered.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Types.h"

// Copies the value (or the default, without its trailing blanks; null means "") into the
// buffer, cut to size - 1 characters and a zero, and returns the number of characters copied.
DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size,
                               LPCSTR fileName);
// The value's leading number: decimal with an optional sign, or hexadecimal after "0x". The
// default when the key is missing or its value is empty; 0 when the value does not start with
// a number.
UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName);
// Sets the key, creating the file, the section and the key as needed and keeping every other
// line as it was. A null value deletes the key, a null key deletes the whole section.
BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);

namespace platform {

// An INI document held line by line, so that a change touches only the lines it must. Serves
// the profile calls above and the registry file.
class CIniFile {
 public:
  // Loads a host file; a missing file gives an empty document. False (with the last error
  // set) when the file exists but cannot be read.
  bool Load(const std::string& hostPath);
  // Replaces the host file atomically. False (with the last error set) on failure, leaving
  // the previous file as it was.
  bool Save(const std::string& hostPath) const;

  std::optional<std::string> Get(const std::string& section, const std::string& key) const;
  bool HasSection(const std::string& section) const;
  // The names of every section, in file order.
  std::vector<std::string> Sections() const;
  // Each answers whether the document changed.
  bool Set(const std::string& section, const std::string& key, const std::string& value);
  bool AddSection(const std::string& section);
  bool EraseKey(const std::string& section, const std::string& key);
  bool EraseSection(const std::string& section);

  // Whether a name or value can be stored without changing the file's structure.
  static bool IsStorableSection(const std::string& section);
  static bool IsStorableKey(const std::string& key);
  static bool IsStorableValue(const std::string& value);

 private:
  struct Line {
    std::string text;
    std::string ending;  // "\r\n", "\n" or "" for a last line without one
  };
  // The lines [begin, end) of the first section with this name; begin is its header line.
  struct SectionRange {
    size_t begin;
    size_t end;
  };

  std::optional<SectionRange> FindSection(const std::string& section) const;
  std::optional<size_t> FindKey(const SectionRange& range, const std::string& key) const;
  std::string NewLineEnding() const;
  void AppendLine(std::string text);

  std::vector<Line> lines_;
};

}  // namespace platform
