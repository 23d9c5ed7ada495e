// Ending a face-to-face trade on the client alone, as when the server reports its failure:
// the offered gold and goods come back, the held-back goods go into the bag (or wait for
// room), the partner's offer empties and the trade window closes. Nothing is sent.
#pragma once

namespace protocol {

void EndTradeLocally();

}  // namespace protocol
