// The window commands of the feature windows: NPC dialogues and trade, pets and item
// services, social windows, arenas, boards and the token window. Stand-in classes take the
// place of the feature windows that are not part of this program; the calls a row makes on
// its window's class are watched through their hooks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "support/RootKeys.h"
#include "support/HookOverride.h"
#include "support/ProtocolKitScreen.h"
#include "core/HelpElfSwitch.h"
#include "core/ScratchText.h"
#include "gamedata/DataBlocks.h"
#include "login/KelvoWnd.h"
#include "quests/ElfWnd.h"
#include "social/MessageBoardWnd.h"
#include "social/TeamRoomWnd.h"
#include "social/TeamWndQ.h"
#include "world/Character.h"

using namespace mainwndtest;

namespace {

// A stand-in that keeps its creation parameter and a class state (the stored attach offset).
class CTestParamWnd : public CTestFixedWnd {
 public:
  std::uintptr_t m_param = 0;
};

#define TEST_PARAM_WND(Class, Tag)                                      \
  class Class : public CTestParamWnd {                                  \
    DECLARE_TAGCLASS(Class);                                            \
    DECLARE_WINDOWS_STATE()                                             \
                                                                        \
   public:                                                              \
    static CCtrlBaseTag* CreateWithParam(std::uintptr_t param) {        \
      auto* window = new Class;                                         \
      window->m_param = param;                                          \
      return window;                                                    \
    }                                                                   \
    static constexpr const CTagClass& classT = class##Class;            \
  };                                                                    \
  IMPLEMENT_TAGCLASS_PARAM_TAG(Class, CCtrlWindowS, Tag)                \
  IMPLEMENT_WINDOWS_STATE(Class, 0)

TEST_FIXED_WND(CTestNpcWnd, "CNpcWndQ")
TEST_FIXED_WND(CTestNpcWnd2, "CNpcWndQ2")
TEST_FIXED_WND(CTestSingleChallengeWnd, "CSingleChallengeWndS")
TEST_FIXED_WND(CTestArenaEnterWnd, "CArenaEnterWnds")
TEST_FIXED_WND(CTestDrifterRecvWnd, "CDrifterRecvWnd")
TEST_FIXED_WND(CTestTradeWnd, "CTradeWndQ")
TEST_FIXED_WND(CTestMallWnd, "CShoppingMallWnd")
TEST_FIXED_WND(CTestSortWnd, "CVorelSortWndQ")
TEST_FIXED_WND(CTestPuppetScoreWnd, "CPuppetScoreWnd")
TEST_FIXED_WND(CTestYuanBaoBuyWnd, "CYuanBaoBuyWnd")
TEST_FIXED_WND(CTestShopListWnd, "CShopListWndQ")
TEST_FIXED_WND(CTestPetWnd, "CPetWndQ")
TEST_FIXED_WND(CTestPetApendWnd, "CPetApendWndQ")
TEST_FIXED_WND(CTestMailWnd, "CMailInfoWndQ")
TEST_FIXED_WND(CTestEggWnd, "CSendEggWndQ")
TEST_FIXED_WND(CTestPkBoardWnd, "CPkBoardWnd")
TEST_FIXED_WND(CTestJumpItemWnd, "CJumpItemWnd")
TEST_FIXED_WND(CTestMarkWnd, "CMarkWnd")
TEST_FIXED_WND(CTestIntroWnd, "CBUOUIntroduceWnd")
TEST_FIXED_WND(CTestWeddingListWnd, "CWeddingListWnd")
TEST_FIXED_WND(CTestLoveAdWnd, "CLoveAdWnd")
TEST_FIXED_WND(CTestMarketWnd, "CMarketWnd")
TEST_PARAM_WND(CTestNpcTradeQ, "CNpcTradeWndQ")
TEST_PARAM_WND(CTestNpcTradeS, "CNpcTradeWndS")
TEST_PARAM_WND(CTestPetSaleS, "COPetSaleWndS")
// Built from the word and the long, read while it is constructed.
class CTestOtherPetSale : public CTestFixedWnd {
  DECLARE_TAGCLASS(CTestOtherPetSale);

