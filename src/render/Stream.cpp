/*
 * Opens pictures from three sources behind one stream handle: entries of .sgl package files, loose
 * files on disk, and records held in memory. The constructor opens the packages and reads their
 * indexes; Open then picks the source by package number, and Read, Seek and Close branch on the
 * kind stored in the handle. Memory records are inserted first, filled second and opened last,
 * with a disk cache that can do the first two steps on a lookup. One mutex guards the record map,
 * another the busy flags of the packages. A handle must go back through Close, which frees its
 * source for the next reader.
 */
#include "render/Stream.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "core/FatalError.h"
#include "core/LittleEndian.h"
#include "core/Settings.h"
#include "core/Trace.h"
#include "platform/Files.h"
#include "platform/Time.h"
#include "render/TexPackRecord.h"

namespace {

// Tick counts are in milliseconds: a purge comes at most every 15 minutes, and drops filled
// records older than about 83 minutes and others older than 5.
constexpr DWORD kPurgeInterval = 900000;
constexpr DWORD kFilledRecordAge = 5000000;
constexpr DWORD kEmptyRecordAge = 300000;
constexpr auto kBusyWait = std::chrono::seconds(30);
constexpr DWORD kIndexOffsetPosition = 36;
// With the closing offset added, an index holds at most 0xFFFF elements.
constexpr DWORD kMaxEntryCount = 0xFFFE;

struct PackageName {
  const char* name;
  const char* extension;
};

// Names and loose-file extensions of the 96 packages; numbers without a name have no file.
const PackageName* PackageTable() {
  static const auto table = [] {
    // The entries point into these strings, so both arrays are static and a name must not be
    // changed after its number is set.
    static std::string names[kPackageCount];
    static PackageName entries[kPackageCount] = {};
    const auto set = [](int number, std::string name, const char* extension) {
      names[number] = std::move(name);
      entries[number] = {names[number].c_str(), extension};
    };
    // Numbering restarts at 1 in a series: package 8 is cloth1 and package 13 is cloth6.
    const auto series = [&](int first, int last, const char* stem) {
      for (int n = first; n <= last; ++n) set(n, stem + std::to_string(n - first + 1), "tex");
    };
    set(1, "mmap", "mmp");
    set(2, "mask", "msk");
    const char* fixed[] = {"interface", "cursor", "items", "others", "doodad"};
    for (int i = 0; i < 5; ++i) set(3 + i, fixed[i], "tex");
    series(8, 13, "cloth");
    series(14, 24, "pattern");
    series(25, 30, "weapon");
    series(31, 33, "npc");
    series(34, 35, "pet");
    series(36, 39, "garnish");
    series(40, 44, "monster");
    series(45, 49, "doodad");
    set(50, "tiles", "tex");
    set(51, "smtiles", "tex");
    set(52, "effect", "tex");
    series(55, 74, "objects");
    series(80, 82, "magic");
    series(85, 89, "hair");
    set(91, "garden", "tex");
    set(92, "OVKButton", "tex");
    set(93, "OVKOther", "tex");
    return entries;
  }();
  return table;
}

// Reads can be chained: once ok is false nothing more is read, and the value returned means
// nothing until the caller has checked ok.
DWORD ReadFileU32(std::FILE* file, bool& ok) {
  BYTE bytes[4] = {};
  ok = ok && std::fread(bytes, 1, 4, file) == 4;
  return ReadLE32(bytes);
}

bool IsGbkLead(BYTE b) { return b >= 0x81 && b <= 0xFE; }
bool IsGbkTrail(BYTE b) { return b >= 0x40 && b <= 0xFE && b != 0x7F; }

}  // namespace

CStream* g_pStream = nullptr;

// A negative number turns into a huge unsigned one and gets null like any other number out of
// range.
const char* GetPackageName(unsigned package) {
  return package < kPackageCount ? PackageTable()[package].name : nullptr;
}

const char* GetPackageExtension(unsigned package) {
  return package < kPackageCount ? PackageTable()[package].extension : nullptr;
}

// The package is the high half of the key: 0x00030005 gives package 3, hence interface.sgl.
std::string GetPackageFileNameOfKey(DWORD key) {
  const char* name = GetPackageName(key >> 16);
  return name ? std::string(name) + ".sgl" : std::string();
}

