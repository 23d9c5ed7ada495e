/*
 * Makes a throwaway directory tree, moves the process into its bin folder, and undoes both on
 * destruction. The working directory belongs to the whole process, so installs that overlap must
 * end in reverse order of their making.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

TempInstall::TempInstall() : previous_(fs::current_path()) {
  std::string pattern = (fs::temp_directory_path() / "vorel-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the six X's in place, so the string must be writable and
  // holds the real path afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
  try {
    fs::create_directories(root_ / "bin");
    fs::create_directories(root_ / "data");
    fs::current_path(root_ / "bin");
  } catch (...) {
    // No destructor runs for a half-made install: take the directory away here.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
    throw;
  }
}

TempInstall::~TempInstall() {
  std::error_code ignored;
  // Step out of the tree before it is removed; the error_code overloads report failure without
  // throwing from a destructor.
  fs::current_path(previous_, ignored);
  fs::remove_all(root_, ignored);
}

fs::path TempInstall::Write(const std::string& relative, const std::string& content) const {
  const fs::path path = root_ / relative;
  fs::create_directories(path.parent_path());
  // Replaced, never written into: the file may be a link to the kit cache's copy.
  std::error_code ignored;
  fs::remove(path, ignored);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  return path;
}

std::string TempInstall::Read(const std::string& relative) const {
  std::ifstream in(root_ / relative, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TempInstall::Exists(const std::string& relative) const { return fs::exists(root_ / relative); }
