// Compressing and inflating message bodies (item links in chat, compressed server bodies) with
// zlib. Results are limited to 1 MiB; anything larger, and any zlib error, gives nothing.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/Types.h"

constexpr std::size_t kCompressionCapacity = 0x100000;

// zlib stream at the default level.
std::optional<std::vector<BYTE>> CompMsg(const void* data, std::size_t length);
// Inflates a zlib stream written by CompMsg or the server.
std::optional<std::vector<BYTE>> DeCompMsg(const void* data, std::size_t length);
