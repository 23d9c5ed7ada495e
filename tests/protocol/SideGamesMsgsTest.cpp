// Shops and the mall, arenas, housing and boards, the messenger and the events: each handler's
// routing to its window commands and its managers (or their slots), its bounds and its listed
// edge cases.
#include <cstddef>
#include <cstring>
#include <optional>
#include <functional>

#include "support/MagicViewHelpers.h"
#include "support/ProtocolFixture.h"
#include "events/HundredGridMgr.h"
#include "events/PkBoardMgr.h"
#include "events/TreasureBoxMgr.h"
#include "events/TreasureBoxWnd.h"
#include "events/TreasureGridMgr.h"
#include "gamedata/ItemPrompt.h"
#include "gamedata/PKMgr.h"
#include "housing/Doodad.h"
#include "housing/FlyEffect.h"
#include "housing/FurUpgrade.h"
#include "housing/FurnitureHelpWnd.h"
#include "housing/HomeDetailMgr.h"
#include "housing/HomeHelpMgr.h"
#include "housing/HouseMiscMgr.h"
#include "housing/HouseScene.h"
#include "housing/MouseGameData.h"
#include "items/CtrlGoodIcon.h"
#include "mainwnd/MsgBoxAnswers.h"
#include "trade/TradeHelperNew.h"
#include "hud/TransportPointList.h"
#include "protocol/ArenaLink.h"
#include "support/BareGood.h"
#include "trade/ShopMgr.h"
#include "ui/WindowSAuto.h"
#include "ui/richtext/TextContext.h"
#include "platform/Time.h"
#include "social/FestivalForms.h"
#include "social/TeamWndQ.h"
#include "social/XmasBless.h"
#include "trade/EmbedIE.h"
#include "world/SelfHelper.h"

