// The guild windows drawn headless on the kit's skins: the public list with its pages, rights,
// selection and actions; the application; both rankings; the guild main window's rights,
// notice, events and cards; the magic-core window and the contribution dialog. Every request
// is checked byte for byte.
#include <string>
#include <vector>

#include "GuildFixture.h"
#include "support/RootPointer.h"
#include "core/Colours.h"
#include "gamedata/GameData.h"
#include "gamedata/ItemPrompt.h"
#include "social/GuildCards.h"
#include "social/GuildFunWnds.h"
#include "social/GuildListWnds.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/MultiEdit.h"
#include "ui/RadioGroup.h"
#include "ui/Scroll.h"

namespace guildtest {
namespace {

// The helpers go through the root by pointer and keyboard instead of calling a control's handler,
// so a test also depends on where a control stands, whether it can be reached and which control
// has the focus.
class GuildWindows : public SocialWindows {
 protected:
  // A control pressed by pointer where it stands on the screen.
  void Press(const CControl*, const CControl* control) { root_->ClickOn(control); }
  void PressTab(const CCtrlRadioGroup* tabs, int tab) { root_->ClickOn(tabs->GetRadio(tab)); }
  // Characters typed on the keyboard, through the root to the focused control.
  void TypeKeys(const std::string& text) {
    // Each byte goes as a key event of its own, so one Chinese character arrives as several
    // events. The cast keeps bytes above 127 positive where char is signed.
    for (const char c : text) root_->Key(kEvChar, static_cast<BYTE>(c));
  }
  // The list grows until a test clears requests_, so indexes and sizes count from the last clear
  // and not from the last action.
  std::vector<Request> GuildRequests() const { return Sent(CGuildMgr::kMsgId); }
  // The public list page of a message 205 with `rows` rows, as the model files it.
  void ArrivePage(CGuildEditWndS* window, int page, int rows, int total) {
    std::string body;
    for (int i = 0; i < rows; ++i) {
      // The number runs on over the pages, so every name tells its place: row 0 of page 1 is 团10,
      // row 3 of page 0 is 团3.
      const std::string n = std::to_string(page * 10 + i);
      // Five fields make a row, and each ends with its own NUL, the last one too. The NUL is added
      // as a char because a literal "\0" would append nothing.
      body += "团" + n + '\0' + "长" + n + '\0' + "5" + '\0' + "9" + '\0' + "2" + '\0';
    }
    Send(205, body, static_cast<WORD>(page), static_cast<WORD>(total));
    // The message carries no rows, so the page has to be with the model before the window is told.
    window->Msg(CGuildEditWndS::kPageArrived, 0, 0);
  }
};

TEST_F(GuildWindows, TheGuildListPagesAheadAndShowsWhatArrived) {
  CGuildEditWndS* list = Open<CGuildEditWndS>();
  ASSERT_EQ(GuildRequests().size(), 1u);
  // Opening the window is enough to send the first request. at6 holds the request's code and at10
  // the wanted page, counted from 0.
  EXPECT_EQ(GuildRequests()[0].header.at6, 115);
  EXPECT_EQ(GuildRequests()[0].header.at10, 0);
  ArrivePage(list, 0, 10, 25);
  // 25 guilds at ten to a page fill two pages and begin a third.
  EXPECT_EQ(list->GetPageCount(), 3);
  EXPECT_EQ(list->GetRowsShown(), 10);
  Press(list, list->GetNextButton());
  ASSERT_EQ(GuildRequests().size(), 2u);
  EXPECT_EQ(GuildRequests()[1].header.at10, 1) << "the next page is asked for";
  ArrivePage(list, 1, 10, 25);
  Press(list, list->GetNextButton());
  EXPECT_EQ(list->GetViewPage(), 2);
  // Page 2 never arrives here, so the five rows come from the total: 25 - 2 * 10.
  EXPECT_EQ(list->GetRowsShown(), 5) << "25 guilds: the third page shows five";
  EXPECT_EQ(GuildRequests().back().header.at10, 2);
  Press(list, list->GetNextButton());
  EXPECT_EQ(list->GetViewPage(), 2) << "next on the last page keeps it";
  // The rows of all arrived pages stand in one list, so index 10 is the first row of page 1
  // although page 2 is in view.
  EXPECT_EQ(list->GetRowsSeen()[10].name, "团10");
  EXPECT_GT(DrawnPixels(list), 0);

  // Back one page at a time, never before the first; pages already seen are not asked again.
  const std::size_t asked = GuildRequests().size();
  // From page 2 the three presses lead to page 1, to page 0, and to page 0 again.
  for (const auto& [page, rows] : {std::pair{1, 10}, {0, 10}, {0, 10}}) {
    Press(list, list->GetPrevButton());
    EXPECT_EQ(list->GetViewPage(), page);
    EXPECT_EQ(list->GetRowsShown(), rows);
  }
  EXPECT_EQ(GuildRequests().size(), asked);
  Press(list, list->m_pCloseBtn);
  ASSERT_EQ(RootCommands(CGuildEditWndS::kId).size(), 1u);
  EXPECT_EQ(RootCommands(CGuildEditWndS::kId)[0].first, 0) << "the close button asks the root to close it";
}

TEST_F(GuildWindows, PageTotalsGiveTheirPages) {
  struct Case {
    int total;
    int pages;
    int lastRows;
  };
  // 20 is the exact multiple: it must give two full pages and no empty third one. A total of 0 has
  // no page at all.
  for (const Case& c : {Case{25, 3, 5}, Case{20, 2, 10}, Case{0, 0, 0}}) {
    CGuildEditWndS* list = Open<CGuildEditWndS>();
    ArrivePage(list, 0, std::min(c.total, 10), c.total);
    EXPECT_EQ(list->GetPageCount(), c.pages) << c.total;
    // Three presses are more than any case needs to reach its last page, so the view also has to
    // stop there: a total of 20 stops on page 1 with 20 - 10 = 10 rows.
    for (int i = 0; i < 3; ++i) Press(list, list->GetNextButton());
    EXPECT_EQ(list->GetRowsShown(), c.lastRows) << c.total;
    // The window is taken from the root so that the next case starts with a newly opened one.
    // RemoveControl wants the address of the pointer, hence the cast.
    root_->RemoveControl(reinterpret_cast<CControl**>(&list));
  }
}

TEST_F(GuildWindows, RightsFollowTheOwnGuildAndTitle) {
  struct Case {
    const char* guild;
    const char* title;
    bool apply;
    bool leader;
  };
  // Without a guild only the application is open. The leader has only the two leader buttons, and
  // a deputy, who has a guild but not the leader's title, has none of the three.
  const Case cases[] = {{"", "", true, false}, {"玫瑰", "<团长>", false, true}, {"玫瑰", "<副团长>", false, false}};
  for (const Case& c : cases) {
    // Own text 5 is the guild and 6 the title. Both are set before the window opens, so its
    // buttons start with the rights of this case.
    SetOwnText(5, c.guild);
    SetOwnText(6, c.title);
    CGuildEditWndS* list = Open<CGuildEditWndS>();
    EXPECT_EQ(list->GetActionButton(0)->IsEnabled(), c.apply) << c.title;
    EXPECT_EQ(list->GetActionButton(1)->IsEnabled(), c.leader) << c.title;
    EXPECT_EQ(list->GetActionButton(2)->IsEnabled(), c.leader) << c.title;
    root_->RemoveControl(reinterpret_cast<CControl**>(&list));
  }
}

TEST_F(GuildWindows, SelectionAndTheActionButtons) {
  // The leader of a guild has the two leader buttons.
  SetOwnText(5, "玫瑰");
  SetOwnText(6, CGuildEditWndS::kLeaderTitle);
  CGuildEditWndS* list = Open<CGuildEditWndS>();
  ArrivePage(list, 0, 10, 25);
  const int x = list->m_nScreenX + 100;
  // The clicks below are measured from the top of the first row, and a row is 26 pixels high.
  const int top = list->m_nScreenY + CGuildEditWndS::kListY;
  root_->Click(x, top - 10);
  // The expected rows are those of a division by 26 that cuts toward zero: -10 / 26 gives 0, while
  // -27 / 26 gives -1. The same division puts 26 * 2 + 5 in row 2.
  EXPECT_EQ(list->GetSelectedRow(), 0) << "the band just above the first row gives the first row";
  root_->Click(x, top - 27);
  EXPECT_EQ(list->GetSelectedRow(), -1) << "above that band nothing is selected";
  root_->Click(x, top + 26 * 2 + 5);
  EXPECT_EQ(list->GetSelectedRow(), 2);
  // The page request from the opening is dropped, so the two button requests below stand at 0 and
  // 1.
  requests_.clear();
  Press(list, list->GetActionButton(1));
  EXPECT_EQ(list->GetSelectedRow(), 2) << "pressing a button keeps the row";
  Press(list, list->GetActionButton(2));
  ASSERT_EQ(GuildRequests().size(), 2u);
  // Both leader buttons send the same code with the selected guild's name as the body, without a
  // NUL. Only at8 tells them apart: 0 for button 1, 1 for button 2.
  EXPECT_EQ(GuildRequests()[0].header.at6, 123);
  EXPECT_EQ(GuildRequests()[0].header.at8, 0);
  EXPECT_EQ(GuildRequests()[0].body, "团2");
  EXPECT_EQ(GuildRequests()[1].header.at8, 1);
  EXPECT_EQ(GuildRequests()[1].body, "团2");

  // A row of a page that has not arrived sends nothing.
  Press(list, list->GetNextButton());
  Press(list, list->GetNextButton());
  ASSERT_EQ(list->GetViewPage(), 2);
  // Turning the pages sent requests of its own. They are cleared so that the empty list below
  // speaks for the action button alone.
  requests_.clear();
  root_->Click(x, top + 5);
  Press(list, list->GetActionButton(1));
  EXPECT_TRUE(GuildRequests().empty());
  root_->RemoveControl(reinterpret_cast<CControl**>(&list));

  // A player without a guild applies to the selected row's leader.
  SetOwnText(5, "");
  SetOwnText(6, "");
  list = Open<CGuildEditWndS>();
  ArrivePage(list, 0, 10, 25);
  // x and top were taken from the first window, so this click relies on the new one opening at the
  // same place. It hits row 3, whose leader is 长3.
  root_->Click(x, top + 26 * 3 + 5);
  Press(list, list->GetActionButton(0));
  const auto apply = RootCommands(4452);
  ASSERT_EQ(apply.size(), 1u);
  // Applying sends nothing to the server yet. The root gets 4452 with the value 2, and 3129 brings
  // the leader's name; after the application is sent, the same 4452 comes with 0.
  EXPECT_EQ(apply[0].first, 2);
  ASSERT_EQ(RootCommands(3129).size(), 1u);
  // The second value is a pointer to the name carried as a number, so the characters must still be
  // alive when they are read here.
  EXPECT_STREQ(reinterpret_cast<const char*>(RootCommands(3129)[0].second), "长3");
}

TEST_F(GuildWindows, TheApplicationSendsTargetAndReason) {
  auto* input = Open<CGuildInputWnd>();
  input->Msg(CGuildInputWnd::kSetTarget, 0, reinterpret_cast<LPARAM>("团长甲"));
  // The click gives the edit the focus; TypeKeys names no control and would otherwise reach
  // whichever one has it.
  root_->ClickOn(input->GetReasonEdit());
  TypeKeys("想加入");
  EXPECT_GT(DrawnPixels(input), 0);
  Press(input, input->GetOkButton());
  ASSERT_EQ(GuildRequests().size(), 1u);
  EXPECT_EQ(GuildRequests()[0].header.at6, 109);
  // One NUL parts the target from the reason and none follows. Without std::string the sum would
  // be a pointer plus 0, and the separator would be lost.
  EXPECT_EQ(GuildRequests()[0].body, std::string("团长甲") + '\0' + "想加入");
  ASSERT_EQ(RootCommands(4452).size(), 1u);
  EXPECT_EQ(RootCommands(4452)[0].first, 0);
}

TEST_F(GuildWindows, RankingsScrollOverTheirRows) {
  for (int i = 0; i < 12; ++i) {
    GuildRankEntry rank{};
    std::snprintf(rank.guildName, sizeof rank.guildName, "团%d", i);
    std::snprintf(rank.leaderName, sizeof rank.leaderName, "长%d", i);
    rank.level = 12 - i;
    rank.members = 20 + i;
    rank.maximum = 50;
    g_pGameData->m_guildRanks.push_back(rank);
  }
  // Row 3 follows from the loop above: place 3 + 1 = 4, level 12 - 3 = 9 and members 20 + 3 = 23
  // of 50.
  EXPECT_EQ(CAssnRankWnd::CellsOf(3), (std::vector<std::string>{"4", "团3", "长3", "9", "23/50"}));
  EXPECT_EQ(CCoreRankWnd::CellsOf(GuildCoreEntry{"甲", 7, 30}), (std::vector<std::string>{"甲", "7", "30"}));
  auto* ranks = Open<CAssnRankWnd>();
  // The range is the number of rows that do not fit: 12 entries with ten shown leave 2.
  EXPECT_EQ(ranks->GetScroll()->GetRange(), 2);
  EXPECT_GT(DrawnPixels(ranks), 0);
  ranks->GetScroll()->SetPos(2);
  // The notice that a moved scroll gives is sent by hand here, with the scroll as its sender, so
  // that the table takes over the new first row.
  ranks->Msg(kNtScrollPos, 2, CtrlParam(ranks->GetScroll()));
  EXPECT_EQ(ranks->GetTable().m_nFirstRow, 2);
  root_->RemoveControl(reinterpret_cast<CControl**>(&ranks));

  for (const char* name : {"甲", "乙", "丙"}) Guild().coreList.push_back(GuildCoreEntry{name, 1, 2});
  auto* cores = Open<CCoreRankWnd>();
  EXPECT_EQ(cores->GetScroll()->GetRange(), 0) << "three entries do not scroll";
  EXPECT_EQ(cores->GetTable().GetVisibleRows(), 3);
  EXPECT_GT(DrawnPixels(cores), 0);

  // Fifteen entries: a selection follows the scrolling until it leaves the shown rows.
  for (int i = 0; i < 12; ++i) Guild().coreList.push_back(GuildCoreEntry{"员" + std::to_string(i), 0, 0});
  // The entries were added behind the open window's back, so a frame is drawn before the rows are
  // clicked.
  DrawFrame();
  // The rows begin 56 pixels below the window's top and are 27 high, so this point lies 5 pixels
  // inside row 3.
  root_->Click(cores->m_nScreenX + 40, cores->m_nScreenY + 56 + 27 * 3 + 5);
  EXPECT_EQ(cores->GetSelectedRow(), 3);
  // Entry 10 exists among the fifteen, but no row is shown at that height. The click must not be
  // taken for it.
  root_->Click(cores->m_nScreenX + 40, cores->m_nScreenY + 56 + 27 * 10 + 5);
  EXPECT_EQ(cores->GetSelectedRow(), 3) << "a click below the shown rows keeps the selection";
  // The selected row counts from the first shown one, and the selected entry stays number 3: with
  // top 2 it is row 3 - 2 = 1, with top 0 it is row 3 again, and with top 5 it lies above the
  // shown rows, which gives -1.
  for (const auto& [top, selected] : {std::pair{2, 1}, {0, 3}, {5, -1}}) {
    cores->GetScroll()->SetPos(top);
    cores->Msg(kNtScrollPos, static_cast<WPARAM>(top), CtrlParam(cores->GetScroll()));
    EXPECT_EQ(cores->GetSelectedRow(), selected) << top;
  }
}

// Every test starts with the guild's information already received, so that the windows open with a
// guild to show. The player begins as a plain member.
class GuildMainWindow : public GuildWindows {
 protected:
  void SetUp() override {
    GuildWindows::SetUp();
    SendInfo();
  }
  // The same information is sent again with the player's own name in it. A window that is already
  // open is then told with kRights.
  void BecomeLeader() { SendInfo(kOwnName); }
};

TEST_F(GuildMainWindow, OnlyTheLeaderEditsTheNotice) {
  auto* main = Open<CGuildFunWnd>();
  EXPECT_FALSE(main->GetNoticeButton()->IsVisible());
  // The character goes straight to the edit, so the refusal is its own and does not come from a
  // missing focus.
  EXPECT_FALSE(main->GetNoticeEdit()->OnChar('x')) << "a member cannot type into the notice";
  EXPECT_EQ(std::string(main->GetNoticeEdit()->GetText()), "公告");
  EXPECT_FALSE(main->GetConstructionCard(0)->GetActionButton()->IsEnabled());
  EXPECT_GT(DrawnPixels(main), 0);

  BecomeLeader();
  main->Msg(CGuildFunWnd::kRights, 0, 0);
  EXPECT_TRUE(main->GetNoticeButton()->IsVisible());
  EXPECT_TRUE(main->GetSkillCard(2)->GetActionButton()->IsEnabled());
  Press(main, main->GetNoticeButton());
  // The button checks in a fixed order: a text equal to the last synced one is turned away first,
  // then an empty one, and only a changed text leads to the question.
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{" 您尚未修改旅团公告内容，请直接在旅团公告栏内编辑，之后再点击修改公告按钮。"});
  main->GetNoticeEdit()->SetText("");
  Press(main, main->GetNoticeButton());
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"输入旅团公告不能为空"});
  main->GetNoticeEdit()->SetText("新的公告");
  Press(main, main->GetNoticeButton());
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"是否确认修改？"});
  EXPECT_TRUE(GuildRequests().empty()) << "nothing goes before the confirmation";
  // This message stands for the confirmed question, and it is what sends the text.
  main->Msg(CGuildFunWnd::kSendNotice, 0, 0);
  ASSERT_EQ(GuildRequests().size(), 1u);
  EXPECT_EQ(GuildRequests()[0].header.at6, 117);
  EXPECT_EQ(GuildRequests()[0].body, "新的公告");
  // The synced text changes with the sending, without waiting for an answer from the server.
  EXPECT_EQ(main->GetNoticeSynced(), "新的公告");
}

