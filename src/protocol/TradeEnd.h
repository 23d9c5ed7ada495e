// Ending a face-to-face trade on the client alone, as when the server reports its failure:
// the offered gold and goods come back, the held-back goods go into the bag (or wait for
// room), the partner's offer empties and the trade window closes. Nothing is sent. The trade
// handlers and the end request share the trade record and the return of the offered gold.
#pragma once

class CTradeData;

namespace protocol {

void EndTradeLocally();
// The game data's trade record, or null without game data.
CTradeData* OwnTrade();
// The own gold with the offered gold added back.
void ReturnOfferedGold(const CTradeData& trade);

}  // namespace protocol
