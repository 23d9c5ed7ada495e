// The arenas against the test server in the game stage, with the arena option (status bit 8)
// on: a challenge refused by its timer, a challenge sent from the single list, entering and
// leaving an arena, the live board's sequence, and the competition ranking's pages; with the
// option off the client sends nothing.
#include <cstdint>
#include <cstring>

#include "ArenaStream.h"
#include "events/ArenaWnds.h"
#include "events/VorelSortWndQ.h"
#include "gamedata/PKMgr.h"
#include "platform/Time.h"
#include "support/KitScreenFixture.h"
#include "support/ProtocolFixture.h"
#include "support/WireBytes.h"
#include "ui/ButtonS.h"
#include "world/SelfHelper.h"

using namespace testserver;

namespace {

using wirebytes::U32;

// Plays a scripted server against a client with its windows open. A test hands its steps to Enter,
// pumps until an effect shows, and closes with Finish, which checks how the script went. The
// client's clock stands still until a test adds to now_, so timers run out on demand.
class ArenaEndToEnd : public KitScreenFixture<ProtocolTest> {
 protected:
  void SetUp() override {
    KitScreenFixture::SetUp();
    // The source captures this, so TearDown has to drop it before the fixture is destroyed.
    platform::SetTickSource([this] { return now_; });
    // Account, character name and ticket reappear in the greeting Enter expects,
    // "**acc/Hero/12/20031111/0"; changing one here means changing it there.
    g_pGameData->SetAccountName("acc");
    g_pGameData->SetCharName("Hero");
    g_pGameData->SetLoginTicket(12);
    std::strcpy(g_pSelfData->m_character.m_record.texts.name, "Hero");
    g_pSelfData->m_helper.SetStatus(8, true);
  }
  void TearDown() override {
    platform::SetTickSource(nullptr);
    // The saved page is static and outlives the fixture, so a page left by one test would reach
    // the next.
    CPKMgr::s_nSavedPage = CPKMgr::kNothingSaved;
    KitScreenFixture::TearDown();
  }
  // The game stage on a connection to the script, after the client's greeting.
  void Enter(Script steps) {
    Script script{Accept(), ExpectConnect("**acc/Hero/12/20031111/0")};
    script.insert(script.end(), steps.begin(), steps.end());
    // The server stays on the line until the client closes, which Finish does; a script therefore
    // ends after its test has made its checks.
    script.push_back(WaitClose());
    StartServer(std::move(script));
    g_pGameNet->Connect(0, false);
    EnterGameStage();
  }
  void Finish() {
    g_pGameNet->Close(0);
    ASSERT_TRUE(server_->WaitDone(3000));
    // The message after << is evaluated on failure alone, so Errors()[0] is not reached while the
    // list is empty.
    EXPECT_TRUE(server_->Errors().empty()) << server_->Errors()[0];
  }
  // The sub-code is widened to a word, so a value below 256 leaves the flag byte at +7 zero.
  static Step Arena(WORD id, int subCode, const std::string& body, WORD npc = 0, WORD extra = 0) {
    return SendMessage(MsgHeader{0, id, static_cast<WORD>(subCode), npc, extra}, body);
  }
  // One frame: the windows draw, then the frame messages they queued run.
  void Frame() {
    root_->Draw();
    g_pSelfData->m_helper.ExecuteFrameMsg();
  }
  // Copies the matches in the order the server got them, so index 0 is the first of that id.
  std::vector<ReceivedMessage> Received(WORD id) const {
    std::vector<ReceivedMessage> found;
    for (const ReceivedMessage& m : server_->Received())
      if (m.header.id == id) found.push_back(m);
    return found;
  }
  std::uint64_t now_ = 1000000;
};

TEST_F(ArenaEndToEnd, AChallengeLeftUnansweredIsRefusedWhenItsTimerRunsOut) {
  Enter({Arena(280, 1, ArenaEntry("Foe", 30, 1, 2), 5), Expect(281)});
  ASSERT_TRUE(Pump([&] { return Find<CSingleChallengeWndS>() != nullptr; }));
  // Nothing is clicked in this test; the jump in time alone makes the next frame close the window
  // and send the refusal.
  now_ += 30001;
  Frame();
  EXPECT_EQ(Find<CSingleChallengeWndS>(), nullptr);
  ASSERT_TRUE(Pump([&] { return !Received(281).empty(); }));
  // Received returns a temporary vector, so the message is copied first; the header pointer below
  // would otherwise dangle.
  const ReceivedMessage answer = Received(281)[0];
  const auto* header = reinterpret_cast<const BYTE*>(&answer.header);
  // Byte 6 repeats the sub-code of the challenge, 1, and byte 7 carries the answer, 0 for a
  // refusal.
  EXPECT_EQ(header[6], 1);
  EXPECT_EQ(header[7], 0);
  EXPECT_EQ(answer.body, "Foe");
  Finish();
}

TEST_F(ArenaEndToEnd, APlayerChallengesEntersAndLeavesAnArena) {
  // Each Expect holds back what follows it: the fight starts after the query 279, and the leaving
  // message, 278 with sub-code 10, waits for both 281 answers.
  Enter({Arena(278, 1, ArenaEntry("Ann", 30, 1, 0) + ArenaEntry("Bob", 40, 2, 2), 7), Expect(279),
         Arena(280, 5, SquadEntry("Red", 2, 30, 1) + SquadEntry("Blue", 2, 31, 1)),
         Arena(278, 8, SquadEntry("Red", 2, 30, 1) + SquadEntry("Blue", 2, 31, 1), 0, 90), Expect(281), Expect(281),
         Arena(278, 10, {})});
  ASSERT_TRUE(Pump([&] { return Find<CSingleArenaWndS>() != nullptr; }));
  CSingleArenaWndS* list = Find<CSingleArenaWndS>();
  // The sum gives y = 140, which picks the second entry; the query's body, "Bob", confirms it.
  screen_->ClickIn(list, 30, 97 + 38 + 5);
  CControl* challenge = nullptr;
  for (CControl* child = list->m_pFirstChild; child != nullptr; child = child->m_pNext)
    if (auto* button = dynamic_cast<CCtrlButtonS*>(child); button != nullptr && button->m_nButtonType == 473) challenge = button;
  ASSERT_NE(challenge, nullptr);
  screen_->ClickOn(challenge);
  Frame();
  ASSERT_TRUE(Pump([&] { return !Received(279).empty(); }));
  const ReceivedMessage query = Received(279)[0];
  EXPECT_EQ(reinterpret_cast<const BYTE*>(&query.header)[6], 1);
  // The list arrived with NPC number 7, and the query has to carry the same number back.
  EXPECT_EQ(query.header.at8, 7);
  EXPECT_EQ(query.body, "Bob");
  // The fight's banner answers as the entry banner replaces it; the entry banner when its timer ends.
  ASSERT_TRUE(Pump([&] { return Find<CArenaEnterWnds>() != nullptr; }));
  // The 90 comes from the extra field of the 278 message with sub-code 8, so that message has
  // reached the challenger block.
  EXPECT_EQ(g_pSelfData->m_pkMgr.m_challenger.m_wExtraValue, 90);
  now_ += 6000;
  Frame();
  ASSERT_TRUE(Pump([&] { return Received(281).size() >= 2; }));
  // The answers are told apart by arrival: sub-code 5 for the banner that was replaced, then 8 for
  // the one that timed out.
  EXPECT_EQ(reinterpret_cast<const BYTE*>(&Received(281)[0].header)[6], 5);
  EXPECT_EQ(reinterpret_cast<const BYTE*>(&Received(281)[1].header)[6], 8);
  EXPECT_EQ(Received(281)[1].body, "Hero");
  ASSERT_TRUE(Pump([&] { return g_pSelfData->m_pkMgr.m_challenger.GetThirdCount() == 0; }));
  EXPECT_EQ(CPKMgr::s_nSavedPage, CPKMgr::kNothingSaved);
  EXPECT_EQ(Find<CPKBaseWndS>(), nullptr);
  Finish();
}

TEST_F(ArenaEndToEnd, TheBoardIsClearedAndAsksAgain) {
  // The NUL is added as a char because appending the literal "one" to a std::string drops its
  // terminator. The first four messages fill the board; the empty 133 clears it and brings the
  // request 1123.
  Enter({Send(1122, TlvItem(0, "sub") + TlvItem(2, U32(1) + "one" + '\0'), 130),
         Send(1122, TlvItem(0, "a") + TlvItem(1, U32(1)) + TlvItem(2, U32(1)), 128), Send(1122, "go", 131),
         Send(1122, "a", 132), Send(1122, {}, 133), Expect(1123)});
  ASSERT_TRUE(Pump([&] { return !Received(1123).empty(); }));
  EXPECT_EQ(Received(1123)[0].header.value, 0);
  EXPECT_TRUE(Received(1123)[0].body.empty());
  Finish();
}

TEST_F(ArenaEndToEnd, TheRankingIsFetchedPageByPage) {
  const auto rows = [](int first, int count) {
    std::string text;
    // The literals are split because a hex escape takes every hex digit after it: "\x0c10" would
    // be one escape, not a form feed and "10". Row 0 reads p0, 10, 500, 3, with form feeds between
    // and a carriage return at the end.
    for (int i = first; i < first + count; ++i) text += "p" + std::to_string(i) + "\x0c" "10\x0c" "500\x0c" "3\x0d";
    return text;
  };
  // Every reply gives 25 as the total, sent as 10, 10 and 5 rows. ExpectNone then catches a fourth
  // request that arrives late.
  Enter({Expect(1304), SendMessage(MsgHeader{2, 1303, 0, 0, 25}, rows(0, 10)), Expect(1304),
         SendMessage(MsgHeader{2, 1303, 0, 0, 25}, rows(10, 10)), Expect(1304),
         SendMessage(MsgHeader{2, 1303, 0, 0, 25}, rows(20, 5)), ExpectNone(300)});
  root_->Msg(850, 1, 0);
  CVorelSortWndQ* window = Find<CVorelSortWndQ>();
  ASSERT_NE(window, nullptr);
  for (int page = 0; page < 3; ++page) {
    window->OnNextPage();
    // Waits for 10, 20 and then 25 rows, so the next page is not asked for before the last one is
    // in.
    ASSERT_TRUE(Pump([&] { return window->GetList(1).GetRowCount() >= std::min(25, 10 * (page + 1)); }));
  }
  // All 25 rows are in, so this call must neither send a request nor move past page index 2.
  window->OnNextPage();
  const std::vector<ReceivedMessage> asks = Received(1304);
  ASSERT_EQ(asks.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(asks[static_cast<std::size_t>(i)].header.value, 2);
    EXPECT_EQ(asks[static_cast<std::size_t>(i)].header.at6, 10 * i);
    // The asked ranges are 0 to 10, 10 to 20 and 20 to 30; the last is not cut to the 25 rows
    // there are.
    EXPECT_EQ(asks[static_cast<std::size_t>(i)].header.at8, 10 * (i + 1));
  }
  EXPECT_TRUE(window->GetList(1).IsComplete());
  EXPECT_EQ(window->GetList(1).GetPage(), 2);
  Finish();
}

TEST_F(ArenaEndToEnd, WithTheArenaOptionOffNothingIsTakenOrSent) {
  // Switched off before Enter, so the challenge in the script already meets the closed option.
  g_pSelfData->m_helper.SetStatus(8, false);
  Enter({Arena(280, 1, ArenaEntry("Foe", 30, 1, 2)), ExpectNone(500)});
  ASSERT_TRUE(Pump([&] { return server_->Received().size() >= 1; }));
  // Both senders are called directly, without a window, so the check has to hold below the
  // windows.
  g_pGameControl->SEND_QueryArena(1, 0, 0, "x", 1);
  g_pGameControl->SEND_AnswerChallenge(1, 0, "x", 1);
  // The condition never holds, so this pumps for the full 600, longer than the script's silent
  // 500, and a wrongly sent message would still be seen.
  Pump([] { return false; }, 600);
  EXPECT_EQ(Find<CSingleChallengeWndS>(), nullptr);
  EXPECT_EQ(g_pSelfData->m_pkMgr.m_challenger.GetCount(), 0);
  Finish();
}

}  // namespace
