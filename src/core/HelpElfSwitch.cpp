/*
 * Keeps the switch in one process-wide flag, without a lock.
 */
#include "core/HelpElfSwitch.h"

namespace {
bool s_bHelpElfOn = false;
}  // namespace

bool IsHelpElfOn() { return s_bHelpElfOn; }
void SetHelpElfOn(bool on) { s_bHelpElfOn = on; }
