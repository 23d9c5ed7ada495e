// The item description of any 156-byte record: the record, then the player's level, job, sex
// and state flag 8, through CCtrlTip::DumpInfo and one drawing of the tip.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "gamedata/DataBlocks.h"
#include "items/CtrlTip.h"
#include "world/Character.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CSelfData* self = g_pSelfData = new CSelfData;
  static CClientData* client = g_pClientData = new CClientData;
  static CCtrlTip* tip = [] {
    auto* made = new CCtrlTip(false);
    made->Create(nullptr);
    return made;
  }();
  (void)client;
  if (size < CGoodRecord::kWireSize) return 0;
  const uint8_t* player = data + CGoodRecord::kWireSize;
  const size_t extra = size - CGoodRecord::kWireSize;
  CharacterRecord& record = self->m_character.m_record;
  record.level = extra > 0 ? player[0] : 0;
  record.classId = extra > 1 ? player[1] : 0;
  record.sex = extra > 2 ? player[2] : 0;
  record.state = extra > 3 && (player[3] & 1) != 0 ? 8u : 0u;
  CGoodRecord good;
  good.SetWire(data, true);
  tip->DumpInfo(&good);
  tip->Draw();
  return 0;
}