 public:
  static CCtrlBaseTag* CreateWithParam(std::uintptr_t param) {
    auto* window = new CTestOtherPetSale;
    window->m_pair = *reinterpret_cast<const WndParamPair*>(param);
    return window;
  }
  static constexpr const CTagClass& classT = classCTestOtherPetSale;
  WndParamPair m_pair{};
};
IMPLEMENT_TAGCLASS_PARAM_TAG(CTestOtherPetSale, CCtrlWindowS, "COtherPetSaleWndQ")
TEST_PARAM_WND(CTestPetPackWnd, "CPetPackWndQ")
TEST_PARAM_WND(CTestQueryWnd, "CQueryResourceSendWnd")
TEST_PARAM_WND(CTestShopItemWnd, "CShopItemWndQ")
TEST_PARAM_WND(CTestShopOperateWnd, "CShopOperateWndQ")
TEST_PARAM_WND(CTestSingleArenaWnd, "CSingleArenaWndS")
TEST_PARAM_WND(CTestPuppetEffectWnd, "CPuppetEffectWnd")
TEST_PARAM_WND(CTestClothesWnd, "CClothesWnd")
TEST_PARAM_WND(CTestNameCardWnd, "CNameCardWnd")
TEST_FIXED_WND(CTestPetSkillWnd, "CPetSkillWndQ")
TEST_FIXED_WND(CTestPetRunWnd, "CPetRunWnd")
TEST_FIXED_WND(CTestSafePackWnd, "CSafePackWnd")
TEST_FIXED_WND(CTestEditPopWnd, "CEditPopWnd")
TEST_FIXED_WND(CTestMasterWnd, "CLookForMasterWnd")
TEST_FIXED_WND(CTestGroupArenaWnd, "CGroupArenaWndS")
TEST_FIXED_WND(CTestSpectatorWnd, "CArenaOberveListWnd")
TEST_FIXED_WND(CTestPkTeacherWnd, "CPKSkillStudyNPCWndS")
TEST_FIXED_WND(CTestXmasWnd, "CXmasBlessWnd")
TEST_FIXED_WND(CTestWebMallWnd, "CIEShoppingMallWnd")
TEST_PARAM_WND(CTestSafeSubmitWnd, "CSafePackSubmitWnd")
TEST_PARAM_WND(CTestItemPropWnd, "CItemPropWnd")
TEST_PARAM_WND(CTestGuildCreateWnd, "CGuildCreateWndQ")
TEST_PARAM_WND(CTestDrifterSendWnd, "CDrifterSendWnd")
TEST_PARAM_WND(CTestSelPlayerWnd, "CMiscSelPlyWnd")
// Made by their factories (pet services, activities, love pages, notices), not by name.
TEST_PARAM_WND(CTestPetMiscWnd, "test pet service")
TEST_PARAM_WND(CTestFactoryWnd, "test factory window")
// Windows whose rows are plain shapes of the vocabulary.
TEST_FIXED_WND(CTestOtherPetWnd, "COtherPetWndQ")
TEST_FIXED_WND(CTestYuanBaoSaleWnd, "CYuanBaoSaleWnd")
TEST_FIXED_WND(CTestSendItemWnd, "CSendItemWnd")
TEST_FIXED_WND(CTestPetRenameWnd, "CPetRenameWnd")
TEST_FIXED_WND(CTestSafeInfoWnd, "CSafePackInfoWnd")
TEST_FIXED_WND(CTestEmbeddedWebWnd, "CEmbeddedIEWnd")
TEST_FIXED_WND(CTestWebBoardWnd, "CIEBBSWnd")
TEST_FIXED_WND(CTestBoardHelpWnd, "CMessageBoardExplainWnd")
TEST_FIXED_WND(CTestTypeinNameWnd, "CTypeinNameWnd")
TEST_FIXED_WND(CTestVoteResultWnd, "CVoteResultWnd")
TEST_FIXED_WND(CTestCommonListWnd, "CCommonListWnd")
TEST_FIXED_WND(CTestGiftWnd, "CShoppingGiftWnd")
TEST_FIXED_WND(CTestRecruitLoverWnd, "CRecruitLoverWndQ")
TEST_FIXED_WND(CTestLoveTreeWnd, "CLoveTreeWnd")
TEST_FIXED_WND(CTestLoveStockWnd, "CLoveTreeStockWnd")
TEST_FIXED_WND(CTestLoveConsignWnd, "CLoveTreeConsignWnd")
TEST_FIXED_WND(CTestContractWnd, "CDarkContractWnd")
TEST_FIXED_WND(CTestBoardMiscWnd, "CPkBoardMiscWnd")
TEST_FIXED_WND(CTestEventsBoardWnd, "CEventsBoardWnd")
TEST_FIXED_WND(CTestPlayerSearchWnd, "CPlayerSearchWnd")
TEST_FIXED_WND(CTestPuppetRankWnd, "CBuOuRankWnd")
TEST_FIXED_WND(CTestMeleeArenaWnd, "CMeleeArenaWndS")
TEST_FIXED_WND(CTestScoreRankWnd, "CPKScoreRankWnd")
TEST_FIXED_WND(CTestPictureCheckWnd, "CImageIdentifyWndQ")
TEST_FIXED_WND(CTestGuildEditWnd, "CGuildEditWndS")
TEST_FIXED_WND(CTestFriendClubWnd, "CClubWndS_Friend")
TEST_FIXED_WND(CTestMakeAWishWnd, "CMakeAWishWnd")
TEST_FIXED_WND(CTestShopCreateWnd, "CShopCreateWndQ")

template <class T>
T* Open(CMainWnd& root) {
  return static_cast<T*>(root.GetSonCtrl(&T::classT));
}
// A window of the program's own class.
template <class T>
T* OpenReal(CMainWnd& root, const CTagClass* tag) {
  return static_cast<T*>(root.GetSonCtrl(tag));
}

bool Has(const std::vector<int>& ids, int id) { return std::ranges::find(ids, id) != ids.end(); }

class FeatureRows : public RootKeys {
 protected:
  void SetUp() override {
    RootKeys::SetUp();
    EnterGame();
    Clear();
  }
  // A window of a factory with its kind as creation parameter; unknown kinds above 99.
  static CControl* MakeKind(int kind) {
    return kind > 99 ? nullptr : static_cast<CControl*>(CTestFactoryWnd::CreateWithParam(kind));
  }
  static int KindOf(CControl* window) { return static_cast<int>(static_cast<CTestFactoryWnd*>(window)->m_param); }
  std::vector<std::uintptr_t> Sent(WORD id) const {
    std::vector<std::uintptr_t> values;
    for (const SentRequest& r : sent_)
      if (r.id == id) values.push_back(r.at10);
    return values;
  }
};

// ---- NPCs and trade -------------------------------------------------------------------------

TEST_F(FeatureRows, NpcDialogueCloseEndsTheConversation) {
  CExchangeMenu& talk = gameData_->m_exchangeMenus[0];
  int resets = 0;
  FeatureWndCalls().npcReset = [&resets](CControl*) { ++resets; };
  const std::vector<int> npcSide = {781, 782, 844, 848, 845, 846, 843};
  struct Case {
    bool openBefore;
    WPARAM word;
    bool exitSent;
    bool npcSideClosed;
  };
  const Case cases[] = {
      {true, 0, true, true},
      {true, static_cast<WPARAM>(-1), false, false},
      {false, 0, false, true},
  };
  for (const Case& c : cases) {
    if (c.openBefore) root_->Msg(780, 1, 0);
    ASSERT_EQ(Open<CTestNpcWnd>(*root_) != nullptr, c.openBefore);
    Clear();
    talk.SetNpcId(4711);
    root_->Msg(780, c.word, 0);
    EXPECT_EQ(Open<CTestNpcWnd>(*root_), nullptr);
    const std::vector<int> ids = CommandIds();
    EXPECT_EQ(ids[1], 834);
    EXPECT_EQ(ids[2], 874);
    const bool closedNpcSide = std::search(ids.begin(), ids.end(), npcSide.begin(), npcSide.end()) != ids.end();
    EXPECT_EQ(closedNpcSide, c.npcSideClosed) << c.word;
    EXPECT_EQ(sent_.size(), c.exitSent ? 1u : 0u);
    if (c.exitSent) {
      EXPECT_EQ(sent_[0].id, 1011);
      EXPECT_EQ(sent_[0].value, 4711);
      EXPECT_EQ(sent_[0].body, "@exit");
    }
    EXPECT_EQ(talk.GetNpcId(), c.exitSent ? 0 : 4711) << c.word;  // the conversation's end forgets its NPC
  }
  EXPECT_EQ(resets, 2);
}

// Closing an open market returns to the dialogue of the NPC whose list it showed, not to the
// one talked to now; closing none (the NPC windows closed on a map change) addresses nobody.
TEST_F(FeatureRows, ClosingAnOpenMarketAddressesItsNpcAgain) {
  gameData_->m_exchangeMenus[0].m_nMarketNpcId = 4711;
  gameData_->m_exchangeMenus[0].SetNpcId(4712);
  root_->Msg(836, 0, 0);
  EXPECT_TRUE(sent_.empty());
  root_->Msg(836, 1, 0);
  ASSERT_NE(Open<CTestMarketWnd>(*root_), nullptr);
  root_->Msg(836, 0, 0);
  EXPECT_EQ(Open<CTestMarketWnd>(*root_), nullptr);
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].id, 1010);
  EXPECT_EQ(sent_[0].value, 4711);
}

// The second dialogue hangs on the first, is reset on opening and closes with it.
TEST_F(FeatureRows, SecondNpcDialogueHangsOnTheFirst) {
  int resets = 0;
  FeatureWndCalls().npc2Reset = [&resets](CControl*) { ++resets; };
  root_->Msg(780, 1, 0);
  root_->Msg(813, 1, 0);
  CTestNpcWnd* npc = Open<CTestNpcWnd>(*root_);
  CTestNpcWnd2* second = Open<CTestNpcWnd2>(*root_);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->m_pTabHolder, npc);
  EXPECT_EQ(resets, 1);
  root_->Msg(813, 1, 0);  // open: any word closes
  EXPECT_EQ(Open<CTestNpcWnd2>(*root_), nullptr);
  EXPECT_TRUE(npc->m_tabTargets.empty());
  root_->Msg(813, 1, 0);
  root_->Msg(780, 0, 0);
  EXPECT_EQ(Open<CTestNpcWnd2>(*root_), nullptr);
}

