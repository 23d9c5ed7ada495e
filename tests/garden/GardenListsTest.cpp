// The garden's list windows: daily tasks (scroll range), news (newest first), the set-up
// window (leave words as an item list, backgrounds and their validity, steal-card switches),
// the visit lists (markers, scrolling, visits by double-click and by name), the tool cards
// (own cards from the bag, shop and exchange purchases, the use rules) and the ranks (paging,
// the visit limit, the 30-second request throttle and entries read only within themselves).
#include "GardenFixture.h"
#include "core/Settings.h"
#include "garden/GardenFriendWnd.h"
#include "garden/GardenRank.h"
#include "garden/GardenRecordWnd.h"
#include "garden/GardenSetWnd.h"
#include "garden/GardenTaskWnd.h"
#include "garden/GardenToolCardWnd.h"
#include "net/Tlv.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/Edit.h"
#include "ui/RadioGroup.h"
#include "ui/Scroll.h"

namespace gardentest {
namespace {

// Opens the garden's list windows one at a time, fills the lists in g_GardenMgr by hand and sends
// the window the message that announces new data. What the window then shows is read through its
// getters, and what it asks for is read from the requests the fixture records. A list has to be
// filled before its message is sent. The tests also share static state of the window classes, such
// as the chosen tab and the time of the last rank request, so a test that depends on such a value
// sets it before opening the window.
class GardenLists : public GardenTest {
 protected:
  // Reuses an open garden, or opens one first. The slot should be empty: tests that need a second
  // window in a slot call DoSwitchFuncWnd once beforehand to close the first. The dynamic_cast
  // gives null for an empty slot or a window of another type, hence the null check after most
  // calls.
  template <typename Window>
  Window* Open(const char* name, int slot, LPARAM param = 0) {
    CGardenWnd* garden = Garden() != nullptr ? Garden() : OpenGarden();
    garden->DoSwitchFuncWnd(slot, name, param);
    return dynamic_cast<Window*>(garden->GetSlot(slot));
  }
  // The entry starts zeroed, so a short name ends in zeros. strncpy writes no terminator when the
  // name is as long as the field, so readers must stop at the field's size.
  static GardenFriendEntry Friend(const char* name, BYTE flags) {
    GardenFriendEntry entry{};
    std::strncpy(entry.name, name, sizeof entry.name);
    entry.flags = flags;
    return entry;
  }
};

TEST_F(GardenLists, TaskWindowScrollsNineRowsAndAsksForTheList) {
  CGardenTaskWnd* wnd = Open<CGardenTaskWnd>("CGardenTaskWnd", CGardenWnd::kTaskSlot);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(Codes(), std::vector<int>{40});
  // The range is the number of tasks beyond the nine visible rows: 12 gives 3, 10 gives 1 and 9
  // gives 0. Message 6 makes the window take up the replaced list.
  for (const auto& [count, range] : {std::pair{12, 3}, std::pair{10, 1}, std::pair{9, 0}}) {
    g_GardenMgr.m_tasks.assign(static_cast<std::size_t>(count), GardenTaskEntry{1, 5, 2, "浇水"});
    wnd->Msg(CGardenTaskWnd::kTaskWndId, 6, 0);
    EXPECT_EQ(wnd->GetScroll()->GetRange(), range) << count;
    EXPECT_EQ(wnd->GetScroll()->GetPos(), 0);
  }
  // An empty list leaves the bar as it was.
  g_GardenMgr.m_tasks.clear();
  // The nine-task pass above left the range at 0, which is the value expected to stand after the
  // empty list.
  wnd->GetScroll()->SetPos(0);
  wnd->Msg(CGardenTaskWnd::kTaskWndId, 6, 0);
  EXPECT_EQ(wnd->GetScroll()->GetRange(), 0);
  // Drawing input with a very long text, three different state values and differing first numbers.
  // No expectation follows; the frame just has to be drawn.
  g_GardenMgr.m_tasks = {{1, 5, 0, std::string(200, 'a')}, {2, 7, 1, "done"}, {9, 1, 2, "other"}};
  DrawFrame();
}

TEST_F(GardenLists, NewsShowsTheNewestFirstOrOneLineWhenEmpty) {
  CGardenRecordWnd* wnd = Open<CGardenRecordWnd>("CGardenRecordWnd", CGardenWnd::kRecordSlot);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(Codes(), std::vector<int>{24});
  EXPECT_EQ(wnd->GetLines(), std::vector<std::string>{"当前没有记录"});
  // The manager holds the oldest item first and the window reverses the order for display, so A,
  // B, C becomes C, B, A.
  g_GardenMgr.m_news = {"A", "B", "C"};
  wnd->Msg(CGardenRecordWnd::kNewsWndId, 6, 0);
  EXPECT_EQ(wnd->GetLines(), (std::vector<std::string>{"C", "B", "A"}));
  DrawFrame();
}

TEST_F(GardenLists, LeaveWordsGoOutAsAnItemListAndComeBackByIndex) {
  // The page travels as the address of this object inside an LPARAM, so the object must stay alive
  // while Open runs.
  const CGardenSetWnd::Param page{CGardenSetWnd::kWords};
  CGardenSetWnd* wnd = Open<CGardenSetWnd>("CGardenSetWnd", CGardenWnd::kSetSlot, reinterpret_cast<LPARAM>(&page));
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(Codes(), (std::vector<int>{41, 20}));
  // An edit shows the text whose index is one above its own: index 2 goes to edit 1. The index is
  // the low 16 bits of the key, so 0x10004 counts as 4 and lands in edit 3. Indexes 0 and 5 lie
  // outside 1 to 4 and fill no edit.
  g_GardenMgr.m_tipTexts = {{0, "zero"}, {2, "catch"}, {5, "five"}, {0x10004, "plant"}};
  wnd->Msg(CGardenSetWnd::kSetupTextsCmd, 0, 0);
  EXPECT_STREQ(wnd->GetEdit(0)->GetText(), "");
  EXPECT_STREQ(wnd->GetEdit(1)->GetText(), "catch");
  EXPECT_STREQ(wnd->GetEdit(3)->GetText(), "plant");
  wnd->GetEdit(0)->SetText("水");
  requests_.clear();
  wnd->OnOK();
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].Code(), 19);
  std::string expected;
  const char* texts[] = {"水", "catch", "", "plant"};
  // The body repeats a pair for each edit: item 14 with the two-byte index counted from 1, then
  // item 15 with the text without its terminator. The third edit is empty but still goes out with
  // length 0, so the four indexes stay complete.
  for (WORD i = 1; i <= 4; ++i) {
    TlvAppend(expected, 14, &i, sizeof i);
    TlvAppend(expected, 15, texts[i - 1], std::strlen(texts[i - 1]));
  }
  EXPECT_EQ(requests_[0].body, expected);
  // A tab click re-creates the window on the new page, centred, asking for the backgrounds again.
  requests_.clear();
  CControl* tabs = wnd->GetSonCtrl(&CCtrlRadioGroup::classCCtrlRadioGroup);
  ASSERT_NE(tabs, nullptr);
  // The notification does not carry the chosen tab, so the selection is set by hand before the
  // message is sent.
  static_cast<CCtrlRadioGroup*>(tabs)->m_nSelected = 2;
  wnd->Msg(kNtClicked, 0, CtrlParam(tabs));
  // The click replaced the window in its slot, so the slot is read again and wnd is not used after
  // this point.
  auto* next = dynamic_cast<CGardenSetWnd*>(Garden()->GetSlot(CGardenWnd::kSetSlot));
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->GetPage(), CGardenSetWnd::kBackground);
  EXPECT_EQ(Codes(), std::vector<int>{41});
  EXPECT_EQ(next->m_nX, (800 - next->m_nWidth) / 2);
}

