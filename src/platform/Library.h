// Run-time libraries in place of LoadLibraryA, GetProcAddress and FreeLibrary, on dlopen.
// LoadLibraryA("X.dll") loads "libX.so" from the folder the name gives (matched without
// regard to case, like every path); a bare name is looked for beside the executable, then in
// the working folder, and never in the system's library path. A missing library answers null
// with ERROR_MOD_NOT_FOUND: the companion libraries are usually absent, and each caller then
// leaves its feature off. GetProcAddress takes names only (no ordinals) and also finds a
// decorated name such as "_DxProbe@0" under its plain name "DxProbe".
#pragma once

#include <cstdint>

#include "platform/Types.h"

// The generic function pointer type, so that callers cast it to the real signature without warnings.
using FARPROC = void (*)();

HMODULE LoadLibraryA(LPCSTR fileName);
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
BOOL FreeLibrary(HMODULE module);
