// The kit's files that many test processes write alike (fonts, interface skins, a suite's
// pictures) are encoded once per build of a test program and copied from then on: encoding
// them is most of what a drawing test costs. An entry belongs to one writer in one build of
// one program (its file's path, size and time), so a changed kit never serves old files.
#pragma once

#include <filesystem>
#include <initializer_list>

namespace kitcache {

using Writer = bool (*)(const std::filesystem::path& root);

// Puts below root what the writers write there one after the other (a later one may add to
// the files of an earlier one): from the cache when this build of the running program has
// written the same series before, else by running the series once into the cache. When a
// writer fails, the series writes below root directly and nothing is kept. Returns whether
// every writer succeeded.
bool Write(const std::filesystem::path& root, std::initializer_list<Writer> writers);

}  // namespace kitcache
