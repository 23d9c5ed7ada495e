// Terminal errors and the small message helpers. FatalError and DisplayHardwareError show a
// message box and end the process with exit code 1 once it is closed; LogFatalError notes an
// unimplemented operation in the trace file and throws.
#pragma once

#include <string>

#include "platform/Types.h"

// Codes of FatalError that select the message; any other code (0 is used) shows only the
// prefix with the name.
enum FatalErrorCode : unsigned {
  kFatalInitFailed = 771,
  kFatalOutOfMemory = 4097,
  kFatalFileMissing = 4098,
  kFatalFileDamaged = 4099,
  kFatalVideoMemory = 4100,
  kFatalImageRead = 4101,
};

// The key of the image the texture loader is reading: package number in the high 16 bits,
// picture number in the low 16 bits. Code 4101 reports it.
void SetImageReadKey(DWORD key);
DWORD GetImageReadKey();
// The package table lives with the resource reader, above this floor: the reader installs the
// lookup that names a key's package file ("" when the package is unknown). Until then code 4101
// shows the text without a file name.
using PackageFileNameLookup = std::string (*)(DWORD key);
void SetPackageFileNameLookup(PackageFileNameLookup lookup);

// The text FatalError shows for a name (or null) and a code.
std::string FormatFatalErrorText(const char* name, unsigned code);
[[noreturn]] void FatalError(const char* name, unsigned code);
// Appends "fatal_error: <text>" to the trace file and throws.
[[noreturn]] void LogFatalError(const char* text);
[[noreturn]] void DisplayHardwareError();
// The game's title: the caption of its message boxes and the start of the window title.
inline constexpr char kGameTitle[] = "晴岚国度";

// A message box with the game's title and an OK button; answers the box's result.
int GameMessageBox(const char* text);
// Formats into an 8192-byte buffer (longer texts are cut) and passes it to the debugger output.
void DebugPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
