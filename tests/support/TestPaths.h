// Where the tests find the project's sources and the build's outputs. The folders are known to
// this one file of the support library only, so that the test programs' own objects do not
// depend on where a tree was checked out and can be shared between trees by the compiler cache.
#pragma once

#include <filesystem>

namespace testpaths {

// The project's source tree.
const std::filesystem::path& SourceDir();
// The build folder (the one holding src/vorel).
const std::filesystem::path& BinaryDir();
// The folder of the stand-in companion libraries built for the tests.
const std::filesystem::path& FakelibDir();

}  // namespace testpaths
