// The wardrobe manager: the input is a run of chunks {op byte, u16 length, bytes}; op 0 reads a
// menu, 1 items, 2 an item patch (the first four bytes name the item id, the rest the patch
// list), in any order, so that items meet menus of every shape and patches meet every map.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "items/ClothesMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CClothesMgr mgr;
  size_t at = 0;
  while (at + 3 <= size) {
    const int op = data[at] % 3;
    size_t length = static_cast<size_t>(data[at + 1] | (data[at + 2] << 8));
    at += 3;
    length = std::min(length, size - at);
    const BYTE* chunk = data + at;
    if (op == 0) {
      mgr.ParseMenu(chunk, length);
    } else if (op == 1) {
      mgr.ParseItems(chunk, length);
    } else if (length >= 4) {
      DWORD id = 0;
      std::memcpy(&id, chunk, sizeof id);
      mgr.UpdateItem(id, chunk + 4, length - 4);
    }
    at += length;
  }
  for (int m = -1; m <= mgr.GetMainTypeCount(); ++m) {
    CClothesMgr::CMainClothesType* main = mgr.GetMainType(m);
    for (int s = -1; s < 3; ++s)
      for (int i = -1; i < 14; ++i) mgr.GetItem(CClothesMgr::GetItemId(CClothesMgr::GetSubType(main, s), i));
  }
  return 0;
}
