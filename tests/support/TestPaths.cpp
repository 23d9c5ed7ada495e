/*
 * Turns the folder macros set by the build into paths, each built on its first call and kept until
 * exit.
 */
#include "support/TestPaths.h"

namespace testpaths {

const std::filesystem::path& SourceDir() {
  static const std::filesystem::path dir(VOREL_SOURCE_DIR);
  return dir;
}

const std::filesystem::path& BinaryDir() {
  static const std::filesystem::path dir(VOREL_BINARY_DIR);
  return dir;
}

const std::filesystem::path& FakelibDir() {
  static const std::filesystem::path dir(VOREL_FAKELIB_DIR);
  return dir;
}

}  // namespace testpaths
