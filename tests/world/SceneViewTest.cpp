// The world view's scene on the kit's map "101", headless: monsters, NPCs and ground items
// with their mouse claims, after-images, HP bars, talk bubbles, cell lights and rain in
// checked frames, and the view point conversions.
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "Fonts.h"
#include "SceneArt.h"
#include "core/TextHelpers.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/ExchangeMenu.h"
#include "gamedata/GameData.h"
#include "items/CtrlTip.h"
#include "items/RootTip.h"
#include "platform/Time.h"
#include "platform/Win32.h"
#include "render/FontCache.h"
#include "restaurant/RestaurantData.h"
#include "support/WorldViewRig.h"
#include "world/LabelDraw.h"
#include "support/FakeAudio.h"
#include "world/Light.h"
#include "world/MapArray.h"
#include "world/SelfHelper.h"
#include "world/Weather.h"

namespace {

using rendertest::Expand4444;
using rendertest::kBackground;
using worldtest::WorldViewRig;
namespace kit = datakit::world;

class SceneViewTest : public WorldViewRig {
 protected:
  void SetUp() override {
    WorldViewRig::SetUp();
    const auto load = [&](int pool, int file, int first, int count) {
      for (int n = first; n < first + count; ++n) textures_->GetTexImm2(pool, FigureKey(file, n), 1);
    };
    load(0, 3, 2611, 8);
    load(0, 3, 2641, 10);
    load(0, 3, 4326, 3);
    load(0, 6, 10001, 20);
    load(0, 5, 101, 2);
    load(1, 52, 801, 2);
    load(1, 52, kit::kEffectBase, 1);
    load(1, 81, 805, 4);
    g_pClientData->m_lastShadowTable.Parse(kit::LastShadowText());
    ASSERT_TRUE(grid_->LoadMap("101"));
    PlaceSelf(20, 20);
  }

  CSimpleCharacter* AddFigure(DWORD id, int x, int y, int kind, int body, const char* name = "") {
    LooksRecord looks{};
    looks.kind = static_cast<BYTE>(kind);
    looks.body = static_cast<WORD>(body);
    CSimpleCharacter* node = AddPlayer(id, x, y, 4, looks);
    std::strncpy(node->m_record.texts.name, name, sizeof node->m_record.texts.name);
    return node;
  }

  CSimpleGoodNode* AddGood(DWORD id, int x, int y, int picture) {
    CSimpleGoodNode* good = g_pClientData->m_mapArray.AddGood(x, y, id, 0);
    EXPECT_NE(good, nullptr);
    good->m_nTileX = x;
    good->m_nTileY = y;
    good->SetKind(static_cast<DWORD>(picture));
    good->SetName("金币");
    return good;
  }

  int ChangedPixels(const std::vector<DWORD>& before, int left, int top, int right, int bottom) {
    int changed = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) changed += Pixel(x, y) != before[static_cast<size_t>(y) * 800 + x];
    return changed;
  }

  // A cleared frame to draw into outside the view's own frame.
  void Blank() {
    graphic_->SetSkipDraw(false);
    graphic_->BeginFrame(nullptr, kBackground);
    graphic_->ClearScreen(nullptr, kBackground);
  }

  std::vector<DWORD> Snapshot() {
    std::vector<DWORD> pixels(800 * 600);
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) pixels[static_cast<size_t>(y) * 800 + x] = Pixel(x, y);
    return pixels;
  }
};

