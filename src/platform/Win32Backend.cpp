#include "platform/Win32Backend.h"

#include <cstdlib>
#include <cstring>

#include "platform/HeadlessBackend.h"
#include "platform/SdlBackend.h"

namespace platform::win32 {
namespace {

std::unique_ptr<Backend> Choose() {
  const char* headless = std::getenv("VOREL_HEADLESS");
  if (!(headless && std::strcmp(headless, "1") == 0)) {
    if (std::unique_ptr<Backend> sdl = MakeSdlBackend()) return sdl;
  }
  return MakeHeadlessBackend();
}

}  // namespace

Backend& CurrentBackend() {
  // Never destroyed: windows may still be torn down while static objects go at exit.
  static Backend* backend = Choose().release();
  return *backend;
}

}  // namespace platform::win32
