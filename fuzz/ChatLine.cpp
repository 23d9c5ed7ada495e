// Server chat texts through the chat manager: the first byte picks the line type and the
// second the store width, the rest is the text; speaker parsing and the loudspeaker filter
// see the same text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "gamedata/ExtraMsgMgr.h"
#include "gamedata/TalkMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static CExtraMsgMgr extra;
  static CTalkMgr talk;
  if (size < 2) return 0;
  talk.SetExtraMsgMgr(&extra);
  talk.InitTalkCols(data[1] & 1 ? 80 : 60);
  const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
  tagTalkLineInfo info;
  info.type = data[0] % 22;
  info.text = text.c_str();
  info.colour = data[1];
  info.extra = data[1] >> 1;
  info.flag = data[1] & 2;
  info.lineBreak = data[1] & 4;
  talk.PushLineMsg(info);
  talk.ParseTalkName(text.c_str(), info.type);
  talk.FilterAdvPray(15, text.c_str(), data[1] % 3);
  return 0;
}
