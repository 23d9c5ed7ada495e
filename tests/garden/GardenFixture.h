// The world of the garden window tests: the renderer rig with the kit's fonts, skins and
// garden pictures, the kit's garden tables, the own-player block (the player is "Hero"), a
// game-control object whose requests are recorded, message boxes left queued, frame messages
// recorded, and the program's root window in the game stage, which opens, closes and drives the
// garden (4453) and market (4462) windows; the commands that reach it are recorded. Garden state
// is set record by record.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GardenArt.h"
#include "GardenTables.h"
#include "gamedata/DataBlocks.h"
#include "garden/GardenExchangeWnd.h"
#include "garden/GardenLandItem.h"
#include "garden/GardenMgr.h"
#include "garden/GardenUi.h"
#include "garden/GardenWnd.h"
#include "garden/XmlGardenMgr.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "quests/NewbieGuide.h"
#include "support/HookOverride.h"
#include "support/QueuedBoxes.h"
#include "support/RequestRecorder.h"
#include "support/StageRoot.h"
#include "support/UiRig.h"
#include "ui/ToolkitServices.h"
#include "world/Character.h"

namespace gardentest {

struct Request {
  MsgHeader header;
  std::string body;
  int Code() const { return header.at6; }
  int P8() const { return header.at8; }
  int P10() const { return header.at10; }
};

struct FrameMsg {
  int code;
  WPARAM first;
  LPARAM second;
};

class GardenTest : public uitest::UiRig {
 protected:
  static void SetUpTestSuite() { install_ = std::make_unique<KitInstall>(WriteGardenFiles); }
  static bool WriteGardenFiles(const std::filesystem::path& root) {
    return datakit::WriteGardenArt(root) && datakit::WriteGardenTables(root);
  }

  void SetUp() override {
    uitest::UiRig::SetUp();
    root_.reset();
    stage_.emplace([this] { DrawFrame(); });
    ASSERT_TRUE(stage_->Created());
    self_ = std::make_unique<CSelfData>();
    g_pSelfData = self_.get();
    std::strcpy(self_->m_character.m_record.characterName, "Hero");
    control_ = std::make_unique<CGameControl>();
    g_pGameControl = control_.get();
    link_.emplace([this](const MsgHeader& header, const void* body, std::size_t length) {
      requests_.push_back({header, std::string(static_cast<const char*>(body), length)});
    });
    frameMsgs_.emplace(GetToolkitServices().pushFrameMsg, [this](int code, WPARAM first, LPARAM second, CControl*) {
      frames_.push_back({code, first, second});
    });
    g_MsgBoxMgr.Clear();
    now_ = 100000;
    platform::SetTickSource([this] { return now_; });
    ASSERT_TRUE(g_XmlGardenMgr.LoadXmlText(datakit::BuildGardenMgrXml()));
    g_GardenMgr.ResetGarden();
    g_GardenMgr.m_fruitStore.clear();
    g_GardenMgr.m_ownSeedList.clear();
    g_GardenMgr.m_presentFriends.clear();
    g_GardenMgr.m_wEstimateLevel = 2;
    g_GardenMgr.m_bChristmasTreeHint = g_GardenMgr.m_bMoneyTreeHint = false;
    g_GardenGuide.Clear();
    Own(3);
  }
  void TearDown() override {
    stage_.reset();
    frameMsgs_.reset();
    g_GardenGuide.Clear();
    g_GardenMgr.ResetGarden();
    g_GardenMgr.ClearLandTex();
    platform::SetTickSource(nullptr);
    g_MsgBoxMgr.Clear();
    link_.reset();
    g_pGameControl = nullptr;
    control_.reset();
    g_pSelfData = nullptr;
    self_.reset();
    uitest::UiRig::TearDown();
  }

