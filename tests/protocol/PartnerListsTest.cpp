// The small partner and social windows with their lists: the blessing board, the pet contest
// votes, the true-love vote, the name card, lover recruiting, the master search and the
// automatic-fight terms, drift bottles and wishes, and the player search with its ranking.
#include <string>
#include <type_traits>
#include <vector>

#include "core/Compression.h"
#include "social/DrifterWnds.h"
#include "social/MasterSearchWnds.h"
#include "social/NameCardWnd.h"
#include "social/PetRun.h"
#include "social/PlayerSearchMgr.h"
#include "social/PlayerSearchWnds.h"
#include "social/RecruitLoverWnd.h"
#include "social/VoteResult.h"
#include "social/XmasBless.h"
#include "support/PartnerFixture.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/MultiEdit.h"

namespace {

// Hands prepared server messages to the windows and managers, then checks their state and the
// requests they send back. The helpers build the records byte by byte; in these, a name is cut or
// zero-padded to exactly 16 bytes. Handle delivers a message, Shown finds the window it opened,
// and Take collects the requests with one id, which HeaderOf and BodyOf read. Much of the state
// sits in global managers that outlive a window, so the fixture clears several of them after each
// test.
std::string Name16(const std::string& name) { return (name + std::string(16, '\0')).substr(0, 16); }

// Number, sender and receiver fill 36 bytes, then one byte gives the text's length, so "hi" makes
// a record of 39 bytes. A text must stay below 256 bytes for that length to be true.
std::string Blessing(DWORD number, const std::string& from, const std::string& to, const std::string& text) {
  std::string record(reinterpret_cast<const char*>(&number), 4);
  return record + Name16(from) + Name16(to) + static_cast<char>(text.size()) + text;
}

// Id, owner, pet name and votes take 4 + 16 + 16 + 2 = 38 bytes and zeros fill the rest. The size
// must be at least 38, or the unsigned subtraction for the padding wraps.
std::string Pet(DWORD id, const std::string& owner, WORD votes, std::size_t size = 44) {
  std::string record(reinterpret_cast<const char*>(&id), 4);
  record += Name16(owner) + Name16("pet");
  record.append(reinterpret_cast<const char*>(&votes), 2);
  record += std::string(size - record.size(), '\0');
  return record;
}

class PartnerLists : public PartnerTest {
 protected:
  // The base teardown comes last, after the global lists that the tests filled have been emptied.
  void TearDown() override {
    g_PetRunMgr.Clear();
    g_VoteMgr.Clear();
    g_XmasBlessMgr.Clear();
    PartnerTest::TearDown();
  }
  // Recruiting records P<first> onwards: name, a text and the job code 10.
  static std::string Recruits(int first, int count) {
    std::string text;
    // 0x0C ends a field and 0x0D a record. The literals are split because a hex escape takes every
    // hex digit that follows: "\x0C10" would be read as one escape.
    for (int i = first; i < first + count; ++i) text += "P" + std::to_string(i) + "\x0C" "x\x0C" "10\x0C\x0D";
    return text;
  }
  // The page number and the page total travel in the header's last two values; the two before them
  // stay zero.
  void Page(const std::string& body, WORD page, WORD total) { Handle(Message(1109, body, 0, 0, page, total)); }
  // The numbers run upwards from the first one, so a test can tell which blessing a page request
  // names.
  static std::string Blessings(DWORD first, int count, const std::string& to = "") {
    std::string body;
    for (int i = 0; i < count; ++i) body += Blessing(first + static_cast<DWORD>(i), "Ann", to, "hi");
    return body;
  }
};

TEST_F(PartnerLists, TheBlessingBoardPagesThroughTheServersPages) {
  Page(Blessings(1, 10), 2, 3);
  EXPECT_EQ(Shown<CXmasBlessWnd>(), nullptr) << "a first page numbered 2 is dropped";
  // Index 9 is the tenth record, the last one the limit admits. The eleventh, addressed to "Me",
  // must not be stored.
  Page(Blessings(1, 9) + Blessing(10, "Bob", std::string(16, '\0'), "to all") + Blessing(11, "Cid", "Me", "cut"), 1, 3);
  auto* board = Shown<CXmasBlessWnd>();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(g_XmasBlessMgr.GetCount(), 10) << "at most ten records a message";
  EXPECT_EQ(g_XmasBlessMgr.GetItem(9)->receiver, "[所有人]");
  root_->Draw();

  ClickOn(board->GetNext());
  // Page 2 is not held yet, so the button has to ask for it, and the request continues after the
  // last number received.
  const std::vector<std::string> asked = Take(1108);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(HeaderOf(asked[0]).value, 10) << "the last held blessing's number";
  EXPECT_EQ(HeaderOf(asked[0]).at6, 10);
  EXPECT_FALSE(board->GetNext()->m_bEnable) << "the buttons wait for the answer";
  Page(Blessings(11, 3, "Me"), 2, 3);
  EXPECT_TRUE(board->GetNext()->m_bEnable);
  EXPECT_EQ(g_XmasBlessMgr.GetFirst(), 10);
  // Index 10 is the first blessing of the second page. "Me" is the player's own name here, which
  // is what sets the flag.
  EXPECT_NE(g_XmasBlessMgr.GetItem(10)->flags & XmasBlessItem::kToMe, 0u);
  // Rows start at 72 with a pitch of 21, so 72 + 21 + 3 lies three pixels into row 1. Sixteen
  // pixels into the same row is already outside it.
  EXPECT_EQ(CXmasBlessWnd::RowAtPoint(40, 72 + 21 + 3), 1);
  EXPECT_EQ(CXmasBlessWnd::RowAtPoint(40, 72 + 21 + 16), -1) << "the gap between rows";
  ClickIn(board, 40, 72 + 3);
  root_->Draw();

  ClickOn(board->GetPrev());
  EXPECT_EQ(g_XmasBlessMgr.GetCurPage(), 1);
  EXPECT_EQ(g_XmasBlessMgr.GetFirst(), 0);
  // Going back discarded nothing, so both pages are still held and the second can be shown at
  // once.
  ClickOn(board->GetNext());
  EXPECT_EQ(g_XmasBlessMgr.GetCurPage(), 2) << "a held page needs no request";
  EXPECT_TRUE(Take(1108).empty());

  // Page 3 of 3 arrives without records, which is enough to put the board on its last page.
  g_XmasBlessMgr.AssignData(nullptr, 0, 3, 3);
  EXPECT_TRUE(g_XmasBlessMgr.PageDown()) << "on the last page nothing changes";
  EXPECT_TRUE(Take(1108).empty());
  root_->Msg(879, 0, 0);
  EXPECT_EQ(g_XmasBlessMgr.GetCount(), 0) << "closing the board empties the blessings";
}

// The record takes 4 + 16 + 16 + 1 + 4 = 41 bytes. Each shorter length from 0 to 40 is tried, so
// the cut falls once at every position in the number, the names, the length byte and the text.
TEST(XmasBless, ARecordCutByTheBodyEndsTheMessage) {
  CXmasBlessMgr blessings;
  const std::string full = Blessing(1, "A", "B", "text");
  for (std::size_t length = 0; length < full.size(); ++length) {
    // Emptied on each round, so the count speaks for this length alone.
    blessings.Clear();
    blessings.AssignData(full.data(), length, 1, 1);
    EXPECT_EQ(blessings.GetCount(), 0) << length;
  }
  const std::string two = full + full;
  // With 81 of 82 bytes the first record is whole and stays; only the second, one byte short, is
  // left out.
  blessings.AssignData(two.data(), two.size() - 1, 1, 1);
  EXPECT_EQ(blessings.GetCount(), 1);
}

// The list of 25 goes out compressed, as pages of 10, 10 and 5. The test then sends refused lists,
// a cut record and a single update to the same open window.
TEST_F(PartnerLists, PetVotesPageByTenAndUpdateEveryCopy) {
  std::string list;
  for (DWORD i = 0; i < 25; ++i) list += Pet(i, i == 3 ? "Me" : "Ann", static_cast<WORD>(i), 48);
  const auto packed = CompMsg(list.data(), list.size());
  ASSERT_TRUE(packed);
  // The last header value, 48, is the distance from one record to the next. The reader has to use
  // it and not the 44 bytes that a record needs at least.
  Handle(Message(1111, std::string(packed->begin(), packed->end()), 0, 48));
  auto* window = Shown<CPetRunWnd>();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(g_PetRunMgr.GetCount(4), 25);
  // Record 24 starts at 24 * 48 = 1152. Steps of 44 would land at 1056, inside an earlier record.
  EXPECT_EQ(g_PetRunMgr.GetRecord(4, 24)->Wire().received, 24) << "records at offsets of 48";
  EXPECT_TRUE(g_PetRunMgr.GetRecord(4, 3)->IsOwn());
  EXPECT_EQ(g_PetRunMgr.GetRecord(0, 0), nullptr) << "the group lists give no record";
  EXPECT_EQ(window->GetPageCount(), 3);
  root_->Draw();
  // The first two clicks lead from page 0 to page 2 and the third has nowhere to go. The selection
  // moves to the page's first entry, 2 * 10 = 20.
  for (int i = 0; i < 3; ++i) ClickOn(window->GetNext());
  EXPECT_EQ(window->GetPage(), 2) << "next on the third page does nothing";
  EXPECT_EQ(window->GetSelected(), 20);
  // Two pixels into row 4 of the third page, which is entry 20 + 4 = 24. The next click aims at
  // row 5, entry 25, which does not exist, so the selection stays.
  ClickIn(window, 100, 71 + 16 * 4 + 2);
  EXPECT_EQ(window->GetSelected(), 24) << "a click picks the row drawn at the 16-pixel pitch";
  ClickIn(window, 100, 71 + 16 * 5 + 2);
  EXPECT_EQ(window->GetSelected(), 24) << "no entry below the last";
  root_->Draw();

  Handle(Message(1111, "not zlib", 0, 48));
  EXPECT_EQ(g_PetRunMgr.GetCount(4), 25) << "a body that does not inflate keeps the list";
  const auto shortRecords = CompMsg(list.data(), list.size());
  // The bytes are those of the list accepted above, so only the record size of 0 can be the reason
  // for the refusal.
  Handle(Message(1111, std::string(shortRecords->begin(), shortRecords->end()), 0, 0));
  EXPECT_EQ(g_PetRunMgr.GetCount(4), 25) << "a record size below 44 refuses the list";

  // A short last record is read as far as it goes: here its id and owner, not its count.
  const std::string twice = Pet(7, "Ann", 1, 48) + Pet(7, "Bob", 2, 48) + Pet(8, "Cid", 3, 48).substr(0, 30);
  const auto packedTwice = CompMsg(twice.data(), twice.size());
  Handle(Message(1111, std::string(packedTwice->begin(), packedTwice->end()), 0, 48));
  ASSERT_EQ(g_PetRunMgr.GetCount(4), 3);
  EXPECT_EQ(g_PetRunMgr.GetRecord(4, 2)->Wire().id, 8u);
  EXPECT_STREQ(g_PetRunMgr.GetRecord(4, 2)->Wire().owner, "Cid");
  // The votes lie at offset 36, beyond the 30 bytes sent, so they read as zero and not as whatever
  // follows in memory.
  EXPECT_EQ(g_PetRunMgr.GetRecord(4, 2)->Wire().received, 0u);
  const std::string update = Pet(7, "Cid", 99);
  // An update is one record sent without compression. Entries 0 and 1 share the id 7, so both must
  // change; stopping at the first match would leave the second at 2.
  Handle(Message(1113, update));
  EXPECT_EQ(g_PetRunMgr.GetRecord(4, 0)->Wire().received, 99);
  EXPECT_EQ(g_PetRunMgr.GetRecord(4, 1)->Wire().received, 99);
  // The open window recounts its pages when told to: the three entries fit on one.
  window->Update();
  EXPECT_EQ(window->GetPageCount(), 1);
  // The list is emptied under the open window, which must still draw without an entry to show.
  g_PetRunMgr.Clear();
  window->Update();
  root_->Draw();  // "0 / 0"
  EXPECT_EQ(window->GetPageCount(), 0);
}

TEST_F(PartnerLists, TheVoteResultRatesEveryCandidateAgainstTheLeader) {
  // The id comes first because it opens a candidate; the name and votes that follow belong to the
  // last id read.
  const auto candidate = [](DWORD id, const std::string& name, DWORD votes) {
    return Item(0, Value(id)) + Item(1, name) + Item(2, Value(votes));
  };
  // The last header value picks the step: 768 opens the window with its candidates, 771 brings the
  // title, 769 changes or adds candidates, and 770 closes the window and empties the vote.
  Handle(Message(292, Item(1, "stray") + candidate(1, "A", 1000) + candidate(2, "B", 1000) + candidate(3, "C", 1) +
                          candidate(4, "D", 0),
                 0, 768));
  ASSERT_NE(Shown<CVoteResultWnd>(), nullptr);
  ASSERT_EQ(g_VoteMgr.GetOrder().size(), 4u) << "a name before any id is skipped";
  EXPECT_EQ(g_VoteMgr.Find(1)->leading, 1u);
  EXPECT_EQ(g_VoteMgr.Find(2)->leading, 1u) << "a tie leads together";
  EXPECT_EQ(CVoteResultWnd::BarWidth(g_VoteMgr.Find(2)->rate), 128);
  // The leader's 1000 votes fill 128 pixels, so one vote would come to 0.128. It is raised to one
  // pixel, while a candidate with no votes keeps an empty bar.
  EXPECT_EQ(CVoteResultWnd::BarWidth(g_VoteMgr.Find(3)->rate), 1) << "1 of 1000 still shows";
  EXPECT_EQ(CVoteResultWnd::BarWidth(g_VoteMgr.Find(4)->rate), 0);
  Handle(Message(292, "Final", 0, 771));
  EXPECT_EQ(g_VoteMgr.GetTitle(), "Final");
  root_->Draw();

  // C rises from 1 to 2000 votes and passes A and B, so the lead has to be worked out again for
  // all of them. Id 9 is new and becomes the fifth entry.
  Handle(Message(292, Item(0, Value<DWORD>(3)) + Item(2, Value<DWORD>(2000)) + candidate(9, "E", 5), 0, 769));
  EXPECT_EQ(g_VoteMgr.GetOrder().size(), 5u);
  EXPECT_EQ(g_VoteMgr.Find(3)->name, "C") << "a known id keeps its name";
  EXPECT_EQ(g_VoteMgr.Find(1)->leading, 0u);
  EXPECT_EQ(g_VoteMgr.Find(3)->leading, 1u);
  Handle(Message(292, {}, 0, 770));
  EXPECT_EQ(Shown<CVoteResultWnd>(), nullptr);
  EXPECT_TRUE(g_VoteMgr.GetOrder().empty());
}

TEST_F(PartnerLists, TheOwnNameCardIsEditedAndSaved) {
  // An item is one byte with the field's number, then the text and a closing zero.
  const auto entry = [](int field, const std::string& text) { return std::string(1, static_cast<char>(field)) + text + '\0'; };
  // Field 0 holds the name. It is not the player's own, so the card opens in mode 1 without a save
  // button; the card for "Me" further down opens in mode 3.
  Handle(Message(459, entry(0, "Ann") + entry(2, "two")));
  auto* other = Shown<CNameCardWnd>();
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->GetMode(), 1);
  EXPECT_EQ(other->GetSaveButton(), nullptr);
  root_->Msg(829, 0, 0);

