#include "platform/SharedMemory.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cerrno>
#include <map>
#include <mutex>
#include <set>
#include <string>

// Every handle holds its own descriptor of the block with a shared lock on it. The last one to
// let go finds no other holder (an exclusive lock succeeds) and removes the name; a new holder
// that finds its block already removed starts over. A creator keeps the lock exclusive until
// the block has its size, so an opener never sees it half made. A block whose holders all died
// without letting go is held by nobody: the next one to open it removes it and starts over, as
// the block went with its last holder.
namespace {

struct Block {
  std::string name;
  int fd = -1;
  size_t size = 0;
  bool writable = false;
  int users = 0;  // the handle, while open, and each view
};

struct View {
  Block* block;
  size_t length;
};

std::mutex sharedMutex;
std::set<Block*> openHandles;
std::map<const void*, View> views;

void AppendSafe(std::string& out, const char* text) {
  for (const char* p = text; *p != '\0'; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    out += (std::isalnum(c) || c == '-' || c == '_' || c == '.') ? static_cast<char>(c) : '_';
  }
}

std::string ShmName(const char* name) {
  std::string result = "/vorel-";
  if (const char* space = std::getenv("VOREL_SHM_NAMESPACE"); space != nullptr && *space != '\0') {
    AppendSafe(result, space);
    result += '-';
  }
  AppendSafe(result, name);
  return result;
}

// Drops one user; the last one closes the descriptor, and removes the block when no other
// descriptor in any process holds it.
void Release(Block* block) {
  if (--block->users > 0) return;
  if (::flock(block->fd, LOCK_EX | LOCK_NB) == 0) ::shm_unlink(block->name.c_str());
  ::close(block->fd);
  delete block;
}

enum class Outcome { kOpened, kCreated, kMissing, kFailed };

// Removes the block of the descriptor when no descriptor in any process holds it. Holding the
// exclusive lock, nobody else can remove the name, so while the block is still linked the name
// is its own.
bool RemoveIfHeldByNobody(int fd, const std::string& name) {
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return false;
  struct stat st;
  if (::fstat(fd, &st) == 0 && st.st_nlink > 0) ::shm_unlink(name.c_str());
  return true;
}

// Opens (and with `create`, creates) the block and takes a shared lock on it.
Outcome AttachMapping(const std::string& name, bool create, bool writable, size_t size, int* fdOut) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    bool created = false;
    int fd = -1;
    if (create) {
      fd = ::shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
      created = fd >= 0;
      if (!created && errno != EEXIST) return Outcome::kFailed;
    }
    if (fd < 0) {
      fd = ::shm_open(name.c_str(), writable ? O_RDWR : O_RDONLY, 0);
      if (fd < 0) {
        if (errno == ENOENT && create) continue;  // removed between the two calls
        return errno == ENOENT ? Outcome::kMissing : Outcome::kFailed;
      }
      if (RemoveIfHeldByNobody(fd, name)) {
        ::close(fd);
        continue;
      }
    }
    if (created) {
      if (::flock(fd, LOCK_EX) != 0 || ::ftruncate(fd, static_cast<off_t>(size)) != 0) {
        ::shm_unlink(name.c_str());
        ::close(fd);
        return Outcome::kFailed;
      }
    }
    struct stat st;
    if (::flock(fd, LOCK_SH) != 0 || ::fstat(fd, &st) != 0) {
      ::close(fd);
      return Outcome::kFailed;
    }
    if (st.st_nlink == 0) {  // its last holder removed it meanwhile
      ::close(fd);
      continue;
    }
    *fdOut = fd;
    return created ? Outcome::kCreated : Outcome::kOpened;
  }
  return Outcome::kFailed;
}

HANDLE NewHandle(std::string name, int fd, bool writable) {
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return nullptr;
  }
  auto* block = new Block{std::move(name), fd, static_cast<size_t>(st.st_size), writable, 1};
  std::lock_guard lock(sharedMutex);
  openHandles.insert(block);
  return block;
}

}  // namespace

HANDLE CreateFileMappingA(HANDLE file, void* /*securityAttributes*/, DWORD protect, DWORD maximumSizeHigh,
                          DWORD maximumSizeLow, LPCSTR name) {
  const std::uint64_t size = (static_cast<std::uint64_t>(maximumSizeHigh) << 32) | maximumSizeLow;
  if (file != INVALID_HANDLE_VALUE || name == nullptr || *name == '\0' || size == 0 ||
      (protect != PAGE_READWRITE && protect != PAGE_READONLY)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const std::string shmName = ShmName(name);
  int fd = -1;
  const Outcome outcome = AttachMapping(shmName, true, true, static_cast<size_t>(size), &fd);
  if (outcome != Outcome::kCreated && outcome != Outcome::kOpened) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  HANDLE handle = NewHandle(shmName, fd, protect == PAGE_READWRITE);
  SetLastError(handle != nullptr && outcome == Outcome::kOpened ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return handle;
}

HANDLE OpenFileMappingA(DWORD desiredAccess, BOOL /*inheritHandle*/, LPCSTR name) {
  if (name == nullptr || *name == '\0') {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const bool writable = (desiredAccess & FILE_MAP_WRITE) != 0;
  const std::string shmName = ShmName(name);
  int fd = -1;
  switch (AttachMapping(shmName, false, writable, 0, &fd)) {
    case Outcome::kOpened:
      return NewHandle(shmName, fd, writable);
    case Outcome::kMissing:
      SetLastError(ERROR_FILE_NOT_FOUND);
      return nullptr;
    default:
      SetLastError(ERROR_ACCESS_DENIED);
      return nullptr;
  }
}

LPVOID MapViewOfFile(HANDLE mapping, DWORD desiredAccess, DWORD offsetHigh, DWORD offsetLow, SIZE_T bytes) {
  std::lock_guard lock(sharedMutex);
  auto* block = static_cast<Block*>(mapping);
  if (openHandles.count(block) == 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  const bool write = (desiredAccess & FILE_MAP_WRITE) != 0;
  if (write && !block->writable) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  const std::uint64_t offset = (static_cast<std::uint64_t>(offsetHigh) << 32) | offsetLow;
  const auto pageSize = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
  if (offset % pageSize != 0 || offset >= block->size || bytes > block->size - offset) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const size_t length = bytes == 0 ? static_cast<size_t>(block->size - offset) : bytes;
  void* view = ::mmap(nullptr, length, write ? PROT_READ | PROT_WRITE : PROT_READ, MAP_SHARED, block->fd,
                      static_cast<off_t>(offset));
  if (view == MAP_FAILED) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  ++block->users;
  views[view] = View{block, length};
  return view;
}

BOOL UnmapViewOfFile(LPCVOID view) {
  std::lock_guard lock(sharedMutex);
  const auto it = views.find(view);
  if (it == views.end()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  ::munmap(const_cast<void*>(view), it->second.length);
  Block* block = it->second.block;
  views.erase(it);
  Release(block);
  return TRUE;
}

BOOL CloseHandle(HANDLE handle) {
  std::lock_guard lock(sharedMutex);
  auto* block = static_cast<Block*>(handle);
  if (openHandles.erase(block) == 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  Release(block);
  return TRUE;
}
