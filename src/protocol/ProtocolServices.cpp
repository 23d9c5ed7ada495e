#include "protocol/ProtocolServices.h"

#include <set>
#include <string>

#include "core/FatalError.h"

ProtocolServices& GetProtocolServices() {
  static ProtocolServices services;
  return services;
}

void NoteMissingSlot(const char* name) {
  static std::set<std::string> noted;
  if (noted.insert(name).second) DebugPrintf("protocol: %s is not available, skipped\n", name);
}