TEST_F(SceneViewTest, MonstersNpcsAndGroundItemsAreDrawnAndClaimTheMouse) {
  CGameWnd* view = OpenView();
  CSimpleCharacter* monster = AddFigure(2001, 18, 20, kNodeMonster, 100);
  monster->SetBarValue(150);
  AddFigure(2002, 20, 22, kNodeNpc, 0);
  DrawView(view);
  const DWORD ground = Pixel(480, 336);
  AddGood(3001, 21, 20, 101);
  DrawView(view);
  // Monster foot point (256, 320): its box from 100 to 156 across and 84 to 148 down of the
  // figure frame at (foot - 96, foot - 132).
  EXPECT_EQ(Pixel(256 + 30, 320 - 20), Expand4444(kit::kMonster.colour));
  EXPECT_EQ(Pixel(384 + 30, 384 - 30), Expand4444(kit::kNpc.colour));
  EXPECT_EQ(monster->m_nPlateX, 256 + 32);
  EXPECT_GT(monster->m_nFigureHeight, 0);
  // The ground item sits on its tile's centre (480, 336) at 0.6 of its size.
  EXPECT_NE(Pixel(480, 336), ground);

  // The mouse on the monster: priority 16 for a pixel hit; code 100 is not above 102, so the
  // cursor stays the arrow.
  root_->m_pHoverWnd = view;
  root_->m_nPointerX = 256 + 30;
  root_->m_nPointerY = 320 - 20;
  DrawView(view);
  EXPECT_EQ(root_->HoveredObjectId(), 2001u);
  EXPECT_EQ(view->GetHoverPriority(), 16);
  EXPECT_EQ(g_nCursorShape, 1);

  // The mouse on the NPC: cursor 8.
  root_->m_nPointerX = 384 + 30;
  root_->m_nPointerY = 384 - 30;
  DrawView(view);
  EXPECT_EQ(root_->HoveredObjectId(), 2002u);
  EXPECT_EQ(g_nCursorShape, 8);

  // The mouse on the ground item: priority 15, cursor 7 and its point noted; 65 pixels away
  // across it is never claimed.
  root_->m_nPointerX = 480;
  root_->m_nPointerY = 336;
  DrawView(view);
  EXPECT_EQ(root_->HoveredObjectId(), 3001u);
  EXPECT_EQ(g_nCursorShape, 7);
  EXPECT_EQ(view->GetClaimedGoodPoint().x, 448);
  root_->m_nPointerX = 448 + 65;
  DrawView(view);
  EXPECT_NE(view->GetHoverPriority(), 15);
}

// The root's hover tip over what the mouse rests on: the plates of characters (drawn over
// them, the tip itself stays hidden) and the names of a ground item's tile beside the mouse.
TEST_F(SceneViewTest, HoveredCharactersAndGroundItemsShowTheirTitles) {
  CGameWnd* view = OpenView();
  AddFigure(2001, 18, 20, kNodeMonster, 100, "恶狼");
  CSimpleCharacter* npc = AddFigure(2002, 20, 22, kNodeNpc, 0, "老村长");
  std::memcpy(npc->m_record.texts.title, "村长", 4);
  CSimpleCharacter* player = AddPlayer(2004, 22, 20, 2);
  std::strcpy(player->m_record.texts.name, "张三");
  AddGood(3001, 21, 20, 101);
  CCtrlTip tip(true);
  tip.Create(root_.get());
  root_->m_pHoverWnd = view;
  const struct {
    const char* what;
    DWORD id;
    POINT mouse;
  } cases[] = {
      {"monster", 2001, {286, 300}}, {"NPC", 2002, {414, 354}}, {"player", 2004, {544, 290}}, {"ground item", 3001, {480, 336}}};
  for (const auto& c : cases) {
    root_->m_nPointerX = c.mouse.x;
    root_->m_nPointerY = c.mouse.y;
    DrawView(view);
    ASSERT_EQ(root_->HoveredObjectId(), c.id) << c.what;
    const std::vector<DWORD> before = Snapshot();
    DescribeHover(tip, root_->GetCursorKind(), root_->TipSubject());
    tip.Draw();
    if (const CSimpleCharacter* node = g_pClientData->m_mapArray.GetCharacter(c.id)) {
      EXPECT_EQ(tip.m_bShow, 0) << c.what << ": a plate is drawn, not the tip";
      const int x = node->m_nPlateX, y = node->m_nPlateY;
      EXPECT_GT(ChangedPixels(before, x - 40, y - 36, x + 40, y + 16), 150) << c.what;
      EXPECT_EQ(ChangedPixels(before, x - 40, y + 40, x + 40, y + 80), 0) << c.what << ": nothing below the figure";
    } else {
      ASSERT_EQ(tip.m_bShow, 1) << c.what;
      EXPECT_EQ(tip.m_nContentKind, CCtrlTip::kGroundItems);
      ASSERT_EQ(tip.GetLineCount(), 1);
      EXPECT_EQ(tip.GetLine(0).text, "金币");
      EXPECT_GE(tip.m_nScreenX, c.mouse.x + 10) << "beside the mouse";
      EXPECT_GT(ChangedPixels(before, tip.m_nScreenX, tip.m_nScreenY, tip.m_nScreenX + tip.m_nWidth,
                              tip.m_nScreenY + tip.m_nHeight),
                tip.m_nWidth * tip.m_nHeight / 2);
    }
  }
}

