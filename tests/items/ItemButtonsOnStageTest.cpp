// Buttons and slots of the item windows under the pointer where their windows open on the game
// stage, on the kit's whole installation.
#include <string>
#include <vector>

#include "items/CharPackWndS.h"
#include "items/CtrlGoodIcon.h"
#include "items/MagicCrystalWnd.h"
#include "items/NewPackWnd.h"
#include "items/OtherPlayerWndQ.h"
#include "items/PackStyleHelper.h"
#include "items/SafePackWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "support/GameStageRig.h"
#include "trade/HotSaleWnds.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/MsgBoxS.h"
#include "ui/MultiLineTip.h"

namespace {

constexpr WORD kCrystalMessage = 867;
constexpr int kCmdInspection = 4392;
constexpr int kCmdNewPack = 4360;

class ItemButtonsOnStage : public stagetest::GameStageRig {
 protected:
  void TearDown() override {
    g_PackStyleHelper.SetClassic(false);
    for (CGoodRecord& good : CCtrlGoodIcon::PackRecords(COtherPlayerWndQ::kEquipPack)) good.Clear(0);
    GameStageRig::TearDown();
  }
  // A click on the middle of a slot's icon, and whether the icon took its press.
  bool PressReaches(CCtrlGoodIcon* icon) {
    icon->m_bPressed = 0;
    ClickOn(icon);
    Frame();
    return icon->m_bPressed != 0;
  }
};

TEST_F(ItemButtonsOnStage, CrystalUpgradeSpinsFromItsStartButton) {
  // A plain upgrade (op 1 at +10): the attribute pairs travel in the header around the id.
  Handle(kCrystalMessage, {}, 0x020C000A, 0x000E, 0x0010, 1);
  auto* window = Opened<CMagicCrystalInfoWnd>();
  ASSERT_NE(window, nullptr);
  FrameWithPicturesLoaded();
  EXPECT_EQ(window->GetBonus(1), 2);
  ClickOn(window->m_pStart);
  Frame();
  EXPECT_FALSE(window->m_pStart->m_bShow);
  EXPECT_EQ(window->GetSpin().GetState(), CCrystalSpin::kCounting);
}

// The inspected player wears no hat but a good in the hat's paired slot (11), and nothing in
// the bracelet slot 9 or its pair 10: a press at the hat's place reaches the paired good, at
// the bracelet's place the bracelet slot itself.
TEST_F(ItemButtonsOnStage, InspectionSlotsTakeThePressWhereTheirGoodsShow) {
  CGoodRecord& cap = CCtrlGoodIcon::FindPackHead(COtherPlayerWndQ::kEquipPack)[11];
  cap.SetId(40);
  cap.SetStdMode(15);
  cap.SetCount(1);
  auto* window = OpenBy<COtherPlayerWndQ>(kCmdInspection);
  ASSERT_NE(window, nullptr);
  FrameWithPicturesLoaded();
  EXPECT_FALSE(window->GetSlotIcon(10)->m_bShow);
  EXPECT_TRUE(window->GetSlotIcon(4)->m_bShow);
  EXPECT_TRUE(PressReaches(window->GetSlotIcon(11)));
  EXPECT_TRUE(PressReaches(window->GetSlotIcon(9)));
}

// The style button of the new bag opens the classic bag in its place, with the hot-sale
// pop-up beside it as beside the bag it replaced.
TEST_F(ItemButtonsOnStage, TheBagStyleSwitchKeepsTheHotSalePopUp) {
  g_PackStyleHelper.SetClassic(false);
  auto* bag = OpenBy<CNewPackWnd>(kCmdNewPack);
  ASSERT_NE(bag, nullptr);
  FrameWithPicturesLoaded();
  ASSERT_NE(Find<CHotSaleItemWnd>(), nullptr);
  ClickOn(bag->Parts().m_pStyleButton);
  Frame();
  Frame();
  EXPECT_EQ(Find<CNewPackWnd>(), nullptr);
  EXPECT_NE(Find<CCharPackWndS>(), nullptr);
  EXPECT_NE(Find<CHotSaleItemWnd>(), nullptr);
}

// The pointer resting on kitchenware in the bag shows the kitchenware panel with its name and
// the level it asks of the employee, in place of an item tip; on a sword it shows the item tip.
TEST_F(ItemButtonsOnStage, KitchenwareInTheBagDescribesItselfUnderThePointer) {
  g_PackStyleHelper.SetClassic(false);
  CGoodRecord& pan = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag)[0];
  pan.SetId(70);
  pan.SetStdMode(62);
  pan.SetCount(1);
  pan.SetName("铁锅");
  CGoodRecord& sword = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag)[1];
  sword.SetId(71);
  sword.SetStdMode(21);
  sword.SetCount(1);
  sword.SetName("短剑");
  auto* bag = OpenBy<CNewPackWnd>(kCmdNewPack);
  ASSERT_NE(bag, nullptr);
  FrameWithPicturesLoaded();
  auto panelHas = [](const std::string& text) {
    for (const TextLine& line : g_MultiLineTip.GetLines())
      for (const TextSegment& segment : line.segments)
        if (segment.text.find(text) != std::string::npos) return true;
    return false;
  };
  RestOn(bag->BagGrid()[0]);
  EXPECT_TRUE(panelHas("铁锅"));
  EXPECT_TRUE(panelHas("需要员工等级:"));
  EXPECT_TRUE(HoverTipLines().empty());
  RestOn(bag->BagGrid()[1]);
  EXPECT_FALSE(panelHas("铁锅"));
  const std::vector<std::string> lines = HoverTipLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.front().find("短剑"), std::string::npos);
  pan.SetId(0);
  sword.SetId(0);
}

// The binding form typed into as the player fills it: a long name and a long e-mail address are
// taken whole (only the mobile number has a limit) and sent whole once the confirmation is
// answered.
class SafeBoxFormOnStage : public stagetest::GameStageRig {
 protected:
  SafeBoxFormOnStage() { openBoxes_ = true; }
};

TEST_F(SafeBoxFormOnStage, ALongNameAndMailAddressAreTypedAndSentWhole) {
  auto* form = OpenBy<CSafePackInfoWnd>(CSafePackInfoWnd::kCommand);
  ASSERT_NE(form, nullptr);
  // Twenty characters of a name, 40 bytes; a mailbox of 74 bytes; a mobile number a digit too long.
  const std::string name = "欧阳端木上官司马慕容诸葛皇甫尉迟公孙轩辕";
  const std::string mail = "a.very.long.mailbox.name.for.the.binding.form@example-mail-provider.com.cn";
  const std::u8string typed[] = {u8"欧阳端木上官司马慕容诸葛皇甫尉迟公孙轩辕", u8"139123456789",
                                 u8"a.very.long.mailbox.name.for.the.binding.form@example-mail-provider.com.cn"};
  for (int field = 0; field < CSafePackInfoWnd::kFields; ++field) {
    ClickOn(form->GetEdit(field));
    TypeText(typed[field]);
  }
  ASSERT_EQ(name.size(), 40u);
  EXPECT_EQ(form->GetEdit(0)->GetText(), name);
  EXPECT_STREQ(form->GetEdit(1)->GetText(), "13912345678");
  EXPECT_EQ(form->GetEdit(2)->GetText(), mail);
  ClickOn(form->m_pOk);
  Frame();
  const std::vector<CCtrlMsgBoxS*> boxes = g_MsgBoxMgr.GetOpenBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  ClickOn(boxes[0]->m_pOkButton);
  Frame();
  const std::vector<Sent> sent = SentOf(290);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body, name + '\0' + "13912345678" + '\0' + mail);
}

}  // namespace