TEST_F(GuildMainWindow, CardsPageAndTheOwnSkillView) {
  auto* main = Open<CGuildFunWnd>();
  DrawFrame();
  EXPECT_FALSE(main->GetLeftButton()->IsVisible());
  for (int i = 0; i < 2; ++i) {
    Press(main, main->GetRightButton());
    DrawFrame();
  }
  // The end is reached when the third card shows index 5, so the first one stands at 3. One press
  // to the left then gives 2 to 4.
  EXPECT_EQ(main->GetConstructionCard(2)->GetIndex(), 5);
  EXPECT_FALSE(main->GetRightButton()->IsVisible());
  EXPECT_TRUE(main->GetLeftButton()->IsVisible());
  Press(main, main->GetLeftButton());
  DrawFrame();
  EXPECT_EQ(main->GetConstructionCard(0)->GetIndex(), 2) << "back one card";
  EXPECT_EQ(main->GetConstructionCard(2)->GetIndex(), 4);

  PressTab(main->GetTabs(), 1);
  EXPECT_EQ(main->GetMode(), CGuildFunWnd::kSkills);
  EXPECT_TRUE(main->GetSkillCard(0)->IsVisible());
  EXPECT_FALSE(main->GetConstructionCard(0)->IsVisible());
  // A frame is drawn before each press so that the button is pressed in its current state. The
  // twelve skills end with 9, 10 and 11 on the three cards.
  for (int i = 0; i < 8; ++i) {
    DrawFrame();
    Press(main, main->GetRightButton());
  }
  DrawFrame();
  EXPECT_EQ(main->GetSkillCard(0)->GetIndex(), 9);
  EXPECT_EQ(main->GetSkillCard(2)->GetIndex(), 11);
  EXPECT_FALSE(main->GetRightButton()->IsVisible());

  Guild().guildSkills[10] = 2;
  // The flashing is looked at only after a frame, since the guild's level was changed directly in
  // the model.
  DrawFrame();
  EXPECT_EQ(main->GetOwnSkillsButton()->m_bFlashing, 1) << "an own skill below the guild's can be raised";
  Press(main, main->GetOwnSkillsButton());
  EXPECT_EQ(CGuildSkillCard::GetViewFlag(), 1);
  PressTab(main->GetTabs(), 0);
  // The flag is asked of the card class and not of one card, so a view left without resetting it
  // would stay set for the cards in general.
  EXPECT_EQ(CGuildSkillCard::GetViewFlag(), 0) << "choosing a tab leaves the own-skill view";
  EXPECT_EQ(main->GetMode(), CGuildFunWnd::kConstructions);
}

