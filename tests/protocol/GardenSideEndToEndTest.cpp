// The garden's side windows against the scripted game server: the beehive opens on the cell
// list and opens a sealed cell, a research turn runs from its request to the integration, a
// visit list is fetched and a friend visited, the leave words go out as an item list, a tool
// card is bought from the shop list, and the rank tables arrive compressed and lead to a visit.
#include <cstring>
#include <optional>

#include "GardenScript.h"
#include "GardenTables.h"
#include "garden/GardenCellMgr.h"
#include "garden/GardenCellWnd.h"
#include "garden/GardenFriendWnd.h"
#include "garden/GardenMgr.h"
#include "garden/GardenRank.h"
#include "garden/GardenResearchWnd.h"
#include "garden/GardenSetWnd.h"
#include "garden/GardenToolCardWnd.h"
#include "garden/GardenUi.h"
#include "garden/GardenWnd.h"
#include "garden/XmlGardenMgr.h"
#include "net/Tlv.h"
#include "platform/Time.h"
#include "support/ProtocolFixture.h"
#include "support/ProtocolKitScreen.h"
#include "support/WireBytes.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/RadioGroup.h"

using namespace testserver;
using gardenscript::ExpectGarden;

namespace {

using wirebytes::Bytes;

// Builds the body of the 534 reply: 99 records with index 0 to 98. Value initialisation leaves the
// state at 0, and levelNeed 1 lies below the level 20 given to the player in SetUp. The count must
// agree with the 99 in the message header.
std::string SealedCells() {
  std::vector<std::string> records;
  for (WORD i = 0; i < 99; ++i) {
    GardenCellRecord cell{};
    cell.index = i;
    cell.levelNeed = 1;
    records.push_back(Bytes(cell));
  }
  return Records(sizeof(GardenCellRecord), records);
}

// Each text takes two items: item 14 with its number, counted from 1, and item 15 with the bytes,
// without a terminating zero. An empty text still gets its pair, with length 0 in item 15.
std::string LeaveWords(const char* const (&texts)[4]) {
  std::string body;
  for (WORD i = 1; i <= 4; ++i) {
    TlvAppend(body, 14, &i, sizeof i);
    TlvAppend(body, 15, texts[i - 1], std::strlen(texts[i - 1]));
  }
  return body;
}

class GardenSideEndToEnd : public gardenscript::GardenProtocolTest {
 protected:
  // The script sends no whole-garden reply, so the level and gene values are set by hand. The two
  // statics outlive their windows and are put back, because the script expects the rank request
  // and the visit lists starting on tab 0. The screen helper comes last because it needs root_.
  void SetUp() override {
    GardenProtocolTest::SetUp();
    g_pSelfData->m_character.m_record.level = 20;
    g_GardenMgr.m_ownInfo.genePoints = 100;
    g_GardenMgr.m_ownInfo.genePointsPerResearch = 10;
    g_GardenMgr.m_ownInfo.geneFragments = 30;
    CGardenRank::s_bRequested = false;
    CGardenFriendWnd::s_nTab = 0;
    screen_.emplace(*root_);
  }
  void TearDown() override {
    GardenProtocolTest::TearDown();
    screen_.reset();
  }
  // Gives null when there is no garden window, the slot is empty or it holds another type, so a
  // Pump condition can poll it before the window exists.
  template <typename Window>
  Window* Slot(int slot) const {
    return Garden() != nullptr ? dynamic_cast<Window*>(Garden()->GetSlot(slot)) : nullptr;
  }
  // Delivers the click notification straight to the window, without pointer position or hit
  // testing. Steps that depend on where a row lies use screen_ instead.
  static void Click(CControl& window, CControl* sender) { window.Msg(kNtClicked, 0, CtrlParam(sender)); }

