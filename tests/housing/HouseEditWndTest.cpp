// The arrangement window, the two ring menus and the house assistant without a screen: the bag
// map's pages and padding, the tabs, the operations handed to the scene, the pick's
// description; the fly-out's timing and the menus' buttons by mode; the assistant's text.
#include <string>
#include <vector>

#include "MagicKit.h"
#include "housing/DoodadEntryWnd.h"
#include "housing/FlyEffect.h"
#include "housing/HomeEditWnd.h"
#include "housing/HomeEntryWnd.h"
#include "housing/HomeHelpAssisWnd.h"
#include "quests/NewbieGuide.h"
#include "support/HousingFixture.h"
#include "ui/ButtonS.h"
#include "ui/CtrlLifetime.h"
#include "ui/RadioGroup.h"
#include "world/ArcPoints.h"
#include "world/Character.h"
#include "world/MagicShowControl.h"

namespace housetest {
namespace {

class HouseEditWnd : public HousingTest {
 protected:
  static constexpr int kBag = CCtrlGoodIcon::kPackWholeBag;
  void SetUp() override {
    HousingTest::SetUp();
    root_->Msg(771, 0, 0);
    bag_ = CCtrlGoodIcon::FindPackHead(kBag);
    ASSERT_NE(bag_, nullptr);
    for (int i = 0; i < CCtrlGoodIcon::FindPackMax(kBag); ++i) bag_[i] = CGoodRecord{};
  }
  void TearDown() override {
    g_HomeGuide.Clear();
    HousingTest::TearDown();
  }
  // A good in a bag slot: furniture (AC2 picks the tab) or anything else.
  void Put(int slot, DWORD id, WORD ac2 = 50, WORD stdMode = 209, WORD element = datakit::house::kTable) {
    GoodWire wire{};
    wire.id = id;
    wire.StdMode = stdMode;
    wire.AC1 = element;
    wire.AC2 = ac2;
    wire.Dura = 3000;
    wire.DuraMax = 3000;
    std::snprintf(wire.name, sizeof wire.name, "g%u", id);
    bag_[slot].SetWire(reinterpret_cast<const BYTE*>(&wire), true);
  }
  // Every slot taken by goods that are no furniture.
  void FillBag() {
    for (int i = 0; i < CCtrlGoodIcon::FindPackMax(kBag); ++i) Put(i, 1000 + static_cast<DWORD>(i), 0, 1);
  }
  template <typename Window>
  Window* Open(LPARAM value = 0) {
    root_->Msg(Window::kId, 1, value);
    CCtrlWindowSAuto* window = *root_->FindAutoWndSlot(Window::kId);
    return window != nullptr ? static_cast<Window*>(window) : nullptr;
  }
  template <typename Window>
  bool IsOpen() const {
    return *root_->FindAutoWndSlot(Window::kId) != nullptr;
  }
  static void Click(CControl* window, CControl* control, WPARAM first = 0) {
    CCtrlLifetime::Scope scope(window);
    window->Msg(kNtClicked, first, CtrlParam(control));
  }
  static std::vector<int> Map(const CHomeEditWnd& window) {
    std::vector<int> entries;
    for (int i = 0; i < window.GetEntryCount(); ++i) entries.push_back(window.GetMapEntry(i));
    return entries;
  }

