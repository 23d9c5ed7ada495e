// The teleporter's two server lists: the first byte chooses the recent points (house
// operation 40) or the map list (38, selector taken off); the rest is the body. A second list
// follows on the same object, then the request bodies of what was read.
#include <string>

#include "hud/TransportPointList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const char* body = reinterpret_cast<const char*>(data) + 1;
  CTransportPointList list;
  if (data[0] % 2 == 0) {
    list.ParseList(body, size - 1);
    list.ParseDetails(body, size - 1);
  } else {
    list.ParseDetails(body, size - 1);
    list.ParseList(body, size - 1);
  }
  for (const CTransportPointList::MapEntry& entry : list.m_maps)
    CTransportPointList::PointRequest(entry.mapId, list.m_nListKey, list.m_nCurrentMap, true);
  for (const CTransportPointList::RecentPoint& point : list.m_recent)
    CTransportPointList::RecentRequest(point.index, list.m_nListKey, false);
  list.Clear();
  return 0;
}
