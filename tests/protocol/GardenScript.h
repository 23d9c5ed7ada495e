// What the garden's end-to-end tests share: a fixture with the player "Hero", the kit's garden
// tables installed and loaded, a fresh garden state and the replaceable clock; and the script
// step of a garden request the client must send (message 884 with its code, its two
// parameters and, when given, its body).
#pragma once

#include <cstring>
#include <optional>
#include <string>

#include "GardenTables.h"
#include "Script.h"
#include "garden/GardenMgr.h"
#include "garden/GardenUi.h"
#include "garden/GardenWnd.h"
#include "garden/XmlGardenMgr.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "support/ProtocolFixture.h"

namespace gardenscript {

inline testserver::Step ExpectGarden(WORD code, std::optional<WORD> p8, std::optional<WORD> p10,
                                     std::optional<std::string> body = std::string()) {
  testserver::Step step = testserver::Expect(CGameControl::kGardenMsgId, std::move(body));
  step.check.at6 = code;
  step.check.at8 = p8;
  step.check.at10 = p10;
  return step;
}

class GardenProtocolTest : public ProtocolTest {
 protected:
  void SetUp() override {
    ProtocolTest::SetUp();
    std::strcpy(g_pSelfData->m_character.m_record.characterName, "Hero");
    install_.Write("data/help/GardenMgr.xml", datakit::BuildGardenMgrXml());
    ASSERT_TRUE(g_XmlGardenMgr.LoadXmlText(datakit::BuildGardenMgrXml()));
    g_GardenMgr.ResetGarden();
    // The rank tables outlive a garden (the rank window fetches them once); an earlier suite's
    // tables would satisfy a wait for this one's reply before it arrives.
    g_GardenMgr.m_wealthRank.clear();
    g_GardenMgr.m_stealRank.clear();
    g_GardenMgr.m_helpRank.clear();
    g_GardenMgr.m_visitRank.clear();
    platform::SetTickSource([this] { return now_; });
  }
  void TearDown() override {
    platform::SetTickSource(nullptr);
    if (g_pGameNet != nullptr) g_pGameNet->Close(0);
    ProtocolTest::TearDown();
    g_GardenMgr.ResetGarden();
  }
  // The log-in the scripts expect: "**acc/Hero/12/20031111/0".
  void LogInAsHero() {
    g_pGameData->SetAccountName("acc");
    g_pGameData->SetCharName("Hero");
    g_pGameData->SetLoginTicket(12);
  }
  CGardenWnd* Garden() const { return dynamic_cast<CGardenWnd*>(*root_->FindAutoWndSlot(garden::kGardenWndId)); }

  std::uint64_t now_ = 500000;
};

}  // namespace gardenscript
