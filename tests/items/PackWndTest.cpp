// The package windows: the style switch through the root, the grids and their scrolling, the
// page command, the gold move, the treasure-grid bubble, and both windows drawn.
#include <memory>

#include "core/Settings.h"
#include "items/CharPackWndS.h"
#include "items/NewPackWnd.h"
#include "items/PackStyleHelper.h"
#include "mainwnd/MainWnd.h"
#include "platform/Time.h"
#include "support/ItemsFixture.h"
#include "support/TempDir.h"
#include "ui/ButtonS.h"
#include "ui/Scroll.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace itemstest {
namespace {

// A seed whose first draw is one in ten (the bubble shows) or not.
unsigned SeedFor(bool show) {
  for (unsigned seed = 1;; ++seed) {
    SRand(seed);
    if ((Rand() % 10 == 0) == show) {
      SRand(seed);
      return seed;
    }
  }
}

void ResetPackClasses() {
  CCharPackWndS::s_classState = WindowClassState{380, 0, CCharPackWndS::kSkin, true, 0, 0};
  CCharPackWndS::s_nScrollPos = 0;
  CCharPackWndS::s_bAdvertised = false;
  CNewPackWnd::s_bAdvertised = false;
  g_PackStyleHelper.SetClassic(false);
}

int CountRequests(const std::vector<Request>& requests, int id) {
  int n = 0;
  for (const Request& r : requests) n += r.header.id == id;
  return n;
}

// The root window in game with the package style installed, on a scratch installation.
class PackStyle : public ItemsTest {
 protected:
  void SetUp() override {
    ItemsTest::SetUp();
    main_ = std::make_unique<CMainWnd>();
    g_pControl = main_.get();
    main_->Msg(kCmdStageInGame, 0, 0);
  }
  void TearDown() override {
    main_.reset();
    ResetPackClasses();
    ItemsTest::TearDown();
  }
  CCtrlWindowSAuto* Slot(int id) { return *main_->FindAutoWndSlot(id); }
  TempInstall install_;
  std::unique_ptr<CMainWnd> main_;
};

TEST_F(PackStyle, EitherIdOpensTheChosenStyleAndTheStyleButtonSwitches) {
  install_.Write("data/config.ini", "[Config]\nClassicPack=1\n");
  g_PackStyleHelper.Load();
  main_->Msg(4360, 1, 0);
  ASSERT_NE(Slot(4380), nullptr);
  EXPECT_TRUE(Slot(4380)->IsKindOf(TAGCLASS(CCharPackWndS)));
  EXPECT_EQ(Slot(4360), nullptr);

  auto* classic = static_cast<CCharPackWndS*>(Slot(4380));
  classic->Msg(kNtClicked, 0, reinterpret_cast<LPARAM>(classic->Parts().m_pStyleButton));
  EXPECT_EQ(Slot(4380), nullptr);
  ASSERT_NE(Slot(4360), nullptr);
  EXPECT_TRUE(Slot(4360)->IsKindOf(TAGCLASS(CNewPackWnd)));
  EXPECT_FALSE(g_PackStyleHelper.IsClassic());

  // 4380 now names the new window: a toggle closes it.
  main_->Msg(4380, 2, 0);
  EXPECT_EQ(Slot(4360), nullptr);
  g_PackStyleHelper.Save();
  EXPECT_EQ(GetConfigInt("ClassicPack", 7), 0u);
}

TEST_F(PackStyle, ANonNumberSettingGivesTheNewStyle) {
  install_.Write("data/config.ini", "[Config]\nClassicPack=yes\n");
  g_PackStyleHelper.Load();
  EXPECT_FALSE(g_PackStyleHelper.IsClassic());
}

TEST_F(PackStyle, BubbleAdvertisesOncePerClassWithinTheTwentyShowings) {
  struct Case {
    const char* stored;
    bool shows;
    const char* written;
  };
  const Case cases[] = {{"19", true, "20"}, {"20", false, "20"}, {"abc", true, "1"}};
  for (const Case& c : cases) {
    ResetPackClasses();
    requests_.clear();
    install_.Write("data/HDConfig.dat", std::string("[ConfigEx]\nPackagePopCount=") + c.stored + "\n");
    SeedFor(true);
    main_->Msg(4360, 1, 0);
    auto* window = static_cast<CNewPackWnd*>(Slot(4360));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Parts().Pop().IsShown(), c.shows) << c.stored;
    EXPECT_EQ(CountRequests(requests_, 1799), 1) << c.stored;
    char count[16] = {};
    GetConfigExString(ConfigExKey::PackagePopCount, count, sizeof count, "");
    EXPECT_STREQ(count, c.written) << c.stored;
    main_->Msg(4360, 0, 0);
  }
  // A second opening in the run never advertises again, whatever the draw.
  SeedFor(true);
  main_->Msg(4360, 1, 0);
  EXPECT_FALSE(static_cast<CNewPackWnd*>(Slot(4360))->Parts().Pop().IsShown());
  EXPECT_EQ(CountRequests(requests_, 1799), 2);
}

