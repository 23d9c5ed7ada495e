// Feeds arbitrary settings files to the private-profile reader.
#include <cstdint>
#include <cstdio>
#include <string>

#include <unistd.h>

#include "platform/Profile.h"

// Each input overwrites one file per process, closed before the lookups so that they read the
// complete bytes back by path.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = "/tmp/vorel-fuzz-ini-" + std::to_string(::getpid()) + ".ini";
  if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, file);
    std::fclose(file);
  }
  char value[64];
  GetPrivateProfileStringA("Config", "FullScreen", "no", value, sizeof(value), path.c_str());
  GetPrivateProfileIntA("Config", "ScreenMode", 800, path.c_str());
  // With a size of 4, at most three characters and the terminator fit in the buffer.
  GetPrivateProfileStringA("ConfigEx", "SearchPassword", "", value, 4, path.c_str());
  return 0;
}