  Handle(Message(459, entry(0, "Me") + entry(2, "two") + entry(15, "fifteen") + std::string("\x03open", 5)));
  auto* own = Shown<CNameCardWnd>();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->GetMode(), 3);
  EXPECT_EQ(g_pClientData->m_nameCard.GetField(3), "") << "an item without its zero is not stored";
  ASSERT_NE(own->GetFieldControl(15), nullptr);
  own->SwitchPage();
  ASSERT_NE(own->GetFieldControl(2), nullptr);
  own->GetFieldControl(2)->SetText("changed");
  // Two switches lead away and back again, and the page is then filled from the stored card, not
  // from the text typed before.
  own->SwitchPage();
  own->SwitchPage();
  EXPECT_STREQ(own->GetFieldControl(2)->GetText(), "two") << "switching drops what was not saved";
  own->SwitchPage();
  own->GetFieldControl(15)->SetText("");
  root_->Draw();
  ClickOn(own->GetSaveButton());
  const std::vector<std::string> saved = Take(64);
  ASSERT_EQ(saved.size(), 1u);
  // Saving joins two sources: field 2 comes from the stored card, as its page is not shown, while
  // field 15 comes from the edit on the shown page.
  EXPECT_EQ(BodyOf(saved[0]), entry(0, "Me") + entry(2, "two")) << "the emptied field is left out";
}