// 781 and 782 share the NPC trade window; 781 closes on word 0 and 782 on long 0.
TEST_F(FeatureRows, NpcTradeFormsByCommandWordAndLong) {
  struct Case {
    int id;
    WPARAM word;
    LPARAM lParam;
    const CTagClass* opened;  // null: nothing opens
    std::uintptr_t param;
    int companion;  // 4360 the bag, 797 the pet window
  };
  const Case cases[] = {
      {781, 0, 7, &CTestNpcTradeS::classT, 7, 4360},          // no window: a long opens one
      {781, 4, 0, &CTestNpcTradeS::classT, 0, 4360},          // 652's buy list
      {781, 1, 0x10002, &CTestNpcTradeQ::classT, 10, 4360},   // low half 2: the quick form
      {782, 3, 0, nullptr, 0, 0},                             // long 0 only closes
      {782, 4, 1, &CTestNpcTradeQ::classT, 4, 797},           // the pet form opens the pet window
      {782, 5, 1, &CTestNpcTradeQ::classT, 5, 4360},
  };
  for (const Case& c : cases) {
    root_->Msg(781, 0, 0);
    Clear();
    root_->Msg(c.id, c.word, c.lParam);
    CControl* window = root_->GetSonCtrl(c.opened ? c.opened : &CTestNpcTradeQ::classT);
    if (!c.opened) {
      EXPECT_EQ(window, nullptr) << c.id;
      EXPECT_FALSE(Has(CommandIds(), 4360));
      continue;
    }
    ASSERT_NE(window, nullptr) << c.id << " " << c.word;
    EXPECT_EQ(static_cast<CTestParamWnd*>(window)->m_param, c.param);
    EXPECT_TRUE(Has(CommandIds(), c.companion)) << c.id << " " << c.word;
    EXPECT_FALSE(Has(CommandIds(), c.companion == 797 ? 4360 : 797));
  }
  // An open form stays; 781 (0, l) closes it and does not open again.
  CControl* open = Open<CTestNpcTradeQ>(*root_);
  root_->Msg(782, 6, 1);
  EXPECT_EQ(Open<CTestNpcTradeQ>(*root_), open);
  root_->Msg(781, 0, 7);
  EXPECT_EQ(Open<CTestNpcTradeQ>(*root_), nullptr);
  EXPECT_EQ(Open<CTestNpcTradeS>(*root_), nullptr);
}

// A player trade, an NPC trade and a pet sale exclude each other.
TEST_F(FeatureRows, TradesAndPetSalesExcludeEachOther) {
  root_->Msg(784, 1, 33);
  ASSERT_NE(Open<CTestPetSaleS>(*root_), nullptr);
  EXPECT_EQ(Open<CTestPetSaleS>(*root_)->m_param, 33u);
  root_->Msg(776, 1, 0);
  EXPECT_EQ(Open<CTestPetSaleS>(*root_), nullptr);
  ASSERT_NE(Open<CTestTradeWnd>(*root_), nullptr);

  // The NPC trade ends the player trade with its end request.
  Clear();
  root_->Msg(781, 4, 0);
  EXPECT_EQ(Open<CTestTradeWnd>(*root_), nullptr);
  ASSERT_FALSE(sent_.empty());
  EXPECT_EQ(sent_[0].id, 1028);  // before the bag opens (which asks for its own data)

  // A sale to another player is built from both values and closes the NPC trade.
  root_->Msg(784, 3, 44);
  CTestOtherPetSale* sale = Open<CTestOtherPetSale>(*root_);
  ASSERT_NE(sale, nullptr);
  EXPECT_EQ(Open<CTestNpcTradeS>(*root_), nullptr);
  EXPECT_EQ(sale->m_pair.wParam, 3u);
  EXPECT_EQ(sale->m_pair.lParam, 44);
  root_->Msg(784, 0, 0);
  EXPECT_EQ(Open<CTestOtherPetSale>(*root_), nullptr);
}

TEST_F(FeatureRows, PlayerTradeAndMallExcludeEachOther) {
  bool started = false;
  FeatureWndCalls().tradeStarted = [&started](CControl*) { started = true; };
  root_->Msg(780, 1, 0);
  Clear();
  root_->Msg(776, 1, 0);
  EXPECT_EQ(Open<CTestNpcWnd>(*root_), nullptr);
  ASSERT_NE(Open<CTestTradeWnd>(*root_), nullptr);
  EXPECT_TRUE(started);
  const std::vector<int> ids = CommandIds();
  for (int id : {780, 781, 876, 4360}) EXPECT_TRUE(Has(ids, id)) << id;
  ASSERT_FALSE(sent_.empty());
  EXPECT_EQ(sent_[0].body, "@exit");

  Clear();
  root_->Msg(876, 1, 0);
  EXPECT_EQ(Open<CTestTradeWnd>(*root_), nullptr);
  CTestMallWnd* mall = Open<CTestMallWnd>(*root_);
  ASSERT_NE(mall, nullptr);
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].id, 1028);
  EXPECT_EQ(mall->m_forwarded.size(), 1u);
  root_->Msg(876, 2, 0);
  EXPECT_EQ(Open<CTestMallWnd>(*root_), nullptr);
}

// Shop windows: the list opens and takes the command; the item windows share one member.
TEST_F(FeatureRows, ShopWindowsOpenThenTakeTheCommand) {
  root_->Msg(844, 5, 9);
  CTestShopListWnd* list = Open<CTestShopListWnd>(*root_);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->m_forwarded.size(), 1u);
  EXPECT_EQ(list->m_forwarded[0].lParam, 9);
  root_->Msg(844, 0, 0);
  EXPECT_EQ(Open<CTestShopListWnd>(*root_), nullptr);

  root_->Msg(846, 1, 0);
  ASSERT_NE(Open<CTestShopItemWnd>(*root_), nullptr);
  root_->Msg(846, 2, 0);
  EXPECT_EQ(Open<CTestShopItemWnd>(*root_), nullptr);
  EXPECT_NE(Open<CTestShopOperateWnd>(*root_), nullptr);
  root_->Msg(846, 7, 0);
  EXPECT_EQ(Open<CTestShopOperateWnd>(*root_), nullptr);
}

// ---- Pets and item services ------------------------------------------------------------------

