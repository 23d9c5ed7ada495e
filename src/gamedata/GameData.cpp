/*
 * Holds the session-wide data of the client and the free functions that read it through
 * g_pGameData, with fallbacks for the time when no such object exists. The constructor builds the
 * palette and the quick keys; the setters then fill fixed-size buffers from outside text and
 * bytes. Each buffer is zeroed before it is filled, and input that is too long is cut or, for
 * group names, refused. Clear resets the play data but leaves the names, the group table and the
 * palette alone.
 */
#include "gamedata/GameData.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "core/Settings.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/NpcTable.h"

// May be null: the functions below that use it test it first or go through one that does.
CGameData* g_pGameData = nullptr;

std::string LoginCharName() { return g_pGameData != nullptr ? std::string(g_pGameData->GetCharName()) : std::string(); }

// Without game data the caller gets a shared spare record that is reset at each call, so anything
// written to it is gone the next time and an older reference sees the reset as well.
CExchangeMenu& TalkRecord() {
  if (g_pGameData != nullptr) return g_pGameData->m_exchangeMenus[0];
  static CExchangeMenu spare;
  spare = CExchangeMenu();
  return spare;
}

std::int32_t TalkNpc() { return g_pGameData != nullptr ? g_pGameData->m_exchangeMenus[0].GetNpcId() : 0; }

// A portrait sent with the menu wins over the one in the NPC table; an NPC missing from the table
// gives 0.
int TalkPortrait() {
  const CExchangeMenu& menu = TalkRecord();
  if (menu.m_wPortrait != 0) return menu.m_wPortrait;
  const NpcTableEntry* entry = g_NpcTable.Find(static_cast<DWORD>(TalkNpc()));
  return entry != nullptr ? entry->portrait : 0;
}

DWORD GamePalette(BYTE index) {
  if (g_pGameData) return g_pGameData->Palette(index);
  // Built once, at the first call made without game data, because the packed palette exists only
  // inside a CGameData object.
  static const CGameData startupPalette;
  return startupPalette.Palette(index);
}

