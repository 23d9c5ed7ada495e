// The partner data bodies: the first byte picks the reader (partner records and list, search
// results, love trees), the rest is the body. One manager lives across inputs, so that a body
// meets the records, trees and partners of earlier ones.
#include <cstddef>
#include <cstdint>

#include "ProtocolWorldSetup.h"
#include "social/LoverData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CMainWnd* const root = MakeProtocolWorld();
  static CLoverDataMgr manager;
  if (size == 0) return 0;
  const uint8_t* body = data + 1;
  const std::size_t length = size - 1;
  switch (data[0] % 4) {
    case 0: manager.InitialData(body, length); break;
    case 1: manager.AddSearchData(data[0] % CLoverDataMgr::kSearchKinds, body, length); break;
    case 2: manager.InitialTreeData(body, length); break;
    default: manager.Clear(); break;
  }
  for (int slot = 0; slot <= CLoverDataMgr::kPartnerSlots; ++slot) manager.GetTree(slot);
  DropQueuedBoxes(*root);
  return 0;
}
