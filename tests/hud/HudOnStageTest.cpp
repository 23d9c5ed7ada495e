// The head-up display under the player's pointer on the game stage, each part where the stage
// puts it: the pet monitor's picture opens the pet window through its click mask, the panel's
// corner above the input row lets a click through to the world, and the help elf's figure
// opens its window, offers its menu, moves to where the player puts it and hides; which of the
// monitors and the minimap show, by the player's level, his pig and the volcano island; and the
// feature buttons, each running its own feature.
#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/HelpElfSwitch.h"
#include "events/VolcanoIslandMgr.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "HelpTables.h"
#include "gamedata/NpcListMgr.h"
#include "gamedata/TalkMgr.h"
#include "gamedata/WindowHelpMgr.h"
#include "hud/Assistant.h"
#include "hud/NpcListWnd.h"
#include "hud/GamePanelWndQ.h"
#include "hud/LowerRightWndQ.h"
#include "hud/MessageWndS.h"
#include "hud/MiniZoomMapQ.h"
#include "hud/MonitorWndQ.h"
#include "hud/PetMonitorWnd.h"
#include "hud/PointingTransportWnd.h"
#include "hud/RebirthMgr.h"
#include "hud/SystemConfigWndQ.h"
#include "hud/SystemWndQ.h"
#include "hud/WndHelpWnd.h"
#include "items/NewPackWnd.h"
#include "items/PackStyleHelper.h"
#include "items/PetSkillWndQ.h"
#include "items/PetWndQ.h"
#include "items/SkillWndS.h"
#include "quests/ImportHelpMgr.h"
#include "quests/NewbieGuide.h"
#include "render/Packages.h"
#include "social/ClubWnds.h"
#include "support/CurrentPet.h"
#include "support/GameStageRig.h"
#include "support/OpenMenu.h"
#include "ui/ButtonS.h"
#include "ui/MenuWndQ.h"
#include "ui/MsgBoxS.h"
#include "ui/RadioGroup.h"
#include "ui/WindowSAuto.h"
#include "world/ActionQueue.h"
#include "world/AutoPlay.h"
#include "world/MapArray.h"
#include "world/MapCellGrid.h"
#include "world/Character.h"
#include "world/SelfHelper.h"
#include "world/SimpleCharacter.h"
#include "world/XmlAutoPickMgr.h"

namespace {

constexpr int kCmdElfWindow = 918;

class HudOnStage : public stagetest::GameStageRig {
 protected:
  void SetUp() override {
    GameStageRig::SetUp();
    settings_ = install_->Read("data/config.ini");
  }
  // The settings the elf's menu wrote are gone before the next test.
  void TearDown() override {
    install_->Write("data/config.ini", settings_);
    SetHelpElfOn(false);
    g_AssTipMgr.InitText("");
    GameStageRig::TearDown();
  }
  // The elf's window asked for with a word (1 opens it, 5 tells that the figure hides).
  std::size_t ElfWindowAsked(int word) const {
    std::size_t count = 0;
    for (const auto& command : RootCommands(kCmdElfWindow)) count += command.first == word ? 1 : 0;
    return count;
  }
  CMonitorWndQ* Hud() const { return dynamic_cast<CMonitorWndQ*>(root_->m_pMonitorWnd); }
  static std::vector<std::string> MenuTexts() {
    std::vector<std::string> texts;
    for (const MenuItem& item : menutest::OpenMenuItems()) texts.emplace_back(item.text);
    return texts;
  }
  // The stage entered with the help elf switched on: its figure stands on the head-up display.
  CMonitorWndQ* ShowHelpElf() {
    g_pSelfData->m_character.m_record.level = 20;
    g_AssTipMgr.InitText("<localfreq 1 1><localtips 3 4>tip</localtips><goodbye 1 1>bye</goodbye>");
    SetHelpElfOn(true);
    ReenterGameStage();
    Preload({2261, 2262});
    Frame();
    return Hud();
  }
  bool Walking() const { return g_pSelfData->m_character.GetPendingCommand().kind == kActRouteStep; }

