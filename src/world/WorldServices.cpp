/*
 * Holds the service table as a function-local static, built on first use.
 */
#include "world/WorldServices.h"

WorldServices& GetWorldServices() {
  static WorldServices services;
  return services;
}
MAKE_HOOK_TABLE_AT_START(GetWorldServices)
