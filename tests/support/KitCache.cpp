#include "support/KitCache.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <system_error>

#include "Packages.h"

namespace fs = std::filesystem;

namespace kitcache {
namespace {

// Files of this size and more are linked into an installation instead of copied: the large
// packages, which a placement would otherwise copy again for every test.
constexpr std::uintmax_t kLinkedSize = std::uintmax_t{1} << 20;

using Fill = std::function<bool(const fs::path& folder)>;

// Writers are told apart by their distance from this function: both lie in the same program
// image, so the distance is the same in every run of one build whatever the load address.
void Anchor() {}

// A file's size and time in one number; 0 when it cannot be read.
std::uint64_t Stamp(const fs::path& file) {
  std::error_code error;
  const auto size = fs::file_size(file, error);
  if (error) return 0;
  const auto time = fs::last_write_time(file, error).time_since_epoch().count();
  if (error) return 0;
  return static_cast<std::uint64_t>(size) * 1000003u ^ static_cast<std::uint64_t>(time);
}

// The running program's cache folder: <cache>/<program>-<stamp>.
fs::path ProgramFolder() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  const std::uint64_t stamp = error ? 0 : Stamp(self);
  if (stamp == 0) return {};
  return fs::path(VOREL_KIT_CACHE_DIR) / (self.filename().string() + "-" + std::to_string(stamp));
}

// The folder of the build's shared entries: <cache>/kit-<stamp of the libraries that write them>.
fs::path BuildFolder() {
  std::uint64_t stamp = 0;
  std::istringstream inputs(VOREL_KIT_INPUTS);
  for (std::string input; std::getline(inputs, input, ':');) {
    const std::uint64_t one = Stamp(input);
    if (one == 0) return {};
    stamp = stamp * 31 + one;
  }
  return fs::path(VOREL_KIT_CACHE_DIR) / ("kit-" + std::to_string(stamp));
}

// Entries of earlier builds beside a folder (same name up to its last '-') are of no more use.
void RemoveEarlierBuilds(const fs::path& folder) {
  std::error_code error;
  const std::string name = folder.filename().string();
  const std::string stem = name.substr(0, name.rfind('-') + 1);
  for (const auto& other : fs::directory_iterator(folder.parent_path(), error)) {
    const std::string otherName = other.path().filename().string();
    if (otherName != name && otherName.rfind(stem, 0) == 0) fs::remove_all(other.path(), error);
  }
}

// Held while one process writes an entry: the others that need it wait for it instead of
// writing it too.
class CEntryLock {
 public:
  explicit CEntryLock(const fs::path& file) : fd_(open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
    if (fd_ >= 0) flock(fd_, LOCK_EX);
  }
  ~CEntryLock() {
    if (fd_ >= 0) close(fd_);
  }
  CEntryLock(const CEntryLock&) = delete;
  CEntryLock& operator=(const CEntryLock&) = delete;

 private:
  int fd_;
};

// Places the files of an entry below root, replacing files of the same names; large ones are
// linked when `link` is set.
bool Place(const fs::path& entry, const fs::path& root, bool link) {
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(entry, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error)) {
    const fs::path target = root / fs::relative(it->path(), entry, error);
    if (it->is_directory(error)) {
      fs::create_directories(target, error);
      continue;
    }
    // A file already there may itself be a link into the cache: it is replaced, never written.
    fs::remove(target, error);
    if (link && it->file_size(error) >= kLinkedSize) {
      fs::create_hard_link(it->path(), target, error);
      if (!error) continue;
    }
    fs::copy_file(it->path(), target, error);
    if (error) return false;
  }
  return !error;
}

// The writers share one package batch, as the data kit's own series do: a package that several
// of them extend is read and written once instead of once per writer.
bool RunAll(std::initializer_list<Writer> writers, const fs::path& folder) {
  datakit::CPackageBatch packages;
  for (Writer writer : writers) {
    if (!writer(folder)) return false;
  }
  return packages.Commit();
}

std::string Key(std::initializer_list<Writer> writers) {
  std::string key;
  for (Writer writer : writers) {
    const auto distance = reinterpret_cast<std::intptr_t>(writer) - reinterpret_cast<std::intptr_t>(&Anchor);
    key += (key.empty() ? "" : "+") + std::to_string(distance);
  }
  return key;
}

// Makes sure the entry `key` of a cache folder exists, filling it once when it does not: in a
// scratch folder renamed into place, so that a test running at the same time sees the whole
// entry or none. False when the fill failed.
bool Ensure(const fs::path& folder, const std::string& key, const Fill& fill) {
  const fs::path entry = folder / key;
  std::error_code error;
  if (fs::is_directory(entry, error)) return true;
  if (!fs::exists(folder, error)) {
    fs::create_directories(folder, error);
    RemoveEarlierBuilds(folder);
  }
  const CEntryLock lock(folder / (key + ".lock"));
  if (fs::is_directory(entry, error)) return true;  // written while this one waited
  const fs::path scratch = folder / (key + ".part-" + std::to_string(getpid()));
  fs::remove_all(scratch, error);
  fs::create_directories(scratch, error);
  if (error || !fill(scratch)) {
    fs::remove_all(scratch, error);
    return false;
  }
  fs::rename(scratch, entry, error);
  if (error) fs::remove_all(scratch, error);
  return fs::is_directory(entry, error);
}

}  // namespace

bool Write(const fs::path& root, std::initializer_list<Writer> writers) {
  const fs::path program = ProgramFolder();
  const std::string key = Key(writers);
  if (program.empty() || !Ensure(program, key, [&](const fs::path& scratch) { return RunAll(writers, scratch); })) {
    return RunAll(writers, root);
  }
  return Place(program / key, root, true) || RunAll(writers, root);
}

bool Write(const fs::path& root, SharedWriter first, std::initializer_list<Writer> more) {
  const auto direct = [&] { return first.writer(root) && RunAll(more, root); };
  const fs::path build = BuildFolder();
  if (build.empty() || !Ensure(build, first.name, first.writer)) return direct();
  const fs::path shared = build / first.name;
  if (more.size() == 0) return Place(shared, root, true) || direct();
  const fs::path program = ProgramFolder();
  const std::string key = std::string(first.name) + "+" + Key(more);
  const auto fill = [&](const fs::path& scratch) { return Place(shared, scratch, false) && RunAll(more, scratch); };
  if (program.empty() || !Ensure(program, key, fill)) return direct();
  return Place(program / key, root, true) || direct();
}

}  // namespace kitcache