TEST_F(GardenLists, BackgroundsShowTheirValidityAndAChoiceBeyondTheNamedOnesIsIgnored) {
  // The validity is in seconds, 86400 to a day. Exactly 1000 days is still shown as a number of
  // days, while 1001 days reads as permanent.
  EXPECT_EQ(CGardenSetWnd::BackgroundTip(1000 * 86400, "t"), "有效使用时间剩余1000天,t");
  EXPECT_EQ(CGardenSetWnd::BackgroundTip(1001 * 86400, "t"), "有效使用时间为永久,t");
  const auto entry = [](WORD id, std::int32_t seconds) {
    GardenBackgroundEntry e{};
    e.id = id;
    // The validity is a raw byte field, so the four-byte number is copied in instead of assigned.
    std::memcpy(e.validity, &seconds, sizeof seconds);
    return e;
  };
  // Background 9 has no name: the choices are 田园 and 雪景.
  g_GardenMgr.m_backgrounds = {entry(1, 3 * 86400), entry(9, 86400), entry(2, 5 * 86400)};
  g_GardenMgr.m_ownInfo.background = 1;
  const CGardenSetWnd::Param page{CGardenSetWnd::kBackground};
  CGardenSetWnd* wnd = Open<CGardenSetWnd>("CGardenSetWnd", CGardenWnd::kSetSlot, reinterpret_cast<LPARAM>(&page));
  ASSERT_NE(wnd, nullptr);
  EXPECT_STREQ(wnd->GetBgChoice()->GetText(), "田园");
  EXPECT_STREQ(wnd->GetBgChoice()->GetTips(), "有效使用时间剩余3天,春天的田园");
  requests_.clear();
  // The name on show is the background in use, which does not count as a choice, so OK sends 0 and
  // not 1.
  wnd->OnOK();  // nothing chosen: background 0
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].Code(), 42);
  EXPECT_EQ(requests_[0].P8(), 0);
  // The argument is a position among the named choices, not an id or a position in m_backgrounds.
  // Position 1 is 雪景, the third entry of the list, so the chosen id becomes 2 and the tip shows
  // its five days.
  wnd->OnSetBg(1);
  EXPECT_EQ(wnd->GetChosenBackground(), 2);
  EXPECT_STREQ(wnd->GetBgChoice()->GetTips(), "有效使用时间剩余5天,冬天的雪景");
  // With two named choices the valid positions are 0 and 1. Both 2 and -1 are out of range and
  // leave the earlier choice, id 2, in place.
  wnd->OnSetBg(2);
  wnd->OnSetBg(-1);
  EXPECT_EQ(wnd->GetChosenBackground(), 2);
  wnd->OnPopBg();
  EXPECT_EQ(CEditPoper::GetChoices().size(), 2u);
  DrawFrame();
}

