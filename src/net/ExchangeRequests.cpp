// The NPC exchange requests that only build bytes: the picture of a talk menu, the shop kind
// of the shop forms, and the consignment market's sale and page.
#include <cstring>
#include <string>

#include "core/Trace.h"
#include "gamedata/GameData.h"
#include "net/GameControl.h"

namespace {

// The NPC of the consignment market: the one whose list came last, else the NPC being talked
// to (0 without game data).
std::int32_t MarketNpc() {
  const std::int32_t market = TalkRecord().m_nMarketNpcId;
  return market != 0 ? market : TalkNpc();
}

}  // namespace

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

int CExchangeFamily::SEND_Exchange_Proxy_Sale(std::int32_t a, int b, DWORD c, int count) {
  TRACE_SCOPE("CGameControl::SEND_Exchange_Proxy_Sale");
  MsgHeader header{};
  header.id = 1088;
  header.value = a;
  header.at6 = static_cast<WORD>(b);
  header.at8 = static_cast<WORD>(c & 0xFFFF);
  header.at10 = static_cast<WORD>(c >> 16);
  std::string body;
  const std::int32_t npc = MarketNpc();
  body.append(reinterpret_cast<const char*>(&npc), sizeof npc);
  if (count != 0) {
    const WORD word = static_cast<WORD>(count);
    body.append(reinterpret_cast<const char*>(&word), sizeof word);
  }
  return Control().SendRequest(header, body.data(), body.size());
}

int CExchangeFamily::SEND_Exchange_Proxy_Page(int a, int b, int c, const char* text) {
  TRACE_SCOPE("CGameControl::SEND_Exchange_Proxy_Page");
  MsgHeader header{};
  header.id = 1204;
  header.value = MarketNpc();
  header.at6 = static_cast<WORD>(a);
  header.at8 = static_cast<WORD>(b);
  header.at10 = static_cast<WORD>(c);
  return Control().SendRequest(header, text, text != nullptr ? std::strlen(text) : 0);
}
