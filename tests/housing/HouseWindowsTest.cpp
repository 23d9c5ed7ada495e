// The house detail and settings windows without a screen: the detail window's layout in each
// house-operation mode, its buttons' requests and alerts, and the settings window's groups, from
// the filled controls to the items sent and written into the house record.
#include <string>
#include <vector>

#include "housing/HomeDetailWnd.h"
#include "housing/HomeSettingWnd.h"
#include "net/Tlv.h"
#include "quests/NewbieGuide.h"
#include "support/HousingFixture.h"
#include "support/QueuedBoxes.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/CtrlLifetime.h"
#include "ui/Edit.h"
#include "ui/MultiEdit.h"
#include "ui/Scroll.h"
#include "world/Character.h"

namespace housetest {
namespace {

// Drives the two windows through messages and checks what they send, show and store. A test puts
// its state into global managers and the player's record, opens a window with a message to the
// root, and delivers clicks and menu answers as the notifications the window handles. Results are
// read from the window's getters, the captured requests, the queued box texts and the commands
// seen. State that shapes the detail window's layout has to be in place before it is opened, while
// later record changes reach an open window through parsing or a refresh message.
constexpr DWORD kHouse = 0x1234;

// Builds one item, used both as the expected body of a request and as input for ParseData. The
// tests therefore state an item's type and data, never the bytes of its framing.
std::string Tlv(WORD type, const std::string& data) {
  std::string items;
  TlvAppend(items, type, data.data(), data.size());
  return items;
}

class HouseWindows : public HousingTest {
 protected:
  // The base has to run first, because the next line already uses root_.
  void SetUp() override {
    HousingTest::SetUp();
    root_->Msg(771, 0, 0);  // in game: the on-demand windows open
    // The choice list is static and would outlive a test; the last test counts its entries
    // exactly.
    CEditPoper::ClearChoice();
  }
  void TearDown() override {
    // The guide is a global too, and one test leaves it running.
    g_HomeGuide.Clear();
    HousingTest::TearDown();
  }
  // The house-operation mode: 0 visitor, 1 outside (own record), 2 own house, 3 outside (other).
  static void Mode(int mode) {
    // The four modes are the pairs of two flags: 0 is inside and not own, 1 own and not inside, 2
    // both, 3 neither.
    const bool inside = mode == 0 || mode == 2;
    const bool own = mode == 1 || mode == 2;
    g_HouseScene.SetHouseMode(inside ? CHouseScene::kModeInside : 0);
    g_HomeDetailMgr.Property().owner = own ? kPlayer : "Other";
    // Comes after the scene and the owner are set, so that the mode checked next reflects both.
    g_HouseMiscMgr.UpdateWndOperPrivacy();
    // A failed ASSERT leaves only this helper; the calling test runs on with the wrong mode.
    ASSERT_EQ(g_HouseMiscMgr.GetOperMode(), mode);
  }
  template <typename Window>
  Window* Open() {
    // A first parameter of 1 opens the window and 0 closes it. The result is then read from the
    // root's slot for that id, and an empty slot gives null.
    root_->Msg(Window::kId, 1, 0);
    CCtrlWindowSAuto* window = *root_->FindAutoWndSlot(Window::kId);
    return window != nullptr ? static_cast<Window*>(window) : nullptr;
  }
  template <typename Window>
  bool IsOpen() const {
    return *root_->FindAutoWndSlot(Window::kId) != nullptr;
  }
  static void Click(CControl* window, CControl* control) {
    // Some clicks close the window while its own Msg is still running, as Enter and take back do,
    // so the call is made inside a lifetime scope for it.
    CCtrlLifetime::Scope scope(window);
    window->Msg(kNtClicked, 0, CtrlParam(control));
  }
  std::vector<std::string> Boxes() {
    // Taking empties the queue, so each call returns just the texts queued since the one before.
    return TakeQueuedTexts();
  }
  // Filters by header id and keeps the sending order. Requests pile up over a test unless
  // requests_ is cleared, so later counts include earlier ones.
  std::vector<SentRequest> Requests(int id) const {
    std::vector<SentRequest> found;
    for (const SentRequest& request : requests_)
      if (request.header.id == id) found.push_back(request);
    return found;
  }
  // Null counts as not visible, so a button that was never created and one that is hidden or
  // disabled give the same answer.
  static bool Visible(const CControl* control) { return control != nullptr && control->m_bShow != 0 && control->m_bEnable != 0; }
};

// ---- The detail window ----

TEST_F(HouseWindows, TheDetailLayoutFollowsTheModeAtItsBuilding) {
  struct Case {
    int mode;
    const char* title;
    int skin;
    bool features;
    bool board;
    bool enter;
    bool takeBack;
    bool props;
    bool links;
    bool personButtons;
    LONG introTop;
  };
  const Case cases[] = {
      {0, "欢迎光临", 235, true, false, false, false, false, true, true, 206},
      {1, "详细信息", 209, false, true, true, true, true, false, false, 312},
      {2, "详细信息", 236, false, true, false, true, true, true, false, 353},
      {3, "详细信息", 0, false, false, false, false, false, false, true, 312},
  };
  for (const Case& c : cases) {
    Mode(c.mode);
    g_HomeDetailMgr.Property().houseId = kHouse;
    CHomeDetailWnd* window = Open<CHomeDetailWnd>();
    ASSERT_NE(window, nullptr);
    SCOPED_TRACE(c.mode);
    EXPECT_EQ(window->m_strTitle, c.title);
    EXPECT_EQ(window->GetSkinBase(), c.skin);
    EXPECT_EQ(window->GetFeatures().size(), c.features ? 5u : 0u);
    EXPECT_EQ(window->GetBoard() != nullptr, c.board);
    EXPECT_EQ(Visible(window->GetEnter()), c.enter);
    EXPECT_EQ(Visible(window->GetTakeBackButton()), c.takeBack);
    EXPECT_EQ(window->GetProp(0) != nullptr, c.props);
    EXPECT_EQ(window->HasHelpLinks(), c.links);
    EXPECT_EQ(Visible(window->GetRow(0).button), c.personButtons);
    EXPECT_EQ(window->GetIntroRect().top, c.introTop);
    // Closing here makes the next pass build a new window, since the layout is taken from the mode
    // at building time.
    root_->Msg(CHomeDetailWnd::kId, 0, 0);
  }
}

// Differs from the mode 1 row above only in setting no house id. The board and Enter are then not
// created at all, while the introduction keeps its top of 312.
TEST_F(HouseWindows, WithoutAHouseRecordTheDetailShowsOnlyItsText) {
  Mode(1);
  CHomeDetailWnd* window = Open<CHomeDetailWnd>();
  EXPECT_EQ(window->GetBoard(), nullptr);
  EXPECT_EQ(window->GetEnter(), nullptr);
  EXPECT_EQ(window->GetIntroRect().top, 312);
}

TEST_F(HouseWindows, AVisitorSeesFourFeaturesAtATimeAndScrolls) {
  Mode(0);
  g_HomeDetailMgr.Property().houseId = kHouse;
  CHomeDetailWnd* window = Open<CHomeDetailWnd>();
  CCtrlScroll* scroll = window->GetFeatureScroll();
  ASSERT_NE(scroll, nullptr);
  EXPECT_TRUE(Visible(scroll));
  // Five features with four shown leave one step of scrolling.
  EXPECT_EQ(scroll->GetRange(), 1);
  const auto visible = [&] {
    std::vector<int> shown;
    for (const auto& feature : window->GetFeatures())
      if (Visible(feature.button)) shown.push_back(feature.value);
    return shown;
  };
  EXPECT_EQ(visible(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(window->GetFeatures()[0].button->m_nX, 40);
  EXPECT_EQ(window->GetFeatures()[0].button->m_nY, 415);
  scroll->SetPos(1);
  // The window rearranges its rows on this notification, which the test delivers itself after
  // setting the position.
  window->Msg(kNtScrollPos, 1, CtrlParam(scroll));
  EXPECT_EQ(visible(), (std::vector<int>{1, 2, 3, 4}));
  // Feature 1 now stands at the height feature 0 had, so the rows move up instead of leaving a
  // gap.
  EXPECT_EQ(window->GetFeatures()[1].button->m_nY, 415);
}

TEST_F(HouseWindows, FeatureButtonsSendTheirIntroductionRequest) {
  Mode(0);
  g_HomeDetailMgr.Property().houseId = kHouse;
  CHomeDetailWnd* window = Open<CHomeDetailWnd>();
  Click(window, window->GetFeatures()[1].button);
  ASSERT_EQ(HouseRequests(46).size(), 1u);
  // The value 1 as four little-endian bytes, then the text "1" with its closing zero. The explicit
  // length of 6 is needed because a plain literal would end at the first zero byte.
  EXPECT_EQ(HouseRequests(46)[0].body, std::string("\x01\x00\x00\x00\x31\x00", 6));
  Click(window, window->GetFeatures()[4].button);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"更多带有神奇功能的魔法家具即将推出！"}));
  Click(window, window->GetFeatures()[3].button);  // the board of a house without a topic
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"小屋主人尚未发表主题"}));
  // A visitor gets the box in place of the board request, whereas the owner's click in the next
  // test does send it.
  EXPECT_TRUE(Requests(1408).empty());
}

