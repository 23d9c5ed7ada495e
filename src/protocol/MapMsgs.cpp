// The map the player is on and how it changes (entering, changing, teleporting, jumping to
// another server, the small map), the weather and the light of the hour, and the map music.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/Audio.h"
#include "core/Colours.h"
#include "core/FatalError.h"
#include "core/Trace.h"
#include "events/OVKMgr.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "housing/HouseScene.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "protocol/LoginProtocol.h"
#include "protocol/ProtocolHelpers.h"
#include "protocol/WorldMsgHelpers.h"
#include "quests/NewbieGuide.h"
#include "restaurant/RestaurantEmloyeeEquipMgr.h"
#include "restaurant/RestaurantUi.h"
#include "social/KeboVorel.h"
#include "ui/MainWin.h"
#include "world/ActionQueue.h"
#include "world/AutoPlay.h"
#include "world/Character.h"
#include "world/GameWnd.h"
#include "world/Light.h"
#include "world/MapArray.h"
#include "world/MapCellGrid.h"
#include "world/PigState.h"
#include "world/SelfHelper.h"
#include "world/Weather.h"

using namespace protocol;

namespace {

// Applies the server's map messages to the client: the map name and grid, the player's tile,
// weather and ambient light, and the music. The handlers share the helpers at the top, which empty
// the map-wide state, load a map by name, place the player and close the old scene. State lives in
// global objects, most of which are tested for null before use. Handlers that need the header or a
// bounded text check it before they change anything. The table at the end ties message numbers to
// handlers.
constexpr std::size_t kLongestMapText = 255;
constexpr std::size_t kLongestMusicName = 251;
constexpr int kLongestMapNameMsg = 1024;
constexpr int kLongestTeleport = 200;
constexpr char kMeditationRoom[] = "精神冥想屋";
constexpr char kMeditationText[] = "\xF9\xA8";
constexpr int kCharListSexByte = 36;
constexpr DWORD kNoHour = 0xFFFF;
constexpr DWORD kJumpReconnectWaitMs = 2000;

// The map-wide state every way of entering a map empties first.
void ClearMapState() {
  if (CMapArray* registry = MapRegistry()) registry->Clear();
  if (g_pGameData != nullptr) g_pGameData->m_simpleData.Clear();
}

void StandStill(CCharacter& self) { self.m_action.Start(nullptr, 0, 1, 0); }

// The player on a tile with no step pending.
void PlaceSelf(CCharacter& self, int x, int y) {
  self.SetTile(x, y);
  self.SetPixelOffset(0, 0);
}

// A map body as a name: its text, or nothing when it is longer than the name area.
bool MapText(const char* msg, int length, std::string& text) {
  // A longer text is refused whole, not cut, and the caller's string stays untouched; exactly 255
  // bytes still pass.
  if (Body(msg, length).size() > kLongestMapText) {
    DebugPrintf("map message: a %d-byte text is longer than any, ignored\n", length);
    return false;
  }
  text = BodyText(msg, length);
  return true;
}

void LoadMapNamed(const std::string& name) {
  if (g_pGameData != nullptr) g_pGameData->SetMapName(name.c_str());
  if (g_pMapCellGrid != nullptr) g_pMapCellGrid->LoadMap(name.c_str());
}

// The map music stops, the sky clears and the NPC dialogue closes: the player leaves.
void LeaveMapScene() {
  StopMapMusic();
  SetWeatherType(0);
  CSelfHelper::CloseNpcWnd(0);
}

// The ambient colour of an hour in quarter hours (96 a day), in rain or not, tinted by the
// header value unless it is -1.
DWORD AmbientColour(DWORD hour, bool rain, std::int32_t tint) {
  // Has to come before the modulo, as 65535 % 96 is 63 and would pass for a real hour. The tint is
  // skipped as well.
  if (hour == kNoHour) return kWhite;
  const int t = static_cast<int>(hour % 96);
  // Folds the day so that late hours run back down: 72 becomes 23 and 95 becomes 0. The jump from
  // 60 to 34 doesn't show, because the level is capped at 255 from 24 on.
  const int u = t <= 60 ? t : 95 - t;
  int level = std::min(255, 69 + u * 186 / 24);
  // Rain takes off 34 but stops at 221, and darker levels are left alone: 255 and 230 both end at
  // 221.
  if (rain && level > 221) level = std::max(221, level - 34);
  int red = level;
  int green = level;
  int blue = level;
  // Dusk takes out green and blue, strongest at 72: there the level is 247, d is 8, and the colour
  // becomes 247, 212, 187. At 64, d is 0 and nothing changes.
  if (t >= 64 && t <= 79) {
    const int d = 8 - std::abs(72 - t);
    green -= d * 35 / 8;
    blue -= d * 60 / 8;
  }
  // The tint holds red, green and blue in its lower three bytes, each a share of 255: 255 keeps a
  // channel, and 128 turns 247 into 123.
  if (tint != -1) {
    const DWORD bytes = static_cast<DWORD>(tint);
    red = red * static_cast<int>(bytes >> 16 & 0xFF) / 255;
    green = green * static_cast<int>(bytes >> 8 & 0xFF) / 255;
    blue = blue * static_cast<int>(bytes & 0xFF) / 255;
  }
  return 0xFF000000u | static_cast<DWORD>(red) << 16 | static_cast<DWORD>(green) << 8 | static_cast<DWORD>(blue);
}

void SetWeatherUnlessSet(CWeather& weather, int type) {
  if (weather.GetType() != type) weather.SetType(type);
}

void ApplySmallMap(int id) {
  if (g_pGameData != nullptr) g_pGameData->m_simpleData.m_nSmallMapId = id;
  if (g_pMapCellGrid != nullptr) g_pMapCellGrid->LoadSmallMap(id);
  RootWndMsg(1285);
  GetAutoPlay().Switch(true);
  CCharacter* self = OwnCharacter();
  // A character marked dead who still has hit points is brought back; one with none stays dead.
  if (self != nullptr && self->IsDead() && self->m_record.hp != 0) self->SetDead(0);
}

}  // namespace