namespace {
// The fatal image-read message names the package through this lookup.
[[maybe_unused]] const bool g_packageLookupInstalled = (SetPackageFileNameLookup(&GetPackageFileNameOfKey), true);
}  // namespace

// Being recursive, it lets a thread that already holds it lock it again; being local, it is built
// at the first call, whatever the order of static initialisation.
std::recursive_mutex& ResourceLock() {
  static std::recursive_mutex lock;
  return lock;
}

// Works byte by byte but keeps valid GBK pairs whole, so "a/b" becomes "a_b" while a Chinese name
// survives. The result is never empty, "." or "..", so it names a real subfolder.
std::string SanitizeCacheFolderName(const std::string& name) {
  TRACE_SCOPE("SanitizeCacheFolderName");
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    const BYTE c = static_cast<BYTE>(name[i]);
    // A GBK trail byte may be 0x5C, the backslash. Such a pair is not kept, as the path would
    // split there; both of its bytes become underscores.
    if (IsGbkLead(c) && i + 1 < name.size() && IsGbkTrail(static_cast<BYTE>(name[i + 1])) &&
        name[i + 1] != '\\') {
      out += name.substr(i, 2);
      ++i;
    } else if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_' ||
               c == '.') {
      out += static_cast<char>(c);
    } else {
      out += '_';
    }
  }
  if (out.empty() || out == "." || out == "..") out = "_";
  return out;
}

CStream::CStream() {
  TRACE_SCOPE("CStream::CStream");
  char graphicMode[16] = {};
  GetConfigString(ConfigKey::GraphicMode, graphicMode, sizeof graphicMode, "");
  packageFolder_ = std::string(kBasePath) + "data/";
  // The "dd" folder is chosen only if its interface package can be opened; otherwise the setting
  // is ignored and data/ is used.
  if (std::strcmp(graphicMode, "dd") == 0) {
    std::string probe = kBasePath;
    probe += "data\\dd\\interface.sgl";
    if (std::FILE* file = platform::OpenFile(probe.c_str(), "rb")) {
      std::fclose(file);
      packageFolder_ = std::string(kBasePath) + "data/dd/";
    }
  }
  for (int number = 0; number < kPackageCount; ++number) {
    if (GetPackageName(number)) OpenPackage(number);
  }
  lastPurgeTick_ = GetTickCount();
}

// Package streams borrow these files, so they must be closed before this object goes.
CStream::~CStream() {
  TRACE_SCOPE("CStream::~CStream");
  for (Package& package : packages_) {
    if (package.file) std::fclose(package.file);
  }
}

// Follows the offset stored at byte 36 to the entry count, then reads that many offsets. The file
// stays open whatever the status; closing it is the caller's job. On any status but Ok the offsets
// are left empty.
SglIndexStatus ReadSglIndex(std::FILE* file, std::vector<DWORD>& offsets) {
  TRACE_SCOPE("ReadSglIndex");
  offsets.clear();
  bool ok = std::fseek(file, kIndexOffsetPosition, SEEK_SET) == 0;
  const DWORD indexOffset = ReadFileU32(file, ok);
  // The bound keeps the cast to a 32-bit long from going negative. A seek beyond the end may
  // succeed, but then reading the count fails.
  ok = ok && indexOffset <= 0x7FFFFFFF && std::fseek(file, static_cast<long>(indexOffset), SEEK_SET) == 0;
  const DWORD count = ReadFileU32(file, ok);
  if (!ok) return SglIndexStatus::Damaged;
  if (count > kMaxEntryCount) return SglIndexStatus::TooManyEntries;
  try {
    offsets.resize(count + 1);
  } catch (const std::bad_alloc&) {
    FatalError(nullptr, kFatalOutOfMemory);
  }
  if (count != 0 && std::fread(offsets.data(), sizeof(DWORD), count, file) != count) {
    offsets.clear();
    return SglIndexStatus::Damaged;
  }
  const DWORD size = GetFileSize(file, nullptr);
  // The extra last element is not an entry. It closes the list, and GetEntryCount and the range
  // check in OpenPackageEntry both allow for it.
  offsets[count] = size == INVALID_FILE_SIZE ? 1 : size;
  return SglIndexStatus::Ok;
}

