// The sample world's arena master and quiz contest with the real client: the master's link
// opens the single arena list, a fighter challenged from it puts the player in the arena and
// the fight's end takes him out again; the contest is announced when the world takes the
// connection, its link signs the player up, and its questions are judged right or wrong, a
// right answer adding to the score, a question left unanswered counting as wrong, until the
// last one ends it with a bulletin of the score.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "events/ActivityBulletinMgr.h"
#include "events/ArenaWnds.h"
#include "events/WanrenDatiWnd.h"
#include "gamedata/PKMgr.h"
#include "support/KitScreenFixture.h"
#include "support/RecordedWorldOutput.h"
#include "support/SampleWorldFixture.h"
#include "ui/ButtonS.h"

using namespace testserver;

namespace {

class SampleWorldArena : public KitScreenFixture<SampleWorld> {
 protected:
  static constexpr DWORD kPostman = 7003;
  void SetUp() override {
    KitScreenFixture::SetUp();
    g_ActivityBulletinMgr.Clear();
    bulletins_.clear();
    // No notice window opens here: the notices stay in their queue, where the test reads them.
    std::copy(std::begin(CActivityBulletinMgr::s_wndClasses), std::end(CActivityBulletinMgr::s_wndClasses),
              std::begin(noticeClasses_));
    std::fill(std::begin(CActivityBulletinMgr::s_wndClasses), std::end(CActivityBulletinMgr::s_wndClasses), "");
  }
  void TearDown() override {
    root_->DestroyChildren();
    g_ActivityBulletinMgr.Clear();
    std::copy(std::begin(noticeClasses_), std::end(noticeClasses_), std::begin(CActivityBulletinMgr::s_wndClasses));
    CPKMgr::s_nSavedPage = CPKMgr::kNothingSaved;
    KitScreenFixture::TearDown();
  }
  // The sample world with the clock of one file shortened: each `from` of it becomes `to`.
  std::shared_ptr<CWorld> LoadQuickWorld(const std::string& file,
                                         const std::vector<std::pair<std::string, std::string>>& edits) {
    std::string edited = SampleWorldText(file);
    for (const auto& [from, to] : edits) {
      const std::size_t at = edited.find(from);
      EXPECT_NE(at, std::string::npos) << from;
      if (at != std::string::npos) edited.replace(at, from.size(), to);
    }
    return LoadWorldWith({{file, edited}});
  }
  void Enter(const std::shared_ptr<CWorld>& world) { ASSERT_TRUE(EnterWorld(world)) << ServerErrors(); }
  void Leave() {
    g_pGameNet->Close(0);
    ASSERT_TRUE(server_->WaitDone(3000));
    EXPECT_TRUE(server_->Errors().empty()) << ServerErrors();
  }
  CWanrenDatiWnd* Quiz() const {
    CCtrlWindowSAuto** slot = root_->FindAutoWndSlot(CWanrenDatiWnd::kId);
    return slot != nullptr ? dynamic_cast<CWanrenDatiWnd*>(*slot) : nullptr;
  }
  // Waits for question `number` to be asked.
  bool Asked(int number) {
    return Pump([&] {
      root_->Draw();
      return Quiz() != nullptr && Quiz()->GetQuestion() == number && Quiz()->GetPhase() == CWanrenDatiWnd::kAnswering;
    });
  }
  void AnswerWith(int choice) {
    screen_->ClickOn(Quiz()->GetAnswerButton(choice));
  }
  static CPKMgr& Pk() { return g_pSelfData->m_pkMgr; }
  // One frame: the windows draw, then the frame messages they queued run.
  void Frame() {
    root_->Draw();
    g_pSelfData->m_helper.ExecuteFrameMsg();
  }
  // The single list itself is open (the fight's banner is of its kind too).
  bool ListShown() const {
    for (CControl* child = root_->m_pFirstChild; child != nullptr; child = child->m_pNext)
      if (child->GetRuntimeClass() == TAGCLASS(CSingleArenaWndS)) return true;
    return false;
  }

  // The activity notices the server pushed so far, oldest first, taken from the notices' queue.
  const std::vector<std::string>& Bulletins() {
    while (g_ActivityBulletinMgr.QueueSize() != 0) bulletins_.push_back(g_ActivityBulletinMgr.PopActivity().m_strWords);
    return bulletins_;
  }