TEST_F(FeatureRows, PetWindowsOpenAndCloseAsAGroup) {
  bool casting = true;
  FeatureWndCalls().petCasting = [&casting](int skill) { return skill == 1 && casting; };
  const HookOverride curPet(RootKeyServices().findCurPet, [](RidePet* pet) {
    pet->objectId = 77;
    return true;
  });
  // The bag without a pet window stands at its own place.
  root_->Msg(796, 1, 0);
  CTestPetPackWnd* bag = Open<CTestPetPackWnd>(*root_);
  ASSERT_NE(bag, nullptr);
  EXPECT_EQ(CTestPetPackWnd::s_classState.savedY, 0);
  EXPECT_EQ(bag->m_pTabHolder, nullptr);

  // The pet window takes the append window and the open bag; the append window hides
  // until the server answers its dates.
  Clear();
  root_->Msg(797, 1, 0);
  CTestPetWnd* pet = Open<CTestPetWnd>(*root_);
  ASSERT_NE(pet, nullptr);
  CTestPetApendWnd* apend = Open<CTestPetApendWnd>(*root_);
  ASSERT_NE(apend, nullptr);
  EXPECT_EQ(apend->m_pTabHolder, pet);
  EXPECT_EQ(bag->m_pTabHolder, pet);
  EXPECT_EQ(CTestPetPackWnd::s_classState.savedY, 390);
  EXPECT_EQ(apend->m_bShow, 0);
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].id, 874);
  root_->Msg(924, 1, 0);
  EXPECT_EQ(apend->m_bShow, 1);

  // A pet service kind: the factory makes it; it hangs at (330, 0) and ends the NPC trade.
  FeatureWndCalls().createPetMiscWnd = [](CControl*, WPARAM word, LPARAM) -> CControl* {
    return word == 0x40 ? static_cast<CControl*>(CTestPetMiscWnd::CreateWithParam(7)) : nullptr;
  };
  root_->Msg(781, 4, 0);
  root_->Msg(796, 0x40, 5);
  CTestPetMiscWnd* service = Open<CTestPetMiscWnd>(*root_);
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(root_->m_pPetMiscWnd, service);
  EXPECT_EQ(service->m_pTabHolder, pet);
  EXPECT_EQ(CTestPetMiscWnd::s_classState.savedX, 330);
  EXPECT_EQ(Open<CTestNpcTradeS>(*root_), nullptr);
  // An unknown kind closes the old service and makes nothing.
  root_->Msg(796, 3, 0);
  EXPECT_EQ(root_->m_pPetMiscWnd, nullptr);
  root_->Msg(796, 0x40, 5);

  // Closing the group stops the casting skill 1 and unhooks the service window.
  Clear();
  root_->Msg(797, 0, 0);
  EXPECT_EQ(Open<CTestPetWnd>(*root_), nullptr);
  EXPECT_EQ(Open<CTestPetApendWnd>(*root_), nullptr);
  EXPECT_EQ(Open<CTestPetPackWnd>(*root_), nullptr);
  ASSERT_NE(root_->m_pPetMiscWnd, nullptr);
  EXPECT_EQ(static_cast<CCtrlWindowS*>(root_->m_pPetMiscWnd)->m_pTabHolder, nullptr);
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].id, 1299);
  EXPECT_EQ(sent_[0].value, 77);
  root_->Msg(796, 0, 0);
  EXPECT_EQ(root_->m_pPetMiscWnd, nullptr);
}

// Item services: one window at a time; a closing window gives its item back first.
TEST_F(FeatureRows, ItemServicesOneAtATimeGiveTheirItemBack) {
  std::vector<std::uintptr_t> returned;
  FeatureWndCalls().returnItem = [&returned](CControl* window) {
    returned.push_back(static_cast<CTestQueryWnd*>(window)->m_param);
  };
  LPARAM param = 0;
  FeatureWndCalls().setQueryParam = [&param](CControl*, LPARAM lParam) { param = lParam; };
  auto kind = [this] {
    CTestQueryWnd* window = Open<CTestQueryWnd>(*root_);
    return window ? static_cast<int>(window->m_param) : -1;
  };
  root_->Msg(886, 1, 1234);
  EXPECT_EQ(kind(), 1);
  EXPECT_EQ(param, 1234);
  root_->Msg(917, 1, 0);  // the cart's purchase closes kind 1
  EXPECT_EQ(kind(), 5);
  EXPECT_EQ(returned, std::vector<std::uintptr_t>{1});
  root_->Msg(917, 1, 0);  // again: the kind-5 window gives its item back and is rebuilt
  EXPECT_EQ(kind(), 5);
  EXPECT_EQ(returned, (std::vector<std::uintptr_t>{1, 5}));
  root_->Msg(917, 2, 0);  // toggle: the open cart window closes
  EXPECT_EQ(kind(), -1);
  root_->Msg(917, 2, 0);
  EXPECT_EQ(kind(), 7);
  root_->Msg(917, 4, 0);  // other words do nothing
  EXPECT_EQ(kind(), 7);

  // Kind 4 shows the long as its text.
  const char text[] = "贺礼";
  root_->Msg(903, 1, reinterpret_cast<LPARAM>(text));
  EXPECT_EQ(kind(), 4);
  EXPECT_STREQ(Open<CTestQueryWnd>(*root_)->GetText(), text);

  // 838: the recipe query opens on long 1 and closes on long 0.
  root_->Msg(838, 0, 1);
  EXPECT_EQ(kind(), 0);
  root_->Msg(838, 0, 1);
  EXPECT_EQ(kind(), 0);
  returned.clear();
  root_->Msg(838, 0, 0);
  EXPECT_EQ(kind(), -1);
  EXPECT_EQ(returned, std::vector<std::uintptr_t>{0});
}

TEST_F(FeatureRows, MailJumpAndClothesCallTheirWindows) {
  std::vector<LPARAM> appended;
  FeatureWndCalls().setAppendItem = [&appended](CControl*, LPARAM lParam) { appended.push_back(lParam); };
  root_->Msg(883, static_cast<WPARAM>(-1), 5);  // -1 never opens
  EXPECT_EQ(Open<CTestMailWnd>(*root_), nullptr);
  root_->Msg(883, 1, 6);  // a long that names no control of the tree attaches nothing
  CControl* mail = Open<CTestMailWnd>(*root_);
  ASSERT_NE(mail, nullptr);
  root_->Msg(883, 1, CtrlParam(mail));  // word 1 keeps it open; a control of the tree is handed on
  EXPECT_EQ(appended, (std::vector<LPARAM>{0, CtrlParam(mail)}));
  root_->Msg(883, 0, 8);
  EXPECT_EQ(Open<CTestMailWnd>(*root_), nullptr);

  // The jump window gets at most the shared buffer.
  AllocScratchText();
  std::size_t handed = 0;
  FeatureWndCalls().jumpAssignData = [&handed](CControl*, const char* data, std::size_t length) {
    EXPECT_EQ(data, GetScratchText());
    handed = length;
  };
  root_->Msg(905, 3, 10);  // closed: nothing
  EXPECT_EQ(handed, 0u);
  root_->Msg(905, 1, 0);
  root_->Msg(905, 3, 10);
  EXPECT_EQ(handed, 10u);
  root_->Msg(905, 3, static_cast<LPARAM>(kScratchTextBytes + 500));
  EXPECT_EQ(handed, kScratchTextBytes);

  // The clothes of the own character are built for nobody (null), another player's for him.
  g_pSelfData->m_character.m_record.id = 1000;
  root_->Msg(904, 1, 1000);
  ASSERT_NE(Open<CTestClothesWnd>(*root_), nullptr);
  EXPECT_EQ(Open<CTestClothesWnd>(*root_)->m_param, 0u);
  root_->Msg(904, 1, 2000);
  EXPECT_EQ(Open<CTestClothesWnd>(*root_)->m_param, 2000u);
}

// ---- Social windows --------------------------------------------------------------------------

TEST_F(FeatureRows, EggMailAndActivityWindows) {
  FeatureWndCalls().createActivityWnd = MakeKind;
  FeatureWndCalls().activityKind = KindOf;
  auto activity = [this] {
    CTestFactoryWnd* window = Open<CTestFactoryWnd>(*root_);
    return window ? static_cast<int>(window->m_param) : -1;
  };
  root_->Msg(834, 5, 0);
  EXPECT_EQ(activity(), 5);
  root_->Msg(834, 5, 0);  // the same kind closes
  EXPECT_EQ(activity(), -1);
  root_->Msg(834, 5, 0);
  root_->Msg(834, 6, 0);  // another kind replaces
  EXPECT_EQ(activity(), 6);
  root_->Msg(834, 100, 0);  // an unknown kind closes and makes nothing
  EXPECT_EQ(activity(), -1);
  root_->Msg(834, 6, 0);
  root_->Msg(834, 1, 0);  // the mail window closes the activity window
  EXPECT_NE(Open<CTestMailWnd>(*root_), nullptr);
  EXPECT_EQ(activity(), -1);
  root_->Msg(834, 0, 0);
  EXPECT_NE(Open<CTestEggWnd>(*root_), nullptr);
  root_->Msg(834, 0, 1);  // a long closes all three
  EXPECT_EQ(Open<CTestEggWnd>(*root_), nullptr);
  EXPECT_EQ(Open<CTestMailWnd>(*root_), nullptr);
}

