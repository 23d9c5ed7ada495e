// The NPC exchange requests that only build bytes: the picture of a talk menu and the shop
// kind of the shop forms.
#include "core/Trace.h"
#include "net/GameControl.h"

int CExchangeFamily::SEND_Exchange_Get_Tex(std::int32_t npc, DWORD key) {
  TRACE_SCOPE("CGameControl::SEND_Exchange_Get_Tex");
  MsgHeader header{};
  header.id = 977;
  header.value = npc;
  header.at10 = 1;
  return Control().SendRequest(header, &key, sizeof key);
}

int CExchangeFamily::SEND_Exchange_Buy_Kind_Ok(std::int32_t npc, int a, int b, int c, int d) {
  TRACE_SCOPE("CGameControl::SEND_Exchange_Buy_Kind_Ok");
  MsgHeader header{};
  header.id = 1015;
  header.value = npc;
  header.at6 = static_cast<WORD>(a);
  header.at8 = static_cast<WORD>((b & 0xFF) | (c & 0xFF) << 8);
  header.at10 = static_cast<WORD>(d & 0xFF);
  return Control().SendRequest(header);
}