  std::vector<std::string> bulletins_;
  const char* noticeClasses_[3] = {};
};

TEST_F(SampleWorldArena, TheMastersLinkOpensTheListOfFighters) {
  Enter(LoadWorld());
  g_pGameControl->SEND_Exchange_Menu_Click(kPostman, "@arena");  // his page leaves the link to the arena
  CSingleArenaWndS* list = WaitFor<CSingleArenaWndS>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetMode(), 1) << "the single list, without stakes";
  ASSERT_EQ(Pk().m_single.GetCount(), 3);
  EXPECT_EQ(Pk().m_single.m_wNpcNumber, 7);
  std::vector<std::string> names;
  for (int i = 0; i < 3; ++i) names.emplace_back(Pk().m_single.GetItem(i)->m_szName);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Ann", Gbk("铁拳"), Gbk("小白")})) << "in byte order";
  Leave();
}

TEST_F(SampleWorldArena, AFighterChallengedFromTheListFightsThePlayerUntilTheTimeIsUp) {
  std::shared_ptr<CWorld> world = LoadQuickWorld("arena.world", {{"fight=30", "fight=1"}});
  ASSERT_NE(world, nullptr);
  std::mutex logged;
  std::vector<std::string> unanswered;
  world->SetLog([&](const std::string& line) {
    const std::lock_guard<std::mutex> lock(logged);
    unanswered.push_back(line);
  });
  const auto wasUnanswered = [&](const std::string& line) {
    const std::lock_guard<std::mutex> lock(logged);
    return std::find(unanswered.begin(), unanswered.end(), line) != unanswered.end();
  };
  Enter(world);
  // A name the list does not hold is no one to fight.
  g_pGameControl->SEND_QueryArena(1, 0, 7, "Bob", 3);
  ASSERT_TRUE(Pump([&] { return wasUnanswered("world: no answer to message 279 (3 body bytes)"); })) << ServerErrors();

  g_pGameControl->SEND_Exchange_Menu_Click(0, "@arena");
  CSingleArenaWndS* list = WaitFor<CSingleArenaWndS>();
  ASSERT_NE(list, nullptr);
  screen_->ClickIn(list, 30, 97 + 5);  // the first row: the closest match comes first
  ASSERT_EQ(list->GetSelected(), 0);
  CControl* challenge = nullptr;
  for (CControl* child = list->m_pFirstChild; child != nullptr; child = child->m_pNext)
    if (auto* button = dynamic_cast<CCtrlButtonS*>(child); button != nullptr && button->m_nButtonType == 473) challenge = button;
  ASSERT_NE(challenge, nullptr);
  screen_->ClickOn(challenge);
  ASSERT_TRUE(Pump([&] {
    Frame();
    return Pk().m_challenger.GetThirdCount() == 2 && !ListShown();
  })) << ServerErrors();
  EXPECT_STREQ(Pk().m_challenger.GetThird(0)->m_szName, "Hero");
  EXPECT_STREQ(Pk().m_challenger.GetThird(1)->m_szName, "Ann");
  EXPECT_EQ(Pk().m_challenger.m_wExtraValue, 1) << "the fight's time limit";
  EXPECT_NE(Find<CArenaEnterWnds>(), nullptr);
  // The time is up: the player leaves the arena.
  ASSERT_TRUE(Pump([&] { return Pk().m_challenger.GetThirdCount() == 0; })) << ServerErrors();
  EXPECT_EQ(CPKMgr::s_nSavedPage, CPKMgr::kNothingSaved);
  EXPECT_EQ(Find<CArenaEnterWnds>(), nullptr) << "leaving closes the banner";
  Leave();
}

