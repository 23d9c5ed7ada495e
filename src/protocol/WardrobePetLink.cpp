// The wardrobe, the pet service windows and the inspection windows take their part of the
// message handlers and the root's window rows: the pet service window's data and its factory;
// the wardrobe's packs, its figure refresh and the wardrobe window's refresh.
#include "protocol/WardrobePetLink.h"

#include "items/ClothesMgr.h"
#include "items/ClothesWnd.h"
#include "items/PetMiscWndQ.h"
#include "mainwnd/FeatureWndCommands.h"
#include "protocol/ProtocolServices.h"
#include "world/WorldServices.h"

void InstallWardrobePetLink() {
  ProtocolServices& services = GetProtocolServices();
  services.petMiscInitData = [](int skill, const BYTE* data, std::size_t length) {
    CPetMiscWndQ::InitPetData(skill, data, length);
  };
  CClothesMgr::InstallPacks();
  // A changed own figure shows in an open preview of the own wardrobe.
  GetWorldServices().wardrobeRefreshFigure = [] {
    if (g_ClothesMgr.GetOwnerId() == 0) g_ClothesMgr.ResetLooks(0);
  };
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