namespace {

using wirebytes::Bytes;
using wirebytes::U16;
using wirebytes::U32;

// Passes built messages to the handlers and calls the SEND_ functions directly, then compares the
// window commands, recorded requests, message boxes and manager states that result. In Message the
// arguments after the body fill the header: the 32-bit field at +0, then the words at +6, +8 and
// +10. Commands and requests pile up during a test, so the loops clear the list they compare
// before each case. Much of the state lives in global managers that outlast a test; SetUp and
// TearDown clear them, and tests that touch other globals put those back themselves.
class SideGamesMsgs : public ProtocolTest {
 protected:
  void SetUp() override {
    ProtocolTest::SetUp();
    RecordRequests();
    GetShopMgr().Clear();
    Pk().Clear();
  }
  // The base class is torn down last, because the steps before it still reach the arena manager
  // through g_pSelfData and the window slots through root_.
  void TearDown() override {
    CloseMagicView(view_);
    GetShopMgr().Clear();
    GetPkBoardMgr().Clear();
    Pk().Clear();
    CPKMgr::s_nSavedPage = CPKMgr::kNothingSaved;
    ReleaseAuto();
    // A test's clock refers to a local variable of that test, so it must not stay installed for
    // the next one.
    platform::SetTickSource(nullptr);
    g_TreasureBoxMgr = CTreasureBoxMgr{};
    g_TreasureBoxRecMgr.Clear();
    g_TreasureGridMgr = CTreasureGridMgr();
    g_HundredGridMgr = CHundredGridMgr();
    g_FlyEffectList.Clear();
    ClearHouseScene();
    g_HouseMiscMgr.Clear();
    g_HouseTargetData.Clear();
    g_HomeDetailMgr.Property().Clear();
    g_HomeHelpMgr.Clear();
    g_MouseGameData = CMouseGameData{};
    g_FurUpgradeState.ClearResult();
    ProtocolTest::TearDown();
  }
  // Holds a window in the root's slot of an on-demand id, as an open window would be held.
  void HoldAuto(int id) {
    // A failed assertion returns before heldId_ is set, so ReleaseAuto then has nothing to undo.
    // There is one held_ and one id: release the first slot before holding another.
    ASSERT_TRUE(root_->SetAutoWndSlot(id, &held_));
    heldId_ = id;
  }
  // Setting the id back to 0 makes a second call harmless, which matters because both the loops
  // and TearDown call this. The slot must be emptied while held_ still exists, since the root
  // keeps its address.
  void ReleaseAuto() {
    if (heldId_ != 0) root_->SetAutoWndSlot(heldId_, nullptr);
    heldId_ = 0;
  }
  // The shop manager's records whose first four bytes are "AAAA", by merchandise kind (0 the
  // creation terms, 1 the owner's shop, 2 another's shop, 3 the bill).
  static std::vector<int> ShopKindsMarked() {
    // Four times the code of 'A', so the value is the same in either byte order. The bill keeps
    // its date as text and is therefore compared by its prefix instead.
    constexpr DWORD kMarker = 0x41414141;
    const CShopMgr& shops = GetShopMgr();
    std::vector<int> kinds;
    if (shops.m_merData.Get().valueA == kMarker) kinds.push_back(0);
    if (shops.m_simpleData.Get().shopId == kMarker) kinds.push_back(1);
    if (shops.m_shopData.Get().shopId == kMarker) kinds.push_back(2);
    if (shops.m_saleLog.GetDate().starts_with("AAAA")) kinds.push_back(3);
    return kinds;
  }
  static CPKMgr& Pk() { return g_pSelfData->m_pkMgr; }
  // The arena lists whose block carries the NPC number, in the order of the list kinds.
  static std::vector<std::pair<PkList, CStreamBlockBase*>> ArenaLists() {
    using enum PkList;
    // The entries are addresses of the blocks inside the live manager, so UnstampLists changes the
    // real lists through them. The order here is also the order in which ListsStamped reports.
    return {{kSingle, &Pk().m_single}, {kGroup, &Pk().m_group},         {kMatch, &Pk().m_match},
            {kMelee, &Pk().m_room},     {kChallenger, &Pk().m_challenger}, {kScore, &Pk().m_score},
            {kScoreRank, &Pk().m_rank}, {kServerComment, &Pk().m_comment}};
  }
  // The lists that a reader stamped with the NPC number.
  static std::vector<PkList> ListsStamped(WORD npc) {
    // The number looked for must not be 0, since UnstampLists uses 0 for lists that no reader has
    // touched.
    std::vector<PkList> lists;
    for (const auto& [list, block] : ArenaLists())
      if (block->m_wNpcNumber == npc) lists.push_back(list);
    return lists;
  }
  static void UnstampLists() {
    for (const auto& entry : ArenaLists()) entry.second->m_wNpcNumber = 0;
  }
  CCtrlWindowSAuto held_;
  int heldId_ = 0;
  // Filled only by the tests that need magic tables or shows; TearDown hands it to CloseMagicView
  // before the managers are reset.
  std::unique_ptr<CGameWnd> view_;
};

// ---- Shops and the mall ----

TEST_F(SideGamesMsgs, ShopDataFillsPackEightFromItsKindsOffset) {
  // The goods of kind 1 start at byte 88 (4 + 84), those of kind 3 further down at byte 214 (4 +
  // 210). In both layouts one byte stands before each good.
  std::string body = "AAAA" + std::string(84, '\0');
  for (DWORD id = 1; id <= 3; ++id) body += '\x01' + BareGood(id);
  body += "\x01" + BareGood(4).substr(0, 100);  // an incomplete entry ends the list
  // A leftover good beyond the three that arrive: it has to disappear, which shows that the pack
  // is emptied and not merely overwritten from the front.
  CCtrlGoodIcon::FindPackHead(8)[5].SetId(99);
  Handle(Message(693, body, 0, 1));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(CCtrlGoodIcon::FindPackHead(8)[i].Wire().id, static_cast<DWORD>(i + 1));
  EXPECT_TRUE(CCtrlGoodIcon::FindPackHead(8)[3].IsEmpty());
  EXPECT_TRUE(CCtrlGoodIcon::FindPackHead(8)[5].IsEmpty());
  EXPECT_EQ(CCtrlGoodIcon::PackMode(8), 1);
  EXPECT_EQ(ShopKindsMarked(), std::vector<int>{1});
  GetShopMgr().Clear();
  std::string shop = "AAAA" + std::string(210, '\0');
  shop += '\0' + BareGood(7);
  Handle(Message(693, shop, 0, 3));
  EXPECT_EQ(CCtrlGoodIcon::FindPackHead(8)[0].Wire().id, 7u);
  EXPECT_EQ(ShopKindsMarked(), std::vector<int>{2});
  GetShopMgr().Clear();
  Handle(Message(693, shop, 0, 4));  // no such kind
  EXPECT_TRUE(ShopKindsMarked().empty());
  EXPECT_EQ(commands_.back().id, 846);
  EXPECT_EQ(commands_.back().word, 3u);
}

TEST_F(SideGamesMsgs, CreationDataAndBillNeedAZeroHeader) {
  struct Case {
    std::string message;
    std::vector<int> kinds;
  };
  const std::string body = "AAAA" + std::string(20, '\0');  // whole creation terms and a bill's date
  // A 1 is tried for message 437 at +0, +8 and +10 in turn, and for 1205 at +6. None of these may
  // mark a record; only the messages with an all-zero header do.
  const Case cases[] = {{Message(437, body, 1), {}},          {Message(437, body, 0, 0, 1), {}},
                        {Message(437, body, 0, 0, 0, 1), {}}, {Message(437, body), {0}},
                        {Message(1205, body, 0, 1), {}},       {Message(1205, body), {3}}};
  for (const Case& c : cases) {
    // Without this the mark left by an accepted message would still be found in the next case.
    GetShopMgr().Clear();
    Handle(c.message);
    EXPECT_EQ(ShopKindsMarked(), c.kinds) << "case " << &c - cases;
  }
}

TEST_F(SideGamesMsgs, MallTypesAreRefusedWhenTheEntriesExceedTheBody) {
  // The category part, one type of category 3, before the two 160-byte entries the header counts.
  const MallTypeEntry hat{7, "hat"};
  // The two leading bytes are the category, 3, and the number of types that follow for it, 1.
  const std::string types = std::string{3, 1} + std::string(reinterpret_cast<const char*>(&hat), sizeof hat);
  const std::string entries(320, '\0');
  CTradeHelper& mall = GetActiveMall();
  // Cutting types.size() + 1 bytes from the entries makes the whole body 319 bytes long, one less
  // than the 2 * 160 = 320 that the count at +10 calls for. The category part must not be read in
  // that case either.
  Handle(Message(653, types + entries.substr(types.size() + 1), 0, 0, 0, 2));
  EXPECT_EQ(mall.GetTypeCount(3), 0) << "319 bytes cannot hold the entries";
  EXPECT_TRUE(CommandIds().empty());
  // Now the body is types.size() + 320 bytes long. Taking the 320 bytes of entries off its end
  // leaves exactly the category part.
  Handle(Message(653, types + entries, 0, 0, 0, 2));
  ASSERT_EQ(mall.GetTypeCount(3), 1) << "the category part ends where the entries begin";
  EXPECT_EQ(mall.GetTypeEntry(3, 0)->id, 7);
  EXPECT_STREQ(mall.GetTypeEntry(3, 0)->name, "hat");
  mall.PrepareShelf(nullptr, 0, 0);  // the mall forgets its types
}

TEST_F(SideGamesMsgs, ShoppingTokenIsTakenFromTwelveToOneThousandTwentyFourBytes) {
  CEmbedIE* browser = CEmbedIE::GetInstance();
  browser->Reset();
  // An old token is put in first, so that the empty one below can only come from the message.
  browser->SetToken("old", 0, 0, 0);
  Handle(Message(1152, "", 9, 2, 1, 3));
  EXPECT_EQ(browser->GetToken(), "") << "twelve bytes: an empty token";
  EXPECT_EQ(browser->GetUserNumber(), 9u);
  EXPECT_EQ(browser->GetUserSubNumber(), 2) << "+6 is the user sub-number";
  EXPECT_EQ(browser->GetGuidTag(), 3) << "+10 is the tag of the request";
  // The limits count the 12 header bytes: 12 + 1012 is 1,024 and still taken, while 12 + 1013 is
  // 1,025 and leaves the earlier token in place.
  Handle(Message(1152, std::string(1012, 'a'), 0, 0, 1));
  EXPECT_EQ(browser->GetToken().size(), 1012u);
  Handle(Message(1152, std::string(1013, 'a'), 0, 0, 1));
  EXPECT_EQ(browser->GetToken().size(), 1012u) << "over 1,024 bytes: ignored";
  g_pGameControl->SEND_ShoppingGUID("guid", 3, 4);
  ASSERT_FALSE(requests_.empty());
  // The second argument, 3, goes to +10, where an answer carries the tag back, and the third, 4,
  // goes to +6.
  EXPECT_EQ(requests_.back(), Message(1152, "guid", 0, 4, 0, 3));
  browser->Reset();
}

TEST_F(SideGamesMsgs, PurchasePromptIsShownOncePerItemWithinFifteenSeconds) {
  struct Case {
    WORD item;
    std::uint64_t at;
    bool shown;
  };
  // The first prompt starts the clock with item 0; the same item 10 s later is not shown again,
  // 16 s later it is.
  const Case cases[] = {{0, 1000, false}, {5, 2000, true}, {5, 12000, false}, {5, 18000, true}, {6, 18500, true},
                        {0, 20000, true}};
  std::uint64_t now = 0;
  // The clock reads now by reference, so assigning to it in the loop moves the time the handler
  // sees.
  platform::SetTickSource([&] { return now; });
  for (const Case& c : cases) {
    now = c.at;
    commands_.clear();
    Handle(Message(849, "text", 0, c.item));
    EXPECT_EQ(FindCommand(4414) != nullptr, c.shown) << c.item << " at " << c.at;
  }
}

TEST_F(SideGamesMsgs, PurchasePromptTextIsFixedForTheHammersAndCutToTheField) {
  // The record lives for the command only: the observer keeps a copy.
  std::optional<ItemPromptRecord> shown;
  root_->SetCommandObserver([&](int id, WPARAM, LPARAM lParam) {
    if (id == 4414) shown = *reinterpret_cast<const ItemPromptRecord*>(lParam);
  });
  // For item 6002 the text is a fixed one, and the body of the message does not appear in it.
  Handle(Message(849, "ignored", 0, 6002));
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->text.rfind("装备小金锤后", 0), 0u);
  EXPECT_EQ(shown->y, 70);
  // The body has 254 single bytes and then two characters of two bytes each, 258 in all. The cut
  // falls before the first of these characters, so no half of one is left at the end.
  Handle(Message(849, std::string(254, 'a') + "名字", 0, 7));
  EXPECT_EQ(shown->text.size(), 254u);
}