  std::string settings_;
};

// A click on a mask pixel of the monitor's picture opens the pet window; elsewhere nothing is
// asked.
TEST_F(HudOnStage, ThePetMonitorsPictureOpensThePetWindowThroughItsClickMask) {
  auto* monitor = dynamic_cast<CPetMonitorWnd*>(root_->m_pPetMonitorWnd);
  ASSERT_TRUE(AwayFromTheCorner(monitor));
  std::vector<BYTE> mask((CPetMonitorWnd::kWidth * CPetMonitorWnd::kHeight + 7) / 8, 0);
  mask[CPetMonitorWnd::kWidth / 8 * 20 + 2] = 0x80;  // (16, 20)
  monitor->SetClickMask(mask);
  Frame();
  stage_->commands.clear();
  ClickIn(*monitor, 17, 20);
  EXPECT_TRUE(RootCommands(CPetMonitorWnd::kCmdPetWnd).empty()) << "beside the mask pixel";
  ClickIn(*monitor, 16, 20);
  ASSERT_EQ(RootCommands(CPetMonitorWnd::kCmdPetWnd).size(), 1u);
  EXPECT_EQ(RootCommands(CPetMonitorWnd::kCmdPetWnd)[0].first, 1);
  EXPECT_EQ(RootCommands(CPetMonitorWnd::kCmdPetWnd)[0].second, CtrlParam(monitor));
}

// A pet out in a good mood shows its mood face, drawn from (-3, -1): the face's round body
// reaches below the quest log's tab buttons, whose looks once lay under the same numbers.
TEST_F(HudOnStage, APetOutShowsItsMoodFaceInTheMonitor) {
  auto* monitor = dynamic_cast<CPetMonitorWnd*>(root_->m_pPetMonitorWnd);
  ASSERT_TRUE(AwayFromTheCorner(monitor));
  CGoodRecord& pet = PutCurrentPet({});
  GoodWire wire = pet.Wire();
  wire.petKind = 5;  // pictures from 1370; mood 1 is frame 3, 96 further on
  pet.SetWire(reinterpret_cast<const BYTE*>(&wire), false);
  FrameWithPicturesLoaded();
  constexpr DWORD kFurOfFrame3 = 0xFFAA8855;
  EXPECT_EQ(Pixel(monitor->m_nScreenX - 3 + 28, monitor->m_nScreenY - 1 + 40), kFurOfFrame3);
  EXPECT_EQ(Pixel(monitor->m_nScreenX - 3 + 28, monitor->m_nScreenY - 1 + 50), kFurOfFrame3);
}

// The NPC finder's help button has a question mark of its own (not the quick-bar switch's
// "F") and names itself when hovered.
TEST_F(HudOnStage, TheNpcFindersHelpButtonShowsItsOwnPictureAndTip) {
  ASSERT_TRUE(g_WindowHelpMgr.LoadXmlText(datakit::WindowHelpTable()));
  ASSERT_TRUE(g_NpcListMgr.LoadXmlText(datakit::NpcListTable()));
  grid_->LoadMap("101");
  auto* finder = OpenBy<CNpcListWnd>(CNpcListWnd::kId);
  ASSERT_TRUE(AwayFromTheCorner(finder));
  const CCtrlButtonS* help = nullptr;
  for (const CControl* child = finder->m_pFirstChild; child != nullptr; child = child->m_pNext) {
    const auto* button = dynamic_cast<const CCtrlButtonS*>(child);
    if (button != nullptr && button->m_nButtonType == CCtrlWindowSAuto::kHelpButtonType) help = button;
  }
  ASSERT_NE(help, nullptr);
  // The help opens by itself with the window and hides the button; closed, it brings it back.
  Frame();
  if (const auto* page = Find<CWndHelpWnd>(); page != nullptr && page->GetCloseButton() != nullptr) {
    const CCtrlButtonS* close = page->GetCloseButton();
    ClickAt(close->m_nScreenX + close->m_nWidth / 2, close->m_nScreenY + close->m_nHeight / 2);
  }
  ASSERT_NE(help->m_bShow, 0);
  FrameWithPicturesLoaded();
  // Its own 16-pixel question mark, not the switch's 40 x 24 "F".
  EXPECT_EQ(help->m_nWidth, 16);
  EXPECT_EQ(help->m_nHeight, 16);
  PointAt(help->m_nScreenX + help->m_nWidth / 2, help->m_nScreenY + help->m_nHeight / 2);
  for (int i = 0; i < 30 && HoverTipLines().empty(); ++i) Frame();
  EXPECT_EQ(HoverTipLines(), std::vector<std::string>{"帮助"});
  g_NpcListMgr.Clear();
  g_WindowHelpMgr.LoadXmlText("<help/>");
}

// The corner above the input row left of the buttons lets clicks through to the world.
TEST_F(HudOnStage, ThePanelsCornerAboveTheInputRowLetsAClickThroughToTheWorld) {
  auto* panel = dynamic_cast<CGamePanelWndQ*>(root_->m_pGamePanelWnd);
  ASSERT_NE(panel, nullptr);
  Frame();
  ASSERT_FALSE(Walking());
  ClickIn(*panel, 100, 10);
  EXPECT_TRUE(Walking());
}

// The package and the social window, opened by their panel buttons, close by their close boxes
// on the small screen; the press stays with the window and the world under it takes none.
TEST_F(HudOnStage, ThePackageAndSocialWindowsCloseByTheirCloseBoxes) {
  auto* panel = dynamic_cast<CGamePanelWndQ*>(root_->m_pGamePanelWnd);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(root_->m_nWidth, 800);
  struct Case {
    const char* name;
    int button;
    std::function<CCtrlWindowS*()> find;
  };
  const Case cases[] = {
      {"package", 1, [this] { return Find<CNewPackWnd>(); }},
      {"social", 4, [this] { return Find<CMMClubWndS>(); }},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.name);
    ClickOn(panel->GetMenuButton(entry.button));
    FrameWithPicturesLoaded();
    CCtrlWindowS* window = entry.find();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->m_pCloseBtn, nullptr);
    ClickOn(window->m_pCloseBtn);
    Frame();
    EXPECT_EQ(entry.find(), nullptr) << "the close box closes the window";
    EXPECT_FALSE(Walking()) << "the world took the press";
  }
}

