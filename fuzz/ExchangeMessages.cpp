// The NPC exchange messages that carry counted records or texts: the buy menus, the storage
// return list, the put and submit results and the tray form. The first byte picks the message
// id, the rest is the message handed to the dispatcher over the real game data and a headless
// root window. Counts beyond the records present, lists cut in the middle of an entry and
// endless titles must stop at the message end.
#include <cstddef>
#include <cstdint>

#include "ProtocolWorldSetup.h"
#include "core/ScratchText.h"
#include "items/CtrlGoodIcon.h"

namespace {

constexpr WORD kIds[] = {645, 652, 704, 688, 4233, 34896};

CMainWnd* s_pRoot = nullptr;

// The storage view, the trade slots and the NPC goods hold goods whose ids the messages name.
void FillExchangePacks() {
  for (int pack : {CCtrlGoodIcon::kPackExchangeReturn, CCtrlGoodIcon::kPackSubmit}) {
    CGoodRecord* head = CCtrlGoodIcon::FindPackHead(pack);
    for (int slot = 0; head != nullptr && slot < CCtrlGoodIcon::FindPackMax(pack); ++slot) head[slot].SetId(static_cast<DWORD>(slot % 4 + 1));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool made = (s_pRoot = MakeProtocolWorld(), AllocScratchText(), true);
  (void)made;
  if (size < 1) return 0;
  FillExchangePacks();
  DispatchPickedMessage(*s_pRoot, kIds, data, size);
  return 0;
}
