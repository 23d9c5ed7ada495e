// Values a web page reports to the log-in exchange: the input is split at zero bytes into
// pairs of (event name, value), each handed to the receiver while a board request is pending;
// then the page's notice submits the board. Nothing is sent (no connection), but every value
// is parsed, bounded and stored.
#include <memory>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "gamedata/DataBlocks.h"
#include "trade/EmbedIE.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto self = std::make_unique<CSelfData>();
  g_pSelfData = self.get();
  std::vector<std::string> texts;
  ForEachZeroSeparated(data, size, [&texts](std::string text) { texts.push_back(std::move(text)); });
  CEmbedIE* ie = CEmbedIE::GetInstance();
  ie->Reset();
  ie->SetBBSInfo(1, 2, 1, 0);
  ie->SendGUIDRequest(CEmbedIE::kGuidBoard);
  for (std::size_t i = 0; i + 1 < texts.size(); i += 2) {
    CEmbedIESink::Instance().OnPageValue(texts[i].c_str(), texts[i + 1].c_str());
  }
  CEmbedIESink::Instance().OnPageNotify();
  return 0;
}