TEST_F(HudOnStage, TheHelpElfFigureStaysAwayWhileItsSwitchIsOff) {
  CMonitorWndQ* hud = Hud();
  ASSERT_NE(hud, nullptr);
  Frame();
  EXPECT_EQ(hud->GetAssistantRect().right, 0);
  hud->Msg(CMonitorWndQ::kCmdAssistant, 7, 0);
  EXPECT_FALSE(hud->IsDraggingAssistant());
  ClickIn(*hud, 670, 460);
  EXPECT_TRUE(RootCommands(kCmdElfWindow).empty());
}

TEST_F(HudOnStage, TheHelpElfFigureOpensItsWindow) {
  CMonitorWndQ* hud = ShowHelpElf();
  ASSERT_NE(hud, nullptr);
  const RECT drawn = hud->GetAssistantRect();
  EXPECT_EQ(drawn.left, 665);
  EXPECT_EQ(drawn.top, 455);
  ASSERT_GT(drawn.right, drawn.left);
  stage_->commands.clear();
  ClickIn(*hud, drawn.left + 5, drawn.top + 5);
  EXPECT_EQ(ElfWindowAsked(1), 1u);
  ClickIn(*hud, 100, 100);
  EXPECT_EQ(ElfWindowAsked(1), 1u) << "elsewhere the press goes to the world";
}

// The figure's menu: "换个地方站" carries it with the pointer until the next press, "隐藏"
// says goodbye, switches the elf off and fades the figure out.
TEST_F(HudOnStage, TheHelpElfFigureMovesAndHidesByItsMenu) {
  CMonitorWndQ* hud = ShowHelpElf();
  ASSERT_NE(hud, nullptr);
  const RECT drawn = hud->GetAssistantRect();
  ASSERT_GT(drawn.right, drawn.left);
  stage_->commands.clear();
  RightClickAt(hud->m_nScreenX + drawn.left + 5, hud->m_nScreenY + drawn.top + 5);
  Frame();
  EXPECT_EQ(MenuTexts(), (std::vector<std::string>{"隐藏", "换个地方站"}));
  PickMenuEntry("换个地方站");
  ASSERT_TRUE(hud->IsDraggingAssistant());
  PointIn(*hud, 300, 200);
  EXPECT_EQ(hud->GetAssistantPos().x, 256);
  EXPECT_EQ(hud->GetAssistantPos().y, 156);
  ClickIn(*hud, 300, 200);
  EXPECT_FALSE(hud->IsDraggingAssistant()) << "the press ends the move";
  EXPECT_EQ(ElfWindowAsked(1), 0u);

  const RECT moved = hud->GetAssistantRect();
  ASSERT_GT(moved.right, moved.left);
  g_AssTipMgr.PushAssTip(CAssTipMgr::kSystem);
  RightClickAt(hud->m_nScreenX + moved.left + 5, hud->m_nScreenY + moved.top + 5);
  Frame();
  PickMenuEntry("隐藏");
  EXPECT_EQ(g_AssTipMgr.GetCount(), 1u);
  EXPECT_EQ(g_AssTipMgr.FrontKind(), CAssTipMgr::kGoodbye);
  EXPECT_EQ(ElfWindowAsked(5), 1u);
  EXPECT_NE(install_->Read("data/config.ini").find("ElfOn=No"), std::string::npos);
  now_ += 2500;
  Frame();
  EXPECT_GT(hud->GetAssistantRect().right, 0) << "fading out";
  now_ += 2501;
  Frame();
  EXPECT_EQ(hud->GetAssistantRect().right, 0);
  EXPECT_EQ(g_pGameData->GetConfig().m_bElfOn, 0);
}

// The main tutorial's step 44, as the server names it, turns the elf setting on that the player
// had turned off, and writes it into the settings.
TEST_F(HudOnStage, TheTutorialsStepFortyFourTurnsTheElfSettingOn) {
  constexpr WORD kTutorialStep = 835;
  const BYTE elfOn = g_pGameData->GetConfig().m_bElfOn;
  const bool classicBag = g_PackStyleHelper.IsClassic();  // the tutorial's script sets the classic bag
  g_pGameData->GetConfig().m_bElfOn = 0;
  ASSERT_EQ(install_->Read("data/config.ini").find("ElfOn=Yes"), std::string::npos);
  Handle(kTutorialStep, "", 0, 44);
  Frame();
  EXPECT_EQ(g_pGameData->GetConfig().m_bElfOn, 1);
  EXPECT_NE(install_->Read("data/config.ini").find("ElfOn=Yes"), std::string::npos);
  CMainGuide.Clear();
  g_pGameData->GetConfig().m_bElfOn = elfOn;
  g_PackStyleHelper.SetClassic(classicBag);
}

