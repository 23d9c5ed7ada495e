// The seed corpus of the fuzz targets: for every target in fuzz/, a few small inputs that its
// parser accepts, made with our own encoders (the data kit's pictures, records and settings
// files, the test server's messages, the network and text encoders), so that a short fuzzing
// run starts from deep paths. Texts are written as GBK bytes, so the seeds are the same
// whatever the compiler's execution character set.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fuzzseeds {

struct Seed {
  std::string name;   // file name inside the target's corpus folder
  std::string bytes;
};

// Seeds by target name (the fuzz target's source file name without ".cpp").
using SeedCorpus = std::map<std::string, std::vector<Seed>>;

SeedCorpus BuildSeedCorpus();

// Writes <root>/<target>/<seed name> for every seed; each target's folder is emptied first so
// that a renamed seed leaves nothing behind. False when a file cannot be written.
bool WriteSeedCorpus(const std::filesystem::path& root);

}  // namespace fuzzseeds
