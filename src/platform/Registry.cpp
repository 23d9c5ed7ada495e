/*
 * Emulates a small registry on top of an INI file, reading that file anew for each call that needs
 * it, so nothing but the open handles is kept in memory between calls. A handle is the address of
 * a heap record holding a full section name; opening or creating makes one, closing frees it, and
 * the other calls look it up before use. A change loads the document, edits it and saves it whole
 * under one mutex, so threads of this process cannot lose each other's edits. The processor key
 * bypasses the file: its values are computed when queried and writes to it are refused.
 */
#include "platform/Registry.h"

#include <strings.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "platform/Profile.h"
#include "platform/System.h"

namespace {

constexpr char kCpuKey[] = "HKEY_LOCAL_MACHINE\\HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";

struct OpenKey {
  std::string section;  // "<root>\<path>"
};

// Guards openKeys and each whole load-change-save sequence. It is not recursive, so the helpers
// below don't lock it themselves and rely on the exported functions holding it.
std::mutex registryMutex;
// Owns the live records. A handle from a caller is looked up here by address before it is
// dereferenced, so an unknown one is never followed.
std::set<OpenKey*> openKeys;

std::string RegistryFile() { return platform::UserConfigDir() + "/registry.ini"; }

bool SameKeyName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && ::strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

bool IsCpuKey(const std::string& section) { return SameKeyName(section, kCpuKey); }

// Whether `section` is the processor key or one of the keys above it.
bool IsOnCpuPath(const std::string& section) {
  // The character after the match must be a backslash, so only whole path components count:
  // "HKEY_LOCAL_MACHINE\HARDWARE" (27 characters) is followed by one and matches, while
  // "HKEY_LOCAL_MACHINE\HARD" is followed by 'W' and does not.
  const std::string cpu = kCpuKey;
  return section.size() <= cpu.size() && SameKeyName(section, cpu.substr(0, section.size())) &&
         (section.size() == cpu.size() || cpu[section.size()] == '\\');
}

// The section of a key below `key` (a root or an open key); nothing for an unknown handle.
std::optional<std::string> SectionFor(HKEY key, LPCSTR subKey) {
  std::string section;
  if (key == HKEY_LOCAL_MACHINE) {
    section = "HKEY_LOCAL_MACHINE";
  } else if (key == HKEY_CURRENT_USER) {
    section = "HKEY_CURRENT_USER";
  } else {
    auto* open = reinterpret_cast<OpenKey*>(key);
    if (openKeys.count(open) == 0) return std::nullopt;
    section = open->section;
  }
  std::string part;
  const std::string path = subKey != nullptr ? subKey : "";
  // Runs one step past the end so that the last component is added too. Empty components vanish:
  // "\A\\B\" below a root gives "<root>\A\B", and a null or empty sub key gives the key itself.
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '\\') {
      if (!part.empty()) section += "\\" + part;
      part.clear();
    } else {
      part += path[i];
    }
  }
  return section;
}

HKEY NewKey(std::string section) {
  auto key = std::make_unique<OpenKey>(OpenKey{std::move(section)});
  // Inserted while the unique_ptr still owns the record, so a throwing insert leaks nothing; after
  // release the set's entry is what RegCloseKey deletes.
  openKeys.insert(key.get());
  return reinterpret_cast<HKEY>(key.release());
}

bool Load(platform::CIniFile& file) { return file.Load(RegistryFile()); }

bool Save(const platform::CIniFile& file) {
  // The mkdir results are ignored because existing folders make them fail as well; a folder that
  // really could not be made shows up as a failed file.Save.
  const std::string folder = platform::UserConfigDir();
  // Create the config folder and its parents as needed.
  for (size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1)) {
    ::mkdir(folder.substr(0, slash).c_str(), 0700);
  }
  ::mkdir(folder.c_str(), 0700);
  return file.Save(RegistryFile());
}

// A stored value: its type and its bytes (REG_SZ without the zero).
struct Value {
  DWORD type;
  std::string bytes;
};

Value DwordValue(DWORD number) {
  return Value{REG_DWORD, std::string(reinterpret_cast<const char*>(&number), sizeof(number))};
}

