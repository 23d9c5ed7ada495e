// Fetched web texts and fetch failures reach the place their request named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/Internet.h"
#include "support/ProtocolFixture.h"
#include "ui/ToolkitServices.h"
#include "ui/richtext/TextContext.h"

namespace {

// Replaces three toolkit callbacks with recorders that append to one list, each text prefixed with
// the page number or the callback's name, so a single comparison checks both target and order.
// Target 4 has no recorder and is checked by counting paragraphs in the client data's web text.
// Results and failures enter through the game control, progress texts through the status sink.
class InternetMsgs : public ProtocolTest {
 protected:
  void SetUp() override {
    ProtocolTest::SetUp();
    ToolkitServices& services = GetToolkitServices();
    saved_ = services;
    services.setPageScript = [this](int page, const char* text) { seen_.push_back(std::to_string(page) + ":" + text); };
    services.setLinkedHelp = [this](const char* text) { seen_.push_back(std::string("help:") + text); };
    services.setLinkedNewBie = [this](const char* text) { seen_.push_back(std::string("newbie:") + text); };
  }
  void TearDown() override {
    // The recorders capture this fixture, so they must not stay installed in the shared services
    // after the test ends.
    GetToolkitServices() = saved_;
    ProtocolTest::TearDown();
  }
  int WebParagraphs() { return g_pClientData->GetWebText().GetParagraphCount(); }

  ToolkitServices saved_;
  std::vector<std::string> seen_;
};

TEST_F(InternetMsgs, AFetchedTextGoesToItsTarget) {
  g_pGameControl->MSG_ADD_Internet_Msg("page", 0);
  g_pGameControl->MSG_ADD_Internet_Msg("second", 1);
  g_pGameControl->MSG_ADD_Internet_Msg("help", 2);
  g_pGameControl->MSG_ADD_Internet_Msg("newbie", 3);
  // Target 5 matches no place, so with the empty text below, six calls leave four entries.
  g_pGameControl->MSG_ADD_Internet_Msg("nowhere", 5);
  g_pGameControl->MSG_ADD_Internet_Msg("", 0);  // an empty text does nothing
  EXPECT_EQ(seen_, (std::vector<std::string>{"0:page", "1:second", "help:help", "newbie:newbie"}));
}

TEST_F(InternetMsgs, TheWebTextIsClearedBeforeItTakesAFetchedText) {
  CInternet::GetStatusSink()(4, CInternet::kLoadingText);
  EXPECT_EQ(WebParagraphs(), 1);  // the status text is added
  g_pGameControl->MSG_ADD_Internet_Msg("fetched", 4);
  // Had the result been appended to the status text, the count would be 2.
  EXPECT_EQ(WebParagraphs(), 1);  // and replaced by the result
}

TEST_F(InternetMsgs, AFailureShowsTheReadErrorOnlyInThePageScripts) {
  // Five failures, one per target, leave two entries: 2 and 3 record nothing, and 4 adds no
  // paragraph.
  for (int target = 0; target <= 4; ++target) g_pGameControl->MSG_Internet_Error(target);
  EXPECT_EQ(seen_, (std::vector<std::string>{"0:数据读取错误。", "1:数据读取错误。"}));
  EXPECT_EQ(WebParagraphs(), 0);
}

TEST_F(InternetMsgs, StatusTextsGoWhereTheResultWill) {
  CInternet::StatusSink sink = CInternet::GetStatusSink();
  ASSERT_NE(sink, nullptr);
  sink(1, CInternet::kBusyText);
  sink(3, CInternet::kLoadingText);
  // Target 9 names no place, so three calls give two entries.
  sink(9, CInternet::kLoadingText);
  EXPECT_EQ(seen_, (std::vector<std::string>{std::string("1:") + CInternet::kBusyText,
                                             std::string("newbie:") + CInternet::kLoadingText}));
}

}  // namespace