TEST_F(FeatureRows, LoveWindowsReplaceEachOtherInPlace) {
  FeatureWndCalls().createLoveWnd = MakeKind;
  FeatureWndCalls().loveKind = KindOf;
  root_->Msg(852, 3, 0);
  auto* first = Open<CTestFactoryWnd>(*root_);
  ASSERT_NE(first, nullptr);
  first->MoveScreen(120, 80);
  root_->Msg(852, 3, 2);  // the same kind with long 2 only focuses
  EXPECT_EQ(Open<CTestFactoryWnd>(*root_), first);
  root_->Msg(852, 100, 0);  // an unknown kind leaves the old window
  EXPECT_EQ(Open<CTestFactoryWnd>(*root_), first);
  root_->Msg(852, 4, 0);
  auto* second = Open<CTestFactoryWnd>(*root_);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->m_param, 4u);
  EXPECT_EQ(second->m_nScreenX, 120);
  EXPECT_EQ(second->m_nScreenY, 80);
  root_->Msg(852, 4, 0);  // the same kind closes
  EXPECT_EQ(Open<CTestFactoryWnd>(*root_), nullptr);

  // The second love window opens at the left edge, centred; long 1 closes another kind.
  root_->Msg(853, 2, 0);
  auto* left = Open<CTestFactoryWnd>(*root_);
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->m_nScreenX, 0);
  EXPECT_EQ(left->m_nScreenY, (600 - left->m_nHeight) >> 1);
  root_->Msg(853, 5, 2);  // another kind, long 2: replaced
  EXPECT_EQ(Open<CTestFactoryWnd>(*root_)->m_param, 5u);
  root_->Msg(853, 6, 1);
  EXPECT_EQ(Open<CTestFactoryWnd>(*root_), nullptr);
}

// The mark form reads the server message: its first word the form id, its body the form.
TEST_F(FeatureRows, MarkFormReadsTheMessageOrNothing) {
  struct Data {
    std::string text;
    int length = -1;
    int picks = -1;
    DWORD id = 1;
  } data;
  FeatureWndCalls().markSetWndData = [&data](CControl*, const char* text, int length, int picks, DWORD id) {
    data = {std::string(text, static_cast<std::size_t>(length)), length, picks, id};
  };
  root_->Msg(858, (3u << 16) | 2, 0);  // no message: empty text, id 0
  EXPECT_EQ(data.text, "");
  EXPECT_EQ(data.length, 0);
  EXPECT_EQ(data.picks, 3);
  EXPECT_EQ(data.id, 0u);
  ASSERT_NE(Open<CTestMarkWnd>(*root_), nullptr);

  char message[14] = {};
  const DWORD formId = 4242;
  std::memcpy(message, &formId, sizeof formId);
  message[12] = 'o';
  message[13] = 'k';
  root_->Msg(858, (1u << 16) | 2, reinterpret_cast<LPARAM>(message));  // open: rebuilt
  EXPECT_EQ(data.text, "ok");
  EXPECT_EQ(data.id, 4242u);
  EXPECT_NE(Open<CTestMarkWnd>(*root_), nullptr);
  root_->Msg(858, 0, 0);
  EXPECT_EQ(Open<CTestMarkWnd>(*root_), nullptr);
}

TEST_F(FeatureRows, TeamMembersAndNameCardRequests) {
  std::vector<std::string> entries = {"甲", "乙"};
  bool hasRecord = true;
  FeatureWndServices().teamRoomEntry = [&](std::size_t index, std::string* text) {
    if (!hasRecord || index >= entries.size()) return false;
    *text = entries[index];
    return true;
  };
  root_->Msg(922, 12, 0);  // the third entry of two: nothing
  EXPECT_TRUE(sent_.empty());
  entries.push_back("丙");
  root_->Msg(922, 12, 0);
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].id, 1044);
  EXPECT_EQ(sent_[0].at10, 5);
  EXPECT_EQ(sent_[0].body, "丙");
  hasRecord = false;
  root_->Msg(922, 10, 0);  // no team-room record: nothing
  EXPECT_EQ(sent_.size(), 1u);
  root_->Msg(922, 7, 0);
  root_->Msg(922, 9, 0);
  EXPECT_EQ(Sent(1044), (std::vector<std::uintptr_t>{5, 4, 2}));
  root_->Msg(922, 2, 0);
  CTeamMemberWnd* members = OpenReal<CTeamMemberWnd>(*root_, TAGCLASS(CTeamMemberWnd));
  ASSERT_NE(members, nullptr);
  root_->Msg(922, 5, 0);
  EXPECT_EQ(OpenReal<CTeamMemberWnd>(*root_, TAGCLASS(CTeamMemberWnd)), members) << "word 5 goes to the open window";

  Clear();
  gameData_->SetCharName("Hero");
  root_->Msg(829, 2, 0);
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].id, 74);
  EXPECT_EQ(sent_[0].body, "Hero");
  EXPECT_EQ(Open<CTestNameCardWnd>(*root_), nullptr);
  root_->Msg(829, 3, 0);
  ASSERT_NE(Open<CTestNameCardWnd>(*root_), nullptr);
  EXPECT_EQ(Open<CTestNameCardWnd>(*root_)->m_param, 3u);
  root_->Msg(829, 4, 0);  // above 3: nothing
  EXPECT_NE(Open<CTestNameCardWnd>(*root_), nullptr);
  root_->Msg(829, 0, 0);
  EXPECT_EQ(Open<CTestNameCardWnd>(*root_), nullptr);
}

TEST_F(FeatureRows, TeamWindowOpensWithATeamBehindTheExternalChat) {
  root_->Msg(775, 1, 0);
  EXPECT_EQ(OpenReal<CTeamWndQ>(*root_, TAGCLASS(CTeamWndQ)), nullptr);
  gameData_->m_simpleData.m_teamMemberNames = {"队友"};
  root_->Msg(857, 1, 0);
  CControl* extra = root_->m_pExtraMsgWnd;
  AddRecorder();
  root_->Msg(775, 1, 0);
  CTeamWndQ* team = OpenReal<CTeamWndQ>(*root_, TAGCLASS(CTeamWndQ));
  ASSERT_NE(team, nullptr);
  if (extra) {
    EXPECT_EQ(extra->m_pNext, team);
  }
  root_->Msg(775, 1, 0);
  EXPECT_EQ(OpenReal<CTeamWndQ>(*root_, TAGCLASS(CTeamWndQ)), nullptr);
}

TEST_F(FeatureRows, WeddingListShowsTheLongAsItsText) {
  const char names[] = "新人";
  root_->Msg(913, 1, reinterpret_cast<LPARAM>(names));
  ASSERT_NE(Open<CTestWeddingListWnd>(*root_), nullptr);
  EXPECT_STREQ(Open<CTestWeddingListWnd>(*root_)->GetText(), names);
  root_->Msg(913, 2, 0);
  EXPECT_EQ(Open<CTestWeddingListWnd>(*root_), nullptr);
}

