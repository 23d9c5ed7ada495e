// The windows whose classes have no skin (or, the hands-free settings, a skin that keeps the size
// its code gives), opened by the root window's commands on the sample installation: each must
// take a size on the screen that holds every control it makes (each control sized by its picture
// in the installation), show that size, and be reached by the pointer, which closes it with its
// close button.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/GameStageRig.h"
#include "ui/ButtonS.h"
#include "ui/RadioGroup.h"
#include "ui/ToolkitRender.h"
#include "ui/WindowS.h"
#include "world/HandsFreeWndS.h"

namespace {

struct Opening {
  const char* className;
  int command;
  WPARAM word;  // the word that opens it
};

// The master search opens in its first mode, the one with the reminder switch.
const Opening kOpenings[] = {
    {"CAutoCompositeWnd", 865, 1},        {"CAutoCompositeConfigWnd", 868, 1}, {"CHandsFreeWndS", 875, 2},
    {"CPlayerSearchWnd", 898, 1},         {"CBuOuRankWnd", 899, 1},            {"CLookForMasterWnd", 867, 0},
    {"CDarkContractWnd", 877, 1},         {"CLinkeItemBuyWnd", 4441, 1},       {"CLinkeItemSaleWnd", 4440, 1},
    {"CEventsBoardWnd", 892, 1},
};

// On the rig's installation: the data kit's whole sample installation.
class SkinlessWindows : public stagetest::GameStageRig {
 protected:
  CCtrlWindowS* Opened(const char* className) const {
    for (CControl* child = root_->m_pFirstChild; child != nullptr; child = child->m_pNext)
      if (std::strcmp(child->GetRuntimeClass()->m_lpszClassName, className) == 0)
        return dynamic_cast<CCtrlWindowS*>(child);
    return nullptr;
  }

  static void ExpectOnScreen(const CControl& window, const std::string& name) {
    ASSERT_GT(window.m_nWidth, 0) << name << " opens without a size";
    ASSERT_GT(window.m_nHeight, 0) << name << " opens without a size";
    EXPECT_GE(window.m_nScreenX, 0) << name;
    EXPECT_GE(window.m_nScreenY, 0) << name;
    EXPECT_LE(window.m_nScreenX + window.m_nWidth, tk::ScreenWidth()) << name;
    EXPECT_LE(window.m_nScreenY + window.m_nHeight, tk::ScreenHeight()) << name;
  }

  // Every shown control has the size of its picture and lies inside the window.
  static void ExpectControlsInside(const CControlContainer& window, const std::string& name) {
    for (const CControl* child = window.m_pFirstChild; child != nullptr; child = child->m_pNext) {
      if (child->m_bShow == 0) continue;
      const std::string control =
          name + ": " + child->GetRuntimeClass()->m_lpszClassName + " at " + std::to_string(child->m_nX) + ", " +
          std::to_string(child->m_nY);
      EXPECT_GT(child->m_nWidth, 0) << control << " has no size";
      EXPECT_GT(child->m_nHeight, 0) << control << " has no size";
      EXPECT_GE(child->m_nX, 0) << control;
      EXPECT_GE(child->m_nY, 0) << control;
      EXPECT_LE(child->m_nX + child->m_nWidth, window.m_nWidth) << control << " reaches past the right edge";
      EXPECT_LE(child->m_nY + child->m_nHeight, window.m_nHeight) << control << " reaches past the bottom";
    }
  }
  static void ExpectLinksInside(const CCtrlWindowS& window, const std::string& name) {
    for (const CCtrlWindowS::CLinkText& link : window.m_linkTexts) {
      EXPECT_GT(link.width, 0) << name << ": the link \"" << link.text << "\" shows nothing";
      EXPECT_LE(link.x + link.width, window.m_nWidth) << name << ": the link \"" << link.text << "\"";
      EXPECT_LE(link.y + link.height, window.m_nHeight) << name << ": the link \"" << link.text << "\"";
    }
  }

  // The window's panel or background covers its size: the row just above its bottom edge is
  // drawn across most of its width, the row below it is what the stage shows there without the
  // window (the docked chat bar may stand below it).
  void ExpectSizeShown(CControl& window, const std::string& name) {
    const int left = window.m_nScreenX;
    const int right = left + window.m_nWidth;
    const int bottom = window.m_nScreenY + window.m_nHeight;
    EXPECT_GT(Changed(left, bottom - 2, right, bottom - 1), window.m_nWidth * 3 / 4) << name << " shows no size";
    if (bottom + 3 >= tk::ScreenHeight()) return;
    const auto rowBelow = [&] {
      std::vector<DWORD> row;
      for (int x = left; x < right; ++x) row.push_back(Pixel(x, bottom + 2));
      return row;
    };
    const std::vector<DWORD> shown = rowBelow();
    window.SetShow(false);
    Frame();
    const std::vector<DWORD> hidden = rowBelow();
    window.SetShow(true);
    Frame();
    EXPECT_EQ(shown, hidden) << name << " draws below its size";
  }

