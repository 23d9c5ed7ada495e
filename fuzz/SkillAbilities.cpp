// The skill book's message body (any length) into the list, then key moves and bindings
// driven by the input's bytes, on both data blocks.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "gamedata/DataBlocks.h"
#include "gamedata/MagicDataMgr.h"
#include "world/Character.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CSelfData* self = new CSelfData;
  static CClientData* client = new CClientData;
  g_pSelfData = self;
  g_pClientData = client;
  CMagicDataMgr book;
  const int count = book.SetAbilities(data, size);
  // Whole records only, the built-in skill last (it replaces a granted skill of its id).
  if (count > static_cast<int>(size / sizeof(MagicAbilityRecord)) + 1) __builtin_trap();
  for (size_t i = 0; i + 3 < size && i < 256; i += 4) {
    const int kind = data[i] % 3;
    const int id = data[i + 1];
    const int key = data[i + 2] % 16;
    self->m_character.m_record.pkState = data[i + 3];
    book.MoveSkillKey(kind, id, key, data[i + 3] & 1, 1);
    book.SetPendingCast(kind, id, 1, 1, 0, 0);
    book.BindPendingToKey(key);
    int decodedKind = 0;
    int decodedId = 0;
    if (book.DecodeKey(key, decodedKind, decodedId) && decodedId > 127) __builtin_trap();
    book.FindByKey(book.AdjustKeySlot(key, data[i] % 4 - 1));
  }
  int ids[8];
  book.ListByKind(ids, 8, 1);
  book.ShutDown();
  return 0;
}
