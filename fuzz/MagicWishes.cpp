// The magic wish table, the current wishes from the house message's bytes and the random draw.
#include "FuzzTable.h"
#include "gamedata/WishMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzTable<CWishMgr>(data, size, [data, size](CWishMgr& mgr) {
    mgr.SetCurrentWishes(data, size);
    for (int i = -1; i <= CWishMgr::kMaxCurrentWishes; ++i) mgr.FindWish(mgr.GetCurrentWish(i));
    mgr.GenerateRandomId();
    for (int i = 0; i < mgr.GetWishCount(); ++i) {
      const CMagicWish* wish = mgr.GetWish(i);
      mgr.FindWishByName(wish->m_name.c_str());
      for (int level = 0; level < wish->GetEffectCount(); ++level) CWishMgr::FormatMinutes(wish->GetEffect(level)->m_dura);
    }
    while (mgr.GetRandomIdCount() > 0) mgr.PopRandomId();
  });
  return 0;
}