// Rows of the vocabulary with a twist, step by step: (id, word, long) and whether the
// window is open afterwards, with the creation parameter a new window got.
TEST_F(FeatureRows, SmallRowsStepByStep) {
  const HookOverride noPet(RootKeyServices().findCurPet, [](RidePet*) { return false; });
  struct Step {
    int id;
    WPARAM word;
    LPARAM lParam;
    const CTagClass* window;
    bool open;
    std::uintptr_t param = 0;  // checked for parameter windows that are open
  };
  const WPARAM minusOne = static_cast<WPARAM>(-1);
  const Step steps[] = {
      {835, 1, 0, &CTestPetSkillWnd::classT, false},  // no current pet
      {880, 2, 0, &CTestPetRunWnd::classT, false},    // 2 only updates an open window
      {880, 1, 0, &CTestPetRunWnd::classT, true},
      {880, 1, 0, &CTestPetRunWnd::classT, true},
      {880, 0, 0, &CTestPetRunWnd::classT, false},
      {887, 3, 0, &CTestSafePackWnd::classT, false},
      {887, 2, 0, &CTestSafePackWnd::classT, true},
      {887, 2, 0, &CTestSafePackWnd::classT, false},
      {888, 2, 0, &CTestSafeSubmitWnd::classT, true, 2},
      {888, 1, 0, &CTestSafeSubmitWnd::classT, true, 1},
      {888, 3, 0, &CTestSafeSubmitWnd::classT, true, 1},
      {888, 0, 0, &CTestSafeSubmitWnd::classT, false},
      {906, 2, 55, &CTestItemPropWnd::classT, true, 55},
      {906, 1, 66, &CTestItemPropWnd::classT, true, 66},
      {906, 2, 0, &CTestItemPropWnd::classT, false},
      {789, 0, 0, &CTestGuildCreateWnd::classT, false},
      {789, 9, 0, &CTestGuildCreateWnd::classT, true, 9},
      {789, 9, 0, &CTestGuildCreateWnd::classT, false},  // open: any word closes
      {854, 2, 0, &CTestDrifterSendWnd::classT, true, 2},
      {854, 1, 0, &CTestDrifterSendWnd::classT, true, 1},
      {854, 0, 0, &CTestDrifterSendWnd::classT, false},
      {907, 1, 2, &CTestSelPlayerWnd::classT, true, 2},  // the long is the mode
      {907, 1, 5, &CTestSelPlayerWnd::classT, true, 5},  // opened again with the new mode
      {907, 5, 3, &CTestSelPlayerWnd::classT, true, 5},  // another word does nothing
      {907, 0, 0, &CTestSelPlayerWnd::classT, false},
      {860, 1, 0, &CTestEditPopWnd::classT, true},
      {860, 1, 0, &CTestEditPopWnd::classT, false},
      {867, 1, 0, &CTestMasterWnd::classT, true},
      {867, 1, 3, &CTestMasterWnd::classT, true},  // a long keeps it
      {867, 1, 0, &CTestMasterWnd::classT, false},
      {870, 4, 0, &CTestGroupArenaWnd::classT, false},
      {870, 2, 0, &CTestGroupArenaWnd::classT, true},
      {870, 0, 0, &CTestGroupArenaWnd::classT, false},
      {872, 2, 0, &CTestSpectatorWnd::classT, false},
      {872, 1, 0, &CTestSpectatorWnd::classT, true},
      {872, 0, 0, &CTestSpectatorWnd::classT, false},
      {874, minusOne, 0, &CTestPkTeacherWnd::classT, false},  // -1 never opens
      {874, 2, 1, &CTestPkTeacherWnd::classT, true},
      {874, 1, 0, &CTestPkTeacherWnd::classT, true},  // 1 never closes
      {874, minusOne, 0, &CTestPkTeacherWnd::classT, false},
      {879, 1, 0, &CTestXmasWnd::classT, true},
      {879, 2, 0, &CTestXmasWnd::classT, true},
      {879, 0, 0, &CTestXmasWnd::classT, false},
      {911, 3, 0, TAGCLASS(CMessageBoard), false},
      {911, 2, 0, TAGCLASS(CMessageBoard), true},
      {911, 4, 0, TAGCLASS(CMessageBoard), true},
      {911, 2, 0, TAGCLASS(CMessageBoard), false},
  };
  for (const Step& step : steps) {
    root_->Msg(step.id, step.word, step.lParam);
    CControl* window = root_->GetSonCtrl(step.window);
    EXPECT_EQ(window != nullptr, step.open) << step.id << " (" << step.word << ", " << step.lParam << ")";
    if (window && step.param) {
      EXPECT_EQ(static_cast<CTestParamWnd*>(window)->m_param, step.param) << step.id;
    }
  }
}

// The rows that are plain shapes of the vocabulary, each pressed word by word from a closed
// window: whether its window is open afterwards and whether the word built a new one.
TEST_F(FeatureRows, PlainRowsActOnTheirWindowWordByWord) {
  struct Press {
    WPARAM word;
    bool open;
    bool built;
  };
  struct Row {
    int id;
    const CTagClass* window;
    std::vector<Press> presses;
  };
  // The shapes' word sequences from a closed window.
  const std::vector<Press> shapeS = {{3, false, false}, {2, true, true},  {1, true, true},
                                     {3, true, false},  {2, false, false}, {1, true, true}, {0, false, false}};
  const std::vector<Press> shapeO = {{3, false, false}, {1, true, true},  {1, true, false},
                                     {2, false, false}, {2, true, true},  {0, false, false}};
  const std::vector<Press> shapeR = {{3, false, false}, {1, true, true}, {1, true, true}, {2, false, false},
                                     {2, true, true},   {3, true, false}, {0, false, false}};
  const std::vector<Press> shapeT = {{0, true, true}, {5, false, false}, {1, true, true}, {0, false, false}};
  const std::vector<Press> shapeC = {{2, true, true},  {2, true, false}, {1, false, false},
                                     {3, true, true},  {0, false, false}, {1, true, true}, {0, false, false}};
  const std::vector<Press> closeOrReopen = {{2, true, true}, {1, true, true}, {5, true, true}, {0, false, false}};
  const std::vector<Press> closeOrOpen = {{2, true, true}, {1, true, false}, {0, false, false}};
  // Word 1 opens (or focuses) and word 0 closes; the rest do nothing.
  const std::vector<Press> oneOpensZeroCloses = {{2, false, false}, {1, true, true}, {1, true, false},
                                                 {2, true, false},  {0, false, false}};
  const std::vector<Press> closeReopenOnly = {{2, false, false}, {1, true, true}, {1, true, true},
                                              {2, true, false},  {0, false, false}};
  const Row rows[] = {
      {783, &CTestOtherPetWnd::classT, {{1, true, true}, {1, false, false}, {3, true, true}, {3, true, true},
                                        {0, true, true}, {1, false, false}}},
      {842, &CTestYuanBaoSaleWnd::classT, closeOrReopen},
      {843, &CTestShopCreateWnd::classT, closeOrOpen},
      {851, &CTestSendItemWnd::classT, shapeT},
      {881, &CTestPetRenameWnd::classT, oneOpensZeroCloses},
      {889, &CTestSafeInfoWnd::classT, closeReopenOnly},
      {896, &CTestEmbeddedWebWnd::classT, shapeO},
      {909, &CTestWebBoardWnd::classT, shapeO},
      {910, &CTestBoardHelpWnd::classT, shapeR},
      {912, &CTestTypeinNameWnd::classT, shapeS},
      {915, &CTestVoteResultWnd::classT, shapeS},
      {916, &CTestCommonListWnd::classT, shapeS},
      {919, &CTestGiftWnd::classT, shapeS},
      {807, &CTestFriendClubWnd::classT, shapeC},
      {831, &CTestGuildEditWnd::classT, {{3, false, false}, {2, true, true}, {2, true, false}, {1, false, false},
                                         {1, true, true}, {0, false, false}}},
      // Open, only word 0 closes it; closed, every word opens it.
      {839, &CTestRecruitLoverWnd::classT, {{0, true, true}, {5, true, false}, {0, false, false}, {3, true, true},
                                            {0, false, false}}},
      {856, &CTestMakeAWishWnd::classT, {{2, false, false}, {3, true, true}, {1, true, false}, {3, false, false}}},
      {859, &CTestLoveTreeWnd::classT, shapeT},
      {862, &CTestLoveStockWnd::classT, shapeT},
      {863, &CTestLoveConsignWnd::classT, shapeT},
      {877, &CTestContractWnd::classT, {{3, true, true}, {1, true, false}, {0, false, false}}},
      {849, &CTestPictureCheckWnd::classT, oneOpensZeroCloses},
      {873, &CTestMeleeArenaWnd::classT, {{2, false, false}, {1, true, true}, {1, true, true}, {3, true, false},
                                          {2, true, false}, {0, false, false}}},
      {885, &CTestScoreRankWnd::classT, closeReopenOnly},
      {891, &CTestBoardMiscWnd::classT, shapeS},
      {892, &CTestEventsBoardWnd::classT, shapeS},
      {898, &CTestPlayerSearchWnd::classT, shapeS},
      {899, &CTestPuppetRankWnd::classT, shapeS},
  };
  for (const Row& row : rows) {
    for (const Press& press : row.presses) {
      const int before = CTestFixedWnd::s_constructed;
      root_->Msg(row.id, press.word, 0);
      const std::string where = std::to_string(row.id) + " word " + std::to_string(press.word);
      EXPECT_EQ(root_->GetSonCtrl(row.window) != nullptr, press.open) << where;
      EXPECT_EQ(CTestFixedWnd::s_constructed != before, press.built) << where;
    }
    ASSERT_EQ(root_->GetSonCtrl(row.window), nullptr) << row.id << " ends closed";
  }
}