// The pop-up menus of the head-up display's buttons: while one is open, the tip of the button
// that opened it (the pointer rests there) is not drawn over its entries, and Escape closes it.
TEST_F(HudOnStage, EscapeClosesAnOpenMenuAndNoTipLiesOverIt) {
  CMonitorWndQ* hud = Hud();
  ASSERT_NE(hud, nullptr);
  for (const int index : {CMonitorWndQ::kGuild, CMonitorWndQ::kQuickPlay, CMonitorWndQ::kTreasure}) {
    SCOPED_TRACE(index);
    CCtrlButtonS* button = hud->GetButton(index);
    ASSERT_NE(button, nullptr);
    ClickOn(button);
    Frame();
    const CCtrlMenuWndQ* menu = GetCurMenuWnd();
    ASSERT_NE(menu, nullptr);
    const CControl& tip = *root_->m_pHoverTip;
    const bool overlaps = tip.m_nScreenX < menu->m_nScreenX + menu->m_nWidth &&
                          menu->m_nScreenX < tip.m_nScreenX + tip.m_nWidth &&
                          tip.m_nScreenY < menu->m_nScreenY + menu->m_nHeight &&
                          menu->m_nScreenY < tip.m_nScreenY + tip.m_nHeight;
    EXPECT_FALSE(tip.m_bShow != 0 && overlaps) << "a tip is drawn over the open menu";
    PressKey(VK_ESCAPE);
    Frame();
    EXPECT_EQ(GetCurMenuWnd(), nullptr) << "Escape closes the menu";
    ASSERT_EQ(Hud(), hud);
  }
}

// Each feature button of the head-up display, pressed by the pointer, runs its own feature: the
// garden enters the own garden and closes the restaurant window, the restaurant enters the own
// restaurant and closes the garden window, the cloud port closes both, the mall and the hundred
// grid ask the server, and the guild, treasure and quick-play buttons open their own menus.
TEST_F(HudOnStage, EachFeatureButtonRunsItsOwnFeature) {
  constexpr int kGardenWnd = 4453;
  constexpr int kRestaurantWnd = 4471;
  constexpr WORD kRequests[] = {884, 886, 1011, 256};
  struct Case {
    int button;
    WORD request;  // the one request sent, 0 for none
    int sub;       // its sub-type, -1 when any
    std::vector<int> closed;  // the feature windows closed (word 0)
    const char* menuFirst;    // the first entry of the menu it opens
  };
  const Case cases[] = {
      {CMonitorWndQ::kGarden, 884, 4, {kRestaurantWnd}, nullptr},
      {CMonitorWndQ::kRestaurant, 886, 1, {kGardenWnd}, nullptr},
      {CMonitorWndQ::kAirHaven, 0, -1, {kGardenWnd, kRestaurantWnd}, nullptr},
      {CMonitorWndQ::kMall, 1011, -1, {}, nullptr},
      {CMonitorWndQ::kHundredGrid, 256, 0, {}, nullptr},
      {CMonitorWndQ::kGuild, 0, -1, {}, "旅团功能"},
      {CMonitorWndQ::kTreasure, 0, -1, {}, "开启百包袋"},
      {CMonitorWndQ::kQuickPlay, 0, -1, {}, "购买双倍经验卡"},
  };
  g_pSelfData->m_helper.SetStatus(9, true);    // the quick-play button is there
  g_pSelfData->m_helper.SetStatus(10, false);  // and its menu has no auto-fight entries
  ReenterGameStage();
  Frame();
  CMonitorWndQ* hud = Hud();
  ASSERT_NE(hud, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    CCtrlButtonS* button = hud->GetButton(c.button);
    ASSERT_NE(button, nullptr);
    std::map<WORD, std::size_t> sentBefore;
    for (const WORD id : kRequests) sentBefore[id] = SentOf(id).size();
    const std::size_t gardenBefore = RootCommands(kGardenWnd).size();
    const std::size_t restaurantBefore = RootCommands(kRestaurantWnd).size();
    ClickOn(button);
    Frame();
    EXPECT_EQ(button->m_bFlashing, 0);
    for (const WORD id : kRequests) {
      const std::vector<Sent> sent = SentOf(id);
      ASSERT_EQ(sent.size() - sentBefore[id], id == c.request ? 1u : 0u) << id;
      if (id == c.request && c.sub >= 0) {
        EXPECT_EQ(sent.back().header.at6, c.sub);
      }
    }
    const auto closedNow = [&](int window, std::size_t before) {
      const auto commands = RootCommands(window);
      return commands.size() == before + 1 && commands.back().first == 0;
    };
    EXPECT_EQ(closedNow(kGardenWnd, gardenBefore),
              std::find(c.closed.begin(), c.closed.end(), kGardenWnd) != c.closed.end());
    EXPECT_EQ(closedNow(kRestaurantWnd, restaurantBefore),
              std::find(c.closed.begin(), c.closed.end(), kRestaurantWnd) != c.closed.end());
    const CCtrlMenuWndQ* menu = GetCurMenuWnd();
    ASSERT_EQ(menu != nullptr, c.menuFirst != nullptr);
    if (menu == nullptr) continue;
    EXPECT_EQ(MenuTexts().front(), c.menuFirst);
    PressKey(VK_ESCAPE);
    Frame();
  }
}

