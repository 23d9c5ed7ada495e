// The server's lists and festival forms: the first byte picks the reader (engagement rows,
// common list, gift box, blessing offer); the rest is its body (the offer: the whole message).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "social/FestivalForms.h"
#include "social/ServerLists.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const char* body = reinterpret_cast<const char*>(data) + 1;
  const std::size_t length = size - 1;
  switch (data[0] % 4) {
    case 0: {
      CWeddingListMgr rows;
      rows.ParseData(body, length);
      break;
    }
    case 1: {
      CCommonListMgr list;
      list.ParseData(body, length);
      for (const auto& row : list.GetRows())
        if (!list.GetColumns().empty() && row.size() > list.GetColumns().size()) std::abort();
      break;
    }
    case 2: {
      CGiftMgr gift;
      gift.ParseData(body, length);
      break;
    }
    default:
      if (CBlessBulletinWnd::SetBlessBulletin(body, static_cast<int>(length))) {
        const int limit = CBlessBulletinWnd::GetContentLimit();
        if (limit < 1 || limit > CBlessBulletinWnd::kMaxContent) std::abort();
      }
      break;
  }
  return 0;
}