TEST_F(HouseWindows, TheOwnersClosedBoardShowsItsButtonTipAndHint) {
  Mode(1);
  g_HomeDetailMgr.Property().houseId = kHouse;
  CHomeDetailWnd* window = Open<CHomeDetailWnd>();
  ASSERT_NE(window->GetBoard(), nullptr);
  EXPECT_EQ(window->GetBoard()->m_nButtonType, 663);
  EXPECT_EQ(window->GetBoard()->GetTips(), std::string("留言功能开启后，小屋主人需先发表主题，其后访客才可回复留言。"));
  Click(window, window->GetBoard());
  ASSERT_EQ(Requests(1408).size(), 1u);  // the owner opens his board with or without a topic
  const std::string tag38 = Tlv(38, std::string("\x05\x00\x00\x00", 4));
  // Parsing alone changes the button of the open window from 663 to 613; no message is sent to it
  // here.
  g_HomeDetailMgr.Property().ParseData(tag38.data(), tag38.size());
  EXPECT_EQ(window->GetBoard()->m_nButtonType, 613);
  // Drops the request made by the click, so the counts below belong to the refresh alone.
  requests_.clear();
  window->Msg(CHomeDetailWnd::kId, CHomeDetailWnd::kRefreshBoard, 0);
  ASSERT_EQ(Requests(1408).size(), 2u);
  // The order counts: the request with 2 goes out before the one with 0.
  EXPECT_EQ(Requests(1408)[0].header.at6, 2);
  EXPECT_EQ(Requests(1408)[1].header.at6, 0);
}

