// The web pages' host as the message handlers reach it: the token reply (1152) with its
// token-only flag, the board answers (1408, 1409) that describe the board a page will show,
// and the board requests that start a web log-in.
#include "protocol/ProtocolServices.h"
#include "trade/EmbedIE.h"

void InstallWebPageLink() {
  ProtocolServices& services = GetProtocolServices();
  services.embedIESetTokenOnly = [](int flag) { CEmbedIE::GetInstance()->SetTokenOnly(flag); };
  // The reply's +6 is the user sub-number and its +10 the tag of the request it answers.
  services.embedIESetToken = [](const char* token, std::int32_t value, int subNumber, int tag) {
    CEmbedIE::GetInstance()->SetToken(token, static_cast<DWORD>(value), static_cast<WORD>(subNumber),
                                      static_cast<WORD>(tag));
  };
  services.embedIEClearBBSInfo = [] { CEmbedIE::GetInstance()->ClearBBSInfo(); };
  services.embedIEBoardOwner = [] { return CEmbedIE::GetInstance()->GetBoardId(); };
  services.embedIESetBBSInfo = [](const BbsInfoRecord& record) {
    CEmbedIE::GetInstance()->SetBBSInfo(record.owner, record.value, record.kind, record.extra);
  };
  services.embedIESendGUIDRequest = [](int kind) { CEmbedIE::GetInstance()->SendGUIDRequest(kind); };
}