TEST_F(GardenLists, StealCardSwitchesAreWrittenToTheSettings) {
  CGardenSetWnd* wnd = Open<CGardenSetWnd>("CGardenSetWnd", CGardenWnd::kSetSlot);
  ASSERT_NE(wnd, nullptr);
  // Check 0 stands for AutoUseStealCard and check 1 for OpenStealCardTip. They get opposite states
  // so that a mix-up of the two would show, both in the stored settings and in the loaded
  // configuration.
  wnd->GetCheck(0)->SetState(1);
  wnd->GetCheck(1)->SetState(0);
  wnd->OnOK();
  char value[64] = {};
  GetConfigExString(ConfigExKey::AutoUseStealCard, value, sizeof value, "");
  EXPECT_STREQ(value, "yes");
  GetConfigExString(ConfigExKey::OpenStealCardTip, value, sizeof value, "");
  EXPECT_STREQ(value, "no");
  EXPECT_EQ(g_pGameData->GetConfig().m_bAutoUseStealCard, 1);
  EXPECT_EQ(g_pGameData->GetConfig().m_bOpenStealCardTip, 0);
}

TEST_F(GardenLists, VisitListsMarkScrollAndVisit) {
  // A leftover entry, there to show that opening the window empties the list. The tab is static
  // and picks the list that is asked for, so it has to be set before Open.
  g_GardenMgr.m_friends[1] = {Friend("Old", 0)};
  CGardenFriendWnd::s_nTab = 1;
  CGardenFriendWnd* wnd = Open<CGardenFriendWnd>("CGardenFriendWnd", CGardenWnd::kFriendSlot);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(Codes(), std::vector<int>{31});
  EXPECT_TRUE(g_GardenMgr.m_friends[1].empty());  // emptied until the reply comes
  // Ten rows fit. With ten entries the bar is hidden with range 0; the eleventh brings it up with
  // range 1. The first message argument names the list that arrived.
  for (const auto& [count, shown, range] : {std::tuple{10, false, 0}, std::tuple{11, true, 1}}) {
    g_GardenMgr.m_friends[1].assign(static_cast<std::size_t>(count), Friend("Ann", 3));
    wnd->Msg(CGardenFriendWnd::kListArrived, 1, 0);
    EXPECT_EQ(wnd->GetScroll()->m_bShow != 0, shown) << count;
    EXPECT_EQ(wnd->GetScroll()->GetRange(), range) << count;
  }
  g_GardenMgr.m_friends[1] = {Friend("Ann", 3), Friend("Bob", 1), Friend("FullSixteenBytes", 0)};
  DrawFrame();
  // Hovering below the last entry shows nothing and a double-click there visits nobody.
  stage_->PointIn(*wnd, 20, 59 + 21 * 3 + 5);
  EXPECT_EQ(wnd->GetTips(), nullptr);
  requests_.clear();
  stage_->DoubleClickIn(*wnd, 20, 59 + 21 * 3 + 5);
  EXPECT_TRUE(requests_.empty());
  stage_->PointIn(*wnd, 20, 59 + 21 * 2 + 5);
  EXPECT_STREQ(wnd->GetTips(), "双击可直接进入花园");
  stage_->DoubleClickIn(*wnd, 20, 59 + 21 * 2 + 5);
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].Code(), 4);
  // The name is sent at its full sixteen bytes, with nothing appended.
  EXPECT_EQ(requests_[0].body, "FullSixteenBytes");
  EXPECT_TRUE(Garden()->IsVisitPending());
  // A visit closes the list window, so wnd must not be used from here on.
  EXPECT_EQ(Garden()->GetSlot(CGardenWnd::kFriendSlot), nullptr);
}

