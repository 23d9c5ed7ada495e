// System facts and the thread's last error, in place of the Win32 calls the client makes for
// its crash report and its texture budget: GlobalMemoryStatus (read from /proc/meminfo),
// GetVersionExA (the kernel release from uname, reported as an NT platform) and
// GetLastError/SetLastError (per thread, with the Win32 error numbers). The processor's name,
// vendor and clock, which Windows keeps in the registry, come from /proc/cpuinfo and are served
// by the registry under their usual key (see Registry.h). Sizes are host-sized, so totals above
// 4 GiB are reported as they are instead of being capped.
#pragma once

#include <cstddef>
#include <string>

#include "platform/Types.h"

using SIZE_T = std::size_t;

constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr DWORD ERROR_NO_MORE_FILES = 18;
constexpr DWORD ERROR_WRITE_FAULT = 29;
constexpr DWORD ERROR_FILE_EXISTS = 80;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
constexpr DWORD ERROR_PROC_NOT_FOUND = 127;
constexpr DWORD ERROR_DIR_NOT_EMPTY = 145;
constexpr DWORD ERROR_ALREADY_EXISTS = 183;
constexpr DWORD ERROR_MORE_DATA = 234;

inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1));

DWORD GetLastError();
void SetLastError(DWORD error);

struct MEMORYSTATUS {
  DWORD dwLength;
  DWORD dwMemoryLoad;  // percent of physical memory in use
  SIZE_T dwTotalPhys;
  SIZE_T dwAvailPhys;
  SIZE_T dwTotalPageFile;  // physical memory plus swap, as the commit limit
  SIZE_T dwAvailPageFile;
  SIZE_T dwTotalVirtual;
  SIZE_T dwAvailVirtual;
};

void GlobalMemoryStatus(MEMORYSTATUS* status);

constexpr DWORD VER_PLATFORM_WIN32_NT = 2;

struct OSVERSIONINFOA {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  CHAR szCSDVersion[128];
};

// Fails with ERROR_INVALID_PARAMETER unless dwOSVersionInfoSize is sizeof(OSVERSIONINFOA).
BOOL GetVersionExA(OSVERSIONINFOA* info);

namespace platform {

struct CpuFacts {
  DWORD mhz = 0;
  std::string name;    // GBK
  std::string vendor;  // GBK
};

// The first processor's facts; empty texts and 0 MHz where the host does not say.
CpuFacts GetCpuFacts();

// The host folder of the user's settings for this client: $VOREL_CONFIG_DIR when set, else
// $XDG_CONFIG_HOME/vorel, else ~/.config/vorel. The folder is not created here.
std::string UserConfigDir();

}  // namespace platform