  // Optional because it can only be built once the base SetUp has made root_.
  std::optional<ProtocolKitScreen> screen_;
};

// The whole conversation is written down first, and the client actions below must then cause the
// requests in exactly that order. Each Pump waits until a reply has taken effect before the next
// action relies on it.
TEST_F(GardenSideEndToEnd, SideWindowsSendTheirRequestsAndShowTheReplies) {
  LogInAsHero();
  GardenCellRecord opened{};
  opened.index = 5;
  opened.state = 1;
  const BYTE researchBody[20] = {1, 0, 3, 0, 20};
  const BYTE lvlupBody[9] = {3, 0, 1, 6, 0, 5, 0, 0, 0};
  GardenFriendEntry ann{};
  std::strcpy(ann.name, "Ann");
  ann.flags = 2;
  GardenToolCardEntry cards[2] = {{7441, 300, 0}, {7556, 500, 0}};
  // One rank entry of 73 bytes. The zero fill also ends the name copied in at offset 1.
  std::string wealth(73, '\0');
  wealth[0] = 1;
  std::memcpy(&wealth[1], "Rich", 4);
  const char* const words[4] = {"谢谢浇水", "", "", "欢迎"};

  // The explicit length 11 (6 bytes, then the 5 of "water") keeps the embedded zeros; without it
  // the string would end after its first byte.
  Script script{Accept(), ExpectConnect("**acc/Hero/12/20031111/0"),
                SendMessage(MsgHeader{0, 884, 528, 0, 0}, TlvItem(25, std::string("\x01\0\x05\0\0\0water", 11)))};
  script.push_back(ExpectGarden(17, 0, 0));                          // the beehive button
  script.push_back(ExpectGarden(43, 0, 0));
  script.push_back(SendMessage(MsgHeader{0, 884, 534, sizeof(GardenCellRecord), 99}, SealedCells()));
  script.push_back(ExpectGarden(17, 0, 0));                          // the cell window asks for the store
  script.push_back(ExpectGarden(44, 2, 5));                          // open sealed cell 5
  script.push_back(SendMessage(MsgHeader{0, 884, 533, sizeof(GardenCellRecord), 1}, Bytes(opened)));
  script.push_back(ExpectGarden(38, 0, 0));                          // a research turn
  script.push_back(SendMessage(MsgHeader{0, 884, 526, 0, 0}, std::string(reinterpret_cast<const char*>(researchBody), 20)));
  script.push_back(ExpectGarden(46, 1, 0));                          // middle integration
  script.push_back(SendMessage(MsgHeader{0, 884, 527, 0, 0}, std::string(reinterpret_cast<const char*>(lvlupBody), 9)));
  script.push_back(ExpectGarden(11, 0, 0));                          // the visit lists open on tab 0
  script.push_back(ExpectGarden(31, 0, 0));                          // tab 1
  // Here the header gives the count before the record size (1, 17), as 517 does (2, 10); the cell
  // replies 534 and 533 give the size first.
  script.push_back(SendMessage(MsgHeader{0, 884, 523, 1, 17}, Bytes(ann)));
  script.push_back(ExpectGarden(4, 1, 0, std::nullopt));             // the garden's first frame refreshes it
  // No reply follows, so the visit is still pending when the test checks it.
  script.push_back(ExpectGarden(4, 0, 0, "Ann"));                    // double-click visits
  script.push_back(ExpectGarden(41, 0, 0));                          // set-up on page 1
  script.push_back(ExpectGarden(20, 0, 0));
  script.push_back(ExpectGarden(19, 0, 0, LeaveWords(words)));
  script.push_back(ExpectGarden(26, 0, 0));                          // the tool-card shop
  script.push_back(SendMessage(MsgHeader{0, 884, 517, 2, 10}, Records(10, {Bytes(cards[0]), Bytes(cards[1])})));
  // The value must be the id of the second shop entry, so the pointer click in the shop has to
  // select that card and not the first, 7441.
  Step buy = ExpectGarden(27, 0, 0);
  buy.check.value = 7556;
  script.push_back(buy);
  script.push_back(ExpectGarden(25, 0, 0));                          // the ranks
  script.push_back(SendMessage(MsgHeader{0, 884, 516, 0, 0}, Deflated(TlvItem(16, wealth))));
  script.push_back(ExpectGarden(4, 0, 0, "Rich"));
  script.push_back(WaitClose());
  StartServer(script);
  EnterGameStage();
  g_pGameNet->Connect(0, false);
  ASSERT_TRUE(Pump([] { return !g_GardenMgr.m_tasks.empty(); })) << ServerErrors();

  root_->Msg(garden::kGardenWndId, 1, 0);
  CGardenWnd* garden = Garden();
  ASSERT_NE(garden, nullptr);
  // The cell window appears only after the 534 reply, hence the wait for its slot.
  Click(*garden, garden->m_pBeehive);
  ASSERT_TRUE(Pump([&] { return Slot<CGardenCellWnd>(CGardenWnd::kCellSlot) != nullptr; })) << ServerErrors();
  auto* cells = Slot<CGardenCellWnd>(CGardenWnd::kCellSlot);
  Click(*cells, cells->GetSlotButton(5));
  Click(*cells, cells->GetAction(CGardenCellWnd::kOpen));
  ASSERT_TRUE(Pump([] { return g_GardenCellMgr.GetCellState(5) == 1; })) << ServerErrors();
  EXPECT_TRUE(cells->GetAction(CGardenCellWnd::kActivate)->m_bShow);  // the selected slot was refreshed
  cells->OnClickCloseButton();

  Click(*garden, garden->GetOperButton(CGardenWnd::kResearch));
  auto* research = Slot<CGardenResearchWnd>(CGardenWnd::kResearchSlot);
  ASSERT_NE(research, nullptr);
  Click(*research, research->GetStart());
  ASSERT_TRUE(Pump([&] { return research->GetReel(0)->m_bShow != 0 && research->GetKind() == 1; })) << ServerErrors();
  for (int i = 0; i < 3; ++i) Click(*research, research->GetReel(i));
  // Draws only the research window, so the garden's first frame, and the refresh it sends, stays
  // behind the friend list in the script. The limit of 400 frames keeps a reel that doesn't reach
  // state 6 from hanging the test.
  for (int frame = 0; frame < 400 && research->GetReelState(0) != 6; ++frame) research->OnDraw();
  EXPECT_EQ(research->GetReelSymbol(1), 7939);
  Click(*research, research->GetIntegration(CGardenResearchWnd::kMiddle));
  ASSERT_TRUE(Pump([] { return g_GardenMgr.m_plantLvlup[2] == 1; })) << ServerErrors();
  research->OnClickCloseButton();

  Click(*garden, garden->GetFuncButton(CGardenWnd::kFriends));
  auto* friends = Slot<CGardenFriendWnd>(CGardenWnd::kFriendSlot);
  ASSERT_NE(friends, nullptr);
  auto* tabs = static_cast<CCtrlRadioGroup*>(friends->GetSonCtrl(&CCtrlRadioGroup::classCCtrlRadioGroup));
  ASSERT_NE(tabs, nullptr);
  // The notification sent by Click does not change the radio group, so the selected tab is set by
  // hand first; the window then requests list 31.
  tabs->m_nSelected = 1;
  Click(*friends, tabs);
  ASSERT_TRUE(Pump([] { return !g_GardenMgr.m_friends[1].empty(); })) << ServerErrors();
  // This is the garden's first frame and sends the refresh the script expects before Ann's visit.
  // The clock stands still in this test, so the later draws don't bring another ten-second
  // refresh.
  root_->Draw();
  screen_->Pointer().DoubleClickIn(*friends, 30, 59 + 5);
  EXPECT_TRUE(garden->IsVisitPending());

  const CGardenSetWnd::Param page{CGardenSetWnd::kWords};
  root_->Msg(garden::kGardenWndId, garden::kTypeSetUp, reinterpret_cast<LPARAM>(&page));
  auto* setUp = Slot<CGardenSetWnd>(CGardenWnd::kSetSlot);
  ASSERT_NE(setUp, nullptr);
  // The same array feeds the edits and the expected body, so the empty second and third texts must
  // go out as well.
  for (int i = 0; i < 4; ++i) setUp->GetEdit(i)->SetText(words[i]);
  setUp->OnOK();

  root_->Msg(garden::kGardenWndId, garden::kTypeToolCards, CGardenToolCardWnd::kShop);
  auto* shop = Slot<CGardenToolCardWnd>(CGardenWnd::kToolCardSlot);
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(Pump([] { return g_GardenMgr.m_toolCardShop.size() == 2; })) << ServerErrors();
  root_->Draw();
  screen_->Pointer().ClickIn(*shop, 149 + 5, 82 + 5);
  Click(*shop, shop->GetAction());

  Click(*garden, garden->GetFuncButton(CGardenWnd::kRank));
  auto* rank = Slot<CGardenRank>(CGardenWnd::kRankSlot);
  ASSERT_NE(rank, nullptr);
  ASSERT_TRUE(Pump([] { return g_GardenMgr.m_wealthRank.size() == 1; })) << ServerErrors();
  root_->Draw();
  screen_->Pointer().DoubleClickIn(*rank, 100, 92);

  // Closing satisfies the script's last step, WaitClose. Only then can WaitDone succeed, and the
  // error list shows whether any request differed or came out of order.
  g_pGameNet->Close(0);
  ASSERT_TRUE(server_->WaitDone(5000));
  EXPECT_TRUE(server_->Errors().empty()) << ServerErrors();
}

}  // namespace
