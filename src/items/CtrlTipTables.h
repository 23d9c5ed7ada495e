// Lookups the item descriptions share: material and slot names of the item kinds, the job
// names and sex words of the requirement lines, and the fixed-width texts of item records.
#pragma once

#include <cstddef>
#include <string>

#include "gamedata/GoodRecord.h"

// Material name of an item kind, or null.
const char* MaterialName(int stdMode);
// Equipment slot name of an item kind ("武器栏" ...), or null.
const char* EquipSlotName(int stdMode);
// Job name of a job requirement (entry need mod 11; empty for most entries).
const char* JobName(int need);
// "男", "女" or "" for sex kind 1, 2 or other.
const char* SexWord(int sexKind);
// 1 for the male garments (kinds 10, 28), 2 for the female ones (11, 29), else 0.
int GarmentSexKind(int stdMode);
// The sex a goods record is meant for: kinds 24 and 33 by kind, else its sex byte; 0 for pets.
int GoodsSex(const GoodWire& wire);
// A record text of a fixed width: up to its terminator or the width, never ending inside a
// double-byte character.
std::string FixedText(const char* bytes, std::size_t width);