// Alt lists the names of a tile's items in the view's own tip, centred on the tile, unless the
// mouse rests on one of them (the root's tip then shows them).
TEST_F(SceneViewTest, AltListsATilesItemsUnlessOneOfThemIsHovered) {
  struct AltHeld {
    AltHeld() { platform::InjectKey(nullptr, VK_MENU, true); }
    ~AltHeld() { platform::InjectKey(nullptr, VK_MENU, false); }
  };
  CGameWnd* view = OpenView();
  for (CSimpleGoodNode* good : {AddGood(3001, 21, 20, 101), AddGood(3002, 21, 20, 102)}) good->m_nPhase = 20;
  const auto frame = [&](bool alt) {
    std::unique_ptr<AltHeld> held = alt ? std::make_unique<AltHeld>() : nullptr;
    DrawView(view);
    return Snapshot();
  };
  const std::vector<DWORD> plain = frame(false);
  frame(true);
  // Two lines of 4 bytes: 32 x 35 pixels around the tile's centre (480, 336).
  EXPECT_GT(ChangedPixels(plain, 464, 318, 497, 354), 32 * 35 / 2);
  EXPECT_EQ(ChangedPixels(plain, 400, 260, 560, 316), 0) << "nothing beyond the list";

  root_->m_pHoverWnd = view;
  root_->m_nPointerX = 480;
  root_->m_nPointerY = 336;
  const std::vector<DWORD> hovered = frame(false);
  ASSERT_TRUE(root_->HoveredObjectId() == 3001 || root_->HoveredObjectId() == 3002);
  frame(true);
  EXPECT_EQ(ChangedPixels(hovered, 440, 290, 530, 380), 0);
}

// A message board's text shows in a box below it while it is highlighted; boards and cottages
// keep their name plate while a bubble shows over them.
TEST_F(SceneViewTest, BoardsShowTheirTextWhenHighlightedAndCottagesKeepTheirPlate) {
  CGameWnd* view = OpenView();
  CSimpleCharacter* board = AddFigure(2005, 18, 22, kNodeNpc, 101, "告示板");
  std::memcpy(board->m_record.texts.guildTitle, "今日开放", 8);
  DrawView(view);
  const std::vector<DWORD> plain = Snapshot();
  root_->SetCursorKind(2005, nullptr);
  DrawView(view);
  // Foot point (256, 384): the box from (287, 415) to (291 + width, 431).
  const int width = STRLEN("今日开放", 1);
  EXPECT_GT(ChangedPixels(plain, 287, 415, 292 + width, 432), width * 16 / 2);
  root_->SetCursorKind(0, nullptr);

  // An NPC named with 14 bytes talks: its bubble covers the middle of the plate; a cottage's
  // plate still shows at both ends.
  CSimpleCharacter* cottage = AddFigure(2006, 20, 22, kNodeNpc, 0, "小屋主人的家园");
  std::strcpy(cottage->m_talk, "hi");
  cottage->m_nBubbleWidth = 20;
  cottage->m_nBubbleHeight = 16;
  const auto talkingFrame = [&](WORD weapon) {
    cottage->m_record.looks.weapon = weapon;
    cottage->m_dwTalkTick = static_cast<DWORD>(now);
    DrawView(view);
    return Snapshot();
  };
  const std::vector<DWORD> talking = talkingFrame(0);
  talkingFrame(0x0200);
  const int x = cottage->m_nPlateX, y = cottage->m_nPlateY - 32;
  const int half = STRLEN("小屋主人的家园", 1) / 2;
  EXPECT_GT(ChangedPixels(talking, x - half - 3, y - 3, x - 32, y + 15), 0) << "the plate's left end";
}

// The scene with the kit's fonts, for the texts drawn over the figures.
bool WriteFonts(const std::filesystem::path& root) {
  datakit::WriteFontFiles(root);
  return true;
}