// The wheel turned as a player turns it, the pointer resting on the window: the visit list
// scrolls wherever over the window the wheel turns, the ranks scroll over their rows.
TEST_F(GardenLists, TheWheelScrollsTheVisitListAndTheRanks) {
  CGardenFriendWnd::s_nTab = 0;
  CGardenFriendWnd* friends = Open<CGardenFriendWnd>("CGardenFriendWnd", CGardenWnd::kFriendSlot);
  ASSERT_NE(friends, nullptr);
  g_GardenMgr.m_friends[0].assign(15, Friend("Ann", 0));
  friends->Msg(CGardenFriendWnd::kListArrived, 0, 0);
  const struct {
    const char* where;
    POINT at;
  } places[] = {{"a row", {40, 70}}, {"a tab", {20, 12}}, {"the scroll bar", {friends->m_nWidth - 15, 120}}};
  for (const auto& place : places) {
    SCOPED_TRACE(place.where);
    // Back to the top before the next place, with the list brought in line with the bar. Otherwise
    // the position left by the previous turn would satisfy the check even if the wheel did nothing
    // here.
    friends->GetScroll()->SetPos(0);
    friends->SyncScroll();
    DrawFrame();
    // WheelAt takes screen coordinates, so the window's own position is added. A turn of -1
    // scrolls down.
    stage_->WheelAt(friends->m_nScreenX + place.at.x, friends->m_nScreenY + place.at.y, -1);
    EXPECT_GT(friends->GetScroll()->GetPos(), 0);
    EXPECT_EQ(friends->GetList().m_nFirst, friends->GetScroll()->GetPos());
  }
  g_GardenMgr.m_friends[0].clear();

  CGardenRank::s_bRequested = false;
  for (int i = 0; i < 30; ++i) g_GardenMgr.m_wealthRank.push_back(GardenRankEntry73{});
  CGardenRank* ranks = Open<CGardenRank>("CGardenRank", CGardenWnd::kRankSlot);
  ASSERT_NE(ranks, nullptr);
  DrawFrame();
  stage_->WheelAt(ranks->m_nScreenX + 100, ranks->m_nScreenY + 91 + 27 * 2 + 3, -1);
  EXPECT_GT(ranks->GetScroll()->GetPos(), 0);
  // The paging test appends its own 150 entries to this list and expects an exact scroll range, so
  // entries left here would upset it.
  g_GardenMgr.m_wealthRank.clear();
}

