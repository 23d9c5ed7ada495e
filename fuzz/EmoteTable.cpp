// The emote table's XML text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "gamedata/EmoteMgr.h"

// Loads the input into a fresh table on each run, then feeds each entry's name back into
// FindEmote.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  CEmoteMgr emotes;
  emotes.LoadXmlText(std::string(reinterpret_cast<const char*>(data), size));
  for (int i = 0; i < emotes.GetEmoteCount(); ++i) emotes.FindEmote(emotes.GetEmoteName(i, 0));
  return 0;
}