// The world and everything it draws lie under the head-up display and the windows: the plate
// of the character under the pointer is drawn with the world, so a window over the plate keeps
// its own pixels, and the plate shows where nothing covers it.
TEST_F(HudOnStage, TheHoveredCharactersPlateLiesUnderTheWindows) {
  grid_->LoadMap("101");
  g_pSelfData->m_character.SetTile(20, 20);
  SimpleCharacterRecord record{};
  record.id = 5001;
  record.looks.kind = kNodePlayer;
  std::strcpy(record.texts.name, "Ann");
  CSimpleCharacter* ann = g_pClientData->m_mapArray.AddCharacter(18, 24, record.id, 0);
  ASSERT_NE(ann, nullptr);
  ann->SetRecord(reinterpret_cast<const BYTE*>(&record), sizeof record);
  ann->SetPosition(18, 24);
  auto* window = OpenBy<CSystemWndQ>(CSystemWndQ::kCmdSystemMenu, 1);
  ASSERT_NE(window, nullptr);
  FrameWithPicturesLoaded();
  // The plate's name line stands at the anchor, over the figure's head.
  const RECT plate{ann->m_nPlateX - 8, ann->m_nPlateY, ann->m_nPlateX + 8, ann->m_nPlateY + 12};
  const POINT onFigure{ann->m_nPlateX, ann->m_nPlateY + 40};
  const POINT away{760, 300};
  const auto plateWithPointerAt = [&](POINT at) {
    PointAt(at.x, at.y);
    Frame();
    Frame();
    std::vector<DWORD> seen;
    for (int y = plate.top; y < plate.bottom; ++y)
      for (int x = plate.left; x < plate.right; ++x) seen.push_back(Pixel(x, y));
    return seen;
  };
  for (const bool covered : {false, true}) {
    // Covering, the window's lower edge lies between the plate and the pointer on the figure.
    if (covered)
      window->MoveScreen(ann->m_nPlateX - window->m_nWidth / 2, ann->m_nPlateY + 16 - window->m_nHeight);
    else
      window->MoveScreen(400, 60);
    const std::vector<DWORD> resting = plateWithPointerAt(onFigure);
    ASSERT_EQ(root_->HoveredObjectId(), record.id) << covered;
    const std::vector<DWORD> elsewhere = plateWithPointerAt(away);
    if (covered)
      EXPECT_EQ(resting, elsewhere) << "the plate shows through the window";
    else
      EXPECT_NE(resting, elsewhere) << "no plate over the character under the pointer";
  }
}

// The teleporter's introduction, opened by the zoomed map's teleport button, closes by its own
// close button and by Escape, and the map behind it stays open either way.
TEST_F(HudOnStage, TheTeleporterIntroductionClosesByItsButtonAndByEscape) {
  grid_->LoadMap("101");
  auto* map = OpenBy<CMiniZoomMapQ>(kCmdMiniZoomMapQ, 2);
  ASSERT_NE(map, nullptr);
  for (const bool byEscape : {false, true}) {
    ClickOn(map->GetButton(4));
    auto* intro = Opened<CPTIntroduceWnd>();
    ASSERT_NE(intro, nullptr) << byEscape;
    if (byEscape) {
      PressKey(VK_ESCAPE);
    } else {
      ASSERT_NE(intro->m_pCloseBtn, nullptr);
      ClickOn(intro->m_pCloseBtn);
    }
    Frame();
    EXPECT_EQ(Find<CPTIntroduceWnd>(), nullptr) << byEscape;
    EXPECT_EQ(Find<CMiniZoomMapQ>(), map) << byEscape;
  }
}

// Each frame decides which of the pig monitor, the pet monitor, the island's monitor and wizard
// and the minimap show: the pig monitor from level 15 or with the pig charm worn, and always on
// the island, where the pet monitor goes and the wizard takes the minimap's place. The zoomed
// map open beside them changes nothing.
TEST_F(HudOnStage, TheMonitorsAndTheMinimapShowByLevelPigAndIsland) {
  constexpr int kPigMonitor = 4387;
  constexpr int kIslandMonitor = 4409;
  constexpr int kWizard = 4424;
  constexpr int kPigSlot = 16;
  struct Case {
    const char* label;
    BYTE level;
    bool pig;
    BYTE flag5, flag6, monitorHidden, wizardMagic;
    bool pigMonitor, petMonitor, islandMonitor, wizard, minimap;
  };
  const Case cases[] = {
      {"level 14", 14, false, 0, 0, 0, 0, false, true, false, false, true},
      {"level 15", 15, false, 0, 0, 0, 0, true, true, false, false, true},
      {"a pig at level 1", 1, true, 0, 0, 0, 0, true, true, false, false, true},
      {"on the island", 1, false, 1, 0, 0, 0, true, false, true, false, true},
      {"its monitor hidden", 1, false, 1, 0, 1, 0, true, false, false, false, true},
      {"the wizard's magic", 1, false, 0, 1, 0, 1, true, false, true, true, false},
      {"flag 6 without the magic", 1, false, 0, 1, 0, 0, true, false, true, false, true},
  };
  // The island's state goes back to none however the test ends.
  struct LeaveIsland {
    ~LeaveIsland() {
      CVolcanoIslandMgr& island = g_VolcanoIslandMgr;
      island.m_byFlag5 = island.m_byFlag6 = island.m_byMonHidden = island.m_byWizardMagic = 0;
    }
  } leave;
  CGoodRecord& charm = g_pSelfData->GetGoodsPack(CSelfData::kEquipPack)[kPigSlot];
  const auto shown = [this](CControl* window) { return window != nullptr && window->IsVisible() && window->IsEnabled(); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    g_pSelfData->m_character.m_record.level = c.level;
    charm.SetId(c.pig ? 9001 : 0);
    g_VolcanoIslandMgr.m_byFlag5 = c.flag5;
    g_VolcanoIslandMgr.m_byFlag6 = c.flag6;
    g_VolcanoIslandMgr.m_byMonHidden = c.monitorHidden;
    g_VolcanoIslandMgr.m_byWizardMagic = c.wizardMagic;
    Frame();
    ASSERT_NE(*root_->FindAutoWndSlot(kPigMonitor), nullptr);
    EXPECT_EQ(shown(*root_->FindAutoWndSlot(kPigMonitor)), c.pigMonitor);
    EXPECT_EQ(shown(root_->m_pPetMonitorWnd), c.petMonitor);
    EXPECT_EQ(shown(*root_->FindAutoWndSlot(kIslandMonitor)), c.islandMonitor);
    EXPECT_EQ(shown(*root_->FindAutoWndSlot(kWizard)), c.wizard);
    EXPECT_EQ(shown(root_->m_pMiniMapWnd), c.minimap);
  }
  charm.SetId(0);
}

