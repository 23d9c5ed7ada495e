// Every test program keeps its named shared memory to itself, so that programs run in
// parallel (and a client running on the same desktop) never see each other's instance block.
// Clients that a test starts inherit the namespace and share the block with that test.
// Under ThreadSanitizer those clients also inherit the suppressions for the desktop's
// libraries. Every test program starts with the program's own wiring, installed as the client
// installs it at start-up, so that a test overrides only the hooks it records.
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "app/Installation.h"

namespace {

const bool g_isolated = [] {
  const std::string space = "test" + std::to_string(::getpid());
#if defined(__SANITIZE_THREAD__)
  ::setenv("TSAN_OPTIONS", "suppressions=" VOREL_SOURCE_DIR "/tests/tsan.supp", 0);
#endif
  return ::setenv("VOREL_SHM_NAMESPACE", space.c_str(), 0) == 0;
}();

const bool g_wired = [] {
  InstallClient();
  return true;
}();

}  // namespace
