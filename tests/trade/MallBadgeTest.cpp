// The featured goods' badge: the picture of magic description 3031 that each good's key picks,
// on the classic and on the newer featured-good control; a description the file lacks, or a
// picture past its frames, is skipped, and the missing description is reported once.
#include <gtest/gtest.h>

#include "MagicKit.h"
#include "support/MallFixture.h"
#include "support/DebugOutput.h"
#include "support/GraphicD3DnTestRig.h"
#include "trade/ShoppingMallNewWnd.h"
#include "trade/ShoppingMallWnd.h"
#include "world/MagicDescTable.h"
#include "world/MagicShowControl.h"

using namespace malltest;

namespace {

namespace kit = datakit::magic;

constexpr int kBadgeSide = kit::kMallBadgeSide * 3 / 2;  // drawn at one and a half times its size

class MallBadge : public MallWorld<itemstest::ItemWindowsTest> {
 protected:
  static void SetUpTestSuite() { install_ = std::make_unique<KitInstall>(WriteFiles); }
  static bool WriteFiles(const std::filesystem::path& root) {
    return WriteItemFiles(root) && kit::WriteMagicKit(root);
  }
  void SetUp() override {
    MallWorld::SetUp();
    const std::string file = kit::BuildMagicFile(kit::DescriptionText());
    GetMagicShowControl().LoadDescBuffer(reinterpret_cast<const BYTE*>(file.data()), file.size(), "kit");
    const EffectRecord* badges = GetMagicShowControl().GetEffectEntry(kit::kMallBadge);
    ASSERT_NE(badges, nullptr);
    for (int n = 1; n <= badges->frames; ++n)
      textures_->GetTexImm2(0, static_cast<DWORD>(80 + badges->file) << 16 | (badges->base + n), 1);
  }
  // Two featured goods whose keys pick badges 3 and 1 (the model orders them by badge).
  static void Feature(CTradeHelper& mall) {
    const std::string types = TypeGroup(1, {1});
    const std::string body = types + Featured(11, 1, 1, 3) + Featured(12, 1, 1, 1);
    mall.PrepareShelf(reinterpret_cast<const BYTE*>(body.data()), types.size(), body.size() - types.size());
  }
  // The colour at the middle of the badge of a featured-good control.
  DWORD BadgeMiddle(const CControl* item) {
    return Pixel(item->m_nScreenX + 70 + kBadgeSide / 2, item->m_nScreenY + 10 + kBadgeSide / 2);
  }
  static bool Shows(DWORD pixel, int badge) {
    return rendertest::Near(pixel, rendertest::Expand4444(kit::kMallBadgeColours[badge]), 12);
  }
};

TEST_F(MallBadge, EachFeaturedGoodCarriesTheBadgeItsKeyPicks) {
  Feature(GetTradeHelper());
  auto* first = new CCtrlHotItem;
  root_->AddControl(first, -1);
  first->Create(root_.get(), 20, 20);
  first->SetHotIndex(0);
  auto* second = new CCtrlHotItem;
  root_->AddControl(second, -1);
  second->Create(root_.get(), 200, 20);
  second->SetHotIndex(1);
  auto* empty = new CCtrlHotItem;
  root_->AddControl(empty, -1);
  empty->Create(root_.get(), 380, 20);
  empty->SetHotIndex(2);
  DrawFrame();
  EXPECT_TRUE(Shows(BadgeMiddle(first), 1)) << std::hex << BadgeMiddle(first);
  EXPECT_TRUE(Shows(BadgeMiddle(second), 3)) << std::hex << BadgeMiddle(second);
  for (int badge = 0; badge < kit::kMallBadges; ++badge) EXPECT_FALSE(Shows(BadgeMiddle(empty), badge));
}

TEST_F(MallBadge, TheNewerMallsFeaturedGoodsCarryItToo) {
  SetUseNewMall(1);
  Feature(GetTradeHelperNew());
  auto* item = new CCtrlHotItemNew;
  root_->AddControl(item, -1);
  item->Create(root_.get(), 40, 60, 1);
  DrawFrame();
  EXPECT_TRUE(Shows(BadgeMiddle(item), 3)) << std::hex << BadgeMiddle(item);
}

TEST_F(MallBadge, AMissingDescriptionOrPictureIsSkippedAndReportedOnce) {
  CMagicShowControl noFile;
  const CMagicDescTable empty(noFile);
  testing::internal::CaptureStdout();
  EXPECT_FALSE(empty.DrawPicture(kit::kMallBadge, 0, 10, 10, 1.0f));
  EXPECT_FALSE(empty.DrawPicture(kit::kMallBadge, 1, 10, 10, 1.0f));
  EXPECT_EQ(CountOccurrences(testing::internal::GetCapturedStdout(), "effect 3031 is not in the magic table: skipped"), 1);

  const CMagicDescTable& table = GetMagicDescTable();
  graphic_->ClearScreen(nullptr, rendertest::kBackground);
  for (int picture : {-1, kit::kMallBadges, 255})
    EXPECT_FALSE(table.DrawPicture(kit::kMallBadge, picture, 10, 10, 1.0f)) << picture;
  EXPECT_EQ(Changed(0, 0, 60, 60), 0);
  EXPECT_TRUE(table.DrawPicture(kit::kMallBadge, 0, 10, 10, 1.0f));
  EXPECT_TRUE(Shows(Pixel(10 + kit::kMallBadgeSide / 2, 10 + kit::kMallBadgeSide / 2), 0));
}

}  // namespace