TEST_F(HouseWindows, EnterSendsTheHouseIdAndCloses) {
  Mode(1);
  g_HomeDetailMgr.Property().houseId = kHouse;
  CHomeDetailWnd* window = Open<CHomeDetailWnd>();
  Click(window, window->GetEnter());
  ASSERT_EQ(HouseRequests(0).size(), 1u);
  // 0x1234 in little-endian order, with the length given to keep the two zero bytes.
  EXPECT_EQ(HouseRequests(0)[0].body, std::string("\x34\x12\x00\x00", 4));
  EXPECT_FALSE(IsOpen<CHomeDetailWnd>());
}

TEST_F(HouseWindows, TakeBackCastsTheHouseSpellAfterAskingWhenAHouseIsOut) {
  Mode(1);
  g_HomeDetailMgr.Property().houseId = kHouse;
  g_pSelfData->m_character.m_record.id = 77;
  CHomeDetailWnd* window = Open<CHomeDetailWnd>();
  Click(window, window->GetTakeBackButton());  // no house out: at once
  ASSERT_EQ(Requests(3017).size(), 1u);
  EXPECT_EQ(Requests(3017)[0].header.value, 77);
  EXPECT_EQ(Requests(3017)[0].header.at6, 102);
  EXPECT_FALSE(IsOpen<CHomeDetailWnd>());

  // A nonzero value here means a house is out, which turns the same click into a question.
  g_pSelfData->m_character.m_record.cottageState = kHouse;
  window = Open<CHomeDetailWnd>();
  EXPECT_EQ(window->GetTakeBackButton()->m_nButtonType, 600);
  Click(window, window->GetTakeBackButton());
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"您是否确定要将小屋收回？"}));
  // Still the one request from the first half: the click has only asked.
  EXPECT_EQ(Requests(3017).size(), 1u);
  {
    CCtrlLifetime::Scope scope(window);
    // Stands in for the confirmed answer to the box. It doesn't pass through Click, so it opens
    // its own lifetime scope.
    window->Msg(CHomeDetailWnd::kId, CHomeDetailWnd::kTakeBack, 0);
  }
  EXPECT_EQ(Requests(3017).size(), 2u);
}