TEST_F(GardenLists, AVisitByNameNeedsFourBytesAndTheGuideMovesOnAtItsNameStep) {
  CGardenFriendWnd* wnd = Open<CGardenFriendWnd>("CGardenFriendWnd", CGardenWnd::kFriendSlot);
  ASSERT_NE(wnd, nullptr);
  g_GardenGuide.GotoStep(18);
  requests_.clear();
  // The minimum is counted in bytes. A Chinese character takes two in this text encoding, so 花a
  // has three and is refused, while 花园 has four and is accepted.
  wnd->GetEdit()->SetText("花a");  // three bytes
  wnd->Msg(kNtEditEnter, 0, 0);
  EXPECT_TRUE(requests_.empty());
  EXPECT_EQ(g_GardenGuide.GetKey(), 18);  // not its step
  // At step 19 Enter moves the guide on to 20 although the name in the edit is still too short for
  // a visit.
  g_GardenGuide.GotoStep(19);
  wnd->Msg(kNtEditEnter, 0, 0);
  EXPECT_EQ(g_GardenGuide.GetKey(), 20);
  g_GardenGuide.Clear();
  wnd->GetEdit()->SetText("花园");
  wnd->Msg(kNtEditEnter, 0, 0);
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].body, "花园");
}

TEST_F(GardenLists, OwnToolCardsComeFromTheBagAndFollowTheirUseRules) {
  // Seven cards: 7438, 7437 and 7439 in the first three slots, then four of 7440.
  for (int slot = 0; slot < 7; ++slot) BagItem(slot, slot == 0 ? 7438 : slot == 1 ? 7437 : slot == 2 ? 7439 : 7440);
  BagItem(10, 1234);  // not a tool card
  CGardenToolCardWnd* wnd = Open<CGardenToolCardWnd>("CGardenToolCardWnd", CGardenWnd::kToolCardSlot, 0);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->GetMyCards().size(), 7u);
  // The window is drawn before its range is read. Cards stand three to a row with two rows
  // visible, so seven cards need a third row and the range is 1.
  wnd->OnDraw();
  EXPECT_EQ(wnd->GetScroll()->GetRange(), 1);
  EXPECT_EQ(wnd->GetIconTemplate(0), 7438);
  wnd->GetScroll()->SetPos(1);
  wnd->Msg(kNtScrollPos, 1, CtrlParam(wnd->GetScroll()));
  EXPECT_EQ(wnd->GetFirst(), 3);
  // Scrolled by one row, the first card shown is number 3. Slot 3 then holds card 6, the last one,
  // and slot 4 has no card, which reads as template 0.
  EXPECT_EQ(wnd->GetIconTemplate(3), 7440);
  EXPECT_EQ(wnd->GetIconTemplate(4), 0);
  wnd->GetScroll()->SetPos(0);
  wnd->Msg(kNtScrollPos, 0, CtrlParam(wnd->GetScroll()));
  // The planting and steal cards only explain themselves; another card is used.
  for (const int slot : {1, 2}) {
    wnd->Select(slot);
    requests_.clear();
    wnd->Msg(kNtClicked, 0, CtrlParam(wnd->GetAction()));
    EXPECT_TRUE(requests_.empty()) << slot;
  }
  wnd->Select(0);
  wnd->Msg(kNtClicked, 0, CtrlParam(wnd->GetAction()));
  EXPECT_FALSE(requests_.empty());
  // Overwriting a card leaves six, which fill the two visible rows exactly. UpdateMyCard has to
  // read the bag again before the range can fall to 0.
  BagItem(6, 1234);
  wnd->UpdateMyCard();
  wnd->OnDraw();
  EXPECT_EQ(wnd->GetScroll()->GetRange(), 0);
  DrawFrame();
}

