// The sample world's hundred grid with the real client: the board shows who dug which cell, a
// dig spends a voucher and brings the prize window, and the prize taken lands in the bag; an
// exchange spends another voucher for the roulette's first item; a prize given up is lost but
// its cell stays the player's. The treasure grid's cells give the world's prizes into the bag
// until the bomb ends the game. Straight from the world: what it refuses to answer.
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <cstring>
#include <string>

#include "events/HundredGridMgr.h"
#include "events/HundredGridWnd.h"
#include "events/MiniGameLink.h"
#include "events/TreasureGridMgr.h"
#include "events/TreasureGridWnd.h"
#include "net/Tlv.h"
#include "platform/Time.h"
#include "support/RecordedWorldOutput.h"
#include "support/SampleWorldFixture.h"
#include "support/TempDir.h"

using namespace testserver;

namespace {

constexpr long kVoucher = 2301;
constexpr WORD kGrid = 256;

class SampleWorldGrid : public SampleWorld {
 protected:
  void SetUp() override {
    SampleWorld::SetUp();
    InstallMiniGameLink();
    std::strcpy(g_pSelfData->m_character.m_record.texts.name, "Hero");
    platform::SetTickSource([this] { return offset_.load(); });
  }
  void TearDown() override {
    root_->DestroyChildren();
    if (g_pGameNet != nullptr) g_pGameNet->Close(0);
    platform::SetTickSource(nullptr);
    g_HundredGridMgr = CHundredGridMgr();
    CHundredGridMgr::SetOpenRequest(false);
    ProtocolTest::TearDown();
  }

  template <typename Window>
  Window* Auto(int id) const {
    CCtrlWindowSAuto** slot = root_->FindAutoWndSlot(id);
    return slot != nullptr ? dynamic_cast<Window*>(*slot) : nullptr;
  }
  CHundredGridWnd* Board() const { return Auto<CHundredGridWnd>(CHundredGridMgr::kBoardId); }
  CHundredGridSubWnd* Prize() const { return Auto<CHundredGridSubWnd>(CHundredGridMgr::kPrizeId); }

  // What the HUD's button does: the board asked for, and opened by its answer.
  CHundredGridWnd* OpenBoard() {
    CHundredGridMgr::SetOpenRequest(true);
    g_pGameControl->SEND_OperHundredGrid(0, 0);
    EXPECT_TRUE(Pump([&] { return Board() != nullptr; })) << ServerErrors();
    return Board();
  }
  // Moves the clock on a frame at a time until `done`; with `realMs`, each frame also lets that
  // much real time pass, for what the world sends by its own clock.
  bool Advance(const std::function<bool()>& done, DWORD realMs = 0) {
    for (int i = 0; i < 3000; ++i) {
      if (done()) return true;
      offset_ += 40;
      root_->Draw();
      root_->DrawTop();
      Pump([realMs] { return realMs == 0; }, std::max<DWORD>(realMs, 5));
    }
    return done();
  }
  // A dig of the cell (-1: the server's choice), through the interlude to the prize window.
  CHundredGridSubWnd* Dig(CHundredGridWnd* board, int cell) {
    if (cell < 0) {
      board->DoRandomClick();
    } else {
      board->DoClick(cell);
    }
    EXPECT_TRUE(Pump([&] { return board->InInterlude(); })) << ServerErrors();
    EXPECT_TRUE(Advance([&] { return Prize() != nullptr; })) << ServerErrors();
    return Prize();
  }
  // The prize window is gone and the world has told the board about the cell.
  bool Settled(int cell) {
    return Advance([&] {
      return Prize() == nullptr && g_HundredGridMgr.GetSubState() == CHundredGridMgr::kNoSub &&
             g_HundredGridMgr.GetGridState(cell) == CHundredGridMgr::kOwn;
    });
  }
  void Leave() {
    g_pGameNet->Close(0);
    ASSERT_TRUE(server_->WaitDone(3000));
    EXPECT_TRUE(server_->Errors().empty()) << ServerErrors();
  }

