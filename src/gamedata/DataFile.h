// Reading a data file of the installation (a table or the character information file) whole,
// up to a limit, so that no reader ever trusts a file's own idea of its length.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/Types.h"

// The file's first bytes, at most limit of them, or nothing when the file cannot be opened.
std::optional<std::vector<BYTE>> ReadDataFile(const char* path, std::size_t limit);
