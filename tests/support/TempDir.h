// A scratch installation for one test: a fresh folder with a "bin" folder below it that
// becomes the working directory, so that the client's "../" base path points at the
// scratch root. The previous working directory is restored and the folder removed at the end.
#pragma once

#include <filesystem>
#include <string>

class TempInstall {
 public:
  TempInstall();
  ~TempInstall();
  TempInstall(const TempInstall&) = delete;
  TempInstall& operator=(const TempInstall&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  // Writes a file below the root (folders are created) and returns its full path.
  std::filesystem::path Write(const std::string& relative, const std::string& content) const;
  // Reads a file below the root; empty when it does not exist.
  std::string Read(const std::string& relative) const;
  bool Exists(const std::string& relative) const;

 private:
  std::filesystem::path root_;
  std::filesystem::path previous_;
};
