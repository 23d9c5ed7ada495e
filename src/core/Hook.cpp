#include "core/Hook.h"

#include "core/FatalError.h"
#include "core/Trace.h"

void TraceUnsetHook(const char* name) {
  TRACE_SCOPE("TraceUnsetHook");
  DebugPrintf("hook %s is not set: nothing done\n", name ? name : "?");
}