void CMapFamily::MSG_Player_Position(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Player_Position");
  MsgHeader header;
  std::string name;
  CCharacter* self = OwnCharacter();
  // Everything is checked before the first change, so a refused message leaves the old map and
  // character as they were.
  if (self == nullptr || !ReadHeader(msg, length, header) || !MapText(msg, length, name)) return;
  self->m_record.id = static_cast<DWORD>(header.value);
  // Emptied before the new map is loaded and the player placed, so the old map's entries don't
  // carry over.
  ClearMapState();
  if (g_pGameData != nullptr) g_pGameData->m_simpleData.ClearTeamMemberNames();
  if (!self->IsDead()) StandStill(*self);
  LoadMapNamed(name);
  PlaceSelf(*self, header.at6, header.at8);
  self->SetWaitReply(0);
  Control().ArmMapLeaveReports();
  TellWalkers(header.at6, header.at8);
  if (g_pSelfData != nullptr) g_pSelfData->m_nConnectPending = 0;
  // The slot index is bounds-checked before use, and an empty name marks a slot without a
  // character. The sex is read at a fixed byte offset, so the constant has to follow any change in
  // the layout of CharSlotRecord.
  if (g_pClientData != nullptr && g_pClientData->m_selChar < CClientData::kCharSlots) {
    const CharSlotRecord& entry = g_pClientData->m_charList[g_pClientData->m_selChar];
    if (entry.name[0] != 0) self->SetSex(reinterpret_cast<const BYTE*>(&entry)[kCharListSexByte]);
  }
  COVKMgr::GetSingleton()->CloseAirHaven();
}

void CMapFamily::MSG_Map_Name(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Map_Name");
  // Measures the whole message, not just its text, and comes before the text is read.
  if (length > kLongestMapNameMsg) StopOnBadNetworkData();
  const std::string name = BodyText(msg, length);
  // Records the name without loading the grid, unlike LoadMapNamed. The grid's own map name is
  // therefore fetched separately below, and both are passed on.
  if (g_pGameData != nullptr) g_pGameData->SetMapName(name.c_str());
  const CCharacter* self = OwnCharacter();
  const int x = self != nullptr ? self->GetTileX() : 0;
  const int y = self != nullptr ? self->GetTileY() : 0;
  const char* mapFile = g_pMapCellGrid != nullptr ? g_pMapCellGrid->GetMapName() : "";
  g_KeboVorel.KEBO_moveto(name.c_str(), mapFile, x, y);
  TellWalkers(x, y);
  if (g_pGameData != nullptr) g_pGameData->m_simpleData.m_dwMapEntryTick = GetTickCount();
  if (name == kMeditationRoom && g_pGameControl != nullptr) g_pGameControl->SEND_Message_Send(kMeditationText, 2);
  ClearServerGuides();
  g_HouseScene.SetHouseMode(0);
}

