// Where goods go when they go back, on the root window of the game: a shop's goods to the
// shop's list (the buy list closed with a basket and a shop good on the mouse, the mall opened
// with a shop good on the mouse, a split into a full basket), a split part onto its own stack,
// a good dropped to the ground into the bag once after a refusal or the lapse, a good held in
// place for a merge taken into the client buffer once; the tutorials told of goods put down;
// and answers and drops that change nothing.
#include <string>
#include <vector>

#include "ItemMessages.h"
#include "gamedata/GameData.h"
#include "items/CtrlSplitWndQ.h"
#include "items/GoodInFlight.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "quests/NewbieGuide.h"
#include "support/DebugOutput.h"
#include "support/ItemsFixture.h"
#include "support/RootPointer.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/MsgBoxS.h"
#include "world/AutoPlay.h"
#include "world/Character.h"
#include "world/GameWnd.h"
#include "world/SelfHelper.h"

namespace itemstest {
namespace {

constexpr int kBagPack = 47;
constexpr int kShop = 18;
constexpr int kBasketPack = 13;

// The game's root window in the world, with an NPC's goods list of four entries.
class GoodsBack : public ItemsTest {
 protected:
  void SetUp() override {
    ItemsTest::SetUp();
    Shop().resize(4);
    self_->m_character.m_record.money = 100000;
    main_ = std::make_unique<CMainWnd>();
    g_pControl = main_.get();
    main_->Msg(kCmdStageInGame, 0, 0);
  }
  void TearDown() override {
    main_.reset();
    g_pControl = root_.get();
    ItemsTest::TearDown();
  }

  void Deliver(const std::string& message) { control_->GCL_DoMsg(message.data(), static_cast<int>(message.size())); }
  // Pieces of a good in a pack.
  static int Pieces(int pack, DWORD id) {
    int pieces = 0;
    for (const CGoodRecord& good : CCtrlGoodIcon::PackRecords(pack))
      if (!good.IsEmpty() && good.Wire().id == id) pieces += good.GetMoveCount();
    return pieces;
  }
  // Pieces of a good wherever the client shows it to the player as theirs.
  int OwnPieces(DWORD id) const {
    int pieces = 0;
    for (int pack : {kBagPack, 4, 7, kBasketPack, 40}) pieces += Pieces(pack, id);
    if (Mouse().state != 0 && Mouse().good.Wire().id == id) pieces += Mouse().good.GetMoveCount();
    const CSelfHelper::SubmitRecord& flight = self_->m_helper.GetSubmit();
    if (self_->m_helper.IsSubmitting() && !flight.goodInPlace && flight.good.Wire().id == id)
      pieces += flight.good.GetMoveCount();
    return pieces;
  }
  // Presses OK on the message box the root window shows.
  static void PressOk() {
    CCtrlMsgBoxS* box = g_MsgBoxMgr.GetTopMsgBox();
    ASSERT_NE(box, nullptr);
    box->Msg(kNtClicked, 0, CtrlParam(box->m_pOkButton));
  }

