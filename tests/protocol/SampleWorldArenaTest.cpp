// The sample world's arena master and quiz contest with the real client: the master's link
// opens the single arena list, a fighter challenged from it puts the player in the arena and
// the fight's end brings its result, whose question takes him out again; the contest is
// announced when the world takes the connection, its link signs the player up, and its
// questions are judged right or wrong, a right answer adding to the score, a question left
// unanswered counting as wrong, until the last one ends it with a bulletin of the score.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "SampleAccount.h"
#include "events/ActivityBulletinMgr.h"
#include "events/ArenaWnds.h"
#include "events/WanrenDatiWnd.h"
#include "gamedata/PKMgr.h"
#include "support/KitScreenFixture.h"
#include "support/RecordedWorldOutput.h"
#include "support/SampleWorldFixture.h"
#include "ui/ButtonS.h"
#include "world/SelfHelper.h"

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

  // Opens the fighters' list from the postman's link, chooses its first row by pointer (the
  // closest match comes first) and presses 挑战 on it.
  void ChallengeTheFirstFighter() {
    g_pGameControl->SEND_Exchange_Menu_Click(0, "@arena");
    CSingleArenaWndS* list = WaitFor<CSingleArenaWndS>();
    ASSERT_NE(list, nullptr);
    screen_->ClickIn(list, 30, 97 + 5);
    ASSERT_EQ(list->GetSelected(), 0);
    CControl* challenge = nullptr;
    for (CControl* child = list->m_pFirstChild; child != nullptr; child = child->m_pNext)
      if (auto* button = dynamic_cast<CCtrlButtonS*>(child); button != nullptr && button->m_nButtonType == 473) challenge = button;
    ASSERT_NE(challenge, nullptr);
    screen_->ClickOn(challenge);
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

TEST_F(SampleWorldArena, AFighterChallengedFromTheListFightsThePlayerUntilTheTimeIsUpThenTheResultShows) {
  std::shared_ptr<CWorld> world = LoadQuickWorld("arena.world", {{"fight=30", "fight=1"}, {"grace=20", "grace=1"}});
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
  // The sample account's character, as his log-in names him: the world's changes to his record
  // reach him, and his answers carry his name.
  Self().m_record.id = datakit::sample::kOwnId;
  std::strcpy(Self().m_record.characterName, "Hero");
  Enter(world);
  // A name the list does not hold is no one to fight.
  g_pGameControl->SEND_QueryArena(1, 0, 7, "Bob", 3);
  ASSERT_TRUE(Pump([&] { return wasUnanswered("world: no answer to message 279 (3 body bytes)"); })) << ServerErrors();

  ASSERT_NO_FATAL_FAILURE(ChallengeTheFirstFighter());
  ASSERT_TRUE(Pump([&] {
    Frame();
    return Pk().m_challenger.GetThirdCount() == 2 && !ListShown();
  })) << ServerErrors();
  EXPECT_STREQ(Pk().m_challenger.GetThird(0)->m_szName, "Hero");
  EXPECT_STREQ(Pk().m_challenger.GetThird(1)->m_szName, "Ann");
  EXPECT_EQ(Pk().m_challenger.m_wExtraValue, 1) << "the fight's time limit";
  EXPECT_NE(Find<CArenaEnterWnds>(), nullptr);
  EXPECT_TRUE(CPKMgr::IsArenaState(Self().m_record.pkState)) << "in the arena";
  // The time is up: the result asks whether to start another challenge.
  ASSERT_TRUE(Pump([&] {
    Frame();
    return Find<CArenaLeaveWnds>() != nullptr;
  })) << ServerErrors();
  EXPECT_EQ(Find<CArenaEnterWnds>(), nullptr) << "the result replaces the banner";
  EXPECT_EQ(Pk().m_comment.m_wNpcNumber, 7);
  // Left unanswered, the grace time takes the player out of the arena.
  ASSERT_TRUE(Pump([&] {
    Frame();
    return Pk().m_challenger.GetThirdCount() == 0 && Find<CArenaLeaveWnds>() == nullptr;
  })) << ServerErrors();
  EXPECT_EQ(Self().m_record.pkState, 0);
  EXPECT_EQ(CPKMgr::s_nSavedPage, CPKMgr::kNothingSaved);
  EXPECT_EQ(Find<CArenaLeaveWnds>(), nullptr);
  Leave();
}

// The question after the result answered by its button: the world takes the player out of the
// arena at once, well before the grace time, and shows the list again for another challenge.
TEST_F(SampleWorldArena, PressingTheQuestionsButtonAfterTheResultTakesThePlayerOutAndShowsTheListAgain) {
  std::shared_ptr<CWorld> world = LoadQuickWorld("arena.world", {{"fight=30", "fight=1"}, {"grace=20", "grace=600"}});
  ASSERT_NE(world, nullptr);
  // The answer carries the player's name, which the world checks.
  Self().m_record.id = datakit::sample::kOwnId;
  std::strcpy(Self().m_record.characterName, "Hero");
  std::strcpy(Self().m_record.texts.name, "Hero");
  Enter(world);
  ASSERT_NO_FATAL_FAILURE(ChallengeTheFirstFighter());
  ASSERT_TRUE(Pump([&] {
    Frame();
    return Find<CArenaLeaveWnds>() != nullptr;
  })) << ServerErrors();
  ASSERT_TRUE(CPKMgr::IsArenaState(Self().m_record.pkState)) << "still in the arena after the result";

  CArenaLeaveWnds* question = Find<CArenaLeaveWnds>();
  CControl* again = nullptr;
  for (CControl* child = question->m_pFirstChild; child != nullptr; child = child->m_pNext)
    if (auto* button = dynamic_cast<CCtrlButtonS*>(child); button != nullptr && button->m_nButtonType == 4) again = button;
  ASSERT_NE(again, nullptr);
  Frame();
  screen_->ClickOn(again);
  ASSERT_TRUE(Pump([&] {
    Frame();
    return Self().m_record.pkState == 0 && ListShown();
  })) << ServerErrors();
  EXPECT_EQ(Find<CArenaLeaveWnds>(), nullptr);
  EXPECT_EQ(Pk().m_single.GetCount(), 3) << "the list to challenge from again";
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

// The arena messages among what the world sent: their sub-codes and option bytes, in order.
std::vector<std::pair<int, int>> ArenaSent(const CRecordedOutput& out) {
  std::vector<std::pair<int, int>> sent;
  for (const auto& message : out.sent)
    if (message.header.id == 278) sent.emplace_back(message.header.at6 & 0xFF, message.header.at6 >> 8);
  return sent;
}
// The PK states the world gave the player's own record, in order.
std::vector<int> PkStatesSent(const CRecordedOutput& out) {
  std::vector<int> states;
  for (const auto& message : out.sent) {
    if (message.header.id != 689 || message.body.size() != 5) continue;
    WORD offset = 0;
    std::memcpy(&offset, message.body.data() + 2, sizeof offset);
    if (offset == offsetof(CharacterRecord, pkState)) states.push_back(static_cast<BYTE>(message.body[4]));
  }
  return states;
}

std::unique_ptr<CWorld> LoadSampleWorld() {
  std::string error;
  auto world = CWorld::Load((testpaths::SourceDir() / "tools/testserver/world").string(), &error);
  EXPECT_NE(world, nullptr) << error;
  return world;
}

TEST(SampleWorldArenaRules, ASecondChallengeOrSignUpWhileOneRunsIsNotTaken) {
  const auto world = LoadSampleWorld();
  ASSERT_NE(world, nullptr);
  CRecordedOutput out;
  ASSERT_TRUE(world->Handle(WorldRequest(0, 279, 1, 7, "Ann"), out));
  EXPECT_EQ(ArenaSent(out), (std::vector<std::pair<int, int>>{{8, 0}})) << "in the arena";
  EXPECT_FALSE(world->Handle(WorldRequest(0, 279, 1, 7, Gbk("铁拳")), out)) << "the fight runs";
  EXPECT_FALSE(world->Handle(WorldRequest(0, 279, 1, 8, Gbk("铁拳")), out)) << "another master's number";
  EXPECT_FALSE(world->Handle(WorldRequest(0, 279, 2, 7, Gbk("铁拳")), out)) << "a squad challenge";
  out.sent.clear();
  ASSERT_TRUE(world->Handle(WorldRequest(0, 1011, 0, 0, "@quiz"), out));
  ASSERT_EQ(out.sent.size(), 1u);
  EXPECT_EQ(out.sent[0].header.id, 401);
  EXPECT_EQ(out.sent[0].header.at8, 5) << "seconds to the start";
  EXPECT_EQ(out.sent[0].header.at10, 3) << "questions";
  EXPECT_TRUE(world->Handle(WorldRequest(0, 1011, 0, 0, "@quiz"), out));
  EXPECT_EQ(out.sent.size(), 1u) << "the contest runs";
  EXPECT_TRUE(world->Handle(WorldRequest(0, 401, 2, 0, {}), out)) << "quitting";
  ASSERT_TRUE(world->Handle(WorldRequest(0, 1011, 0, 0, "@quiz"), out));
  EXPECT_EQ(out.sent.size(), 2u) << "signed up anew";
}

// The fight puts the player in the arena's PK state; its time up sends the result (sub-code 9
// with the file's result code as its option byte) while he is still in it; the question after
// the result, or the grace time, takes him out, and only once.
TEST(SampleWorldArenaRules, TheFightEndsWithItsResultAndThePlayerLeavesOnce) {
  const auto world = LoadSampleWorld();
  ASSERT_NE(world, nullptr);
  const std::string hero = "Hero";
  struct Case {
    const char* name;
    bool answers;  // the player asks for another challenge after the result
  } cases[] = {{"answered", true}, {"by the grace time", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRecordedOutput out;
    EXPECT_FALSE(world->Handle(WorldRequest(0, 279, 10, 7, hero), out)) << "no result yet: nothing to leave";
    ASSERT_TRUE(world->Handle(WorldRequest(0, 279, 1, 7, "Ann"), out));
    EXPECT_EQ(PkStatesSent(out), std::vector<int>{21});
    world->Tick(WorldClock::now() + std::chrono::seconds(29), out);
    EXPECT_EQ(ArenaSent(out).size(), 1u) << "the fight still runs";
    EXPECT_FALSE(world->Handle(WorldRequest(0, 279, 10, 7, hero), out)) << "the fight still runs";
    world->Tick(WorldClock::now() + std::chrono::seconds(31), out);
    EXPECT_EQ(ArenaSent(out), (std::vector<std::pair<int, int>>{{8, 0}, {9, 0}}));
    EXPECT_EQ(PkStatesSent(out), std::vector<int>{21}) << "the result comes while he is in the arena";
    EXPECT_FALSE(world->Handle(WorldRequest(0, 279, 10, 7, "Ann"), out)) << "someone else's answer";
    if (c.answers) {
      ASSERT_TRUE(world->Handle(WorldRequest(0, 279, 10, 7, hero), out));
      EXPECT_EQ(ArenaSent(out), (std::vector<std::pair<int, int>>{{8, 0}, {9, 0}, {10, 0}, {1, 0}}))
          << "out of the arena, then the list for another challenge";
    } else {
      world->Tick(WorldClock::now() + std::chrono::seconds(31 + 21), out);
      EXPECT_EQ(ArenaSent(out), (std::vector<std::pair<int, int>>{{8, 0}, {9, 0}, {10, 0}}));
    }
    EXPECT_EQ(PkStatesSent(out), (std::vector<int>{21, 0}));
    world->Tick(WorldClock::now() + std::chrono::seconds(600), out);
    EXPECT_FALSE(world->Handle(WorldRequest(0, 279, 10, 7, hero), out));
    EXPECT_EQ(ArenaSent(out).back().first, c.answers ? 1 : 10) << "taken out once";
  }
}

}  // namespace
