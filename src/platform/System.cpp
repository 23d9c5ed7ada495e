/*
 * Reads facts about the host from the kernel's /proc text files, uname, getrlimit and the
 * environment, and hands them out in Win32-shaped structures or plain strings. Nothing is cached:
 * each query opens its source again, so two calls can give different memory figures. A value that
 * cannot be found generally becomes zero or an empty text instead of an error; only the version
 * query reports failure, through the per-thread last error that the other functions here leave
 * alone.
 */
#include "platform/System.h"

#include <sys/resource.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/Encoding.h"

namespace {

// Per thread, so a failure on one thread cannot overwrite the code another is about to read.
// Success does not reset it; read it only after a call that reported failure.
thread_local DWORD lastError = ERROR_SUCCESS;

// The values of /proc/meminfo in bytes, by name.
std::map<std::string, std::uint64_t> ReadMemInfo() {
  std::map<std::string, std::uint64_t> values;
  std::ifstream in("/proc/meminfo");
  std::string line;
  while (std::getline(in, line)) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::istringstream rest(line.substr(colon + 1));
    std::uint64_t amount = 0;
    std::string unit;
    if (!(rest >> amount)) continue;
    rest >> unit;
    // A line "MemTotal: 2048 kB" is stored as 2097152 under "MemTotal"; amounts without that unit
    // are kept as they are.
    values[line.substr(0, colon)] = unit == "kB" ? amount * 1024 : amount;
  }
  return values;
}

// The size of this process's address space in bytes (VmSize of /proc/self/status).
std::uint64_t ProcessVirtualSize() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("VmSize:", 0) == 0) {
      std::istringstream rest(line.substr(7));
      std::uint64_t kib = 0;
      rest >> kib;
      return kib * 1024;
    }
  }
  return 0;
}

// Needed because /proc/cpuinfo pads its keys with tabs before the colon; untrimmed keys would not
// match the names compared in GetCpuFacts.
std::string TrimField(const std::string& text) {
  const size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return {};
  const size_t end = text.find_last_not_of(" \t\r");
  return text.substr(begin, end - begin + 1);
}

}  // namespace

DWORD GetLastError() { return lastError; }
void SetLastError(DWORD error) { lastError = error; }

void GlobalMemoryStatus(MEMORYSTATUS* status) {
  if (status == nullptr) return;
  const auto info = ReadMemInfo();
  auto value = [&info](const char* name) -> std::uint64_t {
    const auto it = info.find(name);
    return it == info.end() ? 0 : it->second;
  };
  const std::uint64_t totalPhys = value("MemTotal");
  // Older kernels do not list MemAvailable; MemFree then stands in, which leaves out reclaimable
  // cache.
  const std::uint64_t availPhys = info.count("MemAvailable") != 0 ? value("MemAvailable") : value("MemFree");
  status->dwLength = sizeof(MEMORYSTATUS);
  // The min keeps the unsigned subtraction from wrapping. With 1000 bytes in total and 250
  // available, 750 * 100 / 1000 gives 75.
  status->dwMemoryLoad = totalPhys == 0 ? 0 : static_cast<DWORD>((totalPhys - std::min(availPhys, totalPhys)) * 100 / totalPhys);
  status->dwTotalPhys = totalPhys;
  status->dwAvailPhys = availPhys;
  status->dwTotalPageFile = totalPhys + value("SwapTotal");
  status->dwAvailPageFile = availPhys + value("SwapFree");
  // The user part of a 47-bit address space unless a limit says less.
  std::uint64_t totalVirtual = std::uint64_t{1} << 47;
  rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) totalVirtual = limit.rlim_cur;
  const std::uint64_t used = ProcessVirtualSize();
  status->dwTotalVirtual = totalVirtual;
  status->dwAvailVirtual = used < totalVirtual ? totalVirtual - used : 0;
}

BOOL GetVersionExA(OSVERSIONINFOA* info) {
  if (info == nullptr || info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOA)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  utsname names{};
  if (::uname(&names) != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // "6.1.0-18-amd64": major 6, minor 1, build 0.
  unsigned numbers[3] = {0, 0, 0};
  // Parsing stops at the first number not followed by a dot, leaving the rest 0: "5.15-rc1" gives
  // 5, 15, 0.
  const char* p = names.release;
  for (unsigned& number : numbers) {
    char* end = nullptr;
    number = static_cast<unsigned>(std::strtoul(p, &end, 10));
    if (end == p || *end != '.') break;
    p = end + 1;
  }
  info->dwMajorVersion = numbers[0];
  info->dwMinorVersion = numbers[1];
  info->dwBuildNumber = numbers[2];
  info->dwPlatformId = VER_PLATFORM_WIN32_NT;
  std::memset(info->szCSDVersion, 0, sizeof(info->szCSDVersion));
  const std::string description = std::string(names.sysname) + " " + names.release;
  // At most 127 bytes are copied, so the last byte cleared above remains as the terminator.
  std::memcpy(info->szCSDVersion, description.data(), std::min(description.size(), sizeof(info->szCSDVersion) - 1));
  return TRUE;
}

namespace platform {

CpuFacts GetCpuFacts() {
  CpuFacts facts;
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line)) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) {
      // A blank line ends a processor's block; one before any name or vendor was found is skipped.
      if (!facts.name.empty() || !facts.vendor.empty()) break;  // end of the first processor
      continue;
    }
    const std::string key = TrimField(line.substr(0, colon));
    const std::string value = TrimField(line.substr(colon + 1));
    if (key == "model name" && facts.name.empty()) {
      facts.name = Utf8ToGbk(value);
    } else if (key == "vendor_id" && facts.vendor.empty()) {
      facts.vendor = Utf8ToGbk(value);
    } else if (key == "cpu MHz" && facts.mhz == 0) {
      // Adding 0.5 rounds to the nearest MHz: "2399.998" becomes 2400.
      facts.mhz = static_cast<DWORD>(std::strtod(value.c_str(), nullptr) + 0.5);
    }
  }
  return facts;
}

std::string UserConfigDir() {
  if (const char* dir = std::getenv("VOREL_CONFIG_DIR"); dir != nullptr && *dir != '\0') return dir;
  // A relative XDG_CONFIG_HOME is ignored and HOME is used.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg == '/') {
    return std::string(xdg) + "/vorel";
  }
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr && *home != '\0' ? home : ".") + "/.config/vorel";
}

}  // namespace platform
