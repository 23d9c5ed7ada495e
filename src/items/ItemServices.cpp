/*
 * Holds the one table of hooks, built on first use.
 */
#include "items/ItemServices.h"

ItemServices& GetItemServices() {
  static ItemServices services;
  return services;
}
MAKE_HOOK_TABLE_AT_START(GetItemServices)