TEST_F(GuildMainWindow, EventsAndTheNoticeReload) {
  GuildEventRecord event{};
  std::strcpy(event.text, "升级");
  // In seconds since 1970 this is midnight UTC at the start of the day that the line shows as
  // 7月1日. A conversion to a zone west of UTC would give the day before.
  event.time = 1751328000;
  Send(Header(322) + BytesOf(event));
  auto* main = Open<CGuildFunWnd>();
  // The literal is split after \xFF because a hex escape takes every hex digit that follows:
  // "\xFF1" would be read as one character that is too large.
  EXPECT_EQ(std::string(main->GetEventView()->GetText()), std::string("\xFF") + "1 [7月1日]升级");
  Send(Header(322) + BytesOf(event));
  // The second event reached the model while the window was open. The reload brings its view to
  // two lines.
  main->Msg(CGuildFunWnd::kReloadEvents, 0, 0);
  EXPECT_EQ(main->GetEventView()->GetLineCount(), 2);
  Send(316, Tlv().Add(5, "改了"));
  main->Msg(CGuildFunWnd::kReloadNotice, 0, 0);
  EXPECT_EQ(main->GetNoticeSynced(), "改了");
  Press(main, main->GetCoresButton());
  Press(main, main->GetSocialButton());
  EXPECT_EQ(CommandIds().size() >= 3u, true);
  EXPECT_EQ(RootCommands(4448).at(0).first, 1);
  EXPECT_EQ(RootCommands(806).at(0).first, 2);
  EXPECT_EQ(RootCommands(3629).at(0).first, 3);
}

