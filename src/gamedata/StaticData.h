// Start-up and session life of the static game data: both data blocks, the character
// information file and the tables of the data folder, loaded in a fixed order.
#pragma once

// Path of the character information file below the base folder.
constexpr const char* kCharInfoPath = "../data/charinfo.sbl";

// Creates both blocks and loads the static data; false when a block cannot be created. A
// missing character information file ends the program (code 4098), a short one too (4099).
bool LoadGameStaticData();
// Returns both blocks to their state after start-up; the static tables stay.
void ResetSessionData();
void FreeGameStaticData();
