// The treasure grid and the hundred grid: replies as the server sends them, the windows' clicks
// and their refusals, the automatic last cell, the restart, the interlude and the roulette.
#include <algorithm>
#include <set>

#include "support/MiniGameFixture.h"
#include "events/HundredGridWnd.h"
#include "events/TreasureGridWnd.h"
#include "gamedata/StaticData.h"
#include "gamedata/TalkServices.h"
#include "items/PetPicture.h"
#include "net/Tlv.h"
#include "render/Texture.h"
#include "support/KitFigures.h"
#include "ui/ToolkitRender.h"
#include "ui/ButtonS.h"
#include "ui/richtext/TextContext.h"
#include "world/Character.h"

namespace minigametest {
namespace {

constexpr int kGrid = 1799;
constexpr int kHundred = 256;
// The kit's cover of a closed treasure cell and its face colour.
constexpr int kCoverPicture = 7743;
constexpr DWORD kCoverColour = rendertest::Expand4444(0xF86A);

class TreasureGrid : public MiniGameTest {
 protected:
  CTreasureGridWnd* OpenGrid() { return Open<CTreasureGridWnd>(); }
  // The ops of the grid requests sent so far.
  std::vector<int> GridOps() const {
    std::vector<int> ops;
    for (const auto* r : Requests(kGrid)) ops.push_back(r->header.value & 0xFF);
    return ops;
  }
  void Click(CTreasureGridWnd* window, int cell) {
    root_->ClickOn(window->GetCellButton(cell));
  }
  // A reply through the game control's handler, as it arrives.
  void Reply(WORD subCode, const std::string& body) {
    const std::string message = Message(kGrid, subCode, body);
    control_->MSG_GridResult(message.data(), static_cast<int>(message.size()));
  }
  static std::string Prize(DWORD id) { return Entry(1, Wire(id, 200)); }
  static std::string Bomb() { return Entry(1, Wire(99, 300, CTreasureGridMgr::kBombTemplate)); }
  static DWORD CellItem(int cell) { return At(CTreasureGridMgr::kCellPack, cell).Wire().id; }
  static DWORD PrizeItem(int slot) { return At(CTreasureGridMgr::kPrizePack, slot).Wire().id; }
};

TEST_F(TreasureGrid, OneClickIsOutstandingUntilItsReplyOrFiveSeconds) {
  CTreasureGridWnd* window = OpenGrid();
  EXPECT_EQ(GridOps(), (std::vector<int>{0}));
  Click(window, 4);
  Click(window, 5);  // before the reply: refused
  now_ += 5000;
  Click(window, 5);  // exactly five seconds: still waiting
  EXPECT_EQ(GridOps(), (std::vector<int>{0, 1}));
  now_ += 1;
  Click(window, 5);  // the unanswered click is forgotten
  EXPECT_EQ(GridOps(), (std::vector<int>{0, 1, 1}));
  Reply(1, Prize(11));
  EXPECT_EQ(CellItem(5), 11u);  // the pending click is the only one left: cell 5
  EXPECT_EQ(CellItem(4), 0u);
}

TEST_F(TreasureGrid, ReplyWithoutPendingClickOrWithOtherSubCodeIsDropped) {
  OpenGrid();
  Reply(1, Prize(11));
  Reply(0, Bomb());
  EXPECT_TRUE(g_TreasureGridMgr.GetRevealed().empty());
  EXPECT_FALSE(g_TreasureGridMgr.ParseData("short", 5));
}

TEST_F(TreasureGrid, BombReplyFillsFreeCellsFromEightDownAndRestartsThreeSecondsLater) {
  CTreasureGridWnd* window = OpenGrid();
  Click(window, 2);
  Reply(1, Prize(21));
  Click(window, 8);
  std::string body = Bomb();
  for (DWORD id = 30; id < 37; ++id) body += Prize(id);
  Reply(0, body);
  EXPECT_EQ(CellItem(2), 21u);
  EXPECT_EQ(CellItem(8), 99u);  // the bomb in the clicked cell
  // The remaining prizes from cell 7 downwards, cell 2 skipped.
  const int order[] = {7, 6, 5, 4, 3, 1, 0};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(CellItem(order[i]), 30u + i) << order[i];
  ASSERT_EQ(window->GetEffects().size(), 9u);
  EXPECT_EQ(window->GetEffects()[1].cell, 8);
  EXPECT_EQ(window->GetEffects()[1].anims.size(), 2u);  // 3982 then 3981
  EXPECT_EQ(window->GetEffects()[2].anims.size(), 1u);
  EXPECT_TRUE(window->IsEnded());
  EXPECT_EQ(PrizeItem(0), 0u);  // the last prizes change only when the next game starts

  now_ += 3000;
  DrawFrame();
  EXPECT_TRUE(window->IsEnded());
  now_ += 1;
  DrawFrame();
  EXPECT_FALSE(window->IsEnded());
  EXPECT_EQ(GridOps(), (std::vector<int>{0, 1, 1, 0}));
  for (int cell = 0; cell < 9; ++cell) {
    EXPECT_EQ(CellItem(cell), 0u);
    EXPECT_NE(window->GetCellButton(cell)->m_bShow, 0);
  }
  EXPECT_EQ(PrizeItem(0), 21u);
  EXPECT_EQ(PrizeItem(1), 0u);
}

TEST_F(TreasureGrid, AfterEightPrizesTheLastCellOpensByItself) {
  CTreasureGridWnd* window = OpenGrid();
  for (int cell = 0; cell < 8; ++cell) {
    Click(window, cell);
    Reply(1, Prize(40 + static_cast<DWORD>(cell)));
  }
  EXPECT_EQ(GridOps().size(), 10u);  // the start, eight clicks and the automatic one
  EXPECT_EQ(g_TreasureGridMgr.PendingCount(), 1u);
  Reply(1, Prize(48));
  EXPECT_EQ(CellItem(8), 48u);
  EXPECT_TRUE(window->IsEnded());  // nine revealed: the game is over
}

TEST_F(TreasureGrid, ClosingKeepsThePrizesWonSoFar) {
  CTreasureGridWnd* window = OpenGrid();
  Click(window, 0);
  Reply(1, Prize(51));
  Click(window, 1);
  Reply(1, Prize(52));
  Close(window);
  EXPECT_EQ(PrizeItem(0), 51u);
  EXPECT_EQ(PrizeItem(1), 52u);
  EXPECT_EQ(PrizeItem(2), 0u);
  EXPECT_EQ(CellItem(0), 0u);
  // Closing again before any prize keeps them; leaving the game forgets them.
  window = OpenGrid();
  Close(window);
  EXPECT_EQ(PrizeItem(0), 51u);
  LeaveGameData();
  EXPECT_EQ(PrizeItem(0), 0u);
}

TEST_F(TreasureGrid, AnEntryShorterThanItsRecordEndsTheReply) {
  CTreasureGridWnd* window = OpenGrid();
  Click(window, 3);
  std::string cut = Entry(1, Wire(60, 1).substr(0, 100));
  Reply(0, Bomb() + cut + Prize(61));
  EXPECT_EQ(g_TreasureGridMgr.GetRevealed().size(), 1u);
  EXPECT_EQ(CellItem(8), 0u);
}

TEST_F(TreasureGrid, RefusalAlertNamesTheReason) {
  OpenGrid();
  self_->m_character.m_record.couponPoints = 500;
  Reply(2, "");
  self_->m_character.m_record.couponPoints = 499;
  Reply(2, "");
  const std::vector<std::string> alerts = TakeAlerts();
  ASSERT_EQ(alerts.size(), 2u);
  EXPECT_EQ(alerts[0], "藏宝格游戏目前处于关闭状态，具体开放时间请您留意官方公告！");
  EXPECT_EQ(alerts[1].rfind("您的点券余额不足5点点券，无法进行藏宝格游戏。请登陆", 0), 0u);
}

// The grid as drawn: every cell under its cover until the prize of the clicked one arrives,
// then that cell open and the others still covered.
TEST_F(TreasureGrid, TheWonCellIsUncoveredAndTheOthersStayCovered) {
  textures_->GetTexImm(0, 3, kCoverPicture, 2);
  CTreasureGridWnd* window = OpenGrid();
  const auto covered = [&](int cell) {
    const POINT p = CTreasureGridWnd::CellPos(cell);
    return Pixel(window->m_nScreenX + p.x + 3, window->m_nScreenY + p.y + 3) == kCoverColour;
  };
  const auto draw = [&] {
    graphic_->ClearScreen(nullptr, rendertest::kBackground);
    window->Draw();
    window->DrawTop();
  };
  Click(window, 1);
  draw();
  EXPECT_TRUE(covered(0));
  EXPECT_TRUE(covered(1)) << "no prize yet";
  Reply(1, Prize(70));
  for (int i = 0; i < 3; ++i) {
    now_ += 40;
    draw();
  }
  EXPECT_FALSE(covered(1));
  EXPECT_TRUE(covered(0));
  EXPECT_TRUE(covered(8));
}

// ---- The hundred grid ----

class HundredGrid : public MiniGameTest {
 protected:
  void SetUp() override {
    MiniGameTest::SetUp();
    PutShaped(3, 500, 268, 6, 22);  // a digging voucher
  }
  static std::string BoardItem(WORD cell, const char* name, DWORD id) {
    std::string data(reinterpret_cast<const char*>(&cell), 2);
    std::string owner(16, '\0');
    std::memcpy(owner.data(), name, std::min<std::size_t>(std::strlen(name), 16));
    data += owner + Wire(id, 10);
    std::string item;
    TlvAppend(item, 1, data.data(), data.size());
    return item;
  }
  void Reply(WORD subCode, const std::string& body) {
    const std::string message = Message(kHundred, subCode, body);
    g_HundredGridMgr.ParseMsg(message.data(), static_cast<int>(message.size()));
  }
  std::string DigReply(WORD cell, int items) {
    std::string body(reinterpret_cast<const char*>(&cell), 2);
    for (int i = 0; i < items; ++i) {
      const std::string wire = Wire(800 + static_cast<DWORD>(i), 10);
      TlvAppend(body, 1, wire.data(), wire.size());
    }
    return body;
  }
  std::vector<std::pair<int, int>> HundredOps() const {
    std::vector<std::pair<int, int>> ops;
    for (const auto* r : Requests(kHundred)) ops.emplace_back(r->Byte(6), r->header.at8);
    return ops;
  }
  CHundredGridMgr& Grid() { return g_HundredGridMgr; }
};

TEST_F(HundredGrid, CheckClickByStateAndCell) {
  std::string body = BoardItem(5, "Hero", 1) + BoardItem(6, "Other", 2);
  CHundredGridMgr::SetOpenRequest(true);
  CHundredGridMgr::SetBoardExists(true);
  Reply(2, body);
  struct Case {
    int cell;
    int expected;
  } cases[] = {{4, CHundredGridMgr::kAllowed}, {5, CHundredGridMgr::kOwnOpened}, {6, CHundredGridMgr::kOtherOpened},
               {-1, CHundredGridMgr::kBadCell}, {100, CHundredGridMgr::kBadCell}};
  for (const Case& c : cases) EXPECT_EQ(Grid().CheckClick(c.cell), c.expected) << c.cell;
  Reply(1, DigReply(7, 17));
  EXPECT_EQ(Grid().CheckClick(4), CHundredGridMgr::kBusy);
}

TEST_F(HundredGrid, BoardReplyNeedsTheOpenRequestAndSkipsBadItems) {
  Reply(2, BoardItem(5, "Hero", 1));
  EXPECT_EQ(Grid().GetGridState(5), 0);
  EXPECT_TRUE(FindCommand(4444) == nullptr);

  CHundredGridMgr::SetOpenRequest(true);
  std::string shortItem;
  TlvAppend(shortItem, 1, "abc", 3);
  Reply(2, BoardItem(100, "Hero", 2) + shortItem + BoardItem(99, "Hero", 3) + BoardItem(0, "Someone", 4));
  ASSERT_NE(FindCommand(4444), nullptr);  // the board is opened first
  EXPECT_EQ(FindCommand(4444)->first, 1);
  EXPECT_EQ(Grid().GetGridState(99), CHundredGridMgr::kOwn);
  EXPECT_EQ(Grid().GetGridState(0), CHundredGridMgr::kOther);
  EXPECT_EQ(At(CHundredGridMgr::kCellPack, 99).Wire().id, 3u);
}

TEST_F(HundredGrid, DigReplyFillsPrizeAndRouletteAndStartsTheInterlude) {
  auto* board = Open<CHundredGridWnd>();
  Reply(1, DigReply(42, 20));
  EXPECT_EQ(Grid().GetCurGrid(), 42);
  EXPECT_EQ(Grid().GetSubState(), CHundredGridMgr::kInterlude);
  EXPECT_EQ(At(CHundredGridMgr::kWonPack, 0).Wire().id, 800u);
  EXPECT_EQ(At(CHundredGridMgr::kRoulettePack, 15).Wire().id, 816u);  // items past 17 are ignored
  EXPECT_TRUE(board->InInterlude());
  now_ += 2001;
  DrawFrame();
  EXPECT_FALSE(board->InInterlude());
  EXPECT_EQ(Grid().GetSubState(), CHundredGridMgr::kPrizeShown);
  const itemstest::Command* open = nullptr;
  for (const itemstest::Command& c : root_->commands)
    if (c.code == 4445) open = &c;
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->first, 1);
}

TEST_F(HundredGrid, DigsAndTheirRefusals) {
  auto* board = Open<CHundredGridWnd>();
  board->DoClick(10);
  EXPECT_EQ(HundredOps(), (std::vector<std::pair<int, int>>{{1, 10}}));
  EXPECT_EQ(Grid().GetCurGrid(), 10);

  // While the prize window is open a dig only raises it.
  Reply(1, DigReply(10, 17));
  now_ += 2001;
  DrawFrame();
  board->DoClick(11);
  board->DoRandomClick();
  EXPECT_EQ(HundredOps().size(), 1u);
  EXPECT_EQ(TakeAlerts(), (std::vector<std::string>{"本轮还未结束，请继续", "本轮还未结束，请继续"}));

  Reply(3, "");  // the prize is taken: the prize window closes
  EXPECT_EQ(Grid().GetSubState(), CHundredGridMgr::kNoSub);
  At(CCtrlGoodIcon::kPackWholeBag, 3).SetId(0);
  board->DoClick(12);
  EXPECT_EQ(HundredOps().size(), 1u);
  EXPECT_EQ(TakeAlerts().size(), 1u);  // the voucher question
}

// An exchange closes the prize window with reply 3 and the next result follows at once: when
// that result comes in before the closed window has gone, the window's going leaves it standing.
TEST_F(HundredGrid, APrizeWindowClosedByTheServerLeavesTheNextResultStanding) {
  Open<CHundredGridWnd>();
  Reply(1, DigReply(10, 17));
  now_ += 2001;
  DrawFrame();
  auto* prize = Open<CHundredGridSubWnd>();
  Reply(3, "");
  prize->Msg(CHundredGridMgr::kPrizeId, CHundredGridMgr::kCloseKeep, 0);
  Reply(1, DigReply(10, 17));
  Close(prize);
  EXPECT_EQ(Grid().GetCurGrid(), 10);
  EXPECT_EQ(Grid().GetSubState(), CHundredGridMgr::kInterlude);
  EXPECT_EQ(At(CHundredGridMgr::kWonPack, 0).Wire().id, 800u);
  EXPECT_EQ(At(CHundredGridMgr::kRoulettePack, 0).Wire().id, 801u);
  EXPECT_TRUE(HundredOps().empty()) << "nothing is given up";
}

TEST_F(HundredGrid, ClosingTheBoardWithACurrentCellGivesItUp) {
  auto* board = Open<CHundredGridWnd>();
  CHundredGridMgr::SetOpenRequest(true);
  board->DoClick(33);
  Close(board);
  EXPECT_EQ(HundredOps().back(), (std::pair<int, int>{5, 33}));
  EXPECT_FALSE(CHundredGridMgr::IsOpenRequest());
  EXPECT_FALSE(CHundredGridMgr::BoardExists());
}

TEST_F(HundredGrid, RouletteStopsOnSlotZeroAndExchangesOnlyAfterwards) {
  for (unsigned seed : {1u, 7u, 12345u}) {
    SCOPED_TRACE(seed);
    SRand(seed);
    requests_.clear();
    Grid().SetCurGrid(20);
    auto* prize = Open<CHundredGridSubWnd>();
    EXPECT_EQ(prize->GetOrder(prize->GetTarget()), 0);
    prize->DoChange();
    EXPECT_TRUE(prize->IsRunning());
    EXPECT_TRUE(HundredOps().empty());
    ASSERT_TRUE(RunUntil(prize, [&] { return !prize->IsRunning(); }, 30000, 20, true));
    EXPECT_EQ(prize->GetLight(), prize->GetTarget());
    EXPECT_EQ(HundredOps(), (std::vector<std::pair<int, int>>{{4, 20}}));
    Close(prize);
  }
}

// The cheer picture holds its first frame until the light rests on the prize, then plays.
TEST_F(HundredGrid, TheCheerPlaysOnlyWhileTheLightRestsOnThePrize) {
  Grid().SetCurGrid(20);
  auto* prize = Open<CHundredGridSubWnd>();
  ITexture* cheer = textures_->GetTexImm(0, 3, 7757, 2);  // the interface package
  ASSERT_NE(cheer, nullptr);
  ASSERT_GT(cheer->GetFrameCount(), 1);
  prize->DoChange();
  std::set<int> before, resting;
  // Each pass is a whole frame of the renderer, whose frame count steps animated pictures.
  const auto frame = [&] {
    graphic_->EndFrame(nullptr, nullptr);
    graphic_->BeginFrame(nullptr, rendertest::kBackground);
    DrawFrame();
  };
  ASSERT_TRUE(RunUntil(prize, [&] {
    frame();
    (prize->GetPhase() == 3 ? resting : before).insert(cheer->GetCurFrame());
    return !prize->IsRunning();
  }, 30000, 20, true));
  EXPECT_EQ(before, std::set<int>{0});
  EXPECT_GT(resting.size(), 1u);
  frame();
  prize->DrawTop();
  EXPECT_EQ(cheer->GetCurFrame(), 0);
  Close(prize);
}

TEST_F(HundredGrid, AnnouncementLinesReachTheBoard) {
  auto* board = Open<CHundredGridWnd>();
  ASSERT_TRUE(TalkServices().hundredGridMsg);
  TalkServices().hundredGridMsg(2, "公告", 0, 0, nullptr, 0);
  EXPECT_NE(board->GetBoard(), nullptr);
  Close(board);
  EXPECT_FALSE(TalkServices().hundredGridMsg);
}

// The hundred grid's pictures: pet goods show their pets, and the interlude plays a pet figure.
class HundredGridPictures : public HundredGrid {
 protected:
  static void SetUpTestSuite() { install_ = std::make_unique<KitInstall>(WritePictureFiles); }
  void SetUp() override {
    HundredGrid::SetUp();
    textures_->GetTexImm(0, 3, PetGoodPicture(kKitPetKind), 2);
  }
  void DrawWindow(CControl* window) {
    graphic_->ClearScreen(nullptr, rendertest::kBackground);
    window->Draw();
    window->DrawTop();
  }
  // Whether the kit's pet shows with its picture's corner at a window point.
  bool PetAt(const CControl* window, int x, int y) {
    return rendertest::Near(Pixel(window->m_nScreenX + x + kKitPetMiddle.x, window->m_nScreenY + y + kKitPetMiddle.y),
                            kKitPetColour, 12);
  }
  static void MakePet(CGoodRecord& good, WORD stdMode) {
    EditWire(good, [stdMode](GoodWire& wire) {
      wire.StdMode = stdMode;
      wire.Looks = kKitPetKind;
    });
  }
};

TEST_F(HundredGridPictures, PetGoodsShowTheirPetsOverTheirIcons) {
  auto* board = Open<CHundredGridWnd>();
  CHundredGridMgr::SetOpenRequest(true);
  Reply(2, BoardItem(6, "Hero", 1) + BoardItem(7, "Hero", 2));
  MakePet(Grid().CellItems()[6], 0);  // a good with the pet's picture number that is no pet
  MakePet(Grid().CellItems()[7], 250);
  DrawWindow(board);
  const POINT six = CHundredGridWnd::CellPos(6), seven = CHundredGridWnd::CellPos(7);
  EXPECT_FALSE(PetAt(board, six.x + 5 - 11, six.y + 5 - 11));
  EXPECT_TRUE(PetAt(board, seven.x + 5 - 11, seven.y + 5 - 11));

  Reply(1, DigReply(7, 17));
  MakePet(*Grid().WonItem(), 250);
  MakePet(Grid().RouletteItems()[0], 250);
  auto* prize = Open<CHundredGridSubWnd>();
  DrawWindow(prize);
  EXPECT_TRUE(PetAt(prize, 31 - 11, 350 - 11));
  for (int position = 0; position < CHundredGridSubWnd::kRing; ++position) {
    const POINT p = CHundredGridSubWnd::RingPos(position);
    EXPECT_EQ(PetAt(prize, p.x - 11, p.y - 11), prize->GetOrder(position) == 0) << position;
  }
  Close(prize);
  Close(board);
}

TEST_F(HundredGridPictures, TheInterludePlaysAPetFigureOfTheKindTheClockPicks) {
  KitClientData clientData;
  namespace kit = datakit::world;
  for (int kind = 1; kind <= 8; ++kind) PreloadFigure(*textures_, kFilePets, kind, kPetsPerFile, kPetImages);
  auto* board = Open<CHundredGridWnd>();
  now_ = 1002;  // (1002 & 7) + 1: kind 3
  Reply(1, DigReply(42, 17));
  ASSERT_TRUE(board->InInterlude());
  DrawWindow(board);
  // The figure's frame stands at (screen centre - (120, 100)); the kit's pet lies in it at
  // its box, beside the interlude's dimmed screen and area picture.
  const int left = tk::ScreenWidth() / 2 - 120 + kit::kPet.left;
  const int top = tk::ScreenHeight() / 2 - 100 + kit::kPet.top;
  const kit::FigureCode three = *std::find_if(std::begin(kit::kInterludePets), std::end(kit::kInterludePets),
                                              [](const kit::FigureCode& pet) { return pet.code == 3; });
  EXPECT_TRUE(rendertest::Near(Pixel(left + 8, top + 8), rendertest::Expand4444(three.colour), 12))
      << std::hex << Pixel(left + 8, top + 8);
  Close(board);
}

}  // namespace
}  // namespace minigametest
