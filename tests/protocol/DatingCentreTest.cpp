// The dating centre: text links, the pages in their two slots around the shared profile, the
// registration steps with the submit that waits for the server, the three searches with the
// offline completion, the profile pages and the partner summary of the social panel.
#include <string>
#include <vector>

#include "quests/HelpWndQ.h"
#include "support/PartnerFixture.h"
#include "support/RootPointer.h"
#include "social/ClubPartyItems.h"
#include "social/ClubWnds.h"
#include "social/LoverPages.h"
#include "ui/ChoiceEdit.h"
#include "ui/ButtonS.h"
#include "ui/MultiEdit.h"
#include "world/SelfHelper.h"

namespace {

// Feeds the client server replies (message 1096) and reads back the requests it sends (message
// 1095). The pages under test work on state outside the fixture, so a test passes commands to the
// root window, answers as the server would and then looks at the open pages, the sent bodies or
// the alerts. TearDown clears that outside state before the base class takes its own down.
class DatingCentre : public PartnerTest {
 protected:
  void TearDown() override {
    // A submit leaves a wait behind until the server answers. Without this a later test's
    // own-record reply would count as that answer and raise the success alert.
    lover::CRegistrationWait::Clear();
    g_LoverDataMgr.Clear();
    PartnerTest::TearDown();
  }
  // A result record: name, gender, level, online flag and introduction.
  static std::string Result(const std::string& name, bool online = true) {
    // The first item, 0, is the name, and a new 0 item starts the next record, so several results
    // can simply be joined. The level is 0x1E, 30. The offline flag needs the counted string
    // constructor, because the literal "\0" would become an empty string.
    return Item(0, name) + Item(8, "\x01") + Item(1, "\x1e") + Item(10, online ? "\x01" : std::string(1, '\0'));
  }
  // The function number travels in the header's value: 0 answers with the player's own record, 1
  // with search results.
  void Reply(int function, const std::string& body) { Handle(Message(1096, body, function)); }
  static void Pick(CChoiceEdit* edit, const char* text) { edit->SetText(text); }
  // Takes the requests out of the record, so a second call sees just what was sent since the
  // first. Registrations (header value 0), searches (1) and proposals (2) all share message 1095.
  std::vector<std::string> Searches() { return Take(1095); }
};

TEST(TextLinks, RectanglesCountBytesAndIncludeTheirEdges) {
  const tagTextLink link(10, 20, "0123456789", 12, 1, 2, 3);
  // Six pixels a byte: ten bytes starting at x 10 end at x 70. With the height of 12 the bottom
  // edge is at y 32.
  EXPECT_EQ(link.right - link.left, 60);
  EXPECT_EQ(link.bottom - link.top, 12);
  EXPECT_EQ(link.target, 10) << "a target above 10 is stored as 10";
  // The corner (70, 32) still belongs to the link and one pixel further in either direction does
  // not, so both far edges count as inside.
  struct Case {
    int x, y;
    bool inside;
  } cases[] = {{10, 20, true}, {70, 32, true}, {71, 32, false}, {70, 33, false}, {9, 25, false}};
  for (const Case& c : cases) EXPECT_EQ(link.Contains(c.x, c.y), c.inside) << c.x << "," << c.y;
  CVTextLink links;
  links.Add(link);
  AddTextLink(links, 0, 0, "ab", 3, 0xFF000000);
  // The point is the far corner of the first link. The second link, two bytes at the origin, ends
  // at x 12, so its state has to stay 0.
  links.SetHover(70, 32, 1);
  EXPECT_EQ(links[0].state, 1);
  EXPECT_EQ(links[1].state, 0);
  // x 12 is the right edge of "ab" (2 * 6), and y 1 lies above the first link, which starts at y
  // 20. The hit can therefore be just the second link, whose target is 3.
  ASSERT_NE(links.HitTest(12, 1), nullptr);
  EXPECT_EQ(links.HitTest(12, 1)->target, 3);
}

TEST_F(DatingCentre, PagesShareOneProfileAcrossTheTwoSlots) {
  // The page numbers used here run from 0 to 9. A number on either side of them gives null instead
  // of a window.
  EXPECT_EQ(CLoverWnd::CreateLoveWnd(10), nullptr);
  EXPECT_EQ(CLoverWnd::CreateLoveWnd(-1), nullptr);
  // Command 853 works on slot B and 852 on slot A, with the page number as the word. Sending the
  // number of the page already open closes it, which the end of this test relies on.
  root_->Msg(853, 6, 0);
  auto* search = Shown<CSearchDefault>();
  ASSERT_NE(search, nullptr);
  ASSERT_NE(CLoverWnd::SharedProfile(), nullptr);
  // The name is a marker: it must be gone once the profile has been released and made anew.
  CLoverWnd::SharedProfile()->SetField(0, "Ann", -1);
  search->OnLink(1);  // "●联系方式"
  EXPECT_NE(Shown<CRegister2>(), nullptr) << "page 1 opens in slot A";
  EXPECT_NE(Shown<CSearchDefault>(), nullptr) << "page 6 stays in slot B";
  // One for each open page. The profile lives as long as this count is above zero, so the order in
  // which the two slots close does not matter.
  EXPECT_EQ(CLoverWnd::SharedCount(), 2);
  search->OnLink(6);
  search->OnLink(10);
  EXPECT_NE(Shown<CRegister2>(), nullptr) << "the own page and an unknown target do nothing";
  // A target of -2 is no page number; it asks for the help window through command 800.
  search->OnLink(-2);
  ASSERT_NE(FindCommand(800), nullptr);
  root_->Draw();

  root_->Msg(852, 1, 0);  // the same page in slot A closes
  EXPECT_EQ(Shown<CRegister2>(), nullptr);
  ASSERT_NE(CLoverWnd::SharedProfile(), nullptr) << "one page keeps the profile";
  // This closes the last page, the count falls to zero and the shared profile goes with it. A
  // pointer to the profile must not be kept beyond this point.
  root_->Msg(853, 6, 0);
  EXPECT_EQ(CLoverWnd::SharedProfile(), nullptr);
  root_->Msg(853, 4, 0);
  ASSERT_NE(CLoverWnd::SharedProfile(), nullptr);
  EXPECT_EQ(CLoverWnd::SharedProfile()->GetName(), "") << "a new profile starts cleared";
}

// The default search page's bottom line: each link, clicked, opens the help window on its text.
TEST_F(DatingCentre, TheHelpLinksOfTheDefaultPageOpenTheirTexts) {
  root_->Msg(853, 6, 0);
  auto* search = Shown<CSearchDefault>();
  ASSERT_NE(search, nullptr);
  root_->Draw();
  CRootPointer player(*root_);
  struct Case {
    int x;
    const char* file;
  } cases[] = {{30, "help/jieshi.txt"}, {102, "help/xuyuan.txt"}, {150, "help/piaoliu.txt"}};
  for (const Case& c : cases) {
    // Six pixels in from the link's left and top, so the first case clicks at (36, 391) in the
    // page, on the text and not on its border.
    player.ClickIn(*search, c.x + 6, 385 + 6);
    EXPECT_NE(Shown<CHelpWndQ>(), nullptr) << c.file;
    EXPECT_EQ(CHelpWndQ::GetCurrentPage(), c.file);
    // Word 0 closes the help window, so in the next round an open window can come from that
    // round's click alone.
    root_->Msg(800, 0, 0);
    root_->Draw();
  }
}

// The leap year rule is the full Gregorian one: 1900 divides by 100 but not by 400 and has 28 days
// in February, while 2000 divides by 400 and has 29. A month that is empty or out of range yields
// an empty list, not a default of 31 days.
TEST(RegistrationChoices, DaysFollowMonthAndLeapYear) {
  struct Case {
    const char* year;
    const char* month;
    std::size_t days;
  } cases[] = {{"2000", "02", 29}, {"2004", "02", 29}, {"2005", "02", 28}, {"1900", "02", 28},
               {"2005", "04", 30}, {"2005", "12", 31}, {"2005", "", 0},    {"2005", "13", 0}};
  for (const Case& c : cases) EXPECT_EQ(lover::DayChoices(c.year, c.month).size(), c.days) << c.year << c.month;
  EXPECT_EQ(lover::DayChoices("2000", "02").front(), "01");
  EXPECT_EQ(lover::MonthChoices().back(), "12");
  EXPECT_EQ(lover::YearChoices().size(), 61u);
  EXPECT_EQ(lover::ProvinceChoices().size(), 34u);
  EXPECT_EQ(lover::ProvinceChoices().back(), "澳门");
  // The limit is 127 bytes, and a text of just that length leaves nothing.
  EXPECT_EQ(lover::RemainingBytes(std::string(127, 'x').c_str()), 0);
  std::string twenty;
  for (int i = 0; i < 20; ++i) twenty += "字";
  // 127 - 20 * 2 = 87: a Chinese character counts as two bytes. Counting its three UTF-8 bytes
  // would leave 67.
  EXPECT_EQ(lover::RemainingBytes(twenty.c_str()), 87);
}

TEST_F(DatingCentre, TheStepsSaveIntoTheProfileAndMoveOn) {
  // The record arrives before the page is opened; opening the first step then copies it into the
  // shared profile. Item 100 is the province shown in the edit below.
  Reply(0, Item(0, "Me") + Item(100, "上海"));
  root_->Msg(852, 0, 0);
  auto* step1 = Shown<CRegister1>();
  ASSERT_NE(step1, nullptr);
  EXPECT_EQ(CLoverWnd::SharedProfile()->GetName(), "Me") << "the own record is loaded";
  EXPECT_STREQ(step1->GetProvince()->GetText(), "上海");
  Pick(step1->GetYear(), "1980");
  Pick(step1->GetMonth(), "10");
  Pick(step1->GetDay(), "01");
  ASSERT_TRUE(step1->SaveData());
  // Field 203 joins the three choices without separators, "1980" + "10" + "01". The month and day
  // keep their leading zero, so the date is eight digits long.
  EXPECT_EQ(CLoverWnd::SharedProfile()->GetFieldText(203), "19801001");
  root_->Draw();

  // The page number is one less than the step: page 2 is the third step and page 3 the fourth.
  root_->Msg(852, 2, 0);
  auto* step3 = Shown<CRegister3>();
  ASSERT_NE(step3, nullptr);
  step3->GetIntroduction()->SetText("hello");
  step3->Msg(kNtClicked, 0, 0);
  ASSERT_TRUE(step3->SaveData());
  root_->Msg(852, 3, 0);
  auto* step4 = Shown<CRegister4>();
  ASSERT_NE(step4, nullptr);
  root_->Draw();
  root_->Msg(852, 2, 0);  // step 4's previous: nothing saved, step 3 shows what it saved
  // The page is looked up afresh, because step3 points to the page shown before step 4 took over
  // slot A. What carries the introduction across is the shared profile, filled by SaveData.
  ASSERT_NE(Shown<CRegister3>(), nullptr);
  EXPECT_STREQ(Shown<CRegister3>()->GetIntroduction()->GetText(), "hello");
}

// The province list (34 entries, twenty rows with its arrows) opens where it fits on the
// 800 x 600 screen: above its edit when the room below is short, never cut by the screen.
TEST_F(DatingCentre, TheProvinceListOpensWhereItFitsOnTheScreen) {
  root_->Msg(852, 0, 0);
  auto* step1 = Shown<CRegister1>();
  ASSERT_NE(step1, nullptr);
  root_->Draw();
  ClickOn(step1->GetProvince());
  root_->Draw();
  // The drop-down list is reached through a static pointer and not through the step that opened
  // it. The pointer alone does not prove that the list is on the screen, hence the check of
  // m_bShow.
  CEditPoper* list = CEditPoper::s_pInstance;
  ASSERT_NE(list, nullptr);
  ASSERT_NE(list->m_bShow, 0);
  // The 34 provinces exceed kMaxRows, so the height stops at that many rows and the others have to
  // be scrolled to. This is why the down button must be visible as well.
  EXPECT_EQ(list->m_nHeight, CEditPoper::kMaxRows * CEditPoper::kRowHeight);
  EXPECT_GE(list->m_nScreenX, 0);
  EXPECT_GE(list->m_nScreenY, 0);
  EXPECT_LE(list->m_nScreenX + list->m_nWidth, 800);
  EXPECT_LE(list->m_nScreenY + list->m_nHeight, 600);
  ASSERT_NE(list->m_pDownButton, nullptr);
  EXPECT_LE(list->m_pDownButton->m_nScreenY + list->m_pDownButton->m_nHeight, 600) << "the 下 button shows";
}

TEST_F(DatingCentre, SubmitWaitsForTheServerBeforeConfirming) {
  // The last step is opened directly, without the earlier ones, so the profile it sends has
  // nothing filled in.
  root_->Msg(852, 3, 0);
  auto* step4 = Shown<CRegister4>();
  ASSERT_NE(step4, nullptr);
  step4->Submit();
  const std::vector<std::string> sent = Searches();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(HeaderOf(sent[0]).value, 0);
  // An item is a two-byte id and a two-byte length before its data. Empty fields still go out as
  // items of length 0, so 18 * 4 = 72 bytes.
  EXPECT_EQ(BodyOf(sent[0]).size(), 72u) << "18 empty items of four bytes";
  EXPECT_EQ(Shown<CRegister4>(), nullptr) << "the page closes";
  EXPECT_NE(Shown<CSearchDefault>(), nullptr) << "the default search opens";
  EXPECT_TRUE(AlertTexts().empty()) << "no success before the answer";
  EXPECT_TRUE(Take(1538).empty());

  // The server confirms with the ordinary own-record reply. What turns it into a success message
  // is the wait that Submit left behind.
  Reply(0, Item(0, "Me"));
  const std::vector<std::string> alerts = AlertTexts();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_NE(alerts[0].find("成功登记"), std::string::npos);
  EXPECT_EQ(Take(1538).size(), 1u) << "status 30 is asked for";
  // The same reply again is plain data now, as the first one used up the wait.
  Reply(0, Item(0, "Me"));
  EXPECT_TRUE(AlertTexts().empty()) << "one answer per submit";
}

TEST_F(DatingCentre, SearchesSendTheirConditions) {
  root_->Msg(853, 4, 0);
  auto* age = Shown<CSearchAge>();
  ASSERT_NE(age, nullptr);
  age->Search();
  std::vector<std::string> sent = Searches();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(HeaderOf(sent[0]).value, 1);
  EXPECT_EQ(BodyOf(sent[0]).size(), 71u);
  // A range is packed into one word, the lower bound in the low byte and the upper bound in the
  // high byte: 0x6300 is 0 to 99.
  EXPECT_EQ(WordItem(BodyOf(sent[0]), 4), 0x6300) << "both bounds open";
  // Item 0 is held to a bound below 200 and not to one value; the search by name further down
  // sends exactly 0 there.
  EXPECT_LT(WordItem(BodyOf(sent[0]), 0), 200);
  Pick(age->Edit(2), "女");
  Pick(age->Edit(3), "离线");
  age->Search();
  sent = Searches();
  // The choices go out as numbers, 2 for female and 2 for offline. A result record marks an
  // offline player with 0 instead, so the two codings must not be mixed.
  EXPECT_EQ(ItemValue(BodyOf(sent[0]), 2), "\x02");
  EXPECT_EQ(ItemValue(BodyOf(sent[0]), 3), "\x02");
  Reply(1, Result("Ann"));
  EXPECT_EQ(g_LoverDataMgr.GetSearchList(1).size(), 1u);

  root_->Msg(853, 5, 0);  // the constellation page replaces the age page
  EXPECT_TRUE(g_LoverDataMgr.GetSearchList(1).empty()) << "switching pages empties the results";
  auto* stars = Shown<CSearchConstellation>();
  ASSERT_NE(stars, nullptr);
  // Constellation n sets bit n - 1: number 12 gives 1 << 11 = 0x0800 and number 1 gives 0x0001.
  // "No limit" sets all 16 bits. The padding spaces are part of the choice texts.
  struct Case {
    const char* choice;
    WORD mask;
  } cases[] = {{"12.魔羯座", 0x0800}, {" 1.水瓶座", 0x0001}, {"   不限  ", 0xFFFF}};
  for (const Case& c : cases) {
    Pick(stars->GetConstellation(), c.choice);
    stars->Search();
    EXPECT_EQ(WordItem(BodyOf(Searches().at(0)), 5), c.mask) << c.choice;
  }

  root_->Msg(853, 6, 0);
  auto* page = Shown<CSearchDefault>();
  ASSERT_NE(page, nullptr);
  page->GetNameEdit()->SetText("Ann");
  page->SearchByName();
  const std::string byName = BodyOf(Searches().at(0));
  EXPECT_EQ(ItemValue(byName, 9), "Ann");
  // 0x6301 is the range 1 to 99, the widest one, so that the name decides the search.
  EXPECT_EQ(WordItem(byName, 7), 0x6301);
  EXPECT_EQ(ItemValue(byName, 3), "\x01");
  EXPECT_EQ(WordItem(byName, 0), 0);
  // Range A gets a lower bound alone and range B gets both, to show the two outcomes side by side.
  Pick(page->Edit(CSearchDefault::kAMin), "20");
  Pick(page->Edit(CSearchDefault::kBMin), "20");
  Pick(page->Edit(CSearchDefault::kBMax), "30");
  Pick(page->Edit(CSearchDefault::kProvince), "北京");
  page->SearchByConditions();
  const std::string byConditions = BodyOf(Searches().at(0));
  // The single 20 is dropped: both bytes become 0x64, 100, in place of a half-open range. Range B
  // is complete and gives 0x1E14, with 30 in the high byte and 20 in the low byte.
  EXPECT_EQ(WordItem(byConditions, 7), 0x6464) << "a range needs both bounds";
  EXPECT_EQ(WordItem(byConditions, 8), 0x1E14);
  EXPECT_EQ(ItemValue(byConditions, 6), "北京");
  // The name edit still holds "Ann" from the search before, so the empty item shows that the
  // conditions start from a cleared request.
  EXPECT_EQ(ItemValue(byConditions, 9), "") << "the reset drops the name";
}

TEST_F(DatingCentre, FewOnlineResultsAreCompletedOnceWithOfflinePlayers) {
  root_->Msg(853, 6, 0);
  auto* page = Shown<CSearchDefault>();
  ASSERT_NE(page, nullptr);
  page->SearchByConditions();
  // Drops the page's first request, so that the next look finds just the one the page sends by
  // itself.
  Searches();
  // Four online players do not fill the six rows, so the page repeats the search with the offline
  // condition.
  Reply(1, Result("A") + Result("B") + Result("C") + Result("D"));
  std::vector<std::string> sent = Searches();
  ASSERT_EQ(sent.size(), 1u) << "3084 with 4 asks for offline players";
  EXPECT_EQ(ItemValue(BodyOf(sent[0]), 3), "\x02");
  Reply(1, Result("E", false) + Result("F", false) + Result("G", false));
  EXPECT_TRUE(Searches().empty()) << "the offline pass is the last";
  // The offline players are added behind the online ones, 4 + 3, and do not replace them.
  EXPECT_EQ(g_LoverDataMgr.GetSearchList(1).size(), 7u);
  // Rows count from 0, so row 5 is the sixth record, F. The seventh is kept in the list but has no
  // row.
  EXPECT_EQ(g_LoverDataMgr.GetSearchRow(1, 5)->GetName(), "F");
  EXPECT_EQ(g_LoverDataMgr.GetSearchRow(1, 6), nullptr) << "only six rows are shown";
  root_->Draw();

  // A reply cut inside an item keeps the records before it and asks nothing more.
  std::string cut = Result("H") + std::string("\x01\x00\x09\x00" "ab", 6);
  // The trailing item has id 1 and claims nine bytes, but two follow. H was complete before it and
  // is added to the seven records already there.
  Reply(1, cut);
  EXPECT_EQ(g_LoverDataMgr.GetSearchList(1).size(), 8u);
  EXPECT_TRUE(Searches().empty());
}

TEST_F(DatingCentre, ARowOpensTheProfilePagesWhereProposingToOneselfIsRefused) {
  root_->Msg(853, 4, 0);
  auto* age = Shown<CSearchAge>();
  ASSERT_NE(age, nullptr);
  // Rows are 18 high and start at y 114. (104 - 114) / 18 is 0 in integer division, so a point up
  // to 17 pixels above the first row still hits it. The six rows end at 114 + 108 = 222.
  EXPECT_EQ(age->RowAtPoint(100, 104), 0) << "truncated toward zero";
  EXPECT_EQ(age->RowAtPoint(100, 114 + 18 * 6), -1);
  EXPECT_EQ(age->RowAtPoint(300, 120), -1);
  Reply(1, Result("Ann") + Result("Me"));
  // y 138 is (138 - 114) / 18 = 1, the second result, which is the player's own record.
  ClickIn(age, 100, 120 + 18);
  EXPECT_EQ(age->GetSelected(), 1);
  auto* info = Shown<CInfo1>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(CLoverWnd::SharedProfile()->GetName(), "Me");
  root_->Draw();
  info->Propose();
  info->Befriend();
  EXPECT_EQ(AlertTexts(), (std::vector<std::string>{"您尚未选择一个玩家，或者您选择了添加自己为晴岚宝贝",
                                                    "您尚未选择一个玩家，或者您选择了添加自己为好友"}));
  EXPECT_TRUE(requests_.empty());

  // y 120 is row 0. The profile page stays open, yet the shared profile now holds Ann, as the
  // proposal below shows.
  ClickIn(age, 100, 120);
  ASSERT_NE(Shown<CInfo1>(), nullptr) << "an open profile page only takes the focus";
  root_->Msg(852, 9, 0);
  auto* intro = Shown<CInfo3>();
  ASSERT_NE(intro, nullptr);
  intro->Propose();
  intro->Befriend();
  // A proposal shares message 1095 with the searches and differs by the header value 2. Its body
  // is the bare name, without an item's id and length.
  const std::vector<std::string> proposal = Take(1095);
  ASSERT_EQ(proposal.size(), 1u);
  EXPECT_EQ(HeaderOf(proposal[0]).value, 2);
  EXPECT_EQ(BodyOf(proposal[0]), "Ann");
  EXPECT_EQ(BodyOf(Take(66).at(0)), "Ann");
  root_->Draw();
}

// Without a partner the stage is 0 whatever the intimacy. With one, stage 2 starts at exactly 3600
// and stage 3 at exactly 50400, and an engagement gives stage 4 even at intimacy 0.
TEST(PartnerItem, StagesFollowIntimacyAndEngagement) {
  struct Case {
    bool partner;
    bool engaged;
    std::uint32_t intimacy;
    int stage;
  } cases[] = {{false, false, 90000, 0}, {true, false, 3599, 1}, {true, false, 3600, 2},
               {true, false, 50399, 2},  {true, false, 50400, 3}, {true, true, 0, 4}};
  for (const Case& c : cases) EXPECT_EQ(CClubPartnerItem::StageOf(c.partner, c.engaged, c.intimacy), c.stage) << c.intimacy;
  // The call writes the tip through this pointer; the text compared below belongs to the second
  // call, with icon 4902.
  const char* tip = nullptr;
  EXPECT_EQ(CClubPartnerItem::FatigueIcon(0, 0, &tip), 4900);
  EXPECT_EQ(CClubPartnerItem::FatigueIcon(1, 0, &tip), 4902) << "a limit of 0 counts as 1";
  EXPECT_STREQ(tip, "疲劳度：轻松");
  EXPECT_EQ(CClubPartnerItem::FatigueIcon(5, 10, &tip), 4904);
}

TEST_F(DatingCentre, ThePartnerItemLeadsIntoTheDatingCentre) {
  g_pSelfData->m_helper.SetStatus(7, true);
  // Two records in one reply, the player's own and then the partner's. Item 303 carries the
  // intimacy, and 3600 is the smallest value that gives stage 2. Item 5 holds the name with its
  // closing zero, hence the explicit length of 4.
  Reply(0, Item(0, "Me") + Item(103, "hi") + Item(0, "Ann") + Item(303, Value<DWORD>(3600)) + Item(302, Value<WORD>(0)) +
               Item(5, std::string("Ann\0", 4)));
  auto* item = new CClubPartnerItem;
  root_->AddControl(item, -1);
  ASSERT_TRUE(item->Create(root_.get()));
  item->OpenItem(true);
  EXPECT_EQ(item->GetStage(), 2);
  EXPECT_EQ(Take(1538).size(), 1u) << "status request 29";
  root_->Draw();
  // True stands for the right button: on the partner's row it shows the profile, where a left
  // click whispers.
  item->OnRowClick(1, true);
  ASSERT_NE(Shown<CInfo1>(), nullptr);
  EXPECT_EQ(CLoverWnd::SharedProfile()->GetName(), "Ann") << "the partner's record is shown";
  ClickOn(item->GetMainBT(0));
  EXPECT_NE(Shown<CSearchDefault>(), nullptr) << "a registered player opens the default search";
}

// The partner window's rows clicked by the pointer as a player clicks them: the stage rows
// answer only on the current stage's row.
TEST_F(DatingCentre, ThePartnerWindowsRowsAnswerThePointer) {
  g_pSelfData->m_helper.SetStatus(7, true);
  Reply(0, Item(0, "Me") + Item(103, "hi") + Item(0, "Ann") + Item(303, Value<DWORD>(3600)) + Item(302, Value<WORD>(0)) +
               Item(5, std::string("Ann\0", 4)));
  root_->Msg(808, 2, 0);
  auto* window = Shown<CClubWndS_Lover>();
  ASSERT_NE(window, nullptr);
  CCtrlClubItem* item = window->GetItem();
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->IsItemOpen());
  auto* partner = dynamic_cast<CClubPartnerItem*>(item);
  ASSERT_NE(partner, nullptr);
  ASSERT_EQ(partner->GetStage(), 2);
  root_->Draw();  // the partner rows take their places
  // Clicks two pixels inside the row's own rectangle, so the rows must have been laid out by a
  // draw before. The commands are cleared first, and what FindCommand sees afterwards comes from
  // this click.
  const auto clickRow = [&](int row, bool right) {
    const tagTextLink& link = partner->GetRows()[static_cast<std::size_t>(row)];
    commands_.clear();
    if (right) {
      root_->Draw();
      screen_->Pointer().RightClickIn(*item, link.left + 2, link.top + 2);
    } else {
      ClickIn(item, link.left + 2, link.top + 2);
    }
  };
  // The command carries no text; the page name is read from the scratch text as it is now. Call
  // this straight after the click, before another command writes there.
  const auto helpPage = [&]() -> std::string {
    for (const RootCommandSeen& seen : commands_)
      if (seen.id == 800 && seen.word == 3 && GetScratchText() != nullptr) return GetScratchText();
    return {};
  };

