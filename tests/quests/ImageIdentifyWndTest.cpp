// The picture test: the server's picture and question shown, the cells' hit areas, success and
// progress, and damaged pictures left out. With VOREL_SCREENSHOT_DIR set the form is saved
// as picture-check.bmp.
#include <gtest/gtest.h>

#include <string>

#include "QuestsFixture.h"
#include "ServerFormArt.h"
#include "quests/ImageIdentifyWnd.h"

using namespace std::string_literals;

namespace {

// A 1302 message of a sub-code with the question block and the picture.
std::string PictureMessage(int subCode, int attempts, const std::string& question, const std::string& picture) {
  // The block is a four-byte length followed by up to 128 bytes of question, padded with zeros. A
  // longer question is cut, while the length field keeps its full size.
  std::string block(CImageIdentifyData::kQuestionBlock, '\0');
  const DWORD length = static_cast<DWORD>(question.size());
  std::memcpy(block.data(), &length, sizeof length);
  std::memcpy(block.data() + 4, question.data(), std::min<std::size_t>(question.size(), 128));
  const auto size = static_cast<std::int32_t>(block.size() + picture.size());
  return queststest::MessageOf(size, 1302, static_cast<WORD>(subCode), static_cast<WORD>(attempts), 0, block + picture);
}

class ImageIdentifyWndTest : public queststest::QuestWindowsTest {
 protected:
  void SetUp() override {
    QuestWindowsTest::SetUp();
    form_ = Open<CImageIdentifyWndQ>();
  }
  void Deliver(const std::string& message) {
    form_->Msg(CImageIdentifyWndQ::kEvent, message.size(), reinterpret_cast<LPARAM>(message.data()));
  }

  CImageIdentifyWndQ* form_ = nullptr;
};

TEST_F(ImageIdentifyWndTest, ThePictureAndTheQuestionAreShown) {
  Deliver(PictureMessage(1, 0, "请找出三个圆形", datakit::PictureCheckGrid()));
  ASSERT_NE(form_->GetData().GetPicture(), nullptr);
  // 129 pixels are three cells of 43 each.
  EXPECT_EQ(form_->GetData().GetPicture()->GetWidth(), 129);
  EXPECT_EQ(form_->GetData().GetTitle(), "请找出三个圆形");
  DrawFrame();
  SaveScreen("picture-check");
}

TEST_F(ImageIdentifyWndTest, CellsAreHitInsideTheirBorderLines) {
  struct Case {
    int x, y, cell;
  };
  // The grid starts at 36, 81 with cells 43 apart. For 122, 167 both offsets are 86, so column 2
  // and row 2 give 2 * 3 + 2 = 8; one pixel less each way gives 85, column 1 and row 1, cell 4.
  // Points left of the grid need their own check, because integer division rounds toward zero: -5
  // - 36 = -41, and -41 / 43 is 0, which would pass for column 0.
  const Case cases[] = {{35, 81, -1}, {36, 80, -1}, {36, 81, 0},  {78, 81, 0},   {79, 81, 1},
                        {165, 81, -1}, {36, 210, -1}, {122, 167, 8}, {164, 209, 8}, {121, 166, 4}, {-5, 100, -1}};
  for (const Case& c : cases) EXPECT_EQ(form_->HitTestCell(c.x, c.y), c.cell) << c.x << "," << c.y;
}

TEST_F(ImageIdentifyWndTest, SuccessAndProgressAreShown) {
  Deliver(queststest::MessageOf(0, 1302, 3, 0, 0));
  EXPECT_EQ(TakeAlerts(), (std::vector<std::string>{"鉴定成功，系统将给予您奖励"}));
  // The value is kept as sent, even above 100. 60000 also shows that it is read unsigned, as a
  // signed 16-bit number would turn it into -5536.
  for (int progress : {50, 0, 100, 60000}) {
    Deliver(queststest::MessageOf(0, 1302, 4, static_cast<WORD>(progress), 0));
    EXPECT_EQ(form_->GetProgress(), progress);
    DrawFrame();  // at most the bar's 14 segments
  }
}

TEST_F(ImageIdentifyWndTest, ShortOrLyingPicturesLeaveTheFormWithoutAPicture) {
  const std::string grid = datakit::PictureCheckGrid();
  struct Case {
    const char* name;
    std::string message;
  };
  std::string lying = PictureMessage(1, 0, "q", grid.substr(0, 200));
  std::int32_t claimed = static_cast<std::int32_t>(132 + grid.size());
  // The size is the first field of the message. It now claims the whole grid although just 200
  // bytes of it follow the question block.
  std::memcpy(lying.data(), &claimed, sizeof claimed);
  std::string longQuestion = PictureMessage(1, 0, std::string(128, 'x'), grid);
  const DWORD tooLong = 5000;
  // The message header takes 12 bytes, so this overwrites the length at the start of the question
  // block.
  std::memcpy(longQuestion.data() + 12, &tooLong, sizeof tooLong);
  const Case cases[] = {
      {"header only", queststest::MessageOf(0, 1302, 1, 0, 0)},
      {"short question block", queststest::MessageOf(140, 1302, 1, 0, 0, std::string(20, 'q'))},
      {"picture shorter than claimed", lying},
      {"question length past its block", longQuestion},
  };
  // One form takes all the messages in turn. The one with a complete picture comes last, so no
  // earlier check can meet a picture left over from it.
  for (const Case& c : cases) {
    Deliver(c.message);
    const ITexture* picture = form_->GetData().GetPicture();
    // A length of 5000 is limited to the 128 bytes the block can hold, so the title is the full
    // block and nothing beyond it.
    if (std::string(c.name) == "question length past its block") {
      EXPECT_EQ(form_->GetData().GetTitle(), std::string(128, 'x')) << c.name;
    } else {
      // No texture and a texture of width 0 both count as no picture. The cast is needed because
      // GetWidth is not const.
      EXPECT_TRUE(picture == nullptr || const_cast<ITexture*>(picture)->GetWidth() == 0) << c.name;
    }
    // Drawing has to cope with the missing picture too.
    DrawFrame();
  }
}

}  // namespace
