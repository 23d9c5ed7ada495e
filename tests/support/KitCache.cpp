#include "support/KitCache.h"

#include <unistd.h>

#include <cstdint>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace kitcache {
namespace {

// Writers are told apart by their distance from this function: both lie in the same program
// image, so the distance is the same in every run of one build whatever the load address.
void Anchor() {}

// The running program's cache folder: <cache>/<program>-<stamp of its size and time>.
fs::path ProgramFolder() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const auto size = fs::file_size(self, error);
  if (error) return {};
  const auto time = fs::last_write_time(self, error).time_since_epoch().count();
  if (error) return {};
  const std::uint64_t stamp = static_cast<std::uint64_t>(size) * 1000003u ^ static_cast<std::uint64_t>(time);
  return fs::path(VOREL_KIT_CACHE_DIR) / (self.filename().string() + "-" + std::to_string(stamp));
}

// Entries of earlier builds of the same program are of no more use.
void RemoveEarlierBuilds(const fs::path& program) {
  std::error_code error;
  const std::string name = program.filename().string();
  const std::string stem = name.substr(0, name.rfind('-') + 1);
  for (const auto& other : fs::directory_iterator(program.parent_path(), error)) {
    const std::string otherName = other.path().filename().string();
    if (otherName != name && otherName.rfind(stem, 0) == 0) fs::remove_all(other.path(), error);
  }
}

bool CopyTree(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
  return !error;
}

}  // namespace

bool Write(const fs::path& root, std::initializer_list<Writer> writers) {
  const auto runAll = [&](const fs::path& folder) {
    for (Writer writer : writers) {
      if (!writer(folder)) return false;
    }
    return true;
  };
  const fs::path program = ProgramFolder();
  if (program.empty()) return runAll(root);
  std::string key;
  for (Writer writer : writers) {
    const auto distance = reinterpret_cast<std::intptr_t>(writer) - reinterpret_cast<std::intptr_t>(&Anchor);
    key += (key.empty() ? "" : "+") + std::to_string(distance);
  }
  const fs::path entry = program / key;
  std::error_code error;
  if (fs::is_directory(entry, error) && CopyTree(entry, root)) return true;

  if (!fs::exists(program, error)) {
    fs::create_directories(program, error);
    RemoveEarlierBuilds(program);
  }
  // Written beside the entry and renamed into place, so that a test running at the same time
  // sees the whole entry or none.
  const fs::path scratch = program / (key + ".part-" + std::to_string(getpid()));
  fs::remove_all(scratch, error);
  fs::create_directories(scratch, error);
  if (error || !runAll(scratch)) {
    fs::remove_all(scratch, error);
    return runAll(root);
  }
  fs::rename(scratch, entry, error);
  if (error) fs::remove_all(scratch, error);  // another process placed it first
  return CopyTree(entry, root) || runAll(root);
}

}  // namespace kitcache
