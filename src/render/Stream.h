// The resource reader: numbered entries of the ".sgl" packages in the data folder (or loose
// files when a package file is missing), files opened by path, and images that arrive from
// the server and are kept in memory under 32-bit ids ("mapped files"), with a disk cache of
// such images below "%sCache/". Every reader gets a stream handle and reads through Read,
// Seek and Close, so that a package entry, a loose file and a mapped file look alike.
//
// Threads: the UI thread and the texture loader thread both open and read entries. One
// package file has one file position, so a package has at most one open entry stream at a
// time: a second opener waits (up to 30 seconds) until the first closes it. The mapped-file
// map has a lock of its own; a record stays alive while a stream on it is open, even when the
// record is replaced or purged meanwhile.
#pragma once

#include <condition_variable>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Types.h"

constexpr int kPackageCount = 96;
constexpr int kFirstMappedPackage = 4096;
constexpr DWORD kFirstMappedId = 0x10000000;
constexpr DWORD kFirstCachedId = 0x20000000;
constexpr size_t kMaxCachedImageBytes = 65536;

// The name of package `package` (0-95) without extension, or null for numbers without one.
const char* GetPackageName(unsigned package);
// The loose-file extension of a named package ("mmp", "msk" or "tex"), or null.
const char* GetPackageExtension(unsigned package);
// The package file name of an image key for the damaged-file report ("items.sgl"); empty
// for keys of unnamed packages and of mapped files.
std::string GetPackageFileNameOfKey(DWORD key);

// Reads the index of an open ".sgl" package file: the entry offsets followed by one more
// offset, the file's size (1 when it cannot be found).
enum class SglIndexStatus { Ok, TooManyEntries, Damaged };
SglIndexStatus ReadSglIndex(std::FILE* file, std::vector<DWORD>& offsets);

// The process-wide resource lock: texture loads by key hold it around open, parse and close.
// It is always taken after the texture manager's lock, never before.
std::recursive_mutex& ResourceLock();

struct MappedFileRecord {
  std::vector<BYTE> data;
  bool inUse = false;
  BYTE state = 1;  // 1 created and empty, 2 filled
  DWORD lastTick = 0;
  bool fromDiskCache = false;  // read from the image cache: a record in memory (version, two alpha blocks)
};

struct StreamHandle {
  enum class Kind { PackageEntry, LooseFile, PathFile, Mapped };
  Kind kind = Kind::PathFile;
  std::FILE* file = nullptr;
  std::shared_ptr<MappedFileRecord> mapped;
  DWORD position = 0;  // entry offset of a package entry, read position of a mapped file
  int package = 0;
};

class CStream {
 public:
  CStream();
  virtual ~CStream();
  CStream(const CStream&) = delete;
  CStream& operator=(const CStream&) = delete;

  StreamHandle* Open(int package, int entry);
  StreamHandle* Open(DWORD key) { return Open(static_cast<int>(key >> 16), static_cast<int>(key & 0xFFFF)); }
  StreamHandle* Open(const char* path, const char* mode = "rb");

  size_t Read(void* destination, size_t size, size_t count, StreamHandle* stream);
  int Seek(StreamHandle* stream, long offset, int origin);
  size_t Write(const void* data, size_t size, size_t count, StreamHandle* stream);
  int Close(StreamHandle* stream);

  bool InsertMappedFile(DWORD id);
  bool FillMappedFile(DWORD id, const void* data, long length);
  BYTE FindMappedFile(DWORD id);
  void CheckMappedFiles();

  // The cache folder name "%s-%s" of server group and server name, set at log-in. Characters
  // that could leave or restructure the cache path are replaced.
  void SetCacheFolder(const std::string& group, const std::string& server);
  const std::string& GetCacheFolder() const { return cacheFolder_; }

  // The data folder the packages were opened from ("%sdata/" or "%sdata/dd/").
  const std::string& GetPackageFolder() const { return packageFolder_; }
  bool HasPackageFile(int package) const;
  DWORD GetEntryCount(int package) const;

 private:
  struct Package {
    std::FILE* file = nullptr;
    bool hasIndex = false;
    std::vector<DWORD> offsets;  // entry offsets, then the file size
    bool busy = false;
  };

  void OpenPackage(int number);
  StreamHandle* OpenPackageEntry(int package, int entry);
  StreamHandle* OpenLooseFile(int package, int entry);
  StreamHandle* OpenMapped(DWORD id);
  bool LoadCachedImage(DWORD id);
  bool FillRecord(DWORD id, const void* data, long length, bool fromDiskCache);
  void PurgeIfDue();

  Package packages_[kPackageCount];
  std::string packageFolder_;
  std::string cacheFolder_;

  std::mutex packageMutex_;  // guards the busy flags
  std::condition_variable packageFreed_;

  std::mutex mappedMutex_;  // guards the map, the records' flags and the purge tick
  std::map<DWORD, std::shared_ptr<MappedFileRecord>> mapped_;
  DWORD lastPurgeTick_ = 0;
};

// The one resource reader of the process, created first among the core objects at start-up
// and destroyed at shutdown; null while absent.
extern CStream* g_pStream;

// Replaces in a cache folder name every byte that is not a letter, digit, '-', '_', '.', or
// part of a double-byte character with '_', and refuses "." and ".." as whole names.
std::string SanitizeCacheFolderName(const std::string& name);
