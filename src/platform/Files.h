// Files and paths in place of the C runtime's fopen and the Win32 file calls the client makes.
// Every path the client hands over is GBK text written the Windows way; ResolvePath turns it
// into a host path: '\' and '/' both separate components (a GBK trail byte that happens to be
// 0x5C is part of its character, not a separator), each component is matched without regard
// to ASCII case against what exists on disk, and GBK names are stored as UTF-8. Components
// that do not exist yet keep the spelling given. Texts handed back to the client (module path,
// working folder, found file names) are host paths converted to GBK. Drive letters, UNC names
// and alternate (8.3) names do not exist here.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/System.h"
#include "platform/Types.h"

constexpr DWORD MAX_PATH = 260;

constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFF;
constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x00000001;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x00000010;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080;

struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};

struct WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  CHAR cFileName[MAX_PATH];      // GBK; longer names are cut
  CHAR cAlternateFileName[14];   // always empty
};

// The security attributes are not used and may be null. Fails with ERROR_ALREADY_EXISTS when
// the folder exists and ERROR_PATH_NOT_FOUND when its parent does not.
BOOL CreateDirectoryA(LPCSTR path, void* securityAttributes);
BOOL DeleteFileA(LPCSTR path);
DWORD GetFileAttributesA(LPCSTR path);

// The running executable's path (module null only), cut to the buffer like Win32: at most
// size - 1 characters and a zero; a cut path returns size with ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size);
// Returns the length without the zero, or the size needed including the zero when the
// buffer is too small (then nothing is written).
DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer);
BOOL SetCurrentDirectoryA(LPCSTR path);

// The pattern's last component may hold '*' and '?' (matched without regard to ASCII case);
// "." and ".." are not reported. Answers INVALID_HANDLE_VALUE with ERROR_FILE_NOT_FOUND when
// nothing matches.
HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* data);
BOOL FindNextFileA(HANDLE find, WIN32_FIND_DATAA* data);
BOOL FindClose(HANDLE find);

// The size of an open file (a FILE* stands in for the Win32 file handle); the high half goes
// to sizeHigh when it is given. INVALID_FILE_SIZE when the size cannot be found.
DWORD GetFileSize(std::FILE* file, DWORD* sizeHigh);

namespace platform {

// The host path for a client path (see above). An empty path stays empty.
std::string ResolvePath(std::string_view gbkPath);

// Where the last component of a GBK path starts: just after its last separator, or 0.
std::size_t FileNameOffset(std::string_view gbkPath);

// fopen on the resolved path; the mode is fopen's.
std::FILE* OpenFile(const char* path, const char* mode);

}  // namespace platform
