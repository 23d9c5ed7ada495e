// The sample account of the sample installation and the world it enters, as the scripted test
// server plays them: the log-in server (any password), the character server with a list of
// three characters, and the game server that places the player on map "101" beside another
// player, who walks back and forth, and a monster. The kit writes the script and the binary
// bodies it sends (the own 388-byte record, the other player's and the monster's 220-byte
// records) into the installation's "testserver" folder; every server phase is served on one
// port, the redirects (466, 525) pointing back at it.
#pragma once

#include <filesystem>
#include <string>

#include "platform/Types.h"

namespace datakit {

namespace sample {
inline constexpr char kAccount[] = "player";
inline constexpr char kPassword[] = "sample";  // the log-in server takes any password
inline constexpr char kCharacter[] = "Hero";
inline constexpr char kOtherPlayer[] = "Ann";
inline constexpr char kMap[] = "101";
inline constexpr DWORD kOwnId = 4242;
inline constexpr DWORD kOtherId = 5001;
inline constexpr DWORD kMonsterId = 6001;
inline constexpr int kStartX = 24;
inline constexpr int kStartY = 20;
// The other player walks between these two tiles, one tile every kOtherStepMs, and stands
// kOtherPauseMs longer on each of them.
inline constexpr int kOtherX = 26;
inline constexpr int kOtherY = 20;
inline constexpr int kOtherTurnX = 28;
inline constexpr int kOtherStepMs = 700;
inline constexpr int kOtherPauseMs = 2000;
inline constexpr int kMonsterX = 22;
inline constexpr int kMonsterY = 24;
inline constexpr BYTE kLevel = 30;
inline constexpr WORD kHp = 320;
inline constexpr DWORD kGold = 1000;  // tools/testserver/world/player.world says the same
inline constexpr BYTE kSkillPoints = 1;  // unspent; player.world says the same
// The item pictures of the two pets in the player's pet slots, their records' looks; the pets
// of tools/testserver/world/pets.world say the same.
inline constexpr WORD kPetLooks[] = {121, 122};
inline constexpr char kScriptFile[] = "testserver/journey.script";
}  // namespace sample

// The bodies of the world entry.
std::string OwnCharacterRecordBytes();
std::string OtherPlayerRecordBytes();
std::string MonsterRecordBytes();
// The character list (544): three characters, the second of them the sample character.
std::string CharacterListText();
// The character server's answers besides the list, as script rules: a character deleted (102)
// is named in the deleted list, which takes him off the screen's list; the sample world keeps
// no deleted character to restore (104), finds every name free (99) and creates no character
// (101).
std::string CharacterServerRules();
// The script of all three phases, reading its bodies from files beside it.
std::string SampleAccountScript();
// Writes the script and its bodies below `root`/testserver. False when a file cannot be written.
bool WriteSampleAccount(const std::filesystem::path& root);

}  // namespace datakit
