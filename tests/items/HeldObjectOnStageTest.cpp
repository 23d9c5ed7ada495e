// What the player holds is drawn at the pointer on the game stage: a good picked up from the bag
// and the bag's gold, centred on the pointer above the world, until the good is put back or the
// package closes on the gold; a good let go over the world with the drop alert on, and the drop
// question answered.
#include <gtest/gtest.h>

#include <vector>

#include "items/CtrlGoodIcon.h"
#include "items/NewPackWnd.h"
#include "items/PackStyleHelper.h"
#include "support/GameStageRig.h"
#include "ui/ButtonS.h"
#include "ui/MsgBoxS.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

// A point over the world that no window covers, and the size of the kit's good and gold
// pictures.
constexpr POINT kAway{100, 400};
constexpr int kPictureSize = 40;

class HeldObjectOnStage : public stagetest::GameStageRig {
 protected:
  void SetUp() override {
    GameStageRig::SetUp();
    // A good in the bag's second slot (the first lies under the hot-sale strip beside the bag).
    CGoodRecord& slot = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag)[1];
    slot.SetId(31);
    slot.SetCount(1);
    slot.SetLooks(105);
    g_pSelfData->m_character.m_record.money = 500;
    g_PackStyleHelper.SetClassic(false);  // B opens the new package window
  }
  void TearDown() override {
    CCtrlGoodIcon::ClearMouse();
    GameStageRig::TearDown();
  }
  CNewPackWnd* OpenPackage() {
    PressKey('B');
    FrameWithPicturesLoaded();
    return Find<CNewPackWnd>();
  }
  // The pixels of the picture-sized square centred on the pointer at a point.
  std::vector<DWORD> AroundPointer(POINT at) {
    PointAt(at.x, at.y);
    FrameWithPicturesLoaded();
    std::vector<DWORD> pixels;
    for (int y = at.y - kPictureSize / 2; y < at.y + kPictureSize / 2; ++y)
      for (int x = at.x - kPictureSize / 2; x < at.x + kPictureSize / 2; ++x) pixels.push_back(Pixel(x, y));
    return pixels;
  }
  // How many of them differ from the square while nothing was held.
  int DrawnOver(const std::vector<DWORD>& empty, POINT at) {
    const std::vector<DWORD> now = AroundPointer(at);
    int changed = 0;
    for (std::size_t i = 0; i < now.size(); ++i) changed += now[i] != empty[i] ? 1 : 0;
    return changed;
  }
};

constexpr int kMostOfAPicture = kPictureSize * kPictureSize * 3 / 4;

TEST_F(HeldObjectOnStage, AGoodPickedUpFromTheBagIsDrawnAtThePointerUntilItIsPutBack) {
  CNewPackWnd* package = OpenPackage();
  ASSERT_NE(package, nullptr);
  const std::vector<DWORD> empty = AroundPointer(kAway);
  CCtrlGoodIcon* slot = package->BagGrid()[1];
  ClickOn(slot);
  ASSERT_EQ(CCtrlGoodIcon::Mouse().state, 1) << "the good hangs on the pointer";
  EXPECT_GT(DrawnOver(empty, kAway), kMostOfAPicture) << "its picture is drawn there";

  ClickOn(slot);
  ASSERT_EQ(CCtrlGoodIcon::Mouse().state, 0) << "the good is back in its slot";
  EXPECT_EQ(DrawnOver(empty, kAway), 0) << "nothing follows the pointer any more";
}

TEST_F(HeldObjectOnStage, TheBagsGoldIsDrawnAtThePointerUntilThePackageCloses) {
  CNewPackWnd* package = OpenPackage();
  ASSERT_NE(package, nullptr);
  const std::vector<DWORD> empty = AroundPointer(kAway);
  ClickOn(package->Parts().m_pGoldButton);
  EXPECT_GT(DrawnOver(empty, kAway), kMostOfAPicture);

  ClickOn(package->m_pCloseBtn);  // closing the package puts the gold back
  Frame();
  ASSERT_EQ(Find<CNewPackWnd>(), nullptr);
  EXPECT_EQ(DrawnOver(empty, kAway), 0);
}