// A package without a file is left closed, which later sends Open to the loose files.
void CStream::OpenPackage(int number) {
  TRACE_SCOPE("CStream::OpenPackage");
  Package& package = packages_[number];
  const std::string path = packageFolder_ + GetPackageName(number) + ".sgl";
  std::FILE* file = platform::OpenFile(path.c_str(), "rb");
  if (!file) return;
  switch (ReadSglIndex(file, package.offsets)) {
    case SglIndexStatus::Ok:
      package.hasIndex = true;
      package.file = file;
      break;
    case SglIndexStatus::TooManyEntries:
      // The file stays open without an index: none of its entries opens.
      package.file = file;
      break;
    case SglIndexStatus::Damaged:
      // A package that is there but cut short or empty is reported as damaged pictures are:
      // read from loose files instead, every picture would answer nothing and draw nothing.
      std::fclose(file);
      // The key has to be set before the fatal error, whose message finds the package name through
      // it.
      SetImageReadKey(static_cast<DWORD>(number) << 16);
      FatalError(nullptr, kFatalImageRead);
  }
}

bool CStream::HasPackageFile(int package) const {
  return package >= 0 && package < kPackageCount && packages_[package].file != nullptr;
}

DWORD CStream::GetEntryCount(int package) const {
  if (!HasPackageFile(package) || !packages_[package].hasIndex) return 0;
  return static_cast<DWORD>(packages_[package].offsets.size() - 1);
}

void CStream::PurgeIfDue() {
  bool due;
  {
    std::lock_guard lock(mappedMutex_);
    // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFF00 to 0x00000100
    // is 0x200, or 512 ms.
    due = static_cast<DWORD>(GetTickCount() - lastPurgeTick_) > kPurgeInterval;
  }
  // Called after the lock is released, because CheckMappedFiles takes the same mutex.
  if (due) CheckMappedFiles();
}

StreamHandle* CStream::Open(int package, int entry) {
  TRACE_SCOPE("CStream::Open");
  PurgeIfDue();
  if (package >= kFirstMappedPackage) {
    return OpenMapped((static_cast<DWORD>(package) << 16) | (static_cast<DWORD>(entry) & 0xFFFF));
  }
  if (package < 0 || package >= kPackageCount || entry < 0) return nullptr;
  // An open package file rules out loose files, even when it has no index or lacks this entry.
  if (packages_[package].file) return OpenPackageEntry(package, entry);
  return OpenLooseFile(package, entry);
}

// All streams of a package share one file and its read position, so one stream at a time may hold
// it, from here until Close. A thread that opens a second entry of the package while still holding
// the first waits out the 30 seconds and gets null, unless another thread closes the first.
StreamHandle* CStream::OpenPackageEntry(int number, int entry) {
  TRACE_SCOPE("CStream::OpenPackageEntry");
  Package& package = packages_[number];
  // Three entries make four offsets: entry 2 passes, as 3 is below 4, and entry 3 is refused.
  if (!package.hasIndex || static_cast<size_t>(entry) + 1 >= package.offsets.size()) return nullptr;
  const DWORD offset = package.offsets[entry];
  if (offset == 0) return nullptr;
  {
    std::unique_lock lock(packageMutex_);
    if (!packageFreed_.wait_for(lock, kBusyWait, [&] { return !package.busy; })) return nullptr;
    package.busy = true;
  }
  if (std::fseek(package.file, static_cast<long>(offset), SEEK_SET) != 0) {
    // No handle will exist to give the package back through Close, so the flag is cleared and
    // waiters are woken here.
    std::lock_guard lock(packageMutex_);
    package.busy = false;
    packageFreed_.notify_all();
    return nullptr;
  }
  auto* stream = new StreamHandle;
  stream->kind = StreamHandle::Kind::PackageEntry;
  stream->file = package.file;
  stream->position = offset;
  stream->package = number;
  return stream;
}

StreamHandle* CStream::OpenLooseFile(int package, int entry) {
  TRACE_SCOPE("CStream::OpenLooseFile");
  const char* name = GetPackageName(package);
  if (!name) return nullptr;
  char path[MAX_PATH];
  // Loose files lie in folders of a hundred: entry 1234 of package 3 is
  // data/interface/012/01234.tex.
  std::snprintf(path, sizeof path, "%sdata/%s/%03d/%05d.%s", kBasePath, name, entry / 100, entry,
                GetPackageExtension(package));
  std::FILE* file = platform::OpenFile(path, "rb");
  if (!file) return nullptr;
  auto* stream = new StreamHandle;
  stream->kind = StreamHandle::Kind::LooseFile;
  stream->file = file;
  stream->package = package;
  return stream;
}

