/*
 * Turns an NPC name into a walk. The rich text hook leads to AutoFindNpcMOnster, which looks the
 * name up for the cell grid's current map and passes the tile to WalkToNpc. That fills one static
 * record and gives it to one static walker, so a new walk overwrites the destination of the one
 * before.
 */
#include "world/AutoFindNpc.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/NpcListMgr.h"
#include "mainwnd/MsgBoxMgr.h"
#include "ui/richtext/RichTextServices.h"
#include "world/Character.h"
#include "world/GameWnd.h"
#include "world/MapCellGrid.h"
#include "world/RouteWalker.h"

namespace {

constexpr int kNpcWalkMode = 2;
constexpr int kNpcDestKind = 2;
constexpr const char* kNotOnThisMap =
    "对不起，因为你查找的目标不在当前地图，或者路径太远，所以无法自动走过去！只要目标和你在同一个地图就可以自动寻路了。"
    "祝你好运！";

}  // namespace

CRouteWalker& GetNpcWalker() {
  static CRouteWalker walker;
  return walker;
}

bool AutoFindNpcMOnster(const char* name) {
  TRACE_SCOPE("AutoFindNpcMOnster");
  // An empty name, or a call before the map and the player exist, ends without a message.
  if (name == nullptr || name[0] == '\0' || g_pMapCellGrid == nullptr || g_pSelfData == nullptr) return false;
  const int map = g_pMapCellGrid->GetMapNumber();
  std::vector<CNpcNode> npcs;
  if (!g_NpcListMgr.GetNpc(static_cast<WORD>(map), npcs)) return false;
  // The whole name must match; when several entries share it, the first in the list is walked to.
  const auto found = std::find_if(npcs.begin(), npcs.end(), [name](const CNpcNode& npc) { return npc.m_name == name; });
  if (found == npcs.end()) {
    g_MsgBoxMgr.ClearAllExistMsgBox();
    g_MsgBoxMgr.PopSimpleAlert(kNotOnThisMap, 0, 0, nullptr, false);
    return false;
  }
  char mapName[16];
  std::snprintf(mapName, sizeof(mapName), "%d", map);
  return WalkToNpc(map, found->m_x, found->m_y, mapName, name);
}

bool WalkToNpc(int map, int x, int y, const char* mapName, const char* npcName) {
  TRACE_SCOPE("WalkToNpc");
  if (g_pSelfData == nullptr) return false;
  const char* self = g_pSelfData->m_character.GetShownName();
  if (self == nullptr || self[0] == '\0' || mapName == nullptr || mapName[0] == '\0' || npcName == nullptr ||
      npcName[0] == '\0')
    return false;
  // The walker's table holds this one destination, named after the player.
  static WalkDestRecord destination;
  // The record is static because the walker is given its address; clearing it first leaves nothing
  // of the previous walk.
  destination = WalkDestRecord{};
  CopyWalkText(destination.name, sizeof(destination.name), self);
  destination.kindMask = kNpcDestKind;
  destination.map = map;
  destination.x = x;
  destination.y = y;
  CopyWalkText(destination.mapName, sizeof(destination.mapName), mapName);
  CopyWalkText(destination.npcName, sizeof(destination.npcName), npcName);

  CRouteWalker& walker = GetNpcWalker();
  walker.SetNpcTable(&destination, 1);
  walker.m_nMode = kNpcWalkMode;
  walker.Enable(true);
  // The goal is given by the record's own name, so the table has to be set first.
  walker.GoTo(destination.name);
  SetWorldViewWalker(&walker);
  return true;
}

void InstallNpcWalkHook() {
  RichServices().walkToNpc = [](const std::string& name) { AutoFindNpcMOnster(name.c_str()); };
}
