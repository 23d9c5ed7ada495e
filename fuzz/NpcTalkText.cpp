// The NPC idle talk text: sections, keys and values, then every entry is asked for its lines.
#include <string_view>

#include "gamedata/NpcTalkMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CNpcTalkMgr mgr;
  mgr.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const auto& [name, entries] : mgr.GetTalks()) {
    NpcTalkEntry* talk = mgr.FindTalk(name.c_str());
    if (!talk) continue;
    for (int i = 0; i < 4; ++i, talk->Advance()) {
      talk->GetText();
      talk->NextInterval();
    }
  }
  return 0;
}
