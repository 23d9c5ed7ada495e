/*
 * Holds the one table of handler slots, built on first use.
 */
#include "protocol/ProtocolServices.h"

ProtocolServices& GetProtocolServices() {
  static ProtocolServices services;
  return services;
}
MAKE_HOOK_TABLE_AT_START(GetProtocolServices)
