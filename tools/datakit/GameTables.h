// The kit's game data: the character information file and the data tables of the sample
// installation, each table written both as "<base>.xml" and packed as "<base>.pkt" so that a
// test can remove either form.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace datakit {

// The bytes of a character information file: every action row holds small non-zero values
// (frame counts, divisors and durations alike) and the frame flags are zero.
std::vector<BYTE> BuildCharInfo();

// Writes "<base>.xml" and "<base>.pkt" (one zlib stream of the same text) below the root;
// base is relative to the root, such as "data/help/guildcard". False when a file cannot be
// written or the text does not fit a packed table.
bool WriteXmlTable(const std::filesystem::path& root, const std::string& base, const std::string& xml);

// The emote table "data/help/emotion.xml": a dozen emotes, the last without a sentence aimed
// at oneself.
std::string BuildEmotionXml();

// Writes every game-data file the client loads at start-up below the installation root.
bool WriteGameTables(const std::filesystem::path& root);

}  // namespace datakit
