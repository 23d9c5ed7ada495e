// What the player holds is drawn at the pointer on the game stage: a good picked up from the bag
// and the bag's gold, centred on the pointer above the world, until the good is put back or the
// package closes on the gold.
#include <gtest/gtest.h>

#include <vector>

#include "items/CtrlGoodIcon.h"
#include "items/NewPackWnd.h"
#include "items/PackStyleHelper.h"
#include "support/GameStageRig.h"
#include "ui/ButtonS.h"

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

}  // namespace
