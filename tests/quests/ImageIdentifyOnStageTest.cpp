// The picture test under the player's pointer on the game stage, opened by the server's picture
// message where the root puts it: cells marked by press and release on the same cell, the
// answer of exactly three cells sent lowest first, a second click taking a mark away, the
// clear button, and the marks kept over a wrong answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ServerFormArt.h"
#include "quests/ImageIdentifyWnd.h"
#include "support/GameStageRig.h"
#include "support/QueuedBoxes.h"
#include "ui/ButtonS.h"

using namespace std::string_literals;

namespace {

class ImageIdentifyOnStage : public stagetest::GameStageRig {
 protected:
  // The server's 1302 of a sub-code with the question block and the picture.
  static void ReceivePicture(int subCode, int attempts, const std::string& question) {
    std::string block(CImageIdentifyData::kQuestionBlock, '\0');
    const DWORD length = static_cast<DWORD>(question.size());
    std::memcpy(block.data(), &length, sizeof length);
    std::memcpy(block.data() + 4, question.data(), std::min<std::size_t>(question.size(), 128));
    const std::string body = block + datakit::PictureCheckGrid();
    Handle(1302, body, static_cast<std::int32_t>(body.size()), static_cast<WORD>(subCode), static_cast<WORD>(attempts));
  }
  CImageIdentifyWndQ* Form() {
    Frame();
    auto* form = Find<CImageIdentifyWndQ>();
    EXPECT_TRUE(AwayFromTheCorner(form));
    return form;
  }
  // The left button pressed on the centre of one cell and released on the centre of another.
  void Press(const CImageIdentifyWndQ& form, int downCell, int upCell) {
    const auto centre = [&form](int cell, bool y) {
      return (y ? form.m_nScreenY + 81 + 43 * (cell / 3) : form.m_nScreenX + 36 + 43 * (cell % 3)) + 20;
    };
    PointAt(centre(downCell, false), centre(downCell, true));
    PressAt(centre(downCell, false), centre(downCell, true));
    Frame();
    PointAt(centre(upCell, false), centre(upCell, true));
    ReleaseAt(centre(upCell, false), centre(upCell, true));
    Frame();
  }
  static std::vector<int> Marked(const CImageIdentifyWndQ& form) {
    std::vector<int> cells;
    for (int i = 0; i < CImageIdentifyWndQ::kCells; ++i)
      if (form.GetCells()[static_cast<std::size_t>(i)].marked) cells.push_back(i);
    return cells;
  }
};

TEST_F(ImageIdentifyOnStage, ThreeMarkedCellsAreSentLowestFirst) {
  ReceivePicture(1, 0, "请找出三个圆形");
  CImageIdentifyWndQ* form = Form();
  ASSERT_NE(form, nullptr);
  ASSERT_NE(form->GetData().GetPicture(), nullptr);
  EXPECT_EQ(form->GetData().GetTitle(), "请找出三个圆形");
  Press(*form, 7, 7);
  Press(*form, 2, 2);
  Press(*form, 4, 4);
  Press(*form, 5, 8);  // released on another cell: nothing
  EXPECT_EQ(Marked(*form), (std::vector<int>{2, 4, 7}));
  ClickOn(form->GetOkButton());
  Frame();
  ASSERT_EQ(SentOf(1301).size(), 1u);
  EXPECT_EQ(SentOf(1301)[0].body, "\x02\x04\x07\x00"s);
  EXPECT_EQ(Marked(*form).size(), 3u);  // the marks stay while the server answers
}

TEST_F(ImageIdentifyOnStage, AnythingButThreeMarksIsRefusedAndClearRemovesThem) {
  ReceivePicture(1, 0, "q");
  CImageIdentifyWndQ* form = Form();
  ASSERT_NE(form, nullptr);
  TakeQueuedTexts();
  Press(*form, 0, 0);
  Press(*form, 1, 1);
  ClickOn(form->GetOkButton());
  Frame();
  EXPECT_TRUE(SentOf(1301).empty());
  EXPECT_EQ(TakeQueuedTexts(), (std::vector<std::string>{"结果只能为3个"}));
  Press(*form, 1, 1);  // a second click takes the mark away
  EXPECT_EQ(Marked(*form), (std::vector<int>{0}));
  ClickOn(form->GetClearButton());
  Frame();
  EXPECT_TRUE(Marked(*form).empty());
}

TEST_F(ImageIdentifyOnStage, AWrongAnswerTellsTheAttemptsAndKeepsTheMarks) {
  ReceivePicture(1, 0, "q");
  CImageIdentifyWndQ* form = Form();
  ASSERT_NE(form, nullptr);
  Press(*form, 3, 3);
  TakeQueuedTexts();
  ReceivePicture(2, 2, "another");
  ASSERT_EQ(Find<CImageIdentifyWndQ>(), form);
  EXPECT_EQ(TakeQueuedTexts(), (std::vector<std::string>{"选择错误，请重试，您还有2次机会"}));
  EXPECT_EQ(form->GetData().GetTitle(), "another");
  EXPECT_EQ(Marked(*form), (std::vector<int>{3}));
}

}  // namespace