TEST_F(PartnerLists, RecruitingPagesFetchMoreUntilTheServerEnds) {
  // The values 77 and 8 come back in the query for the next page. The closing 0 says that more
  // records follow; the answer below ends the list with 1.
  Handle(Message(1094, Recruits(0, 5), 77, 0, 8, 0));
  auto* window = Shown<CRecruitLoverWndQ>();
  ASSERT_NE(window, nullptr);
  window->Propose();
  EXPECT_EQ(AlertTexts(), std::vector<std::string>{"请先选中其中的一位玩家"});
  window->NextPage();
  const std::vector<std::string> query = Take(1093);
  ASSERT_EQ(query.size(), 1u);
  EXPECT_EQ(HeaderOf(query[0]).value, 77);
  // The number of records already held, from which the server continues.
  EXPECT_EQ(HeaderOf(query[0]).at6, 5);
  EXPECT_EQ(HeaderOf(query[0]).at8, 8);
  EXPECT_EQ(HeaderOf(query[0]).at10, 1);
  // The new page counts at once, but the rows move only when its records arrive.
  EXPECT_EQ(window->GetRecords().GetPageCount(), 2);
  EXPECT_EQ(window->GetRecords().FirstShownRow(), 0) << "records 0-4 until the answer";
  Handle(Message(1094, Recruits(5, 2), 78, 0, 9, 1));
  EXPECT_TRUE(window->GetRecords().IsComplete());
  EXPECT_EQ(window->GetRecords().GetPageCount(), 2);
  EXPECT_EQ(window->GetRecords().FirstShownRow(), 5);
  window->NextPage();
  EXPECT_TRUE(Take(1093).empty());
  EXPECT_STREQ(CRecruitLoverWndQ::JobText("10"), "初心者");
  // Rows are 39 pixels high from 80, so this is row 1. The selection counts from the page's first
  // row: 5 + 1 gives record 6, "P6".
  ClickIn(window, 100, 80 + 39 + 5);
  EXPECT_EQ(window->GetSelected(), 1);
  window->Propose();
  // at(0) throws if nothing was sent, so a missing request fails the test instead of reading past
  // the end.
  EXPECT_EQ(BodyOf(Take(1095).at(0)), "P6");
  root_->Draw();

  // Repeated calls must not carry the page past its limit, even when no more records can come.
  for (int i = 0; i < 30; ++i) window->NextPage();
  EXPECT_LE(window->GetRecords().GetPage(), CRecruitLoverWndQ::kLastPage);
}

