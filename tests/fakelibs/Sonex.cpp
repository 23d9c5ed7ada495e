// A stand-in audio engine for the tests: its interface records every operation the client
// calls, with the values it passed, as a line of text that the tests read back through
// FakeSonex_Log. Positions the client does not call are left empty.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/companions/Sonex.h"

namespace {

// Text gathers here from each operation until FakeSonex_Clear. The pointer that FakeSonex_Log
// hands out points into this string, so it holds only until the next recorded call or clear; a
// test that needs the text longer must copy it.
std::string g_log;

void Record(const char* text) { g_log += text; }

void Initialise(SonexInterface*, const char* basePath, HWND mainWindow) {
  char line[160];
  // A null path is written as "(null)", since passing null to %s is undefined. The text is cut at
  // 159 characters, so a very long path would also lose the closing ");".
  std::snprintf(line, sizeof(line), "init(%s,%p);", basePath ? basePath : "(null)", static_cast<void*>(mainWindow));
  Record(line);
}
// Frees nothing: the interface is a static object and stays usable after this call.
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
void PlayPositioned(SonexInterface*, int kind, int sound, int lx, int sx, int ly, int sy, int a, int b, int c, int d) {
  char line[160];
  std::snprintf(line, sizeof(line), "at(%d,%d,%d,%d,%d,%d,%d,%d,%d,%d);", kind, sound, lx, sx, ly, sy, a, b, c, d);
  Record(line);
}
void StopMapMusic(SonexInterface*) { Record("stopmusic;"); }
void Stop(SonexInterface*, int value) {
  char line[32];
  std::snprintf(line, sizeof(line), "stop(%d);", value);
  Record(line);
}
// Sound numbers above 9000 fail, so that the tests see the stop that follows a failure.
int PlayNumber(SonexInterface*, int number, int, int, int, int, int) {
  char line[32];
  std::snprintf(line, sizeof(line), "number(%d);", number);
  Record(line);
  // 9000 still succeeds and 9001 answers 0. The call is recorded before the answer is chosen, so a
  // failed number shows in the log too.
  return number > 9000 ? 0 : 1;
}
void MusicSwitch(SonexInterface*, int value) {
  char line[32];
  std::snprintf(line, sizeof(line), "switch(%d);", value);
  Record(line);
}
void PlayMapMusic(SonexInterface*, int channel, const char* name) {
  char line[96];
  std::snprintf(line, sizeof(line), "mapmusic(%d,%s);", channel, name ? name : "(null)");
  Record(line);
}
void SetMusicOverride(SonexInterface*, const char* file) {
  // Names of up to 288 characters are kept whole: "override(" and ");" take 11 of the 299 that fit
  // before the terminator.
  char line[300];
  std::snprintf(line, sizeof(line), "override(%s);", file ? file : "(null)");
  Record(line);
}
void PlayFile(SonexInterface*, const char* file, int a, int b) {
  char line[300];
  std::snprintf(line, sizeof(line), "file(%s,%d,%d);", file ? file : "(null)", a, b);
  Record(line);
}
void PlayMusic(SonexInterface*, int channel, const char* file, int fadeMs) {
  char line[300];
  std::snprintf(line, sizeof(line), "music(%d,%s,%d);", channel, file ? file : "(null)", fadeMs);
  Record(line);
}
void Update(SonexInterface*) { Record("update;"); }
void PauseAll(SonexInterface*) { Record("pause;"); }
void ResumeAll(SonexInterface*) { Record("resume;"); }

template <typename Fn>
SonexOperation Op(Fn fn) {
  // The cast only stores the function in a slot of the common type. A caller must cast it back to
  // the function's real signature before calling it.
  return reinterpret_cast<SonexOperation>(fn);
}

// The position in this array is what the client calls by, so entries must not be moved or closed
// up: 3 is SetSetting, 11 is PlaySound and 23 is Update. The empty positions keep the later ones
// in place.
const SonexOperation g_operations[24] = {
    Op(Initialise),   Op(Release),  nullptr,         Op(SetSetting), nullptr,         nullptr,
    nullptr,          nullptr,      nullptr,         nullptr,        nullptr,         Op(PlaySound),
    Op(PlayPositioned), Op(StopMapMusic), Op(Stop),  Op(PlayNumber), Op(PauseAll),    Op(ResumeAll),
    Op(MusicSwitch),  Op(PlayMapMusic), Op(SetMusicOverride), Op(PlayFile), Op(PlayMusic), Op(Update),
};
// The count must equal the length of the array above.
SonexInterface g_interface = {g_operations, 24};

}  // namespace

extern "C" {

// Each successful call returns the same static object, which the caller must not delete. A null or
// different name gets null and leaves no "create;" in the log.
__attribute__((visibility("default"))) SonexInterface* CreateInterf(const char* interfaceName, int) {
  if (interfaceName == nullptr || std::strcmp(interfaceName, kSonexInterfaceName) != 0) return nullptr;
  Record("create;");
  return &g_interface;
}

__attribute__((visibility("default"))) const char* FakeSonex_Log() { return g_log.c_str(); }
__attribute__((visibility("default"))) void FakeSonex_Clear() { g_log.clear(); }
}