  std::atomic<std::uint64_t> offset_{1000000};
};

TEST_F(SampleWorldGrid, TheBoardShowsWhoDugAndADigsPrizeLandsInTheBag) {
  ASSERT_TRUE(EnterWorld(LoadWorld())) << ServerErrors();
  const std::string voucher = Gbk("挖宝凭证");
  const std::string bluePotion = Gbk("蓝药水");
  ASSERT_EQ(CountInBag(voucher.c_str()), 3);
  const int potionsBefore = CountInBag(bluePotion.c_str());
  CHundredGridWnd* board = OpenBoard();
  ASSERT_NE(board, nullptr);
  for (const int cell : {0, 6, 37, 88}) EXPECT_EQ(g_HundredGridMgr.GetGridState(cell), CHundredGridMgr::kOther) << cell;
  EXPECT_EQ(g_HundredGridMgr.GetGridState(12), CHundredGridMgr::kClosed);
  EXPECT_STREQ(g_HundredGridMgr.CellItems()[37].Wire().name, Gbk("布衣").c_str());
  EXPECT_FALSE(g_HundredGridMgr.CellItems()[37].IsEmpty());

  CHundredGridSubWnd* prize = Dig(board, 12);
  ASSERT_NE(prize, nullptr);
  EXPECT_EQ(g_HundredGridMgr.GetCurGrid(), 12);
  EXPECT_EQ(g_HundredGridMgr.WonItem()->Wire().name, bluePotion);
  EXPECT_EQ(g_HundredGridMgr.WonItem()->Wire().count, 2);
  for (int slot = 0; slot < CHundredGridMgr::kRouletteSlots; ++slot)
    EXPECT_FALSE(g_HundredGridMgr.RouletteItems()[slot].IsEmpty()) << "an icon shows every prize " << slot;
  EXPECT_FALSE(g_HundredGridMgr.WonItem()->IsEmpty());
  EXPECT_EQ(g_HundredGridMgr.RouletteItems()[0].Wire().name, Gbk("红药水")) << "the next prize heads the roulette";
  EXPECT_EQ(CountInBag(voucher.c_str()), 2) << "the dig spent a voucher";

  prize->DoReceive();
  ASSERT_TRUE(Settled(12)) << ServerErrors();
  EXPECT_EQ(CountInBag(bluePotion.c_str()), potionsBefore + 2);
  EXPECT_STREQ(g_HundredGridMgr.CellItems()[12].Wire().name, bluePotion.c_str());
  Leave();
}

TEST_F(SampleWorldGrid, AnExchangeSpendsAVoucherForTheRoulettesFirstAndAGiveUpLosesThePrize) {
  std::shared_ptr<CWorld> world = LoadWorld();
  ASSERT_TRUE(EnterWorld(world)) << ServerErrors();
  const std::string voucher = Gbk("挖宝凭证");
  const std::string redPotion = Gbk("红药水");
  const int redBefore = CountInBag(redPotion.c_str());
  CHundredGridWnd* board = OpenBoard();
  ASSERT_NE(board, nullptr);

  // The server's choice is the first closed cell.
  CHundredGridSubWnd* prize = Dig(board, -1);
  ASSERT_NE(prize, nullptr);
  EXPECT_EQ(g_HundredGridMgr.GetCurGrid(), 1);
  prize->DoChange();
  ASSERT_TRUE(Advance([&] { return !prize->IsRunning(); }));
  ASSERT_TRUE(Pump([&] { return CountInBag(voucher.c_str()) == 1; })) << "the exchange spent a voucher";
  // The exchange closes the prize window; the cell's result comes again with the new prize and a
  // roulette of its own, shown after the interlude.
  ASSERT_TRUE(Advance(
      [&] {
        return g_HundredGridMgr.GetSubState() == CHundredGridMgr::kPrizeShown && Prize() != nullptr &&
               g_HundredGridMgr.WonItem()->Wire().name == redPotion;
      },
      5))
      << ServerErrors();
  prize = Prize();
  EXPECT_EQ(g_HundredGridMgr.GetCurGrid(), 1);
  EXPECT_EQ(g_HundredGridMgr.WonItem()->Wire().count, 3);
  EXPECT_EQ(g_HundredGridMgr.RouletteItems()[0].Wire().name, Gbk("木剑")) << "the prize after it heads the new roulette";
  prize->DoReceive();
  ASSERT_TRUE(Settled(1)) << ServerErrors();
  EXPECT_EQ(CountInBag(redPotion.c_str()), redBefore + 3) << "the roulette's first, not the dig's prize";
  EXPECT_EQ(CountInBag(Gbk("蓝药水").c_str()), 3);

  // The last voucher: the prize window closed with a give-up.
  prize = Dig(board, 50);
  ASSERT_NE(prize, nullptr);
  const int held = static_cast<int>(world->State().goods.Held().size());
  prize->Msg(CHundredGridMgr::kPrizeId, CHundredGridMgr::kCloseGiveUp, 0);
  ASSERT_TRUE(Settled(50)) << ServerErrors();
  EXPECT_EQ(CountInBag(voucher.c_str()), 0);
  EXPECT_EQ(static_cast<int>(world->State().goods.Held().size()), held) << "nothing given";
  Leave();
}

WorldMessage GridRequest(BYTE op, WORD value) { return WorldMessage{MsgHeader{0, kGrid, op, value, 0}, {}}; }

int Vouchers(const CWorld& world) {
  int count = 0;
  for (const HeldGood& good : world.State().goods.Held())
    if (good.item == kVoucher) count += good.count;
  return count;
}

TEST(SampleWorldGridRules, WhatTheGridLeavesUnanswered) {
  // One voucher for one dig, and a bag that is full once the voucher's slot holds a stack of two.
  std::string bag = "carry item=2301 count=2 slot=0\n";
  for (int slot = 1; slot < CWorldGoods::PackSlots(CWorldGoods::kBagPack); ++slot)
    bag += "carry item=2003 slot=" + std::to_string(slot) + "\n";
  TempInstall install;
  const std::filesystem::path folder = install.Root() / "world";
  std::filesystem::copy(testpaths::SourceDir() / "tools/testserver/world", folder, std::filesystem::copy_options::recursive);
  std::ofstream(folder / "bag.world", std::ios::trunc) << bag;
  std::string error;
  const std::unique_ptr<CWorld> world = CWorld::Load(folder.string(), &error);
  ASSERT_NE(world, nullptr) << error;

  CRecordedOutput out;
  EXPECT_FALSE(world->Handle(GridRequest(1, 0), out)) << "Ann's cell";
  EXPECT_FALSE(world->Handle(GridRequest(1, 100), out)) << "off the board";
  EXPECT_FALSE(world->Handle(GridRequest(3, 5), out)) << "no dig to take";
  EXPECT_FALSE(world->Handle(GridRequest(9, 5), out)) << "no such operation";
  EXPECT_TRUE(out.sent.empty());

  ASSERT_TRUE(world->Handle(GridRequest(1, 5), out));
  EXPECT_EQ(Vouchers(*world), 1);
  EXPECT_FALSE(world->Handle(GridRequest(1, 7), out)) << "one dig at a time";
  EXPECT_FALSE(world->Handle(GridRequest(3, 7), out)) << "another cell's prize";
  out.sent.clear();
  EXPECT_TRUE(world->Handle(GridRequest(3, 5), out));
  EXPECT_TRUE(out.sent.empty()) << "a full bag keeps the prize waiting";
  ASSERT_TRUE(world->Handle(GridRequest(5, 5), out)) << "the prize waits to be given up";
  ASSERT_EQ(out.sent.size(), 2u);
  EXPECT_EQ(out.sent[0].header.at6, 3) << "the prize window closes";
  EXPECT_EQ(out.sent[1].header.at6, 2) << "the cell shows as dug";

  ASSERT_TRUE(world->Handle(GridRequest(2, 0), out)) << "the last voucher";
  EXPECT_TRUE(world->Handle(GridRequest(5, 1), out));
  EXPECT_EQ(Vouchers(*world), 0);
  EXPECT_FALSE(world->Handle(GridRequest(1, 9), out)) << "no voucher";
  EXPECT_FALSE(world->Handle(GridRequest(4, 9), out)) << "no dig to exchange";
}

TEST(SampleWorldGridRules, EachExchangeBringsTheRoulettesFirstWithARouletteOfItsOwn) {
  std::string error;
  const std::unique_ptr<CWorld> world = CWorld::Load((testpaths::SourceDir() / "tools/testserver/world").string(), &error);
  ASSERT_NE(world, nullptr) << error;
  // The prize and the roulette's first of a reply 1, by item name.
  const auto prizes = [](const CRecordedOutput& out) {
    std::pair<std::string, std::string> names;
    for (const WorldMessage& m : out.sent) {
      if (m.header.id != kGrid || m.header.at6 != 1) continue;
      std::vector<TlvView> items;
      TlvSplitBuffer(reinterpret_cast<const BYTE*>(m.body.data()) + 2, m.body.size() - 2, items);
      EXPECT_EQ(items.size(), 17u);
      if (items.size() < 2) continue;
      names.first = reinterpret_cast<const GoodWire*>(items[0].data)->name;
      names.second = reinterpret_cast<const GoodWire*>(items[1].data)->name;
    }
    return names;
  };
  // An exchange: the prize window closes at once, the new result comes a moment later.
  const auto exchange = [&](CRecordedOutput& out) {
    if (!world->Handle(GridRequest(4, 20), out)) return false;
    EXPECT_EQ(out.sent.back().header.at6, 3) << "the prize window closes";
    EXPECT_EQ(prizes(out).first, "") << "not yet";
    EXPECT_FALSE(world->Handle(GridRequest(3, 20), out)) << "nothing to take meanwhile";
    world->Tick(WorldClock::now() + std::chrono::seconds(1), out);
    return true;
  };
  CRecordedOutput dig, first, second, none;
  ASSERT_TRUE(world->Handle(GridRequest(1, 20), dig));
  EXPECT_EQ(prizes(dig), std::make_pair(Gbk("蓝药水"), Gbk("红药水")));
  ASSERT_TRUE(exchange(first));
  EXPECT_EQ(prizes(first), std::make_pair(Gbk("红药水"), Gbk("木剑")));
  ASSERT_TRUE(exchange(second)) << "as long as vouchers last";
  EXPECT_EQ(prizes(second), std::make_pair(Gbk("木剑"), Gbk("布衣")));
  EXPECT_EQ(Vouchers(*world), 0);
  EXPECT_FALSE(world->Handle(GridRequest(4, 20), none)) << "no voucher left";
  EXPECT_TRUE(world->Handle(GridRequest(3, 20), none)) << "the last prize taken";
}

// grid.world's chests: two red potions, a blue potion, three radishes, then the bomb. The window
// starts a game as it opens; each cell clicked brings the next prize into its cell and the bag,
// and the fourth the bomb, which ends the game.
TEST_F(SampleWorldGrid, TheTreasureGridsCellsGiveTheChestsIntoTheBagUntilTheBomb) {
  ASSERT_TRUE(EnterWorld(LoadWorld())) << ServerErrors();
  const std::string radish = Gbk("萝卜");
  const int radishes = CountInBag(radish.c_str());
  root_->Msg(CTreasureGridWnd::kId, 2, 0);  // the package bubble's 藏宝格 link
  auto* grid = Auto<CTreasureGridWnd>(CTreasureGridWnd::kId);
  ASSERT_NE(grid, nullptr);
  const struct {
    int cell;
    const char* prize;
  } opened[] = {{4, "红药水"}, {0, "蓝药水"}, {8, "萝卜"}};
  for (const auto& o : opened) {
    SCOPED_TRACE(o.cell);
    grid->Msg(kNtClicked, 0, CtrlParam(grid->GetCellButton(o.cell)));
    ASSERT_TRUE(Pump([&] { return !g_TreasureGridMgr.IsCellClosed(o.cell); })) << ServerErrors();
    ASSERT_FALSE(g_TreasureGridMgr.GetWon().empty());
    EXPECT_STREQ(g_TreasureGridMgr.GetWon().back().good.Wire().name, Gbk(o.prize).c_str());
  }
  ASSERT_TRUE(Pump([&] { return CountInBag(radish.c_str()) == radishes + 3; })) << "the prizes go to the bag";
  grid->Msg(kNtClicked, 0, CtrlParam(grid->GetCellButton(2)));
  ASSERT_TRUE(Pump([&] { return !g_TreasureGridMgr.IsCellClosed(2); })) << ServerErrors();
  EXPECT_EQ(g_TreasureGridMgr.GetRevealed().back().kind, TreasureGridRecord::kBomb);
  EXPECT_EQ(g_TreasureGridMgr.GetWon().size(), 3u);
  Leave();
}

// The package windows' ask for the treasure grid's notice, told once.
TEST(SampleWorldGridRules, TheTreasureGridsNoticeAnswersThePackageWindowsOnly) {
  std::shared_ptr<CWorld> world = LoadSampleWorld();
  ASSERT_NE(world, nullptr);
  CRecordedOutput out;
  ASSERT_TRUE(world->Handle(WorldMessage{MsgHeader{3, 1799, 0, 0, 0}, {}}, out));
  ASSERT_EQ(out.sent.size(), 1u);
  EXPECT_EQ(out.sent[0].header.id, 1799);
  EXPECT_EQ(out.sent[0].header.at6, 4);
  const std::string& body = out.sent[0].body;
  ASSERT_GT(body.size(), 4u);
  EXPECT_EQ(body.back(), '\0');
  EXPECT_EQ(body.substr(3, body.size() - 4), "藏宝格开放啦！九个格子里藏着八件奖品和一颗炸弹。") << "the text from the body's byte 3";
  out.sent.clear();
  ASSERT_TRUE(world->Handle(WorldMessage{MsgHeader{3, 1799, 0, 0, 0}, {}}, out)) << "the bag opened again";
  EXPECT_TRUE(out.sent.empty()) << "told once";
}

}  // namespace
