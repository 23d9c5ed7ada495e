// The answers of the server's small forms: NPC edit boxes and submissions, the festival gift
// form, the common dialog, the mark and picture forms and the player selection.
#include <cstring>
#include <string_view>

#include "core/Trace.h"
#include "net/GameControl.h"

namespace {

// A text given with a length below 1 runs to its zero.
std::string_view TextOf(const char* text, int length) {
  if (text == nullptr) return {};
  return length < 1 ? std::string_view(text) : std::string_view(text, static_cast<std::size_t>(length));
}

// The form answers that carry data: nothing without data or with a length of 0 or less.
int SendFormData(CGameControl& control, WORD id, std::int32_t value, const void* data, int length) {
  if (data == nullptr || length <= 0) return -1;
  MsgHeader header{};
  header.id = id;
  header.value = value;
  return control.SendRequest(header, data, static_cast<std::size_t>(length));
}

}  // namespace

int CNpcBoxFamily::SEND_Npc_Msgbox(std::int32_t npc, const char* text, int length) {
  TRACE_SCOPE("CGameControl::SEND_Npc_Msgbox");
  return SendText(26769, TextOf(text, length), npc);
}

int CNpcBoxFamily::SEND_Message_Submit(std::int32_t object, int a, int b, const char* text) {
  TRACE_SCOPE("CGameControl::SEND_Message_Submit");
  const std::size_t size = text != nullptr ? std::strlen(text) : 0;
  if (size >= kMaxMessageSubmit) return -1;
  MsgHeader header{};
  header.id = 26737;
  header.value = object;
  header.at6 = static_cast<WORD>(b & 0xFF);
  header.at8 = static_cast<WORD>(a & 0xFF);
  return Control().SendRequest(header, text, size);
}

int CNpcBoxFamily::SEND_NpcUniData(const void* data, std::size_t length) {
  TRACE_SCOPE("CGameControl::SEND_NpcUniData");
  MsgHeader header{};
  header.id = 26770;
  return Control().SendRequest(header, data, data != nullptr ? length : 0);
}

int CNpcBoxFamily::SEND_Mark_Result(std::int32_t value, const void* data, int length) {
  TRACE_SCOPE("CGameControl::SEND_Mark_Result");
  return SendFormData(Control(), 1100, value, data, length);
}

int CNpcBoxFamily::SEND_Image_Check_Result(DWORD answer) {
  TRACE_SCOPE("CGameControl::SEND_Image_Check_Result");
  MsgHeader header{};
  header.id = 1301;
  return Control().SendRequest(header, &answer, sizeof answer);
}

int CNpcBoxFamily::SEND_Select_Player(int kind, const char* text, int length) {
  TRACE_SCOPE("CGameControl::SEND_Select_Player");
  MsgHeader header{};
  header.id = 833;
  header.at6 = static_cast<WORD>(kind & 0xFF);
  const std::string_view body = TextOf(text, length);
  return Control().SendRequest(header, body.data(), body.size());
}
