// The online-award text: the content is formatted with a text and a number whatever it holds.
#include "FuzzTable.h"
#include "gamedata/AreaConfigMgrMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzTable<CAreaConfigMgrMgr>(data, size, [](CAreaConfigMgrMgr& mgr) { mgr.FormatContent("name", 42); });
  return 0;
}