// A point of the window's caption band that no control of the window covers, on the screen.
bool CaptionPoint(const CControl& window, POINT& at) {
  const auto* frame = dynamic_cast<const CControlContainer*>(&window);
  for (int y = 4; y < 40 && y < window.m_nHeight; y += 2) {
    for (int x = window.m_nWidth / 4; x < window.m_nWidth * 3 / 4; x += 4) {
      at = {window.m_nScreenX + x, window.m_nScreenY + y};
      bool covered = false;
      for (const CControl* child = frame != nullptr ? frame->m_pFirstChild : nullptr; child != nullptr && !covered;
           child = child->m_pNext)
        covered = child->m_bShow != 0 && at.x >= child->m_nScreenX && at.x < child->m_nScreenX + child->m_nWidth &&
                  at.y >= child->m_nScreenY && at.y < child->m_nScreenY + child->m_nHeight;
      if (!covered) return true;
    }
  }
  return false;
}

// The windows that remember their place open again where the player dragged them by their
// caption, after a close.
TEST_F(HudOnStage, DraggedWindowsOpenAgainWhereTheyWereLeft) {
  struct Case {
    const char* name;
    int command;
    std::function<CControl*()> find;
  };
  const Case cases[] = {
      {"skill window", 773, [this]() -> CControl* { return Find<CSkillWndS>(); }},
      {"pet window", 797, [this]() -> CControl* { return Find<CPetWndQ>(); }},
      {"pet skill window", 835, [this]() -> CControl* { return Find<CPetSkillWndQ>(); }},
      {"system menu", CSystemWndQ::kCmdSystemMenu, [this]() -> CControl* { return Find<CSystemWndQ>(); }},
  };
  PutCurrentPet({});  // the pet skills need a pet
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    root_->Msg(c.command, 1, 0);
    Frame();
    CControl* window = c.find();
    ASSERT_NE(window, nullptr);
    POINT grab{};
    ASSERT_TRUE(CaptionPoint(*window, grab));
    // Toward the screen's middle, so that the caption stays whole on the screen.
    const int dx = window->m_nX + window->m_nWidth / 2 < root_->m_nWidth / 2 ? 40 : -40;
    const int dy = window->m_nY + window->m_nHeight / 2 < root_->m_nHeight / 2 ? 30 : -30;
    const POINT left{window->m_nX + dx, window->m_nY + dy};
    DragFromTo(grab.x, grab.y, grab.x + dx, grab.y + dy);
    ASSERT_EQ(window->m_nX, left.x);
    ASSERT_EQ(window->m_nY, left.y);

    root_->Msg(c.command, 0, 0);
    Frame();
    ASSERT_EQ(c.find(), nullptr);
    root_->Msg(c.command, 1, 0);
    Frame();
    window = c.find();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->m_nX, left.x);
    EXPECT_EQ(window->m_nY, left.y);
    root_->Msg(c.command, 0, 0);
    Frame();
  }
}


// The warning a minute before the auto-fight contract runs out: its OK cancels the forced
// offline at the contract's end and the warning does not come back; its Cancel keeps it, and the
// contract's end takes the character back to the character choice.
// The server's time count reaches the head-up display's clock: kind 1 starts a count-down of the
// seconds sent, 2 starts counting up and 3 a small count-down from now, and 0 stops every count.
TEST_F(HudOnStage, TheServersTimeCountSetsTheMonitorsClock) {
  constexpr WORD kTimeCount = 1121;
  CMonitorWndQ* hud = Hud();
  ASSERT_NE(hud, nullptr);
  Handle(kTimeCount, {}, 30, 1);
  EXPECT_EQ(hud->GetCountDownStart(), static_cast<DWORD>(now_));
  EXPECT_EQ(hud->GetCountDownDuration(), 30000u) << "seconds become milliseconds";
  Frame();
  Handle(kTimeCount, {}, 0, 2);
  EXPECT_EQ(hud->GetCountUpStart(), static_cast<DWORD>(now_));
  Frame();
  Handle(kTimeCount, {}, 5, 3);
  EXPECT_EQ(hud->GetSmallCountDownStart(), static_cast<DWORD>(now_));
  EXPECT_EQ(hud->GetCountUpStart(), 0u);
  Handle(kTimeCount, {}, 0, 0);
  EXPECT_EQ(hud->GetCountDownStart(), 0u);
  EXPECT_EQ(hud->GetCountDownDuration(), 0u);
  EXPECT_EQ(hud->GetCountUpStart(), 0u);
  EXPECT_EQ(hud->GetSmallCountDownStart(), 0u);
}

