// The chat requests: a line for a channel, the answer to a server-owned message box, and the
// few requests that the keys and the window commands send: the prepared rest body of a chat
// line, riding, a menu choice of an NPC, the pet slots' dates, a player's details and the
// team-room operations. A private line, which also reaches the messenger, goes out through
// protocol/ChatRequestSteps.cpp.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "net/GameControl.h"

namespace {

constexpr WORD kChannelLineParam = 100;
constexpr int kEmoteNoticeType = 12;
constexpr DWORD kEmoteNoticeColour = 31;
constexpr char kUnknownEmote[] = "没有对应的名句指令";

// The bytes of a link run that starts at `at` ("#I" or "#j", a length byte, that many bytes);
// 0 when none starts there.
std::size_t LinkRunLength(std::string_view text, std::size_t at) {
  if (at + 2 >= text.size() || text[at] != '#' || (text[at + 1] != 'I' && text[at + 1] != 'j')) return 0;
  const std::size_t run = 3 + static_cast<BYTE>(text[at + 2]);
  return std::min(run, text.size() - at);
}

// Line ends become blanks; the data of item and sale links stays as it is.
std::string BlankLineEnds(std::string_view text) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size();) {
    if (const std::size_t run = LinkRunLength(out, i)) {
      i += run;
      continue;
    }
    if (out[i] == '\r' || out[i] == '\n') out[i] = ' ';
    ++i;
  }
  return out;
}

}  // namespace

bool CChatFamily::IsBlankLine(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return c == ' '; });
}

void CChatFamily::PushOwnLine(int type, const std::string& text, DWORD colour) {
  tagTalkLineInfo info;
  info.type = type;
  info.text = text.c_str();
  info.colour = colour;
  g_pClientData->m_talkMgr.PushLineMsg(info);
}

int CChatFamily::SEND_Message_Send(const char* text, int length) {
  TRACE_SCOPE("CGameControl::SEND_Message_Send");
  if (text == nullptr || length < 0 || length > kMaxChatLineBytes || g_pGameData == nullptr) return -1;
  const std::string_view typed(text, static_cast<std::size_t>(length));
  if (IsBlankLine(typed)) return -1;
  const std::string body = BlankLineEnds(typed);
  if (body.starts_with('\\') && g_pClientData != nullptr && !g_pClientData->m_emoteMgr.IsValid(body.c_str())) {
    PushOwnLine(kEmoteNoticeType, kUnknownEmote, kEmoteNoticeColour);
    return -1;
  }
  MsgHeader header{};
  header.id = kChatLineId;
  header.at6 = kChannelLineParam;
  return Control().SendRequest(header, body.data(), body.size());
}

std::string_view CChatFamily::MessageboxReplyBody(const char* text) {
  if (text == nullptr) return {};
  const std::size_t length = strnlen(text, kMaxMessageboxReply);
  return length < kMaxMessageboxReply ? std::string_view(text, length) : std::string_view();
}

int CChatFamily::SEND_Messagebox_Reply(int replyId, const char* text) {
  TRACE_SCOPE("CGameControl::SEND_Messagebox_Reply");
  MsgHeader header{};
  header.value = replyId;
  header.id = kMessageboxReplyId;
  const std::string_view body = MessageboxReplyBody(text);
  return Control().SendRequest(header, body.data(), body.size());
}

int COwnCharFamily::SEND_Message_Rest(const char* bytes, int length) {
  TRACE_SCOPE("CGameControl::SEND_Message_Rest");
  if (bytes == nullptr || length < 0) return -1;
  return SendText(CChatFamily::kChatLineId, std::string_view(bytes, static_cast<std::size_t>(length)));
}

int COwnCharFamily::SEND_Pet_Ride(DWORD object) {
  TRACE_SCOPE("CGameControl::SEND_Pet_Ride");
  return SendBare(12, static_cast<std::int32_t>(object));
}

int COwnCharFamily::SEND_Exchange_Menu_Click(DWORD npc, const char* command, bool picture, DWORD value, int x, int y) {
  TRACE_SCOPE("CGameControl::SEND_Exchange_Menu_Click");
  MsgHeader header{};
  header.id = 1011;
  header.value = static_cast<std::int32_t>(npc);
  if (picture) {
    header.at6 = 1;
    BYTE body[8];
    std::memcpy(body, &value, 4);
    const WORD point[2] = {static_cast<WORD>(x), static_cast<WORD>(y)};
    std::memcpy(body + 4, point, 4);
    return Control().SendRequest(header, body, sizeof(body));
  }
  if (npc == 0) header.at10 = static_cast<WORD>(x);
  const std::string_view text = command ? std::string_view(command) : std::string_view();
  return Control().SendRequest(header, text.data(), text.size());
}

int COwnCharFamily::SEND_EGGPACT_EXTDATE() {
  TRACE_SCOPE("CGameControl::SEND_EGGPACT_EXTDATE");
  return SendBare(874);
}

int COwnCharFamily::SEND_Require_Friend_Detail(const char* name) {
  TRACE_SCOPE("CGameControl::SEND_Require_Friend_Detail");
  const std::string_view text = name ? std::string_view(name) : std::string_view();
  if (text.find_first_not_of(' ') == std::string_view::npos) return -1;
  return SendText(74, text);
}

int COwnCharFamily::SEND_TeamRoom_Oper(int operation, const char* body, std::size_t length) {
  TRACE_SCOPE("CGameControl::SEND_TeamRoom_Oper");
  MsgHeader header{};
  header.id = 1044;
  header.at10 = static_cast<WORD>(operation);
  return Control().SendRequest(header, body, body ? length : 0);
}