TEST_F(PackStyle, BubbleGoesAfterTwentySecondsOrWithTheTreasureButton) {
  SeedFor(true);
  main_->Msg(4360, 1, 0);
  auto* window = static_cast<CNewPackWnd*>(Slot(4360));
  CTreasureGridPop& pop = window->Parts().Pop();
  ASSERT_TRUE(pop.IsShown());
  EXPECT_EQ(pop.GetText(), "点此开始藏宝格游戏");
  now_ += 20000;
  pop.DrawPop(0, 0);
  EXPECT_TRUE(pop.IsShown());
  now_ += 1;
  pop.DrawPop(0, 0);
  EXPECT_FALSE(pop.IsShown());

  // A result text: read up to its NUL, and never past 511 bytes or into half a character.
  const std::string text = "abc\0tail";
  GridResultText result{text.data(), 8};
  main_->Msg(4360, 9, reinterpret_cast<LPARAM>(&result));
  EXPECT_EQ(pop.GetText(), "abc");
  std::string longText(510, 'x');
  longText += "\xD6\xD0\xCE\xC4";
  result = GridResultText{longText.data(), longText.size()};
  main_->Msg(4380, 9, reinterpret_cast<LPARAM>(&result));  // 4380 names the open window
  EXPECT_EQ(pop.GetText(), std::string(510, 'x'));

  window->Msg(kNtClicked, 0, reinterpret_cast<LPARAM>(window->Parts().m_pTreasureButton));
  EXPECT_FALSE(pop.IsShown());
  main_->Msg(4360, 0, 0);
}

// The server's treasure-grid result reaches the open bag's bubble as the text at body offset 3,
// read up to its NUL; a message too short for any text leaves the bubble as it was.
TEST_F(PackStyle, TheServersGridResultShowsItsTextInTheOpenBagsBubble) {
  main_->Msg(4360, 1, 0);
  auto* window = static_cast<CNewPackWnd*>(Slot(4360));
  ASSERT_NE(window, nullptr);
  CTreasureGridPop& pop = window->Parts().Pop();
  auto result = [](const std::string& body) {
    std::string message(12, '\0');
    message[4] = static_cast<char>(1799 & 0xFF);
    message[5] = static_cast<char>(1799 >> 8);
    message[6] = 4;
    return message + body;
  };
  const std::string won = result(std::string("\x01\x02\x03", 3) + "won" + std::string(1, '\0') + "junk");
  g_pGameControl->GCL_DoMsg(won.data(), static_cast<int>(won.size()));
  EXPECT_EQ(pop.GetText(), "won");
  const std::string bare = result("\x01");
  g_pGameControl->GCL_DoMsg(bare.data(), static_cast<int>(bare.size()));
  EXPECT_EQ(pop.GetText(), "won");
  main_->Msg(4360, 0, 0);
}

TEST_F(PackStyle, ClosingEitherWindowCancelsAStartedGoldMove) {
  for (const bool classic : {true, false}) {
    g_PackStyleHelper.SetClassic(classic);
    g_PackStyleHelper.Load();
    g_PackStyleHelper.SetClassic(classic);
    main_->Msg(4360, 1, 0);
    CCtrlWindowSAuto* window = Slot(classic ? 4380 : 4360);
    ASSERT_NE(window, nullptr);
    CPackWindowParts& parts = classic ? static_cast<CCharPackWndS*>(window)->Parts()
                                      : static_cast<CNewPackWnd*>(window)->Parts();
    window->Msg(kNtClicked, 0, reinterpret_cast<LPARAM>(parts.m_pGoldButton));
    EXPECT_EQ(self_->m_helper.GetGoldMovePlace(), 1);
    main_->Msg(4360, 0, 0);
    EXPECT_EQ(self_->m_helper.GetGoldMovePlace(), 0) << classic;
  }
}

TEST_F(PackStyle, NewWindowScrollsEachGridByRowsOfSix) {
  main_->Msg(4360, 1, 0);
  auto* window = static_cast<CNewPackWnd*>(Slot(4360));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetBagScroll()->GetRange(), 2);
  EXPECT_EQ(window->GetMaterialScroll()->GetRange(), 9);
  Put(7, 74, {.id = 5, .stdMode = 255, .count = 1});
  window->Msg(kNtScrollPos, 9, reinterpret_cast<LPARAM>(window->GetMaterialScroll()));
  const auto& grid = window->MaterialGrid();
  EXPECT_EQ(grid.front()->GetIndex(), 54);
  EXPECT_EQ(grid.back()->GetIndex(), 77);
  EXPECT_EQ(grid[20]->GetGood()->Wire().id, 5u);  // slot 74
  EXPECT_EQ(grid[21]->GetGood(), nullptr);         // slots 75-77 lie past the pack
  window->Msg(kNtScrollPos, 2, reinterpret_cast<LPARAM>(window->GetBagScroll()));
  EXPECT_EQ(window->BagGrid().back()->GetIndex(), 35);
  EXPECT_EQ(window->MaterialGrid().front()->GetIndex(), 54);
}