class AutoFightWarningOnStage : public HudOnStage {
 protected:
  AutoFightWarningOnStage() { openBoxes_ = true; }  // the warning opens as the player sees it
  void TearDown() override {
    GetAutoPickMgr().SetAutoFlagOn(0, false);
    HudOnStage::TearDown();
  }
};

TEST_F(AutoFightWarningOnStage, OkCancelsTheForcedOfflineAndAsksOnce) {
  constexpr WORD kAutoFightState = 1107;
  for (const bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    GetAutoPickMgr().SetAutoFlagOn(0, true);
    g_pSelfData->m_helper.SetServerTime(1000);
    Handle(kAutoFightState, {}, 50, 1);  // auto fight starts with 50 s left
    Frame();
    ASSERT_EQ(g_MsgBoxMgr.GetOpenBoxes().size(), 1u);
    CCtrlMsgBoxS* box = g_MsgBoxMgr.GetTopMsgBox();
    ASSERT_NE(box->GetRequest().strText.find("不足1分钟"), std::string::npos);
    ClickOn(ok ? box->m_pOkButton : box->m_pCancelButton);
    Frame();
    Frame();
    EXPECT_TRUE(g_MsgBoxMgr.GetOpenBoxes().empty()) << "asked once in the contract";
    Handle(kAutoFightState, {}, 0, 4);  // the contract runs out
    EXPECT_EQ(GetAutoPlay().GetStopReason(), ok ? 0 : 5) << "only Cancel leaves the game";
    GetAutoPlay().TakeStopReasonText();
    g_pSelfData->m_helper.ClearFrameMsgs();
  }
}


// The revive counter shows the revive item's own icon, from the goods' pictures, left of its
// count.
TEST_F(HudOnStage, TheReviveCounterShowsTheItemsIcon) {
  constexpr WORD kLooks = 4210;  // the garden's picking card
  ASSERT_NE(textures_->GetTexImm(0, kItemPackage, kLooks, 2), nullptr);
  ASSERT_EQ(textures_->GetTexImm(0, kEmoticonPackage, kLooks, 2), nullptr) << "a number only the goods have";
  CMonitorWndQ* hud = Hud();
  ASSERT_NE(hud, nullptr);
  const RECT icon{hud->m_nScreenX + hud->m_nWidth / 2 - 30, hud->m_nScreenY + 30, 0, 0};
  const auto iconPixels = [&] {
    std::vector<DWORD> pixels;
    for (int y = icon.top; y < icon.top + 40; ++y)
      for (int x = icon.left; x < icon.left + 40; ++x) pixels.push_back(Pixel(x, y));
    return pixels;
  };
  FrameWithPicturesLoaded();
  const std::vector<DWORD> without = iconPixels();
  g_RebirthMgr.m_wLooks = kLooks;
  g_RebirthMgr.m_dwShowCounter = 1;
  FrameWithPicturesLoaded();
  const std::vector<DWORD> with = iconPixels();
  g_RebirthMgr.Clear();
  g_RebirthMgr.m_dwShowCounter = 0;
  EXPECT_NE(with, without) << "the icon is drawn";
}

// Every button of the lower-right bar answers the pointer where the stage puts the bar: the
// quick-bar switch, the crawl ranking (with its status bit), the rankings, the help and, while
// a help is due, the level help, each asking the root for its window.
TEST_F(HudOnStage, EveryLowerRightButtonAsksForItsWindow) {
  g_pSelfData->m_helper.SetStatus(5, true);
  ReenterGameStage();
  g_pClientData->m_importHelpMgr.AddImportHelp(22, 1, 1);
  FrameWithPicturesLoaded();
  auto* bar = dynamic_cast<CLowerRightWndQ*>(root_->m_pLowerRightWnd);
  ASSERT_TRUE(AwayFromTheCorner(bar));
  struct Case {
    const char* name;
    CCtrlButtonS* button;
    int command;
    WPARAM word;
  };
  const Case cases[] = {
      {"quick-bar switch", bar->GetQuickBarButton(), CLowerRightWndQ::kCmdQuickBar, 1},
      {"crawl ranking", bar->GetCrawlButton(), CLowerRightWndQ::kCmdCrawlRanking, 0},
      {"level help", bar->GetLevelHelpButton(), CLowerRightWndQ::kCmdImportHelp, 2},
      {"ranking", bar->GetRankingButton(), CLowerRightWndQ::kCmdRanking, 2},
      {"help", bar->GetHelpButton(), CLowerRightWndQ::kCmdHelp, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.button, nullptr);
    stage_->commands.clear();
    PointAt(0, 300);
    Frame();
    ClickOn(c.button);
    Frame();
    const auto asked = RootCommands(c.command);
    ASSERT_FALSE(asked.empty()) << "the click reached no button";
    EXPECT_EQ(asked.front().first, c.word);
  }
  g_pClientData->m_importHelpMgr.ClearImpHelp();
}

