/*
 * Holds one installed interior as a plain pointer, never deleted here, and hands it out while
 * shown.
 */
#include "world/HouseView.h"

#include <utility>

namespace {
IHouseView* g_pHouseView = nullptr;
}  // namespace

IHouseView* GetShownHouseView() { return g_pHouseView != nullptr && g_pHouseView->IsShown() ? g_pHouseView : nullptr; }

IHouseView* SetHouseView(IHouseView* view) { return std::exchange(g_pHouseView, view); }