TEST_F(SampleWorldArena, TheContestIsAnnouncedJudgedScoredAndEndedWithItsResult) {
  std::shared_ptr<CWorld> world =
      LoadQuickWorld("events.world", {{"start=5", "start=0"}, {"pause=3", "pause=0"}, {"answer=20", "answer=600"}});
  ASSERT_NE(world, nullptr);
  Enter(world);
  ASSERT_TRUE(Pump([&] { return !Bulletins().empty(); })) << ServerErrors();
  EXPECT_EQ(Bulletins()[0], Gbk("答题竞赛开始报名啦！向竞技场管理员报名参加。"));

  g_pGameControl->SEND_Exchange_Menu_Click(kPostman, "@quiz");
  ASSERT_TRUE(Asked(1)) << ServerErrors();
  EXPECT_EQ(Quiz()->GetTotal(), 3);
  EXPECT_EQ(Quiz()->GetText(0), Gbk("小镇的广场上谁在等你？"));
  EXPECT_EQ(Quiz()->GetText(1), Gbk("安"));
  AnswerWith(0);
  ASSERT_TRUE(Asked(2)) << ServerErrors();
  EXPECT_EQ(Quiz()->GetScore(), 10) << "a right answer scores";
  EXPECT_EQ(Quiz()->GetTopRow(0).name, "Hero");
  EXPECT_EQ(Quiz()->GetTopRow(0).score, 10u);
  AnswerWith(0);
  ASSERT_TRUE(Asked(3)) << ServerErrors();
  EXPECT_EQ(Quiz()->GetScore(), 10) << "a wrong answer does not";
  AnswerWith(3);
  ASSERT_TRUE(Pump([&] { return Bulletins().size() == 2; })) << ServerErrors();
  EXPECT_EQ(Bulletins()[1], Gbk("答题竞赛结束，你的得分：20"));
  EXPECT_EQ(Quiz()->GetScore(), 20);
  EXPECT_EQ(Quiz()->GetPhase(), CWanrenDatiWnd::kRight);
  Leave();
}

TEST_F(SampleWorldArena, AQuestionLeftUnansweredIsWrongWhenItsTimeRunsOut) {
  std::shared_ptr<CWorld> world =
      LoadQuickWorld("events.world", {{"start=5", "start=0"}, {"pause=3", "pause=0"}, {"answer=20", "answer=1"}});
  ASSERT_NE(world, nullptr);
  Enter(world);
  g_pGameControl->SEND_Exchange_Menu_Click(0, "@quiz");
  ASSERT_TRUE(Asked(1)) << ServerErrors();
  ASSERT_TRUE(Asked(2)) << ServerErrors();
  EXPECT_EQ(Quiz()->GetScore(), 0);
  // An answer to a question no longer asked counts for nothing.
  MsgHeader late{0, 0, 1, 1, 0};
  g_pGameControl->SEND_WanrenDati(late, nullptr, 0);
  ASSERT_TRUE(Pump([&] { return Bulletins().size() == 2; })) << ServerErrors();
  EXPECT_EQ(Bulletins()[1], Gbk("答题竞赛结束，你的得分：0"));
  EXPECT_EQ(Quiz()->GetPhase(), CWanrenDatiWnd::kWrong);
  Leave();
}

WorldMessage WorldRequest(std::int32_t value, WORD id, WORD p1, WORD p2, std::string body) {
  WorldMessage message;
  message.header = MsgHeader{value, id, p1, p2, 0};
  message.body = std::move(body);
  return message;
}

TEST(SampleWorldArenaRules, ASecondChallengeOrSignUpWhileOneRunsIsNotTaken) {
  std::string error;
  const auto world = CWorld::Load((testpaths::SourceDir() / "tools/testserver/world").string(), &error);
  ASSERT_NE(world, nullptr) << error;
  CRecordedOutput out;
  ASSERT_TRUE(world->Handle(WorldRequest(0, 279, 1, 7, "Ann"), out));
  ASSERT_EQ(out.sent.size(), 1u);
  EXPECT_EQ(out.sent[0].header.at6, 8) << "in the arena";
  EXPECT_FALSE(world->Handle(WorldRequest(0, 279, 1, 7, Gbk("铁拳")), out)) << "the fight runs";
  EXPECT_FALSE(world->Handle(WorldRequest(0, 279, 1, 8, Gbk("铁拳")), out)) << "another master's number";
  EXPECT_FALSE(world->Handle(WorldRequest(0, 279, 2, 7, Gbk("铁拳")), out)) << "a squad challenge";
  ASSERT_TRUE(world->Handle(WorldRequest(0, 1011, 0, 0, "@quiz"), out));
  ASSERT_EQ(out.sent.size(), 2u);
  EXPECT_EQ(out.sent[1].header.id, 401);
  EXPECT_EQ(out.sent[1].header.at8, 5) << "seconds to the start";
  EXPECT_EQ(out.sent[1].header.at10, 3) << "questions";
  EXPECT_TRUE(world->Handle(WorldRequest(0, 1011, 0, 0, "@quiz"), out));
  EXPECT_EQ(out.sent.size(), 2u) << "the contest runs";
  EXPECT_TRUE(world->Handle(WorldRequest(0, 401, 2, 0, {}), out)) << "quitting";
  ASSERT_TRUE(world->Handle(WorldRequest(0, 1011, 0, 0, "@quiz"), out));
  EXPECT_EQ(out.sent.size(), 3u) << "signed up anew";
}

}  // namespace
