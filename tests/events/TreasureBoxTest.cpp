// The treasure-box state, the lucky wheel, the card game's board map and openings, its settings
// and yesterday's ranking.
#include <algorithm>
#include <set>

#include "support/MiniGameFixture.h"
#include "core/Settings.h"
#include "gamedata/ItemPrompt.h"
#include "events/EXPBallBoxWnd.h"
#include "events/TreasureBoxWnd.h"
#include "items/PetPicture.h"
#include "ui/ButtonS.h"

namespace minigametest {
namespace {

// Requests with this id are what BoxOps collects; the replies the tests feed back are message 837.
constexpr int kBoxRequest = 836;

// Two DWORDs back to back in memory order. Here it is the body of tag 30 (experience, then full
// amount) and tag 50 (wheel result, then key).
std::string Pair(DWORD first, DWORD second) {
  std::string bytes(8, '\0');
  std::memcpy(bytes.data(), &first, 4);
  std::memcpy(bytes.data() + 4, &second, 4);
  return bytes;
}

class TreasureBox : public MiniGameTest {
 protected:
  // The reply goes straight into the control's handler, so its effects can be checked on the next
  // line. The sub code tells apart the replies used here: 1 for the board, 2, 22 for the ranking
  // and 23 for the experience.
  void Reply(WORD subCode, const std::string& body) {
    const std::string message = Message(837, subCode, body);
    control_->MSG_TreasureBox(message.data(), static_cast<int>(message.size()));
  }
  // Each request becomes a pair of its at6 field and the first four body bytes, read as a signed
  // number. A body shorter than four bytes gives 0, so {23, 0} does not tell an empty body from a
  // zero.
  std::vector<std::pair<int, std::int32_t>> BoxOps() const {
    std::vector<std::pair<int, std::int32_t>> ops;
    for (const auto* r : Requests(kBoxRequest)) {
      std::int32_t first = 0;
      if (r->body.size() >= 4) std::memcpy(&first, r->body.data(), 4);
      ops.emplace_back(r->header.at6, first);
    }
    return ops;
  }
  // Entries get the ids 900, 901 and so on in stream order, so an id tells which entry a place
  // holds: after Board(5), entry 4 is 904.
  static std::string Board(int entries) {
    std::string body;
    for (int i = 0; i < entries; ++i) body += Entry(25, Wire(900 + static_cast<DWORD>(i), 30));
    return body;
  }
  CTreasureBoxMgr& Box() { return g_TreasureBoxMgr; }
};

TEST_F(TreasureBox, StreamTagsAndShortFields) {
  // Nine tags, of which only the first three make entries: a good, an empty place and a pet. The
  // two-byte tag 28 and the good cut to 155 bytes are dropped. The seven-byte tag 30 and the empty
  // tag 50 must not overwrite the full ones before them.
  std::string body = Entry(25, Wire(1, 77)) + Entry(26, "") + Entry(27, Wire(2, 88, 0, 1)) + Entry(28, "ab") +
                     Entry(25, Wire(3, 5).substr(0, 155)) + Entry(30, Pair(40, 100)) + Entry(50, Pair(1, 20)) +
                     Entry(30, "1234567") + Entry(50, "");
  Reply(1, body);
  ASSERT_EQ(Box().EntryCount(), 3);
  EXPECT_EQ(Box().Entry(0)->value, 77);
  EXPECT_TRUE(Box().Entry(0)->present);
  // An empty tag 26 still takes up a place, so the pet after it is entry 2 and not entry 1.
  EXPECT_EQ(Box().Entry(1)->value, CTreasureBoxMgr::kEmptyValue);
  EXPECT_FALSE(Box().Entry(1)->present);
  EXPECT_EQ(Box().Entry(2)->type, TreasureBoxEntry::kPet);
  EXPECT_EQ(Box().m_dwExp, 40u);
  EXPECT_EQ(Box().m_dwExpFull, 100u);
  EXPECT_EQ(Box().m_nWheelResult, 1);
  EXPECT_EQ(Box().m_nWheelKey, 20);
  EXPECT_EQ(Box().m_byDataFlag, 1);

  // Set by hand first, so that the false below can only come from the reply with sub code 2, which
  // needs no body to clear it.
  Box().m_bCardChoice = true;
  Reply(2, "");
  EXPECT_FALSE(Box().m_bCardChoice);
}

// SetCardType derives the kind, key index and background from the card's shape. Shape 3, for
// example, gives kind 3, key 6061 and background 7753.
TEST_F(TreasureBox, CardTypeByShape) {
  struct Case {
    int shape;
    int kind;
    int key;
    int background;
  } cases[] = {{1, 1, 2614, 7751}, {2, 2, 2617, 7752}, {3, 3, 6061, 7753}, {4, 4, 2623, 2111}, {5, 5, 2890, 2109}};
  for (const Case& c : cases) {
    Box().SetCardType(c.shape, 77);
    EXPECT_EQ(Box().GetCardKind(), c.kind);
    EXPECT_EQ(Box().GetKeyIndex(), c.key);
    EXPECT_EQ(Box().GetBackground(), c.background);
  }
  // Shape 9 is not in the table. The kind reads 5, as it did after the last row, while the card id
  // still changes to 78.
  Box().SetCardType(9, 78);
  EXPECT_EQ(Box().GetCardKind(), 5);
  EXPECT_EQ(Box().GetCardId(), 78u);
  // A magic card with only the newer key opens as kind 6.
  Put(CCtrlGoodIcon::kPackWholeBag, 0, {.id = 5, .stdMode = 175, .shape = 6});
  Box().SetCardType(2, 79);
  EXPECT_EQ(Box().GetCardKind(), 6);
  // With both keys in the bag the one of shape 2 takes precedence, so the same card goes back from
  // kind 6 to kind 2.
  Put(CCtrlGoodIcon::kPackWholeBag, 1, {.id = 6, .stdMode = 182, .shape = 2});
  Box().SetCardType(2, 79);
  EXPECT_EQ(Box().GetCardKind(), 2);
}

// The settings are stored as the words yes and no. The default passed to GetConfigString is empty,
// so a setting that was never written would not pass for "no".
TEST_F(TreasureBox, QuickOpenSettingsAreYesOrNo) {
  Box().SaveQuickOpen1(true);
  Box().SaveQuickOpen4(false);
  char value[16] = {};
  GetConfigString(ConfigKey::QuickOpen1, value, sizeof value, "");
  EXPECT_STREQ(value, "yes");
  GetConfigString(ConfigKey::QuickOpen4, value, sizeof value, "");
  EXPECT_STREQ(value, "no");
  EXPECT_TRUE(Box().LoadQuickOpen1());
  Box().SwitchQuickOpenOff();
  EXPECT_FALSE(Box().LoadQuickOpen1());
}

TEST_F(TreasureBox, MoveEntryTakesOnlyAPresentEntry) {
  Reply(1, Board(5));
  // With its flag off, entry 1 counts as absent, so the move from 1 to 0 is refused and entry 0
  // keeps id 900. The first argument is the destination, the second the source.
  Box().SetEntryFlag(1, false);
  Box().MoveEntry(0, 1);
  EXPECT_EQ(Box().Entry(0)->good.Wire().id, 900u);
  // A present source is moved, not copied: entry 0 becomes 904 and entry 4 is no longer present.
  Box().MoveEntry(0, 4);
  EXPECT_EQ(Box().Entry(0)->good.Wire().id, 904u);
  EXPECT_FALSE(Box().Entry(4)->present);
  // Source and destination are the same here. Copying and then clearing the source would lose the
  // entry, so it must still be present afterwards.
  Box().MoveEntry(2, 2);
  EXPECT_TRUE(Box().Entry(2)->present);
  Box().MoveEntry(0, 19);  // out of range
}

// ---- The lucky wheel ----

class LuckyWheel : public TreasureBox {
 protected:
  CEXPBallBoxWnd* OpenWheel() { return Open<CEXPBallBoxWnd>(); }
  // The click is given to the window as a notification from its start button, without a pointer
  // position.
  void Start(CEXPBallBoxWnd* wheel) { wheel->Msg(kNtClicked, 0, CtrlParam(wheel->GetStartButton())); }
};

// A key with a prize field maps to that field: 50 to field 2, 10 to field 14. Keys without one,
// such as 7 and 0, land on one of the empty fields.
TEST_F(LuckyWheel, TargetOfAPrizeKey) {
  EXPECT_EQ(CEXPBallBoxWnd::PickTarget(50), 2);
  EXPECT_EQ(CEXPBallBoxWnd::PickTarget(10), 14);
  const std::set<int> empty = {0, 4, 5, 7, 8, 12, 13, 15};
  // The field chosen for an empty result may differ from call to call, so it is drawn twenty times
  // and checked against the set, not against one number.
  for (int i = 0; i < 20; ++i) {
    EXPECT_TRUE(empty.count(CEXPBallBoxWnd::PickTarget(7)));
    EXPECT_TRUE(empty.count(CEXPBallBoxWnd::PickTarget(0)));
  }
  EXPECT_STREQ(CEXPBallBoxWnd::FieldTip(2), "获得50倍经验球");
  EXPECT_STREQ(CEXPBallBoxWnd::FieldTip(0), "没有经验球");
}

// Starting without a stake must stop at the alert: no request goes out and the wheel stays idle,
// so the player can still choose a stake.
TEST_F(LuckyWheel, NoStakeSendsNothing) {
  CEXPBallBoxWnd* wheel = OpenWheel();
  Start(wheel);
  EXPECT_EQ(TakeAlerts(), (std::vector<std::string>{"请先选定投入的经验球数量"}));
  EXPECT_TRUE(BoxOps().empty());
  EXPECT_EQ(wheel->GetState(), CEXPBallBoxWnd::kIdle);
}

// ---- Cards ----

class Cards : public TreasureBox {
 protected:
  // Card and key go into the bag before SetCardType, because the keys found there can influence
  // the kind it chooses.
  void SetUp() override {
    TreasureBox::SetUp();
    Put(CCtrlGoodIcon::kPackWholeBag, 0, {.id = 70, .stdMode = 174, .shape = 1});  // a legend card
    Put(CCtrlGoodIcon::kPackWholeBag, 1, {.id = 71, .stdMode = 175, .shape = 1});  // its key
    Box().SetCardType(1, 70);
  }
  // Nineteen entries fill the whole board. Once they have arrived the window is ready and a test
  // can press start.
  CTreasureBoxWnd* OpenCards() {
    auto* window = Open<CTreasureBoxWnd>();
    window->Draw();  // the board grows to its full size
    Reply(1, Board(19));
    return window;
  }
  void Press(CTreasureBoxWnd* window, CCtrlButtonS* button) { window->Msg(kNtClicked, 0, CtrlParam(button)); }
};

// The map from positions to entries must lose nothing and put the four prizes where the light will
// stop. Many seeds are tried because equal targets turn up only in some of them.
TEST_F(Cards, BoardMapPlacesTargetsAndSpreadsTheRest) {
  bool sawEqual = false;
  for (unsigned seed = 1; seed < 200; ++seed) {
    SRand(seed);
    CTreasureBoxWnd window;
    std::set<int> entries;
    for (int p = 0; p < CTreasureBoxWnd::kPositions; ++p) entries.insert(window.GetMapped(p));
    // The set drops duplicates, so 19 members mean that 19 different entries are on the board.
    ASSERT_EQ(entries.size(), 19u);
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(window.GetMapped(window.GetPlaced(k)), k);
      // The search runs backwards and stops at the nearest earlier prize with the same target. If
      // prizes 0 and 2 share a target, then for k = 2 it finds j = 0 and prize 2 must be at
      // position 16.
      for (int j = k - 1; j >= 0; --j) {
        if (window.GetTarget(j) != window.GetTarget(k)) continue;
        EXPECT_EQ(window.GetPlaced(k), 16 + j);  // the later prize waits in the bottom row
        sawEqual = true;
        break;
      }
    }
  }
  // Without one equal pair in all the seeds, the check of the bottom row would never have run and
  // the test would pass for nothing.
  EXPECT_TRUE(sawEqual);
}

TEST_F(Cards, TargetsDoNotReseedTheSharedGenerator) {
  // Two cards in one second get their own targets, and the generator goes on from the seed
  // its other users gave it.
  const auto after = [](unsigned seed) {
    SRand(seed);
    CTreasureBoxWnd window;
    // The four targets are packed as base-16 digits, so targets 3, 0, 15, 2 give 12288 + 0 + 240 +
    // 2 = 12530. The Rand() beside them shows where the generator stands after the window has
    // drawn its targets.
    return std::make_pair(window.GetTarget(0) * 4096 + window.GetTarget(1) * 256 + window.GetTarget(2) * 16 +
                              window.GetTarget(3),
                          Rand());
  };
  const auto first = after(5);
  const auto second = after(6);
  EXPECT_NE(first, second);
  // The same seed must repeat both the targets and the next random number, even with another
  // window built in between.
  EXPECT_EQ(after(5), first);
}

TEST_F(Cards, OpeningSendsTheCardAndKeyThenFourOpeningsCloseTheWindow) {
  CTreasureBoxWnd* window = OpenCards();
  // Opening the window sends op 20 with the card's id 70, then op 23. Nothing is opened until
  // start is pressed.
  EXPECT_EQ(BoxOps(), (std::vector<std::pair<int, std::int32_t>>{{20, 70}, {23, 0}}));
  EXPECT_EQ(window->GetState(), CTreasureBoxWnd::kReady);
  Press(window, window->GetStartButton());
  // Start runs the first opening and the again button the next three. After the fourth result
  // nothing is pressed, since the window has to close by itself.
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(RunUntil(window, [&] { return window->GetState() == CTreasureBoxWnd::kResult; }, 30000, 40));
    EXPECT_EQ(CTreasureBoxWnd::Light().GetLight(), window->GetTarget(k));
    if (k < 3) {
      ASSERT_TRUE(RunUntil(window, [&] { return window->GetState() == CTreasureBoxWnd::kReady; }, 30000, 40));
      Press(window, window->GetAgainButton());
    }
  }
  // Dropping the earlier frames makes sure that the close found below was queued after the fourth
  // result.
  frames_.clear();
  ASSERT_TRUE(RunUntil(window, [&] { return Queued(CTreasureBoxWnd::kId, 0); }, 4000, 40));
  const auto ops = BoxOps();
  // The requests were not cleared during the run, so this counts the whole card: one op 21 for
  // each opening.
  EXPECT_EQ(std::count_if(ops.begin(), ops.end(), [](const auto& o) { return o.first == 21; }), 4);
}