  // The five stages take rows 4 to 8, stage s on row 4 + s. At stage 2 row 6 is the live one, so
  // it is left out here and clicked at the end.
  for (int row : {4, 5, 7, 8}) {
    clickRow(row, false);
    EXPECT_EQ(FindCommand(800), nullptr) << "stage row " << row << " is not the current stage";
  }
  clickRow(1, false);
  const RootCommandSeen* whisper = FindCommand(2055);
  ASSERT_NE(whisper, nullptr) << "a partner's row whispers to the partner";
  EXPECT_EQ(whisper->word, 0u);
  EXPECT_STREQ(g_pClientData->m_talkMgr.GetPrivateName(), "Ann");
  clickRow(1, true);
  ASSERT_NE(Shown<CInfo1>(), nullptr) << "a right click shows the partner's profile";
  EXPECT_EQ(CLoverWnd::SharedProfile()->GetName(), "Ann");
  root_->Msg(852, 7, 0);  // each page closes by its own command again, off the partner window
  clickRow(9, false);
  EXPECT_NE(Shown<CSearchDefault>(), nullptr) << "the dating centre row opens the default search";
  // The same page number again closes the search page, clearing the way for the next click on the
  // partner window.
  root_->Msg(853, 6, 0);
  clickRow(0, false);
  EXPECT_NE(Shown<CRegister1>(), nullptr) << "the own card row opens the first registration page";
  root_->Msg(852, 0, 0);
  clickRow(6, false);
  EXPECT_EQ(helpPage(), "help/tree.txt") << "the current stage's row opens its help page";
}

}  // namespace