TEST_F(SideGamesMsgs, ShopRequestsHaveTheirBytes) {
  g_pGameData->m_exchangeMenus[0].SetNpcId(321);
  // A name of 256 bytes is refused with -1 and sends nothing, which is why seven requests are
  // expected from the eight calls.
  EXPECT_EQ(g_pGameControl->SEND_Check_Shop_Name(std::string(256, 'a').c_str()), -1);
  g_pGameControl->SEND_Check_Shop_Name("shop");
  g_pGameControl->SEND_Shop_Operate(1, 0x00020003, 4, 5, "ab", 0);
  g_pGameControl->SEND_Query_Shop_List(7, 1, 2, 300);
  g_pGameControl->SEND_Query_Shop(8, 9, 10, 11);
  g_pGameControl->SEND_Submit_Concrete_Item(std::string(1200, 'c').data(), 1200);
  g_pGameControl->SEND_Shop_Item_Operate(5, 1, 2, 3, 4, 6, 7);
  g_pGameControl->SEND_Shop_Item_Operate(5, 1, 1, 3, 4);
  ASSERT_EQ(requests_.size(), 7u);
  EXPECT_EQ(requests_[0], Message(436, "shop", 321));
  // The 32-bit argument 0x00020003 is split into its low word 3 at +6 and its high word 2 at +8.
  // The 4 and 5 share the last word as 4 | 5 << 8, which is 0x0504.
  EXPECT_EQ(requests_[1], Message(692, "ab", 1, 3, 2, 0x0504));
  EXPECT_EQ(requests_[2], Message(1204, {}, 7, 0, 0x0201, 300));
  EXPECT_EQ(requests_[3], Message(1460, {}, 8, 9, 0, 0x0B0A));
  // Of the 1,200 bytes given only 1,000 go out behind the 12-byte header.
  EXPECT_EQ(requests_[4].size(), 1012u);
  // Only the sizes are compared here: 10 bytes follow the header in the longer call and 4 in the
  // shorter one.
  EXPECT_EQ(requests_[5].size(), 22u);
  EXPECT_EQ(requests_[6].size(), 16u);
}

// ---- Arenas ----

TEST_F(SideGamesMsgs, ArenaListRoutesEachSubCodeOnlyWithTheArenaFlag) {
  struct Case {
    int subCode;
    std::vector<int> commands;
    std::vector<PkList> lists;
  };
  using enum PkList;
  // Each row lists the commands in the order they are sent and the lists whose block takes the NPC
  // number. The order counts: sub-codes 1 and 2 use the same three windows in a different order.
  const Case cases[] = {
      {1, {870, 872, 869}, {kSingle}},     {2, {869, 872, 870}, {kGroup}},       {3, {869}, {kGroup}},
      {4, {869, 870, 872}, {}},            {5, {}, {}},                          {6, {873}, {kMelee}},
      {7, {869, 872, 870}, {kMatch}},      {9, {}, {}},
      {8, {869, 872, 870, 871, 873, 804, 882, 824, 871}, {kChallenger}},  // enters the arena
      {10, {869, 872, 870, 871, 873, 804, 882}, {}},                             {11, {}, {kScore}},
      {12, {885}, {kScoreRank}},           {13, {870, 872, 869}, {kSingle}},     {14, {}, {}},
  };
  // Must differ from 0, the value of an unstamped list, or every list would seem to have been
  // read.
  constexpr WORD kNpc = 0x55;
  // The second pass sends the same messages with the flag off and expects no command and no
  // stamped list from any of them.
  for (const bool flag : {true, false}) {
    g_pSelfData->m_helper.SetStatus(8, flag);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.subCode);
      commands_.clear();
      Pk().Clear();
      UnstampLists();
      // Set anew for every case, because leaving the arena, sub-code 10, changes this static
      // value.
      CPKMgr::s_nSavedPage = CPKMgr::kNoShortcutBar;  // no shortcut bar was kept
      Handle(Message(278, "body", 0, static_cast<WORD>(c.subCode), kNpc));
      EXPECT_EQ(CommandIds(), flag ? c.commands : std::vector<int>{});
      EXPECT_EQ(ListsStamped(kNpc), flag ? c.lists : std::vector<PkList>{});
    }
  }
}

TEST_F(SideGamesMsgs, ArenaResultPlaysInArenaStatesAndReadsTheCommentWhenTheKindAsks) {
  struct Case {
    BYTE pkState;
    int d;
    int kind;
    DWORD state;
    bool effect;
    bool comment;
  };
  // Result 1 (a win) plays effect 403 on the own character; result 2 has no effect.
  const Case cases[] = {
      {0, 1, 1, 0, false, false},         {20, 1, 1, 0, true, false},  {21, 1, 1, 0, true, true},
      {23, 2, 1, 0, false, false},        {23, 2, 7, 0, false, true},  {22, 1, 2, 0, true, false},
      {22, 1, 2, 0x200000, true, true},   {24, 1, 1, 0, false, false},
  };
  // The tables hold just one magic, 403, so that a win has something to show without the full
  // description text.
  view_ = OpenMagicView("effect 1 1 4 40 0 0 1 4 1 0\nmagic 403 0 win 0 0 0\nstage 1 1 0\n");
  g_pSelfData->m_character.m_record.id = 7000;
  for (const Case& c : cases) {
    GetMagicShowControl().ClearShows();
    // The arena kind is written after this clear, as it is kept in the comment block of the same
    // manager.
    Pk().Clear();
    Pk().m_comment.m_byOptionFlags = static_cast<BYTE>(c.kind);  // the arena kind of the last comment
    g_pSelfData->m_character.m_record.pkState = c.pkState;
    g_pSelfData->m_character.m_record.state = c.state;
    // The result shares the word with the sub-code: 9 | 1 << 8 is 0x0109, sub-code 9 with result
    // 1.
    Handle(Message(278, "comment", 0, static_cast<WORD>(9 | c.d << 8)));
    // The show is looked up under id 7000, the id given to the own character above.
    const bool played = GetMagicShowControl().FindShowByMask(403, 7000, 0x8000000, nullptr) != nullptr;
    EXPECT_EQ(played, c.effect) << int{c.pkState} << " " << c.d << " " << c.kind;
    EXPECT_EQ(Pk().m_comment.GetCommString() == "comment", c.comment) << int{c.pkState} << " " << c.d << " " << c.kind;
  }
  g_pSelfData->m_character.m_record.id = 0;
}

TEST_F(SideGamesMsgs, LeavingTheArenaRevivesReopensWindow804AndTakesItsValue) {
  CPKMgr::s_nSavedPage = 3;
  // The state is two bits, 0x400000 and 0x200000, plus an unrelated 1. Leaving takes off the two
  // and must keep the 1.
  g_pSelfData->m_character.m_record.state = 0x600001;
  Handle(Message(278, {}, 0, 10));
  EXPECT_EQ(g_pSelfData->m_character.m_record.state, 1u);
  ASSERT_NE(FindCommand(804), nullptr);
  EXPECT_EQ(FindCommand(804)->word, 2u);
  EXPECT_EQ(FindCommand(804)->lParam, 3);
  // The kept value is used up by the command, so it cannot be applied a second time.
  EXPECT_EQ(CPKMgr::s_nSavedPage, CPKMgr::kNothingSaved);
}

TEST_F(SideGamesMsgs, ArenaQueriesGoOnlyWithTheFlagAndInfoOnlyForARange) {
  g_pGameControl->SEND_QueryArena(1, 2, 300, "d", 1);
  g_pGameControl->SEND_PK_Status_Query(3, 4, nullptr, 0);
  g_pGameControl->SEND_AnswerChallenge(5, 6, "e", 1);
  g_pSelfData->m_helper.SetStatus(8, false);
  EXPECT_EQ(g_pGameControl->SEND_QueryArena(1, 2, 3, nullptr, 0), -1);
  EXPECT_EQ(g_pGameControl->SEND_AnswerChallenge(1, 2, nullptr, 0), -1);
  EXPECT_EQ(g_pGameControl->SEND_PK_Status_Query(1, 2, nullptr, 0), -1);
  // The first number has to be below the last: 5 to 5 and 6 to 5 send nothing, and 4 to 5 goes
  // out. With the three queries sent before the flag was switched off that makes four requests.
  g_pGameControl->SEND_Arena_Info(9, 5, 5);
  g_pGameControl->SEND_Arena_Info(9, 6, 5);
  g_pGameControl->SEND_Arena_Info(9, 4, 5);
  ASSERT_EQ(requests_.size(), 4u);
  // Two byte arguments share one word, the first in the low byte: 1 and 2 become 0x0201, as 3 and
  // 4 become 0x0403 and 5 and 6 become 0x0605 below.
  EXPECT_EQ(requests_[0], Message(279, "d", 0, 0x0201, 300));
  EXPECT_EQ(requests_[1], Message(277, {}, 0, 0x0403));
  EXPECT_EQ(requests_[2], Message(281, "e", 0, 0x0605));
  EXPECT_EQ(requests_[3], Message(1304, {}, 9, 4, 5));
}

