// A stand-in messenger library that lacks most entries: only the start, the end and the own
// position exist, so the tests see the client skip every other call.
#include <string>

#include "platform/companions/KeboVorel.h"

namespace {

std::string g_log;

}  // namespace

extern "C" int vorel_init(const char* version) {
  g_log += std::string("init(") + version + ");";
  return 0;
}
extern "C" int vorel_fini() {
  g_log += "fini;";
  return 0;
}
extern "C" int vorel_moveto(const KeboPosition* p) {
  g_log += std::string("moveto(") + p->mapName + ");";
  return 0;
}
extern "C" const char* FakeKebo_Log() { return g_log.c_str(); }
extern "C" void FakeKebo_Reset() { g_log.clear(); }
