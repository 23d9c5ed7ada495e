// The quiz contest.
#include "support/MiniGameFixture.h"
#include "events/WanrenDatiWnd.h"
#include "render/Packages.h"
#include "render/TexManage.h"
#include "world/Character.h"
#include "world/SelfHelper.h"
#include "ui/ButtonS.h"
#include "ui/ToolkitRender.h"

namespace minigametest {
namespace {

// ---- The quiz ----

class Quiz : public MiniGameTest {
 protected:
  CWanrenDatiWnd* OpenQuiz() {
    auto* window = Open<CWanrenDatiWnd>();
    // The low word, 30, becomes the start countdown and the high word, 20, the total.
    window->SetParam(static_cast<LPARAM>(20) << 16 | 30);
    return window;
  }
  // The message lives only until Msg returns, and its size goes along because a body may hold zero
  // bytes or lack an end byte.
  void Feed(CWanrenDatiWnd* window, WORD subCode, const std::string& body, WORD w8 = 0, WORD w10 = 0) {
    const std::string message = Message(401, subCode, body, w8, w10);
    window->Msg(CWanrenDatiWnd::kDataCommand, message.size(), reinterpret_cast<LPARAM>(message.data()));
  }
  // Each tuple is the operation followed by its two header words, so {1, 7, 2} is answer 2 to
  // question 7.
  std::vector<std::tuple<int, int, int>> QuizOps() const {
    std::vector<std::tuple<int, int, int>> ops;
    for (const auto* r : Requests(401)) ops.emplace_back(r->header.at6, r->header.at8, r->header.at10);
    return ops;
  }
  static std::string Question() {
    static constexpr char kText[] = "一加一?\0一\0二\0三\0四";
    // The explicit length keeps the zero bytes between the texts. It drops only the literal's
    // closing zero, so the last answer ends with the body and not with an end byte.
    return std::string(kText, sizeof kText - 1);
  }
};

TEST_F(Quiz, QuestionTextsAreBoundedByTheBody) {
  CWanrenDatiWnd* window = OpenQuiz();
  EXPECT_EQ(window->GetStartCount(), 30);
  EXPECT_EQ(window->GetTotal(), 20);
  EXPECT_EQ(window->GetPhase(), CWanrenDatiWnd::kWaiting);
  Feed(window, 1, Question(), 3, 15);
  EXPECT_EQ(window->GetText(0), "一加一?");
  EXPECT_EQ(window->GetText(4), "四");
  EXPECT_EQ(window->GetPhase(), CWanrenDatiWnd::kAnswering);
  EXPECT_EQ(window->GetAnswerCount(), 15);
  // Without a separator the whole body is the question, and the answers of the previous question
  // must not linger.
  Feed(window, 1, "cut without end", 4, 10);
  EXPECT_EQ(window->GetText(0), "cut without end");
  EXPECT_EQ(window->GetText(1), "");
  // The question number comes from the header, so it changes even with an empty body.
  Feed(window, 1, "", 5, 10);
  EXPECT_EQ(window->GetQuestion(), 5);
  // Five bytes end before the header word that carries the question number, so the message changes
  // nothing.
  window->ParseData("short", 5);
  EXPECT_EQ(window->GetQuestion(), 5);
}

TEST_F(Quiz, OneAnswerAndOneItemPerQuestion) {
  CWanrenDatiWnd* window = OpenQuiz();
  std::string kinds(10, '\0');
  kinds[0] = 1;
  Feed(window, 4, kinds);
  EXPECT_EQ(window->GetItemKind(0), 1);
  window->UseItem(25, 440);  // before any question: nothing
  EXPECT_TRUE(QuizOps().empty());
  Feed(window, 1, Question(), 7, 15);
  window->GetAnswerButton(2)->SetState(1);
  window->Msg(kNtClicked, 0, CtrlParam(window->GetAnswerButton(2)));
  window->GetAnswerButton(3)->SetState(1);
  window->Msg(kNtClicked, 0, CtrlParam(window->GetAnswerButton(3)));
  window->UseItem(25, 440);
  window->UseItem(80, 440);
  // The second answer and the second item send nothing: one operation 1 for question 7 and one
  // operation 0 for slot 0 remain.
  EXPECT_EQ(QuizOps(), (std::vector<std::tuple<int, int, int>>{{1, 7, 2}, {0, 0, 0}}));
  EXPECT_EQ(window->GetItemInUse(), 0);
  Feed(window, 3, "", 10, 1);
  EXPECT_EQ(window->GetPhase(), CWanrenDatiWnd::kRight);
  EXPECT_EQ(window->GetItemInUse(), -1);
  Feed(window, 1, Question(), 8, 15);
  window->UseItem(25, 440);
  // The third operation is the item used on question 8; the limit ended with question 7.
  EXPECT_EQ(QuizOps().size(), 3u);
}

TEST_F(Quiz, TopListNamesEndWithinTheirSixteenBytes) {
  CWanrenDatiWnd* window = OpenQuiz();
  // A row is 20 bytes: 16 of name, then a 4-byte score. The copy below overwrites the last four N
  // with 77, so the name fills its field and runs straight into the score.
  std::string body(20, 'N');  // a name without its end byte
  DWORD score = 77;
  std::memcpy(body.data() + 16, &score, 4);
  body += std::string("Two\0", 4) + std::string(12, '\0') + std::string(4, '\x05');
  Feed(window, 2, body, 120, 3);
  EXPECT_EQ(window->GetTopRow(0).name, std::string(16, 'N'));
  EXPECT_EQ(window->GetTopRow(0).score, 77u);
  EXPECT_EQ(window->GetTopRow(1).name, "Two");
  EXPECT_TRUE(window->GetTopRow(2).name.empty());
  EXPECT_EQ(window->GetScore(), 120);
  EXPECT_EQ(window->GetRank(), 3);
  DrawFrame();
}

// The top list's back (picture 5476) is asked for only once a list has come, by the window's
// own drawing and not by the toolkit's top layer.
TEST_F(Quiz, TheTopListIsDrawnOnlyOnceTheServerSentOne) {
  CWanrenDatiWnd* window = OpenQuiz();
  // The package number sits in the high word and the picture number in the low word.
  const auto topListAsked = [this] { return textures_->FindTex(kPicturePool, kInterfacePackage << 16 | 5476) != 0; };
  window->Draw();
  window->DrawTop();
  EXPECT_FALSE(topListAsked());
  // One row of zeros already counts as a list.
  Feed(window, 2, std::string(20, '\0'), 1, 1);
  window->Draw();
  EXPECT_TRUE(topListAsked());
}

TEST_F(Quiz, QuitSendsOperationTwoAndCloses) {
  CWanrenDatiWnd* window = OpenQuiz();
  window->OnClickCloseButton();
  EXPECT_EQ(TakeAlerts().size(), 1u);
  // The quit value stands where Feed passes the message size, with no data pointer. Until it
  // arrives, the close button has only raised an alert.
  window->Msg(CWanrenDatiWnd::kDataCommand, CWanrenDatiWnd::kQuitValue, 0);
  EXPECT_EQ(QuizOps(), (std::vector<std::tuple<int, int, int>>{{2, 0, 0}}));
  EXPECT_TRUE(Queued(CWanrenDatiWnd::kId, 0));
}

TEST_F(Quiz, CountDownsDropOncePerSecond) {
  CWanrenDatiWnd* window = OpenQuiz();
  now_ += 1001;
  DrawFrame();
  now_ += 500;
  DrawFrame();
  EXPECT_EQ(window->GetStartCount(), 29);
  // Only 501 ms after the last frame, but 1001 ms after the last drop, so the count falls again.
  now_ += 501;
  DrawFrame();
  EXPECT_EQ(window->GetStartCount(), 28);
}

// The quiz shows the player's own portrait: style and temper from the record, by sex.
class QuizPictures : public Quiz {
 protected:
  static void SetUpTestSuite() { install_ = std::make_unique<KitInstall>(WritePictureFiles); }
};

TEST_F(QuizPictures, ThePortraitIsThePlayersOwn) {
  CharacterRecord& record = self_->m_character.m_record;
  record.unknown284 = 5 | 2u << 16;  // style 5, temper 2
  record.sex = 1;
  textures_->GetTexImm(0, 3, CSelfHelper::PortraitTexture(5, 2, 1), 2);
  auto* window = OpenQuiz();
  // A known background keeps leftover pixels from passing for the portrait.
  graphic_->ClearScreen(nullptr, rendertest::kBackground);
  window->Draw();
  // The kit's face of style 5 is 80 pixels across, centred in the 76 x 70 box at (478, 68); its
  // skin lies 20 pixels below its top middle.
  const DWORD skin = Pixel(window->m_nScreenX + 478 + 76 / 2, window->m_nScreenY + 68 + (70 - 80) / 2 + 20);
  // The sampled point is (516, 83) in the window: 478 + 38 across, and 68 - 5 + 20 down, as the
  // face is 10 pixels taller than its box.
  EXPECT_TRUE(rendertest::Near(skin, rendertest::Expand4444(0xFDDB), 12)) << std::hex << skin;
  Close(window);
}

}  // namespace
}  // namespace minigametest