TEST_F(GuildMainWindow, MagicCoresCountTheFirstStackOnly) {
  // Both the mode and the shape are the window's own constants, so the good counts as a magic
  // core.
  auto core = [](WORD count) { return itemstest::GoodSpec{0, CGuildMCrystalWnd::kCoreStdMode, count, 100, CGuildMCrystalWnd::kCoreShape}; };
  auto* empty = Open<CGuildMCrystalWnd>();
  EXPECT_FALSE(empty->HasCores());
  Press(empty, empty->GetContributeButton());
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"对不起，您的包裹中没有魔核，完成每日旅团任务即可获得魔核。"});
  auto first = core(12);
  first.id = 71;
  auto second = core(5);
  second.id = 72;
  Put(47, 4, first);
  Put(47, 9, second);
  auto* window = Open<CGuildMCrystalWnd>();
  // The stack at place 4 gives the number; the one at place 9 is not added, or the count would be
  // 17.
  EXPECT_EQ(window->GetCoreCount(), 12);
  EXPECT_GT(DrawnPixels(window), 0);
  // The stock and the daily use stand after their captions.
  for (const int y : {52, 80}) {
    int letters = 0;
    // White pixels are counted in a strip 96 wide and 12 high at each of the two heights. One is
    // enough to prove that something was written there.
    for (int x = window->m_nScreenX + 150; x < window->m_nScreenX + 246; ++x)
      for (int dy = 0; dy < 12; ++dy) letters += Pixel(x, window->m_nScreenY + y + dy) == kWhite ? 1 : 0;
    EXPECT_GT(letters, 0) << "no caption before the value at y " << y;
  }
  Press(window, window->GetContributeButton());
  const auto open = RootCommands(CGuildSetMCNum::kId);
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0].first, 2);
  // The counted stack goes along as the dialog's maximum.
  EXPECT_EQ(open[0].second, 12);
  Press(window, window->GetBuyButton());
  ASSERT_EQ(RootCommands(4414).size(), 1u);
  // The command's second value is the address of the prompt's record, which has to live on until
  // it is read here.
  const auto* offer = reinterpret_cast<const ItemPromptRecord*>(RootCommands(4414)[0].second);
  EXPECT_EQ(offer->item, 7260);
  EXPECT_EQ(offer->x, window->m_nX + 180);
  EXPECT_EQ(offer->text, "   购买魔核数量2 /  价格1点券");
  Press(window, window->GetRankButton());
  EXPECT_EQ(RootCommands(4450).at(0).first, 2);
}

