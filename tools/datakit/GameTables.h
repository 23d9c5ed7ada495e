// The kit's game data: the character information file and the data tables of the sample
// installation, each table in the form the client reads it: packed ("<base>.pkt"), plain
// ("<base>.xml") or, for the tables that take either, both, so that a test can remove one.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace datakit {

// The bytes of a character information file: every action row holds small non-zero values
// (frame counts, divisors and durations alike) and the frame flags are zero.
std::vector<BYTE> BuildCharInfo();

enum class TableForm { Packed, Plain, Both };

// Writes "<base>.pkt" (one zlib stream of the text) and/or "<base>.xml" below the root; base is
// relative to the root, such as "data/help/guildcard". False when a file cannot be written or
// the text does not fit a packed table.
bool WriteXmlTable(const std::filesystem::path& root, const std::string& base, const std::string& xml,
                   TableForm form);
// Writes a file below the root (folders are created).
bool WriteKitFile(const std::filesystem::path& path, const void* data, std::size_t size);

// The emote table "data/help/emotion.xml": a dozen emotes, the last without a sentence aimed
// at oneself.
std::string BuildEmotionXml();

// Writes every game-data file the client loads at start-up below the installation root.
bool WriteGameTables(const std::filesystem::path& root);

}  // namespace datakit
