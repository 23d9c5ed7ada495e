// The pictures of the item feature windows: the enhancement, crystal and dye windows, the safe
// box and its forms, and the pig's windows and games: their skins, buttons, the count-down and
// coin pictures and the digits, each a plain shape the tests can tell apart.
#pragma once

#include <filesystem>

namespace datakit {

// Written after every other art of the interface package.
bool WriteFeatureArt(const std::filesystem::path& root);

}  // namespace datakit