void CMapFamily::MSG_Map_Change(const char*, int) {
  TRACE_SCOPE("CGameControl::MSG_Map_Change");
  ClearMapState();
  if (CCharacter* self = OwnCharacter()) {
    self->RestoreState();
    // Tested after RestoreState, which may change the state. The dead mark and the state bit are
    // cleared together so that they agree.
    if (self->HasState(kStateDead)) {
      self->SetDead(0);
      self->m_record.state &= ~kStateDead;
    }
    if (!self->IsDead()) {
      // Read before FlushActions and StandStill replace the action. With 8 frames in total and
      // frame 3 reached, 5 are left and the root window is sent 8.
      const bool walking = self->m_action.kind == kActWalk || self->m_action.kind == kActRun;
      const int framesLeft = self->m_action.frameCount - self->m_action.frame;
      self->FlushActions(1);
      if (walking && framesLeft > 0) RootWndMsg(2315, static_cast<WPARAM>(framesLeft + 3));
      StandStill(*self);
      self->GetPendingCommand().Clear();
    }
  }
  LeaveMapScene();
}

void CMapFamily::MSG_Magic_Quick_Move_Position(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Magic_Quick_Move_Position");
  MsgHeader header;
  CCharacter* self = OwnCharacter();
  // The 200-byte cap on the message is tighter than the 255 bytes MapText allows, so its check
  // isn't needed here.
  if (self == nullptr || length > kLongestTeleport || !ReadHeader(msg, length, header)) return;
  ClearMapState();
  PlaceSelf(*self, header.at6, header.at8);
  StandStill(*self);
  self->GetPendingCommand().Clear();
  LoadMapNamed(BodyText(msg, length));
  // Asked for only after the new map is loaded and the player stands on the new tile.
  Control().SEND_Open_MapView();
  COVKMgr::GetSingleton()->CloseAirHaven();
}

void CMapFamily::MSG_Map_Jump_Success(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Map_Jump_Success");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  Control().SendClientVersion(static_cast<DWORD>(ProbeResourcePatchLevel()), 0);
  // The low byte is sign-extended on its way to the window: 0xFF arrives as -1, not 255.
  RootWndMsg(2312, static_cast<WPARAM>(static_cast<LPARAM>(static_cast<signed char>(header.value & 0xFF))));
  GetPigState().SetWarnings();
  RootWndMsg(4444, 0, 0);
  RootWndMsg(4445, 0, 0);
  RootWndMsg(4471, 0, 0);
  restaurant_ui::Equip().Clear();
}

void CMapFamily::MSG_Map_Jump(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Map_Jump");
  std::string address;
  if (!MapText(msg, length, address)) return;
  // The reports go out before the scene is closed; an over-long text has already ended the handler
  // by then.
  Control().SendMapLeaveReports();
  LeaveMapScene();
}

// Nothing in the client names a server to jump to, so this runs only once the map-jump flag
// has been set; without it there is neither a pause nor a reconnect.
void CMapFamily::MSG_Map_Jump_Reconnect(const char*, int) {
  TRACE_SCOPE("CGameControl::MSG_Map_Jump_Reconnect");
  if (g_pGameData == nullptr || !g_pGameData->IsMapJumpPending()) return;
  // Blocks the calling thread for two seconds.
  Sleep(kJumpReconnectWaitMs);
  // Cleared before the reconnect, so a repeated message finds no jump pending and returns at once.
  g_pGameData->SetMapJumpPending(false);
  RootWndMsg(789);
  RootWndMsg(788, 1);
  CSelfHelper::CloseNpcWnd(0);
  RootWndMsg(1287);
  ClearMapState();
  g_pGameData->ClearTextList();
  if (CCharacter* self = OwnCharacter()) {
    self->Clear();
    StandStill(*self);
  }
  // The stored address is used after the old map's state is gone, and the connect request follows
  // so that it travels over the new connection.
  Reconnect(g_pGameData->GetMapJumpIP(), g_pGameData->GetMapJumpPort(), ApplyRelaySetting());
  Control().SEND_Game_Connect();
}

void CMapFamily::MSG_Map_No_Small_Map(const char*, int) {
  TRACE_SCOPE("CGameControl::MSG_Map_No_Small_Map");
  // Having no small map is handled as id 0, with the same follow-up steps as a real one.
  ApplySmallMap(0);
}

