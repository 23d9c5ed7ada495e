// The figures of the item windows on the kit's figure files: the inspected player beside his
// name, the own figure of the equipment window, and the coat dye's preview in the chosen
// colour; the name drawing cuts a name at its width and answers the messenger status bits.
#include <cstring>
#include <filesystem>
#include <vector>

#include "FeatureArt.h"
#include "GameTables.h"
#include "WorldKit.h"
#include "gamedata/CharInfo.h"
#include "gamedata/OPInfo.h"
#include "items/CharEquipWndS.h"
#include "items/MagicCrystalWnd.h"
#include "items/OtherPlayerWndQ.h"
#include "social/NameCircles.h"
#include "support/ItemsFixture.h"
#include "support/KitFigures.h"
#include "world/Character.h"
#include "world/FigureDraw.h"
#include "world/SelfHelper.h"

namespace itemstest {
namespace {

namespace kit = datakit::world;

class FigureWindows : public ItemWindowsTest {
 protected:
  static void SetUpTestSuite() {
    install_ = std::make_unique<KitInstall>([](const std::filesystem::path& root) {
      // The coat dye window's skin is the feature art's.
      return WriteItemFiles(root) && datakit::WriteFeatureArt(root) && kit::WriteFigurePackages(root);
    });
  }
  void SetUp() override {
    ItemWindowsTest::SetUp();
    const std::vector<BYTE> charInfo = datakit::BuildCharInfo();
    ASSERT_TRUE(ParseCharInfo(charInfo.data(), charInfo.size(), client_->m_charInfo));
  }
  // Inspects a player of body 0 with a name; opens and draws his window.
  COtherPlayerWndQ* Inspect(const char* name) {
    OPInfoRecord record{};
    std::memcpy(record.texts, name, std::strlen(name));
    EXPECT_TRUE(client_->m_opInfo.Assign(&record, sizeof record));
    auto* window = Open<COtherPlayerWndQ>();
    DrawFrame();
    return window;
  }
  std::vector<DWORD> Region(int left, int top, int right, int bottom) {
    std::vector<DWORD> pixels;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) pixels.push_back(Pixel(x, y));
    return pixels;
  }
  // Pixels of the kit body's colour in its box of a figure drawn at a screen point.
  int BodyPixels(int x, int y) {
    return CountColour(x + kit::kBody.left, y + kit::kBody.top, x + kit::kBody.left + kit::kBody.width,
                       y + kit::kBody.top + kit::kBody.height, rendertest::Expand4444(kit::kBody.colour));
  }
  static constexpr int kMostOfABody = kit::kBody.width * kit::kBody.height / 2;
  static int Differing(const std::vector<DWORD>& a, const std::vector<DWORD>& b) {
    int count = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) count += a[i] != b[i];
    return count;
  }
};

TEST_F(FigureWindows, TheFigureStandsBesideHisName) {
  PreloadFigure(*textures_, kFileBodies, 0, kBodiesPerFile, kBodyImages);
  COtherPlayerWndQ* unnamed = Inspect("");
  const int x = unnamed->m_nScreenX;
  const int y = unnamed->m_nScreenY;
  const std::vector<DWORD> withoutName = Region(x + 80, y + 39, x + 176, y + 53);
  EXPECT_GT(BodyPixels(x + 80, y + 68), kMostOfABody);
  root_->DestroyChildren();

  COtherPlayerWndQ* named = Inspect("Alice");
  ASSERT_EQ(named->m_nScreenX, x);
  EXPECT_GT(Differing(withoutName, Region(x + 80, y + 39, x + 176, y + 53)), 20);
  SaveScreen("other-player");
}

TEST_F(FigureWindows, TheEquipmentWindowDrawsTheOwnFigure) {
  PreloadFigure(*textures_, kFileBodies, 0, kBodiesPerFile, kBodyImages);
  auto* window = Open<CCharEquipWndS>();
  DrawFrame();
  EXPECT_GT(BodyPixels(window->m_nScreenX + 10, window->m_nScreenY + 76), kMostOfABody);
}

// The dye window previews the own figure in its coat: choosing a colour tints the coat.
TEST_F(FigureWindows, TheDyePreviewWearsTheChosenColour) {
  self_->m_character.m_record.looks2.costume = 1;
  PreloadFigure(*textures_, kFileBodies, 0, kBodiesPerFile, kBodyImages);
  PreloadFigure(*textures_, kFileCostumes, 1, kCostumesPerFile, kBodyImages);
  auto* window = Open<CClothColorWnd>();
  DrawFrame();
  const int x = window->m_nScreenX - 34;
  const int y = window->m_nScreenY + 5;
  EXPECT_GT(BodyPixels(x, y), 0);
  const RECT coat{x + kit::kCostume.left, y + kit::kCostume.top, x + kit::kCostume.left + kit::kCostume.width,
                  y + kit::kCostume.top + kit::kCostume.height};
  const std::vector<DWORD> undyed = Region(coat.left, coat.top, coat.right, coat.bottom);
  EXPECT_GT(Changed(coat.left, coat.top, coat.right, coat.bottom), kit::kCostume.width * kit::kCostume.height / 2);
  root_->Click(window->m_nScreenX + 166, window->m_nScreenY + 288);  // a palette cell
  ASSERT_EQ(window->GetColourIndex(), 10);
  DrawFrame();
  EXPECT_GT(Differing(undyed, Region(coat.left, coat.top, coat.right, coat.bottom)),
            kit::kCostume.width * kit::kCostume.height / 2);
}

TEST_F(FigureWindows, ANameIsCutAtItsWidthAndAnswersTheMessengerBits) {
  DrawFrame();
  const DWORD status = CSelfHelper::DrawName(nullptr, 100, 300, 40, "WWWWWWWWWWWWWWW", 6, 0x8);
  EXPECT_GT(Changed(100, 300, 140, 316), 0);
  EXPECT_EQ(Changed(140, 300, 260, 316), 0);
  EXPECT_EQ(status & 0x9, 0u) << "offline: the shown bit goes";
  EXPECT_EQ(CSelfHelper::DrawName(nullptr, 100, 340, 0, "Alice", 6, 0x8) & 0x9, 0u);
  EXPECT_EQ(Changed(100, 340, 200, 356), 0) << "no room, no name";

  NB_AddMember("Remark", "Alice", 0, 0, 0, "work");
  EXPECT_EQ(CSelfHelper::DrawName(nullptr, 100, 380, 90, "Alice", 6, 0x8), 0x4u) << "a messenger contact";
  EXPECT_EQ(CSelfHelper::DrawName(nullptr, 100, 400, 90, "Bob", 6, 0x8), 0x0u);
  MessengerCircles()->Clear();
}

}  // namespace
}  // namespace itemstest