// The drop question opens as the program opens it, for the player to answer.
class DropQuestionOnStage : public HeldObjectOnStage {
 protected:
  DropQuestionOnStage() { openBoxes_ = true; }
};

// A good carried out of the bag and let go over the world with the drop alert on: the question's
// Cancel and Escape put the good back into its slot and send nothing; its OK drops it.
TEST_F(DropQuestionOnStage, OkDropsTheGoodAndCancelOrEscapePutsItBack) {
  constexpr WORD kUseItem = 1000;
  enum class Answer { kCancel, kEscape, kOk };
  g_pGameData->GetConfig().m_bDropGoodAlert = 1;
  CNewPackWnd* package = OpenPackage();
  ASSERT_NE(package, nullptr);
  for (const Answer answer : {Answer::kCancel, Answer::kEscape, Answer::kOk}) {
    SCOPED_TRACE(static_cast<int>(answer));
    ClickOn(package->BagGrid()[1]);
    ASSERT_EQ(CCtrlGoodIcon::Mouse().state, 1) << "the good hangs on the pointer";
    sent_.clear();
    ClickAt(kAway.x, kAway.y);
    Frame();
    CCtrlMsgBoxS* box = g_MsgBoxMgr.GetTopMsgBox();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->GetRequest().strText, "你确定要丢弃该物品吗？");
    if (answer == Answer::kOk)
      ClickOn(box->m_pOkButton);
    else if (answer == Answer::kCancel)
      ClickOn(box->m_pCancelButton);
    else
      PressKey(VK_ESCAPE);
    Frame();
    EXPECT_EQ(CCtrlGoodIcon::Mouse().state, 0) << "the pointer holds nothing";
    const std::vector<Sent> uses = SentOf(kUseItem);
    if (answer == Answer::kOk) {
      ASSERT_EQ(uses.size(), 1u) << "the good is dropped";
      EXPECT_EQ(uses[0].header.at6 >> 8, CGameControl::kPackGround);
    } else {
      EXPECT_TRUE(uses.empty()) << "nothing is dropped";
      EXPECT_EQ(CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag)[1].Wire().id, 31u) << "back in its slot";
      ASSERT_EQ(Find<CNewPackWnd>(), package) << "the package stays open";
    }
  }
}

// The bag's gold let go over the world asks how much to put down: a typed number goes to the
// server as the drop of that amount; an empty answer drops nothing and ends the move.
TEST_F(DropQuestionOnStage, TheGoldLetGoOverTheWorldDropsTheAmountTyped) {
  constexpr WORD kDropGold = 1016;
  struct Case {
    const char8_t* typed;
    bool dropped;
  };
  CNewPackWnd* package = OpenPackage();
  ASSERT_NE(package, nullptr);
  for (const Case& c : {Case{u8"10", true}, Case{u8"", false}}) {
    SCOPED_TRACE(reinterpret_cast<const char*>(c.typed));
    sent_.clear();
    ClickOn(package->Parts().m_pGoldButton);
    ClickAt(kAway.x, kAway.y);
    Frame();
    CCtrlMsgBoxS* box = g_MsgBoxMgr.GetTopMsgBox();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->GetRequest().strText, "你想放下多少钱?");
    TypeText(c.typed);
    ClickOn(box->m_pOkButton);
    Frame();
    const std::vector<Sent> drops = SentOf(kDropGold);
    if (c.dropped) {
      ASSERT_EQ(drops.size(), 1u);
      EXPECT_EQ(drops[0].header.value, 10);
    } else {
      EXPECT_TRUE(drops.empty());
    }
    EXPECT_FALSE(g_pSelfData->m_helper.IsMovingGold()) << "the move is over";
  }
}

}  // namespace
