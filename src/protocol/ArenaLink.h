// The arena messages' way into the arena manager of the own-character block: the list readers
// by list, entering an arena, and the result effect on the own character.
#pragma once

#include <cstddef>

// The arena manager's list readers.
enum class PkList { kSingle, kGroup, kMatch, kMelee, kChallenger, kScore, kScoreRank, kServerComment };

// Reads a list into its block of the arena manager with the message's NPC number, option flags
// and extra value; the challenger list of mode 2 enters the arena. Nothing without the block.
void ReadPkList(PkList list, const char* data, std::size_t length, int mode, int npc, int flags, int extra);
// The result effect of a result code on the own character, unless that effect still runs on it.
void PlayPkResultMagic(int code);
