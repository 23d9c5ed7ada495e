// The hands-free assistant as the message handlers reach it: switched on when the game is
// entered, told of the own character's moves, its statistics restarted on a level-up, stopped
// when the contract time ends, and its stop reason taken by the character selection; worn
// items swapped when their durability or record changes, the pet fed after its record changes,
// stacks merged and the pet pack tidied when an item arrives. Its pet-pack hand-in goes out as
// 1031 and a worn item's repair as 1091, the current pet's skill words give its skill levels,
// the pet skill table says whether a skill may be used, and a move result releases the worn
// slots it holds.
#include "gamedata/DataBlocks.h"
#include "net/GameControl.h"
#include "protocol/ProtocolServices.h"
#include "world/AutoPlay.h"
#include "world/MapCellGrid.h"
#include "world/SelfHelper.h"
#include "world/SimpleCharacter.h"
#include "protocol/Wiring.h"

void InstallAutoPlayLink() {
  ProtocolServices& services = GetProtocolServices();
  services.autoPlaySwitch = [](int on) { GetAutoPlay().Switch(on != 0); };
  services.autoPlayIsActive = [] { return GetAutoPlay().IsActive(); };
  services.autoPlayIsHuntTarget = [](CSimpleCharacter* node) { GetAutoPlay().IsHuntTarget(node); };
  services.autoPlayOnPlayerMoved = [](int map, int x, int y) { GetAutoPlay().OnPlayerMoved(map, x, y, g_pMapCellGrid); };
  services.autoPlayResetStatistics = [] { GetAutoPlay().ResetStatistics(); };
  services.autoPlayStopWithReason = [](int stop, int reason) { GetAutoPlay().StopWithReason(stop, reason); };
  services.autoPlayTakeStopReasonText = [] { return GetAutoPlay().TakeStopReasonText(); };
  services.autoPlayOnItemMoveResult = [] { GetAutoPlay().OnItemMoveResult(); };
  services.autoPlaySwapWornEquipment = [] { GetAutoPlay().SwapWornEquipment(false); };
  services.autoPlayFeedPet = [] { GetAutoPlay().FeedPet(false); };
  services.autoPlayMergeStacks = [] { GetAutoPlay().MergeStacks(false); };
  services.autoPlayTidyPetPack = [] { GetAutoPlay().TidyPetPack(false); };
  AutoPlaySeams& seams = GetAutoPlaySeams();
  seams.sendPetPackClear = [] {
    if (g_pGameControl != nullptr) g_pGameControl->SEND_PetPack_Clear();
  };
  seams.isPlainItemKind = [](int slot) { return CSelfHelper::IsPlainItemKind(slot); };
  seams.sendQueryResource = [](int kind, DWORD id) {
    if (g_pGameControl != nullptr) g_pGameControl->SEND_QueryResource(kind, static_cast<std::int32_t>(id), 0, nullptr);
  };
  seams.petSkillLevel = [](int skill) { return CSelfHelper::CurPetSkillLevel(skill); };
  seams.petSkillAvailable = [](int skill) {
    return g_pSelfData != nullptr && g_pSelfData->m_xmlPetSkillMgr.CheckAvailable(skill);
  };
}