namespace {

// The search pages and the profile pages worked by pointer as the player works them: each
// search button sends its search, the switch buttons change the page, the register button
// leaves the search for the registration, a name typed into the default page is searched, a
// result opens the profile, whose propose, befriend and page buttons answer, and the default
// page's close button, once that page is in front again, closes it.
TEST_F(DatingCentre, EveryButtonOfTheSearchAndProfilePagesTakesItsClick) {
  root_->Msg(853, 4, 0);
  ClickOn(ButtonAt(Shown<CSearchAge>(), 216, 84));
  EXPECT_EQ(Searches().size(), 1u) << "the age search";
  // Buttons are found by their position in the page. The page is looked up anew for every click
  // here, since a switch button replaces the window in the slot.
  ClickOn(ButtonAt(Shown<CSearchAge>(), 188, 302));
  ASSERT_NE(Shown<CSearchConstellation>(), nullptr);
  ClickOn(ButtonAt(Shown<CSearchConstellation>(), 184, 56));
  EXPECT_EQ(Searches().size(), 1u) << "the constellation search";
  ClickOn(ButtonAt(Shown<CSearchConstellation>(), 190, 276));
  ASSERT_NE(Shown<CSearchAge>(), nullptr) << "back to the age page";
  ClickOn(ButtonAt(Shown<CSearchAge>(), 38, 302));
  EXPECT_EQ(Shown<CSearchAge>(), nullptr) << "the register button leaves the search";
  EXPECT_NE(Shown<CRegister1>(), nullptr) << "for the registration";

  root_->Msg(853, 6, 0);
  auto* page = Shown<CSearchDefault>();
  ASSERT_NE(page, nullptr);
  // The click gives the edit the focus; the typed text goes to whichever control has it.
  ClickOn(page->GetNameEdit());
  screen_->Pointer().TypeText(u8"Ann");
  ClickOn(ButtonAt(page, 328, 35));
  std::vector<std::string> sent = Searches();
  ASSERT_EQ(sent.size(), 1u) << "the name search";
  EXPECT_EQ(ItemValue(BodyOf(sent[0]), 9), "Ann");
  ClickOn(ButtonAt(page, 185, 206));
  EXPECT_EQ(Searches().size(), 1u) << "the condition search";
  // Six results fill the rows, so no offline search follows. With fewer, such as four, an extra
  // 1095 request would turn up where the proposal is counted.
  Reply(1, Result("Ann") + Result("Bob") + Result("Cy") + Result("Di") + Result("Ed") + Result("Flo"));
  ClickIn(page, 100, 258 + 5);
  auto* first = Shown<CInfo1>();
  ASSERT_NE(first, nullptr) << "a result opens the profile";
  ClickOn(ButtonAt(first, 172, 243));
  const std::vector<std::string> proposal = Take(1095);
  ASSERT_EQ(proposal.size(), 1u) << "the proposal";
  EXPECT_EQ(BodyOf(proposal[0]), "Ann");
  ClickOn(ButtonAt(first, 322, 243));
  ASSERT_EQ(Take(66).size(), 1u) << "the friendship";
  // The button at (80, 250) leads to the next profile page and the one at (20, 250) to the
  // previous, at the same places on the pages used here.
  ClickOn(ButtonAt(first, 80, 250));
  ASSERT_NE(Shown<CInfo2>(), nullptr);
  ClickOn(ButtonAt(Shown<CInfo2>(), 80, 250));
  ASSERT_NE(Shown<CInfo3>(), nullptr);
  ClickOn(ButtonAt(Shown<CInfo3>(), 20, 250));
  ASSERT_NE(Shown<CInfo2>(), nullptr);
  ClickOn(ButtonAt(Shown<CInfo2>(), 20, 250));
  EXPECT_NE(Shown<CInfo1>(), nullptr);
  // The profile opened over the right of the search page: a click on the search page's margin
  // brings it back to the front.
  ClickIn(page, 10, 60);
  ClickOn(ButtonAt(page, 325, 206));
  EXPECT_EQ(Shown<CSearchDefault>(), nullptr) << "the close button closes the page";
}

}  // namespace