// Lover recruiting by pointer: propose and befriend ask for a row first, the next page asks
// the server for more, a row picked by the pointer is proposed to and befriended, and the
// previous page goes back.
TEST_F(PartnerLists, TheRecruitingButtonsTakeTheirClicks) {
  Handle(Message(1094, Recruits(0, 5), 77, 0, 8, 0));
  auto* window = Shown<CRecruitLoverWndQ>();
  ASSERT_NE(window, nullptr);
  // Both buttons are looked up once, by position, and clicked again after the page has changed, so
  // paging has to leave them in place.
  const CControl* propose = ButtonAt(window, 78, 279);
  const CControl* befriend = ButtonAt(window, 159, 279);
  ClickOn(propose);
  ClickOn(befriend);
  // The extra parentheses keep the comma between the two texts from splitting the macro's
  // arguments.
  EXPECT_EQ(AlertTexts(), (std::vector<std::string>{"请先选中其中的一位玩家", "请先选中其中的一位玩家"}));
  ClickOn(ButtonAt(window, 240, 279));
  ASSERT_EQ(Take(1093).size(), 1u) << "the next page asks for more";
  Handle(Message(1094, Recruits(5, 2), 78, 0, 9, 1));
  EXPECT_EQ(window->GetRecords().FirstShownRow(), 5) << "the next page";
  ClickIn(window, 100, 80 + 39 + 5);
  ASSERT_EQ(window->GetSelected(), 1);
  ClickOn(propose);
  EXPECT_EQ(BodyOf(Take(1095).at(0)), "P6");
  ClickOn(befriend);
  EXPECT_EQ(BodyOf(Take(66).at(0)), "P6");
  ClickOn(ButtonAt(window, 19, 279));
  EXPECT_EQ(window->GetRecords().FirstShownRow(), 0) << "the previous page";
}