TEST_F(Cards, QuickOpenFourRunsFourOpeningsThenTheNextCard) {
  CTreasureBoxWnd* window = OpenCards();
  Box().SaveQuickOpen4(true);
  // GetOpened counts from zero, so 3 with a result showing means that the fourth opening is done.
  // No button was pressed to get there.
  ASSERT_TRUE(RunUntil(window, [&] { return window->GetOpened() == 3 && window->GetState() == CTreasureBoxWnd::kResult; },
                       120000, 40));
  // Cleared so that the first request seen next belongs to the following card and not to the four
  // openings.
  requests_.clear();
  ASSERT_TRUE(RunUntil(window, [&] { return !BoxOps().empty(); }, 5000, 40));
  EXPECT_EQ(BoxOps().front(), (std::pair<int, std::int32_t>{20, 70}));  // the next card starts
  // Back at -1, the count stands before the first opening of the new card.
  EXPECT_EQ(window->GetOpened(), -1);
}

TEST_F(Cards, TakeOutNeedsAFullAccount) {
  CTreasureBoxWnd* window = OpenCards();
  // Removes ops 20 and 23 of the opening, so that only requests caused by the take-out button are
  // compared.
  requests_.clear();
  Press(window, window->GetTakeOutButton());
  EXPECT_EQ(TakeAlerts(), (std::vector<std::string>{"您的经验值还没有积累满,暂时不能提取"}));
  // Tag 30 sets the experience and the full amount to 100 each; being equal is enough. The button
  // then sends op 24, followed by op 23.
  Reply(23, Entry(30, Pair(100, 100)));
  Press(window, window->GetTakeOutButton());
  EXPECT_EQ(BoxOps(), (std::vector<std::pair<int, std::int32_t>>{{24, 0}, {23, 0}}));
  DrawFrame();
}