TEST_F(SideGamesMsgs, ArenaBoardClearedAnswersWithABareRequest) {
  const CPkBoardMgr& board = GetPkBoardMgr();
  Handle(Message(1122, "board", 133));
  EXPECT_EQ(board.GetLiveMessages()->GetParagraphCount(), 0) << "a clear reads nothing";
  Handle(Message(1122, "board", 131));  // a live message
  // Compared after both messages, so the list also shows that the live message sends no request of
  // its own.
  EXPECT_EQ(requests_, std::vector<std::string>{Message(1123)});
  EXPECT_EQ(board.GetLiveMessages()->GetParagraphCount(), 1);
  EXPECT_EQ(CommandIds(), (std::vector<int>{890, 1332, 890, 1332}));
}

// ---- Housing and boards ----

TEST_F(SideGamesMsgs, WishesToLearnReadOnlyWhatTheBodyHolds) {
  struct Case {
    std::string body;
    LPARAM value;
  };
  // The value needs four whole bytes. Two bytes give 0 just like an empty body, and whatever
  // follows the fourth byte does not change the number.
  const Case cases[] = {{"", 0}, {"\x01\x02", 0}, {U32(7), 7}, {U32(8) + '\x01', 8}, {U32(9) + '\0' + "ab", 9}};
  for (const Case& c : cases) {
    commands_.clear();
    Handle(Message(1428, c.body, 0, 22));
    ASSERT_NE(FindCommand(4368), nullptr);
    EXPECT_EQ(FindCommand(4368)->lParam, c.value);
  }
}

TEST_F(SideGamesMsgs, FireplaceTargetsWaitWhileTheTransportWindowIsOpen) {
  Handle(Message(1428, "12", 0, 36));
  EXPECT_EQ(g_HouseTargetData.fireplaceText, "12");
  EXPECT_NE(FindCommand(4376), nullptr);
  // With this slot filled the window counts as open: the next message neither replaces the stored
  // text nor sends a command.
  HoldAuto(4376);
  commands_.clear();
  Handle(Message(1428, "34", 0, 36));
  EXPECT_EQ(g_HouseTargetData.fireplaceText, "12");
  EXPECT_TRUE(commands_.empty());
}

TEST_F(SideGamesMsgs, FireplaceIntroHandsOverThePieceOnlyWhenTheWholeRecordCame) {
  // Kind 4, two unread bytes, then the 68-byte record; anything shorter opens without a piece.
  std::string record(68, '\0');
  record[0] = 7;  // the piece's id
  // The values count the bytes after the kind. In the last one 67 of the record's 68 bytes have
  // come, which is still not enough.
  for (const std::size_t cut : {std::size_t{0}, std::size_t{2}, std::size_t{2 + 40}, std::size_t{2 + 67}}) {
    commands_.clear();
    Handle(Message(1428, U32(4) + std::string("ab") + record.substr(0, cut > 2 ? cut - 2 : 0), 0, 46));
    EXPECT_EQ(CommandIds(), std::vector<int>{4384}) << cut;
  }
  commands_.clear();
  Handle(Message(1428, U32(4) + "ab" + record, 0, 46));
  // The window first gets the kind as its value, then a second command of type 6 with the address
  // of the record.
  ASSERT_EQ(CommandIds(), (std::vector<int>{4384, 4384}));
  EXPECT_EQ(commands_[0].lParam, 4);
  EXPECT_EQ(commands_[1].word, 6u);
  ASSERT_NE(commands_[1].lParam, 0);
  // The address is read after Handle has returned, so the record must stay valid beyond the
  // command that announced it.
  EXPECT_EQ(std::memcmp(reinterpret_cast<const char*>(commands_[1].lParam), record.data(), record.size()), 0);
}

TEST_F(SideGamesMsgs, HouseSubCodesReachTheirManagersAndUnknownOnesNothing) {
  // 3: the property record (item 0 is the house id).
  Handle(Message(1428, testserver::TlvItem(0, U32(12)), 0, 3));
  EXPECT_EQ(g_HomeDetailMgr.Property().houseId, 12u);
  // 10: the repair window's effect list.
  Handle(Message(1428, U32(7), 0, 10));
  EXPECT_EQ(g_HouseMiscMgr.GetFxBuffer(), (std::vector<DWORD>{1, 7}));
  // 26 and 24: card counts; only 24's new cards open the piece's series.
  ASSERT_TRUE(g_HomeHelpMgr.LoadXmlText("<f><series SeriesId=\"4\"><furniture><grade ItemIndex=\"12\"/></furniture></series></f>"));
  // The pointer is taken once and read again after each message: the card counts are updated in
  // place in the loaded series.
  const CFurnitureGrade* grade = g_HomeHelpMgr.FindGradeByItemIndex(12);
  ASSERT_NE(grade, nullptr);
  Handle(Message(1428, U16(12) + U16(3), 0, 26));
  EXPECT_EQ(grade->m_cardNum, 3);
  // Sub-code 26 is sent first because the command list is not cleared in between; after sub-code
  // 24 the window's command would already be there.
  EXPECT_EQ(FindCommand(CFurnitureHelpWnd::kId), nullptr);
  Handle(Message(1428, U16(12) + U16(5), 0, 24));
  EXPECT_EQ(grade->m_cardNum, 5);
  EXPECT_NE(FindCommand(CFurnitureHelpWnd::kId), nullptr);
  // 54 starts the mouse game with both scores, 55 is an exchange of choices.
  Handle(Message(1428, U32(8) + U32(9), 0, 54));
  EXPECT_EQ(g_MouseGameData.playerPoints, 8u);
  EXPECT_EQ(g_MouseGameData.mousePoints, 9u);
  // The body holds four 32-bit numbers. The first is the player's new score, replacing the 8 from
  // the start message, and the last is the mouse's choice.
  Handle(Message(1428, U32(6) + U32(5) + U32(1) + U32(2), 0, 55));
  EXPECT_EQ(g_MouseGameData.playerPoints, 6u);
  EXPECT_EQ(g_MouseGameData.mouseChoice, 2);
  // 56 and 57: the upgrade's gain, plain or doubled.
  Handle(Message(1428, U16(12), 0, 56));
  EXPECT_EQ(g_FurUpgradeState.GetGain(), 12);
  EXPECT_EQ(g_FurUpgradeState.GetResultMode(), CFurUpgradeState::kPlainResult);
  Handle(Message(1428, U16(13), 0, 57));
  EXPECT_EQ(g_FurUpgradeState.GetGain(), 13);
  EXPECT_EQ(g_FurUpgradeState.GetResultMode(), CFurUpgradeState::kDoubledResult);
  commands_.clear();
  for (const WORD code : {58, 99}) Handle(Message(1428, U16(14), 0, code));
  EXPECT_TRUE(commands_.empty());
  // The two unknown codes carry 14, so a gain of 13 shows that their bodies were not taken.
  EXPECT_EQ(g_FurUpgradeState.GetGain(), 13);
}