// Each small social window closes by its close box, or by its cancel or close button where
// it has no close box, and sends nothing.
TEST_F(PartnerLists, EachSmallWindowClosesByItsCloseBoxOrButton) {
  // The window's class is deduced from the pointer, so the check after the click looks for the
  // same class. A fatal assertion in here leaves only the lambda, and the remaining windows are
  // still tried.
  const auto closes = [this](auto* window, const CControl* close, const char* name) {
    using Window = std::remove_pointer_t<decltype(window)>;
    SCOPED_TRACE(name);
    ASSERT_NE(window, nullptr);
    // Forgets what was sent earlier, so only a request caused by closing can fail the check.
    requests_.clear();
    ClickOn(close);
    root_->Draw();
    EXPECT_EQ(Shown<Window>(), nullptr);
    EXPECT_TRUE(requests_.empty());
  };
  Handle(Message(1094, Recruits(0, 1), 77, 0, 8, 1));
  closes(Shown<CRecruitLoverWndQ>(), Shown<CRecruitLoverWndQ>()->m_pCloseBtn, "recruiting");
  root_->Msg(854, 1, 0);
  closes(Shown<CDrifterSendWnd>(), ButtonAt(Shown<CDrifterSendWnd>(), 197, 113), "drift bottle");
  root_->Msg(855, 1, 0);
  closes(Shown<CDrifterRecvWnd>(), ButtonAt(Shown<CDrifterRecvWnd>(), 214, 115), "bottle reader");
  root_->Msg(856, 1, 0);
  closes(Shown<CMakeAWishWnd>(), Shown<CMakeAWishWnd>()->m_pCloseBtn, "wish");
  Page(Blessings(1, 3), 1, 1);
  closes(Shown<CXmasBlessWnd>(), Shown<CXmasBlessWnd>()->m_pCloseBtn, "blessing board");
  const std::string pets = Pet(1, "Ann", 3, 48);
  const auto packed = CompMsg(pets.data(), pets.size());
  ASSERT_TRUE(packed);
  Handle(Message(1111, std::string(packed->begin(), packed->end()), 0, 48));
  closes(Shown<CPetRunWnd>(), Shown<CPetRunWnd>()->m_pCloseBtn, "pet contest");
  // The length is given because the text starts with the zero byte that numbers field 0; without
  // it the string would be empty.
  Handle(Message(459, std::string("\0Me\0", 4)));
  closes(Shown<CNameCardWnd>(), Shown<CNameCardWnd>()->m_pCloseBtn, "name card");
}