  CGoodRecord* bag_ = nullptr;
};

// ---- The bag map ----

TEST_F(HouseEditWnd, TheBagMapEndsOnAPageBoundaryPaddedWithTheFirstEmptySlot) {
  struct Case {
    const char* name;
    int furniture;  // goods of tab 1 from slot 0
    int emptySlot;  // -1: the bag is full
    int entries;
    int pages;
    int pad;
  };
  const Case cases[] = {
      {"no furniture, full bag", 0, -1, 10, 1, -1},
      {"no furniture, one empty slot", 0, 30, 10, 1, 30},
      {"eleven pieces", 11, 40, 20, 2, 40},
      {"ten pieces", 10, 40, 10, 1, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FillBag();
    for (int i = 0; i < c.furniture; ++i) Put(i, 100 + static_cast<DWORD>(i), 150);
    if (c.emptySlot >= 0) bag_[c.emptySlot] = CGoodRecord{};
    CHomeEditWnd* window = Open<CHomeEditWnd>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetTab(), 1);
    EXPECT_EQ(window->GetEntryCount(), c.entries);
    EXPECT_EQ(window->GetPageCount(), c.pages);
    for (int i = 0; i < c.entries; ++i) EXPECT_EQ(window->GetMapEntry(i), i < c.furniture ? i : c.pad) << i;
    EXPECT_EQ(window->PageLabel(), "1 / " + std::to_string(c.pages));
    root_->Msg(CHomeEditWnd::kId, 0, 0);
  }
}

TEST_F(HouseEditWnd, TabsSplitTheFurnitureByItsKindAndPagesTurn) {
  FillBag();
  for (int i = 0; i < 12; ++i) Put(i, 100 + static_cast<DWORD>(i), 150);  // tab 1
  Put(20, 200, 100);                                                       // tab 0
  Put(21, 201, 20, 5);                                                     // no furniture
  bag_[42] = CGoodRecord{};
  CHomeEditWnd* window = Open<CHomeEditWnd>();
  EXPECT_EQ(window->GetPageCount(), 2);
  Click(window, window->GetNext());
  EXPECT_EQ(window->GetPage(), 1);
  EXPECT_EQ(window->GetIcon(1)->GetIndex(), 11);
  EXPECT_EQ(window->GetIcon(2)->GetIndex(), 42);
  Click(window, window->GetNext());
  EXPECT_EQ(window->GetPage(), 1);  // the last page stays
  EXPECT_EQ(window->PageLabel(), "2 / 2");
  Click(window, window->GetTabGroup(), 0);
  EXPECT_EQ(window->GetTab(), 0);
  EXPECT_EQ(window->GetPage(), 0);
  EXPECT_EQ(Map(*window), (std::vector<int>{20, 42, 42, 42, 42, 42, 42, 42, 42, 42}));
  Click(window, window->GetPrev());
  EXPECT_EQ(window->GetPage(), 0);
}

// A piece's fly effect starts at the window's anchor (mode 0, toward the piece) or heads for it
// (mode 1): the window hands the anchor over every frame it draws.
TEST_F(HouseEditWnd, PiecesFlyBetweenThemselvesAndTheWindow) {
  const std::string magic = datakit::magic::BuildMagicFile(datakit::magic::DescriptionText());
  GetMagicShowControl().LoadDescBuffer(reinterpret_cast<const BYTE*>(magic.data()), magic.size(), "kit");
  Enter();
  Add(7, datakit::house::kTable, 20, 30);
  CHomeEditWnd* window = Open<CHomeEditWnd>();
  ASSERT_NE(window, nullptr);
  window->MoveScreen(150, 90);
  window->Draw();
  ASSERT_TRUE(g_FlyEffectList.DoodadFly(7, 0, 0, 0, 0, 0));
  ASSERT_EQ(g_FlyEffectList.Count(), 1u);
  EXPECT_EQ(g_FlyEffectList.At(0)->GetX(), window->m_nScreenX + 96.0f);
  EXPECT_EQ(g_FlyEffectList.At(0)->GetY(), window->m_nScreenY + 128.0f);
  // Mode 1 leaves the piece and arrives at the anchor.
  g_FlyEffectList.Clear();
  ASSERT_TRUE(g_FlyEffectList.DoodadFly(7, 1, 0, 0, 0, 0));
  for (int frame = 0; frame < 200 && !g_FlyEffectList.At(0)->IsFinished(); ++frame) g_FlyEffectList.Tick(0, 0, 0, 0);
  ASSERT_TRUE(g_FlyEffectList.At(0)->IsFinished());
  EXPECT_NEAR(g_FlyEffectList.At(0)->GetX(), window->m_nScreenX + 96.0f, 1.0f);
  EXPECT_NEAR(g_FlyEffectList.At(0)->GetY(), window->m_nScreenY + 128.0f, 1.0f);
  g_FlyEffectList.Clear();
  GetMagicShowControl().LoadDescBuffer(nullptr, 0, "none");
}

TEST_F(HouseEditWnd, TheHomeGuideOpensTheFirstTab) {
  g_HomeGuide.BuildSteps();
  EXPECT_EQ(Open<CHomeEditWnd>()->GetTab(), 0);
}

// ---- Operations, picks and the scene ----

TEST_F(HouseEditWnd, TheWindowHoldsTheSceneInEditModeAndHandsItTheOperations) {
  Enter();
  FurnishRoom();
  CHomeEditWnd* window = Open<CHomeEditWnd>();
  EXPECT_TRUE(g_HouseScene.IsEditMode());
  Click(window, window->GetOperation(1));
  EXPECT_EQ(g_HouseScene.GetOperation(), CHouseScene::kOpReplaceOne);
  Click(window, window->GetOperation(2));  // re-place all asks first
  EXPECT_EQ(g_HouseScene.GetOperation(), CHouseScene::kOpReplaceOne);
  tagMsgBoxInfo box;
  ASSERT_TRUE(g_MsgBoxMgr.PopMsg(box));
  EXPECT_EQ(box.strText, "您确定要重放所有家具吗？");
  window->Msg(CHomeEditWnd::kId, CHomeEditWnd::kReplaceAllAnswer, 0);
  EXPECT_EQ(HouseRequests(8).size(), 1u);
  root_->Msg(CHomeEditWnd::kId, 0, 0);
  EXPECT_FALSE(g_HouseScene.IsEditMode());
}

TEST_F(HouseEditWnd, TheMallButtonEndsWithTheTextNotBelowTheWindow) {
  CHomeEditWnd* window = Open<CHomeEditWnd>();
  const CCtrlButtonS* mall = window->GetMall();
  EXPECT_EQ(mall->m_nY, 321);
  EXPECT_EQ(mall->m_nHeight, 210);
  EXPECT_EQ(mall->m_nY + mall->m_nHeight, CHomeEditWnd::kText.bottom);
}

// ---- The ring menus ----

class RingMenus : public HouseEditWnd {};

TEST_F(RingMenus, TheHouseMenuOffersMoreForTheOwnHouse) {
  struct Case {
    DWORD selected;
    DWORD own;
    std::vector<int> buttons;
  };
  const Case cases[] = {{0, 0, {}}, {5, 9, {0}}, {9, 9, {0, 1, 3}}};
  for (const Case& c : cases) {
    g_HomeDetailMgr.SetEntryHouseId(c.selected);
    g_pSelfData->m_character.m_record.cottageState = c.own;
    CHomeEntryWnd* menu = Open<CHomeEntryWnd>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetShown(), c.buttons);
    root_->Msg(CHomeEntryWnd::kId, 0, 0);
  }
}

TEST_F(RingMenus, ButtonsLeaveSixtyMillisecondsApartAndTheRingEndsAfterEightyEach) {
  g_HomeDetailMgr.SetEntryHouseId(9);
  g_pSelfData->m_character.m_record.cottageState = 9;
  now_ = 1000;
  CHomeEntryWnd* menu = Open<CHomeEntryWnd>();
  CCtrlButtonS* third = menu->GetButton(CHomeEntryWnd::kTakeBack);
  ASSERT_NE(third, nullptr);
  struct Step {
    DWORD at;
    bool thirdShown;
    bool flying;
  };
  const Step steps[] = {{1000, false, true}, {1119, false, true}, {1120, true, true}, {1239, true, true}, {1240, true, false}};
  for (const Step& s : steps) {
    now_ = s.at;
    menu->UpdateRing();
    EXPECT_EQ(third->m_bShow != 0, s.thirdShown) << s.at;
    EXPECT_EQ(menu->IsFlying(), s.flying) << s.at;
  }
  POINT outer[3];
  CalcArcPoints(16, 0, 140, 3, 24, outer, true);  // the house is at (0, 0) of an empty map
  EXPECT_EQ(third->m_nX, outer[2].x);
  EXPECT_EQ(third->m_nY, outer[2].y);
}

TEST_F(RingMenus, TheHouseMenuActsAndCloses) {
  g_HomeDetailMgr.SetEntryHouseId(9);
  g_pSelfData->m_character.m_record.cottageState = 9;
  g_pSelfData->m_character.m_record.id = 77;
  const DWORD house = 9;
  const std::string body(reinterpret_cast<const char*>(&house), sizeof house);
  struct Case {
    int button;
    int request;
    int subCode;
  };
  for (const Case& c : {Case{CHomeEntryWnd::kEnter, 1428, 0}, Case{CHomeEntryWnd::kDetails, 1428, 3},
                        Case{CHomeEntryWnd::kTakeBack, 3017, -1}}) {
    requests_.clear();
    CHomeEntryWnd* menu = Open<CHomeEntryWnd>();
    Click(menu, menu->GetButton(c.button));
    ASSERT_EQ(requests_.size(), 1u) << c.button;
    EXPECT_EQ(requests_[0].header.id, c.request);
    if (c.subCode >= 0) {
      EXPECT_EQ(requests_[0].header.at10, c.subCode);
      EXPECT_EQ(requests_[0].body, body);
    }
    EXPECT_FALSE(IsOpen<CHomeEntryWnd>());
  }
}

// The world view beneath a ring: what of the pointer reaches it.
class CWorldBeneath : public CControl {
 public:
  bool OnMouseMove(int, int) override {
    ++moves;
    return true;
  }
  bool OnLeftButtonDClick(int, int) override {
    ++doubleClicks;
    return true;
  }
  int moves = 0;
  int doubleClicks = 0;
};

// The first click of a double click on a house opens its ring over the world; the second one
// arrives while the ring is open and belongs to the house beneath, which it enters.
TEST_F(RingMenus, ThePointerAndTheSecondHalfOfADoubleClickPassToTheWorldBeneath) {
  auto* world = new CWorldBeneath;
  root_->AddControl(world, -1);
  ASSERT_TRUE(world->Create(root_.get(), 0, 0, 800, 600, kStyleNoBack, 0, nullptr));
  g_HomeDetailMgr.SetEntryHouseId(9);
  g_pSelfData->m_character.m_record.cottageState = 9;
  CHomeEntryWnd* menu = Open<CHomeEntryWnd>();
  ASSERT_NE(menu, nullptr);
  menu->ReSize(800, 600);  // the screen's size, which a test without a device lacks
  now_ += 1000;
  menu->UpdateRing();  // the buttons stand round the house in the top left corner
  root_->Msg(kEvMouseMove, MakeEventPos(400, 300), 0);
  EXPECT_EQ(world->moves, 1);
  EXPECT_TRUE(IsOpen<CHomeEntryWnd>());
  // The house under the pointer stays the hovered object while the ring is drawn over it.
  root_->m_nPointerX = 400;
  root_->m_nPointerY = 300;
  root_->SetCursorKind(600, nullptr);
  menu->Draw();
  EXPECT_EQ(root_->HoveredObjectId(), 600u);
  root_->Msg(kEvLButtonDClick, MakeEventPos(400, 300), 0);
  EXPECT_EQ(world->doubleClicks, 1);
  EXPECT_FALSE(IsOpen<CHomeEntryWnd>());
}

TEST_F(RingMenus, TheFurnitureMenuFollowsThePieceAndItsHouse) {
  using datakit::house::kCrystal;
  using datakit::house::kCrystalBall;
  using datakit::house::kFireplace;
  struct Case {
    int element;
    const char* owner;
    std::vector<int> buttons;
  };
  const Case cases[] = {
      {kFireplace, "Other", {0}},
      {kFireplace, kPlayer, {0, 5}},
      {kCrystalBall, kPlayer, {4}},
      {kCrystal, kPlayer, {2, 3, 4}},
      {kCrystal, "Other", {3, 4}},
  };
  DWORD id = 500;
  for (const Case& c : cases) {
    Enter(c.owner);
    g_HouseMiscMgr.UpdateWndOperPrivacy();
    Add(++id, c.element, 60, 100);
    CDoodadEntryWnd* menu = Open<CDoodadEntryWnd>(static_cast<LPARAM>(id));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetShown(), c.buttons) << c.element << " " << c.owner;
    root_->Msg(CDoodadEntryWnd::kId, 0, 0);
  }
}