  void ClickCentre(const CControl& control) {
    ClickAt(control.m_nScreenX + control.m_nWidth / 2, control.m_nScreenY + control.m_nHeight / 2);
  }
};

TEST_F(SkinlessWindows, EachOpensWithASizeThatHoldsItsControlsAndClosesByThePointer) {
  for (const Opening& opening : kOpenings) {
    const std::string name = opening.className;
    root_->Msg(opening.command, opening.word, 0);
    CCtrlWindowS* window = Opened(opening.className);
    ASSERT_NE(window, nullptr) << name << " did not open";
    Frame();
    ExpectOnScreen(*window, name);
    ExpectControlsInside(*window, name);
    ExpectLinksInside(*window, name);
    ExpectSizeShown(*window, name);
    ASSERT_NE(window->m_pCloseBtn, nullptr) << name;
    ClickCentre(*window->m_pCloseBtn);
    Frame();
    EXPECT_EQ(Opened(opening.className), nullptr) << name << " stays open after a click on its close button";
  }
}

// The settings window makes other controls on each page: every page fits the same size.
TEST_F(SkinlessWindows, EveryPageOfTheHandsFreeSettingsFitsTheWindow) {
  CHandsFreeWndS::SetStartPage(0);
  root_->Msg(CHandsFreeWndS::kCmdWnd, 2, 0);
  auto* window = Find<CHandsFreeWndS>();
  ASSERT_NE(window, nullptr);
  for (int page = 1; page < CHandsFreeWndS::kPages; ++page) {
    const CControlContainer& tabs = *window->GetTabs();
    const CControl* tab = tabs.m_pFirstChild;
    for (int i = 0; i < page && tab != nullptr; ++i) tab = tab->m_pNext;
    ASSERT_NE(tab, nullptr) << "the tab of page " << page;
    ClickCentre(*tab);
    ASSERT_EQ(window->GetPage(), page) << "a click on its tab";
    Frame();
    const std::string name = "page " + std::to_string(page);
    ExpectOnScreen(*window, name);
    ExpectControlsInside(*window, name);
  }
}

// The hands-free settings and the automatic-fight terms stand on a body of their own: what lies
// behind them does not show between their texts, and their close buttons show on it.
TEST_F(SkinlessWindows, TheHandsFreeSettingsAndTheFightTermsHideWhatLiesBehindThem) {
  const struct {
    Opening opening;
    POINT body;  // in the window, clear of its texts and controls
  } cases[] = {{{"CHandsFreeWndS", 875, 2}, {296, 200}}, {{"CDarkContractWnd", 877, 1}, {300, 30}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opening.className);
    root_->Msg(c.opening.command, c.opening.word, 0);
    CCtrlWindowS* window = Opened(c.opening.className);
    ASSERT_NE(window, nullptr);
    FrameWithPicturesLoaded();
    const auto bodyOver = [&](DWORD behind) {
      graphic_->EndFrame(nullptr, nullptr);
      graphic_->SetSkipDraw(false);
      graphic_->BeginFrame(nullptr, behind);
      graphic_->ClearScreen(nullptr, behind);
      root_->Draw();
      return Pixel(window->m_nScreenX + c.body.x, window->m_nScreenY + c.body.y);
    };
    const DWORD body = bodyOver(0xFF000000);
    EXPECT_EQ(body, bodyOver(0xFFFFFFFF));
    ASSERT_NE(window->m_pCloseBtn, nullptr);
    const CControl& close = *window->m_pCloseBtn;
    int shown = 0;
    for (int y = close.m_nScreenY; y < close.m_nScreenY + close.m_nHeight; ++y)
      for (int x = close.m_nScreenX; x < close.m_nScreenX + close.m_nWidth; ++x) shown += Pixel(x, y) != body;
    EXPECT_GT(shown, close.m_nWidth * close.m_nHeight / 4) << "the close button is covered";
    root_->Msg(c.opening.command, 0, 0);
    Frame();
  }
}

}  // namespace