TEST_F(HouseWindows, TakeBackDoesNothingWhileTheHomeGuideRuns) {
  Mode(1);
  CHomeDetailWnd* window = Open<CHomeDetailWnd>();
  g_HomeGuide.BuildSteps();
  // Makes sure the silence checked below has the guide as its cause.
  ASSERT_TRUE(g_HomeGuide.IsRunning());
  Click(window, window->GetTakeBackButton());
  EXPECT_TRUE(Requests(3017).empty());
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(IsOpen<CHomeDetailWnd>());
}

TEST_F(HouseWindows, WithoutASpouseTheSecondRowIsAHelpLink) {
  struct Case {
    BYTE hasSpouse;
    const char* name;
    bool button;
  };
  const Case cases[] = {{0, "[配偶尚无]", false}, {1, "Wife", true}};
  for (const Case& c : cases) {
    Mode(3);
    auto& house = g_HomeDetailMgr.Property();
    house.houseId = kHouse;
    // The name is set in both cases, so the flag alone decides: with 0 the stored name is ignored
    // and the placeholder shown.
    house.spouse = "Wife";
    house.hasSpouse = c.hasSpouse;
    CHomeDetailWnd* window = Open<CHomeDetailWnd>();
    EXPECT_EQ(window->GetRow(1).name, c.name);
    EXPECT_EQ(Visible(window->GetRow(1).button), c.button);
    EXPECT_EQ(window->GetRow(1).nameShown != 0, c.button);
    root_->Msg(CHomeDetailWnd::kId, 0, 0);
  }
}

TEST_F(HouseWindows, PersonMenusWhisperOrBefriend) {
  Mode(3);
  g_HomeDetailMgr.Property().houseId = kHouse;
  CHomeDetailWnd* window = Open<CHomeDetailWnd>();
  Click(window, window->GetRow(0).button);
  EXPECT_TRUE(SawCommand(526, 1));
  window->Msg(CHomeDetailWnd::kId, CHomeDetailWnd::kOwnerMenu, 1);
  ASSERT_EQ(Requests(66).size(), 1u);
  // Checks just that the owner's name, set by Mode, occurs in the body, not the body's full
  // layout.
  EXPECT_NE(Requests(66)[0].body.find("Other"), std::string::npos);
  window->Msg(CHomeDetailWnd::kId, CHomeDetailWnd::kOwnerMenu, 0);
  EXPECT_TRUE(SawCommand(2055, 0));
}

