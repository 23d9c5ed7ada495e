// Every test program keeps its named shared memory to itself, so that programs run in
// parallel (and a client running on the same desktop) never see each other's instance block.
// Clients that a test starts inherit the namespace and share the block with that test.
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace {

const bool g_isolated = [] {
  const std::string space = "test" + std::to_string(::getpid());
  return ::setenv("VOREL_SHM_NAMESPACE", space.c_str(), 0) == 0;
}();

}  // namespace
