// The house magic's windows without a screen: the upgrade windows' requests and alerts, the
// wish windows of owner and visitor, the popularity window's candy and pages, and the
// fireplace's modes and confirmations (the mouse game is played on the kit's pictures in
// MouseGameTest.cpp; the windows' pointer areas in HouseWindowsOnStageTest.cpp).
#include <cstring>
#include <string>

#include "HelpTables.h"
#include "core/ScratchText.h"
#include "gamedata/ExchangeMenu.h"
#include "gamedata/GameData.h"
#include "gamedata/WishMgr.h"
#include "housing/FireplaceTransportWnd.h"
#include "housing/FireplaceWnds.h"
#include "housing/FurUpgrade.h"
#include "housing/FurUpgradeWnds.h"
#include "housing/HousePopularityWnd.h"
#include "housing/MagicWish.h"
#include "housing/MagicWishWnds.h"
#include "net/Tlv.h"
#include "support/FurnitureGood.h"
#include "support/HousingFixture.h"
#include "support/QueuedBoxes.h"
#include "support/WindowTestHelpers.h"
#include "support/WireBytes.h"
#include "support/WishHouse.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/Edit.h"

namespace housetest {
namespace {

using wirebytes::U32s;

// Drives the house windows through messages alone: a test fills the global house state, opens a
// window under the fixture's root, sends it what a control or an answer would bring, and then
// reads what was recorded. Requests are looked up by number with HouseRequests, open and close
// commands with SawCommand, and message boxes with Boxes, which empties the queue so that the next
// check starts fresh. A test closes its own windows before TearDown resets the globals they work
// on. WishWnd builds on the same fixture with a wish table and a filled house.
class HouseMagicWnd : public HousingTest {
 protected:
  void SetUp() override {
    HousingTest::SetUp();
    // The choice list is static and outlives a test, so choices left by an earlier one would show
    // up in GetChoices here.
    CEditPoper::ClearChoice();
  }
  void TearDown() override {
    // These objects are globals, so whatever a test puts in them would still be there for the next
    // one. WithoutATargetTheUpgradeWindowsSendNothing, for instance, sets no target and relies on
    // finding none.
    g_FurUpgradeState.SetTarget(nullptr);
    g_FurUpgradeState.ClearResult();
    g_HouseSearchList.Clear();
    g_HomeDetailMgr.Popularity().Clear();
    g_HouseTargetData.Clear();
    HousingTest::TearDown();
  }
  template <typename Window>
  Window* Open(Window* window, LPARAM param = 0) {
    return OpenUnder(*root_, window, param);
  }
  // The parameter is a copy of the caller's pointer, converted to CControl*, because RemoveControl
  // wants the address of such a pointer. The caller's own variable is therefore left unchanged and
  // must not be used after the call.
  void Close(CControl* window) { root_->RemoveControl(&window); }
  // The texts of the message boxes queued so far, taken out of the queue.
  std::vector<std::string> Boxes() {
    return TakeQueuedTexts();
  }
  // The piece's id is 42, the number that the upgrade requests carry first in their bodies.
  void Target(WORD fengShui = 0, WORD growth = 1000) {
    const CGoodRecord good = UpgradableFurniture(42, fengShui, growth);
    g_FurUpgradeState.SetTarget(&good);
  }
  // The text goes in before the message, so that the window finds it there when it is told of the
  // choice. The index sent along is 0 whatever was chosen.
  static void Choose(CControl* window, CChoiceEdit* edit, const char* text) {
    edit->SetText(text);
    window->Msg(kNtChoiceTaken, 0, CtrlParam(edit));
  }
  // The message goes straight to the window, past any test of pointer position or visibility, so
  // even a hidden button can be "clicked".
  static void Click(CControl* window, CControl* control) { window->Msg(kNtClicked, 0, CtrlParam(control)); }
};

// ---- Upgrade windows ----

TEST_F(HouseMagicWnd, EnergyUpgradeAsksForTheGrowthAndPays) {
  // The house holds 100, so the 500 typed first is too much and the 80 typed later is within
  // reach.
  g_HomeDetailMgr.Property().energy = 100;
  Target();
  auto* window = Open(new CPowerUpgradeWnd);
  // The change is announced by hand in the next line; it is that message which makes the window
  // ask for the predicted growth.
  window->GetEdit()->SetText("500");
  window->Msg(kNtEditChanged, 0, CtrlParam(window->GetEdit()));
  ASSERT_EQ(HouseRequests(50).size(), 1u);
  EXPECT_EQ(HouseRequests(50)[0].body, U32s({42, 500}));
  EXPECT_EQ(window->GetEdit()->m_dwTextColor, 0xFFFF0000u);  // more than the house holds: red, sent all the same
  // Message 6 on the window's own id brings the answer to request 50, here a predicted growth of
  // 250.
  window->Msg(CPowerUpgradeWnd::kId, 6, 250);
  EXPECT_EQ(window->GetPredicted(), 250);
  window->GetEdit()->SetText("80");
  window->Msg(kNtEditEnter, 0, CtrlParam(window->GetEdit()));
  EXPECT_EQ(window->GetEdit()->m_dwTextColor, 0xFFFFFFFFu);
  // OK sends the payment with the piece's id and the typed 80, drops the prediction back to -1 and
  // issues the window's close command. The command is merely recorded, so the test still has to
  // close the window itself.
  Click(window, window->GetOk());
  ASSERT_EQ(HouseRequests(51).size(), 1u);
  EXPECT_EQ(HouseRequests(51)[0].body, U32s({42, 80}));
  EXPECT_EQ(window->GetPredicted(), -1);
  EXPECT_TRUE(SawCommand(CPowerUpgradeWnd::kId, 0));
  Close(window);
}

TEST_F(HouseMagicWnd, WithoutATargetTheUpgradeWindowsSendNothing) {
  auto* power = Open(new CPowerUpgradeWnd);
  // Both ways of sending are tried, the number change and the OK button, with input that would be
  // complete if there were a target.
  power->GetEdit()->SetText("5");
  power->OnNumChange();
  power->OnOk();
  auto* change = Open(new CFurEleChangeWnd);
  Choose(change, change->GetFromEdit(), "木");
  Choose(change, change->GetToEdit(), "火");
  change->OnOk();
  EXPECT_TRUE(requests_.empty());
  Close(power);
  Close(change);
}

TEST_F(HouseMagicWnd, AttributeChangeOffersOneChoicePerLevelAndChecksBothChoices) {
  // The levels are packed three bits apart: element n starts at bit 3 * (n - 1). Wood is element 2
  // and starts at bit 3, fire is element 4 and starts at bit 9, so the value is 16 + 512 = 528.
  // The same element numbers return in request 52 below.
  Target(static_cast<WORD>(2 << 3 | 1 << 9));  // wood 2, fire 1
  auto* window = Open(new CFurEleChangeWnd);
  window->PopFromEleSel();
  std::vector<std::string> choices;
  for (const auto& choice : CEditPoper::GetChoices()) choices.push_back(choice.text);
  EXPECT_EQ(choices, (std::vector<std::string>{"木", "木", "火"}));
  EXPECT_TRUE(SawCommand(kCmdChoicePoper, 1));
  // The list of elements to change into does not depend on the piece's levels: it has five entries
  // although the piece has just two elements.
  window->PopToEleSel();
  EXPECT_EQ(CEditPoper::GetChoices().size(), 5u);
  // With both choices open OK complains about the first one alone; the second is asked for once
  // the first is made.
  window->OnOk();
  EXPECT_EQ(Boxes(), std::vector<std::string>{"请选择好你想改变的属性"});
  Choose(window, window->GetFromEdit(), "木");
  EXPECT_EQ(window->GetFrom(), 2);
  EXPECT_TRUE(HouseRequests(53).empty());  // the cost is asked once both are chosen
  window->OnOk();
  EXPECT_EQ(Boxes(), std::vector<std::string>{"请选择好改变成的属性"});
  Choose(window, window->GetToEdit(), "火");
  ASSERT_EQ(HouseRequests(53).size(), 1u);
  EXPECT_EQ(HouseRequests(53)[0].body, U32s({42}));
  window->Msg(CFurEleChangeWnd::kId, 6, 300);
  EXPECT_EQ(window->GetCost(), 300);
  // The body is the piece's id, the element given up (2) and the element gained (4).
  Click(window, window->GetOk());
  ASSERT_EQ(HouseRequests(52).size(), 1u);
  EXPECT_EQ(HouseRequests(52)[0].body, U32s({42, 2, 4}));
  Close(window);
}

TEST_F(HouseMagicWnd, MouseMenuPagesItsRowsAndClosingClearsTheTarget) {
  Target();
  CExchangeMenu& menu = TalkRecord();
  // The talk record is shared and TearDown above does not touch it, so the test clears it before
  // use and again at the end.
  menu.ClearTalk();
  menu.m_nDisplayMode = 0;
  menu.SetNpcId(77);
  // Eight rows are more than one page of six, so the second page starts at row 6 and holds the
  // last two.
  for (int row = 0; row < 8; ++row) menu.m_textRows.push_back(MenuRow{MenuSegment{"text", ""}});
  auto* window = Open(new CFurUpgradeMainWnd);
  window->Draw();
  EXPECT_TRUE(window->GetNext()->IsVisible());
  EXPECT_FALSE(window->GetPrev()->IsVisible());
  Click(window, window->GetPrev());
  EXPECT_EQ(window->GetFirstRow(), 0);
  Click(window, window->GetNext());
  EXPECT_EQ(window->GetFirstRow(), 6);
  // Message 6 takes the menu back to its first page, as the row counter shows.
  window->Msg(CFurUpgradeMainWnd::kId, 6, 0);
  EXPECT_EQ(window->GetFirstRow(), 0);
  // Closing the menu clears the target.
  window->DoBeforeClose();
  EXPECT_EQ(g_FurUpgradeState.TargetId(), 0u);
  Close(window);
  menu.ClearTalk();
}

TEST_F(HouseMagicWnd, ResultShowsTheGrowthClimbAndClosesAfterFiveSeconds) {
  // The target already has its final growth of 1000. The result of 250 is the whole gain, not
  // doubled again, so the climb starts at 1000 - 250 = 750. It takes two seconds: after one, half
  // the gain is added, 750 + 125 = 875.
  Target(0, 1000);
  g_FurUpgradeState.SetResult(250, CFurUpgradeState::kDoubledResult);
  g_FurUpgradeState.OpenResult();
  EXPECT_TRUE(SawCommand(CFurUpgradeResultWnd::kId, 1));
  auto* window = Open(new CFurUpgradeResultWnd, CFurUpgradeState::kDoubledResult);
  EXPECT_EQ(window->ShownGrowthNow(), 750);
  now_ += 1000;
  EXPECT_EQ(window->ShownGrowthNow(), 875);
  now_ += 1000;
  EXPECT_EQ(window->ShownGrowthNow(), 1000);
  // The clock now stands 4500 after opening, inside the last of the five seconds.
  now_ += 2500;
  window->Draw();
  EXPECT_LT(window->GetAlpha(), 0xFF);  // fading out in the last second
  Close(window);
  EXPECT_EQ(g_FurUpgradeState.GetResultMode(), CFurUpgradeState::kNoResult);
  // The open command from the first OpenResult is still recorded and would hide the fact that the
  // second call issues none.
  commands_.clear();
  g_FurUpgradeState.OpenResult();  // no result: nothing opens
  EXPECT_FALSE(SawCommand(CFurUpgradeResultWnd::kId, 1));
}

// ---- Wish windows ----

class WishWnd : public HouseMagicWnd {
 protected:
  void SetUp() override {
    HouseMagicWnd::SetUp();
    // A fatal failure in SetUp makes the test framework skip the test body, so no wish test runs
    // without its table.
    ASSERT_TRUE(g_WishMgr.LoadXmlText(datakit::MagicWishTable()));
    FillWishHouse(100);
  }
  void TearDown() override {
    // The random ids that the learning test generates are drained one by one as well, until the
    // count reaches 0, so that they do not reach a later test.
    g_WishMgr.Clear();
    while (g_WishMgr.GetRandomIdCount() != 0) g_WishMgr.PopRandomId();
    HouseMagicWnd::TearDown();
  }
  // Entering as kPlayer gives the owner's view, any other name a visitor's. The mode has to be
  // worked out again after entering, and the commands recorded on the way are dropped so that a
  // test sees just its own.
  void Mode(const char* owner) {
    Enter(owner);
    g_HouseMiscMgr.UpdateWndOperPrivacy();
    commands_.clear();
  }
};

TEST_F(WishWnd, AnIconWithoutAWishIgnoresClicks) {
  auto* window = Open(new CMagicWishWnd, 77);
  CCtrlWish* icon = window->GetIcon();
  EXPECT_EQ(icon->GetWishId(), 1);
  EXPECT_TRUE(window->GetUse()->IsVisible());
  // Changing the house data does not touch the open window; the kUpdate message makes it read the
  // wish again and hide the use button.
  g_HomeDetailMgr.Property().wishIds = {0, 0, 0};
  window->Msg(CMagicWishWnd::kId, CMagicWishWnd::kUpdate, 0);
  EXPECT_FALSE(window->GetUse()->IsVisible());
  icon->OnClick(0);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_TRUE(requests_.empty());
  Close(window);
}

TEST_F(WishWnd, TheOwnerUsesTheWishAtOnceWithTheChosenDuration) {
  Mode(kPlayer);
  auto* window = Open(new CMagicWishWnd, 77);
  window->Msg(kNtChoiceTaken, 9, CtrlParam(window->GetDurations()));  // 9 mod 7: multiplier 3
  EXPECT_EQ(window->GetChoice(), 2);
  Click(window, window->GetIcon());
  ASSERT_EQ(HouseRequests(21).size(), 1u);
  // The wish id takes two bytes, low byte first, and the length is given because the literal
  // contains a zero byte. The house id 77 and the multiplier follow, the multiplier being the
  // choice plus one: 2 + 1 = 3.
  std::string expected("\x01\x00", 2);
  expected += U32s({77, 3});
  EXPECT_EQ(HouseRequests(21)[0].body, expected);
  Close(window);
}

TEST_F(WishWnd, VisitorsPayAfterAConfirmationOrAreTurnedAway) {
  Mode("Neighbour");
  auto* window = Open(new CMagicWishWnd, 77);
  g_HomeDetailMgr.Property().visitorsWish = 0;
  window->UseWish();
  EXPECT_EQ(Boxes(), std::vector<std::string>{"此小屋的主人不允许他人使用此小屋的愿望"});
  g_HomeDetailMgr.Property().visitorsWish = 1;
  // With permission given, UseWish still stops at the question; the request leaves when the box's
  // OK comes back as kUse.
  window->UseWish();
  EXPECT_EQ(Boxes(), std::vector<std::string>{"使用本次愿望需要支付8手续费、消耗你小屋中15点能源值，确认使用？"});
  EXPECT_TRUE(requests_.empty());
  window->Msg(CMagicWishWnd::kId, CMagicWishWnd::kUse, 0);  // the confirmation's OK
  EXPECT_EQ(HouseRequests(21).size(), 1u);
  Close(window);
}

TEST_F(WishWnd, ShortEnergyMakesTheLineARedLinkThatAsksForEnergy) {
  auto* window = Open(new CMagicWishWnd, 77);
  EXPECT_EQ(window->GetPowerLine(), "15");
  EXPECT_FALSE(window->IsPowerShort());
  // The wish costs 15, so 14 is the largest amount that falls short.
  g_HomeDetailMgr.Property().wishEnergy = 14;
  window->Msg(CMagicWishWnd::kId, CMagicWishWnd::kPower, 0);
  EXPECT_EQ(window->GetPowerLine(), "15（能源不足）");
  ASSERT_EQ(window->m_linkTexts.size(), 1u);
  EXPECT_EQ(window->m_linkTexts[0].normalColor, 0xFFFF0000u);
  // A click on the link is replayed by sending the window the code and first parameter that the
  // link itself stores.
  window->Msg(window->m_linkTexts[0].code, static_cast<WPARAM>(window->m_linkTexts[0].first), 0);
  ASSERT_EQ(HouseRequests(47).size(), 1u);
  EXPECT_EQ(HouseRequests(47)[0].body, U32s({77}));
  Close(window);
}

TEST_F(WishWnd, SettingsSendOnlyWhatChanged) {
  auto& house = g_HomeDetailMgr.Property();
  house.visitorsWish = 1;
  house.wishFee = 8;
  house.wishFees = 120;
  auto* window = Open(new CMagicWishCfgWnd, 77);
  EXPECT_STREQ(window->GetReceivedEdit()->GetText(), "120");
  window->SendChange();
  ASSERT_EQ(HouseRequests(19).size(), 1u);
  EXPECT_EQ(HouseRequests(19)[0].body, U32s({77}));  // nothing changed: the house value alone
  window->GetFeeEdit()->SetText("20");
  window->GetCheck()->SetState(0);
  window->SendChange();
  ASSERT_EQ(HouseRequests(19).size(), 2u);
  // After the house id come the changed settings, each as a two-byte tag, a two-byte length and
  // the value: tag 0x19 with one byte 0 for the cleared check box, then tag 0x1b with four bytes
  // holding the new fee of 20.
  std::string expected = U32s({77});
  expected += std::string("\x19\x00\x01\x00\x00", 5);
  expected += std::string("\x1b\x00\x04\x00", 4) + U32s({20});
  EXPECT_EQ(HouseRequests(19)[1].body, expected);
  Close(window);
}

TEST_F(WishWnd, LearningIconsCannotBeChosenWhileTheyScroll) {
  g_WishMgr.GenerateRandomId();
  auto* window = Open(new CMagicWishLearnWnd, 77);
  CCtrlWish* icon = window->GetIcon(0);
  if (window->IsScrolling()) {
    Click(window, icon);
    EXPECT_EQ(window->Selected(), nullptr);
  }
  // The bound of 2000 draws turns a scroll that never ends into a failed expectation instead of a
  // hanging test.
  for (int i = 0; i < 2000 && window->IsScrolling(); ++i) window->Draw();
  EXPECT_FALSE(window->IsScrolling());
  Click(window, window->GetIcon(1));
  EXPECT_EQ(window->Selected(), window->GetIcon(1));
  // The wish id in the request is the 3 that comes with this message, written in two bytes before
  // the house id.
  window->Msg(CMagicWishLearnWnd::kId, CMagicWishLearnWnd::kChosen, 3);
  ASSERT_EQ(HouseRequests(23).size(), 1u);
  EXPECT_EQ(HouseRequests(23)[0].body, std::string("\x03\x00", 2) + U32s({77}));
  Close(window);
}

// ---- Popularity ----

TEST_F(HouseMagicWnd, PopularityPagesCandyAndHelp) {
  // The help button leaves its path in the scratch text, which is read back further down, so the
  // buffer must exist first.
  AllocScratchText();
  auto& list = g_HomeDetailMgr.Popularity();
  std::string records;
  for (int i = 0; i < 21; ++i) TlvAppend(records, 0, "Ann", 3);
  list.ParseRecord(records.data(), records.size());
  auto* window = Open(new CHousePopularityWnd);
  EXPECT_EQ(window->GetTab(), 2);
  EXPECT_EQ(window->GetPageCount(), 3);
  EXPECT_TRUE(window->m_linkTexts.empty());  // the ranking has no help
  Click(window, window->GetPrev());
  EXPECT_EQ(window->GetPage(), 0);
  // The 21 records make three pages, numbered 0 to 2; the two clicks too many leave the last page
  // in place, just as Prev did on page 0.
  for (int i = 0; i < 4; ++i) Click(window, window->GetNext());
  EXPECT_EQ(window->GetPage(), 2);
  window->SetTab(0);
  ASSERT_EQ(window->m_linkTexts.size(), 1u);
  window->Msg(CHousePopularityWnd::kId, CHousePopularityWnd::kHelp, 0);
  EXPECT_TRUE(SawCommand(800, 1));
  EXPECT_TRUE(SawCommand(800, 3));
  EXPECT_STREQ(GetScratchText(), "help/homepopular.txt");
  window->SetTab(1);
  // The index counts from 0, so 1 picks the second entry, "2". The body holds tag 0x2c, length 4
  // and the value 2, with no house id in front.
  window->Msg(kNtChoiceTaken, 1, CtrlParam(window->GetCandyEdit()));  // "2"
  ASSERT_EQ(HouseRequests(4).size(), 1u);
  EXPECT_EQ(HouseRequests(4)[0].body, std::string("\x2c\x00\x04\x00\x02\x00\x00\x00", 8));
  Close(window);
}

TEST_F(HouseMagicWnd, AVisitorsPopularityKeepsTheFiguresItOpenedWith) {
  g_HomeDetailMgr.Property().popularity = {5, 6, 7, 8};
  auto* window = Open(new CHousePopularityWnd);  // outside any house: a visitor's view
  // The window took its figures when it opened, so neither the new data nor the change message may
  // alter them.
  g_HomeDetailMgr.Property().popularity = {50, 60, 70, 80};
  window->Msg(CHousePopularityWnd::kId, CHousePopularityWnd::kFiguresChanged, 0);
  EXPECT_EQ(window->Cached(0), 5u);
  Close(window);
}

// ---- Fireplace ----

TEST_F(HouseMagicWnd, FireplaceModesAndConfirmations) {
  g_HouseTargetData.fireplace = 5;
  g_HouseTargetData.fireplaceSecond = 0;
  g_HouseTargetData.fireplaceText = "5";
  g_HouseTargetData.fireplaceName = "home";
  auto* window = Open(new CFireplaceTransportWnd);
  EXPECT_TRUE(CTransportFollow::Get());
  // The flag selects the list, true for transport and false for search. Each is refused with its
  // own text while the cross-map mode is off.
  window->OpenMapList(true);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"只有跨地图传送才能拥有该功能"});
  window->OpenMapList(false);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"只有跨地图搜索才能拥有该功能"});
  // Switching the mode on asks for the map list with a single zero byte and takes the house's own
  // fireplace, 5, as the destination.
  window->SetCrossMap(true);
  ASSERT_EQ(HouseRequests(38).size(), 1u);
  EXPECT_EQ(HouseRequests(38)[0].body, std::string(1, '\0'));
  EXPECT_EQ(g_HouseTargetData.destination, 5);
  EXPECT_EQ(g_HouseTargetData.mapSearch, 1);
  // A name that matches no map leaves the destination as it was.
  window->ChooseMap("nowhere");
  EXPECT_EQ(g_HouseTargetData.destination, 5);
  // Cancelling leaves following switched on; it ends when the window is closed, as the last check
  // shows.
  window->Msg(CFireplaceTransportWnd::kCancel, 0, 0);
  EXPECT_TRUE(CTransportFollow::Get());
  // Back on this map the map list of the other mode is gone.
  const std::string maps("7\0" "3\0" "far", 7);
  // The text is written in pieces because "\0" directly followed by "3" would be read as one octal
  // escape. Its length of 7 is passed along since the zeros inside would cut it short.
  g_HouseTargetData.ParseTargetList(maps.data(), maps.size());
  ASSERT_EQ(g_HouseTargetData.GetTransports().size(), 1u);
  window->SetCrossMap(false);
  EXPECT_EQ(g_HouseTargetData.mapSearch, 0);
  EXPECT_TRUE(g_HouseTargetData.GetTransports().empty());
  Close(window);
  EXPECT_FALSE(CTransportFollow::Get());
}

}  // namespace
}  // namespace housetest
