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
// DataStep object at namespace scope. `position` orders a step among the others; equal
// positions run in no fixed order.
//
// Reset steps are numbered by ten in the order they run (10 own character and names, 20 goods,
// 30 team list, 40 submission, house scene, market, magic; 50 name lists; 60 name cards ...
// chat ... trade helper; 70 help texts; 80 messenger ... external messages ... pick-up state;
// 90 message boxes and the rest of the final clean-up). A step that is one item of such a
// group takes the group's number plus its place in the group (60 + 5 = 65 for the chat, the
// fifth item of group 60), so that steps registered from different files keep their order.
//
// Start-up steps: 10 zeroing the plain data, 20 the character file, 30 + place for the clears
// before the tables (the name histories at 36, the sixth), then the tables and clears from 100
// on, ten apart in load order: 100 NpcTalk, 110 importhelp, 120 localtips, 130 lastshadow,
// 140 magic, 150 petskill, 160 autocomposite, 170 ItemTips, 180 pkmagic, 190 autopick and its
// state bit, 200 item.xml, 210 item.pkt, 220 guildskill, 230 guildcard, 240 missions,
// 250 partners, 260 chat, 270 vouchers, 280 emotion, 290 nonsuchball, 300 npclist,
// 310 bulletins, 320 arenas, 330 trade helper, 340 itemtemplate, 350 furniture,
// 360 furniturecontent, 370 magicwish, 380 wndhelp, 390 volcano, 400 hot items, 410 house
// elements.
enum class DataStage { Startup, Reset };
using DataStepFn = void (*)();
struct DataStep {
  DataStep(DataStage stage, int position, DataStepFn step);
};