TEST_F(SideGamesMsgs, HouseSubCodesOpenCloseAndTellTheirOwnWindows) {
  // Each window command a house reply sends: {window, type, value}, in order.
  struct Command {
    int id;
    WPARAM type;
    LPARAM value;
  };
  struct Case {
    WORD subCode;
    std::string body;
    std::vector<Command> commands;
    int open = 0;  // a window the case holds open (the effect lists tell only an open window)
  };
  const std::vector<Command> wishRefresh = {{4367, 6, 0}, {4367, 6, 0}, {4369, 6, 0}};
  // Puts the three refresh commands behind a case's own ones, as they are expected after the
  // commands that open the window.
  auto withWishes = [&](std::vector<Command> first) {
    first.insert(first.end(), wishRefresh.begin(), wishRefresh.end());
    return first;
  };
  // Two bytes are too few for the number of sub-code 30, which then passes 0. The 70000 of
  // sub-code 53 does not fit into 16 bits, so it shows that all four bytes are read. Sub-codes 14,
  // 15 and 17 send the same command type to the same window and differ only in its value: 0, 2 and
  // 1.
  const Case cases[] = {
      {3, {}, withWishes({{4355, 1, 0}, {4355, 8, 0}})},
      {5, {}, withWishes({{4354, 1, 0}, {4354, 8, 0}})},
      {10, U32(1), {{4361, 7, 0}}, 4361},
      {13, U32(1), {{4361, 7, 0}}, 4361},
      {14, U32(1), {{4363, 7, 0}}, 4363},
      {15, U32(1), {{4363, 7, 2}}, 4363},
      {17, U32(1), {{4363, 7, 1}}, 4363},
      {21, {}, {{4367, 0, 0}}},
      {27, {}, {{4366, 1, 0}}},
      {30, U32(41), {{4367, 1, 41}}},
      {30, "\x05\x06", {{4367, 1, 0}}},
      {32, {}, {{4354, 10, 0}}},
      {37, {}, {{4376, 0, 0}}},
      {38, std::string("\x02" "abc", 4), {}},
      {42, {}, {{4378, 0, 0}}},
      {44, {}, {{4377, 1, 0}}},
      {50, U16(9), {{4402, 6, 9}}},
      {53, U32(70000), {{4403, 6, 70000}}},
  };
  for (const Case& c : cases) {
    if (c.open != 0) HoldAuto(c.open);
    commands_.clear();
    Handle(Message(1428, c.body, 0, c.subCode));
    // Released before the checks and the next round, so that a window held for one case is not
    // open for the following ones.
    ReleaseAuto();
    // An assertion and not an expectation, since the loop below indexes both lists with the same
    // number.
    ASSERT_EQ(commands_.size(), c.commands.size()) << c.subCode;
    for (std::size_t i = 0; i < c.commands.size(); ++i) {
      EXPECT_EQ(commands_[i].id, c.commands[i].id) << c.subCode << " #" << i;
      EXPECT_EQ(commands_[i].word, c.commands[i].type) << c.subCode << " #" << i;
      EXPECT_EQ(commands_[i].lParam, c.commands[i].value) << c.subCode << " #" << i;
    }
  }
  // With a house window open the record still refreshes the wish windows but opens nothing.
  HoldAuto(4356);
  // Only the three wish commands are left: the two that sub-code 3 sent to window 4355 in the
  // table above are missing while the slot of 4356 is filled.
  commands_.clear();
  Handle(Message(1428, testserver::TlvItem(0, U32(15)), 0, 3));
  EXPECT_EQ(g_HomeDetailMgr.Property().houseId, 15u);
  EXPECT_EQ(CommandIds(), (std::vector<int>{4367, 4367, 4369}));
}

TEST_F(SideGamesMsgs, BoardOwnerTextsAreReadWithinTheBody) {
  // The title field takes 40 bytes, 5 of text and 35 zeros, and the message begins right behind
  // it.
  std::string body = std::string("title") + std::string(35, '\0') + "message";
  Handle(Message(1413, body));
  ASSERT_EQ(commands_.size(), 3u);
  EXPECT_EQ(commands_[1].text, "title");
  EXPECT_EQ(commands_[2].text, "message");
  commands_.clear();
  // The body is 41 bytes long and the field ends after byte 39, in the middle of the two-byte
  // character. The title drops the whole character, so 39 letters remain.
  Handle(Message(1413, std::string(39, 'a') + "名"));  // the pair at 39-40 does not fit the title
  EXPECT_EQ(commands_[1].text, std::string(39, 'a'));
  EXPECT_EQ(commands_[2].text, "");  // only the pair's second byte is left
}

TEST_F(SideGamesMsgs, BoardAnswerForTheHouseOwnerAndForAnEmptyBoard) {
  CEmbedIE* browser = CEmbedIE::GetInstance();
  browser->Reset();
  g_HomeDetailMgr.Property().houseId = 42;  // the current house's owner
  // No body, but a topic of 5 at +8: that is enough for the board to be kept. With topic 0 and no
  // body, as in the two messages further down, it counts as empty.
  Handle(Message(1409, {}, 42, 0, 5));
  EXPECT_EQ(browser->GetBoardId(), 42);
  EXPECT_EQ(browser->GetBoardTopic(), 5);
  EXPECT_TRUE(browser->IsRequestPending()) << "the own house's board starts the board log-in";
  EXPECT_EQ(browser->GetGuidTag(), CEmbedIE::kGuidBoard);
  browser->Reset();
  std::vector<std::string> lines;
  g_pClientData->m_talkMgr.SetLineObserver([&](const tagTalkLineInfo& info) { lines.push_back(info.text); });
  Handle(Message(1409, {}, 42));
  Handle(Message(1409, {}, 43));
  // The observer writes to the local list of lines and has to be removed before that list goes out
  // of scope.
  g_pClientData->m_talkMgr.SetLineObserver(nullptr);
  EXPECT_EQ(browser->GetBoardId(), 0) << "an empty board is not kept";
  EXPECT_EQ(lines, (std::vector<std::string>{"没有留言。请稍后再试", "牌子的主人还没想好写些什么。请稍后再试"}))
      << "the own house's empty board, then another's";
  // Topic 0 alone does not make a board empty: this answer has a body and a 1 at +6, and it is
  // kept.
  Handle(Message(1409, "\x01text", 43, 1));
  EXPECT_EQ(browser->GetBoardId(), 43);
  EXPECT_EQ(browser->GetBoardTopic(), 0);
  EXPECT_EQ(browser->GetBoardWritable(), 1);
  EXPECT_FALSE(browser->IsRequestPending()) << "another's board starts no log-in";
  browser->Reset();
  EXPECT_EQ(FindCommand(908), nullptr);
  EXPECT_EQ(FindCommand(911), nullptr);
}

TEST_F(SideGamesMsgs, HouseAndBoardRequestsHaveTheirBytes) {
  CEmbedIE* browser = CEmbedIE::GetInstance();
  // Stores board 4 first, so that the 0 expected after the query is a real change.
  browser->SetBBSInfo(4, 5, 1, 0);
  g_pGameControl->SEND_Query_BBS(5, 2);
  EXPECT_EQ(browser->GetBoardId(), 0) << "the query forgets the last board";
  g_pGameControl->SEND_BBS_Post(6, 7, "post");
  g_pGameControl->SEND_BBS_Reply(8, 3, 9, "re");
  // The id is left at 0. SEND_Restaurant writes 886 into the caller's own header and passes the
  // other fields on as they are.
  MsgHeader header{1, 0, 2, 3, 4};
  g_pGameControl->SEND_Restaurant(header, "r", 1);
  EXPECT_EQ(header.id, 886);
  ASSERT_EQ(requests_.size(), 4u);
  EXPECT_EQ(requests_[0], Message(1408, {}, 5, 2));
  EXPECT_EQ(requests_[1], Message(1410, "post", 6, 0, 7));
  EXPECT_EQ(requests_[2], Message(1412, "re", 8, 3, 9));
  EXPECT_EQ(requests_[3], Message(886, "r", 1, 2, 3, 4));
}

// ---- Messenger and token ----

TEST_F(SideGamesMsgs, MessengerMessageHoldsAtMostSeventyEightBytes) {
  const std::string data50(50, 'd');
  const std::string data51(51, 'd');
  EXPECT_EQ(g_pGameControl->SEND_Kebo_Msg("name", data51.data(), data51.size()), -1);
  EXPECT_EQ(g_pGameControl->SEND_Kebo_Msg("", data50.data(), data50.size()), -1);
  EXPECT_EQ(g_pGameControl->SEND_Kebo_Msg("name", data50.data(), 0), -1);
  g_pGameControl->SEND_Kebo_Msg("a-name-longer-than-fifteen", data50.data(), data50.size());
  ASSERT_EQ(requests_.size(), 1u);
  // The largest message is 12 bytes of header, 16 of name and 50 of data. One more byte of data,
  // an empty name or a data length of 0 is refused with -1.
  EXPECT_EQ(requests_[0].size(), 78u);
  // The name field keeps 15 characters and a closing zero, so a longer name is cut and still ends
  // properly.
  EXPECT_EQ(requests_[0].substr(12, 16), std::string("a-name-longer-t") + '\0');
}