void CMapFamily::MSG_Map_Small_Map(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Map_Small_Map");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  ApplySmallMap(header.at6);
}

void CMapFamily::MSG_Weather(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Weather");
  MsgHeader header;
  if (g_pLight == nullptr || g_pWeather == nullptr || !ReadHeader(msg, length, header)) return;
  CWeather& weather = *g_pWeather;
  // One field carries two values, the signed kind in its low byte and the brightness above it:
  // 0x5002 means kind 2 at brightness 80.
  const int kind = static_cast<signed char>(header.at8 & 0xFF);
  const int brightness = header.at8 >> 8;
  // The extra value exists only in messages of at least 16 bytes; shorter ones get -1.
  const int value = length >= 16 ? ReadI32(msg, length, 12) : -1;
  if (kind == 1) {
    SetWeatherUnlessSet(weather, 1);
  } else if (kind == 2) {
    weather.SetValues(brightness, value);
    weather.SetType(2);
  } else if (kind == 3) {
    weather.SetStormStrength(header.at10 & 0xFF);
    weather.SetValues(brightness, value);
    SetWeatherUnlessSet(weather, 3);
  } else if (kind >= 4 && kind <= 11) {
    // Kinds 4 to 11 become weather types 11 to 18. Whatever falls outside 1 to 11, negatives
    // included, ends in the last branch as type 0.
    SetWeatherUnlessSet(weather, kind + 7);
  } else {
    weather.SetType(0);
  }
  const DWORD hour = header.at6;
  // In quarter hours, 28 to 64 is 7:00 to 16:00, both ends included.
  if (g_pGameData != nullptr) g_pGameData->SetDaylight(hour != kNoHour && hour >= 28 && hour <= 64);
  // Only kind 1 counts as rain for the light; the storm and the other kinds leave the level alone.
  g_pLight->SetAmbient(AmbientColour(hour, kind == 1, header.value));
}

void CMapFamily::MSG_MapMusic(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_MapMusic");
  const std::string_view body = Body(msg, length);
  if (body.size() > kLongestMusicName) {
    DebugPrintf("MSG_MapMusic: a %zu-byte name is longer than any, ignored\n", body.size());
    return;
  }
  // A body under two bytes counts as no name and lifts the override. The longest name of 251 bytes
  // comes to 255 with the ending added.
  if (body.size() >= 2) {
    const std::string file = BodyText(msg, length) + ".ogg";
    SetMusicOverride(file.c_str());
  } else {
    SetMusicOverride(nullptr);
  }
  // Called after the override is set or lifted, so that the music started here goes by the new
  // choice.
  if (g_pMapCellGrid != nullptr) g_pMapCellGrid->PlayMapMusic(0);
}

void CMapFamily::MSG_System_Play_Midi(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_System_Play_Midi");
  const std::string text = BodyText(msg, length);
  const std::size_t first = text.find('\x0B');
  // The number is the third field, after the second 0x0B byte. The test for a missing first
  // separator matters, since npos + 1 wraps to 0 and would restart the search at the beginning.
  const std::size_t second = first == std::string::npos ? first : text.find('\x0B', first + 1);
  if (second == std::string::npos) return;
  const int number = std::atoi(text.c_str() + second + 1);
  // atoi gives 0 for text that is no number, so such a field plays nothing.
  if (number != 0) PlaySoundNumber(number);
}

namespace {

// A new map message needs its number and handler here as well as the method itself.
const CGameControl::MsgHandlerEntry kMapHandlers[] = {
    {46, &CGameControl::MSG_Weather},
    {51, &CGameControl::MSG_Player_Position},
    {54, &CGameControl::MSG_Map_Name},
    {543, &CGameControl::MSG_Map_Jump_Reconnect},
    {633, &CGameControl::MSG_Map_Change},
    {634, &CGameControl::MSG_Magic_Quick_Move_Position},
    {708, &CGameControl::MSG_Map_Jump_Success},
    {710, &CGameControl::MSG_Map_Small_Map},
    {711, &CGameControl::MSG_Map_No_Small_Map},
    {802, &CGameControl::MSG_Map_Jump},
    {1136, &CGameControl::MSG_MapMusic},
    {12690, &CGameControl::MSG_System_Play_Midi},
};
// Stands after the table it is built from, because objects in one file are initialised in the
// order of their definitions.
const CGameControl::CMsgFamily kMapFamily(kMapHandlers);

}  // namespace