TEST_F(RingMenus, TheFurnitureMenuActsOnlyWhileItsPieceStands) {
  Enter(kPlayer);
  g_HouseMiscMgr.UpdateWndOperPrivacy();
  g_HomeDetailMgr.Property().houseId = 0x55;
  Add(600, datakit::house::kCrystal, 60, 100);
  CDoodadEntryWnd* menu = Open<CDoodadEntryWnd>(600);
  Click(menu, menu->GetButton(CDoodadEntryWnd::kWish));
  ASSERT_EQ(HouseRequests(30).size(), 1u);
  EXPECT_EQ(HouseRequests(30)[0].body, std::string("\x58\x02\x00\x00", 4));
  EXPECT_FALSE(IsOpen<CDoodadEntryWnd>());
  menu = Open<CDoodadEntryWnd>(0);  // 0 keeps the piece
  ASSERT_EQ(menu->GetElementId(), 600u);
  Click(menu, menu->GetButton(CDoodadEntryWnd::kHelp));
  EXPECT_TRUE(SawCommand(4370, 1));
  Add(601, datakit::house::kFireplace, 20, 100);
  menu = Open<CDoodadEntryWnd>(601);
  g_HouseScene.RemoveElement(601);
  Click(menu, menu->GetButton(CDoodadEntryWnd::kSearch));
  EXPECT_TRUE(HouseRequests(36).empty());  // the piece has gone: the menu only closes
  EXPECT_FALSE(IsOpen<CDoodadEntryWnd>());
}

// ---- The house assistant ----

TEST_F(HouseEditWnd, TheAssistantTextComesFromTheServerAndGoesWithTheWindow) {
  CHomeHelpAssisWnd::SetAssistantText("tip", 3);  // while the window is closed
  CHomeHelpAssisWnd* window = Open<CHomeHelpAssisWnd>();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(CHomeHelpAssisWnd::GetAssistantText(), "tip");
  EXPECT_EQ(window->m_nX, 69);
  EXPECT_EQ(window->m_nY, 17);
  CHomeHelpAssisWnd::SetAssistantText("", 0);
  EXPECT_EQ(CHomeHelpAssisWnd::GetAssistantText(), "");
  CHomeHelpAssisWnd::SetAssistantText("again", 5);
  root_->Msg(CHomeHelpAssisWnd::kId, 0, 0);
  EXPECT_EQ(CHomeHelpAssisWnd::GetAssistantText(), "");  // closing empties it
  Open<CHomeHelpAssisWnd>();
  EXPECT_EQ(CHomeHelpAssisWnd::GetAssistantText(), "");
}

}  // namespace
}  // namespace housetest