TEST_F(GuildMainWindow, TheContributionDialogSendsWithinItsMaximum) {
  struct Case {
    const char* typed;
    int sent;
  };
  // An empty or zero number goes to the world as 0: it judges the contribution.
  for (const Case& c : {Case{"999", 12}, Case{"7", 7}, Case{"", 0}, Case{"0", 0}}) {
    // Both lists are emptied for each case, so index 0 below is this case's request and this
    // case's command.
    requests_.clear();
    root_->commands.clear();
    auto* dialog = Open<CGuildSetMCNum>(12);
    TypeKeys(c.typed);  // the number takes the keys from the opening
    Press(dialog, dialog->GetOkButton());
    ASSERT_EQ(GuildRequests().size(), 1u) << c.typed;
    EXPECT_EQ(GuildRequests()[0].header.at6, 121);
    // With a maximum of 12, a typed 999 is cut to 12 and 7 stays as it is.
    EXPECT_EQ(GuildRequests()[0].header.at8, c.sent) << c.typed;
    EXPECT_TRUE(GuildRequests()[0].body.empty());
    EXPECT_EQ(RootCommands(CGuildSetMCNum::kId).at(0).first, 0) << "the dialog closes";
    root_->RemoveControl(reinterpret_cast<CControl**>(&dialog));
  }
  auto* dialog = Open<CGuildSetMCNum>(3);
  for (int i = 0; i < 5; ++i) Press(dialog, dialog->GetPlusButton());
  // From 1, two presses reach the maximum of 3 and the other three change nothing. Downward the
  // buttons stop at 1, although a typed 0 is sent as it is.
  EXPECT_EQ(dialog->GetCurrent(), 3);
  for (int i = 0; i < 5; ++i) Press(dialog, dialog->GetMinusButton());
  EXPECT_EQ(dialog->GetCurrent(), 1);
  EXPECT_EQ(std::string(dialog->GetNumberEdit()->GetText()), "1");
  EXPECT_GT(DrawnPixels(dialog), 0);
  root_->RemoveControl(reinterpret_cast<CControl**>(&dialog));

  // The slider lies along the dialog, between the minus and the plus button, where the pointer
  // reaches it. The Cancel closes the dialog and sends nothing.
  requests_.clear();
  root_->commands.clear();
  dialog = Open<CGuildSetMCNum>(12);
  const CControl* slider = dialog->GetSlider();
  ASSERT_NE(slider, nullptr);
  EXPECT_GT(slider->m_nWidth, slider->m_nHeight) << "a slider along the dialog";
  // The slider's left edge may touch the minus button's right edge but not lie over it, and the
  // same holds at the plus button.
  EXPECT_GE(slider->m_nX, dialog->GetMinusButton()->m_nX + dialog->GetMinusButton()->m_nWidth);
  EXPECT_LE(slider->m_nX + slider->m_nWidth, dialog->GetPlusButton()->m_nX);
  Press(dialog, dialog->GetCancelButton());
  EXPECT_TRUE(GuildRequests().empty()) << "the Cancel sends nothing";
  ASSERT_FALSE(RootCommands(CGuildSetMCNum::kId).empty());
  EXPECT_EQ(RootCommands(CGuildSetMCNum::kId).at(0).first, 0) << "the Cancel closes the dialog";
}

