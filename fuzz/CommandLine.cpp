// Fuzz target for the launch-parameter parser: any byte string as a command line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string commandLine(reinterpret_cast<const char*>(data), size);  // stops at the first zero
  LaunchParams params;
  ParseCommandLine(commandLine.c_str(), params);
  // Every stored text stays terminated inside its field.
  if (params.ip[sizeof(params.ip) - 1] != '\0' || params.user[sizeof(params.user) - 1] != '\0' ||
      params.password[sizeof(params.password) - 1] != '\0' || params.servername[sizeof(params.servername) - 1] != '\0' ||
      params.areaname[sizeof(params.areaname) - 1] != '\0') {
    __builtin_trap();
  }
  return 0;
}
