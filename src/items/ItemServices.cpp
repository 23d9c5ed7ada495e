#include "items/ItemServices.h"

#include <set>
#include <string>

#include "core/FatalError.h"

ItemServices& GetItemServices() {
  static ItemServices services;
  return services;
}

void NoteMissingItemSlot(const char* name) {
  static std::set<std::string> noted;
  if (noted.insert(name).second) DebugPrintf("ItemServices: %s is not installed\n", name);
}