TEST_F(PartnerLists, TheMasterSearchPagesAndSendsOpenBoundsAsNumbers) {
  Handle(Message(4627, {}, 0, 26));
  auto* search = Shown<CLookForMasterWnd>();
  ASSERT_NE(search, nullptr);
  EXPECT_EQ(search->GetMode(), 0);
  const std::string any = "不限";
  // The two open choices are sent as their own text, the argument as the lower bound, and the open
  // upper bound as "99".
  EXPECT_EQ(search->QueryBody("45"), any + '\0' + any + '\0' + "45" + '\0' + "99");
  search->Search();
  std::vector<std::string> sent = Take(2016);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(HeaderOf(sent[0]).value, 0);
  std::string six;
  // The split before "50" keeps its digits out of the hex escape.
  for (int i = 0; i < 6; ++i) six += "M" + std::to_string(i) + "\x0C" "50\x0C\x0D";
  Handle(Message(2017, {}, 9));
  EXPECT_EQ(search->GetContinuation(), 0u) << "a bare header changes nothing";
  Handle(Message(2017, six, 9));
  search->NextPage();
  sent = Take(2016);
  ASSERT_EQ(sent.size(), 1u) << "six held records: the next page is asked for";
  // The 9 from the reply returns in the query, so the server can go on from there.
  EXPECT_EQ(HeaderOf(sent[0]).value, 9);
  // An open lower bound goes out as "30", in the place where "45" stood above.
  EXPECT_EQ(BodyOf(sent[0]), any + '\0' + any + '\0' + "30" + '\0' + "99");
  search->Search();
  // Takes this search's own query out of the way, so the empty check below concerns the page turn
  // alone.
  Take(2016);
  Handle(Message(2017, six + six, 10));
  search->NextPage();
  EXPECT_TRUE(Take(2016).empty()) << "twelve held records cover page 1";
  // The bar ends at 272; the list's arrow button stands over the row from 275.
  ClickIn(search, 274, 150);
  EXPECT_EQ(search->GetSelected(), 0) << "the row is taken beyond the pointer bar";
  EXPECT_EQ(TakeBoxes().size(), 1u);
  // Picking the row only raised the question; the proposal goes out on this confirmation.
  search->Msg(CLookForMasterWnd::kConfirmed, 0, 0);
  const std::vector<std::string> proposal = Take(2018);
  ASSERT_EQ(proposal.size(), 1u);
  EXPECT_EQ(BodyOf(proposal[0]), "M0");
  root_->Draw();
  // The switch is set after the last search, so no query has carried it yet. Closing the window
  // sends it.
  search->GetReminder()->SetState(2);
  root_->Msg(867, 0, 0);
  sent = Take(2016);
  ASSERT_EQ(sent.size(), 1u) << "the reminder query on closing";
  EXPECT_EQ(HeaderOf(sent[0]).at6, 2);
  EXPECT_EQ(HeaderOf(sent[0]).at8, 1);
  EXPECT_EQ(BodyOf(sent[0]), "a");
}

// In its volcano mode (NPC box 109) the search invites the player picked from the list to the
// volcano adventure: the question names him, and the confirmed proposal carries mode 2.
TEST_F(PartnerLists, TheVolcanoSearchInvitesThePickedPlayer) {
  // The same message opened this window in mode 0 with 26; here 109 selects mode 2.
  Handle(Message(4627, {}, 0, 109));
  auto* search = Shown<CLookForMasterWnd>();
  ASSERT_NE(search, nullptr);
  EXPECT_EQ(search->GetMode(), 2);
  Handle(Message(2017, "Ann\x0C" "50\x0C\x0D", 9));
  ClickIn(search, 100, 150);
  ASSERT_EQ(search->GetSelected(), 0);
  const std::vector<tagMsgBoxInfo> boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].strText, "你确定邀请玩家Ann与你一起去火山探险吗？");
  search->Msg(CLookForMasterWnd::kConfirmed, 0, 0);
  const std::vector<std::string> proposal = Take(2018);
  ASSERT_EQ(proposal.size(), 1u);
  EXPECT_EQ(HeaderOf(proposal[0]).at6, 2) << "the volcano mode";
  EXPECT_EQ(HeaderOf(proposal[0]).at8, 0);
  EXPECT_EQ(BodyOf(proposal[0]), "Ann");
  root_->Msg(867, 0, 0);
}

TEST_F(PartnerLists, TheAutomaticFightTermsSendTheHours) {
  root_->Msg(877, 1, 0);
  auto* terms = Shown<CDarkContractWnd>();
  ASSERT_NE(terms, nullptr);
  root_->Draw();
  // The third link stands for twelve hours. It is called directly here, while the test by pointer
  // below clicks the six hours' link.
  terms->OnLink(terms->GetLinks()[2]);
  const std::vector<std::string> sent = Take(1104);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(HeaderOf(sent[0]).value, 12);
  EXPECT_EQ(HeaderOf(sent[0]).at6, 1);
  EXPECT_EQ(Shown<CDarkContractWnd>(), nullptr);
}

