// The charge and web-mall windows over the stand-in page library: the pages they open with the
// user and token, where they place them, the amounts and buttons of the charge window, and what
// each releases when it goes.
#include "trade/WebMallWnds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gamedata/DataBlocks.h"
#include "net/GameControl.h"
#include "support/PageLibraryRig.h"
#include "support/RequestRecorder.h"
#include "support/UiRig.h"
#include "ui/ButtonS.h"
#include "world/Character.h"

namespace {

class WebMallWnds : public uitest::PageLibraryRig {
 protected:
  WebMallWnds() : PageLibraryRig("t k") {}

  std::string Moved(const CControl* window, const PageViewRect& rect) const {
    return "move(" + std::to_string(window->m_nScreenX + rect.x) + "," + std::to_string(window->m_nScreenY + rect.y) +
           "," + std::to_string(rect.width) + "," + std::to_string(rect.height) + ",1)";
  }
  // What the window asked of its page `page` (1: the first it made): where it went, its showing,
  // its place and its release.
  std::vector<std::string> Asked(int page) const {
    std::vector<std::string> asked;
    for (const std::string& op : pages_->Ops(page)) {
      if (op.starts_with("navigate(") || op.starts_with("show(") || op.starts_with("move(") || op == "release()") {
        asked.push_back(op);
      }
    }
    return asked;
  }
};

TEST_F(WebMallWnds, TheChargeWindowOpensBothPagesWithTheTokenAndReleasesThem) {
  self_->m_character.SetValueByType(1234567, 0);
  self_->m_character.SetValueByType(4321, 2);
  auto* window = Open<CEmbeddedIEWnd>();
  EXPECT_EQ(CEmbeddedIEWnd::GetOpen(), window);
  ASSERT_FALSE(root_->commands.empty());
  EXPECT_EQ(root_->commands[0].code, 897) << "the web mall closes first";
  EXPECT_EQ(root_->commands[0].first, 0);
  ASSERT_EQ(pages_->Made(), 2);
  EXPECT_EQ(Asked(1), (std::vector<std::string>{
                          std::string("navigate(") + CEmbeddedIEWnd::kChargePage + "?id=12_3&token=t%20k&gamenumid=2,0)",
                          "show(0)", "show(1)", Moved(window, CEmbeddedIEWnd::kChargeRect)}));
  EXPECT_EQ(Asked(2), (std::vector<std::string>{std::string("navigate(") + CEmbeddedIEWnd::kSidePage + ",0)", "show(0)",
                                                "show(1)", Moved(window, CEmbeddedIEWnd::kSideRect)}));
  DrawFrame();

  // The mall button asks the server for the point-coupon mall; it opens no item mall window.
  CGameControl control;
  netrec::RecordedList<std::string> requests;
  netrec::CRecordedLink link([&requests](const MsgHeader& header, const void* body, std::size_t length) {
    if (header.id == 1011) requests.emplace_back(static_cast<const char*>(body), length);
  });
  CGameControl* const savedControl = g_pGameControl;
  g_pGameControl = &control;
  root_->commands.clear();
  window->Msg(kNtClicked, 0, reinterpret_cast<LPARAM>(window->GetMallButton()));
  g_pGameControl = savedControl;
  EXPECT_EQ(requests, std::vector<std::string>{"@dianquan"});
  for (const auto& command : root_->commands) EXPECT_NE(command.code, 876);
  root_->commands.clear();
  window->OnClickCloseButton();
  ASSERT_EQ(root_->commands.size(), 1u);
  EXPECT_EQ(root_->commands[0].code, 896);
  EXPECT_EQ(root_->commands[0].first, 0);

  root_->RemoveControl(reinterpret_cast<CControl**>(&window));
  EXPECT_EQ(CEmbeddedIEWnd::GetOpen(), nullptr);
  EXPECT_EQ(CEmbedIE::GetOpenPages(), 0);
  EXPECT_EQ(Asked(1).back(), "release()");
  EXPECT_EQ(Asked(2).back(), "release()");
}

TEST_F(WebMallWnds, TheWebMallShowsOnlyItsPageAndTakesTheLogInPageAlong) {
  CEmbedIE* ie = CEmbedIE::GetInstance();
  ie->SendGUIDRequest(CEmbedIE::kGuidMall);  // the hidden log-in page exists from now on
  ASSERT_NE(ie->GetGUIDPage(), nullptr);
  auto* window = Open<CIEShoppingMallWnd>();
  EXPECT_FALSE(window->m_bShow) << "the holder stays hidden";
  EXPECT_EQ(Asked(pages_->Made()), (std::vector<std::string>{std::string("navigate(") + CIEShoppingMallWnd::kMallPage +
                                                                "?id=12_3&token=t%20k,0)",
                                                            "show(0)", "show(1)",
                                                            Moved(window, CIEShoppingMallWnd::kPageRect)}));
  DrawFrame();
  root_->RemoveControl(reinterpret_cast<CControl**>(&window));
  EXPECT_EQ(CIEShoppingMallWnd::GetOpen(), nullptr);
  EXPECT_EQ(ie->GetGUIDPage(), nullptr);
  EXPECT_FALSE(ie->IsRequestPending()) << "what the gone page reports no longer counts";
  EXPECT_EQ(CEmbedIE::GetOpenPages(), 0);
}

}  // namespace
