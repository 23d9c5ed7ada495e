/*
 * Packs an answer into a zero-terminated body and sends it with the reply id in the header. A null
 * text still sends the header, with no body.
 */
#include "ui/MsgBoxReply.h"

#include <cstring>
#include <string_view>

#include "net/GameControl.h"
#include "net/MsgHeader.h"
#include "shell/TextHelpers.h"
#include "shell/Trace.h"

std::vector<char> BuildMessageboxReplyBody(const char* text) {
  std::vector<char> body;
  if (text == nullptr) return body;
  const std::string_view whole(text, strnlen(text, kMaxReplyBody + 1));
  // Keeps at most 498 bytes, leaving one for the terminator.
  const std::size_t kept = GbkFitLength(whole, kMaxReplyBody - 1);
  body.assign(text, text + kept);
  body.push_back('\0');
  return body;
}

void SendMessageboxReply(int replyId, const char* text) {
  TRACE_SCOPE("SendMessageboxReply");
  if (g_pGameControl == nullptr) return;
  MsgHeader header{};
  header.value = replyId;
  header.id = kMsgBoxReplyId;
  const std::vector<char> body = BuildMessageboxReplyBody(text);
  g_pGameControl->SendRequest(header, body.empty() ? nullptr : body.data(), body.size());
}
