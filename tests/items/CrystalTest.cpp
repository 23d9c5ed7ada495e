// The magic crystal windows' spin and requests, the recombination gem search, the dye palette,
// preview and confirmation, and the zoomed digits.
#include "items/MagicCrystalWnd.h"
#include "support/FeatureFixture.h"
#include "ui/ButtonS.h"

namespace itemstest {
namespace {

// Fixture for the crystal and dye tests. The windows remember the recombination gem in static
// state, so it outlives the window that set it and would leak from one test into the next.
class Crystal : public FeatureTest {
 protected:
  // Forgets the remembered gem before the base fixture goes down, so each test starts with id 0.
  void TearDown() override {
    CMagicCrystalChangeWnd::SetRecombineGemId(0);
    FeatureTest::TearDown();
  }
  // Hands the parameters over by address before Create runs. A temporary passed by the caller
  // lives until the whole call has returned, so the pointer stays valid throughout.
  template <typename Window>
  Window* OpenWith(const CrystalParam& param) {
    auto* window = new Window;
    window->SetParam(reinterpret_cast<LPARAM>(&param));
    root_->AddControl(window, -1);
    EXPECT_TRUE(window->Create(root_.get(), 0));
    return window;
  }
  static CrystalParam Param(BYTE op, DWORD gem = 0) {
    CrystalParam param;
    // Value and bonus alternate: attribute 1 is the pair 12, 2, which GetValue(1) and GetBonus(1)
    // read back.
    const BYTE bytes[8] = {10, 0, 12, 2, 14, 0, 16, 0};
    std::copy(std::begin(bytes), std::end(bytes), param.attributes);
    param.op = op;
    param.gemId = gem;
    return param;
  }
};

TEST_F(Crystal, ZoomedDigitsStepByTheirScaledWidth) {
  // The minus sign takes a cell of its own, so -12 gives three entries, each 10 further right at
  // this scale.
  const std::vector<ZoomDigit> digits = ZoomNumberLayout(-12, 0.6f);
  ASSERT_EQ(digits.size(), 3u);
  const int pictures[] = {4327, 4331, 4332};
  const int offsets[] = {0, 10, 20};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(digits[i].picture, pictures[i]);
    EXPECT_EQ(digits[i].offset, offsets[i]);
  }
  // Zero still needs one digit; an empty layout would draw nothing.
  EXPECT_EQ(ZoomNumberLayout(0, 1.0f).size(), 1u);
}

TEST_F(Crystal, PlainUpgradeSpinsFiveSecondsThenClaimsThePoints) {
  auto* window = OpenWith<CMagicCrystalInfoWnd>(Param(1));
  EXPECT_EQ(window->GetValue(1), 12);
  EXPECT_EQ(window->GetBonus(1), 2);
  DrawFrame();
  Click(window, window->m_pStart);
  EXPECT_FALSE(window->m_pStart->m_bShow);
  EXPECT_EQ(window->GetSpin().GetState(), CCrystalSpin::kCounting);
  for (int step = 0; step < 5; ++step) {
    DrawFrame();
    now_ += 999;
  }
  // The loop left the clock at 4995 ms after the click; this puts it at exactly 5000, where the
  // spin must not have claimed yet. One more millisecond ends it.
  now_ = now_ - 5 * 999 + 5000;
  DrawFrame();
  EXPECT_EQ(CountRequests(866), 0);
  now_ += 1;
  DrawFrame();
  DrawFrame();
  DrawFrame();
  // Three frames are drawn past the limit, yet only one request may result.
  ASSERT_EQ(CountRequests(866), 1);
  EXPECT_EQ(LastRequest(866)->Byte(10), 0);
  EXPECT_EQ(LastRequest(866)->Dword(0), 0u);
  EXPECT_EQ(window->GetSpin().GetState(), CCrystalSpin::kSent);

  window->OnClickCloseButton();  // closing claims as well
  EXPECT_EQ(CountRequests(866), 2);
  EXPECT_TRUE(Queued(CMagicCrystalInfoWnd::kId, 0));
}

TEST_F(Crystal, ReinforcedUpgradeHasNoStartButton) {
  auto* window = OpenWith<CMagicCrystalInfoWnd>(Param(2));
  EXPECT_FALSE(window->m_pStart->m_bShow);
  EXPECT_FALSE(window->m_pStart->IsEnabled());
  DrawFrame();
}

TEST_F(Crystal, RecombinationNeedsAGemFromTheBag) {
  auto* window = OpenWith<CMagicCrystalChangeWnd>(Param(4));
  Click(window, window->m_pStart);
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"你没有适合的重组宝石"});
  EXPECT_EQ(window->GetSpin().GetState(), CCrystalSpin::kIdle);

  // A good of this kind and shape counts as a gem, and its id 44 is what Start remembers.
  Put(CCtrlGoodIcon::kPackWholeBag, 6, {.id = 44, .stdMode = 268, .shape = 35});
  Click(window, window->m_pStart);
  EXPECT_EQ(CMagicCrystalChangeWnd::GetRecombineGemId(), 44u);
  DrawFrame();
  now_ += 5001;
  for (int i = 0; i < 3; ++i) DrawFrame();
  ASSERT_NE(LastRequest(866), nullptr);
  // Byte 10 is 1 here but 0 for the plain upgrade, and the leading dword carries the gem's id
  // instead of 0.
  EXPECT_EQ(LastRequest(866)->Byte(10), 1);
  EXPECT_EQ(LastRequest(866)->Dword(0), 44u);

  // The answer's window keeps the remembered gem; a gem id of its own replaces it.
  auto* after = OpenWith<CMagicCrystalChangeWnd>(Param(3));
  DrawFrame();
  EXPECT_EQ(CMagicCrystalChangeWnd::GetRecombineGemId(), 44u);
  OpenWith<CMagicCrystalChangeWnd>(Param(4, 45));
  EXPECT_EQ(CMagicCrystalChangeWnd::GetRecombineGemId(), 45u);
  (void)after;
}

TEST_F(Crystal, PaletteCells) {
  // The cases straddle the edges: x 7 misses and 8 hits, 166 hits and 167 misses, y 288 hits and
  // 289 misses.
  const struct {
    int x;
    int y;
    bool hit;
    int column;
    int row;
  } cases[] = {{7, 250, false, 0, 0},  {100, 289, false, 0, 0}, {166, 288, true, 4, 1},
               {8, 218, true, 0, 0},   {167, 250, false, 0, 0}, {39, 252, true, 1, 0}};
  for (const auto& c : cases) {
    int column = -1;
    int row = -1;
    EXPECT_EQ(CClothColorWnd::PaletteCell(c.x, c.y, column, row), c.hit) << c.x << "," << c.y;
    // A miss promises nothing about column and row, so they are checked for hits only.
    if (!c.hit) continue;
    EXPECT_EQ(column, c.column);
    EXPECT_EQ(row, c.row);
  }
}

}  // namespace
}  // namespace itemstest
