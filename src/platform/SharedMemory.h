// Named shared memory in place of the Win32 file mappings the client uses for its instance
// block: CreateFileMappingA (backed by memory only: the file handle must be
// INVALID_HANDLE_VALUE), OpenFileMappingA, MapViewOfFile, UnmapViewOfFile and CloseHandle, on
// POSIX shm_open under the name "/vorel-<name>" (characters other than letters, digits, '-',
// '_' and '.' become '_'; when VOREL_SHM_NAMESPACE is set, "/vorel-<namespace>-<name>", which
// keeps separate groups of clients, such as concurrent test runs, apart). As on Windows, a new block is zero, a second creation of a name
// answers the existing block with ERROR_ALREADY_EXISTS, and the block disappears when the last
// handle and view of it, in any process, is gone (a process that dies lets go of its share as
// well, and a block whose holders all died is gone for the next one to open it), so counts kept
// in it restart at zero. CloseHandle knows only mapping handles.
#pragma once

#include "platform/System.h"
#include "platform/Types.h"

constexpr DWORD PAGE_READONLY = 0x02;
constexpr DWORD PAGE_READWRITE = 0x04;

constexpr DWORD FILE_MAP_WRITE = 0x0002;
constexpr DWORD FILE_MAP_READ = 0x0004;
constexpr DWORD FILE_MAP_ALL_ACCESS = 0xF001F;

// Answers null on failure; a handle to the existing block, with ERROR_ALREADY_EXISTS as the
// last error, when the name is taken (the size asked for is then not applied).
HANDLE CreateFileMappingA(HANDLE file, void* securityAttributes, DWORD protect, DWORD maximumSizeHigh,
                          DWORD maximumSizeLow, LPCSTR name);
// Answers null with ERROR_FILE_NOT_FOUND when no block has the name.
HANDLE OpenFileMappingA(DWORD desiredAccess, BOOL inheritHandle, LPCSTR name);
// A view of `bytes` bytes from the offset (0 bytes: up to the end). Writing needs a handle
// that was created or opened for writing.
LPVOID MapViewOfFile(HANDLE mapping, DWORD desiredAccess, DWORD offsetHigh, DWORD offsetLow, SIZE_T bytes);
BOOL UnmapViewOfFile(LPCVOID view);
BOOL CloseHandle(HANDLE handle);
