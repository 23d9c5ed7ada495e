// The pig store as the message handlers reach it: a map change switches the monitor's
// warnings on again.
#include "protocol/ProtocolServices.h"
#include "world/PigState.h"

namespace {

[[maybe_unused]] const bool kPigLinkInstalled = [] {
  GetProtocolServices().setPigMonitorFlags = [] { GetPigState().SetWarnings(); };
  return true;
}();

}  // namespace