class SceneTextTest : public SceneViewTest {
 protected:
  static void SetUpTestSuite() { InstallKit(WriteFonts); }
  void SetUp() override {
    SceneViewTest::SetUp();
    fonts_ = std::make_unique<CFontCacheD3D>();
    g_pFontCache = fonts_.get();
  }
  void TearDown() override {
    g_pFontCache = nullptr;
    fonts_.reset();
    SceneViewTest::TearDown();
  }

  std::unique_ptr<CFontCacheD3D> fonts_;
};

// A pet's stall text scrolls inside its 96 x 34 box, left of and above the plate anchor: far
// into its scroll it shows inside the box and nothing of it runs out past the box's left edge.
TEST_F(SceneTextTest, APetStallsTextStaysInsideItsBox) {
  CGameWnd* view = OpenView();
  CSimpleCharacter* pet = AddFigure(2010, 20, 22, kNodePet, 0, "小白");
  pet->m_record.state |= kStatePetStall;
  DrawView(view);
  DrawView(view);  // the sign's picture has come
  const std::vector<DWORD> sign = Snapshot();
  std::strcpy(pet->m_talk, "价格公道欢迎光临");
  pet->m_dwDrawFrames = 900;
  DrawView(view);
  const int x = pet->m_nPlateX, y = pet->m_nPlateY;
  ASSERT_GT(x, 0);
  EXPECT_GT(ChangedPixels(sign, x - 96, y - 38, x, y - 4), 0) << "the text in its box";
  EXPECT_EQ(ChangedPixels(sign, x - 300, y - 38, x - 96, y - 4), 0) << "nothing left of the box";
}

// A champion NPC hovered shows its box: the restaurant champion of its kind in a bubble.
TEST_F(SceneViewTest, AHoveredChampionNpcShowsItsChampionInABubble) {
  CGameWnd* view = OpenView();
  CSimpleCharacter* npc = AddFigure(2002, 20, 22, kNodeNpc, 0, "餐厅资金排行");
  ChampionEntry entry{};
  std::memcpy(entry.restaurantName, "好味道", 6);
  std::memcpy(entry.ownerName, "张三", 4);
  entry.value = 5000;
  entry.category = 1;
  g_RestaurantData.m_champions[1] = entry;
  // The world draws the bubble with its frame while the pointer rests on the NPC.
  root_->m_pHoverWnd = view;
  root_->m_nPointerX = 700;
  root_->m_nPointerY = 100;
  DrawView(view);
  const std::vector<DWORD> before = Snapshot();
  root_->m_nPointerX = 414;
  root_->m_nPointerY = 354;
  DrawView(view);
  ASSERT_EQ(root_->HoveredObjectId(), 2002u);
  // Three lines of 12 pixels: 4 x 3 cells of 32 x 16 over the plate's point.
  const int x = npc->m_nPlateX, y = npc->m_nPlateY - 32;
  EXPECT_EQ(Pixel(x, y - 24), Expand4444(0xFFFD)) << "the bubble's card";
  EXPECT_GT(ChangedPixels(before, x - 64, y - 48, x + 64, y), 128 * 48 / 2);
  EXPECT_EQ(ChangedPixels(before, x - 64, y - 80, x + 64, y - 50), 0);

  g_RestaurantData.m_champions.clear();
  DrawView(view);
  ASSERT_EQ(root_->HoveredObjectId(), 2002u);
  EXPECT_EQ(ChangedPixels(before, x - 64, y - 48, x + 64, y), 0) << "no champion known, no box";
}

TEST_F(SceneViewTest, NpcsWaitTheirFramePeriodAndDrawOnlyIdleAndWalk) {
  CGameWnd* view = OpenView();
  CSimpleCharacter* npc = AddFigure(2002, 20, 22, kNodeNpc, 0);
  npc->SetFramePeriod(12);
  for (int frame = 0; frame < 12; ++frame) {
    DrawView(view);
    EXPECT_EQ(npc->m_nPlateX, 0) << frame;
  }
  DrawView(view);
  EXPECT_EQ(npc->m_nPlateX, 384 + 32);
  npc->m_nPlateX = 0;
  npc->m_action.kind = kActAttack;
  DrawView(view);
  EXPECT_EQ(npc->m_nPlateX, 0) << "an NPC in attack is not drawn";
}

