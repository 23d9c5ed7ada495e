// The hands-free assistant as the message handlers reach it: switched on when the game is
// entered, told of the own character's moves, its statistics restarted on a level-up, stopped
// when the contract time ends, and its stop reason taken by the character selection. Its
// pet-pack hand-in goes out as 1031, the pet skill table says whether a skill may be used, a
// move result releases the worn slots it holds, and the pig's record reaches the pig state.
#include "gamedata/DataBlocks.h"
#include "net/GameControl.h"
#include "protocol/ProtocolServices.h"
#include "world/AutoPlay.h"
#include "world/MapCellGrid.h"
#include "world/PigState.h"
#include "world/SimpleCharacter.h"

namespace {

const bool kAutoPlayLinkInstalled = [] {
  ProtocolServices& services = GetProtocolServices();
  services.autoPlaySwitch = [](int on) { GetAutoPlay().Switch(on != 0); };
  services.autoPlayIsActive = [] { return GetAutoPlay().IsActive(); };
  services.autoPlayIsHuntTarget = [](CSimpleCharacter* node) { GetAutoPlay().IsHuntTarget(node); };
  services.autoPlayOnPlayerMoved = [](int map, int x, int y) { GetAutoPlay().OnPlayerMoved(map, x, y, g_pMapCellGrid); };
  services.autoPlayResetStatistics = [] { GetAutoPlay().ResetStatistics(); };
  services.autoPlayStopWithReason = [](int stop, int reason) { GetAutoPlay().StopWithReason(stop, reason); };
  services.autoPlayTakeStopReasonText = [] { return GetAutoPlay().TakeStopReasonText(); };
  services.autoPlayOnItemMoveResult = [] { GetAutoPlay().OnItemMoveResult(); };
  services.setPigData = [](const BYTE* data, std::size_t length) { GetPigState().SetPigData(data, length); };
  AutoPlaySeams& seams = GetAutoPlaySeams();
  seams.sendPetPackClear = [] {
    if (g_pGameControl != nullptr) g_pGameControl->SEND_PetPack_Clear();
  };
  seams.petSkillAvailable = [](int skill) {
    return g_pSelfData != nullptr && g_pSelfData->m_xmlPetSkillMgr.CheckAvailable(skill);
  };
  return true;
}();

}  // namespace
