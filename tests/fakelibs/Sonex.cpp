// A stand-in audio engine for the tests: its interface records every operation the client
// calls, with the values it passed, as a line of text that the tests read back through
// FakeSonex_Log. Positions the client does not call are left empty.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/companions/Sonex.h"

namespace {

std::string g_log;

void Record(const char* text) { g_log += text; }

void Initialise(SonexInterface*, const char* basePath, HWND mainWindow) {
  char line[160];
  std::snprintf(line, sizeof(line), "init(%s,%p);", basePath ? basePath : "(null)", static_cast<void*>(mainWindow));
  Record(line);
}
void Release(SonexInterface*) { Record("release;"); }
void SetSetting(SonexInterface*, int index, int value) {
  char line[64];
  std::snprintf(line, sizeof(line), "set(%d,%d);", index, value);
  Record(line);
}
void PlaySound(SonexInterface*, int a, int sound, int c, int d, int e, int f, int g) {
  char line[128];
  std::snprintf(line, sizeof(line), "play(%d,%d,%d,%d,%d,%d,%d);", a, sound, c, d, e, f, g);
  Record(line);
}
void PauseAll(SonexInterface*) { Record("pause;"); }
void ResumeAll(SonexInterface*) { Record("resume;"); }

template <typename Fn>
SonexOperation Op(Fn fn) {
  return reinterpret_cast<SonexOperation>(fn);
}

const SonexOperation g_operations[18] = {
    Op(Initialise), Op(Release), nullptr, Op(SetSetting), nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr,        nullptr,     Op(PlaySound), nullptr, nullptr, nullptr, nullptr, Op(PauseAll), Op(ResumeAll),
};
SonexInterface g_interface = {g_operations, 18};

}  // namespace

extern "C" {

__attribute__((visibility("default"))) SonexInterface* CreateInterf(const char* interfaceName, int) {
  if (interfaceName == nullptr || std::strcmp(interfaceName, kSonexInterfaceName) != 0) return nullptr;
  Record("create;");
  return &g_interface;
}

__attribute__((visibility("default"))) const char* FakeSonex_Log() { return g_log.c_str(); }
__attribute__((visibility("default"))) void FakeSonex_Clear() { g_log.clear(); }
}
