// Item moves driven through the item icons against the scripted game server: a bag good onto
// an equipment slot, a split part onto an empty bag cell, "全部使用" of a stack, and the good
// of a refused move given back.
#include "items/CtrlGoodIcon.h"
#include "platform/Time.h"
#include "support/ProtocolFixture.h"
#include "world/SelfHelper.h"

using namespace testserver;

namespace {

class ItemsEndToEnd : public ProtocolTest {
 protected:
  CCtrlGoodIcon* Icon(int pack, int slot) {
    auto* icon = new CCtrlGoodIcon;
    root_->AddControl(icon, -1);
    icon->Create(root_.get(), 100, 100, pack, slot);
    return icon;
  }
  static CGoodRecord& Put(int pack, int slot, DWORD id, WORD stdMode, WORD count, WORD shape = 0) {
    CGoodRecord& good = CCtrlGoodIcon::FindPackHead(pack)[slot];
    good.SetId(id);
    good.SetStdMode(stdMode);
    good.SetCount(count);
    good.SetShape(shape);
    return good;
  }
  // Waits for the server to have received n messages, then lets the helper's 500 ms pass.
  bool Received(std::size_t n) {
    return PumpPastHold([&] { return server_->Received().size() >= n; });
  }
  std::string Errors() const { return ServerErrors(); }
};

TEST_F(ItemsEndToEnd, MovesSplitsAndUseReachTheServerByteForByte) {
  StartServer(LoadScript("items_moves.script"));
  g_pGameNet->Connect(0, false);  // a non-blocking connect: done on its event
  ASSERT_TRUE(Pump([&] { return server_->Connections() == 1; })) << Errors();

  // A bag good onto an equipment slot; the server refuses and the good comes back.
  Put(1, 5, 21, 10, 1);
  Icon(1, 5)->TackMouse();
  Icon(4, 0)->TackMouse();
  ASSERT_TRUE(Received(1)) << Errors();
  CCtrlGoodIcon::ReturnItems(-1, 0);
  bool back = false;
  for (int slot = 0; slot < CCtrlGoodIcon::FindPackMax(47); ++slot) back |= CCtrlGoodIcon::FindPackHead(47)[slot].Wire().id == 21;
  EXPECT_TRUE(back);
  EXPECT_EQ(CCtrlGoodIcon::Mouse().state, 0);
  EXPECT_FALSE(g_pSelfData->m_helper.CheckSubmit());

  // Two pieces of a stack of 8 onto an empty cell.
  CGoodRecord& stack = Put(1, 3, 8, 255, 8);
  CCtrlGoodIcon::SplitOnMouse(&stack, 1, 3, 2);
  Icon(1, 10)->TackMouse();
  ASSERT_TRUE(Received(2)) << Errors();
  g_pSelfData->m_helper.EndSubmit();  // the server's answer ends the pending move

  // "全部使用" of a usable stack.
  Put(1, 7, 30, 268, 5, 60);
  Icon(1, 7)->OperateGood(CCtrlGoodIcon::kOpUseAll);
  ASSERT_TRUE(Received(3)) << Errors();

  g_pGameNet->Close(0);
  ASSERT_TRUE(server_->WaitDone(5000));
  EXPECT_TRUE(server_->Errors().empty()) << Errors();
}

}  // namespace
