// The NPC exchange requests that only build bytes: the picture of a talk menu, the shop
// trade object's purchase and the shop kind of the shop forms.
#include <cstring>
#include <string>

#include "core/Trace.h"
#include "net/GameControl.h"

int CGameControl::SEND_Exchange_Get_Tex(std::int32_t npc, DWORD key) {
  TRACE_SCOPE("CGameControl::SEND_Exchange_Get_Tex");
  MsgHeader header{};
  header.id = 977;
  header.value = npc;
  header.param3 = 1;
  return SendRequest(header, &key, sizeof key);
}

int CGameControl::SEND_Exchange_Buy_New(std::int32_t npc, int option, const void* entries, int entryCount,
                                        const char* text1, const char* text2) {
  TRACE_SCOPE("CGameControl::SEND_Exchange_Buy_New");
  constexpr int kEntryBytes = 12;
  if (entryCount < 0 || (entryCount > 0 && entries == nullptr)) return -1;
  MsgHeader header{};
  header.id = 1014;
  header.value = npc;
  header.param1 = static_cast<WORD>(entryCount);
  header.param3 = static_cast<WORD>(1 | (option & 0xFF) << 8);
  std::string body(static_cast<const char*>(entries), static_cast<std::size_t>(entryCount) * kEntryBytes);
  if ((option == 1 || option == 2) && text1 != nullptr) {
    body += text1;
    if (text2 != nullptr && text2[0] != 0) {
      body.push_back('\0');
      body += text2;
    }
  }
  return SendRequest(header, body.data(), body.size());
}

int CGameControl::SEND_Exchange_Buy_Kind_Ok(std::int32_t npc, int a, int b, int c, int d) {
  TRACE_SCOPE("CGameControl::SEND_Exchange_Buy_Kind_Ok");
  MsgHeader header{};
  header.id = 1015;
  header.value = npc;
  header.param1 = static_cast<WORD>(a);
  header.param2 = static_cast<WORD>((b & 0xFF) | (c & 0xFF) << 8);
  header.param3 = static_cast<WORD>(d & 0xFF);
  return SendRequest(header);
}