TEST_F(GardenLists, ShopAndExchangeBuyTheSelectedCardByItsTemplate) {
  g_GardenMgr.m_toolCardShop = {{7441, 300, 0}, {7556, 500, 0}};
  g_GardenMgr.m_toolCardExchange = {{7499, 0, 20}, {7500, 0, 30}};
  CGardenToolCardWnd* shop = Open<CGardenToolCardWnd>("CGardenToolCardWnd", CGardenWnd::kToolCardSlot, CGardenToolCardWnd::kShop);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(Codes(), std::vector<int>{26});
  DrawFrame();  // the garden's first frame asks for it afresh
  requests_.clear();
  shop->Msg(kNtClicked, 0, CtrlParam(shop->GetAction()));  // nothing selected
  shop->Select(5);                                          // an empty slot
  shop->Msg(kNtClicked, 0, CtrlParam(shop->GetAction()));
  EXPECT_TRUE(requests_.empty());
  // Columns are 98 pixels apart, so x 149 is slot 1 and x 247 is slot 2. The shop has two cards,
  // so slot 2 is empty and gives -1.
  EXPECT_EQ(shop->HitTest(149 + 5, 82 + 5), 1);
  EXPECT_EQ(shop->HitTest(247 + 5, 82 + 5), -1);
  stage_->ClickIn(*shop, 149 + 5, 82 + 5);
  shop->Msg(kNtClicked, 0, CtrlParam(shop->GetAction()));
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].Code(), 27);
  EXPECT_EQ(requests_[0].header.value, 7556);
  DrawFrame();
  // The single tab reopens the window on the own cards.
  CControl* tabs = shop->GetSonCtrl(&CCtrlRadioGroup::classCCtrlRadioGroup);
  ASSERT_NE(tabs, nullptr);
  shop->Msg(kNtClicked, 0, CtrlParam(tabs));
  auto* own = dynamic_cast<CGardenToolCardWnd*>(Garden()->GetSlot(CGardenWnd::kToolCardSlot));
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->GetPage(), CGardenToolCardWnd::kMyCards);

  CGardenToolCardWnd* exchange = nullptr;
  // Closes the own-cards window first, so that the next call opens the exchange page in an empty
  // slot.
  Garden()->DoSwitchFuncWnd(CGardenWnd::kToolCardSlot, "CGardenToolCardWnd", 0);
  exchange = Open<CGardenToolCardWnd>("CGardenToolCardWnd", CGardenWnd::kToolCardSlot, CGardenToolCardWnd::kExchange);
  ASSERT_NE(exchange, nullptr);
  requests_.clear();
  exchange->Select(0);
  exchange->Msg(kNtClicked, 0, CtrlParam(exchange->GetAction()));
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].Code(), 22);
  EXPECT_EQ(requests_[0].header.value, 7499);
  DrawFrame();
}

// Builds an entry byte by byte: rank at 0, up to sixteen name bytes from 1, pickings at 17, fruits
// at 21 and the reward from 25. Bytes not written stay zero and end the short texts.
GardenRankEntry75 PickingEntry(int rank, const char* name) {
  GardenRankEntry75 entry{};
  entry[0] = static_cast<BYTE>(rank);
  std::memcpy(entry.data() + 1, name, std::min<std::size_t>(16, std::strlen(name)));
  const DWORD pickings = 7, fruits = 300;
  std::memcpy(entry.data() + 17, &pickings, 4);
  std::memcpy(entry.data() + 21, &fruits, 4);
  std::memcpy(entry.data() + 25, "奖励", 4);
  return entry;
}

TEST_F(GardenLists, RanksPageTenRowsVisitOnlyTheFirstHundredAndAskOncePer30Seconds) {
  CGardenRank::s_bRequested = false;
  // The clock starts 4096 ms below the 32-bit limit, so the 29000 ms step crosses it. The elapsed
  // time must still come out as 29000. The further 1001 ms make 30001, just past the 30-second
  // limit.
  now_ = 0xFFFFF000u;
  for (int i = 0; i < 150; ++i) g_GardenMgr.m_wealthRank.push_back(GardenRankEntry73{});
  for (int i = 0; i < 150; ++i) std::memcpy(g_GardenMgr.m_wealthRank[static_cast<std::size_t>(i)].data() + 1, "Rich", 4);
  CGardenRank* wnd = Open<CGardenRank>("CGardenRank", CGardenWnd::kRankSlot);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(Codes(), std::vector<int>{25});
  EXPECT_EQ(wnd->GetShownRows(), 10);
  EXPECT_EQ(wnd->GetScroll()->GetRange(), 140);
  // Within 30 s (across the wrap) a new window asks nothing; after it, one request.
  for (const auto& [advance, asks] : {std::pair{std::uint64_t{29000}, false}, std::pair{std::uint64_t{1001}, true}}) {
    // Closes the open rank window, so that Open below creates a new one that decides afresh
    // whether to ask.
    Garden()->DoSwitchFuncWnd(CGardenWnd::kRankSlot, "CGardenRank", 0);
    requests_.clear();
    now_ += advance;
    wnd = Open<CGardenRank>("CGardenRank", CGardenWnd::kRankSlot);
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(!requests_.empty(), asks) << advance;
  }
  DrawFrame();  // the garden's first frame asks for it afresh
  requests_.clear();
  // The entry under the pointer is the scroll position plus the row: 95 + 4 is index 99, the
  // hundredth entry and the last that can be visited. At position 96 the same row is index 100 and
  // the double-click is ignored.
  wnd->GetScroll()->SetPos(95);
  stage_->PointIn(*wnd, 100, 91 + 27 * 4 + 3);  // row 4: index 99
  EXPECT_EQ(wnd->GetHover(), 4);
  wnd->GetScroll()->SetPos(96);
  stage_->DoubleClickIn(*wnd, 100, 91 + 27 * 4 + 3);  // index 100
  EXPECT_TRUE(requests_.empty());
  wnd->GetScroll()->SetPos(95);
  stage_->DoubleClickIn(*wnd, 100, 91 + 27 * 4 + 3);
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].Code(), 4);
  EXPECT_EQ(requests_[0].body, "Rich");
  EXPECT_EQ(Garden()->GetSlot(CGardenWnd::kRankSlot), nullptr);
}

