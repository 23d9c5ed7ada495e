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
// The player leaves the game world (the root window's log-out clean-up): the managers of the
// side games and the other session stores return to a new log-in.
void LeaveGameData();
void FreeGameStaticData();

// The managers of higher floors (the message boxes, the world, social and shop managers...)
// take their places in the start-up and reset lists at static initialisation, through a
// DataStep object at namespace scope. `position` orders a step among the others; equal
// positions run in no fixed order.
//
// Start-up positions: 10 zero the plain data, 20 the character information file, 30-90 the
// clearing of the other-player data, name lists, name cards, guild list and name histories;
// then the tables, by ten in their load order:
//   100 NpcTalk.txt        110 importhelp.txt     120 localtips.txt      130 lastshadow.txt
//   140 magic.xml          150 petskill.xml       160 autocomposite.xml  170 ItemTips.xml
//   180 pkmagic.xml        190 autopick.xml (and its state bit)          200 item.xml
//   210 item.pkt           220 guildskill.xml     230 guildcard
//   240 missions, partners, chat and vouchers cleared, vouchers initialised
//   250 emotion.xml        260 nonsuchball.xml    270 npclist.xml        275 mail.mjp
//   280 bulletins, arenas and trade helper cleared
//   290 itemtemplate.pkt   300 furniture          310 furniturecontent   320 magicwish
//   330 wndhelp            340 volcano            350 hot-item lists emptied
//   360 house elements     370 the package window style
// A step that is one item of a group takes the group's number plus its place in the group
// (243 for the chat, the third item of group 240), so that steps registered from different
// files keep their order.
//
// Reset steps are numbered by ten in the order they run (10 own character and names, 20 goods,
// 30 team list, 40 submission, house scene, market, magic; 50 name lists; 60 name cards ...
// chat ... trade helper; 70 help texts; 80 messenger ... external messages ... pick-up state;
// 90 message boxes and the rest of the final clean-up), items of a group likewise (60 + 5 = 65
// for the chat, the fifth item of group 60).
//
// Log-out steps (LeaveGameData, run by the root window's clean-up) are numbered the same way:
// 40 the garden, 51-53 the revive items, trace lists and newbie prompt. Shutdown steps run when
// the blocks are freed (settings written back at exit).
enum class DataStage { Startup, Reset, LeaveGame, Shutdown };
using DataStepFn = void (*)();
struct DataStep {
  DataStep(DataStage stage, int position, DataStepFn step);
};