TEST_F(SceneViewTest, AfterImagesTrailByDirectionAndACycleOf0DoesNotDivide) {
  CGameWnd* view = OpenView();
  CSimpleCharacter* monster = AddFigure(2001, 18, 20, kNodeMonster, 100);
  DrawView(view);
  FigureDrawParams params{};
  params.drawMode = kDrawFull;
  params.looks = &monster->m_record.looks;
  params.area = &monster->m_drawArea;
  params.light = 0xFFFFFFFF;
  params.direction = 2;
  params.afterImage = 95;
  graphic_->ClearScreen(nullptr, kBackground);
  view->DrawFadeShadow(400, 300, params, kit::kShadowKey);
  // Nine copies, 24 pixels apart to the left: the farthest at 400 - 216.
  const RECT box = ChangedBox(0, 0, 800, 600);
  EXPECT_EQ(box.left, 400 - 216 + kit::kMonster.left - 96);
  EXPECT_EQ(box.right, 400 - 24 + kit::kMonster.left + kit::kMonster.width - 96);
  EXPECT_EQ(params.afterImage, 9 % 4) << "(95 / 10) mod the cycle";
  EXPECT_EQ(params.light, 0xFFFFFFFFu) << "restored";
  EXPECT_EQ(params.drawMode, kDrawFull);

  params.afterImage = 95;
  view->DrawFadeShadow(400, 300, params, kit::kShadowKeyNoCycle);
  EXPECT_EQ(params.afterImage, 0);
  graphic_->ClearScreen(nullptr, kBackground);
  view->DrawFadeShadow(400, 300, params, 99);
  EXPECT_EQ(ChangedBox(0, 0, 800, 600).right, 0) << "a key without a row draws nothing";
}

TEST_F(SceneViewTest, HpBarsStayWithinTheirFrame) {
  for (float fraction : {1.5f, 1.0f}) {
    Blank();
    DrawHpBar(400, 300, fraction, 0);
    const RECT box = ChangedBox(300, 200, 500, 400);
    EXPECT_EQ(box.left, 400 - 24) << fraction;
    EXPECT_EQ(box.right, 400 + 24) << fraction;
  }
  Blank();
  DrawHpBar(400, 300, 0.5f, 1);
  EXPECT_EQ(Pixel(400 - 10, 300 - 18), Expand4444(0xF2F2));
  EXPECT_NE(Pixel(400 + 10, 300 - 18), Expand4444(0xF2F2));
}

// The bars over the figures need the setting, the helper's bar flag and an arena state at once.
TEST_F(SceneViewTest, HpBarsShowWithTheSettingAndTheBarFlagInTheArenaOnly) {
  CGameWnd* view = OpenView();
  CSimpleCharacter* monster = AddFigure(2001, 18, 20, kNodeMonster, 100);
  monster->m_record.barValue = 100;
  monster->m_record.sideMark = 1;
  const struct {
    BYTE setting;
    bool flag;
    BYTE pkState;
    bool bars;
  } cases[] = {{1, true, 21, true}, {0, true, 21, false}, {1, false, 21, false}, {1, true, 0, false},
               {1, false, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.setting) + " " + std::to_string(c.flag) + " " + std::to_string(c.pkState));
    g_pGameData->GetConfig().m_bShowHP = c.setting;
    g_pSelfData->m_helper.SetStatus(8, c.flag);
    g_pSelfData->m_character.m_record.pkState = c.pkState;
    DrawView(view);
    ASSERT_NE(monster->m_nPlateX, 0);
    EXPECT_EQ(Pixel(monster->m_nPlateX - 10, monster->m_nPlateY - 18) == Expand4444(0xF2F2), c.bars);
  }
}

