// The bodies of the house messages: the first byte picks the reader (house property items,
// popularity items, target and transport lists, fireplace fields, the search list, card data,
// window effects, a doodad record of message 1426 and the field patches of message 1457), the
// rest is the body.
#include <cstddef>
#include <cstdint>

#include "housing/Doodad.h"
#include "housing/HomeDetailMgr.h"
#include "housing/HomeHelpMgr.h"
#include "housing/HouseMiscMgr.h"
#include "housing/HouseScene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const char* body = reinterpret_cast<const char*>(data + 1);
  const std::size_t length = size - 1;
  switch (data[0] % 10) {
    case 0:
      g_HomeDetailMgr.Property().ParseData(body, length);
      break;
    case 1:
      g_HomeDetailMgr.Popularity().Clear();
      g_HomeDetailMgr.Popularity().ParseRecord(body, length);
      break;
    case 2:
      g_HouseTargetData.ParseTargetSearch(body, length);
      g_HouseTargetData.ParseMapTargets(body, length);
      break;
    case 3:
      g_HouseTargetData.ParseTargetList(body, length);
      break;
    case 4:
      g_HouseTargetData.ParseFireplaceTargets(body, length);
      break;
    case 5:
      g_HouseSearchList.Parse(body, length);
      break;
    case 6:
      g_HomeHelpMgr.UpdateCard(body, length, true);
      break;
    case 7: {
      g_HouseMiscMgr.WndFx(body, length, 14);
      // A body too short for one entry is refused and leaves the last list; a taken one never
      // counts more entries than it holds.
      if (length >= 4 && !g_HouseMiscMgr.GetFxBuffer().empty() && g_HouseMiscMgr.GetFxBuffer()[0] * 4 > length)
        __builtin_trap();
      break;
    }
    case 8:
      g_HouseScene.AddElement(1, body, length);
      g_HouseScene.RemoveElement(1);
      break;
    default: {
      CDoodad doodad;
      doodad.ApplyFieldPatch(reinterpret_cast<const BYTE*>(body), length);
      break;
    }
  }
  return 0;
}
