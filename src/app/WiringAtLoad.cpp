// For the programs that use the client as a library (tests, fuzz targets, benchmarks): the
// client's wiring is installed as the program loads, as the client installs it at start-up.
// The client itself calls InstallClient() and does not link this file.
#include "app/Installation.h"

namespace {

const bool kWired = (InstallWiring(), true);

}  // namespace
