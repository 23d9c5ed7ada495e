// The wardrobe, the pet service windows and the inspection windows take their part of the
// message handlers and the root's window rows: the wardrobe's menu, items, item patches and
// kind; the pet service window's factory; the wardrobe window's refresh.
#include "protocol/WardrobePetLink.h"

#include "items/ClothesMgr.h"
#include "items/ClothesWnd.h"
#include "items/PetMiscWndQ.h"
#include "mainwnd/FeatureWndCommands.h"
#include "protocol/ProtocolServices.h"

void InstallWardrobePetLink() {
  ProtocolServices& services = GetProtocolServices();
  services.clothesParseMenu = [](const BYTE* data, std::size_t length) { g_ClothesMgr.ParseMenu(data, length); };
  services.clothesParseItems = [](const BYTE* data, std::size_t length) { g_ClothesMgr.ParseItems(data, length); };
  services.clothesUpdateItem = [](DWORD id, const BYTE* patches, std::size_t length) {
    g_ClothesMgr.UpdateItem(id, patches, length);
  };
  services.clothesSetPackView = [](int kind) { g_ClothesMgr.SetKind(kind); };
  CClothesMgr::InstallPacks();
  FeatureWndCallsTable& calls = FeatureWndCalls();
  calls.clothesUpdate = [](CControl* window) {
    if (window != nullptr && window->IsKindOf(TAGCLASS(CClothesWnd))) static_cast<CClothesWnd*>(window)->Update();
  };
  calls.createPetMiscWnd = [](CControl*, WPARAM code, LPARAM value) -> CControl* {
    return CPetMiscWndQ::CreatePetMiscWnd(static_cast<int>(code), static_cast<int>(value));
  };
}

namespace {

const bool kWardrobePetLinkInstalled = (InstallWardrobePetLink(), true);

}  // namespace
