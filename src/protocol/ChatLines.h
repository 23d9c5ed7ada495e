// What the chat, friend and guild handlers share: a chat line pushed into the chat manager,
// the speaker mark put before a marked text, and the server's message box built from a 2810
// header.
#pragma once

#include <string>
#include <string_view>

#include "net/MsgHeader.h"
#include "platform/Types.h"
#include "ui/MsgBoxInfo.h"

namespace protocol {

// One line for CTalkMgr::PushLineMsg; the text is copied.
struct ChatLine {
  int type = 0;
  std::string text;
  DWORD colour = 0;
  DWORD speaker = 0;
  int extra = 0;
  int flag = 0;
  int markup = 0;  // types 16-20: 0 shows the line as an announcement
  int length = -1;
};
void PushChatLine(const ChatLine& line);

// Marks 1 and 2 put 0xFF, 0x9A + mark and a blank before the text; any other mark nothing.
std::string WithSpeakerMark(BYTE mark, std::string_view text);

// The box of a server question (2810): answers are OK id = low word of +0, Cancel id = +6; the
// high word of +0 and +8 are kept with the box; byte +10 holds the options, byte +11 the
// seconds before the box closes by itself.
tagMsgBoxInfo ServerBoxRequest(const MsgHeader& header, const std::string& body);

}  // namespace protocol