// The master search by pointer: the reminder switch goes on, the search button sends it with
// the query, the page button asks for more and the close button closes the window.
TEST_F(PartnerLists, TheMasterSearchButtonsTakeTheirClicks) {
  Handle(Message(4627, {}, 0, 26));
  auto* search = Shown<CLookForMasterWnd>();
  ASSERT_NE(search, nullptr);
  ClickOn(search->GetReminder());
  ClickOn(ButtonAt(search, 216, 112));
  std::vector<std::string> sent = Take(2016);
  ASSERT_EQ(sent.size(), 1u) << "the search";
  // This is the same 2 that stands for a switched-on reminder in SetState.
  EXPECT_EQ(HeaderOf(sent[0]).at8, 2) << "with the reminder on";
  std::string six;
  for (int i = 0; i < 6; ++i) six += "M" + std::to_string(i) + "\x0C" "50\x0C\x0D";
  Handle(Message(2017, six, 9));
  ClickOn(ButtonAt(search, 275, 234));
  sent = Take(2016);
  ASSERT_EQ(sent.size(), 1u) << "the next page asks for more";
  EXPECT_EQ(HeaderOf(sent[0]).value, 9);
  ClickOn(search->m_pCloseBtn);
  root_->Draw();
  EXPECT_EQ(Shown<CLookForMasterWnd>(), nullptr);
}

// The automatic-fight terms by pointer: a click on a term's link sends its hours and closes
// the window; the close button closes it and sends nothing.
TEST_F(PartnerLists, TheAutomaticFightTermsTakeTheirClicks) {
  root_->Msg(877, 1, 0);
  auto* terms = Shown<CDarkContractWnd>();
  ASSERT_NE(terms, nullptr);
  root_->Draw();
  // The reference points into the window's own links, so it is not read again after the click that
  // closes the window.
  const tagTextLink& sixHours = terms->GetLinks()[1];
  ClickIn(terms, sixHours.left + 2, sixHours.top + 2);
  const std::vector<std::string> sent = Take(1104);
  ASSERT_EQ(sent.size(), 1u) << "the six hours' term";
  EXPECT_EQ(HeaderOf(sent[0]).at6, 1);
  root_->Draw();
  EXPECT_EQ(Shown<CDarkContractWnd>(), nullptr);
  root_->Msg(877, 1, 0);
  terms = Shown<CDarkContractWnd>();
  ASSERT_NE(terms, nullptr);
  ClickOn(terms->m_pCloseBtn);
  root_->Draw();
  EXPECT_EQ(Shown<CDarkContractWnd>(), nullptr);
  // The first term's request has already been taken, so one found here could only come from the
  // close button.
  EXPECT_TRUE(Take(1104).empty());
}

TEST_F(PartnerLists, BottlesAndWishesAnswerTheNpcThatAsked) {
  g_pGameData->m_exchangeMenus[0].SetNpcId(55);
  root_->Msg(854, 2, 0);
  auto* blessing = Shown<CDrifterSendWnd>();
  ASSERT_NE(blessing, nullptr);
  EXPECT_EQ(blessing->GetEdit()->m_nMaxLen, 100);
  // The second value is the kind: 2 allows 100 characters, 1 only 64.
  root_->Msg(854, 1, 0);
  auto* bottle = Shown<CDrifterSendWnd>();
  ASSERT_NE(bottle, nullptr);
  EXPECT_EQ(bottle->GetKind(), 1) << "a new request replaces the window";
  EXPECT_EQ(bottle->GetEdit()->m_nMaxLen, 64);
  root_->Draw();
  // The id changes while the bottle's window is open. Its answer must still go to 55, the id at
  // opening, while the wish opened afterwards answers 66.
  g_pGameData->m_exchangeMenus[0].SetNpcId(66);
  ClickOn(bottle->GetOk());
  std::vector<std::string> answers = Take(26769);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].size(), 12u) << "an empty text sends the header alone";
  EXPECT_EQ(HeaderOf(answers[0]).value, 55);
  EXPECT_EQ(Shown<CDrifterSendWnd>(), nullptr);

  root_->Msg(856, 1, 0);
  auto* wish = Shown<CMakeAWishWnd>();
  ASSERT_NE(wish, nullptr);
  wish->GetEdit()->SetText("luck");
  ClickOn(wish->GetOk());
  answers = Take(26769);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(BodyOf(answers[0]), "luck");
  EXPECT_EQ(HeaderOf(answers[0]).value, 66);

  root_->Msg(855, 1, 0);
  auto* reader = Shown<CDrifterRecvWnd>();
  ASSERT_NE(reader, nullptr);
  const std::string noZero = "AnnaText";
  // The message carries the length and a pointer to the bytes, so the string has to live through
  // the call.
  root_->Msg(3083, noZero.size(), reinterpret_cast<LPARAM>(noZero.data()));
  EXPECT_EQ(reader->GetSender(), "无名氏") << "data without a zero byte is no bottle";
  // Sender, zero and text make 4 + 1 + 4 = 9 bytes. The length is given because the string would
  // otherwise stop at the inner zero.
  const std::string bottleData("Anna\0Text", 9);
  root_->Msg(3083, bottleData.size(), reinterpret_cast<LPARAM>(bottleData.data()));
  EXPECT_EQ(reader->GetSender(), "Anna");
  EXPECT_STREQ(reader->GetEdit()->GetText(), "Text");
  root_->Draw();
  ClickOn(reader->GetPropose());
  EXPECT_EQ(BodyOf(Take(1095).at(0)), "Anna");
  ClickOn(reader->GetBefriend());
  const std::vector<std::string> befriended = Take(66);
  ASSERT_EQ(befriended.size(), 1u) << "the bottle's sender asked for as a friend";
  EXPECT_EQ(BodyOf(befriended[0]).substr(0, 4), "Anna");
}

