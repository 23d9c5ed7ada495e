// The "–" switch button of the windows that show one, pressed by the player: the window folds
// to its title band on the kit's folded skin, where only the switch and close buttons stand and
// take the pointer; the body's controls take no press where they stood; "+" opens the window
// again with every control it showed.
#include <gtest/gtest.h>

#include <algorithm>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "render/Texture.h"
#include "support/CurrentPet.h"
#include "sweep/SweepRig.h"
#include "sweep/SweepTables.h"
#include "ui/ButtonS.h"
#include "ui/WindowS.h"

namespace {

using sweep::Opening;

// The classes whose windows show the switch button (the minimap's own switch has its tests).
const std::set<std::string_view> kFoldingClasses = {
    "CPetWndQ",         "CPetSkillWndQ",      "CPetComposeWndQ",  "CClubWndS_Group", "CClubWndS_Friend",
    "CClubWndS_Guild",  "CClubWndS_Lover",    "CNameListWndQ",    "CLeaderListWnd",  "CTradeWndQ",
    "CShopOperateWndQ",
};

struct Spot {
  const CControl* control;
  POINT centre;
};

class FoldedWindows : public sweep::OpeningRig, public ::testing::WithParamInterface<Opening> {
 protected:
  static void SetUpTestSuite() { GameStageRig::SetUpTestSuite(); }
  static std::vector<const CControl*> ShownChildren(const CCtrlWindowS& window) {
    std::vector<const CControl*> shown;
    for (const CControl* child = window.m_pFirstChild; child != nullptr; child = child->m_pNext)
      if (child->m_bShow != 0) shown.push_back(child);
    return shown;
  }
  static bool IsOwnButton(const CCtrlWindowS& window, const CControl* control) {
    return control == window.m_pSwitchBtn || control == window.m_pCloseBtn;
  }
  // The body's shown, enabled controls with a size, and the screen point at the middle of each.
  static std::vector<Spot> BodySpots(const CCtrlWindowS& window) {
    std::vector<Spot> spots;
    for (const CControl* child : ShownChildren(window)) {
      if (IsOwnButton(window, child) || child->m_bEnable == 0 || child->m_nWidth <= 0 || child->m_nHeight <= 0) continue;
      spots.push_back({child, POINT{child->m_nScreenX + child->m_nWidth / 2, child->m_nScreenY + child->m_nHeight / 2}});
    }
    return spots;
  }
  static bool HoldsTheButton(const CControl& control) {
    if (control.m_bLButtonHeld != 0) return true;
    if (const auto* container = dynamic_cast<const CControlContainer*>(&control))
      for (const CControl* child = container->m_pFirstChild; child != nullptr; child = child->m_pNext)
        if (HoldsTheButton(*child)) return true;
    return false;
  }

  // Folded: the folded skin is drawn and gives the window its size; the own buttons lie in the
  // band and take the pointer; nothing of the body shows, and a press where a body control
  // stood does not reach it.
  void ExpectFolded(CCtrlWindowS& window, int openHeight, const std::vector<Spot>& body) {
    EXPECT_EQ(window.GetState(), 1);
    ITexture* folded = window.GetSkin(1);
    ASSERT_NE(folded, nullptr);
    ASSERT_GT(folded->GetFrameCount(), 0) << "the kit writes the folded skin";
    EXPECT_EQ(window.m_pBackTex, folded) << "the folded skin is drawn";
    EXPECT_EQ(window.m_nHeight, folded->GetHeight());
    EXPECT_LT(window.m_nHeight, openHeight);
    for (const CControl* shown : ShownChildren(window)) {
      EXPECT_TRUE(IsOwnButton(window, shown)) << "a control of the body shows in the band at " << shown->m_nX << ","
                                              << shown->m_nY;
    }
    EXPECT_NE(window.m_pSwitchBtn->m_bShow, 0);
    EXPECT_EQ(window.m_pSwitchBtn->GetState(), 1) << "the switch shows \"+\" while the window is folded";
    for (CControl* button : {static_cast<CControl*>(window.m_pSwitchBtn), static_cast<CControl*>(window.m_pCloseBtn)}) {
      if (button == nullptr || button->m_bShow == 0) continue;
      EXPECT_GE(button->m_nY, 0);
      EXPECT_LE(button->m_nY + button->m_nHeight, window.m_nHeight) << "the button stands in the title band";
      button->m_bPointInside = 0;
      PointAt(button->m_nScreenX + button->m_nWidth / 2, button->m_nScreenY + button->m_nHeight / 2);
      Frame();
      EXPECT_NE(button->m_bPointInside, 0) << "the pointer reaches the button in the band";
    }
    for (const Spot& spot : body) {
      PointAt(spot.centre.x, spot.centre.y);
      Frame();
      PressAt(spot.centre.x, spot.centre.y);
      EXPECT_FALSE(HoldsTheButton(*spot.control))
          << "a press where the body's control stood at " << spot.control->m_nX << "," << spot.control->m_nY
          << " reaches it";
      ReleaseAt(spot.centre.x, spot.centre.y);
      Frame();
      if (Opened(GetParam().className) != &window) return;  // the press fell on the world behind
    }
  }

