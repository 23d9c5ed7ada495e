/*
 * Carries out Win32-style file calls with POSIX ones, taking GBK paths and, in the Win32-style
 * calls, reporting failure through SetLastError. ResolvePath does the central work: it splits a
 * path, converts the parts to UTF-8 and matches each against the disk without regard to ASCII
 * case. A search reads its folder once in FindFirstFileA, keeps the sorted matches in a FindState
 * and hands out one per call. The set openFinds, guarded by findMutex, records which handles are
 * live until FindClose.
 */
#include "platform/Files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "platform/Encoding.h"

namespace platform {
namespace {

bool IsGbkLead(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Splits a GBK path at '\' and '/', stepping over both bytes of a double-byte character.
// Empty components (doubled separators) are dropped.
std::vector<std::string> SplitGbkPath(std::string_view path) {
  std::vector<std::string> parts;
  std::string current;
  for (size_t i = 0; i < path.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(path[i]);
    // The second byte of a GBK character can have the value of '\', so the pair is taken whole
    // before separators are tested. A four-byte GB18030 character passes as two such pairs. A lead
    // byte at the very end has no partner and is kept alone.
    if (IsGbkLead(c) && i + 1 < path.size()) {
      current += path[i];
      current += path[++i];
    } else if (c == '\\' || c == '/') {
      if (!current.empty()) parts.push_back(std::move(current));
      // A moved-from string has an unspecified value, so it is cleared before the next component
      // is collected.
      current.clear();
    } else {
      current += path[i];
    }
  }
  if (!current.empty()) parts.push_back(std::move(current));
  return parts;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const unsigned char x = static_cast<unsigned char>(a[i]);
    const unsigned char y = static_cast<unsigned char>(b[i]);
    // Case is folded for ASCII alone; bytes of multibyte characters must be identical, whatever
    // the locale.
    if (x != y && !(x < 0x80 && y < 0x80 && std::tolower(x) == std::tolower(y))) return false;
  }
  return true;
}

// Joins a host folder ("" for the working folder, "/" for the root) and a name.
std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool Exists(const std::string& hostPath) {
  struct stat st;
  // lstat looks at the entry itself, so a link whose target is gone still counts as existing.
  return ::lstat(hostPath.c_str(), &st) == 0;
}

// The name of the entry of `folder` that matches `name` without regard to case: the exact name
// when it exists, else the first match in sorted order, else `name` itself.
std::string MatchComponent(const std::string& folder, const std::string& name) {
  if (Exists(JoinPath(folder, name))) return name;
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  // An unreadable or missing folder leaves the name unchanged, and the caller's own file call then
  // reports the error.
  if (dir == nullptr) return name;
  std::string best;
  while (const dirent* entry = ::readdir(dir)) {
    // Keeping the smallest match makes the choice independent of the order in which readdir lists
    // the entries.
    if (EqualsIgnoringAsciiCase(entry->d_name, name) && (best.empty() || best > entry->d_name)) {
      best = entry->d_name;
    }
  }
  ::closedir(dir);
  return best.empty() ? name : best;
}

// Windows wildcards: '*' any run of characters, '?' one character, everything else itself
// without regard to ASCII case.
bool MatchesWildcard(std::string_view pattern, std::string_view name) {
  size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || EqualsIgnoringAsciiCase(pattern.substr(p, 1), name.substr(n, 1)))) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      // On a mismatch the latest '*' takes in one more character and matching resumes behind it.
      // For "*ab" against "aab", 'b' fails on the second 'a'; the retry from there matches both
      // remaining characters.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Pattern left over after trailing stars means the name was too short, as with "a?" against "a".
  return p == pattern.size();
}

// Copies text to a caller's buffer of `size` bytes the Win32 way used by the path queries.
DWORD CopyOutWithRequiredSize(const std::string& text, LPSTR buffer, DWORD size) {
  // The return value tells the two outcomes apart: "abc" with size 3 returns 4, the room needed
  // with the null, and copies nothing; with size 4 it returns 3, the length without it.
  if (buffer == nullptr || text.size() + 1 > size) return static_cast<DWORD>(text.size() + 1);
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return static_cast<DWORD>(text.size());
}

void SetErrorFromErrno(int err) {
  switch (err) {
    case ENOENT: SetLastError(ERROR_FILE_NOT_FOUND); break;
    case ENOTDIR: SetLastError(ERROR_PATH_NOT_FOUND); break;
    case EEXIST: SetLastError(ERROR_ALREADY_EXISTS); break;
    case EACCES:
    case EPERM:
    case EROFS: SetLastError(ERROR_ACCESS_DENIED); break;
    case ENOTEMPTY: SetLastError(ERROR_DIR_NOT_EMPTY); break;
    default: SetLastError(ERROR_INVALID_PARAMETER); break;
  }
}

