// The sample installation: the client executable in "bin", the settings files of the data
// folder (a windowed 800 x 600 client whose game server is the scripted test server on
// loopback), and everything the other kit writers make (fonts, tables, packages). The root
// is laid out as the client expects it: the client runs in "bin" and reads "../data".
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Packages.h"

namespace datakit {

inline constexpr int kSampleServerPort = 7000;

// The client built beside the kit (<build>/src/vorel for <build>/tools/datakit/datakit);
// empty when the kit's own path cannot be found.
std::filesystem::path FindKitClient();

// The text of the sample "data/config.ini" and "data/game.ini".
std::string SampleConfigIni();
std::string SampleGameIni(int serverPort);

// Writes bin/ with a copy of the client and the audio engine library built beside it (each
// when one is given and exists), data/config.ini
// and data/game.ini. False when a file cannot be written.
bool WriteSampleInstall(const std::filesystem::path& root, const std::filesystem::path& client,
                        int serverPort = kSampleServerPort);

// What the kit wrote under which number: every number written twice in a package with
// different bytes (by package file name), and the interface package as written, which tells
// a button type's looks from other pictures.
struct KitNumbers {
  std::vector<std::pair<std::string, EntryClash>> clashes;
  CSglWriter interfacePackage;
};

// The whole installation: the kit's fonts, tables, packages, world, interface skins, log-in
// and HUD pictures, magic effects, the walkers' route files, sounds and music and the sample
// account's server script, then WriteSampleInstall. With `numbers` given, it receives what
// was written under which number.
bool AssembleSampleInstallation(const std::filesystem::path& root, const std::filesystem::path& client,
                                int serverPort = kSampleServerPort, KitNumbers* numbers = nullptr);

}  // namespace datakit
