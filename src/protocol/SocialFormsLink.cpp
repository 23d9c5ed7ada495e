// The server's lists and festival forms reach their managers: the engagement book's rows and
// the gift box's texts and item.
#include "protocol/ProtocolServices.h"
#include "protocol/SocialLinks.h"
#include "social/FestivalForms.h"
#include "social/ServerLists.h"

void InstallSocialFormsLink() {
  ProtocolServices& services = GetProtocolServices();
  services.weddingListClear = [] { g_WeddingListMgr.Clear(); };
  services.weddingListParse = [](const BYTE* data, std::size_t length) {
    g_WeddingListMgr.ParseData(reinterpret_cast<const char*>(data), length);
  };
  services.giftParse = [](const BYTE* data, std::size_t length) {
    g_GiftMgr.Clear();
    g_GiftMgr.ParseData(reinterpret_cast<const char*>(data), length);
  };
}
