// Field-patch runs of the server against the own character's record and another character's
// record: any bytes, any length.
#include <cstddef>
#include <cstdint>

#include "gamedata/DataBlocks.h"
#include "world/MapArray.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CSelfData* self = g_pSelfData = new CSelfData;
  static CClientData* client = g_pClientData = new CClientData;
  CSimpleCharacter* node = client->m_mapArray.AddCharacter(3, 3, 7, 0);
  self->m_character.ApplyFieldPatch(data, size);
  if (node != nullptr) node->ApplyFieldPatch(data, size);
  client->m_mapArray.Clear();
  return 0;
}