  // The own garden at a level, the guide marked finished.
  static void Own(int level) {
    g_GardenMgr.m_shownInfo.level = static_cast<WORD>(level);
    g_GardenMgr.m_shownInfo.guideDone = 1;
    g_GardenMgr.m_ownInfo = g_GardenMgr.m_shownInfo;
  }
  // Another player's garden, as a whole-garden reply leaves it.
  static void Visit(const char* owner, int level = 3) {
    std::string message(12, '\0');
    const WORD head[2] = {11, static_cast<WORD>(std::strlen(owner))};
    message.append(reinterpret_cast<const char*>(head), sizeof head);
    message.append(owner);
    const WORD header[3] = {884, 501, 1};
    std::memcpy(&message[4], header, sizeof header);
    g_GardenMgr.ParseMsg(message.data(), static_cast<int>(message.size()));
    g_GardenMgr.m_shownInfo.level = static_cast<WORD>(level);
  }
  static GardenLandRecord& Land(int plot, WORD state = 1, BYTE water = 3) {
    GardenLandRecord& land = g_GardenMgr.m_lands[static_cast<WORD>(plot)];
    land = GardenLandRecord{};
    land.plot = static_cast<BYTE>(plot);
    land.state = state;
    land.water = water;
    return land;
  }
  // A crop of a plant grown for some seconds, sown by a player.
  static GardenCropRecord& Crop(int plot, WORD plant, DWORD seconds, const char* sower = "Hero") {
    GardenCropRecord& crop = g_GardenMgr.m_crops[static_cast<WORD>(plot)];
    crop = GardenCropRecord{};
    crop.plantId = plant;
    crop.plot = static_cast<BYTE>(plot);
    crop.growSeconds = seconds;
    crop.yield = 20;
    crop.remain = 18;
    std::strncpy(crop.sower, sower, sizeof crop.sower - 1);
    return crop;
  }
  static DWORD Ripe(int hours) { return static_cast<DWORD>(hours) * 3600 + 60; }
  // A goods item of a template in a bag slot.
  void BagItem(int slot, WORD templateIndex) {
    CGoodRecord& good = self_->GetGoodsPack(CSelfData::kBagPack)[static_cast<std::size_t>(slot)];
    good.SetId(0);
    good.SetId(9000 + static_cast<DWORD>(slot));
    good.SetIndex(templateIndex);
  }

  CGardenWnd* OpenGarden() {
    Root().Msg(garden::kGardenWndId, 1, 0);
    requests_.clear();
    return Garden();
  }
  // The open windows as the root window keeps them.
  CGardenWnd* Garden() const { return stage_->AutoWnd<CGardenWnd>(garden::kGardenWndId); }
  CGardenExchangeWnd* Market() const { return stage_->AutoWnd<CGardenExchangeWnd>(CGardenExchangeWnd::kId); }
  // One frame of the program's tree on a cleared back buffer.
  void DrawFrame() {
    graphic_->ClearScreen(nullptr, rendertest::kBackground);
    Root().Draw();
  }
  std::vector<int> Codes() const {
    std::vector<int> codes;
    for (const Request& r : requests_) codes.push_back(r.Code());
    return codes;
  }
  // The text last shown over a plot.
  std::string PlotText(int plot) const {
    const CCtrlPopInfo& pops = Garden()->GetLand(plot)->GetPopInfo();
    return pops.GetPops().empty() ? std::string() : pops.GetPops().front().text;
  }
  CMainWnd& Root() const { return **stage_; }
  std::vector<tagMsgBoxInfo> TakeBoxes() {
    return TakeQueuedBoxes();
  }

  std::unique_ptr<CSelfData> self_;
  std::unique_ptr<CGameControl> control_;
  netrec::RecordedList<Request> requests_;
  std::optional<netrec::CRecordedLink> link_;
  std::vector<FrameMsg> frames_;
  std::uint64_t now_ = 0;
  std::optional<uitest::StageRoot> stage_;
  std::optional<HookOverride<void(int, WPARAM, LPARAM, CControl*)>> frameMsgs_;
};

}  // namespace gardentest