// Needs exactly four bytes for REG_DWORD, which RegSetValueExA checks first. The text then takes 6
// + 8 characters and a zero, 15 of the 16 available.
std::string Encode(DWORD type, const std::string& bytes) {
  if (type == REG_DWORD) {
    DWORD number;
    std::memcpy(&number, bytes.data(), sizeof(number));
    char text[16];
    std::snprintf(text, sizeof(text), "dword:%08x", number);
    return text;
  }
  // The quotes keep leading and trailing blanks from being dropped by the INI rules, and the "sz:"
  // in front keeps the quotes themselves from being stripped as a matching pair.
  return "sz:\"" + bytes + "\"";
}

std::optional<Value> DecodeStored(const std::string& stored) {
  if (stored.rfind("dword:", 0) == 0) {
    return DwordValue(static_cast<DWORD>(std::strtoul(stored.c_str() + 6, nullptr, 16)));
  }
  // The least valid text is sz:"" with 5 characters; without the size check the opening quote of
  // sz:" would pass as the closing one. For sz:"ab" (7 characters) substr takes 2 from position 4.
  // Quotes inside the text need no escaping, as only the outer ones are removed.
  if (stored.rfind("sz:\"", 0) == 0 && stored.size() >= 5 && stored.back() == '"') {
    return Value{REG_SZ, stored.substr(4, stored.size() - 5)};
  }
  return std::nullopt;
}

std::optional<Value> CpuValue(const std::string& name) {
  const platform::CpuFacts facts = platform::GetCpuFacts();
  if (SameKeyName(name, "~MHz")) return DwordValue(facts.mhz);
  if (SameKeyName(name, "ProcessorNameString")) return Value{REG_SZ, facts.name};
  if (SameKeyName(name, "VendorIdentifier")) return Value{REG_SZ, facts.vendor};
  return std::nullopt;
}

// The unnamed default value is stored under "@", since null and "" both mean it; a value actually
// named "@" is therefore the same entry.
std::string ValueKey(LPCSTR valueName) {
  return valueName == nullptr || *valueName == '\0' ? "@" : valueName;
}

// Whether the key exists: it holds values, or it was created, or a key below it exists.
bool KeyExists(const platform::CIniFile& file, const std::string& section) {
  if (IsOnCpuPath(section) || file.HasSection(section)) return true;
  // The trailing backslash keeps a sibling from counting as a child: "A\BC" does not make "A\B"
  // exist.
  const std::string prefix = section + "\\";
  for (const std::string& name : file.Sections()) {
    if (name.size() > prefix.size() && SameKeyName(name.substr(0, prefix.size()), prefix)) return true;
  }
  return false;
}

}  // namespace

LSTATUS RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD /*options*/, REGSAM /*access*/, HKEY* result) {
  if (result == nullptr) return static_cast<LSTATUS>(ERROR_INVALID_PARAMETER);
  *result = nullptr;
  std::lock_guard lock(registryMutex);
  const auto section = SectionFor(key, subKey);
  if (!section) return static_cast<LSTATUS>(ERROR_INVALID_HANDLE);
  platform::CIniFile file;
  // Keys on the processor path open without touching the file. For others, an unreadable file is
  // answered like a missing key.
  if (!IsOnCpuPath(*section) && (!Load(file) || !KeyExists(file, *section))) {
    return static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND);
  }
  *result = NewKey(*section);
  return static_cast<LSTATUS>(ERROR_SUCCESS);
}

LSTATUS RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD /*reserved*/, LPSTR /*keyClass*/, DWORD /*options*/,
                        REGSAM /*access*/, void* /*securityAttributes*/, HKEY* result, DWORD* disposition) {
  if (result == nullptr) return static_cast<LSTATUS>(ERROR_INVALID_PARAMETER);
  *result = nullptr;
  std::lock_guard lock(registryMutex);
  const auto section = SectionFor(key, subKey);
  if (!section) return static_cast<LSTATUS>(ERROR_INVALID_HANDLE);
  if (!platform::CIniFile::IsStorableSection(*section)) return static_cast<LSTATUS>(ERROR_INVALID_PARAMETER);
  platform::CIniFile file;
  if (!Load(file)) return static_cast<LSTATUS>(ERROR_ACCESS_DENIED);
  // True for the processor key and its parents, so creating those just opens them and writes
  // nothing to the file.
  const bool exists = KeyExists(file, *section);
  if (!exists) {
    file.AddSection(*section);
    if (!Save(file)) return static_cast<LSTATUS>(ERROR_ACCESS_DENIED);
  }
  if (disposition != nullptr) *disposition = exists ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
  *result = NewKey(*section);
  return static_cast<LSTATUS>(ERROR_SUCCESS);
}