TEST_F(PackStyle, ClassicWindowSwitchesPagesAndKeepsTheMaterialScroll) {
  g_PackStyleHelper.SetClassic(true);
  g_PackStyleHelper.Load();
  g_PackStyleHelper.SetClassic(true);
  main_->Msg(4380, 1, 0);
  auto* window = static_cast<CCharPackWndS*>(Slot(4380));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Grid().size(), 36u);
  EXPECT_EQ(window->Grid()[0]->GetPackType(), 1);
  main_->Msg(4380, 6, 1);  // an item landed in the material pack
  ASSERT_EQ(window->Grid().size(), 30u);
  EXPECT_EQ(window->Grid()[0]->GetPackType(), 7);
  window->GetScroll()->SetPos(3);
  window->Msg(kNtScrollPos, 3, reinterpret_cast<LPARAM>(window->GetScroll()));
  EXPECT_EQ(window->Grid()[0]->GetIndex(), 15);
  window->Move(33, 44);
  main_->Msg(4380, 0, 0);

  // The next opening shows the stored page at the stored scroll position.
  main_->Msg(4380, 1, 0);
  window = static_cast<CCharPackWndS*>(Slot(4380));
  EXPECT_EQ(window->m_nCurPage, 1);
  EXPECT_EQ(window->m_nX, 33);
  EXPECT_EQ(window->m_nY, 44);
  EXPECT_EQ(window->Grid()[0]->GetIndex(), 15);
  EXPECT_EQ(window->GetScroll()->GetPos(), 3);
}

TEST_F(PackStyle, ClosingTheEquipmentWindowClosesItsPanels) {
  main_->Msg(4394, 1, 0);
  main_->Msg(4393, 1, 0);
  main_->Msg(4400, 1, 0);
  ASSERT_NE(Slot(4394), nullptr);
  ASSERT_NE(Slot(4393), nullptr);
  ASSERT_NE(Slot(4400), nullptr);
  main_->Msg(4394, 0, 0);
  EXPECT_EQ(Slot(4394), nullptr);
  EXPECT_EQ(Slot(4393), nullptr);
  EXPECT_EQ(Slot(4400), nullptr);
}

// Both windows drawn headless with the kit's skins and item pictures.
class PackDrawing : public ItemWindowsTest {
 protected:
  void TearDown() override {
    ResetPackClasses();
    ItemWindowsTest::TearDown();
  }
};

TEST_F(PackDrawing, BothStylesDrawTheirSkinGoodsAndBalances) {
  self_->m_character.m_record.money = 1234567;
  self_->m_character.m_record.couponPoints = 4321;
  Put(1, 0, {.id = 1, .stdMode = 10, .looks = 101});
  Put(7, 0, {.id = 2, .stdMode = 255, .count = 9, .looks = 102});
  Preload({202, 203, 422, 423, 3205});
  textures_->GetTexImm(0, 5, 101, 2);
  textures_->GetTexImm(0, 5, 102, 2);

  auto* classic = Open<CCharPackWndS>();
  DrawFrame();
  ASSERT_EQ(classic->m_nWidth, datakit::skins::kClassicPackWidth);
  const int cx = classic->m_nScreenX;
  const int cy = classic->m_nScreenY;
  EXPECT_NE(Pixel(cx + 5, cy + 395), rendertest::kBackground);                   // skin
  EXPECT_NE(Pixel(cx + 26 + 20, cy + 80 + 20), Pixel(cx + 26 + 55 + 20, cy + 100));  // a good vs an empty cell
  EXPECT_GT(Changed(cx + 80, cy + 55, cx + 156, cy + 67), 0);                     // "1,234,567"
  // What a good's cell draws behind the picture (the count plate) stays in the cell: the gap
  // under it looks as it does under the third column's cells, which hold nothing.
  int spilled = 0;
  for (int y = cy + 80 + 46; y < cy + 80 + 66; ++y)
    for (int x = cx + 26; x < cx + 26 + 48; ++x) spilled += Pixel(x, y) != Pixel(x + 2 * 55, y) ? 1 : 0;
  EXPECT_EQ(spilled, 0);
  CControl* control = classic;
  root_->RemoveControl(&control);

  auto* fresh = Open<CNewPackWnd>();
  DrawFrame();
  ASSERT_EQ(fresh->m_nWidth, datakit::skins::kNewPackWidth);
  const int nx = fresh->m_nScreenX;
  const int ny = fresh->m_nScreenY;
  EXPECT_EQ(nx, (800 - datakit::skins::kNewPackWidth) / 2);
  EXPECT_NE(Pixel(nx + 20 + 20, ny + 285 + 20), Pixel(nx + 20 + 54 + 20, ny + 285 + 20));  // material good
  EXPECT_GT(Changed(nx + 290, ny + 258, nx + 333, ny + 270), 0);                        // "4,321"
}

}  // namespace
}  // namespace itemstest