StreamHandle* CStream::Open(const char* path, const char* mode) {
  TRACE_SCOPE("CStream::Open");
  std::FILE* file = platform::OpenFile(path, mode);
  if (!file) return nullptr;
  auto* stream = new StreamHandle;
  stream->kind = StreamHandle::Kind::PathFile;
  stream->file = file;
  return stream;
}

// Succeeds only for a record in state 2, which FillRecord sets. Unlike a package, a record already
// in use is not waited for: the answer is null at once.
StreamHandle* CStream::OpenMapped(DWORD id) {
  TRACE_SCOPE("CStream::OpenMapped");
  std::lock_guard lock(mappedMutex_);
  const auto found = mapped_.find(id);
  if (found == mapped_.end()) return nullptr;
  const std::shared_ptr<MappedFileRecord>& record = found->second;
  if (record->state != 2 || record->data.empty() || record->inUse) return nullptr;
  record->inUse = true;
  auto* stream = new StreamHandle;
  stream->kind = StreamHandle::Kind::Mapped;
  // The handle shares ownership, so the bytes outlive a replacement of the record in the map.
  stream->mapped = record;
  stream->package = static_cast<int>(id >> 16);
  return stream;
}

size_t CStream::Read(void* destination, size_t size, size_t count, StreamHandle* stream) {
  TRACE_SCOPE("CStream::Read");
  if (!stream || !destination || size == 0) return 0;
  if (stream->kind != StreamHandle::Kind::Mapped) return std::fread(destination, size, count, stream->file);
  // A filled record's bytes never change while a stream holds it.
  const std::vector<BYTE>& data = stream->mapped->data;
  const size_t left = data.size() - stream->position;
  // Whole items only: with 10 bytes left and items of 4, two are copied and the last 2 bytes stay
  // unread.
  const size_t items = std::min(count, left / size);
  std::memcpy(destination, data.data() + stream->position, items * size);
  stream->position += static_cast<DWORD>(items * size);
  return items;
}

int CStream::Seek(StreamHandle* stream, long offset, int origin) {
  TRACE_SCOPE("CStream::Seek");
  if (!stream) return -1;
  // For a package entry the offset counts within the whole package file, not from the start of the
  // entry.
  if (stream->kind != StreamHandle::Kind::Mapped) return std::fseek(stream->file, offset, origin);
  const long long size = static_cast<long long>(stream->mapped->data.size());
  long long position = stream->position;
  if (origin == SEEK_SET) position = offset;
  if (origin == SEEK_CUR) position += offset;
  if (origin == SEEK_END) position = size + offset;
  // Clamping keeps the position within the data, on which the subtraction in Read relies. A seek
  // too far thus ends at the nearest edge and still returns 0.
  stream->position = static_cast<DWORD>(std::clamp(position, 0LL, size));
  return 0;
}

size_t CStream::Write(const void* data, size_t size, size_t count, StreamHandle* stream) {
  TRACE_SCOPE("CStream::Write");
  if (!stream || stream->kind == StreamHandle::Kind::Mapped) return 0;
  return std::fwrite(data, size, count, stream->file);
}

// Deletes the handle, so it must not be used again. Package files stay open for later entries;
// loose and path files are closed here.
int CStream::Close(StreamHandle* stream) {
  TRACE_SCOPE("CStream::Close");
  if (!stream) return -1;
  int result = 0;
  switch (stream->kind) {
    case StreamHandle::Kind::Mapped: {
      std::lock_guard lock(mappedMutex_);
      stream->mapped->inUse = false;
      break;
    }
    case StreamHandle::Kind::PackageEntry: {
      std::lock_guard lock(packageMutex_);
      packages_[stream->package].busy = false;
      packageFreed_.notify_all();
      break;
    }
    case StreamHandle::Kind::LooseFile:
    case StreamHandle::Kind::PathFile:
      result = std::fclose(stream->file);
      break;
  }
  delete stream;
  return result;
}

