// The volcano island's property message (1744) as the server sends it: each tag with its value.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "net/Tlv.h"
#include "platform/Win32.h"

namespace islandtest {

enum IslandTag : WORD {
  kOnIsland = 5,
  kDefending = 6,
  kAltarDelay = 7,
  kAltarClosedPeriod = 8,
  kAltarOpenTime = 9,
  kWave = 12,
  kWizardMagic = 16,
};

inline std::string IslandPropertyBody(std::initializer_list<std::pair<WORD, DWORD>> tags) {
  std::string body;
  for (const auto& [type, value] : tags) TlvAppend(body, type, &value, sizeof value);
  return body;
}

// The island defended in its fourth wave, the wizard's magic at 6.
inline std::string WizardWaveBody() { return IslandPropertyBody({{kDefending, 1}, {kWave, 4}, {kWizardMagic, 6}}); }

}  // namespace islandtest
