#include "platform/Win32Backend.h"

#include "platform/HeadlessBackend.h"

namespace platform::win32 {
namespace {

struct Chosen {
  std::unique_ptr<Backend> backend;
  bool headless = true;
};

Chosen Choose() {
  Chosen chosen;
  chosen.backend = MakeHeadlessBackend();
  return chosen;
}

Chosen& Instance() {
  // Never destroyed: windows may still be torn down while static objects go at exit.
  static Chosen* chosen = new Chosen(Choose());
  return *chosen;
}

}  // namespace

Backend& CurrentBackend() { return *Instance().backend; }
bool IsHeadless() { return Instance().headless; }

}  // namespace platform::win32