// A monster's attack and hurt sounds start once as the action reaches its first frame, though
// that frame lasts two world frames at the doubled rate.
TEST_F(SceneViewTest, AMonstersActionSoundsOnceAtTheDoubledRate) {
  FakeAudio audio;
  g_pGameData->GetConfig().m_nFrameControl = 2;
  CGameWnd* view = OpenView();
  CSimpleCharacter* monster = AddFigure(2001, 18, 20, kNodeMonster, 100);
  const auto count = [](const std::string& log, const std::string& mark) {
    int found = 0;
    for (std::size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1)) ++found;
    return found;
  };
  struct Case {
    int kind;
    const char* sound;
  };
  for (const Case c : {Case{kActAttack, "at(3,701,"}, Case{kActHurt, "at(3,702,"}}) {
    SCOPED_TRACE(c.kind);
    SNextAction action{};
    action.kind = c.kind;
    monster->m_action.Start(&action, 1, 0, 0);
    audio.Take();
    for (int frame = 0; frame < monster->m_action.frameCount; ++frame) {
      view->DealCharacter();
      view->DrawMonster(400, 300, monster);
    }
    const std::string log = audio.Take();
    EXPECT_EQ(count(log, c.sound), 1) << log;
    if (c.kind == kActHurt) {
      EXPECT_EQ(count(log, "at(10,64,"), 1) << log;
    }
  }
}

// An NPC's idle talk: its lines in turn, an empty line a pause that still moves on, and a first
// line however long the client has been running.
TEST_F(SceneViewTest, AnNpcsIdleTalkPausesOnAnEmptyLineAndGoesOn) {
  CGameWnd* view = OpenView();
  g_pClientData->m_npcTalkMgr.Parse("[老张\nstr=甲|乙|\nstart=0\ntime=1000~1001\n");
  for (const std::uint64_t start : {std::uint64_t{500000}, std::uint64_t{0x90000000}}) {
    SCOPED_TRACE(start);
    now = start;
    CSimpleCharacter* npc = AddFigure(static_cast<DWORD>(2010 + (start >> 28)), 24, 24, kNodeNpc, 1, "老张");
    std::vector<std::string> said;
    for (int turn = 0; turn < 6; ++turn) {
      npc->m_talk[0] = '\0';
      view->IsTalkShown(npc);
      said.emplace_back(npc->m_talk);
      now += 1000;
    }
    // Whichever line comes first, the three take their turns, the empty one a silent turn.
    std::vector<std::string> turn(said.begin(), said.begin() + 3);
    std::sort(turn.begin(), turn.end());
    EXPECT_EQ(turn, (std::vector<std::string>{"", "甲", "乙"})) << ::testing::PrintToString(said);
    EXPECT_TRUE(std::equal(said.begin(), said.begin() + 3, said.begin() + 3)) << ::testing::PrintToString(said);
  }
}

TEST_F(SceneViewTest, TalkIsShownForItsLifeInABubbleOfAtLeastTwoByTwoCells) {
  CGameWnd* view = OpenView();
  CCharacter& self = g_pSelfData->m_character;
  std::strcpy(self.m_talk, "hi");
  self.m_nBubbleWidth = 20;
  self.m_nBubbleHeight = 16;
  self.m_dwTalkTick = static_cast<DWORD>(now) - 4999;
  EXPECT_TRUE(view->IsTalkShown(nullptr));
  self.m_dwTalkTick = static_cast<DWORD>(now) - 5000;
  EXPECT_FALSE(view->IsTalkShown(nullptr));
  self.m_talk[0] = static_cast<char>(0xF9);
  EXPECT_TRUE(view->IsTalkShown(nullptr)) << "0xF9 stays 10 s";
  self.m_dwTalkTick = static_cast<DWORD>(now) - 10000;
  EXPECT_FALSE(view->IsTalkShown(nullptr));

  // A dead monster's talk disappears; a pet stall hides its talk.
  CSimpleCharacter* monster = AddFigure(2001, 18, 20, kNodeMonster, 100);
  monster->m_dwTalkTick = static_cast<DWORD>(now);
  EXPECT_TRUE(view->IsTalkShown(monster));
  monster->m_action.kind = kActDeath;
  EXPECT_FALSE(view->IsTalkShown(monster));
  CSimpleCharacter* pet = AddFigure(2003, 22, 22, kNodePet, 1);
  pet->m_dwTalkTick = static_cast<DWORD>(now);
  pet->m_record.state = 0x80000;
  EXPECT_FALSE(view->IsTalkShown(pet));
  // The NPC the player talks to keeps its bubble down.
  CSimpleCharacter* npc = AddFigure(2004, 24, 24, kNodeNpc, 1);
  npc->m_dwTalkTick = static_cast<DWORD>(now);
  EXPECT_TRUE(view->IsTalkShown(npc));
  TalkRecord().SetNpcId(2004);
  EXPECT_FALSE(view->IsTalkShown(npc));
  TalkRecord().SetNpcId(2001);
  EXPECT_TRUE(view->IsTalkShown(npc));
  TalkRecord().SetNpcId(0);

  // A 20-pixel one-line text: a 2 x 2 bubble of 32 x 16 cells over the tail point.
  Blank();
  view->DrawTalkEx(400, 300, "hi\0\0", 0xFF000000, 20, 16, false, 0, 0);
  const RECT box = ChangedBox(200, 150, 600, 350);
  EXPECT_EQ(box.left, 400 - 2 * 16 + 32);
  EXPECT_EQ(box.top, 300 - 2 * 16 - 16);
  EXPECT_EQ(box.right, 400 + 2 * 32);
}

