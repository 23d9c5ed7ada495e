// The love tree's windows on the whole installation, the tree window opened by the root's command
// and the gardener window by its button: on the gardener page the days typed stand on the rows drawn
// behind the edit, and the disaster log's twenty lines keep inside its view.
#include <string>
#include <vector>

#include "SocialFixture.h"
#include "social/LoveTreeConsignWnd.h"
#include "social/LoveTreeWnd.h"
#include "social/LoverData.h"
#include "support/GameStageRig.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/MultiEdit.h"

namespace {

constexpr int kCmdTree = 859;
constexpr DWORD kTreeId = 7;

class LoveTreeOnStage : public stagetest::GameStageRig {
 protected:
  void SetUp() override {
    GameStageRig::SetUp();
    g_pGameData->SetCharName("Me");
    g_LoverDataMgr.Clear();
    const std::string partners = Field(0, "Me") + FieldValue<float>(60, 1.5f) + FieldValue<DWORD>(61, kTreeId) +
                                 Field(0, "Ann") + FieldValue<DWORD>(306, kTreeId) + Field(5, std::string("Ann", 3));
    g_LoverDataMgr.InitialData(reinterpret_cast<const BYTE*>(partners.data()), partners.size());
  }
  void TearDown() override {
    g_LoverDataMgr.Clear();
    GameStageRig::TearDown();
  }
  static void Tree(const std::string& log) {
    const std::string tree = FieldValue<DWORD>(0, kTreeId) + FieldValue<DWORD>(3, 2) + FieldValue<WORD>(5, 50) +
                             FieldValue<WORD>(6, 100) + Field(22, log + '\0');
    g_LoverDataMgr.InitialTreeData(reinterpret_cast<const BYTE*>(tree.data()), tree.size());
  }
};

// The days typed into the gardener page's edit show over the row pictures behind it.
TEST_F(LoveTreeOnStage, TheDaysTypedStandOverTheRowsBehindTheEdit) {
  Tree("");
  auto* tree = OpenBy<CLoveTreeWnd>(kCmdTree, 1);
  ASSERT_NE(tree, nullptr);
  FrameWithPicturesLoaded();
  ClickOn(tree->GetGardenerButton());
  Frame();
  auto* window = Find<CLoveTreeConsignWnd>();
  ASSERT_NE(window, nullptr) << "the gardener button opens the gardener window";
  FrameWithPicturesLoaded();
  ClickIn(*window, 236 + 6, 232 + 6);  // 委 托 园 丁
  CCtrlEdit* days = window->GetDaysEdit();
  ASSERT_NE(days, nullptr) << "the link turns to the gardener page";
  FrameWithPicturesLoaded();
  // The edit's left end as the row behind it leaves it, before anything is typed.
  const int left = days->m_nScreenX + 1;
  const int top = days->m_nScreenY + 1;
  const DWORD row = Pixel(left + 14, top + 6);
  ClickOn(days);
  TypeText(u8"5");
  PointAt(799, 599);
  Frame();
  ASSERT_STREQ(days->GetText(), "5");
  int digit = 0;
  for (int y = top; y < top + 12; ++y)
    for (int x = left; x < left + 8; ++x) digit += Pixel(x, y) != row ? 1 : 0;
  EXPECT_GT(digit, 8) << "the typed days are hidden under the row picture";
}

// The log's twenty lines, shown by the log button, are written within its view.
TEST_F(LoveTreeOnStage, TheLogsTwentyLinesStayInsideItsView) {
  std::string log;
  for (int line = 1; line <= 20; ++line) log += "灾害" + std::to_string(line) + "\r\n";
  log.resize(log.size() - 2);
  Tree(log);
  auto* window = OpenBy<CLoveTreeWnd>(kCmdTree, 1);
  ASSERT_NE(window, nullptr);
  FrameWithPicturesLoaded();
  ASSERT_NE(window->GetLogButton(), nullptr);
  ClickOn(window->GetLogButton());
  PointAt(799, 599);
  FrameWithPicturesLoaded();
  const CCtrlMultiEdit* view = window->GetLogView();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->GetLineCount(), 20);
  // Below the view and the dark panel round it, the log writes nothing: the screen there is the
  // same once the log button has closed it again.
  const RECT below{view->m_nScreenX, view->m_nScreenY + view->m_nHeight + 6, view->m_nScreenX + view->m_nWidth,
                   view->m_nScreenY + view->m_nHeight + 80};
  const DWORD textColour = view->m_dwTextColor;
  std::vector<DWORD> open;
  for (int y = below.top; y < below.bottom; ++y)
    for (int x = below.left; x < below.right; ++x) open.push_back(Pixel(x, y));
  ClickOn(window->GetLogButton());
  Frame();
  ASSERT_EQ(window->GetLogView(), nullptr);
  int written = 0;
  std::size_t i = 0;
  for (int y = below.top; y < below.bottom; ++y)
    for (int x = below.left; x < below.right; ++x, ++i) written += open[i] == textColour && Pixel(x, y) != textColour;
  EXPECT_EQ(written, 0) << "lines written below the log's view";
}

}  // namespace
