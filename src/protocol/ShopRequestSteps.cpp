// The mall's log-in token request: the web control stops waiting for a token alone before the
// request goes out.
#include <string_view>

#include "core/Trace.h"
#include "net/GameControl.h"
#include "trade/EmbedIE.h"

int CShopFamily::SEND_ShoppingGUID(const char* guid, int a, int b) {
  TRACE_SCOPE("CGameControl::SEND_ShoppingGUID");
  CEmbedIE::GetInstance()->SetTokenOnly(0);
  MsgHeader header{};
  header.id = 1152;
  header.at10 = static_cast<WORD>(a);
  header.at6 = static_cast<WORD>(static_cast<BYTE>(b));
  const std::string_view text = guid != nullptr ? std::string_view(guid) : std::string_view();
  return Control().SendRequest(header, text.data(), text.size());
}