  void ExpectOpen(const CCtrlWindowS& window, int openHeight, const std::vector<const CControl*>& openControls) {
    EXPECT_EQ(window.GetState(), 0);
    EXPECT_EQ(window.m_pSwitchBtn->GetState(), 0) << "the switch shows \"-\" while the window is open";
    EXPECT_EQ(window.m_nHeight, openHeight);
    EXPECT_EQ(window.m_pBackTex, window.GetSkin(0));
    EXPECT_EQ(ShownChildren(window), openControls) << "every control of the body shows again";
  }
};

TEST_P(FoldedWindows, TheSwitchButtonFoldsTheWindowToItsBandAndOpensItAgain) {
  const Opening& opening = GetParam();
  CCtrlWindowS* window = OpenWindow(opening);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(AwayFromTheCorner(window));
  ASSERT_NE(window->m_pSwitchBtn, nullptr);
  ASSERT_NE(window->m_pSwitchBtn->m_bShow, 0);
  ASSERT_EQ(window->GetState(), 0);
  const int openHeight = window->m_nHeight;
  const std::vector<const CControl*> openControls = ShownChildren(*window);
  const std::vector<Spot> body = BodySpots(*window);
  ASSERT_FALSE(body.empty()) << "the open window shows controls besides its own buttons";

  ClickOn(window->m_pSwitchBtn);
  Frame();
  ASSERT_EQ(Opened(opening.className), window);
  ExpectFolded(*window, openHeight, body);
  ASSERT_EQ(Opened(opening.className), window);
  ClickOn(window->m_pSwitchBtn);
  Frame();
  ExpectOpen(*window, openHeight, openControls);
}

// The pet windows folded: the making window shows how far the making has come on its band (its
// caption and a bar that the time fills); the talent window folds and opens with the pet window.
class FoldedPetWindows : public sweep::OpeningRig {
 protected:
  static void SetUpTestSuite() { GameStageRig::SetUpTestSuite(); }
  CCtrlWindowS* OpenClass(const char* className) {
    const auto openings = sweep::AllOpenings();
    const auto opening = std::find_if(openings.begin(), openings.end(), [&](const Opening& o) {
      return std::string_view(o.className) == className && std::string_view(o.variant).empty();
    });
    return opening != openings.end() ? OpenWindow(*opening) : nullptr;
  }
  // The drawn pixels of a rectangle of the window.
  std::vector<DWORD> Pixels(const CControl& window, RECT r) {
    std::vector<DWORD> pixels;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) pixels.push_back(Pixel(window.m_nScreenX + x, window.m_nScreenY + y));
    return pixels;
  }
};

TEST_F(FoldedPetWindows, TheFoldedMakingWindowShowsItsProgress) {
  EnterStage(sweep::Stage::kGame);
  constexpr DWORD kPet = 900;
  constexpr WORD kCooking = 10;
  PutCurrentPet({}, kPet);
  FrameWithPicturesLoaded();  // the pet's coming out is taken before its window opens
  Handle(3603, {}, kPet, 0, kCooking);  // the pet's cooking window
  FrameWithPicturesLoaded();
  CCtrlWindowS* window = Opened("CPetComposeWndQ");
  ASSERT_NE(window, nullptr);
  ClickOn(window->m_pSwitchBtn);
  Frame();
  ASSERT_EQ(window->GetState(), 1);
  constexpr RECT kCaption{116, 32, 176, 44};
  const RECT kBar{17, 50, window->m_nWidth - 2, 60};
  ASSERT_GE(window->m_nHeight, kBar.bottom) << "the band holds the bar";
  const std::vector<DWORD> idleCaption = Pixels(*window, kCaption);
  const std::vector<DWORD> idleBar = Pixels(*window, kBar);

  constexpr WORD kMakingStarted = 248;
  Handle(3603, {}, 0, 10, kMakingStarted);  // ten seconds of making
  Preload({2626, 2627, 2628, 2629});         // the bar's pieces
  now_ += 5000;
  Frame();
  EXPECT_NE(Pixels(*window, kCaption), idleCaption) << "the caption is drawn";
  const std::vector<DWORD> halfBar = Pixels(*window, kBar);
  EXPECT_NE(halfBar, idleBar) << "the bar is drawn";
  now_ += 4000;
  Frame();
  EXPECT_NE(Pixels(*window, kBar), halfBar) << "the bar fills with the time";
}

TEST_F(FoldedPetWindows, TheTalentWindowFoldsAndOpensWithThePetWindow) {
  CCtrlWindowS* talents = OpenClass("CPetApendWndQ");  // the pet window opens with it
  ASSERT_NE(talents, nullptr);
  CCtrlWindowS* window = Opened("CPetWndQ");
  ASSERT_NE(window, nullptr);
  for (const int state : {1, 0}) {
    ClickOn(window->m_pSwitchBtn);
    Frame();
    ASSERT_EQ(window->GetState(), state);
    EXPECT_EQ(talents->GetState(), state);
    EXPECT_EQ(talents->m_nScreenY, window->m_nScreenY) << "beside it";
  }
}

std::vector<Opening> FoldingOpenings() {
  std::vector<Opening> openings;
  for (const Opening& opening : sweep::AllOpenings())
    if (opening.stage == sweep::Stage::kGame && kFoldingClasses.contains(opening.className) &&
        opening.variant != std::string_view("Guests"))  // the guest list has no switch button
      openings.push_back(opening);
  return openings;
}

std::string FoldingName(const ::testing::TestParamInfo<Opening>& info) {
  return std::string(info.param.className) + info.param.variant;
}

INSTANTIATE_TEST_SUITE_P(Windows, FoldedWindows, ::testing::ValuesIn(FoldingOpenings()), FoldingName);

}  // namespace