// Calls the manager directly, without a window. The player's own house, the house shown and the
// board's house must be the same id, and that id must not be zero: three equal zeros send nothing.
TEST_F(HouseWindows, TheBoardAsksForAnUpdateOnlyOfTheOwnHouseShown) {
  struct Case {
    DWORD own;
    DWORD shown;
    std::int32_t board;
    bool sent;
  };
  const Case cases[] = {{kHouse, kHouse, kHouse, true}, {kHouse, 7, kHouse, false}, {7, kHouse, kHouse, false},
                        {0, 0, 0, false}};
  for (const Case& c : cases) {
    requests_.clear();
    g_pSelfData->m_character.m_record.cottageState = c.own;
    g_HomeDetailMgr.Property().houseId = c.shown;
    g_HomeDetailMgr.RequestOwnHouseUpdate(c.board);
    EXPECT_EQ(HouseRequests(11).size(), c.sent ? 1u : 0u) << c.own << " " << c.shown;
  }
}

// ---- The settings window ----

TEST_F(HouseWindows, TheNameIsCutToSixteenBytesOnACharacterBoundary) {
  struct Case {
    std::string name;
    std::size_t shown;
  };
  // Lengths are in bytes, with two for a Chinese character. Fifteen letters plus one such
  // character make 17, and a cut at 16 would split it, so 15 remain; two characters make 4 and fit
  // whole.
  const Case cases[] = {{"abcdefghijklmnopqrst", 16}, {"abcdefghijklmno中", 15}, {"小屋", 4}};
  for (const Case& c : cases) {
    g_HomeDetailMgr.Property().name = c.name;
    CHomeSettingWnd* window = Open<CHomeSettingWnd>();
    EXPECT_EQ(std::string(window->GetNameEdit()->GetText()), c.name.substr(0, c.shown));
    root_->Msg(CHomeSettingWnd::kId, 0, 0);
  }
}

TEST_F(HouseWindows, ApplyingNothingChangedAsksNothing) {
  auto& house = g_HomeDetailMgr.Property();
  house.name = "Home";
  house.privacy = 1;
  CHomeSettingWnd* window = Open<CHomeSettingWnd>();
  EXPECT_EQ(std::string(window->GetPermissionEdit()->GetText()), "需要验证");
  Click(window, window->GetApply(CHomeSettingWnd::kNames));
  window->GetPermissionEdit()->SetText("需要验证");
  // Picks the choice the record already holds, so taking a choice doesn't by itself count as a
  // change.
  window->Msg(kNtChoiceTaken, 1, CtrlParam(window->GetPermissionEdit()));
  Click(window, window->GetApply(CHomeSettingWnd::kPermission));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(HouseRequests(4).empty());
}

TEST_F(HouseWindows, AConfirmedGroupIsSentAndWrittenIntoTheRecord) {
  auto& house = g_HomeDetailMgr.Property();
  house.name = "Home";
  house.intro = "old";
  CHomeSettingWnd* window = Open<CHomeSettingWnd>();
  window->GetNameEdit()->SetText("Cottage");
  Click(window, window->GetApply(CHomeSettingWnd::kNames));
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"你真的决定这样来安排你的小屋吗？"}));
  EXPECT_TRUE(HouseRequests(4).empty());
  // Delivers the confirmation for one group; the third parameter names the group to send.
  window->Msg(CHomeSettingWnd::kId, CHomeSettingWnd::kApply, CHomeSettingWnd::kNames);
  ASSERT_EQ(HouseRequests(4).size(), 1u);
  // Only the changed name is in the body; the untouched introduction of the same group is left
  // out.
  EXPECT_EQ(HouseRequests(4)[0].body, Tlv(1, "Cottage"));
  EXPECT_EQ(house.name, "Cottage");  // before the server answers
  EXPECT_EQ(house.intro, "old");

  window->Msg(kNtChoiceTaken, 2, CtrlParam(window->GetPermissionEdit()));
  window->Msg(CHomeSettingWnd::kId, CHomeSettingWnd::kApply, CHomeSettingWnd::kPermission);
  // Index 1 because the name request is still in the list. The choice's index is what gets sent,
  // as a single byte, and stored.
  EXPECT_EQ(HouseRequests(4)[1].body, Tlv(5, std::string("\x02", 1)));
  EXPECT_EQ(house.privacy, 2);
}

