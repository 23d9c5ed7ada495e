/*
 * Holds the block in one file-local owner; freeing it invalidates every pointer handed out
 * earlier.
 */
#include "core/ScratchText.h"

#include <memory>

namespace {
std::unique_ptr<char[]> g_scratchText;
}

void AllocScratchText() {
  if (!g_scratchText) g_scratchText = std::make_unique<char[]>(kScratchTextBytes);
}

void FreeScratchText() { g_scratchText.reset(); }

char* GetScratchText() { return g_scratchText.get(); }
