// Hit messages: the entries are parsed into a hit chain and applied to a small registry with
// the own character among the hit ids.
#include <cstddef>
#include <cstdint>

#include "gamedata/DataBlocks.h"
#include "world/ActionQueue.h"
#include "world/MapArray.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CSelfData* self = g_pSelfData = new CSelfData;
  static CClientData* client = g_pClientData = new CClientData;
  self->m_character.Reset(1);
  for (DWORD id = 2; id < 6; ++id) {
    CSimpleCharacter* node = client->m_mapArray.AddCharacter(static_cast<int>(id), 3, id, 0);
    if (node != nullptr) node->m_record.looks.kind = static_cast<BYTE>(id % 5);
  }
  STargetData* chain = nullptr;
  ParseTargetData(chain, data, size - size % 16, 2, size > 0 ? data[0] : 0);
  ApplyTargetData(chain);
  PushSlides(data, size, 0, 0);
  self->m_character.Clear();
  client->m_mapArray.Clear();
  return 0;
}
