// A stand-in identity library for the tests: it records every call as a line of text, which
// the tests read back through FakeIdent_Log.
#include <cstdio>
#include <mutex>
#include <string>

namespace {

std::mutex g_lock;
std::string g_log;

void Record(const char* format, int a = 0, int b = 0, int c = 0) {
  char line[96];
  std::snprintf(line, sizeof(line), format, a, b, c);
  std::lock_guard<std::mutex> lock(g_lock);
  g_log += line;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void KVIdent_Init() { Record("init;"); }
__attribute__((visibility("default"))) void KVIdent_Set_Int(int id, int value, int flag) { Record("int(%d,%d,%d);", id, value, flag); }
__attribute__((visibility("default"))) void KVIdent_Set_Counter(int id, int count, int flag) { Record("counter(%d,%d,%d);", id, count, flag); }
__attribute__((visibility("default"))) void KVIdent_Fin() { Record("fin;"); }

// Test access: the calls so far, and a way to start over.
__attribute__((visibility("default"))) const char* FakeIdent_Log() {
  std::lock_guard<std::mutex> lock(g_lock);
  return g_log.c_str();
}
__attribute__((visibility("default"))) void FakeIdent_Clear() {
  std::lock_guard<std::mutex> lock(g_lock);
  g_log.clear();
}
}
