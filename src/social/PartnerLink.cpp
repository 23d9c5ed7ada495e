// What the dating centre and the small partner windows hand the rest of the client at
// start-up: the root window's calls on the dating-centre pages, the master search, the
// blessing board and the pet contest list.
#include "social/PartnerLink.h"

#include "mainwnd/FeatureWndCommands.h"
#include "social/LoverWnd.h"
#include "social/MasterSearchWnds.h"
#include "social/PetRun.h"
#include "social/XmasBless.h"

namespace {

template <typename Window>
Window* As(CControl* window, const CTagClass* kind) {
  return window != nullptr && window->IsKindOf(kind) ? static_cast<Window*>(window) : nullptr;
}

}  // namespace

void InstallPartnerLink() {
  FeatureWndCallsTable& calls = FeatureWndCalls();
  calls.createLoveWnd = [](int page) -> CControl* { return CLoverWnd::CreateLoveWnd(page); };
  calls.loveKind = [](CControl* window) {
    const CLoverWnd* page = As<CLoverWnd>(window, TAGCLASS(CLoverWnd));
    return page != nullptr ? page->GetPage() : -1;
  };
  calls.lookForMasterSetType = [](CControl* window, WPARAM mode) {
    if (CLookForMasterWnd* search = As<CLookForMasterWnd>(window, TAGCLASS(CLookForMasterWnd))) search->SetType(static_cast<int>(mode));
  };
  calls.xmasUpdate = [](CControl* window) {
    if (CXmasBlessWnd* board = As<CXmasBlessWnd>(window, TAGCLASS(CXmasBlessWnd))) board->Update();
  };
  calls.petRunUpdate = [](CControl* window) {
    if (CPetRunWnd* list = As<CPetRunWnd>(window, TAGCLASS(CPetRunWnd))) list->Update();
  };
}