TEST_F(SideGamesMsgs, MessengerRelayHandsOnlyKindOneToTheBridge) {
  Handle(Message(2827));
  EXPECT_TRUE(requests_.empty()) << "without the messenger library the state query goes unanswered";
  // A relayed friend request is answered at once with "not logged in", back to its sender.
  g_pGameData->SetCharName("Me");
  const std::string bob = std::string("Bob") + std::string(13, '\0');
  // What follows the kind word in a relayed message: two words, 1 and 0, and then the sender's
  // name in a field of 16 bytes.
  const std::string request = U16(1) + U16(0) + bob;
  Handle(Message(2570, std::string(16, 'n') + U16(2) + request));
  Handle(Message(2570, std::string(16, 'n')));
  EXPECT_TRUE(requests_.empty()) << "another kind, or a message without its kind, reaches nothing";
  Handle(Message(2570, std::string(16, 'n') + U16(1) + request));
  // The answer starts with the sender's name, so it finds its way back, and ends with the own name
  // filled up to 16 bytes. Exactly one request is expected, since the two messages before it sent
  // none.
  EXPECT_EQ(requests_, std::vector<std::string>{Message(2570, bob + U16(1) + U16(0) + U16(0) + "Me" + std::string(14, '\0'))});
}

TEST_F(SideGamesMsgs, TokenChallengeAsksWithTheCodeUpToItsZeroAndIgnoresOneOverSixtyThree) {
  std::string msg = Message(897, std::string(64, '7'));
  // Sets the second byte of the 32-bit header field, which makes the field 0x100. The message asks
  // for an answer only with this mark; the last message of the test leaves it out.
  msg[1] = 1;
  Handle(msg);
  EXPECT_TRUE(TakeBoxes().empty());
  // The code ends at its first zero; a challenge without a body asks with an empty code.
  const std::pair<std::string, std::string> codes[] = {{std::string("12\0", 3) + std::string(70, '7'), "(12)"},
                                                         {"", "()"}};
  for (const auto& [body, shown] : codes) {
    msg = Message(897, body);
    msg[1] = 1;
    Handle(msg);
    const auto boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u) << shown;
    EXPECT_NE(boxes[0].strText.find(shown), std::string::npos) << boxes[0].strText;
  }
  msg = Message(897, "1234");
  msg[1] = 1;
  Handle(msg);
  const auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].strText.find("(1234)"), std::string::npos);
  EXPECT_EQ(boxes[0].nOkCmd, 1606);
  // The box's OK carries 1627 as its value, and under that id the typed answer is run afterwards.
  EXPECT_EQ(boxes[0].nOkValue, 1627);
  // Without the mark in the header no question is expected, only command 923.
  msg = Message(897, "xy");
  Handle(msg);
  EXPECT_EQ(FindCommand(923)->word, 2u);
}

// ---- Events ----

TEST_F(SideGamesMsgs, TreasureBoxSubCodesSetTheirFlagsAndNothingElse) {
  struct Case {
    int subCode;
    BYTE data, result0, result1, pig0, pig1, lr0, lr1;
    std::vector<int> commands;
  };
  std::vector<Case> cases = {
      {1, 1, 0, 0, 0, 0, 0, 0, {}},       {2, 0, 0, 0, 0, 0, 0, 0, {4371}}, {3, 0, 1, 1, 0, 0, 0, 0, {}},
      {4, 0, 0, 1, 0, 0, 0, 0, {}},       {5, 0, 0, 0, 0, 0, 0, 0, {}},     {6, 0, 0, 0, 1, 0, 0, 0, {4388}},
      {7, 0, 0, 0, 0, 0, 0, 0, {4388}},   {10, 0, 0, 0, 0, 0, 0, 0, {4401}}, {11, 0, 0, 0, 0, 0, 1, 0, {4401}},
      {12, 0, 0, 0, 0, 1, 0, 1, {}},      {13, 0, 0, 0, 0, 0, 0, 1, {}},    {20, 1, 0, 0, 0, 0, 0, 0, {}},
  };
  // Adds the codes from 1 to 50 that the table leaves out, 38 beside its 12, with no flag and no
  // command expected. A code that starts to do something unnoticed will fail here.
  for (int code = 1; code <= 50; ++code) {
    const bool listed = std::any_of(cases.begin(), cases.end(), [&](const Case& c) { return c.subCode == code; });
    if (!listed) cases.push_back({code, 0, 0, 0, 0, 0, 0, 0, {}});
  }
  // An empty card of the board (tag 26) and a ranking record (tag 29): the card game's field
  // stream takes the one, yesterday's ranking the other.
  const TreasureBoxRankRecord rank{};
  // Each item is a length byte, a two-byte tag with its low byte first, and the data. The card has
  // length 0 and the record its own size, which therefore has to fit into one byte.
  const std::string body = std::string{'\0', 26, '\0'} + std::string{static_cast<char>(sizeof rank), 29, '\0'} +
                           std::string(reinterpret_cast<const char*>(&rank), sizeof rank);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subCode);
    g_TreasureBoxMgr = CTreasureBoxMgr{};
    g_TreasureBoxRecMgr.Clear();
    commands_.clear();
    Handle(Message(837, body, 0, static_cast<WORD>(c.subCode)));
    const CTreasureBoxMgr& box = g_TreasureBoxMgr;
    EXPECT_EQ(box.m_byDataFlag, c.data);
    EXPECT_EQ(box.m_byResult[0], c.result0);
    EXPECT_EQ(box.m_byResult[1], c.result1);
    EXPECT_EQ(box.m_byPigPlay[0], c.pig0);
    EXPECT_EQ(box.m_byPigPlay[1], c.pig1);
    EXPECT_EQ(box.m_byLeftRight[0], c.lr0);
    EXPECT_EQ(box.m_byLeftRight[1], c.lr1);
    EXPECT_EQ(CommandIds(), c.commands);
    // Codes 23 and 50 are not in the table because they set no flag and send no command, but they
    // do read the card data.
    const bool readsData = c.subCode == 1 || c.subCode == 20 || c.subCode == 23 || c.subCode == 50;
    EXPECT_EQ(box.EntryCount(), readsData ? 1 : 0);
    EXPECT_EQ(g_TreasureBoxRecMgr.GetRecords().size(), c.subCode == 22 ? 1u : 0u);
    // Sub-code 5 shows itself only through an alert text, which is why its row in the table is
    // empty.
    EXPECT_EQ(TakeAlertTexts().size(), c.subCode == 5 ? 1u : 0u);
  }
}

// An absorbed soul (mode 1) or crystal (mode 2) rises from its tile and flies to its panel on
// the screen; other modes start nothing.
TEST_F(SideGamesMsgs, AbsorbedSoulsFlyFromTheirTileToThePanel) {
  view_ = OpenMagicView(datakit::magic::DescriptionText());
  Handle(Message(1430, {}, 0, 3, 4, 1));
  Handle(Message(1430, {}, 0, 5, 6, 2));
  Handle(Message(1430, {}, 0, 5, 6, 3));
  // Three messages, two effects: mode 3 adds nothing to the list.
  ASSERT_EQ(g_FlyEffectList.Count(), 2u);
  const struct {
    int kind;
    float startX, startY, endX, endY;
  } expected[] = {{3, 192, 128, 200, 21}, {2, 320, 192, 252, 37}};
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    // A copy is moved, so the effect in the global list stays at its start.
    CFlyEffect effect = *g_FlyEffectList.At(i);
    EXPECT_EQ(effect.GetKind(), expected[i].kind);
    EXPECT_EQ(effect.GetX(), expected[i].startX);
    EXPECT_EQ(effect.GetY(), expected[i].startY);
    // The view stands at the map's corner: the panel's screen point is the same world point.
    for (int frame = 0; frame < 500 && !effect.IsFinished(); ++frame) effect.Tick(0, 0, 0, 0);
    EXPECT_TRUE(effect.IsFinished());
    EXPECT_EQ(effect.GetX(), expected[i].endX);
    EXPECT_EQ(effect.GetY(), expected[i].endY);
  }
}

