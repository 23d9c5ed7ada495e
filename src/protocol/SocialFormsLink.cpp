// The server's lists and festival forms reach their managers: the common list and the blessing
// offer.
#include "protocol/ProtocolServices.h"
#include "protocol/SocialLinks.h"
#include "social/FestivalForms.h"
#include "social/ServerLists.h"

void InstallSocialFormsLink() {
  ProtocolServices& services = GetProtocolServices();
  services.commonListParse = [](const BYTE* data, std::size_t length) {
    g_CommonListMgr.ParseData(reinterpret_cast<const char*>(data), length);
  };
  services.blessBulletinSet = [](const char* msg, int length) { return CBlessBulletinWnd::SetBlessBulletin(msg, length); };
}