TEST_F(FeatureRows, CallsOnTheirWindowsAfterOpening) {
  std::vector<std::string> calls;
  FeatureWndCalls().petRunUpdate = [&calls](CControl*) { calls.push_back("race"); };
  FeatureWndCalls().sendPackInfo = [&calls](CControl*) { calls.push_back("safe"); };
  FeatureWndCalls().groupArenaSetMode = [&calls](CControl*, int mode) { calls.push_back("mode" + std::to_string(mode)); };
  FeatureWndCalls().pkSkillSetFlag = [&calls](CControl*, bool flag) { calls.push_back(flag ? "flag1" : "flag0"); };
  FeatureWndCalls().xmasUpdate = [&calls](CControl*) { calls.push_back("xmas"); };
  FeatureWndCalls().editPopSetTipText = [&calls](CControl*, WPARAM w, LPARAM) { calls.push_back("tip" + std::to_string(w)); };
  FeatureWndCalls().lookForMasterSetType = [&calls](CControl*, WPARAM w) { calls.push_back("type" + std::to_string(w)); };
  FeatureWndCalls().boardSetTitleText = [&calls](CControl*, const char* text) { calls.push_back(text); };
  FeatureWndCalls().loveAdSetBoardInfo = [&calls](CControl* window, LPARAM) {
    calls.push_back(window->m_pParent ? "board late" : "board");  // before it is created
  };
  const char title[] = "title";
  root_->Msg(880, 1, 0);
  root_->Msg(880, 2, 0);
  root_->Msg(887, 1, 0);
  root_->Msg(887, 0, 0);
  root_->Msg(887, 2, 0);  // the toggle opens the closed box without a report...
  root_->Msg(887, 2, 0);  // ...and reports before it closes the open one
  root_->Msg(870, 2, 0);
  root_->Msg(874, 1, 5);
  root_->Msg(879, 1, 0);
  root_->Msg(860, 7, 0);
  root_->Msg(867, 4, 0);
  root_->Msg(911, 1, 0);
  root_->Msg(911, 3, reinterpret_cast<LPARAM>(title));
  root_->Msg(908, 1, 3);
  EXPECT_NE(Open<CTestLoveAdWnd>(*root_), nullptr);
  // 880 refreshes the pet list both when it opens it (1) and when it updates it (2).
  EXPECT_EQ(calls, (std::vector<std::string>{"race", "race", "safe", "safe", "mode2", "flag1", "xmas", "tip7", "type4", "title",
                                             "board"}));

  // The web mall hangs on the item mall while both are open.
  root_->Msg(876, 1, 0);
  root_->Msg(897, 1, 0);
  CTestWebMallWnd* web = Open<CTestWebMallWnd>(*root_);
  ASSERT_NE(web, nullptr);
  EXPECT_EQ(web->m_pTabHolder, Open<CTestMallWnd>(*root_));
  root_->Msg(897, 0, 0);
  EXPECT_EQ(Open<CTestWebMallWnd>(*root_), nullptr);
  EXPECT_TRUE(Open<CTestMallWnd>(*root_)->m_tabTargets.empty());
}

// ---- Arenas, boards and the token window -----------------------------------------------------

TEST_F(FeatureRows, ArenaWindowsShareOneSlot) {
  int refreshed = 0;
  FeatureWndCalls().arenaRefresh = [&refreshed](CControl*) { ++refreshed; };
  root_->Msg(871, 1, 0);
  ASSERT_NE(Open<CTestSingleChallengeWnd>(*root_), nullptr);
  root_->Msg(871, 4, 0);
  EXPECT_EQ(Open<CTestSingleChallengeWnd>(*root_), nullptr);
  EXPECT_NE(Open<CTestArenaEnterWnd>(*root_), nullptr);
  root_->Msg(871, 6, 0);
  EXPECT_EQ(refreshed, 1);
  root_->Msg(871, 7, 0);
  EXPECT_NE(Open<CTestArenaEnterWnd>(*root_), nullptr);
  // 869 (3, 0) is 871 (2, 0): the single arena in the arena slot.
  root_->Msg(869, 3, 0);
  EXPECT_EQ(Open<CTestArenaEnterWnd>(*root_), nullptr);
  ASSERT_NE(Open<CTestSingleArenaWnd>(*root_), nullptr);
  EXPECT_EQ(Open<CTestSingleArenaWnd>(*root_)->m_param, 3u);
  root_->Msg(871, 0, 0);
  EXPECT_EQ(Open<CTestSingleArenaWnd>(*root_), nullptr);
  root_->Msg(869, 4, 0);
  EXPECT_EQ(Open<CTestSingleArenaWnd>(*root_)->m_param, 4u);
  root_->Msg(869, 5, 0);
  EXPECT_EQ(refreshed, 2);
}

