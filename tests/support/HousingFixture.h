// A house without a screen: both data blocks, the game data with the player's name, the
// game-control object whose requests are recorded as they leave, a headless root window whose commands are
// recorded, a 700 × 700 map grid, the kit's house elements and a clock the test moves.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "HouseKit.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "gamedata/TalkMgr.h"
#include "housing/DoodadAnimTable.h"
#include "housing/FlyEffect.h"
#include "housing/HEMgr.h"
#include "housing/HomeDetailMgr.h"
#include "housing/HouseHelpers.h"
#include "housing/HouseMiscMgr.h"
#include "housing/HouseScene.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "support/CharacterData.h"
#include "support/RequestRecorder.h"
#include "world/Character.h"
#include "world/MapCellGrid.h"

namespace housetest {

struct SentRequest {
  MsgHeader header;
  std::string body;
};

struct SeenCommand {
  int id;
  WPARAM type;
  LPARAM value;
};

constexpr const char* kPlayer = "Owner";

// The 68-byte record of a piece of an element at a unit position.
inline DoodadRecord PieceRecord(DWORD id, int element, int x, int y, int dura = 3000, int direction = 0) {
  CDoodad doodad;
  if (const HElement* found = g_HEMgr.Find(element)) doodad.SetFromElement(*found, x, y);
  DoodadRecord record = doodad.Record();
  record.id = id;
  record.element = static_cast<WORD>(element);
  record.dura = static_cast<WORD>(dura);
  record.duraMax = 3000;
  record.direction = static_cast<BYTE>(direction);
  std::snprintf(record.name, sizeof record.name, "p%u", id);
  return record;
}

class HousingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_pGameData = new CGameData;
    g_pGameData->SetCharName(kPlayer);
    g_pSelfData = new CSelfData;
    g_pClientData = new CClientData;
    g_pClientData->m_talkMgr.SetLineObserver([this](const tagTalkLineInfo& line) {
      lines_.push_back({line.type, line.text != nullptr ? line.text : "", line.colour});
    });
    control_ = std::make_unique<CGameControl>();
    g_pGameControl = control_.get();
    link_.emplace([this](const MsgHeader& header, const void* body, std::size_t length) {
      requests_.push_back({header, std::string(static_cast<const char*>(body), length)});
    });
    root_ = std::make_unique<CMainWnd>();
    ASSERT_TRUE(root_->Create());
    g_MsgBoxMgr.SetRootCommand(nullptr);  // boxes stay queued for the tests to read
    root_->SetCommandObserver([this](int id, WPARAM type, LPARAM value) {
      if (root_->CommandDepth() == 0) commands_.push_back({id, type, value});
    });
    grid_ = std::make_unique<CMapCellGrid>();
    g_pMapCellGrid = grid_.get();
    grid_->LoadMap("nomap");
    platform::SetTickSource([this] { return now_; });
    LoadElements(datakit::KitHouseElements());
    g_DoodadAnimTable.Load(nullptr, 0);
    ClearHouseScene();
    g_HouseMiscMgr.Clear();
    g_HomeDetailMgr.Property().Clear();
    g_FlyEffectList.Clear();
    g_pSelfData->m_character.SetTile(0, 0);
    g_HouseScene.SetViewOrigin({});
    g_HouseScene.SetMouse(0, 0, false);
  }

  void TearDown() override {
    CHouseScene::s_checkPlaceStep = nullptr;
    ClearHouseScene();
    g_HouseMiscMgr.Clear();
    g_HomeDetailMgr.Property().Clear();
    g_FlyEffectList.Clear();
    g_HEMgr.Clear();
    g_HouseScene.BuildDefaultPieces();
    g_DoodadAnimTable.Load(nullptr, 0);
    g_MsgBoxMgr.Clear();
    platform::SetTickSource(nullptr);
    g_pMapCellGrid = nullptr;
    grid_.reset();
    root_.reset();
    link_.reset();
    g_pGameControl = nullptr;
    control_.reset();
    FreeCharacterData();
    delete g_pGameData;
    g_pGameData = nullptr;
  }

  // A new element table: the scene's pieces go first, as they point into the old one.
  static void LoadElements(const std::vector<datakit::KitHouseElement>& elements) {
    ClearHouseScene();
    const std::string file = datakit::HouseElementFile({datakit::HouseElementChunk(elements)});
    ASSERT_GT(g_HEMgr.LoadBytes(reinterpret_cast<const BYTE*>(file.data()), file.size(), "test"), 0);
    g_HouseScene.BuildDefaultPieces();
  }

  // Inside a house of an owner (the player by default); the grid follows the map.
  void Enter(const char* owner = kPlayer) {
    g_HouseScene.SetHouseMode(CHouseScene::kModeInside);
    g_HomeDetailMgr.Property().owner = owner;
    g_HouseScene.SetOwner(owner);
  }
  void Add(DWORD id, int element, int x, int y, int dura = 3000, int direction = 0) {
    const DoodadRecord record = PieceRecord(id, element, x, y, dura, direction);
    g_HouseScene.AddElement(id, &record, sizeof record);
  }
  // The standard room: floor and wall at their default place.
  void FurnishRoom() {
    Add(1, datakit::house::kFloor, CHouseScene::kDefaultX, CHouseScene::kDefaultY);
    Add(2, datakit::house::kWall, CHouseScene::kDefaultX, CHouseScene::kDefaultY);
  }
  // Requests of house operation 1428 with a sub-code.
  std::vector<SentRequest> HouseRequests(int subCode) const {
    std::vector<SentRequest> found;
    for (const SentRequest& request : requests_)
      if (request.header.id == 1428 && request.header.at10 == subCode) found.push_back(request);
    return found;
  }
  // The root's in-game stage, where the house windows open on their commands; the log-in
  // notice it shows is not kept.
  void EnterGame() {
    if (inGame_) return;
    const std::size_t shown = lines_.size();
    root_->Msg(771, 0, 0);
    lines_.resize(shown);
    inGame_ = true;
  }
  // Opens a house window the way the program does, by its root command while in game; the
  // commands the opening sends are not kept, so a test sees only what follows.
  void OpenWnd(int id) {
    const std::size_t seen = commands_.size();
    EnterGame();
    root_->Msg(id, 1, 0);
    ASSERT_TRUE(housing::IsWndOpen(id)) << id;
    commands_.resize(seen);
  }
  bool SawCommand(int id, int type) const {
    for (const SeenCommand& command : commands_)
      if (command.id == id && static_cast<int>(command.type) == type) return true;
    return false;
  }
  // The texts of the lines of a type.
  std::vector<std::string> Lines(int type = housing::kHouseChannel) const {
    std::vector<std::string> texts;
    for (const Line& line : lines_)
      if (line.type == type) texts.push_back(line.text);
    return texts;
  }
  // The unit point of the screen point under the default view origin (0, 0, 0, 0).
  static int ScreenX(int ux) { return ux * 16 + 8; }
  static int ScreenY(int uy) { return uy * 16 + 8; }

  std::unique_ptr<CGameControl> control_;
  std::unique_ptr<CMainWnd> root_;
  std::unique_ptr<CMapCellGrid> grid_;
  netrec::RecordedList<SentRequest> requests_;
  std::optional<netrec::CRecordedLink> link_;
  std::vector<SeenCommand> commands_;
  bool inGame_ = false;
  struct Line {
    int type;
    std::string text;
    DWORD colour;
  };
  std::vector<Line> lines_;
  std::uint64_t now_ = 100000;
};

}  // namespace housetest
