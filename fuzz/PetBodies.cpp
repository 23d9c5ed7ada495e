// The pet bodies from outside: the first byte picks the pet trade reply's goods list
// (InitPetData of skill 4) or the other pet's record with its 32-byte block (message 26712),
// the rest is the body; both go through the real game data.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ProtocolWorldSetup.h"
#include "gamedata/ExchangeMenu.h"
#include "items/PetMiscWndQ.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CMainWnd* root = MakeProtocolWorld();
  if (size < 1) return 0;
  const BYTE* body = data + 1;
  const std::size_t length = size - 1;
  if (data[0] % 2 == 0) {
    CPetMiscWndQ::InitPetData(data[0] % 8 == 0 ? 4 : data[0], body, length);
    for (const CGoodRecord& good : g_pGameData->m_exchangeMenus[0].m_goodsMenu) (void)good.Wire().id;
  } else {
    std::string message(12, '\0');
    const WORD id = 26712;
    std::memcpy(message.data() + 4, &id, sizeof id);
    message.append(reinterpret_cast<const char*>(body), length);
    g_pGameControl->GCL_DoMsg(message.data(), static_cast<int>(message.size()));
  }
  DropQueuedBoxes(*root);
  return 0;
}
