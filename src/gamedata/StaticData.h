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

// The managers of higher floors (the message boxes, the world, social and shop managers...)
// take their places in the start-up and reset lists at static initialisation, through a
// DataStep object at namespace scope. `position` orders a step among the others: the steps of
// the reset are numbered by ten in the order they run (10 own character and names, 20 goods,
// ... 90 message boxes and the rest of the final clean-up); equal positions run in no fixed order.
// The shutdown steps run when the blocks are freed (settings written back at exit).
enum class DataStage { Startup, Reset, Shutdown };
using DataStepFn = void (*)();
struct DataStep {
  DataStep(DataStage stage, int position, DataStepFn step);
};