TEST_F(HouseWindows, TheOfflineGroupAlwaysAsksAndTickingSendsAtOnce) {
  CHomeSettingWnd* window = Open<CHomeSettingWnd>();
  CCtrlButtonS* check = window->GetKeepCheck();
  // Nothing was changed, yet this group asks, unlike the names and the permission.
  Click(window, window->GetApply(CHomeSettingWnd::kKeepOffline));
  EXPECT_EQ(Boxes().size(), 1u);
  window->Msg(CHomeSettingWnd::kId, CHomeSettingWnd::kApply, CHomeSettingWnd::kKeepOffline);
  EXPECT_EQ(HouseRequests(4)[0].body, Tlv(31, std::string("\x00", 1)));
  // Click delivers only the notification, so the check's new state has to be set beforehand.
  check->SetState(1);
  Click(window, check);
  EXPECT_EQ(HouseRequests(32).size(), 1u);
  check->SetState(0);
  Click(window, check);
  EXPECT_EQ(HouseRequests(32).size(), 1u);  // unticking waits for the apply button
  g_HomeDetailMgr.Property().keepOffline = 1;
  // The message makes the check follow the record, which now differs from the unticked control.
  window->Msg(CHomeSettingWnd::kId, CHomeSettingWnd::kKeepAliveChanged, 0);
  EXPECT_EQ(check->GetState(), 1);
}

TEST_F(HouseWindows, PasswordButtonsFollowTheRecordAndNeedAHouseOut) {
  CHomeSettingWnd* window = Open<CHomeSettingWnd>();
  EXPECT_EQ(window->GetPasswordButton()->m_nButtonType, 668);
  EXPECT_FALSE(Visible(window->GetRetrieveButton()));
  Click(window, window->GetPasswordButton());
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"你还没有放出自己的小屋"}));
  EXPECT_TRUE(HouseRequests(31).empty());
  g_pSelfData->m_character.m_record.cottageState = kHouse;
  Click(window, window->GetPasswordButton());
  EXPECT_EQ(HouseRequests(31).size(), 1u);
  const std::string tag36 = Tlv(36, std::string("\x01", 1));
  // One parsed item switches the open window's button from 668 to 667 and brings up the retrieve
  // button.
  g_HomeDetailMgr.Property().ParseData(tag36.data(), tag36.size());
  EXPECT_EQ(window->GetPasswordButton()->m_nButtonType, 667);
  ASSERT_TRUE(Visible(window->GetRetrieveButton()));
  Click(window, window->GetRetrieveButton());
  EXPECT_EQ(HouseRequests(35).size(), 1u);
}

TEST_F(HouseWindows, ThePermissionListOffersTheThreeChoices) {
  CHomeSettingWnd* window = Open<CHomeSettingWnd>();
  window->Msg(kNtChoiceFill, 0, CtrlParam(window->GetPermissionEdit()));
  EXPECT_TRUE(SawCommand(kCmdChoicePoper, 1));
  ASSERT_EQ(CEditPoper::GetChoices().size(), 3u);
  // An entry's position is the value stored as privacy, so the order of the list must not change:
  // this one is 2, and the entry for 1 is the text the unchanged-settings test expects.
  EXPECT_EQ(CEditPoper::GetChoices()[2].text, "不允许任何人进入");
}

}  // namespace
}  // namespace housetest
