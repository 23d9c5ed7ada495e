// The end of a face-to-face trade asked by the player: the request goes out, the offered gold
// comes back, both sides' offers are cleared and the goods in flight settle.
#include "core/Trace.h"
#include "gamedata/GameData.h"
#include "items/GoodInFlight.h"
#include "net/GameControl.h"
#include "protocol/TradeEnd.h"

using namespace protocol;

int COwnCharFamily::SEND_Trade_End() {
  TRACE_SCOPE("CGameControl::SEND_Trade_End");
  MsgHeader header{};
  header.id = CGameControl::kTradeEndId;
  const int sent = Control().SendRequest(header);
  if (CTradeData* trade = OwnTrade()) {
    ReturnOfferedGold(*trade);
    trade->m_nOwnGold = 0;
    trade->m_nOwnSecond = 0;
    trade->m_nPartnerGold = 0;
    trade->m_nPartnerSecond = 0;
  }
  CGoodInFlight::EndTrade();
  return sent;
}