// The slider answers the pointer through the input queue: a click on the track beyond the thumb
// raises the number by a step, one before the thumb lowers it, and the thumb dragged to the
// track's end brings the number to the maximum, never past it.
TEST_F(GuildMainWindow, TheContributionSliderMovesTheNumberByPointer) {
  auto* dialog = Open<CGuildSetMCNum>(12);
  DrawFrame();
  const CCtrlScroll* slider = dialog->GetSlider();
  ASSERT_TRUE(slider->IsEnabled()) << "the thumb is shorter than the track";
  CRootPointer pointer(*root_);
  const auto number = [dialog] { return std::string(dialog->GetNumberEdit()->GetText()); };
  const int across = slider->m_nHeight / 2;
  // The offset is read anew at each call because the thumb moves with the number. A stored
  // position would miss it in the second drag.
  const auto thumbMiddle = [slider] { return slider->ThumbOffset() + slider->m_nThumbWidth / 2; };
  // The number starts at 1, so the thumb is at the left and a point 3 pixels before the right end
  // lies on the free track.
  pointer.ClickIn(*slider, slider->m_nWidth - 3, across);
  EXPECT_EQ(dialog->GetCurrent(), 2) << "a click beyond the thumb";
  EXPECT_EQ(number(), "2");
  pointer.ClickIn(*slider, slider->m_nWidth - 3, across);
  EXPECT_EQ(dialog->GetCurrent(), 3);
  pointer.ClickIn(*slider, 2, across);
  EXPECT_EQ(dialog->GetCurrent(), 2) << "a click before the thumb";

  pointer.PressAt(slider->m_nScreenX + thumbMiddle(), slider->m_nScreenY + across);
  root_->Draw();
  // The pointer goes 40 pixels past the track before it is released, so the drag has to go on
  // outside the slider and the number has to stop at its maximum.
  pointer.PointAt(slider->m_nScreenX + slider->m_nWidth + 40, slider->m_nScreenY + across);
  pointer.ReleaseAt(slider->m_nScreenX + slider->m_nWidth + 40, slider->m_nScreenY + across);
  EXPECT_EQ(dialog->GetCurrent(), 12) << "the thumb dragged past the track's end";
  EXPECT_EQ(number(), "12");
  pointer.PressAt(slider->m_nScreenX + thumbMiddle(), slider->m_nScreenY + across);
  pointer.PointAt(slider->m_nScreenX - 40, slider->m_nScreenY + across);
  pointer.ReleaseAt(slider->m_nScreenX - 40, slider->m_nScreenY + across);
  EXPECT_EQ(dialog->GetCurrent(), 1) << "dragged back to the start, the least contribution stays";
  EXPECT_EQ(number(), "1");
}

}  // namespace
}  // namespace guildtest
