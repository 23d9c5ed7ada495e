// The rig of the restaurant window tests: the kit's restaurant tables and pictures installed,
// the program's root window in the game stage, which opens the restaurant window (4471) and
// passes its notices on, the own character named, the replaceable clock, the game-control
// object with the restaurant requests it sends recorded, and the restaurant state emptied
// around each test.
#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GuildArt.h"
#include "RestaurantArt.h"
#include "RestaurantTables.h"
#include "World.h"
#include "WorldKit.h"
#include "gamedata/DataBlocks.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "quests/NewbieGuide.h"
#include "restaurant/RestaurantData.h"
#include "restaurant/RestaurantEmloyeeEquipMgr.h"
#include "restaurant/XmlRestaurantMgr.h"
#include "restaurant/RestaurantStaffCtrl.h"
#include "restaurant/RestaurantWnd.h"
#include "support/GameStageRig.h"
#include "support/RecordedWorldOutput.h"
#include "support/RequestRecorder.h"
#include "support/StageRoot.h"
#include "support/TestPaths.h"
#include "support/UiRig.h"
#include "ui/AutoTip.h"
#include "ui/MultiLineTip.h"
#include "ui/TimerMsg.h"
#include "world/Character.h"

namespace restaurant_rig {

constexpr char kOwnName[] = "Alice";

struct Sent {
  WORD sub;
  WORD p8;
  WORD p10;
  std::int32_t value;
  std::string body;
};

// The texts of the shared multi-line tip, line by line.
inline std::vector<std::string> TipLineTexts() {
  std::vector<std::string> texts;
  for (const TextLine& line : g_MultiLineTip.GetLines()) {
    std::string text;
    for (const TextSegment& segment : line.segments) text += segment.text;
    texts.push_back(text);
  }
  return texts;
}

// Kitchenware on the wardrobe's page of chopping boards (page 5): id, strengthening level, fee
// and the stones it needs.
inline void AddKitchenware(int cell, DWORD id, BYTE level, WORD fee = 100, BYTE need = 1) {
  BYTE wire[CGoodRecord::kWireSize] = {};
  std::memcpy(wire + 4, &id, 4);
  std::memcpy(wire + 48, &fee, 2);
  wire[57] = need;
  wire[141] = level;
  g_RestaurantEmloyeeEquipMgr.GetCells()[5 * CRestaurantEmloyeeEquipMgr::kCellsPerPage + cell].LoadWire(wire);
}
// A strengthening stone in a bag slot.
inline void AddStrengthenStone(CGoodRecord& slot) {
  slot.SetId(4242);
  slot.SetStdMode(268);
  slot.SetShape(1607);
}

// The guild art brings the kit's confirm and cancel buttons (584, 585).
inline bool WriteRestaurantKit(const std::filesystem::path& root) {
  return datakit::WriteRestaurantTables(root) && datakit::WriteRestaurantArt(root) && datakit::WriteGuildArt(root) &&
         datakit::world::WriteFigurePackages(root);
}

class RestaurantRig : public uitest::UiRig {
 protected:
  static void SetUpTestSuite() { install_ = std::make_unique<KitInstall>(&WriteRestaurantKit); }

  void SetUp() override {
    uitest::UiRig::SetUp();
    root_.reset();
    stage_.emplace([this] { DrawFrame(); });
    ASSERT_TRUE(stage_->Created());
    platform::SetTickSource([this] { return now_; });
    self_ = std::make_unique<CSelfData>();
    g_pSelfData = self_.get();
    std::strcpy(self_->m_character.m_record.characterName, kOwnName);
    control_ = std::make_unique<CGameControl>();
    g_pGameControl = control_.get();
    link_.emplace([this](const MsgHeader& header, const void* body, std::size_t length) {
      if (header.id != 886) return;
      sent_.push_back(
          {header.at6, header.at8, header.at10, header.value, std::string(static_cast<const char*>(body), length)});
    });
    g_XmlRestaurantMgr.LoadFile("../data/help/RestaurantMgr.xml");
    ASSERT_TRUE(g_XmlRestaurantMgr.IsLoaded());
    g_RestaurantData.Clear();
    g_RestaurantGuide.Clear();
  }
  void TearDown() override {
    stage_.reset();
    CControlContainer::DeleteRetiredControls();
    g_AutoTip.RemoveAll();
    g_MsgBoxMgr.Clear();
    while (g_TimerMsgMgr.GetCount() != 0) g_TimerMsgMgr.Update();
    g_RestaurantData.Clear();
    link_.reset();
    g_pGameControl = nullptr;
    control_.reset();
    g_pSelfData = nullptr;
    self_.reset();
    platform::SetTickSource(nullptr);
    uitest::UiRig::TearDown();
  }

