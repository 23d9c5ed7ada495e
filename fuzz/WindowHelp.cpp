// The window help table.
#include <string>

#include "FuzzTable.h"
#include "gamedata/WindowHelpMgr.h"

// Queries the manager that FuzzTable supplies twice, with the input's own bytes as a name and with
// one fixed name.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzTable<CWindowHelpMgr>(data, size, [data, size](CWindowHelpMgr& mgr) {
    const std::string name(reinterpret_cast<const char*>(data), size);
    mgr.HasHelp(name.c_str());
    mgr.FindHelp("CNpcListWnd");
  });
  return 0;
}
