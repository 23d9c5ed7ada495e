// A typed chat line through the send steps: the first byte picks the channel, the second the
// player's flags (partner, messenger, guild admin, advert, level, emote sentences); the rest
// is the line, taken as typed and as the edit's tagged form, and as typed into the external
// chat window's own input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "gamedata/TalkMgr.h"
#include "hud/ChatSend.h"
#include "ui/richtext/PanelEdit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static CTalkMgr talk;
  if (size < 2) return 0;
  const std::string typed(reinterpret_cast<const char*>(data + 2), size - 2);
  const uint8_t flags = data[1];
  ChatSendContext context;
  context.talk = &talk;
  context.channel = data[0] % CTalkMgr::kChannels;
  context.partnerName = flags & 1 ? "partner" : "";
  context.messengerIds[0] = flags & 2;
  context.characterByte7 = flags & 4 ? 253 : 0;
  context.advertAllowed = flags & 8;
  context.level = flags & 16 ? 50 : 10;
  context.money = flags & 32 ? 5000 : 10;
  context.emoteSentences = flags & 64;
  context.parseSentence = [](const char* text) { return text; };
  PlanChatSend(typed, typed, context);
  PlanExtraMsgSend(typed, context);
  CPanelEdit edit;
  edit.InsertStr(typed.c_str());
  if (flags & 128) edit.InsertCode("#12");
  int length = 0;
  const char* tagged = edit.TranslateToTaggedText(&length, false);
  PlanChatSend(std::string(tagged, static_cast<std::size_t>(length)), typed, context);
  return 0;
}
