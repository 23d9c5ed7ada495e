// A scratch installation for a benchmark: a fresh folder with "bin" and "data" below it, "bin"
// as the working folder (so the client's "../" base path is the scratch root) while it lives.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

class BenchInstall {
 public:
  BenchInstall() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "vorel-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    root_ = pattern;
    std::filesystem::create_directories(root_ / "bin");
    std::filesystem::create_directories(root_ / "data");
    std::filesystem::current_path(root_ / "bin");
  }
  ~BenchInstall() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(root_, ignored);
  }
  BenchInstall(const BenchInstall&) = delete;
  BenchInstall& operator=(const BenchInstall&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  // Writes a file below the root, creating its folders.
  void Write(const std::string& relative, const std::string& content) const {
    const std::filesystem::path path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
  }

 private:
  std::filesystem::path root_;
  std::filesystem::path previous_;
};
