// The board request of a house: the web control forgets the board it showed before the query
// goes out.
#include "core/Trace.h"
#include "net/GameControl.h"
#include "trade/EmbedIE.h"

int CHouseFamily::SEND_Query_BBS(std::int32_t owner, int mode) {
  TRACE_SCOPE("CGameControl::SEND_Query_BBS");
  CEmbedIE::GetInstance()->ClearBBSInfo();
  MsgHeader header{};
  header.id = 1408;
  header.value = owner;
  header.at6 = static_cast<WORD>(mode);
  return Control().SendRequest(header);
}
