// The house managers take their places at start-up: the element table among the start-up
// steps, the item records' refresh of the furniture lists and the detail window's prop slots.
#include "core/Trace.h"
#include "gamedata/GoodRefresh.h"
#include "gamedata/StaticData.h"
#include "housing/HomeDetailMgr.h"
#include "housing/HouseMiscMgr.h"
#include "housing/HouseLink.h"
#include "housing/HouseScene.h"
#include "items/CtrlGoodIcon.h"
#include "items/PackSource.h"

namespace {

void LoadHouseElements() { g_HouseScene.LoadElements(); }
const DataStep kLoadHouseElements{DataStage::Startup, 360, LoadHouseElements};

}  // namespace

void InstallHouseLink() {
  TRACE_SCOPE("InstallHouseLink");
  // A furniture record that changes refreshes the editor's package map and the mapped lists.
  GoodRefresh().updateHousePackMap = [] { g_HouseMiscMgr.UpdatePackMap(); };
  GoodRefresh().updateMappedFurniture = [] { g_HouseMiscMgr.UpdateMappedItems(); };
  // The detail window's decoration prop slots show the house record's four props.
  CCtrlGoodIcon::SetPackSource(CCtrlGoodIcon::kPackHouseProps,
                               PackSource{[] { return g_HomeDetailMgr.Property().props.data(); },
                                          [] { return CHomeDetailMgr::kPropSlots; }, nullptr});
}