// Without the stages in the magic tables a soul starts nothing; the tables name the first
// missing one once.
TEST_F(SideGamesMsgs, ASoulWhoseStagesAreMissingStartsNothing) {
  GetMagicShowControl().LoadDescBuffer(nullptr, 0, "none");
  // Capturing begins after the tables were emptied, so only what the two messages print is
  // compared. Both name the same missing effect, but the line appears once.
  testing::internal::CaptureStdout();
  Handle(Message(1430, {}, 0, 3, 4, 1));
  Handle(Message(1430, {}, 0, 3, 4, 1));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "effect 3947 is not in the magic table: skipped\n");
  EXPECT_EQ(g_FlyEffectList.Count(), 0u);
}

// Rebirth sub-code 6: the own crystal flies from the own row of the team panel to the panel
// point on the screen; without the own row nothing flies.
TEST_F(SideGamesMsgs, TheOwnCrystalFliesFromTheTeamPanel) {
  view_ = OpenMagicView(datakit::magic::DescriptionText());
  // The own row is found by name, so this must equal one of the names added to the team list
  // below.
  std::strcpy(Self().m_record.texts.name, "Hero");
  g_pGameData->m_teamList.Clear();
  Handle(Message(841, {}, 0, 6));
  EXPECT_EQ(g_FlyEffectList.Count(), 0u) << "no team panel";
  for (const char* name : {"Ann", "Hero"}) {
    TeamMemberRecord member{1, 0, 0, {}};
    // The record was zeroed when it was set up, so copying at most one byte less than the field
    // always leaves a closing zero.
    std::strncpy(member.name, name, sizeof member.name - 1);
    g_pGameData->m_teamList.Add(member);
  }
  auto* panel = new CTeamWndQ;
  root_->AddControl(panel, -1);
  ASSERT_TRUE(panel->Create(root_.get(), 0));
  Handle(Message(841, {}, 0, 6));
  ASSERT_EQ(g_FlyEffectList.Count(), 1u);
  CFlyEffect crystal = *g_FlyEffectList.At(0);
  EXPECT_EQ(crystal.GetKind(), 4);
  EXPECT_EQ(crystal.GetX(), panel->m_nScreenX + 40.0f);
  // Ann takes row 0 and Hero row 1, so the start lies one row height further down, plus 17 pixels
  // within the row.
  EXPECT_EQ(crystal.GetY(), panel->m_nScreenY + CTeamWndQ::kRowHeight + 17.0f);
  // Kind 4 flies on the screen whatever the view: it lands on the panel point.
  for (int frame = 0; frame < 500 && !crystal.IsFinished(); ++frame) crystal.Tick(30, 40, 5, 6);
  EXPECT_TRUE(crystal.IsFinished());
  EXPECT_EQ(crystal.GetX(), 252.0f);
  EXPECT_EQ(crystal.GetY(), 37.0f);
  // The team list is not among the things TearDown clears.
  g_pGameData->m_teamList.Clear();
}

TEST_F(SideGamesMsgs, BlessBulletinGoesWholeToItsWindowWhichOpensTenFramesLater) {
  Handle(Message(2068, "bless", 0, 0, 9));
  EXPECT_EQ(CBlessBulletinWnd::GetOffer(), "bless") << "the offer is kept for the window";
  EXPECT_EQ(CBlessBulletinWnd::GetContentLimit(), 9);
  for (int frame = 1; frame <= 10; ++frame) {
    // Checked before each frame runs, so the command may come with the tenth frame and no earlier.
    EXPECT_EQ(FindCommand(4476), nullptr) << frame;
    g_pSelfData->m_helper.ExecuteFrameMsg();
  }
  ASSERT_NE(FindCommand(4476), nullptr);
  EXPECT_EQ(FindCommand(4476)->word, 1u);
}

// The grids read their sub-codes from the header: the hundred grid's board refreshes, the
// treasure grid's pending cell takes its prize.
TEST_F(SideGamesMsgs, TheGridsReadTheirSubCodesFromTheHeader) {
  Handle(Message(256, "grid", 1, 0));
  ASSERT_NE(FindCommand(CHundredGridMgr::kBoardId), nullptr);
  EXPECT_EQ(FindCommand(CHundredGridMgr::kBoardId)->word, static_cast<WPARAM>(CHundredGridMgr::kRefreshAll));
  // The prize message names no cell. The cell clicked last is waiting, and the prize is booked
  // under its number, 5.
  g_TreasureGridMgr.PushClick(5);
  const std::string prize = BareGood(77);
  Handle(Message(1799, std::string{static_cast<char>(prize.size()), 1, '\0'} + prize, 0, 1));
  ASSERT_EQ(g_TreasureGridMgr.GetWon().size(), 1u);
  EXPECT_EQ(g_TreasureGridMgr.GetWon()[0].cell, 5);
  EXPECT_EQ(g_TreasureGridMgr.GetWon()[0].good.Wire().id, 77u);
}

TEST_F(SideGamesMsgs, HouseElementsComeGoAndTakePatches) {
  DoodadRecord record{};
  record.dura = 5;
  Handle(Message(1426, Bytes(&record, sizeof record), 7));
  const CDoodad* piece = g_HouseScene.FindHouseElement(7);
  ASSERT_NE(piece, nullptr);
  // Asked of the misc manager without any call of the test to refresh it: the scene message itself
  // must have updated the lists.
  EXPECT_EQ(g_HouseMiscMgr.Count(CHouseMiscMgr::kHouseList), 1) << "the furniture lists follow the scene";
  Handle(Message(1457, {}, 7));  // no patch
  EXPECT_EQ(piece->GetDura(), 5);
  // A patch is the number of bytes, the offset in the record, and the new bytes: here 2 bytes at
  // the place of dura, set to 0.
  Handle(Message(1457, U16(2) + U16(offsetof(DoodadRecord, dura)) + U16(0), 7));
  EXPECT_EQ(piece->GetDura(), 0);
  EXPECT_EQ(g_HouseMiscMgr.Count(CHouseMiscMgr::kRecycleList), 1) << "a broken piece goes to the recycle list";
  // From here on the pointer to the piece must not be used, since this message takes the piece out
  // of the scene.
  Handle(Message(1427, {}, 7));
  EXPECT_EQ(g_HouseScene.FindHouseElement(7), nullptr);
  EXPECT_EQ(g_HouseMiscMgr.Count(CHouseMiscMgr::kRecycleList), 0);
}

TEST_F(SideGamesMsgs, ChristmasBlessingWithPlusEightOneIsAlwaysTaken) {
  g_XmasBlessMgr.Clear();
  Handle(Message(1109, {}, 0, 0, 2));
  EXPECT_FALSE(g_XmasBlessMgr.IsReceived()) << "a later page before the first is dropped";
  // The page is at +8 and the number of pages at +10. Page 1 opens the series, while the same kind
  // of message with page 2 was dropped just before.
  Handle(Message(1109, {}, 0, 0, 1, 4));
  EXPECT_TRUE(g_XmasBlessMgr.IsReceived());
  EXPECT_EQ(g_XmasBlessMgr.GetCurPage(), 1);
  EXPECT_EQ(g_XmasBlessMgr.GetTotalPages(), 4);
  Handle(Message(1109, {}, 0, 0, 2, 4));
  EXPECT_EQ(g_XmasBlessMgr.GetCurPage(), 2) << "once a page arrived, the later ones are taken";
  g_XmasBlessMgr.Clear();
}