FILETIME ToFileTime(const timespec& t) {
  // 100-nanosecond intervals since 1601-01-01.
  const std::uint64_t epochOffset = 116444736000000000ULL;
  // Seconds and nanoseconds are both brought to 100-nanosecond ticks: 1.5 seconds add 15000000 to
  // the offset. The sum is then split into two 32-bit halves.
  const std::uint64_t ticks = epochOffset + static_cast<std::uint64_t>(t.tv_sec) * 10000000ULL +
                              static_cast<std::uint64_t>(t.tv_nsec) / 100;
  return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

DWORD AttributesOf(const struct stat& st) {
  DWORD attributes = 0;
  if (S_ISDIR(st.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
  // Only the owner's write bit counts, whichever user runs the program.
  if ((st.st_mode & S_IWUSR) == 0) attributes |= FILE_ATTRIBUTE_READONLY;
  // The normal attribute stands alone, as the value for an entry with no other attribute.
  return attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
}

// An open search: the matching entries of one folder, handed out one by one.
struct FindState {
  std::string folder;
  std::vector<std::string> names;  // host names, sorted
  size_t next = 0;
};

std::mutex findMutex;
std::set<FindState*> openFinds;

FindState* LookUpFind(HANDLE find) {
  std::lock_guard lock(findMutex);
  auto* state = static_cast<FindState*>(find);
  // The handle is looked up by its pointer value before anything reads through it, so one that
  // isn't in the set yields null.
  return openFinds.count(state) != 0 ? state : nullptr;
}

// Fills `data` with the next entry that can still be described; false when none is left.
bool NextFound(FindState& state, WIN32_FIND_DATAA* data) {
  while (state.next < state.names.size()) {
    const std::string& name = state.names[state.next++];
    struct stat st;
    // The position has already moved on, so an entry deleted since the listing, or a link without
    // a target, is skipped and not tried again.
    if (::stat(JoinPath(state.folder, name).c_str(), &st) != 0) continue;
    // Zeroing the record also ends cFileName with a null, since at most MAX_PATH - 1 bytes are
    // copied into it.
    std::memset(data, 0, sizeof(*data));
    data->dwFileAttributes = AttributesOf(st);
    data->ftCreationTime = ToFileTime(st.st_ctim);
    data->ftLastAccessTime = ToFileTime(st.st_atim);
    data->ftLastWriteTime = ToFileTime(st.st_mtim);
    const auto size = static_cast<std::uint64_t>(st.st_size);
    // The size is split across two fields: 5368709120 bytes give high 1 and low 1073741824.
    data->nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data->nFileSizeLow = static_cast<DWORD>(size);
    const std::string gbk = Utf8ToGbkFileName(name);
    const size_t length = std::min<size_t>(gbk.size(), MAX_PATH - 1);
    std::memcpy(data->cFileName, gbk.data(), length);
    return true;
  }
  return false;
}

}  // namespace

std::string ResolvePath(std::string_view gbkPath) {
  if (gbkPath.empty()) return {};
  const bool absolute = gbkPath.front() == '\\' || gbkPath.front() == '/';
  // Splitting drops a final separator, so it is noted here and put back at the end.
  const bool trailingSeparator = FileNameOffset(gbkPath) == gbkPath.size();
  std::string resolved = absolute ? "/" : "";
  for (const std::string& gbkPart : SplitGbkPath(gbkPath)) {
    const std::string part = IsAscii(gbkPart) ? gbkPart : GbkToUtf8(gbkPart);
    // Parts are matched from left to right, each in the folder resolved so far. A part with no
    // match keeps its given spelling, which lets callers create new names.
    const std::string name = (part == "." || part == "..") ? part : MatchComponent(resolved, part);
    resolved = JoinPath(resolved, name);
  }
  if (trailingSeparator && !resolved.empty() && resolved.back() != '/') resolved += '/';
  return resolved;
}

std::size_t FileNameOffset(std::string_view gbkPath) {
  size_t start = 0;
  for (size_t i = 0; i < gbkPath.size(); ++i) {
    if (IsGbkLead(static_cast<unsigned char>(gbkPath[i])) && i + 1 < gbkPath.size()) {
      ++i;
    } else if (gbkPath[i] == '\\' || gbkPath[i] == '/') {
      // The result is the index after the last separator: 2 for "a\b", 0 without a separator, and
      // the full size when the path ends in one.
      start = i + 1;
    }
  }
  return start;
}

std::FILE* OpenFile(const char* path, const char* mode) {
  if (path == nullptr || mode == nullptr) return nullptr;
  return std::fopen(ResolvePath(path).c_str(), mode);
}

}  // namespace platform

using platform::ResolvePath;

namespace {

BOOL FailWithErrno() {
  // Reads errno, so it must follow the failed call directly, before another call can change it.
  platform::SetErrorFromErrno(errno);
  return FALSE;
}

}  // namespace

BOOL CreateDirectoryA(LPCSTR path, void* /*securityAttributes*/) {
  if (path == nullptr || *path == '\0') {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  if (::mkdir(ResolvePath(path).c_str(), 0755) != 0) {
    // For mkdir a missing entry means a missing parent folder, hence the path error instead of the
    // file error used elsewhere.
    if (errno == ENOENT) {
      SetLastError(ERROR_PATH_NOT_FOUND);
      return FALSE;
    }
    return FailWithErrno();
  }
  return TRUE;
}

BOOL DeleteFileA(LPCSTR path) {
  if (path == nullptr) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  const std::string hostPath = ResolvePath(path);
  struct stat st;
  // Folders are refused before unlink is tried, giving a fixed error code. A link to a folder is
  // not itself one and can be deleted.
  if (::lstat(hostPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return ::unlink(hostPath.c_str()) == 0 ? TRUE : FailWithErrno();
}

DWORD GetFileAttributesA(LPCSTR path) {
  struct stat st;
  if (path == nullptr || ::stat(ResolvePath(path).c_str(), &st) != 0) {
    // A null path makes no system call, so errno would be stale and ENOENT is passed instead.
    platform::SetErrorFromErrno(path == nullptr ? ENOENT : errno);
    return INVALID_FILE_ATTRIBUTES;
  }
  return platform::AttributesOf(st);
}

DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size) {
  if (module != nullptr) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return 0;
  }
  std::string hostPath(4096, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", hostPath.data(), hostPath.size());
  if (length <= 0) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
  }
  // readlink writes no terminating null; the returned length alone marks the end of the path.
  hostPath.resize(static_cast<size_t>(length));
  const std::string path = platform::Utf8ToGbkFileName(hostPath);
  if (buffer == nullptr || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // A short buffer gets a cut, null-terminated path and the return value size: 10 bytes into 8
  // copies 7 plus the null and returns 8.
  if (path.size() + 1 > size) {
    std::memcpy(buffer, path.data(), size - 1);
    buffer[size - 1] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return static_cast<DWORD>(path.size());
}

DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer) {
  // Given a null buffer, getcwd allocates one itself, which must be released with free.
  std::unique_ptr<char, decltype(&std::free)> cwd(::getcwd(nullptr, 0), &std::free);
  if (!cwd) {
    platform::SetErrorFromErrno(errno);
    return 0;
  }
  return platform::CopyOutWithRequiredSize(platform::Utf8ToGbkFileName(cwd.get()), buffer, size);
}

BOOL SetCurrentDirectoryA(LPCSTR path) {
  if (path == nullptr) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  return ::chdir(ResolvePath(path).c_str()) == 0 ? TRUE : FailWithErrno();
}

HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* data) {
  if (pattern == nullptr || data == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  // Split the pattern at its last separator; the folder part is resolved like any path.
  const std::string_view text(pattern);
  const size_t nameStart = platform::FileNameOffset(text);
  auto state = std::make_unique<platform::FindState>();
  if (nameStart == 0) {
    state->folder = ".";
  } else {
    // For "maps\*.txt" nameStart is 5 and the folder is "maps". At 1 the sole separator is the
    // leading one, and cutting it off would leave an empty path instead of the root.
    state->folder = nameStart == 1 ? "/" : ResolvePath(text.substr(0, nameStart - 1));
  }
  const std::string namePattern(text.substr(nameStart));
  const std::string hostPattern = platform::IsAscii(namePattern) ? namePattern : platform::GbkToUtf8(namePattern);
  // A folder that can't be opened leaves the list empty and ends in the same file-not-found error
  // as no match.
  if (DIR* dir = ::opendir(state->folder.c_str())) {
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name == "." || name == "..") continue;
      if (platform::MatchesWildcard(hostPattern, name)) {
        state->names.push_back(name);
      }
    }
    ::closedir(dir);
  }
  std::sort(state->names.begin(), state->names.end());
  // The first entry is fetched before registration, so a search that finds nothing frees its state
  // and leaves no handle behind.
  if (!platform::NextFound(*state, data)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  std::lock_guard lock(platform::findMutex);
  // Inserted while the unique_ptr still owns the state, so it isn't leaked if the insertion
  // throws.
  platform::openFinds.insert(state.get());
  return state.release();
}

BOOL FindNextFileA(HANDLE find, WIN32_FIND_DATAA* data) {
  platform::FindState* state = platform::LookUpFind(find);
  if (state == nullptr || data == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!platform::NextFound(*state, data)) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  return TRUE;
}

BOOL FindClose(HANDLE find) {
  // Declared outside the locked block, so the state is freed after the mutex is released. Erasing
  // comes before taking ownership, so a handle missing from the set is never deleted.
  std::unique_ptr<platform::FindState> state;
  {
    std::lock_guard lock(platform::findMutex);
    auto* candidate = static_cast<platform::FindState*>(find);
    if (platform::openFinds.erase(candidate) == 0) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    state.reset(candidate);
  }
  return TRUE;
}

DWORD GetFileSize(std::FILE* file, DWORD* sizeHigh) {
  struct stat st;
  // Asks the descriptor, so bytes still waiting in the stream's write buffer aren't counted.
  if (file == nullptr || ::fstat(::fileno(file), &st) != 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return INVALID_FILE_SIZE;
  }
  const auto size = static_cast<std::uint64_t>(st.st_size);
  if (sizeHigh != nullptr) *sizeHigh = static_cast<DWORD>(size >> 32);
  return static_cast<DWORD>(size);
}
