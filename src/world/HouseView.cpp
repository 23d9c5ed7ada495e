#include "world/HouseView.h"

namespace {
IHouseView* g_pHouseView = nullptr;
}  // namespace

IHouseView* GetShownHouseView() { return g_pHouseView != nullptr && g_pHouseView->IsShown() ? g_pHouseView : nullptr; }

void SetHouseView(IHouseView* view) { g_pHouseView = view; }
