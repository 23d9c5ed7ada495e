// The reply to a server-owned message box: message 2014 with the box's reply id in the
// header's value field and the answer text (with its terminating zero) as body. The text is
// cut at a character boundary to keep the body under 500 bytes.
#pragma once

#include <string>
#include <vector>

#include "platform/Types.h"

constexpr WORD kMsgBoxReplyId = 2014;
constexpr std::size_t kMaxReplyBody = 499;

// The body of a reply: empty for a null text.
std::vector<char> BuildMessageboxReplyBody(const char* text);
// Sends the reply through the game-control object; nothing without one.
void SendMessageboxReply(int replyId, const char* text);
