// The kit's files that many test processes write alike (fonts, interface skins, the whole
// installation, a suite's pictures) are encoded once and placed from then on: encoding them is
// most of what a drawing test costs. The data kit's own writers are known by name and shared by
// every test program of one build of the kit; any other series belongs to one writer in one
// build of one program (its file's path, size and time). A changed kit never serves old files.
//
// A placed installation is the test's own: small files are copies, and the large ones (the
// packages of many megabytes that no test changes in place) are links to the cache's copy. The
// kit's writers and TempInstall::Write replace a file rather than write into it, so a test that
// writes such a file gets a file of its own and leaves the cache as it was.
#pragma once

#include <filesystem>
#include <initializer_list>

namespace kitcache {

using Writer = bool (*)(const std::filesystem::path& root);

// A writer of the data kit whose files are the same in every test program of a build.
struct SharedWriter {
  const char* name;
  Writer writer;
};

// Puts below root what the writers write there one after the other (a later one may add to
// the files of an earlier one): from the cache when this build of the running program has
// written the same series before, else by running the series once into the cache. When a
// writer fails, the series writes below root directly and nothing is kept. Returns whether
// every writer succeeded.
bool Write(const std::filesystem::path& root, std::initializer_list<Writer> writers);

// The same for a series that starts with a shared writer: its files come from the build's
// entry, which the first test program to need it writes, and the writers after it add to them
// in an entry of the running program.
bool Write(const std::filesystem::path& root, SharedWriter first, std::initializer_list<Writer> more = {});

}  // namespace kitcache