// Plain rows by shape and stage, and the rows that refuse to build a window.
TEST_F(FeatureRows, FeatureRowsByShapeStageAndGuard) {
  root_->LeaveStage();
  root_->Msg(841, 1, 0);  // not in the game
  EXPECT_EQ(Open<CTestYuanBaoBuyWnd>(*root_), nullptr);
  EnterGame();
  root_->Msg(841, 1, 0);
  EXPECT_NE(Open<CTestYuanBaoBuyWnd>(*root_), nullptr);
  root_->Msg(850, 5, 0);  // T: any word toggles
  EXPECT_NE(Open<CTestSortWnd>(*root_), nullptr);
  root_->Msg(850, 0, 0);
  EXPECT_EQ(Open<CTestSortWnd>(*root_), nullptr);
  root_->Msg(894, 0, 0);  // word 0 opens the puppet-show score
  ASSERT_NE(Open<CTestPuppetScoreWnd>(*root_), nullptr);
  root_->Msg(894, 7, 9);
  EXPECT_EQ(Open<CTestPuppetScoreWnd>(*root_)->m_forwarded.size(), 1u);

  // 855 with word 2 on a closed window builds nothing; on an open one word 1 keeps it.
  CTestFixedWnd::s_constructed = 0;
  root_->Msg(855, 2, 0);
  EXPECT_EQ(CTestFixedWnd::s_constructed, 0);
  root_->Msg(855, 0, 0);
  root_->Msg(855, 1, 0);
  EXPECT_NE(Open<CTestDrifterRecvWnd>(*root_), nullptr);
  root_->Msg(855, 2, 0);
  EXPECT_EQ(Open<CTestDrifterRecvWnd>(*root_), nullptr);
}

TEST_F(FeatureRows, PuppetShowWindows) {
  root_->Msg(895, 1, 0);
  ASSERT_NE(Open<CTestPuppetEffectWnd>(*root_), nullptr);
  EXPECT_EQ(Open<CTestPuppetEffectWnd>(*root_)->m_param, 500u);
  root_->Msg(895, 1, 700);
  EXPECT_EQ(Open<CTestPuppetEffectWnd>(*root_)->m_param, 700u);
  std::vector<LPARAM> modes;
  FeatureWndCalls().puppetSetMode = [&modes](CControl*, LPARAM mode) { modes.push_back(mode); };
  root_->Msg(895, 3, 1);
  root_->Msg(895, 3, 2);  // 2 is no mode
  EXPECT_EQ(modes, std::vector<LPARAM>{1});
  root_->Msg(895, 4, 1);
  EXPECT_EQ(Open<CTestPuppetEffectWnd>(*root_)->m_forwarded.size(), 1u);
  root_->Msg(895, 2, 0);
  EXPECT_EQ(Open<CTestPuppetEffectWnd>(*root_), nullptr);

  // The introduction's page: long - 36 from 37 on, else the first.
  int index = -1;
  FeatureWndCalls().buouSetData = [&index](CControl*, int page, WPARAM) { index = page; };
  root_->Msg(893, 9, 40);
  EXPECT_EQ(index, 4);
  EXPECT_NE(Open<CTestIntroWnd>(*root_), nullptr);
  root_->Msg(893, 9, 10);  // open: closes
  EXPECT_EQ(Open<CTestIntroWnd>(*root_), nullptr);
  root_->Msg(893, 9, 10);
  EXPECT_EQ(index, 0);
}

TEST_F(FeatureRows, PkScoreWithoutDataTellsThePlayerOnce) {
  const auto self = std::make_unique<CSelfData>();
  g_pSelfData = self.get();
  root_->Msg(884, 1, 0);
  root_->Msg(884, 1, 0);
  EXPECT_EQ(AlertTexts(), std::vector<std::string>{"当前没有积分信息"});
  EXPECT_TRUE(self->m_pkMgr.m_score.NoScoreNoticeShown());
  g_pSelfData = nullptr;
}

TEST_F(FeatureRows, PkBoardLetsItsDataGoWhenItCloses) {
  int cleared = 0;
  std::vector<int> updates;
  FeatureWndCalls().pkBoardClearMgrData = [&cleared](CControl*) { ++cleared; };
  FeatureWndCalls().pkBoardUpdate = [&updates](CControl*, int page) { updates.push_back(page); };
  root_->Msg(890, 0, 0);  // closed: nothing to clear
  root_->Msg(890, 2, 0);
  ASSERT_NE(Open<CTestPkBoardWnd>(*root_), nullptr);
  root_->Msg(890, 3, 0);
  root_->Msg(890, 2, 0);
  EXPECT_EQ(Open<CTestPkBoardWnd>(*root_), nullptr);
  root_->Msg(890, 1, 0);
  root_->Msg(890, 0, 0);
  EXPECT_EQ(cleared, 2);
  EXPECT_EQ(updates, std::vector<int>{0});
}

// Notice windows: only a window the root made for the bulletins is fed or removed.
TEST_F(FeatureRows, NoticeWindowsOnlyTheRootsOwn) {
  FeatureWndCalls().createBulletinWnd = MakeKind;
  root_->Msg(866, 2, 0);
  auto* notice = Open<CTestFactoryWnd>(*root_);
  ASSERT_NE(notice, nullptr);
  CRecorder* foreign = AddRecorder(0, 0, 10, 10);
  root_->Msg(866, 0, reinterpret_cast<LPARAM>(foreign));
  EXPECT_TRUE(root_->HasChild(foreign));
  root_->Msg(866, 5, reinterpret_cast<LPARAM>(foreign));
  EXPECT_TRUE(foreign->m_received.empty());
  root_->Msg(866, 5, reinterpret_cast<LPARAM>(notice));
  EXPECT_EQ(notice->m_forwarded.size(), 1u);
  root_->Msg(866, 0, reinterpret_cast<LPARAM>(notice));
  EXPECT_EQ(Open<CTestFactoryWnd>(*root_), nullptr);
}

// The token window keeps its own copy of the challenge; (0, 0) with none opens nothing. It
// opens with its skin, which gives its boxes their room.
TEST_F(FeatureRows, TokenWindowCopiesItsChallenge) {
  ProtocolKitScreen screen(*root_);
  root_->Msg(923, 0, 0);
  EXPECT_EQ(root_->GetSonCtrl(TAGCLASS(CKelvoWnd)), nullptr);
  char challenge[] = "37";
  root_->Msg(923, 2, reinterpret_cast<LPARAM>(challenge));
  auto* token = static_cast<CKelvoWnd*>(root_->GetSonCtrl(TAGCLASS(CKelvoWnd)));
  ASSERT_NE(token, nullptr);
  const std::string heading = token->Heading();
  std::memcpy(challenge, "99", 2);
  EXPECT_EQ(token->Heading(), heading);
  EXPECT_NE(heading.find("3 7"), std::string::npos);
  EXPECT_FALSE(std::ranges::any_of(root_->GetStageWindows(), [token](CControl** m) { return *m == token; }));
  root_->Msg(923, 0, 0);
  EXPECT_EQ(root_->GetSonCtrl(TAGCLASS(CKelvoWnd)), nullptr);
}

}  // namespace

// The help elf: its window opens only while the help-elf switch is on, whatever the player's
// "ElfOn" setting says.
namespace {

TEST_F(FeatureRows, TheElfWindowOpensOnlyWhileTheHelpElfSwitchIsOn) {
  ASSERT_FALSE(IsHelpElfOn()) << "off from the start";
  g_pGameData->GetConfig().m_bElfOn = 1;
  root_->Msg(918, 1, 0);
  EXPECT_EQ(OpenReal<CElfWnd>(*root_, TAGCLASS(CElfWnd)), nullptr);
  SetHelpElfOn(true);
  root_->Msg(918, 1, 0);
  CElfWnd* elf = OpenReal<CElfWnd>(*root_, TAGCLASS(CElfWnd));
  ASSERT_NE(elf, nullptr);
  EXPECT_EQ(elf->GetPage(), CElfWnd::kWaitingPage) << "no help service here: it waits";
  root_->Msg(918, 0, 0);
  EXPECT_EQ(OpenReal<CElfWnd>(*root_, TAGCLASS(CElfWnd)), nullptr);
  SetHelpElfOn(false);
}

}  // namespace
