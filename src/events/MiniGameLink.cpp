// The mini-games as the server-message handlers reach them: the treasure and hundred grids'
// replies, the treasure-box field stream and yesterday's ranking; and the hundred grid's item
// packages for the item icons; the last prizes are forgotten when the player leaves the game.
#include "events/MiniGameLink.h"

#include "events/HundredGridMgr.h"
#include "events/TreasureBoxMgr.h"
#include "events/TreasureBoxWnd.h"
#include "events/TreasureGridMgr.h"
#include "gamedata/StaticData.h"
#include "protocol/ProtocolServices.h"

void InstallMiniGameLink() {
  ProtocolServices& services = GetProtocolServices();
  services.treasureGridParse = [](const char* msg, int length) { g_TreasureGridMgr.ParseData(msg, length); };
  services.hundredGridParse = [](const char* msg, int length) { g_HundredGridMgr.ParseMsg(msg, length); };
  services.treasureBoxReadData = [](const char* data, std::size_t length) {
    g_TreasureBoxMgr.ReadData(reinterpret_cast<const BYTE*>(data), static_cast<int>(length));
  };
  services.treasureBoxRecRead = [](const char* data, std::size_t length) { g_TreasureBoxRecMgr.ReadData(data, length); };
  CHundredGridMgr::InstallPacks();
}

namespace {

// Leaving the game forgets the treasure grid's last prizes.
const DataStep kLeaveMiniGames{DataStage::LeaveGame, 54, [] { CTreasureGridMgr::ClearPrizeSlots(); }};

}  // namespace