namespace {

struct Rgb {
  BYTE r, g, b;
};

// Colour numbers 0-7 and 246-255 are the usual system colours; the others are the game's own.
constexpr Rgb kPaletteRgb[256] = {
    {0, 0, 0}, {128, 0, 0}, {0, 128, 0}, {128, 128, 0}, {0, 0, 128}, {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
    {85, 128, 151}, {157, 185, 200}, {123, 115, 115}, {45, 41, 41}, {90, 82, 82}, {101, 102, 98}, {66, 57, 57}, {29, 24, 24},
    {24, 16, 16}, {41, 24, 24}, {16, 8, 8}, {242, 121, 113}, {225, 103, 95}, {255, 90, 90}, {255, 49, 49}, {214, 90, 82},
    {148, 16, 0}, {148, 41, 24}, {57, 8, 0}, {115, 16, 0}, {181, 24, 0}, {189, 99, 82}, {66, 24, 16}, {255, 170, 153},
    {90, 16, 0}, {115, 57, 41}, {165, 74, 49}, {148, 123, 115}, {189, 82, 49}, {82, 33, 16}, {123, 49, 24}, {45, 24, 16},
    {140, 74, 49}, {148, 41, 0}, {189, 49, 0}, {198, 115, 82}, {107, 49, 24}, {198, 107, 66}, {206, 74, 0}, {165, 99, 57},
    {90, 49, 24}, {42, 16, 0}, {21, 8, 0}, {58, 24, 0}, {8, 0, 0}, {41, 0, 0}, {74, 0, 0}, {157, 0, 0},
    {220, 0, 0}, {222, 0, 0}, {251, 0, 0}, {156, 115, 82}, {148, 107, 74}, {115, 74, 41}, {82, 49, 24}, {140, 74, 24},
    {136, 68, 17}, {74, 33, 0}, {33, 24, 16}, {214, 148, 90}, {198, 107, 33}, {239, 107, 0}, {255, 119, 0}, {165, 148, 132},
    {66, 49, 33}, {24, 16, 8}, {41, 24, 8}, {33, 16, 0}, {57, 41, 24}, {140, 99, 57}, {66, 41, 16}, {107, 66, 24},
    {123, 74, 24}, {148, 74, 0}, {140, 132, 123}, {107, 99, 90}, {74, 66, 57}, {41, 33, 24}, {70, 57, 41}, {181, 165, 148},
    {123, 107, 90}, {206, 177, 148}, {165, 140, 115}, {140, 115, 90}, {181, 148, 115}, {214, 165, 115}, {239, 165, 74}, {239, 198, 140},
    {123, 99, 66}, {107, 86, 57}, {189, 148, 90}, {99, 57, 0}, {214, 198, 173}, {82, 66, 41}, {148, 99, 24}, {239, 214, 173},
    {165, 140, 99}, {99, 90, 74}, {189, 165, 123}, {90, 66, 24}, {189, 140, 49}, {53, 49, 41}, {148, 132, 99}, {123, 107, 74},
    {165, 140, 90}, {90, 74, 41}, {156, 123, 57}, {66, 49, 16}, {239, 173, 33}, {24, 16, 0}, {41, 33, 0}, {156, 107, 0},
    {148, 132, 90}, {82, 66, 24}, {107, 90, 41}, {123, 99, 33}, {156, 123, 33}, {222, 165, 0}, {90, 82, 57}, {49, 41, 16},
    {206, 189, 123}, {99, 90, 57}, {148, 132, 74}, {198, 165, 41}, {16, 156, 24}, {66, 140, 74}, {49, 140, 66}, {16, 148, 41},
    {8, 24, 16}, {8, 24, 24}, {8, 41, 16}, {24, 66, 41}, {165, 181, 173}, {107, 115, 115}, {24, 41, 41}, {24, 66, 74},
    {49, 66, 74}, {99, 198, 222}, {68, 221, 255}, {140, 214, 239}, {115, 107, 57}, {247, 222, 57}, {247, 239, 140}, {247, 231, 0},
    {107, 107, 90}, {90, 140, 165}, {57, 181, 239}, {74, 156, 206}, {49, 132, 181}, {49, 82, 107}, {222, 222, 214}, {189, 189, 181},
    {140, 140, 132}, {247, 247, 222}, {0, 8, 24}, {8, 24, 57}, {8, 16, 41}, {8, 24, 0}, {8, 41, 0}, {0, 82, 165},
    {0, 123, 222}, {16, 41, 74}, {16, 57, 107}, {16, 82, 140}, {33, 90, 165}, {16, 49, 90}, {16, 66, 132}, {49, 82, 132},
    {24, 33, 49}, {74, 90, 123}, {82, 107, 165}, {41, 57, 99}, {16, 74, 222}, {41, 41, 33}, {74, 74, 57}, {41, 41, 24},
    {74, 74, 41}, {123, 123, 66}, {156, 156, 74}, {90, 90, 41}, {66, 66, 20}, {57, 57, 0}, {89, 89, 0}, {202, 53, 44},
    {107, 115, 33}, {41, 49, 0}, {49, 57, 16}, {49, 57, 24}, {66, 74, 0}, {82, 99, 24}, {90, 115, 41}, {49, 74, 24},
    {24, 33, 0}, {24, 49, 0}, {24, 57, 16}, {99, 132, 74}, {107, 189, 74}, {99, 181, 74}, {99, 189, 74}, {90, 156, 74},
    {74, 140, 57}, {99, 198, 74}, {99, 214, 74}, {82, 132, 74}, {49, 115, 41}, {99, 198, 90}, {82, 189, 74}, {16, 255, 0},
    {24, 41, 24}, {74, 136, 74}, {74, 231, 74}, {0, 90, 0}, {0, 136, 0}, {0, 148, 0}, {0, 222, 0}, {0, 238, 0},
    {0, 251, 0}, {74, 90, 148}, {99, 115, 181}, {123, 140, 214}, {107, 123, 214}, {119, 136, 255}, {198, 198, 206}, {148, 148, 156},
    {156, 148, 198}, {49, 49, 57}, {41, 24, 132}, {24, 0, 132}, {74, 66, 82}, {82, 66, 123}, {99, 90, 115}, {206, 181, 247},
    {140, 123, 156}, {119, 34, 204}, {221, 170, 255}, {240, 180, 42}, {223, 0, 159}, {227, 23, 179}, {255, 251, 240}, {160, 160, 164},
    {128, 128, 128}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0}, {0, 0, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
};

// The constructor copies these ten rows into m_quickKeys. The character '0' belongs to the last
// row, not the first.
constexpr QuickKeyRow kQuickKeys[] = {{0, 0, '1'}, {1, 0, '2'},  {2, 0, '3'},  {3, 0, '4'},  {4, 10, '5'},
                                      {5, 10, '6'}, {6, 20, '7'}, {7, 20, '8'}, {8, 30, '9'}, {9, 30, '0'}};

// Copies a text into a fixed field, cut so that no double-byte character is split, and answers
// the position after the text's terminating zero.
const char* CopyField(char* field, std::size_t size, const char* text) {
  // Zeroing the whole field supplies the terminator, since at most size - 1 bytes are copied
  // below. It also means that text must not point into the field itself, or it would be wiped
  // before it is read. A null text leaves the field empty and answers null.
  std::memset(field, 0, size);
  if (!text) return nullptr;
  const std::string_view view(text);
  std::memcpy(field, text, GbkFitLength(view, size - 1));
  // Counts the full length of the source even when the copy was cut, so a caller can go on to the
  // next of several texts packed one after another: for "abc" the answer is text + 4.
  return text + view.size() + 1;
}

// Tests against the capacity, not the current group count, so reading an unused slot after
// SetGroupCount gives an empty text.
bool IsGroupIndex(int index) { return index >= 0 && index < CGameData::kMaxGroups; }

}  // namespace

CGameData::CGameData() : m_quickKeys(std::begin(kQuickKeys), std::end(kQuickKeys)) {
  TRACE_SCOPE("CGameData::CGameData");
  // LoginCharName answers this placeholder until SetCharName replaces it.
  CopyField(m_charName, sizeof(m_charName), "未知角色");
  for (CTalkContent& content : m_talkContents) content.SetTalkName(&m_talkName);
  for (int i = 0; i < 256; ++i) {
    const Rgb& c = kPaletteRgb[i];
    // Packs opaque alpha, red, green and blue from the high byte down: entry 8, {85, 128, 151},
    // becomes 0xFF558097.
    m_palette[i] = 0xFF000000u | (DWORD{c.r} << 16) | (DWORD{c.g} << 8) | c.b;
  }
}

// Resets what belongs to play: talk, trade, team, guild and exchange records. Account, server,
// area and character names, the group table and the code image stay as they were.
void CGameData::Clear() {
  TRACE_SCOPE("CGameData::Clear");
  ClearTextList();
  for (CTalkContent& content : m_talkContents) content.Clear();
  // Assigning a new vector gives the storage back, where clear() would keep the capacity.
  m_buffer = std::vector<BYTE>();
  m_tradeData.ClearTradeGoods();
  m_simpleData.Clear();
  m_simpleData.ClearTeamMemberNames();
  m_guildData.Clear();
  m_guildRanks.clear();
  m_bTradeReconfirm = false;
  m_teamList.Clear();
  m_leaveWords.Clear();
  for (CExchangeMenu& menu : m_exchangeMenus) menu.Clear();
}

void CGameData::ClearTextList() {
  TRACE_SCOPE("CGameData::ClearTextList");
  m_textList.clear();
}

// Has to be called before SetGroup, which refuses indexes at or above the count. A later call
// wipes the names and nicks already stored, but not the player numbers. Counts outside 0 to
// kMaxGroups are clamped.
void CGameData::SetGroupCount(int count) {
  TRACE_SCOPE("CGameData::SetGroupCount");
  std::memset(m_groupNames, 0, sizeof(m_groupNames));
  std::memset(m_groupNicks, 0, sizeof(m_groupNicks));
  m_groupCount = std::clamp(count, 0, kMaxGroups);
}

void CGameData::SetGroup(int index, const char* name, const char* nick) {
  TRACE_SCOPE("CGameData::SetGroup");
  if (index < 0 || index >= m_groupCount || !name || !nick) return;
  // A name or nick that doesn't fit with its terminator drops the whole entry instead of being
  // cut, and the slot keeps what it held. Both lengths are checked before either copy, so a name
  // is never stored without its nick.
  if (std::strlen(name) >= kGroupNameBytes || std::strlen(nick) >= kGroupNickBytes) return;
  CopyField(m_groupNames[index], kGroupNameBytes, name);
  CopyField(m_groupNicks[index], kGroupNickBytes, nick);
}

const char* CGameData::GetGroupName(int index) const {
  return IsGroupIndex(index) ? m_groupNames[index] : "";
}

const char* CGameData::GetGroupNick(int index) const {
  return IsGroupIndex(index) ? m_groupNicks[index] : "";
}

// Indexes wrap at kMaxGroups, so kMaxGroups itself reads slot 0; a negative index gives 0. The
// group count plays no part here, and SetGroupPlayerNum wraps the same way so that both reach the
// same slot.
int CGameData::GetGroupPlayerNum(int index) const {
  return index >= 0 ? m_groupLoads[index % kMaxGroups] : 0;
}

void CGameData::SetGroupPlayerNum(int index, int load) {
  if (index >= 0) m_groupLoads[index % kMaxGroups] = load;
}

// Like the other text setters below that return a pointer, this answers the position after the
// source's terminator, or null for a null text, which also empties the field.
const char* CGameData::SetAccountName(const char* text) {
  return CopyField(m_accountName, sizeof(m_accountName), text);
}

const char* CGameData::SetLoginAccount(const char* text) {
  return CopyField(m_loginAccount, sizeof(m_loginAccount), text);
}

const char* CGameData::SetGameServerIP(const char* text) {
  return CopyField(m_gameServerIP, sizeof(m_gameServerIP), text);
}

const char* CGameData::SetCharServerIP(const char* text) {
  return CopyField(m_charServerIP, sizeof(m_charServerIP), text);
}

// Takes the area from the game configuration, with id 0 and the default name when the keys are
// absent. The name passes through SetAreaName, so it replaces any earlier one.
void CGameData::ReadAreaSettings() {
  TRACE_SCOPE("CGameData::ReadAreaSettings");
  m_areaId = static_cast<int32_t>(GetGameConfigInt(GameKey::AreaID, 0));
  char name[kAreaNameBytes];
  GetGameConfigString(GameKey::Area, name, sizeof(name), GameDefault::Area);
  SetAreaName(name);
}

const char* CGameData::SetAreaName(const char* text) {
  return CopyField(m_areaName, sizeof(m_areaName), text);
}

const char* CGameData::SetServerName(const char* text) {
  return CopyField(m_serverName, sizeof(m_serverName), text);
}

const char* CGameData::SetCharName(const char* text) {
  return CopyField(m_charName, sizeof(m_charName), text);
}

// Bytes beyond the buffer are dropped and the number really copied is returned. Null input gives 0
// and leaves the buffer zeroed, so no part of an earlier image remains.
std::size_t CGameData::SetCodeImage(const BYTE* bytes, std::size_t length) {
  TRACE_SCOPE("CGameData::SetCodeImage");
  std::memset(m_codeImage, 0, sizeof(m_codeImage));
  const std::size_t copied = bytes ? std::min(length, sizeof(m_codeImage)) : 0;
  if (copied) std::memcpy(m_codeImage, bytes, copied);
  return copied;
}

// Kept apart from SetCodeImage, which neither sets nor checks this size; a caller has to update
// both.
void CGameData::SetCodeImageSize(int size) {
  m_codeImageSize = std::clamp(size, 0, static_cast<int>(kCodeImageBytes));
}

void CGameData::SetAirHavenNpcBuilding(const BYTE* message, std::size_t length) {
  TRACE_SCOPE("CGameData::SetAirHavenNpcBuilding");
  constexpr std::size_t kHeaderBytes = 12;
  constexpr std::size_t kParam2Offset = 8;
  std::memset(m_buildingRecord, 0, sizeof(m_buildingRecord));
  // Besides refusing short messages, this keeps length - kHeaderBytes from wrapping below zero in
  // the unsigned subtraction further down. The record has already been zeroed, so a refused
  // message leaves it blank.
  if (!message || length < kHeaderBytes) return;
  WORD claimed;
  std::memcpy(&claimed, message + kParam2Offset, sizeof(claimed));
  // The size claimed in the header is only an upper limit: the record's capacity and the bytes
  // really received bound it too. With 20 bytes received and 50 claimed, at most 8 are copied, and
  // the rest of the record stays zero.
  const std::size_t copied = std::min({std::size_t{claimed}, sizeof(m_buildingRecord), length - kHeaderBytes});
  std::memcpy(m_buildingRecord, message + kHeaderBytes, copied);
}
