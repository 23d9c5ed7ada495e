// The house managers take their places at start-up: the house message handlers' slots, the
// world view's questions, the item icons' refresh of the furniture lists and the wardrobe
// windows' house questions.
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GoodRefresh.h"
#include "gamedata/StaticData.h"
#include "housing/FlyEffect.h"
#include "housing/HEMgr.h"
#include "housing/HomeDetailMgr.h"
#include "housing/HomeHelpAssisWnd.h"
#include "housing/HomeHelpMgr.h"
#include "housing/HouseMiscMgr.h"
#include "housing/HouseHelpers.h"
#include "housing/HouseLink.h"
#include "housing/HouseScene.h"
#include "items/CtrlGoodIcon.h"
#include "items/ItemServices.h"
#include "items/PetWardrobeHooks.h"
#include "net/GameControl.h"
#include "protocol/ProtocolServices.h"
#include "world/WorldServices.h"

namespace {

constexpr int kOwnHouseUpdate = 11;

void LoadHouseElements() { g_HouseScene.LoadElements(); }
const DataStep kLoadHouseElements{DataStage::Startup, 360, LoadHouseElements};

void InstallProtocolSlots() {
  ProtocolServices& s = GetProtocolServices();
  CHomeDetailMgr::CHomeProperty& property = g_HomeDetailMgr.Property();
  s.homePropertyClear = [&property] { property.Clear(); };
  s.homePropertyParse = [&property](const char* data, std::size_t length) { property.ParseData(data, length); };
  s.homePropertyOwnerId = [&property] { return property.houseId; };
  s.homePropertyOwnerName = [&property] { return property.owner.c_str(); };
  s.houseAnyHomeWndOpen = [] { return g_HouseMiscMgr.IsAnyHomeWndOpen(); };
  s.houseMiscOpenFlag = [] { return g_HouseMiscMgr.GetOperMode() != CHouseMiscMgr::kVisitor; };
  s.houseSetOwner = [](const char* name) { g_HouseScene.SetOwner(name); };
  s.houseOpenBoardWhenAsked = [] { g_HouseScene.ShouldOpenBoard(); };
  s.houseWndFx = [](const char* data, std::size_t length, int subCode) { g_HouseMiscMgr.WndFx(data, length, subCode); };
  s.homeHelpUpdateCard = [](const char* data, std::size_t length, int flag) {
    g_HomeHelpMgr.UpdateCard(data, length, flag != 0);
  };
  s.houseSearchList = [](const char* data, std::size_t length) { g_HouseSearchList.Parse(data, length); };
  s.homeHelpAssistantText = CHomeHelpAssisWnd::SetAssistantText;
  s.houseTargetParse = [](HouseTargetList list, const char* data, std::size_t length) {
    switch (list) {
      case HouseTargetList::kSearch: g_HouseTargetData.ParseTargetSearch(data, length); break;
      case HouseTargetList::kFireplace: g_HouseTargetData.ParseFireplaceTargets(data, length); break;
      case HouseTargetList::kList: g_HouseTargetData.ParseTargetList(data, length); break;
      case HouseTargetList::kMap: g_HouseTargetData.ParseMapTargets(data, length); break;
    }
  };
  s.houseShowTargets = [] { g_HouseTargetData.targetsShown = 1; };
  s.houseFollowTarget = [] {
    return std::pair<std::string, std::string>(g_HouseTargetData.chosen.text, g_HouseTargetData.chosen.second);
  };
  s.houseSearchCentre = [] {
    const CHouseTargetData& data = g_HouseTargetData;
    return HouseSearchCentre{data.mapSearch != 0, static_cast<int>(data.valueX), static_cast<int>(data.valueY),
                             data.destinationText, data.fireplaceText};
  };
  s.housePopularityParse = [](const char* data, std::size_t length) {
    g_HomeDetailMgr.Popularity().Clear();
    g_HomeDetailMgr.Popularity().ParseRecord(data, length);
  };
  s.houseAddElement = [](DWORD id, const char* data, std::size_t length) { g_HouseScene.AddElement(id, data, length); };
  s.houseRemoveElement = [](DWORD id) { g_HouseScene.RemoveElement(id); };
  s.houseElementPatch = [](DWORD id, const char* patches, std::size_t length) {
    return g_HouseScene.PatchElement(id, reinterpret_cast<const BYTE*>(patches), length);
  };
  s.houseUpdateMappedItems = [] { g_HouseMiscMgr.UpdateMappedItems(); };
  s.housePlayEffect = [](DWORD element, int effect) {
    CDoodad* doodad = g_HouseScene.FindHouseElement(element);
    if (doodad == nullptr) return false;
    doodad->StartShow(effect);
    return true;
  };
  s.houseElementOp = [](DWORD element, int mode) {
    const HouseViewOrigin& view = g_HouseScene.GetViewOrigin();
    g_FlyEffectList.DoodadFly(element, mode, view.x0, view.y0, view.ox, view.oy);
  };
  s.setHouseMode = [](int mode) { g_HouseScene.SetHouseMode(static_cast<DWORD>(mode)); };
  s.requestOwnHouseUpdate = [](std::int32_t board) {
    const DWORD id = static_cast<DWORD>(board);
    if (id != 0 && id == housing::OwnHouseId() && id == g_HomeDetailMgr.Property().houseId && g_pGameControl != nullptr)
      g_pGameControl->SEND_HouseOper(kOwnHouseUpdate);
  };
}

void InstallOtherSlots() {
  WorldServices& world = GetWorldServices();
  world.isInHouse = [] { return g_HouseScene.IsInHouse(); };
  world.setHouseGuidePath = [](int target) { g_HousePathGuide.SetTarget(target); };
  world.isHouseGuideActive = [] { return g_HousePathGuide.GetTarget() != 0; };
  world.setHomeDetailNpc = [](DWORD house) { g_HomeDetailMgr.SetEntryHouseId(house); };  // the house menu's house
  GetItemServices().updateMappedItems = [] { g_HouseMiscMgr.UpdateMappedItems(); };
  // A furniture record that changes refreshes the editor's package map and the mapped lists.
  GoodRefresh().updateHousePackMap = [] { g_HouseMiscMgr.UpdatePackMap(); };
  GoodRefresh().updateMappedFurniture = [] { g_HouseMiscMgr.UpdateMappedItems(); };
  // The detail window's decoration prop slots show the house record's four props.
  CCtrlGoodIcon::SetPackSource(CCtrlGoodIcon::kPackHouseProps,
                               PackSource{[] { return g_HomeDetailMgr.Property().props.data(); },
                                          [] { return CHomeDetailMgr::kPropSlots; }, nullptr});
  PetWardrobeHooksTable& hooks = PetWardrobeHooks();
  hooks.inHouse = [] { return g_HouseScene.IsInHouse(); };
  hooks.inOtherHouse = [] {
    const int mode = g_HouseMiscMgr.GetOperMode();
    return mode == CHouseMiscMgr::kVisitor || mode == CHouseMiscMgr::kOutsideOther;
  };
  hooks.houseOwnerName = [] { return g_HomeDetailMgr.Property().owner; };
  hooks.drawHouseElementIcon = [](int value, int left, int top, int right, int bottom) {
    g_HouseScene.DrawHouseElementIcon(value, RECT{left, top, right, bottom}, true);
  };
}

}  // namespace

void InstallHouseLink() {
  TRACE_SCOPE("InstallHouseLink");
  InstallProtocolSlots();
  InstallOtherSlots();
}

namespace {
const bool kHouseLinkInstalled = (InstallHouseLink(), true);
}  // namespace
