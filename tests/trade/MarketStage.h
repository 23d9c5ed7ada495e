// The material market on the game stage, filled by the server's list message as the program
// receives it.
#pragma once

#include <string>

#include "support/BareGood.h"
#include "support/GameStageRig.h"
#include "trade/MarketMgr.h"

namespace markettest {

class MarketStage : public stagetest::GameStageRig {
 protected:
  void SetUp() override {
    GameStageRig::SetUp();
    GetMarketMgr().Reset(0);
  }
  // One good on the given page of category 5, from the server.
  static void ListPage(WORD page) {
    constexpr WORD kMarketList = 1090;
    Handle(kMarketList, BareGood(1) + std::string("row\0\0\0\0\0\0\0\0\0\0\0\0\0", 16), 0, 9, page, 5);
  }
};

}  // namespace markettest