TEST_F(SceneViewTest, RainAndCellLightsInTheFrame) {
  auto weather = std::make_unique<CWeather>();
  auto light = std::make_unique<CLight>();
  g_pWeather = weather.get();
  g_pLight = light.get();
  light->Resize(800, 600, 16);
  light->Enable(false);
  weather->Init(800, 600);
  CGameWnd* view = OpenView();
  grid_->GetCell(21, 22)->dwObject = 0x02000000 | (1u << 20) | (3u << 16);
  SRand(7);
  DrawView(view);
  const std::vector<DWORD> clear = Snapshot();
  EXPECT_GE(graphic_->GetLightCount(), 1) << "the light spot went to the renderer";
  weather->SetType(1);
  for (int i = 0; i < 8; ++i) DrawView(view);
  int falling = 0;
  for (int i = 0; i < weather->GetParticleCount(); ++i) falling += weather->GetParticle(i).life > 12;
  EXPECT_GT(falling, 0);
  EXPECT_GT(ChangedPixels(clear, 0, 0, 800, 600), 0) << "rain lines over the map";
  g_pWeather = nullptr;
  g_pLight = nullptr;
}

TEST_F(SceneViewTest, ViewPointConversionsAreInverse) {
  CGameWnd* view = OpenView();
  DrawView(view);
  int sx = 0, sy = 0;
  TileToScreen(20, 20, 0, 0, sx, sy);
  EXPECT_EQ(sx, 384);
  EXPECT_EQ(sy, 320);
  WorldToScreen(20 * 64 + 5, 20 * 32 + 7, sx, sy);
  EXPECT_EQ(sx, 389);
  EXPECT_EQ(sy, 327);
  float wx = 0, wy = 0;
  ScreenToWorld(sx, sy, wx, wy);
  EXPECT_FLOAT_EQ(wx, 20 * 64 + 5);
  EXPECT_FLOAT_EQ(wy, 20 * 32 + 7);
}

}  // namespace

namespace {

// The sample map's sea: the tides rise only on water, one row out from the shore, and roll
// toward it (direction 0, up the map); the land above the shore starts none.
TEST_F(SceneViewTest, TheSampleMapsTidesRiseOnTheWaterAtTheShore) {
  ASSERT_TRUE(grid_->LoadMap("101"));
  int sources = 0;
  for (int y = 0; y < grid_->GetHeight(); ++y) {
    for (int x = 0; x < grid_->GetWidth(); ++x) {
      const MapCell* cell = grid_->GetCell(x, y);
      ASSERT_NE(cell, nullptr);
      const DWORD tide = cell->dwObject >> 16 & 0xFF;
      if ((cell->dwObject >> 24) != 0 || (tide & 0x80) == 0) continue;
      ++sources;
      SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
      EXPECT_EQ(cell->wGroundTile, kit::kWaterTile) << "on the water";
      const MapCell* above = grid_->GetCell(x, y - 1);
      const MapCell* twoAbove = grid_->GetCell(x, y - 2);
      ASSERT_TRUE(above != nullptr && twoAbove != nullptr);
      EXPECT_TRUE(above->wGroundTile != kit::kWaterTile || twoAbove->wGroundTile != kit::kWaterTile)
          << "within a row of the shore";
      EXPECT_EQ(tide & 7, 0u) << "rolling toward the shore";
    }
  }
  EXPECT_GT(sources, 0);
}

}  // namespace