TEST_F(Cards, WithoutKeyThePromptOffersOneAndTheWindowCloses) {
  // An id of 0 empties the bag cell that held the key, while the card stays in its own.
  At(CCtrlGoodIcon::kPackWholeBag, 1).SetId(0);
  Open<CTreasureBoxWnd>();
  const itemstest::Command* prompt = FindCommand(4414);
  ASSERT_NE(prompt, nullptr);
  // The command carries the prompt record's address as a number, so it is cast back before
  // reading. Item 2614 is the key index that a card of shape 1 has.
  const auto* offer = reinterpret_cast<const ItemPromptRecord*>(prompt->second);
  EXPECT_EQ(offer->item, 2614);
  EXPECT_EQ(offer->text, "快点买把传说钥匙，再来一次吧！每2点券可购买一把持久1的传说钥匙，每开启一次纸牌消耗1点钥匙持久");
  EXPECT_TRUE(Queued(CTreasureBoxWnd::kId, 0));
  EXPECT_TRUE(BoxOps().empty());
}

// The boxes and OK pressed by the pointer: ticking one box unticks the other, OK saves both and
// closes; without a key a ticked box is refused and nothing is saved.
TEST_F(Cards, SettingsTickOneBoxAtATime) {
  // The ticks are clicked in order, so {1, 0} ticks the four-openings box and then the single one,
  // which leaves only the single one on. {0, 0} ends with neither.
  const struct {
    const char* name;
    std::vector<int> ticks;  // the boxes clicked in turn
    bool key;
    bool once;
    bool four;
    bool refused;
  } cases[] = {
      {"once then four", {0, 1}, true, false, true, false},
      {"four then once", {1, 0}, true, true, false, false},
      {"once ticked and unticked", {0, 0}, true, false, false, false},
      {"no key", {0}, false, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both settings start as off in each case, so a stored yes can only come from this case's OK.
    Box().SaveQuickOpen1(false);
    Box().SaveQuickOpen4(false);
    At(CCtrlGoodIcon::kPackWholeBag, 1).SetId(c.key ? 71 : 0);
    frames_.clear();
    auto* settings = Open<CTreasureBoxSetWnd>();
    for (const int box : c.ticks) root_->ClickOn(settings->GetBox(box));
    root_->ClickOn(settings->GetOk());
    EXPECT_EQ(TakeAlerts(), c.refused ? std::vector<std::string>{"包裹中已没有相应的纸牌钥匙,无法设置自动开启"}
                                      : std::vector<std::string>{});
    EXPECT_EQ(Box().LoadQuickOpen1(), c.once);
    EXPECT_EQ(Box().LoadQuickOpen4(), c.four);
    // OK closes the window in the refused case too, not only after saving.
    EXPECT_TRUE(Queued(CTreasureBoxSetWnd::kId, 0));
    root_->DestroyChildren();
  }
}

// ---- Yesterday's ranking ----

std::string Rank(const char* name, int kind, int level = 10) {
  // Zeroed first, so bytes a test does not set are the same in each record. A name too long for
  // its field is cut by snprintf and still ends in a zero.
  TreasureBoxRankRecord record{};
  std::snprintf(record.name, sizeof record.name, "%s", name);
  record.count = 3;
  record.level = static_cast<BYTE>(level);
  record.kind = static_cast<WORD>(kind);
  return Entry(29, std::string(reinterpret_cast<const char*>(&record), sizeof record));
}

// The kind buttons and the claim button pressed by the pointer: only the top three of the kind
// chosen may claim, and the claim names that kind.
TEST_F(TreasureBox, RankingClaimsForTheTopThreeOfTheKind) {
  auto* ranking = Open<CTreasureBoxRecWnd>();
  EXPECT_EQ(BoxOps(), (std::vector<std::pair<int, std::int32_t>>{{22, 0}}));
  // Eleven entries, of which the five-byte one is dropped, leaving ten. Hero comes fourth in kind
  // 1 after A, C and D, is missing from kind 2, leads kind 3 and comes fourth in kind 4, so only
  // kind 3 can be claimed.
  Reply(22, Rank("A", 1) + Rank("B", 2) + Rank("C", 1) + Entry(29, "short") + Rank("D", 1) + Rank("Hero", 1) +
                Rank("Hero", 3) + Rank("X", 4) + Rank("Y", 4) + Rank("Z", 4) + Rank("Hero", 4));
  EXPECT_EQ(g_TreasureBoxRecMgr.GetRecords().size(), 10u);
  DrawFrame();
  const struct {
    int kind;
    int claimed;  // the kind claimed, 0 for the refusal
  } cases[] = {{1, 0}, {2, 0}, {3, 3}, {4, 0}, {1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    requests_.clear();
    root_->ClickOn(ranking->GetKindButton(c.kind));
    EXPECT_EQ(ranking->GetKind(), c.kind);
    // Choosing a kind only changes what is shown; a request goes out with the claim button alone.
    EXPECT_TRUE(BoxOps().empty());
    root_->ClickOn(ranking->GetClaimButton());
    if (c.claimed != 0) {
      EXPECT_EQ(BoxOps(), (std::vector<std::pair<int, std::int32_t>>{{25, c.claimed}}));
      EXPECT_TRUE(TakeAlerts().empty());
    } else {
      EXPECT_TRUE(BoxOps().empty());
      EXPECT_EQ(TakeAlerts(), (std::vector<std::string>{"对不起,你的名字不在奖励范围内"}));
    }
  }
  // Second of the magic cards, offline: still a winner.
  g_TreasureBoxRecMgr.Clear();
  Reply(22, Rank("X", 2) + Rank("Hero", 2, 0));
  requests_.clear();
  root_->ClickOn(ranking->GetKindButton(2));
  root_->ClickOn(ranking->GetClaimButton());
  EXPECT_EQ(BoxOps(), (std::vector<std::pair<int, std::int32_t>>{{25, 2}}));
  DrawFrame();
}

TEST_F(TreasureBox, RankingOfFiftyOneRecordsIsNotShownNorClaimed) {
  auto* ranking = Open<CTreasureBoxRecWnd>();
  std::string body;
  // All 51 records are Hero's in kind 1, so a list that was kept would put Hero in the top three
  // and let the claim through.
  for (int i = 0; i < 51; ++i) body += Rank("Hero", 1);
  Reply(22, body);
  requests_.clear();
  DrawFrame();
  root_->ClickOn(ranking->GetClaimButton());
  EXPECT_TRUE(BoxOps().empty());
  // No alert either: the button stays silent here, unlike the refusal given to a name outside the
  // top three.
  EXPECT_TRUE(TakeAlerts().empty());
  DrawFrame();
}

// Pet entries of the card board show their pets, 11 pixels left of and 10 above their place.
class CardPictures : public Cards {
 protected:
  // Runs once before the first test of the suite, so the picture files are in place when the
  // fixtures are set up.
  static void SetUpTestSuite() { install_ = std::make_unique<KitInstall>(WritePictureFiles); }
};

TEST_F(CardPictures, PetEntriesShowTheirPets) {
  textures_->GetTexImm(0, 3, PetGoodPicture(kKitPetKind), 2);
  auto* window = Open<CTreasureBoxWnd>();
  window->Draw();  // the board grows to its full size
  std::string board;
  for (int i = 0; i < CTreasureBoxWnd::kPositions; ++i)  // the even entries are pets
    board += Entry(i % 2 == 0 ? 27 : 25, Wire(900 + static_cast<DWORD>(i), kKitPetKind, 0, 1));
  Reply(1, board);
  // A plain background is drawn first, so a pixel of the pet's colour can only come from the Draw
  // that follows.
  graphic_->ClearScreen(nullptr, rendertest::kBackground);
  window->Draw();
  for (int position = 0; position < CTreasureBoxWnd::kPositions; ++position) {
    const POINT p = window->GetPosition(position);
    const DWORD middle =
        Pixel(window->m_nScreenX + p.x - 11 + kKitPetMiddle.x, window->m_nScreenY + p.y - 10 + kKitPetMiddle.y);
    // The map is shuffled, so the test asks which entry lies at this position. An even entry must
    // show the pet's colour within a tolerance of 12, and an odd one must not.
    EXPECT_EQ(rendertest::Near(middle, kKitPetColour, 12), window->GetMapped(position) % 2 == 0) << position;
  }
  Close(window);
}

}  // namespace
}  // namespace minigametest