LSTATUS RegSetValueExA(HKEY key, LPCSTR valueName, DWORD /*reserved*/, DWORD type, const BYTE* data, DWORD size) {
  std::lock_guard lock(registryMutex);
  auto* open = reinterpret_cast<OpenKey*>(key);
  // The two root handles are not in the set, so values cannot be set directly on a root constant.
  if (openKeys.count(open) == 0) return static_cast<LSTATUS>(ERROR_INVALID_HANDLE);
  if (IsOnCpuPath(open->section)) return static_cast<LSTATUS>(ERROR_ACCESS_DENIED);
  std::string bytes;
  if (type == REG_SZ) {
    const char* text = reinterpret_cast<const char*>(data);
    // Stops at the first zero or at size, whichever comes first, so text without a terminator is
    // not read past its end.
    bytes = data == nullptr ? std::string() : std::string(text, ::strnlen(text, size));
  } else if (type == REG_DWORD && data != nullptr && size == sizeof(DWORD)) {
    bytes.assign(reinterpret_cast<const char*>(data), sizeof(DWORD));
  } else {
    return static_cast<LSTATUS>(ERROR_INVALID_PARAMETER);
  }
  const std::string name = ValueKey(valueName);
  const std::string encoded = Encode(type, bytes);
  if (!platform::CIniFile::IsStorableKey(name) || !platform::CIniFile::IsStorableValue(encoded)) {
    return static_cast<LSTATUS>(ERROR_INVALID_PARAMETER);
  }
  platform::CIniFile file;
  if (!Load(file)) return static_cast<LSTATUS>(ERROR_ACCESS_DENIED);
  // Set answers false when the document did not change, which skips rewriting the file.
  if (file.Set(open->section, name, encoded) && !Save(file)) return static_cast<LSTATUS>(ERROR_ACCESS_DENIED);
  return static_cast<LSTATUS>(ERROR_SUCCESS);
}

LSTATUS RegQueryValueExA(HKEY key, LPCSTR valueName, DWORD* /*reserved*/, DWORD* type, BYTE* data, DWORD* size) {
  if (data != nullptr && size == nullptr) return static_cast<LSTATUS>(ERROR_INVALID_PARAMETER);
  std::optional<Value> value;
  {
    // The lock covers only the lookup; value is a local copy, so the caller's buffers are filled
    // after it is released.
    std::lock_guard lock(registryMutex);
    auto* open = reinterpret_cast<OpenKey*>(key);
    if (openKeys.count(open) == 0) return static_cast<LSTATUS>(ERROR_INVALID_HANDLE);
    if (IsCpuKey(open->section)) {
      value = CpuValue(ValueKey(valueName));
    } else {
      platform::CIniFile file;
      if (Load(file)) {
        if (const auto stored = file.Get(open->section, ValueKey(valueName))) value = DecodeStored(*stored);
      }
    }
  }
  if (!value) return static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND);
  // Counts the terminator that is not stored: "abc" needs 4 bytes. When the buffer is smaller,
  // type and size are still reported but data is left untouched.
  const DWORD needed = static_cast<DWORD>(value->bytes.size() + (value->type == REG_SZ ? 1 : 0));
  if (type != nullptr) *type = value->type;
  if (data == nullptr) {
    if (size != nullptr) *size = needed;
    return static_cast<LSTATUS>(ERROR_SUCCESS);
  }
  if (*size < needed) {
    *size = needed;
    return static_cast<LSTATUS>(ERROR_MORE_DATA);
  }
  std::memcpy(data, value->bytes.data(), value->bytes.size());
  if (value->type == REG_SZ) data[value->bytes.size()] = 0;
  *size = needed;
  return static_cast<LSTATUS>(ERROR_SUCCESS);
}

LSTATUS RegCloseKey(HKEY key) {
  if (key == HKEY_LOCAL_MACHINE || key == HKEY_CURRENT_USER) return static_cast<LSTATUS>(ERROR_SUCCESS);
  std::lock_guard lock(registryMutex);
  auto* open = reinterpret_cast<OpenKey*>(key);
  // Erasing by address first proves the handle was live before it is deleted.
  if (openKeys.erase(open) == 0) return static_cast<LSTATUS>(ERROR_INVALID_HANDLE);
  delete open;
  return static_cast<LSTATUS>(ERROR_SUCCESS);
}
