// The world's messages: the own character's replies, the map, weather and music messages and
// the actor and ground-good messages. The first byte picks the message id of the family, the
// rest is the message (header and body) handed to the dispatcher over the real game data, a
// headless root window, the map grid, the weather and light objects and a registry holding a
// few characters of each kind, with the own character among the ids the messages name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ProtocolWorldSetup.h"
#include "world/Light.h"
#include "world/MapArray.h"
#include "world/MapCellGrid.h"
#include "world/Weather.h"

namespace {

constexpr WORD kIds[] = {44,  45,  52,  416, 418, 1107, 1441, 46,  51,  54,  543, 633, 634, 708,  710, 711,
                         802, 1136, 12690, 10, 11, 30, 417, 433, 434, 610, 611, 689, 751, 804, 805, 807,
                         808, 809, 816, 3021};
constexpr DWORD kSelfId = 7;

CMainWnd* s_pRoot = nullptr;

void MakeWorld() {
  s_pRoot = MakeProtocolWorld();
  g_pMapCellGrid = new CMapCellGrid;
  g_pWeather = new CWeather;
  g_pLight = new CLight;
}

// Characters 2-9 of every node kind around the own character's tile, each with a queued walk.
void Populate() {
  CCharacter& self = g_pSelfData->m_character;
  self.m_record.id = kSelfId;
  self.SetTile(2, 3);
  for (DWORD id = 2; id < 10; ++id) {
    CSimpleCharacter* node = g_pClientData->m_mapArray.AddCharacter(static_cast<int>(id), 3, id, 0);
    if (node == nullptr) continue;
    node->m_record.id = id;
    node->m_record.looks.kind = static_cast<BYTE>(id % 5);
    node->SetPosition(static_cast<int>(id), 3);
    SNextAction walk = ServerWalk(static_cast<int>(id) + 1, 3, 3);
    node->PushSNextAction(&walk, 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool made = (MakeWorld(), true);
  (void)made;
  if (size < 1) return 0;
  Populate();
  std::string message(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (message.size() >= 6) {
    const WORD id = kIds[data[0] % std::size(kIds)];
    std::memcpy(message.data() + 4, &id, sizeof id);
  }
  g_pGameControl->GCL_DoMsg(message.data(), static_cast<int>(message.size()));
  for (const auto& [id, good] : g_pClientData->m_mapArray.GetGoods()) {
    if (strnlen(good->m_szName, sizeof good->m_szName) >= sizeof good->m_szName) std::abort();
  }
  DropQueuedBoxes(*s_pRoot);
  g_pSelfData->m_character.Clear();
  g_pClientData->m_mapArray.Clear();
  return 0;
}
