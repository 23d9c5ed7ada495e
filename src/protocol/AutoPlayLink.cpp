// The hands-free assistant as the message handlers reach it: switched on when the game is
// entered, told of the own character's moves, its statistics restarted on a level-up, stopped
// when the contract time ends, and its stop reason taken by the character selection.
#include "protocol/ProtocolServices.h"
#include "world/AutoPlay.h"
#include "world/MapCellGrid.h"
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
  return true;
}();

}  // namespace