TEST_F(SideGamesMsgs, QuizStartWhileTheQuizIsOpenChangesNothing) {
  Handle(Message(401, {}, 0, 0, 2, 1));
  ASSERT_NE(FindCommand(4472), nullptr);
  // The value combines both words of the header: 2 from +8 in the low half and 1 from +10 in the
  // high half, 65536 + 2.
  EXPECT_EQ(FindCommand(4472)->lParam, 65538);
  HoldAuto(4472);
  commands_.clear();
  Handle(Message(401, {}, 0, 0, 2, 1));
  EXPECT_TRUE(commands_.empty());
  // The open window blocks only another start; sub-code 3 still gets through and sends its
  // command.
  Handle(Message(401, {}, 0, 3));
  EXPECT_EQ(CommandIds(), std::vector<int>{3138});
}

TEST_F(SideGamesMsgs, EventRequestsHaveTheirBytesAndCallersKeepTheId) {
  MsgHeader header{1, 0, 2, 3, 4};
  g_pGameControl->SEND_WanrenDati(header, "q", 1);
  EXPECT_EQ(header.id, 401);
  g_pGameControl->SEND_OperHundredGrid(5, 600);
  g_pGameControl->SEND_TreasureBoxOper(1, 2, 3, 4);
  g_pGameControl->SEND_PigPlayOper(5, 6);
  g_pGameControl->SEND_MagicCrystal(7, 8, "m", 1);
  g_pGameControl->SEND_Progress_Step2(9, nullptr, 0);
  g_pGameControl->SEND_Pet_ByeBye(10);
  g_pGameControl->SEND_Volcano_Team(2, "team", 0);
  ASSERT_EQ(requests_.size(), 8u);
  EXPECT_EQ(requests_[0], Message(401, "q", 1, 2, 3, 4));
  EXPECT_EQ(requests_[1], Message(256, {}, 0, 5, 600));
  // The first two arguments go into the header and the last two into the body as 32-bit numbers.
  // The pig game's request below shares the id 836 but has no body and uses +6 and +8.
  EXPECT_EQ(requests_[2], Message(836, U32(3) + U32(4), 1, 2));
  EXPECT_EQ(requests_[3], Message(836, {}, 0, 5, 6));
  // The arguments change places: the second, 8, fills the 32-bit field and the first, 7, goes to
  // +10.
  EXPECT_EQ(requests_[4], Message(866, "m", 8, 0, 0, 7));
  EXPECT_EQ(requests_[5], Message(838, {}, 0, 9));
  EXPECT_EQ(requests_[6], Message(1425, {}, 0, 0, 10));
  EXPECT_EQ(requests_[7], Message(856, "team", 0, 2));
}

// ---- Message-box answers ----

TEST_F(SideGamesMsgs, GoldTypedIntoTheTradeIsCheckedBeforeItGoes) {
  struct Case {
    const char* input;
    bool sent;
    const char* refusal;
  };
  // Eleven digits and 0 are dropped without a word. 2000 is more than the 1000 the player has, 300
  // is not more than the 300 already offered, and 301 is the first amount that passes.
  const Case cases[] = {{"12345678901", false, nullptr}, {"0", false, nullptr}, {"2000", false, "你没有这么多钱!"},
                        {"300", false, "您放的金币只能比原来多，不能减少，请重新输入："}, {"301", true, nullptr}};
  g_pSelfData->m_character.m_record.money = 1000;
  g_pGameData->m_tradeData.m_nOwnGold = 300;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    requests_.clear();
    BoxAnswer answer;
    answer.id = 1560;
    answer.input = c.input;
    RunBoxAnswer(*root_, BoxAnswerKind::kQueued, answer);
    EXPECT_EQ(requests_.size(), c.sent ? 1u : 0u);
    const auto boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), c.refusal != nullptr ? 1u : 0u);
    if (c.refusal == nullptr) continue;
    EXPECT_EQ(boxes[0].strText, c.refusal);
    // A refusal asks again with the same OK command, so the next typed amount goes through the
    // same checks.
    EXPECT_EQ(boxes[0].nOkCmd, 1560);
  }
  // The request carries the new total, 301, and not the one coin added to the 300.
  EXPECT_EQ(requests_, std::vector<std::string>{Message(1029, {}, 301)});
}

TEST_F(SideGamesMsgs, HouseTeleportAnswersSendTheChosenTargets) {
  CHouseTargetData& targets = g_HouseTargetData;
  targets.chosen.text = "map";
  targets.chosen.second = "fire";
  targets.mapSearch = 1;
  targets.valueX = 3;
  targets.valueY = 4;
  targets.destinationText = "m";
  targets.fireplaceText = "t";
  g_TransportPointList.m_chosen.mapId = 205;
  g_TransportPointList.m_nTargetX = 10;
  g_TransportPointList.m_nTargetY = 20;
  g_TransportPointList.m_bChoosingAllowed = false;
  const auto answer = [&](int id, BoxAnswerKind kind) {
    BoxAnswer box;
    box.id = id;
    RunBoxAnswer(*root_, kind, box);
  };
  answer(1614, BoxAnswerKind::kQueued);
  answer(1616, BoxAnswerKind::kQueued);
  EXPECT_FALSE(g_TransportPointList.m_bChoosingAllowed);
  // With mapSearch at 1 the answer 1616 sent the destination text under 39; with 0 it sends the
  // fireplace text under 34. Both put the two values before the text as 16-bit words.
  targets.mapSearch = 0;
  answer(1616, BoxAnswerKind::kRootOk);
  EXPECT_TRUE(g_TransportPointList.m_bChoosingAllowed);
  answer(1617, BoxAnswerKind::kRootOk);
  answer(1619, BoxAnswerKind::kQueued);
  // Resets the choice by hand, because TearDown clears the house targets but not the transport
  // list.
  g_TransportPointList.m_chosen = {};
  // The sub-code of these requests is at +10, while the replies carry theirs at +6. The last body
  // is written in pieces because a digit right after \0 would be read as part of an octal escape;
  // its 11 bytes are 205, 10 and 20, each with a zero, and a final 0 without one.
  EXPECT_EQ(requests_, (std::vector<std::string>{
                           Message(1428, std::string("map\0fire", 8), 0, 0, 0, 37),
                           Message(1428, U16(3) + U16(4) + "m", 0, 0, 0, 39),
                           Message(1428, U16(3) + U16(4) + "t", 0, 0, 0, 34),
                           Message(1428, {}, 0, 0, 0, 45),
                           Message(1428, std::string("205\0" "10\0" "20\0" "0", 11), 0, 0, 0, 41),
                       }));
}

TEST_F(SideGamesMsgs, RestaurantAnswersSendTheirTextAndRefuseALongName) {
  BoxAnswer answer;
  answer.id = 1629;
  // Fifteen characters are one too many: the name raises the alert and is not sent. The empty
  // input after it sends nothing either, and the 14 characters tried last go out whole.
  answer.input = "123456789012345";
  RunBoxAnswer(*root_, BoxAnswerKind::kQueued, answer);
  EXPECT_EQ(TakeAlertTexts(), std::vector<std::string>{"餐厅名字太长!"});
  answer.input = "";
  RunBoxAnswer(*root_, BoxAnswerKind::kQueued, answer);
  answer.input = "12345678901234";
  RunBoxAnswer(*root_, BoxAnswerKind::kQueued, answer);
  answer.id = 1628;
  answer.word = 77;
  answer.input = "note";
  RunBoxAnswer(*root_, BoxAnswerKind::kQueued, answer);
  EXPECT_EQ(requests_, (std::vector<std::string>{Message(886, "12345678901234", 0, 14),
                                                 Message(886, "note", 77, 10, 5)}));
}

}  // namespace
