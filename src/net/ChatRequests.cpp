// The few chat, NPC, pet, trade and team requests that the keys and the window commands
// send: the prepared rest body of a chat line, riding, a menu choice of an NPC, ending a
// player trade, the pet slots' dates, a player's details and the team-room operations. Typed chat lines go out through protocol/ChatRequests.cpp.
#include <cstring>
#include <string_view>

#include "core/Trace.h"
#include "net/GameControl.h"

namespace {

constexpr WORD kChatRequest = 3030;

}  // namespace

int COwnCharFamily::SEND_Message_Rest(const char* bytes, int length) {
  TRACE_SCOPE("CGameControl::SEND_Message_Rest");
  if (bytes == nullptr || length < 0) return -1;
  return SendText(kChatRequest, std::string_view(bytes, static_cast<std::size_t>(length)));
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
