// The item, pet, NPC exchange and server-form messages. The first byte picks the message id of
// the family, the rest is the message (header and body) handed to the dispatcher over the real
// game data and a headless root window, with every pack filled before each message so that the
// placements, patches and returns meet full packs, taken slots and held goods.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "ProtocolWorldSetup.h"
#include "core/ScratchText.h"
#include "items/CtrlGoodIcon.h"
#include "world/SelfHelper.h"

namespace {

constexpr WORD kIds[] = {201,  200,  202,  601,  600,  642,  203,  947,  945,  291,  1443, 1154, 3603,  3604,
                         26712, 172, 875,  876,  1092, 1714, 211,  210,  1201, 34904, 643, 644,  645,   652,
                         712,  646,  668,  700,  613,  704,  34896, 647, 671,  648,  650,  669,  649,   670,
                         651,  702,  707,  705,  641,  36,   37,   43,   709,  688,  4233, 618,  1090,  4627,
                         2812, 38288, 1099, 1302, 1121, 1424};

CMainWnd* s_pRoot = nullptr;

// Every slot of packs 0-51 holds a good whose id repeats every 8 slots, so messages name ids
// that exist in several packs; a good waits in the hand.
void FillPacks() {
  for (int pack = 0; pack < kPackTypeCount; ++pack) {
    CGoodRecord* head = CCtrlGoodIcon::FindPackHead(pack);
    for (int slot = 0; head != nullptr && slot < CCtrlGoodIcon::FindPackMax(pack); ++slot) {
      head[slot].SetId(static_cast<DWORD>(slot % 8 + 1));
      head[slot].SetCount(static_cast<WORD>(slot));
    }
  }
  CGoodRecord held;
  held.SetId(3);
  g_pSelfData->m_helper.EndSubmit();
  g_pSelfData->m_helper.Submit(&held, 1, 2, 253, 0, false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool made = (s_pRoot = MakeProtocolWorld(), AllocScratchText(), true);
  (void)made;
  if (size < 1) return 0;
  FillPacks();
  const std::string message = PickedMessage(data, size, kIds);
  g_pGameControl->GCL_DoMsg(message.data(), static_cast<int>(message.size()));
  DropQueuedBoxes(*s_pRoot);
  return 0;
}
