// The charge and web-mall windows over recording pages: the pages they open with the user and
// token, where they place them, the amounts and buttons of the charge window, and what each
// releases when it goes.
#include "trade/WebMallWnds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gamedata/DataBlocks.h"
#include "net/GameControl.h"
#include "support/RequestRecorder.h"
#include "support/UiRig.h"
#include "ui/ButtonS.h"

namespace {

// A page that records what its window asks of it.
class RecordedPage : public IWebPage {
 public:
  explicit RecordedPage(std::vector<std::string>& log) : log_(log) {}
  bool DeclareExternal(const char*, const char*) override { return true; }
  bool SetEventSink(IWebPageSink*) override { return true; }
  bool SetOptions(int, int) override { return true; }
  bool Navigate(const char* address) override {
    log_.push_back(std::string("navigate ") + address);
    return true;
  }
  bool Show(bool show) override {
    log_.push_back(show ? "show" : "hide");
    return true;
  }
  bool Watch(const char*, const char*) override { return true; }
  void Move(const PageViewRect& rect) override {
    log_.push_back("move " + std::to_string(rect.x) + "," + std::to_string(rect.y) + "," + std::to_string(rect.width) +
                   "," + std::to_string(rect.height));
  }
  ~RecordedPage() override { log_.push_back("release"); }

 private:
  std::vector<std::string>& log_;
};

class WebMallWnds : public uitest::UiRig {
 protected:
  void SetUp() override {
    UiRig::SetUp();
    self_ = std::make_unique<CSelfData>();
    g_pSelfData = self_.get();
    CEmbedIE::SetPageMaker([this](CControl*) {
      logs_.emplace_back();
      return new RecordedPage(logs_.back());
    });
    logs_.reserve(8);
    CEmbedIE::GetInstance()->Reset();
    CEmbedIE::GetInstance()->SetToken("t k", 12, 3, 2);
  }
  void TearDown() override {
    CEmbedIE::GetInstance()->Reset();
    CEmbedIE::SetPageMaker(nullptr);
    root_.reset();
    g_pSelfData = nullptr;
    self_.reset();
    UiRig::TearDown();
  }
  std::string Moved(const CControl* window, const PageViewRect& rect) const {
    return "move " + std::to_string(window->m_nScreenX + rect.x) + "," + std::to_string(window->m_nScreenY + rect.y) +
           "," + std::to_string(rect.width) + "," + std::to_string(rect.height);
  }

  std::unique_ptr<CSelfData> self_;
  std::vector<std::vector<std::string>> logs_;
};

TEST_F(WebMallWnds, TheChargeWindowOpensBothPagesWithTheTokenAndReleasesThem) {
  self_->m_character.SetValueByType(1234567, 0);
  self_->m_character.SetValueByType(4321, 2);
  auto* window = Open<CEmbeddedIEWnd>();
  EXPECT_EQ(CEmbeddedIEWnd::GetOpen(), window);
  ASSERT_FALSE(root_->commands.empty());
  EXPECT_EQ(root_->commands[0].code, 897) << "the web mall closes first";
  EXPECT_EQ(root_->commands[0].first, 0);
  ASSERT_EQ(logs_.size(), 2u);
  EXPECT_EQ(logs_[0], (std::vector<std::string>{
                          std::string("navigate ") + CEmbeddedIEWnd::kChargePage + "?id=12_3&token=t%20k&gamenumid=2",
                          "hide", "show", Moved(window, CEmbeddedIEWnd::kChargeRect)}));
  EXPECT_EQ(logs_[1], (std::vector<std::string>{std::string("navigate ") + CEmbeddedIEWnd::kSidePage, "hide", "show",
                                                Moved(window, CEmbeddedIEWnd::kSideRect)}));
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
  EXPECT_EQ(logs_[0].back(), "release");
  EXPECT_EQ(logs_[1].back(), "release");
}

TEST_F(WebMallWnds, TheWebMallShowsOnlyItsPageAndTakesTheLogInPageAlong) {
  CEmbedIE* ie = CEmbedIE::GetInstance();
  ie->SendGUIDRequest(CEmbedIE::kGuidMall);  // the hidden log-in page exists from now on
  ASSERT_NE(ie->GetGUIDPage(), nullptr);
  auto* window = Open<CIEShoppingMallWnd>();
  EXPECT_FALSE(window->m_bShow) << "the holder stays hidden";
  const std::vector<std::string>& page = logs_.back();
  EXPECT_EQ(page, (std::vector<std::string>{std::string("navigate ") + CIEShoppingMallWnd::kMallPage +
                                                "?id=12_3&token=t%20k",
                                            "hide", "show", Moved(window, CIEShoppingMallWnd::kPageRect)}));
  DrawFrame();
  root_->RemoveControl(reinterpret_cast<CControl**>(&window));
  EXPECT_EQ(CIEShoppingMallWnd::GetOpen(), nullptr);
  EXPECT_EQ(ie->GetGUIDPage(), nullptr);
  EXPECT_FALSE(ie->IsRequestPending()) << "what the gone page reports no longer counts";
  EXPECT_EQ(CEmbedIE::GetOpenPages(), 0);
}

}  // namespace
