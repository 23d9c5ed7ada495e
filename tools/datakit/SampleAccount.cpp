#include "SampleAccount.h"

#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include "WorldKit.h"
#include "gamedata/DataBlocks.h"
#include "world/Character.h"
#include "world/SimpleCharacter.h"

namespace datakit {

namespace {

constexpr BYTE kPlayerKind = 0;
constexpr BYTE kMonsterKind = 1;
constexpr DWORD kLoginTicket = 4242;
// Weather 46 at noon (quarter hours), kind 0: a clear day in full light.
constexpr int kNoonQuarter = 48;
// The game server's greeting, shown as the health notice (GBK, in a file beside the script).
constexpr char kGreeting[] = "欢迎来到样例世界！请合理安排游戏时间。";
// The Slime's figure: one of its own, with a code the monster pointer shows over.
constexpr WORD kMonsterLook = 100 + world::kSlime.code;
// The palette number of a white name.
constexpr BYTE kWhiteName = 255;

// The three characters of the list, each dressed in figures the kit draws: the sample
// character in the kit's first player figure, the other two in default looks of the kit.
struct SampleCharacter {
  const char* name;
  int kind;
  int level;
  int sex;
  int body;
  int costume;
  int weapon;
  int back;
  bool played;  // played before: the list marks it, and the last one so marked is selected
};
constexpr SampleCharacter kCharacters[] = {
    {sample::kOtherPlayer, 1, 20, 1, world::kDefaultBodies[0].code, world::kDefaultCostumes[0].code, world::kDefaultWeapons[0].code,
     world::kDefaultBackLayers[0].code, false},
    {sample::kCharacter, 2, sample::kLevel, 1, 0, 1, 1, 1, true},
    {"Cid", 1, 12, 0, world::kDefaultBodies[1].code, world::kDefaultCostumes[1].code, world::kDefaultWeapons[1].code,
     world::kDefaultBackLayers[1].code, true},
};
constexpr const SampleCharacter& kOwnCharacter = kCharacters[1];
constexpr const SampleCharacter& kOtherCharacter = kCharacters[0];
static_assert(sizeof(LooksRecord) == sizeof(CharSlotRecord::looks), "the list carries the whole looks record");

template <typename Record>
std::string Bytes(const Record& record) {
  return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

template <std::size_t N>
void CopyName(char (&field)[N], const char* name) {
  std::strncpy(field, name, N - 1);
}

LooksRecord PlayerLooks(const SampleCharacter& character) {
  LooksRecord looks{};
  looks.kind = kPlayerKind;
  looks.body = static_cast<WORD>(character.body);
  looks.costume = static_cast<WORD>(character.costume);
  looks.weapon = static_cast<WORD>(character.weapon);
  looks.back = static_cast<BYTE>(character.back);
  return looks;
}

SimpleCharacterRecord OtherRecord(DWORD id, const char* name, int x, int y, BYTE level, const LooksRecord& looks) {
  SimpleCharacterRecord record{};
  record.id = id;
  record.direction = 2;
  record.level = level;
  record.serverTileX = static_cast<WORD>(x);
  record.serverTileY = static_cast<WORD>(y);
  CopyName(record.texts.name, name);
  record.looks = looks;
  return record;
}

bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

std::string OwnCharacterRecordBytes() {
  CharacterRecord record{};
  record.id = sample::kOwnId;
  record.direction = 4;
  record.level = sample::kLevel;
  record.hp = record.hpMax = sample::kHp;
  record.mp = record.mpMax = sample::kHp / 2;
  record.money = sample::kGold;
  record.byte14 = sample::kSkillPoints;
  CopyName(record.texts.name, sample::kCharacter);
  CopyName(record.characterName, sample::kCharacter);
  record.sex = static_cast<BYTE>(kOwnCharacter.sex);
  record.looks = record.looks2 = PlayerLooks(kOwnCharacter);
  // The colour number of his name on the character panel and over his figure: white.
  record.nameColour = kWhiteName;
  return Bytes(record);
}

std::string OtherPlayerRecordBytes() {
  SimpleCharacterRecord record = OtherRecord(sample::kOtherId, kOtherCharacter.name, sample::kOtherX, sample::kOtherY,
                                             static_cast<BYTE>(kOtherCharacter.level), PlayerLooks(kOtherCharacter));
  record.sex = static_cast<BYTE>(kOtherCharacter.sex);
  // The colour number of the name in the lists that show the player (the pickers): white.
  record.nameColour = kWhiteName;
  return Bytes(record);
}

std::string MonsterRecordBytes() {
  LooksRecord looks{};
  looks.kind = kMonsterKind;
  looks.body = kMonsterLook;
  SimpleCharacterRecord record = OtherRecord(sample::kMonsterId, "Slime", sample::kMonsterX, sample::kMonsterY, 5, looks);
  // White, which is also a kind of monster the hands-free assistant hunts.
  record.nameColour = kWhiteName;
  return Bytes(record);
}

std::string CharacterListText() {
  std::string list;
  for (const SampleCharacter& character : kCharacters) {
    list += std::string(character.played ? "*" : "") + character.name + "/" + std::to_string(character.kind) + "/" +
            std::to_string(character.level) + "/" + Bytes(PlayerLooks(character)) + std::to_string(character.sex) + "/";
  }
  return list;
}

// The other player walks one tile a step (move kind 1, a walk) to the turning tile and back,
// for as long as the player stays: one repeated message per step, a step's time apart, and a
// pause on the turning tile and on the first one, where a click finds it standing.
std::string OtherPlayerWalk() {
  std::vector<int> tiles;
  for (int x = sample::kOtherX + 1; x <= sample::kOtherTurnX; ++x) tiles.push_back(x);
  for (int x = sample::kOtherTurnX - 1; x >= sample::kOtherX; --x) tiles.push_back(x);
  const int period = sample::kOtherStepMs * static_cast<int>(tiles.size()) + 2 * sample::kOtherPauseMs;
  std::string text = "# the other player walks to the turning tile and back\n";
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const bool turned = i > 0 && tiles[i - 1] == sample::kOtherTurnX;
    if (i > 0) text += "sleep " + std::to_string(sample::kOtherStepMs + (turned ? sample::kOtherPauseMs : 0)) + "\n";
    text += "every " + std::to_string(period) + " send 11 value=" + std::to_string(sample::kOtherId) + " p1=0x0100 p2=" +
            std::to_string(tiles[i]) + " p3=" + std::to_string(sample::kOtherY) + "\n";
  }
  return text;
}

std::string CharacterServerRules() {
  std::string rules = "# a character deleted leaves the list; none is kept to restore, and none is created\n";
  for (const SampleCharacter& character : kCharacters) {
    rules += std::string("on 102 text=") + character.name + " send 534 body=" + character.name + "/" +
             std::to_string(character.kind) + "/0/" + std::to_string(character.level) + "/" +
             std::to_string(character.sex) + "/-\n";
  }
  return rules + "on 104 send 534\n"
                 "on 99 send 264 value=0\n"
                 "on 101 send 522 value=0\n";
}

std::string SampleAccountScript() {
  const std::string ticket = std::to_string(kLoginTicket);
  const std::string account = sample::kAccount;
  const std::string character = sample::kCharacter;
  const std::string other = std::to_string(sample::kOtherId);
  const std::string y = std::to_string(sample::kOtherY);
  return "# The sample account's servers for scripts/run.sh and the journey test, written by the\n"
         "# data kit: log-in, character and game server on one port.\n"
         "\n# ---- log-in server: any account and password; a player who logs in again comes back here\n"
         "mark\n"
         "accept\n"
         "expect 209\n"
         "send 465\n"
         "on 214 send 470 body=sample/35/meadow/80\n"
         "expect 210\n"
         "send 466 body=127.0.0.1/$PORT/" + ticket + "\n"
         "# the client leaves for the character server; a close of ours before it has read the\n"
         "# redirect would reach it as a lost connection\n"
         "waitclose\n"
         "\n# ---- character server: three characters; a player who chooses again comes back here\n"
         "mark\n"
         "accept\n"
         "expect 100\n"
         "expect 98\n" +
         CharacterServerRules() +
         "send 544 p1=0x0201 p2=3 body=@characters.bin\n"
         "expect 103 text=" + account + "/" + character + "\n"
         "send 525 body=127.0.0.1/$PORT\n"
         "waitclose\n"
         "\n# ---- game server: the player on map " + sample::kMap + " beside another player and a monster\n"
         "accept\n"
         "expectconnect **" + account + "/" + character + "/" + ticket + "/20031111/0\n"
         "send 658 p1=1 p2=1 body=@greeting.bin\n"
         "expect 1018\n"
         "expect 2826\n"
         "expect 1033\n"
         "send 52 body=@own.bin\n"
         "send 51 value=" + std::to_string(sample::kOwnId) + " p1=" + std::to_string(sample::kStartX) +
         " p2=" + std::to_string(sample::kStartY) + " body=" + sample::kMap + "\n"
         "send 54 body=" + sample::kMap + "\n"
         "send 46 value=-1 p1=" + std::to_string(kNoonQuarter) + "\n"
         "send 710 p1=" + sample::kMap + "\n"
         "send 10 value=" + other + " p1=" + std::to_string(sample::kOtherX) + " p2=" + y + " body=@other.bin\n"
         "send 10 value=" + std::to_string(sample::kMonsterId) + " p1=" + std::to_string(sample::kMonsterX) +
         " p2=" + std::to_string(sample::kMonsterY) + " body=@monster.bin\n"
         "# from here the sample world answers (testserver --world tools/testserver/world)\n"
         "world\n" +
         OtherPlayerWalk() +
         "waitclose\n"
         "# a player who leaves the world comes back to the log-in or the character server\n"
         "again\n";
}

bool WriteSampleAccount(const std::filesystem::path& root) {
  const std::filesystem::path folder = root / "testserver";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return false;
  return WriteFile(root / sample::kScriptFile, SampleAccountScript()) &&
         WriteFile(folder / "characters.bin", CharacterListText()) &&
         WriteFile(folder / "greeting.bin", kGreeting) &&
         WriteFile(folder / "own.bin", OwnCharacterRecordBytes()) &&
         WriteFile(folder / "other.bin", OtherPlayerRecordBytes()) &&
         WriteFile(folder / "monster.bin", MonsterRecordBytes());
}

}  // namespace datakit