  // The NPC's goods list where the program keeps it, behind pack 18.
  static std::vector<CGoodRecord>& Shop() { return TalkRecord().m_goodsMenu; }
  std::unique_ptr<CMainWnd> main_;
};

TEST_F(GoodsBack, TheBuyListClosedGivesTheShopItsGoodsBack) {
  Make(Shop()[0], {.id = 9, .stdMode = 255, .count = 5, .price = 10});
  Make(Shop()[1], {.id = 12, .stdMode = 10, .count = 2, .price = 30});
  main_->Msg(781, 1, 0);
  ASSERT_EQ(CCtrlGoodIcon::PackMode(kBasketPack), 9) << "the buy list is open";
  Icon(kShop, 0)->TackMouse();  // the whole stack
  Icon(kBasketPack, 0)->ReserveItem();
  ASSERT_EQ(Pieces(kBasketPack, 9), 5);
  Icon(kShop, 1)->TackMouse();  // one piece of a single good, still on the mouse
  ASSERT_EQ(Shop()[1].Wire().count, 1);

  main_->Msg(781, 0, 0);
  EXPECT_EQ(Pieces(kShop, 9), 5);
  EXPECT_EQ(Shop()[0].Wire().id, 9u) << "back in its own place";
  EXPECT_EQ(Pieces(kShop, 12), 2);
  EXPECT_EQ(OwnPieces(9) + OwnPieces(12), 0) << "nothing of the shop's is the player's";
  EXPECT_EQ(CCtrlGoodIcon::PackCount(kBasketPack), 0);
  EXPECT_EQ(Mouse().state, 0);
}

TEST_F(GoodsBack, OpeningTheMallGivesAShopPartOnTheMouseBack) {
  Make(Shop()[2], {.id = 9, .stdMode = 255, .count = 8, .price = 10});
  CCtrlGoodIcon::SplitOnMouse(&Shop()[2], kShop, 2, 3);
  main_->Msg(876, 1, 0);
  EXPECT_EQ(Pieces(kShop, 9), 8);
  EXPECT_EQ(OwnPieces(9), 0);
  EXPECT_EQ(Mouse().state, 0);
}

// A split into a full basket: the part goes back onto its stack, whether the stack is a shop's
// or the player's own in the resource bag.
TEST_F(GoodsBack, ASplitIntoAFullBasketPutsThePartBackOnItsStack) {
  struct Case {
    const char* name;
    int pack;
    int slot;
  };
  for (const Case c : {Case{"shop stack", kShop, 1}, Case{"own stack", 7, 2}}) {
    SCOPED_TRACE(c.name);
    CGoodRecord& stack = c.pack == kShop ? Shop()[static_cast<std::size_t>(c.slot)] : At(c.pack, c.slot);
    Make(stack, {.id = 30, .stdMode = 400, .count = 8, .price = 5});
    CCtrlGoodIcon::PackCount(kBasketPack) = CCtrlGoodIcon::FindPackMax(kBasketPack);
    main_->Msg(CCtrlGoodIcon::kCmdSplitDialog, static_cast<WPARAM>(c.slot) << 16 | static_cast<WPARAM>(c.pack),
               reinterpret_cast<LPARAM>(&stack));
    auto* dialog = static_cast<CCtrlSplitWndQ*>(main_->m_pSplitWnd);
    ASSERT_NE(dialog, nullptr);
    main_->Msg(CCtrlGoodIcon::kCmdSplitLimit, 8, CCtrlSplitWndQ::kTargetBasket);
    dialog->GetEdit()->SetText("3");
    dialog->Msg(kNtClicked, 0, CtrlParam(dialog->GetOkButton()));
    EXPECT_EQ(stack.Wire().id, 30u);
    EXPECT_EQ(stack.Wire().count, 8);
    EXPECT_EQ(Pieces(kBagPack, 30), 0) << "the bag gets nothing";
    EXPECT_EQ(Mouse().state, 0);
    main_->Draw();  // the closed dialog goes
    stack.SetId(0);
  }
}

// A good let go over the world view: straight to the ground with the drop alert off, after the
// furniture question, or after the drop alert's OK. A dropped good is only in flight; refused or
// left without an answer it shows once, in its bag slot.
TEST_F(GoodsBack, AGoodDroppedToTheGroundShowsOnceAfterARefusalOrTheLapse) {
  struct Case {
    const char* name;
    WORD stdMode;
    bool alert;
    bool refused;  // else it lapses
  };
  const Case cases[] = {
      {"plain good, refused", 10, false, true},
      {"plain good, lapsed", 10, false, false},
      {"furniture after its question, refused", CGoodRecord::kFurnitureStdMode, false, true},
      {"furniture after its question, lapsed", CGoodRecord::kFurnitureStdMode, false, false},
      {"plain good after the drop alert's OK, refused", 10, true, true},
  };
  auto* world = static_cast<CGameWnd*>(main_->m_pGameWnd);
  ASSERT_NE(world, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    requests_.clear();
    NextMove();
    g_pGameData->GetConfig().m_bDropGoodAlert = c.alert ? 1 : 0;
    Put(kBagPack, 3, {.id = 40, .stdMode = c.stdMode, .count = 1});
    Icon(kBagPack, 3)->TackMouse();
    CRootPointer(*main_).ClickIn(*world, 400, 300);
    if (c.alert || c.stdMode == CGoodRecord::kFurnitureStdMode) {
      PressOk();
      main_->Draw();  // the answered box goes
    }
    EXPECT_EQ(Mouse().state, 0) << "the mouse lets the good go";
    EXPECT_EQ(OwnPieces(40), 1);
    ASSERT_EQ(RequestIds(), std::vector<int>{1000});
    EXPECT_EQ(requests_[0].Byte(7), CGameControl::kPackGround);
    ASSERT_FALSE(GetAutoPlay().GetPicked().empty());
    EXPECT_EQ(GetAutoPlay().GetPicked().back().id, 40) << "the assistant heard of it";
    if (c.refused)
      Deliver(Message(601, 40, static_cast<WORD>(1 | CGameControl::kPackGround << 8), 0, 1));
    else
      now_ += CGoodInFlight::kLapse;
    self_->m_helper.CheckSubmit();
    EXPECT_EQ(OwnPieces(40), 1);
    EXPECT_EQ(At(kBagPack, 3).Wire().id, 40u);
    EXPECT_EQ(Mouse().state, 0);
  }
}

// The client buffer takes a good that waits in its slot for a merge from that slot, once; freed,
// the buffer gives it back once.
TEST_F(ItemsTest, TheBufferTakesAGoodHeldForAMergeOnce) {
  Put(1, 0, {.id = 8, .stdMode = 255, .count = 5});
  Put(1, 1, {.id = 9, .stdMode = 255, .count = 3});
  Icon(1, 0)->TackMouse();
  Icon(1, 1)->TackMouse();
  ASSERT_EQ(RequestIds(), std::vector<int>{4112});
  ASSERT_TRUE(self_->m_helper.GetSubmit().goodInPlace);
  const auto pieces = [&] {
    int count = 0;
    for (int pack : {47, 40})
      for (const CGoodRecord& good : CCtrlGoodIcon::PackRecords(pack))
        if (good.Wire().id == 8) count += good.GetMoveCount();
    return count;
  };
  g_ClientGoodBufMgr.InitBuf(2, false);
  g_ClientGoodBufMgr.PutGood(8, false);
  EXPECT_TRUE(At(1, 0).IsEmpty()) << "the good leaves its slot";
  EXPECT_EQ(pieces(), 5);
  g_ClientGoodBufMgr.PutGood(8, false);
  EXPECT_EQ(g_ClientGoodBufMgr.GetCount(), 1);
  g_ClientGoodBufMgr.FreeBuf();
  EXPECT_EQ(pieces(), 5);
  EXPECT_EQ(At(1, 0).Wire().count, 5);
  CCtrlGoodIcon::ReturnItems(-1, 0);  // the merge is refused: the good was never away
  EXPECT_EQ(pieces(), 5);
}

// The tutorials hear of a good put down where a step waits for it: the main guide in the
// compose frame and in the bag, the house guide in the compose frame. A finished step is
// reported with the next key.
TEST_F(ItemsTest, TheTutorialsHearOfGoodsPutDown) {
  struct Case {
    const char* name;
    CNewbieGuide* guide;
    int key;
    int pack;
    WORD looks;
    int report;
  };
  self_->m_character.m_record.classId = 0;
  CMainGuide.SetStep(2);  // built for the class: the guide item is 533
  const Case cases[] = {
      {"compose frame", &CMainGuide, 25, 21, 1021, 834},
      {"the bag's first cell", &CMainGuide, 12, 1, 533, 834},
      {"the house's compose frame", &g_HomeGuide, 15, 21, 1379, 838},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextMove();
    CCtrlGoodIcon::PackMode(21) = 10;
    c.guide->SetStep(c.key);
    requests_.clear();
    Put(1, 5, {.id = 70, .stdMode = 10, .count = 1, .looks = c.looks});
    Icon(1, 5)->TackMouse();
    CCtrlGoodIcon* target = Icon(c.pack, 0);
    if (CCtrlGoodIcon::IsFixedSlotPack(c.pack))
      target->TackMouse();
    else
      target->ReserveItem();
    ASSERT_EQ(RequestIds(), std::vector<int>{c.report}) << "the step is done";
    EXPECT_EQ(requests_[0].header.at6, c.key + 1);
    CCtrlGoodIcon::ReturnItems(c.pack, 0);
    c.guide->Clear();
  }
}

// An answer for no request and a drop on a full basket change nothing and say so once.
TEST_F(GoodsBack, AnswersForNoRequestAndDropsOnAFullBasketChangeNothing) {
  Put(kBagPack, 0, {.id = 50, .stdMode = 255, .count = 4});
  game_->m_tradeData.m_bOpen = true;
  for (WORD id : {601, 675, 676, 677}) {
    SCOPED_TRACE(id);
    CapturedDebugOutput output;
    Deliver(Message(id, 50, static_cast<WORD>(1 | 4 << 8), 0, 1));
    EXPECT_EQ(CountOccurrences(output.Take(), "\n"), 1);
    EXPECT_EQ(Pieces(kBagPack, 50), 4);
    EXPECT_EQ(Mouse().state, 0);
  }
  game_->m_tradeData.m_bOpen = false;

  CCtrlGoodIcon::PackMode(kBasketPack) = 12;  // two goods fill it
  Put(kBasketPack, 0, {.id = 51, .stdMode = 10, .count = 1});
  Put(kBasketPack, 1, {.id = 52, .stdMode = 10, .count = 1});
  CCtrlGoodIcon::PackCount(kBasketPack) = 2;
  Icon(kBagPack, 0)->TackMouse();
  CapturedDebugOutput output;
  EXPECT_TRUE(Icon(kBasketPack, 2)->ReserveItem());
  EXPECT_EQ(CountOccurrences(output.Take(), "\n"), 1);
  EXPECT_EQ(Mouse().good.Wire().id, 50u) << "the good stays on the mouse";
  EXPECT_EQ(CCtrlGoodIcon::PackCount(kBasketPack), 2);
  EXPECT_TRUE(At(kBasketPack, 2).IsEmpty());
  EXPECT_TRUE(requests_.empty());
}

}  // namespace
}  // namespace itemstest
