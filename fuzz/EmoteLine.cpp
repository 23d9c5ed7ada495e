// Chat lines through the emote commands: typed "^" lines, "\" checks and incoming
// "speaker: \command target" lines, into a small output that must never be overrun.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "gamedata/EmoteMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static CEmoteMgr emotes;
  static const bool loaded = emotes.LoadXmlText(
      "<e><emote Chn=\"a\" Eng=\"smile\"><to_none>$N$n$N</to_none><to_you>$n to $N</to_you>"
      "<to_me>$N$N$N$N</to_me></emote></e>");
  (void)loaded;
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  emotes.IsValid(text.c_str());
  emotes.ParseSentence(text.c_str());
  std::vector<char> out(1 + data[0] % 64);
  emotes.AnalyseCommand(text.c_str(), out.data(), out.size());
  std::vector<char> same(text.begin(), text.end());
  same.resize(1024, '\0');
  emotes.AnalyseCommand(same.data(), same.data(), same.size());
  return 0;
}
