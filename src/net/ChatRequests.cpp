// The requests of the chat path and the few NPC, pet and trade requests that the keys and the
// window commands send: a chat line, the prepared rest body, riding, a menu choice of an NPC,
// addressing an NPC and ending a player trade.
#include <string>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "gamedata/TalkMgr.h"
#include "net/GameControl.h"

namespace {

constexpr WORD kChatRequest = 3030;
constexpr WORD kChatChannelWord = 100;
constexpr int kMaxChatBytes = 10000;
constexpr int kNoEmoteLineType = 12;
constexpr DWORD kNoEmoteColour = 31;

// Single-byte CR and LF become blanks; the second byte of a character is left alone (item
// links are armoured and hold neither).
void BlankLineBreaks(std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x80) {
      ++i;
    } else if (byte == '\r' || byte == '\n') {
      text[i] = ' ';
    }
  }
}

}  // namespace

int CGameControl::SEND_Message_Send(const char* text, int length) {
  TRACE_SCOPE("CGameControl::SEND_Message_Send");
  if (text == nullptr || length < 0 || length > kMaxChatBytes || g_pGameData == nullptr) return -1;
  if (IsAllBlank(text, length)) return -1;
  std::string body(text, static_cast<std::size_t>(length));
  BlankLineBreaks(body);
  if (!body.empty() && body[0] == '\\' && g_pClientData != nullptr && !g_pClientData->m_emoteMgr.IsValid(body.c_str())) {
    tagTalkLineInfo line;
    line.type = kNoEmoteLineType;
    line.text = "没有对应的名句指令";
    line.colour = kNoEmoteColour;
    g_pClientData->m_talkMgr.PushLineMsg(line);
    return -1;
  }
  MsgHeader header{};
  header.id = kChatRequest;
  header.param1 = kChatChannelWord;
  return SendRequest(header, body.data(), body.size());
}

int CGameControl::SEND_Message_Rest(const char* bytes, int length) {
  TRACE_SCOPE("CGameControl::SEND_Message_Rest");
  if (bytes == nullptr || length < 0) return -1;
  return SendText(kChatRequest, std::string_view(bytes, static_cast<std::size_t>(length)));
}

int CGameControl::SEND_Pet_Ride(DWORD object) {
  TRACE_SCOPE("CGameControl::SEND_Pet_Ride");
  return SendBare(12, static_cast<std::int32_t>(object));
}

int CGameControl::SEND_Exchange_Goin(DWORD npc) {
  TRACE_SCOPE("CGameControl::SEND_Exchange_Goin");
  return SendBare(1010, static_cast<std::int32_t>(npc));
}

int CGameControl::SEND_Exchange_Menu_Click(DWORD npc, const char* command, bool picture, DWORD value, int x, int y) {
  TRACE_SCOPE("CGameControl::SEND_Exchange_Menu_Click");
  MsgHeader header{};
  header.id = 1011;
  header.value = static_cast<std::int32_t>(npc);
  if (picture) {
    header.param1 = 1;
    BYTE body[8];
    std::memcpy(body, &value, 4);
    const WORD point[2] = {static_cast<WORD>(x), static_cast<WORD>(y)};
    std::memcpy(body + 4, point, 4);
    return SendRequest(header, body, sizeof(body));
  }
  if (npc == 0) header.param3 = static_cast<WORD>(x);
  const std::string_view text = command ? std::string_view(command) : std::string_view();
  return SendRequest(header, text.data(), text.size());
}

int CGameControl::SEND_Trade_End() {
  TRACE_SCOPE("CGameControl::SEND_Trade_End");
  return SendBare(1028);
}
