// The root window's keyboard and small messages reach the own character, its pets and helper,
// the map, the hands-free play, the house and the volcano island, the dragged goods, the
// messenger bridge and the shop's web windows through these hooks.
#include "events/VolcanoIslandMgr.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "housing/HouseScene.h"
#include "items/ClientGoodBufMgr.h"
#include "items/CtrlGoodIcon.h"
#include "mainwnd/RootKeyServices.h"
#include "social/KeboVorel.h"
#include "trade/WebMallWnds.h"
#include "world/AutoPlay.h"
#include "world/Character.h"
#include "world/EmotionCounter.h"
#include "world/FigureDraw.h"
#include "world/MapCellGrid.h"
#include "world/SelfHelper.h"
#include "world/XmlAutoPickMgr.h"
#include "world/Wiring.h"

namespace {

// The flag index that autoFlagOn passes to the auto-pick manager.
constexpr int kAutoFightFlag = 0;
constexpr DWORD kRidingStatusBit = 0x1000;  // of the second status word

// Copies the three values out, so the caller holds no pointer into the pet's record.
RidePet RidePetOf(const CGoodRecord& pet) {
  return RidePet{pet.Wire().id, static_cast<int>(pet.GetRideKind()), static_cast<int>(pet.Wire().petLevel)};
}

// The lambdas that read the own character's record test g_pSelfData at the time of the call, not
// at installation. The hooks can therefore be installed before the character exists, and until
// then they answer 0 or false.
void InstallOwnCharacter(RootKeyServicesTable& services) {
  services.ownLevel = [] { return g_pSelfData ? static_cast<int>(GetSelfCharacter().m_record.level) : 0; };
  services.ownSex = [] { return g_pSelfData ? static_cast<int>(GetSelfCharacter().m_record.sex) : 0; };
  services.ownAppearance = [] { return g_pSelfData ? static_cast<int>(GetSelfCharacter().m_record.looks.costume) : 0; };
  services.isRiding = [] { return g_pSelfData && (GetSelfCharacter().m_record.statusMask2 & kRidingStatusBit) != 0; };
  services.rideSuitKind = &OwnRideSuitKind;
  // Without a character hp and hpMax keep the defaults of OwnHealth, but the two warning fields
  // are still filled in.
  services.ownHealth = [] {
    OwnHealth health;
    if (g_pSelfData) {
      health.hp = GetSelfCharacter().m_record.hp;
      health.hpMax = GetSelfCharacter().m_record.hpMax;
    }
    // The colour setting counts as off while the game data is not there.
    health.warningOn = g_pGameData && g_pGameData->GetConfig().m_bColorHP != 0;
    // Held for as long as the hands-free play is active, whatever the setting says.
    health.warningHeld = GetAutoPlay().IsActive();
    return health;
  };
  services.advanceEmotionCounter = [] { GetOwnEmotionCounter().Advance(); };
  // The value is narrowed to a char, so just its low byte arrives: 300 would be passed on as 44.
  services.selectFaceAction = [](int character) { SelectFaceAction(static_cast<char>(character)); };
  services.usePetSkill = [](int skill) {
    if (g_pSelfData) g_pSelfData->m_helper.UsePetSkill(skill);
  };
  services.useItem = [](int item) {
    if (g_pSelfData) g_pSelfData->m_helper.UseItem(static_cast<DWORD>(item));
  };
}

void InstallPets(RootKeyServicesTable& services) {
  // Writes to pet when a current pet was found; on false the caller's value is untouched.
  services.findCurPet = [](RidePet* pet) {
    const CGoodRecord* current = FindCurPet();
    if (current == nullptr) return false;
    *pet = RidePetOf(*current);
    return true;
  };
  // Looks the pack up again at each call, so a changed pack is seen at once. On false pet is left
  // as it was.
  services.ownPetRecord = [](int index, RidePet* pet) {
    const CGoodRecord* pets = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackPetSlot);
    // The order matters: the null and range tests come first, so pets[index] is read just for an
    // index from 0 to the pack size minus 1.
    if (pets == nullptr || index < 0 || index >= CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackPetSlot) ||
        pets[index].IsEmpty()) {
      return false;
    }
    *pet = RidePetOf(pets[index]);
    return true;
  };
}

void InstallMapAndAutoFight(RootKeyServicesTable& services) {
  // One answer for three places: the house, or either of the two volcano state flags.
  services.inHouseOrVolcano = [] {
    return g_HouseScene.IsInHouse() || g_VolcanoIslandMgr.VolcanoStateFlag5() || g_VolcanoIslandMgr.VolcanoStateFlag6();
  };
  services.autoFlagOn = [] { return GetAutoPickMgr().IsAutoFlagOn(kAutoFightFlag); };
  // The grid's flag byte: the current map is loaded.
  services.mapGridFlag = [] { return g_pMapCellGrid != nullptr && g_pMapCellGrid->IsLoaded(); };
  // Asked separately from mapGridFlag, since this one tests for the zoom map and not for a loaded
  // grid.
  services.zoomMapAvailable = [] { return g_pMapCellGrid != nullptr && g_pMapCellGrid->HasZoomMap(); };
}

void InstallRootMessages(RootKeyServicesTable& services) {
  services.useItemAccel = [](int slot) { CCtrlGoodIcon::UseItemAccel(slot); };
  // Passes 0 for both arguments; the root window's hook has none of its own to give.
  services.returnItems = [] { CCtrlGoodIcon::ReturnItems(0, 0); };
  services.preloadCharListFigures = &PreloadCharListFigures;
  services.imAnswer = [](int answer, int remember) { g_KeboVorel.IM_Answer(answer, remember); };
  services.handleContextMenuLocal = [](int item) { g_KeboVorel.HandleContextMenuLocal(item); };
  services.refreshBrowsers = &UpdateShopPages;
}

}  // namespace

// Fills the one shared table in place through a reference. The four groups set different hooks, so
// their order does not matter, and a second call would store the same hooks again.
void InstallRootKeyLink() {
  RootKeyServicesTable& services = RootKeyServices();
  InstallOwnCharacter(services);
  InstallPets(services);
  InstallMapAndAutoFight(services);
  InstallRootMessages(services);
}

// One counter for the own character, created at the first call; the advanceEmotionCounter hook
// moves this same object on.
CEmotionCounter& GetOwnEmotionCounter() {
  static CEmotionCounter counter;
  return counter;
}