// An id already present gets a fresh record, so its earlier bytes can no longer be opened.
bool CStream::InsertMappedFile(DWORD id) {
  TRACE_SCOPE("CStream::InsertMappedFile");
  if (id < kFirstMappedId) return false;
  auto record = std::make_shared<MappedFileRecord>();
  record->lastTick = GetTickCount();
  std::lock_guard lock(mappedMutex_);
  mapped_[id] = std::move(record);  // an open stream keeps a replaced record alive
  return true;
}

bool CStream::FillMappedFile(DWORD id, const void* data, long length) {
  TRACE_SCOPE("CStream::FillMappedFile");
  return FillRecord(id, data, length, false);
}

bool CStream::FillRecord(DWORD id, const void* data, long length, bool fromDiskCache) {
  TRACE_SCOPE("CStream::FillRecord");
  if (id < kFirstMappedId || !data || length <= 0) return false;
  std::lock_guard lock(mappedMutex_);
  const auto found = mapped_.find(id);
  // A record takes its bytes once: a second fill finds state 2 and is refused, leaving the first
  // bytes in place.
  if (found == mapped_.end() || found->second->state != 1) return false;
  MappedFileRecord& record = *found->second;
  const BYTE* bytes = static_cast<const BYTE*>(data);
  try {
    record.data.assign(bytes, bytes + length);
  } catch (const std::bad_alloc&) {
    FatalError(nullptr, kFatalOutOfMemory);
  }
  // The age for the purge counts from the filling; opening or reading the record does not renew
  // it.
  record.lastTick = GetTickCount();
  record.inUse = false;
  record.fromDiskCache = fromDiskCache;
  record.state = 2;
  return true;
}

BYTE CStream::FindMappedFile(DWORD id) {
  TRACE_SCOPE("CStream::FindMappedFile");
  if (id < kFirstMappedId) return 0;
  {
    std::lock_guard lock(mappedMutex_);
    const auto found = mapped_.find(id);
    if (found != mapped_.end()) return found->second->state;
  }
  // The lock has ended by now, since loading takes it again to insert and fill, and the disk is
  // read without holding it.
  if (id < kFirstCachedId || !LoadCachedImage(id)) return 0;
  return 2;
}

bool CStream::LoadCachedImage(DWORD id) {
  TRACE_SCOPE("CStream::LoadCachedImage");
  // Nothing comes from the disk cache until SetCacheFolder has been called.
  if (cacheFolder_.empty()) return false;
  char path[MAX_PATH];
  // The last hex digit of the id picks one of 16 subfolders: 0x0123456B is read from
  // B/0123456B.tex.
  std::snprintf(path, sizeof path, "%sCache/%s/%X/%08X.tex", kBasePath, cacheFolder_.c_str(), id & 0xF, id);
  std::FILE* file = platform::OpenFile(path, "rb");
  if (!file) return false;
  std::vector<BYTE> bytes(kMaxCachedImageBytes);
  const size_t length = std::fread(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  if (length < 16 || !IsValidCachedImage(bytes.data(), length)) return false;
  return InsertMappedFile(id) && FillRecord(id, bytes.data(), static_cast<long>(length), true);
}

void CStream::CheckMappedFiles() {
  TRACE_SCOPE("CStream::CheckMappedFiles");
  std::lock_guard lock(mappedMutex_);
  const DWORD now = GetTickCount();
  for (auto it = mapped_.begin(); it != mapped_.end();) {
    const MappedFileRecord& record = *it->second;
    const DWORD age = now - record.lastTick;
    const bool old = record.state == 2 ? age > kFilledRecordAge : age > kEmptyRecordAge;
    // A record in use is kept whatever its age and goes at a later purge, once its stream is
    // closed.
    if (!record.inUse && old) {
      it = mapped_.erase(it);
    } else {
      ++it;
    }
  }
  lastPurgeTick_ = now;
}

void CStream::SetCacheFolder(const std::string& group, const std::string& server) {
  TRACE_SCOPE("CStream::SetCacheFolder");
  // The joined name is cleaned as a whole: group "A/1" and server "B" give "A_1-B", a single
  // folder level.
  cacheFolder_ = SanitizeCacheFolderName(group + "-" + server);
}
