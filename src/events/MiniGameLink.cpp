// The hundred grid's item packages for the item icons; the treasure grid's last prizes are
// forgotten when the player leaves the game.
#include "events/MiniGameLink.h"

#include "events/HundredGridMgr.h"
#include "events/TreasureGridMgr.h"
#include "gamedata/StaticData.h"

void InstallMiniGameLink() {
  CHundredGridMgr::InstallPacks();
}

namespace {

// Leaving the game forgets the treasure grid's last prizes.
const DataStep kLeaveMiniGames{DataStage::LeaveGame, 54, [] { CTreasureGridMgr::ClearPrizeSlots(); }};

}  // namespace
