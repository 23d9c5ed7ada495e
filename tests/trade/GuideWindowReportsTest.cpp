// The main tutorial's window steps that the mall and composing windows finish: each window
// reports its own opening, and the mall windows their closing, under their command numbers.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "support/MallFixture.h"
#include "quests/NewbieGuide.h"
#include "trade/ShoppingMallNewWnd.h"
#include "trade/ShoppingMallWnd.h"
#include "ui/ToolkitServices.h"
#include "world/AutoCompositeWnd.h"

namespace {

class GuideWindowReports : public malltest::MallWorld<itemstest::ItemWindowsTest> {
 protected:
  void SetUp() override {
    MallWorld::SetUp();
    InstallGuideServices();
    CMainGuide.Clear();
  }
  void TearDown() override {
    CMainGuide.Clear();
    MallWorld::TearDown();
  }
  // The keys reported to the server (request 834), taken out of the record.
  std::vector<int> Reported() {
    std::vector<int> keys;
    for (const itemstest::Request& r : RequestsOf(834)) keys.push_back(r.header.at6);
    requests_.clear();
    return keys;
  }
  template <typename Window>
  void Close(Window* window) {
    root_->RemoveControl(reinterpret_cast<CControl**>(&window));
  }
};

TEST_F(GuideWindowReports, TheMallStepsFinishOnTheClassicMallsOpeningAndClosing) {
  struct Case {
    int key;
    bool finishedByOpening;
  } cases[] = {{34, true}, {36, false}, {44, false}};
  for (const Case& c : cases) {
    CMainGuide.SetStep(c.key);
    requests_.clear();
    auto* mall = Open<CShoppingMallWnd>();
    EXPECT_EQ(Reported(), c.finishedByOpening ? std::vector<int>{c.key + 1} : std::vector<int>{}) << c.key;
    Close(mall);
    EXPECT_EQ(Reported(), c.finishedByOpening ? std::vector<int>{} : std::vector<int>{c.key + 1}) << c.key;
  }
}

TEST_F(GuideWindowReports, TheNewMallReportsUnderItsOwnNumber) {
  SetUseNewMall(1);
  CMainGuide.SetStep(34);
  requests_.clear();
  Close(Open<CShoppingMallNewWnd>());
  EXPECT_TRUE(Reported().empty()) << "window 4430 does not finish a step that waits for 876";
  // The same steps waiting for the newer mall's own number.
  for (const int key : {34, 36}) {
    CMainGuide.SetStep(key);
    CMainGuide.FindStep(key)->target = 4430;
    requests_.clear();
    auto* mall = Open<CShoppingMallNewWnd>();
    const std::vector<int> onOpening = Reported();
    Close(mall);
    const std::vector<int> onClosing = Reported();
    EXPECT_EQ(key == 34 ? onOpening : onClosing, std::vector<int>{key + 1}) << key;
    EXPECT_TRUE((key == 34 ? onClosing : onOpening).empty()) << key;
  }
}

TEST_F(GuideWindowReports, TheComposeWindowFinishesItsStepWhenItOpens) {
  CMainGuide.SetStep(23);
  requests_.clear();
  Open<CAutoCompositeWnd>();
  EXPECT_EQ(Reported(), std::vector<int>{24});
}

}  // namespace