TEST_F(GardenLists, RankRowsReadTheirFieldsOnlyWithinTheEntryAndTheHoverEdge) {
  const GardenRankEntry75 entry = PickingEntry(3, "Ann");
  const CGardenRank::RankRow row = CGardenRank::ReadRow(1, entry.data(), entry.size());
  EXPECT_EQ(row.rank, 3);
  EXPECT_EQ(row.name, "Ann");
  EXPECT_EQ(row.values[0], 300);  // fruits picked before pickings
  EXPECT_EQ(row.values[1], 7);
  EXPECT_EQ(row.reward, "奖励");
  // Names and rewards that fill their fields stop at the field's and the entry's end.
  GardenRankEntry84 plant{};
  // With no zero byte anywhere, a text can end only where its field or the entry ends, so the
  // sizes below show the limits ReadRow applies.
  plant.fill('x');
  const CGardenRank::RankRow full = CGardenRank::ReadRow(4, plant.data(), plant.size());
  EXPECT_EQ(full.name.size(), 16u);
  EXPECT_EQ(full.third.size(), 16u);
  EXPECT_EQ(full.reward.size(), 34u);
  GardenRankEntry73 wealth{};
  wealth.fill('y');
  EXPECT_EQ(CGardenRank::ReadRow(0, wealth.data(), wealth.size()).reward.size(), 50u);
  // Ten bytes are the rank byte and nine of the name, so the name stops at nine characters
  // although its field has room for sixteen.
  EXPECT_EQ(CGardenRank::ReadRow(3, wealth.data(), 10).name, "yyyyyyyyy");  // a cut entry

  for (int i = 0; i < 7; ++i) g_GardenMgr.m_stealRank.push_back(PickingEntry(i + 1, "Bo"));
  // Marks a request as sent at this very moment, which puts the opening below inside the 30-second
  // limit.
  CGardenRank::s_bRequested = true;
  CGardenRank::s_dwLastRequest = static_cast<DWORD>(now_);
  CGardenRank* wnd = Open<CGardenRank>("CGardenRank", CGardenWnd::kRankSlot);
  ASSERT_NE(wnd, nullptr);
  wnd->GetTabs()->m_nSelected = 1;
  wnd->Msg(kNtClicked, 0, CtrlParam(wnd->GetTabs()));
  EXPECT_EQ(wnd->GetShownRows(), 7);
  EXPECT_EQ(wnd->GetScroll()->GetRange(), 0);
  // The hover area begins just below y 91: that pixel belongs to no row, and 92 is the first pixel
  // of row 0.
  stage_->PointIn(*wnd, 100, 91);
  EXPECT_EQ(wnd->GetHover(), -1);
  stage_->PointIn(*wnd, 100, 92);
  EXPECT_EQ(wnd->GetHover(), 0);
  // The plant tab looks its list up by the chosen name; a name without a list shows no rows.
  wnd->GetTabs()->m_nSelected = 4;
  wnd->Msg(kNtClicked, 0, CtrlParam(wnd->GetTabs()));
  ASSERT_NE(wnd->GetPlantChoice(), nullptr);
  EXPECT_STREQ(wnd->GetPlantChoice()->GetText(), CGardenRank::kAllPlants);
  wnd->GetPlantChoice()->SetText("萝卜");
  EXPECT_EQ(wnd->GetShownRows(), 0);
  wnd->FillPlantChoice();
  EXPECT_EQ(CEditPoper::GetChoices().size(), 9u);
  DrawFrame();
}

}  // namespace
}  // namespace gardentest