// 设置 on the panel opens the system menu and its 返回游戏 closes it; with the settings
// dialog open beside it, 返回游戏 still takes the pointer and the dialog goes with the menu.
TEST_F(HudOnStage, TheSystemMenusBackToTheGameClosesItAndTheSettingsOpenBesideIt) {
  auto* panel = dynamic_cast<CGamePanelWndQ*>(root_->m_pGamePanelWnd);
  ASSERT_NE(panel, nullptr);
  for (const bool settingsOpen : {false, true}) {
    SCOPED_TRACE(settingsOpen ? "the settings open" : "the menu alone");
    ClickOn(panel->GetMenuButton(9));
    FrameWithPicturesLoaded();
    auto* menu = Find<CSystemWndQ>();
    ASSERT_TRUE(AwayFromTheCorner(menu));
    if (settingsOpen) {
      ClickOn(menu->GetEntry(CSystemWndQ::kEntrySettings));
      FrameWithPicturesLoaded();
      ASSERT_NE(Find<CSystemConfigWndQ>(), nullptr) << "the settings entry opens the dialog";
    }
    ClickOn(menu->m_pCloseBtn);
    Frame();
    Frame();
    EXPECT_EQ(Find<CSystemWndQ>(), nullptr);
    EXPECT_EQ(Find<CSystemConfigWndQ>(), nullptr);
  }
}

// The chat pane where the root opens it: a tab clicked switches the view and the panel's
// channel, the current tab clicked again mutes it; the menu button offers its three entries,
// each doing its work when picked.
class ChatPaneOnStage : public HudOnStage {
 protected:
  CMessageWndS* OpenPane() {
    root_->Msg(CMessageWndS::kCmdMenu, 0, 0);
    FrameWithPicturesLoaded();
    return dynamic_cast<CMessageWndS*>(root_->m_pMessageWnd);
  }
  static CTalkMgr& Talk() { return g_pClientData->m_talkMgr; }
  static void Push(const char* text) { Talk().GetTalk(0)->PushLineMsg(0, text, 0xFFFFFFFF, 0, 0, 0, nullptr); }
  std::vector<WPARAM> PanelTabsSent() const {
    std::vector<WPARAM> tabs;
    for (const auto& command : RootCommands(CMessageWndS::kCmdPanelTab)) tabs.push_back(command.first);
    return tabs;
  }
};

TEST_F(ChatPaneOnStage, ATabClickedSwitchesTheViewAndTheCurrentTabClickedAgainMutesIt) {
  CMessageWndS* pane = OpenPane();
  ASSERT_NE(pane, nullptr);
  DWORD& mute = g_pSelfData->m_character.m_dwTalkMute;
  mute = 0;
  stage_->commands.clear();
  ClickOn(pane->GetTabs()->GetRadio(3));
  EXPECT_EQ(pane->GetCurrentTab(), 3);
  EXPECT_EQ(Talk().GetCurChannel(), 3);
  EXPECT_EQ(PanelTabsSent(), std::vector<WPARAM>{3});
  EXPECT_EQ(mute, 0u) << "switching mutes nothing";

  ClickOn(pane->GetTabs()->GetRadio(3));
  EXPECT_EQ(mute, 0x2u);
  EXPECT_EQ(pane->GetAnimatedTab(), 3);
  ClickOn(pane->GetTabs()->GetRadio(3));
  EXPECT_EQ(mute, 0u);
  EXPECT_EQ(pane->GetAnimatedTab(), CMessageWndS::kNoAnimation);
  EXPECT_EQ(PanelTabsSent(), std::vector<WPARAM>{3}) << "the current tab asks the panel for nothing";
}

TEST_F(ChatPaneOnStage, TheMenuButtonOffersItsEntriesAndEachDoesItsWork) {
  CMessageWndS* pane = OpenPane();
  ASSERT_NE(pane, nullptr);
  Push("Ann:hello");
  const bool tracking = Talk().IsAutoSwitch();
  const bool stamps = Talk().IsAddSysTime();
  const auto openMenu = [&] {
    ClickOn(pane->GetMenuButton());
    Frame();
  };
  openMenu();
  EXPECT_EQ(MenuTexts(), (std::vector<std::string>{"清屏", tracking ? "手动频道更新" : "追踪频道更新",
                                                   stamps ? "不显示私聊时间" : "显示私聊时间"}));
  PickMenuEntry(tracking ? "手动频道更新" : "追踪频道更新");
  EXPECT_EQ(Talk().IsAutoSwitch(), !tracking);
  openMenu();
  PickMenuEntry(stamps ? "不显示私聊时间" : "显示私聊时间");
  EXPECT_EQ(Talk().IsAddSysTime(), !stamps);
  openMenu();
  EXPECT_EQ(MenuTexts()[1], tracking ? "追踪频道更新" : "手动频道更新") << "the entry follows the option";
  PickMenuEntry("清屏");
  EXPECT_EQ(Talk().GetTalk(0)->GetCount(), 0);
}

}  // namespace
