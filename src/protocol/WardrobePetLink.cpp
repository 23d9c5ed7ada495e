// The wardrobe, the pet service windows and the inspection windows take their part of the
// root's window rows: the wardrobe's packs, the pet service window's factory and the wardrobe
// window's refresh.
#include "protocol/WardrobePetLink.h"

#include "items/ClothesMgr.h"
#include "items/ClothesWnd.h"
#include "items/PetMiscWndQ.h"
#include "mainwnd/FeatureWndCommands.h"

void InstallWardrobePetLink() {
  CClothesMgr::InstallPacks();
  FeatureWndCallsTable& calls = FeatureWndCalls();
  calls.clothesUpdate = [](CControl* window) {
    if (window != nullptr && window->IsKindOf(TAGCLASS(CClothesWnd))) static_cast<CClothesWnd*>(window)->Update();
  };
  calls.createPetMiscWnd = [](CControl*, WPARAM code, LPARAM value) -> CControl* {
    return CPetMiscWndQ::CreatePetMiscWnd(static_cast<int>(code), static_cast<int>(value));
  };
}

