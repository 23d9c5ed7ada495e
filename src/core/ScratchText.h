// The shared scratch text buffer: one process-wide block of 159,776 bytes that the edits, the
// pop-up menu manager, the font cache and the local help pages use as temporary text on the UI
// thread. The start-up allocates it before the root window exists and frees it at shutdown.
#pragma once

#include <cstddef>

inline constexpr std::size_t kScratchTextBytes = 159776;

// Allocates the buffer (cleared) once; later calls keep the existing one.
void AllocScratchText();
void FreeScratchText();
// The buffer, or null while it is not allocated.
char* GetScratchText();
