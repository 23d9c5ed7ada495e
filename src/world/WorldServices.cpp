#include "world/WorldServices.h"

#include <set>

#include "core/FatalError.h"
#include "net/FeedbackReport.h"

WorldServices& GetWorldServices() {
  static WorldServices services = [] {
    WorldServices defaults;
    defaults.postFeedback = SendFeedbackReport;
    return defaults;
  }();
  return services;
}

void ReportEmptyWorldService(const void* slot, const char* name) {
  static std::set<const void*> reported;
  if (reported.insert(slot).second) DebugPrintf("world service %s is not installed\n", name);
}