  CMainWnd& Root() const { return **stage_; }
  // The restaurant window as the root window opens it (4471 word 1) and builds its room (100).
  CRestaurantWnd* OpenRestaurant() {
    Root().Msg(CRestaurantWnd::kId, 1, 0);
    Root().Msg(CRestaurantWnd::kId, 100, 0);
    return stage_->AutoWnd<CRestaurantWnd>(CRestaurantWnd::kId);
  }
  // One frame of the program's tree on a cleared back buffer.
  void DrawFrame() {
    graphic_->ClearScreen(nullptr, rendertest::kBackground);
    Root().Draw();
  }
  CRestaurant& Own() { return g_RestaurantData.GetRestaurant(true); }
  int Count(WORD sub) const {
    return static_cast<int>(std::count_if(sent_.begin(), sent_.end(), [sub](const Sent& s) { return s.sub == sub; }));
  }
  const Sent* Last(WORD sub) const {
    for (auto it = sent_.rbegin(); it != sent_.rend(); ++it) {
      if (it->sub == sub) return &*it;
    }
    return nullptr;
  }

  std::uint64_t now_ = 5000000;
  std::unique_ptr<CSelfData> self_;
  std::unique_ptr<CGameControl> control_;
  netrec::RecordedList<Sent> sent_;
  std::optional<netrec::CRecordedLink> link_;
  std::optional<uitest::StageRoot> stage_;
};

// The program's game stage with the own character named and the restaurant state (its guide
// and clock messages too) emptied around each test.
class RestaurantStageRig : public stagetest::GameStageRig {
 protected:
  explicit RestaurantStageRig(const char* ownName = kOwnName) : ownName_(ownName) {}
  void SetUp() override {
    GameStageRig::SetUp();
    std::strcpy(g_pSelfData->m_character.m_record.characterName, ownName_);
    g_RestaurantData.Clear();
    g_RestaurantGuide.Clear();
    CRestaurantWnd::s_bExpPageShown = true;
  }
  void TearDown() override {
    GameStageRig::TearDown();
    g_AutoTip.RemoveAll();
    while (g_TimerMsgMgr.GetCount() != 0) g_TimerMsgMgr.Update();
    g_RestaurantData.Clear();
    g_RestaurantGuide.Clear();
  }
  // The first point of a control, tried each few pixels with a frame at each, where the pointer
  // finds what it looks for. The pointer rests there after the frame that found it.
  template <typename Found>
  std::optional<POINT> FindPointIn(const CControl& control, Found found) {
    for (int y = control.m_nScreenY; y < control.m_nScreenY + control.m_nHeight; y += 6)
      for (int x = control.m_nScreenX; x < control.m_nScreenX + control.m_nWidth; x += 6) {
        PointAt(x, y);
        Frame();
        if (found()) return POINT{x, y};
      }
    return std::nullopt;
  }
  // A point where the figure itself is drawn: a figure's control also draws round the figure
  // (the owner's room).
  std::optional<POINT> PointOnFigure(CRestaurantFigureCtrl& figure) {
    return FindPointIn(figure, [&figure] { return figure.Figure().IsHover(); });
  }

 private:
  const char* ownName_;
};

// The game stage with the player Hero in the sample world, without a connection: the requests
// the client sends go to the world and its answers come back through the dispatcher.
class RestaurantInTheSampleWorld : public RestaurantStageRig {
 protected:
  static constexpr WORD kOwnRestaurantReply = 3;

  RestaurantInTheSampleWorld() : RestaurantStageRig("Hero") {}
  void SetUp() override {
    RestaurantStageRig::SetUp();
    std::string error;
    world_ = testserver::CWorld::Load((testpaths::SourceDir() / "tools/testserver/world").string(), &error);
    ASSERT_NE(world_, nullptr) << error;
  }
  // What the world sends as it takes the connection (the bag among it), through the dispatcher.
  void StartWorld() {
    CRecordedOutput out;
    world_->Start(out);
    for (const testserver::WorldMessage& message : out.sent) Handle(message.header, message.body);
    Frame();
  }
  // The requests the client sent so far go to the world, and its answers come back; then a frame.
  void Serve() {
    for (const testserver::WorldMessage& answer : AnswersTo(*world_, sent_)) {
      if (answer.header.id == 886 && answer.header.at6 == kOwnRestaurantReply) ownData_ = answer;
      Handle(answer.header, answer.body);
    }
    Frame();
  }
  // The own restaurant's data arrives again, as the world sends it when a guest has paid.
  void OwnDataAgain() {
    ASSERT_TRUE(ownData_.has_value());
    Handle(ownData_->header, ownData_->body);
    Frame();
  }
  // The own restaurant, entered as the HUD's restaurant button does.
  CRestaurantWnd* EnterOwn() {
    g_RestaurantData.SendEnter("Hero");
    Serve();
    Serve();  // what the window asks for as it builds the room
    return Find<CRestaurantWnd>();
  }

  std::unique_ptr<testserver::CWorld> world_;
  std::optional<testserver::WorldMessage> ownData_;
};

}  // namespace restaurant_rig
