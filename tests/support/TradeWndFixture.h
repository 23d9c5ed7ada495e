// The world of the trade window tests on the renderer rig: the own data block, a game-control
// object whose requests are recorded as they leave on a loopback link, the shop NPC 42 and the
// message boxes left queued so that a test reads the alerts.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "support/RequestRecorder.h"
#include "support/UiRig.h"

namespace tradetest {

class TradeWindowsTest : public uitest::UiRig {
 protected:
  struct Sent {
    MsgHeader header;
    std::string body;
  };

  void SetUp() override {
    UiRig::SetUp();
    self_ = std::make_unique<CSelfData>();
    g_pSelfData = self_.get();
    control_ = std::make_unique<CGameControl>();
    g_pGameControl = control_.get();
    link_.emplace([this](const MsgHeader& header, const void* body, std::size_t length) {
      sent_.push_back({header, std::string(static_cast<const char*>(body), length)});
    });
    g_pGameData->m_exchangeMenus[0].SetNpcId(42);
  }
  void TearDown() override {
    g_MsgBoxMgr.Clear();
    root_.reset();
    link_.reset();
    g_pGameControl = nullptr;
    control_.reset();
    g_pSelfData = nullptr;
    self_.reset();
    UiRig::TearDown();
  }

  std::unique_ptr<CSelfData> self_;
  std::unique_ptr<CGameControl> control_;
  netrec::RecordedList<Sent> sent_;
  std::optional<netrec::CRecordedLink> link_;
};

}  // namespace tradetest
