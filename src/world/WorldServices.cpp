#include "world/WorldServices.h"

#include "net/FeedbackReport.h"

WorldServices& GetWorldServices() {
  static WorldServices services = [] {
    WorldServices defaults;
    defaults.postFeedback = SendFeedbackReport;
    return defaults;
  }();
  return services;
}
MAKE_HOOK_TABLE_AT_START(GetWorldServices)