TEST_F(PartnerLists, ThePlayerSearchPagesItsResultsAndActsOnThem) {
  std::string ranking(60, '\0');
  ranking.replace(0, 3, "Top");
  Handle(Message(4627, ranking, 0, 100));
  ASSERT_NE(Shown<CBuOuRankWnd>(), nullptr);
  EXPECT_EQ(g_PlayerSearchMgr.GetRankName(0), "Top");
  root_->Draw();

  Handle(Message(4627, {}, 0, 101));
  auto* search = Shown<CPlayerSearchWnd>();
  ASSERT_NE(search, nullptr);
  EXPECT_STREQ(search->Edit(CPlayerSearchWnd::kMaxLevel)->GetText(), "99");
  search->Msg(kNtChoiceTaken, 50, CtrlParam(search->Edit(CPlayerSearchWnd::kMinLevel)));
  search->Search();
  std::vector<std::string> sent = Take(1095);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(HeaderOf(sent[0]).value, 3);
  // Both levels share one word: the high byte 0x63 is the maximum of 99, the low byte 0x50 the
  // chosen minimum of 80.
  EXPECT_EQ(WordItem(BodyOf(sent[0]), 12), 0x6350) << "a minimum above the maximum goes as chosen";
  EXPECT_EQ(ItemValue(BodyOf(sent[0]), 2), "\x03");

  std::string reply;
  // Each item 0 starts a new result, and items 8 and 12 belong to the one before them.
  for (int i = 0; i < 13; ++i) reply += Item(0, "P" + std::to_string(i)) + Item(8, "\x01") + Item(12, "\x05");
  reply += Item(1, "");  // an empty item only takes its head
  Handle(Message(1096, reply, 3));
  ASSERT_EQ(g_PlayerSearchMgr.GetResults().size(), 13u);
  // Six results make a page, so thirteen fill pages 0 to 2, with one on the last. The fourth call
  // finds no further page.
  for (int i = 0; i < 4; ++i) search->NextPage();
  EXPECT_EQ(search->GetPage(), 2);
  root_->Draw();
  search->Search();
  Handle(Message(1096, Item(0, "Q"), 3));
  EXPECT_EQ(search->GetPage(), 2) << "a new search keeps the page";
  // The first value is the action and the second the row: action 0 sends 1021 and action 1 sends
  // 66, both with the name in that row.
  search->Msg(CPlayerSearchWnd::kResultAction, 0, 0);
  search->Msg(CPlayerSearchWnd::kResultAction, 1, 0);
  EXPECT_EQ(BodyOf(Take(1021).at(0)), "Q");
  EXPECT_EQ(BodyOf(Take(66).at(0)), "Q");
  // A click notice without a control and an action on row -1 must both pass without an alert.
  search->Msg(kNtClicked, 0, 0);
  search->OnResultAction(2, -1);
  EXPECT_TRUE(AlertTexts().empty());
}


// The player search by pointer: the search button sends the search, the page buttons turn the
// results, and the chat button asks for a row first and then starts the whisper with it.
TEST_F(PartnerLists, ThePlayerSearchButtonsTakeTheirClicks) {
  Handle(Message(4627, {}, 0, 101));
  auto* search = Shown<CPlayerSearchWnd>();
  ASSERT_NE(search, nullptr);
  ClickOn(ButtonAt(search, 241, 64));
  ASSERT_EQ(Take(1095).size(), 1u) << "the search";
  std::string reply;
  for (int i = 0; i < 13; ++i) reply += Item(0, "P" + std::to_string(i)) + Item(8, "\x01") + Item(12, "\x05");
  Handle(Message(1096, reply, 3));
  ClickOn(ButtonAt(search, 277, 190));
  ClickOn(ButtonAt(search, 277, 190));
  EXPECT_EQ(search->GetPage(), 2);
  ClickOn(ButtonAt(search, 277, 100));
  EXPECT_EQ(search->GetPage(), 1);
  // The button is kept and clicked twice, first with no row picked and then with one.
  const CControl* chat = ButtonAt(search, 107, 216);
  ClickOn(chat);
  EXPECT_EQ(AlertTexts(), std::vector<std::string>{"请先选择聊天对象"});
  // With rows of 18 pixels from 100 this is row 1. Page 1 starts at result 6, so the selection is
  // 6 + 1 = 7, an index into all results and not into the page.
  ClickIn(search, 60, 100 + 18 + 4);
  ASSERT_EQ(search->GetSelected(), 7);
  ClickOn(chat);
  EXPECT_TRUE(AlertTexts().empty());
  EXPECT_STREQ(g_pClientData->m_talkMgr.GetPrivateName(), "P7") << "a picked row is whispered to";
}

}  // namespace
