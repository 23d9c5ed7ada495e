// The trade window drawn headless on the real renderer: which controls the two sides' states
// allow, the gold edit whose offer may only grow, and the 45-second time line that closes an
// idle trade or one the partner confirmed while the own side only locked.
#include "trade/TradeWndQ.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gamedata/DataBlocks.h"
#include "items/CtrlGoodIcon.h"
#include "items/NewPackWnd.h"
#include "items/PackStyleHelper.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "support/BagGood.h"
#include "support/GameStageRig.h"
#include "support/QueuedBoxes.h"
#include "support/RequestRecorder.h"
#include "support/UiRig.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/MsgBoxS.h"
#include "world/MapArray.h"
#include "world/SelfHelper.h"

namespace {

class TradeWnd : public uitest::UiRig {
 protected:
  void SetUp() override {
    UiRig::SetUp();
    self_ = std::make_unique<CSelfData>();
    g_pSelfData = self_.get();
    self_->m_character.m_record.money = 5000;
    control_ = std::make_unique<CGameControl>();
    g_pGameControl = control_.get();
    link_.emplace([this](const MsgHeader& header, const void*, std::size_t) { sent_.push_back(header); });
    platform::SetTickSource([this] { return now_; });
    window_ = new CTradeWndQ;
    root_->AddControl(window_, -1);
    ASSERT_TRUE(window_->Create(root_.get(), 0));
    window_->SetStarted();
  }
  void TearDown() override {
    g_MsgBoxMgr.Clear();
    root_.reset();
    platform::SetTickSource(nullptr);
    link_.reset();
    g_pGameControl = nullptr;
    control_.reset();
    g_pSelfData = nullptr;
    self_.reset();
    UiRig::TearDown();
  }
  CTradeData& Trade() { return g_pGameData->m_tradeData; }
  std::vector<WORD> SentIds() const {
    std::vector<WORD> ids;
    for (const MsgHeader& h : sent_) ids.push_back(h.id);
    return ids;
  }
  void Click(CControl* control) { window_->Msg(kNtClicked, 0, CtrlParam(control)); }
  std::vector<std::string> Alerts() {
    return TakeQueuedTexts();
  }

  std::unique_ptr<CSelfData> self_;
  std::unique_ptr<CGameControl> control_;
  netrec::RecordedList<MsgHeader> sent_;
  std::optional<netrec::CRecordedLink> link_;
  std::uint64_t now_ = 1000000;
  CTradeWndQ* window_ = nullptr;
  std::uint32_t amount_ = 0;
};

TEST_F(TradeWnd, StatesDecideWhichControlsWork) {
  struct Case {
    int own, partner;
    bool lockShown, tradeShown, tradeEnabled, goldEnabled;
  };
  const Case cases[] = {{0, 0, true, false, false, true},  {1, 0, true, false, false, false},
                        {1, 1, true, true, true, false},   {0, 1, true, false, false, true},
                        {2, 1, false, true, false, false}, {1, 2, false, true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.own << "/" << c.partner);
    Trade().m_nOwnState = c.own;
    Trade().m_nPartnerState = c.partner;
    DrawFrame();
    EXPECT_EQ(window_->GetLockButton()->m_bShow != 0, c.lockShown);
    EXPECT_EQ(window_->GetTradeButton()->m_bShow != 0, c.tradeShown);
    EXPECT_EQ(window_->GetTradeButton()->m_bEnable != 0, c.tradeEnabled);
    EXPECT_EQ(window_->GetGoldEdit()->m_bEnable != 0, c.goldEnabled);
    EXPECT_EQ(window_->GetOwnIcon(4)->m_bEnable != 0, c.goldEnabled);
  }
}

TEST_F(TradeWnd, GoldOfferMayOnlyGrowAndStaysWithinTheOwnGold) {
  struct Case {
    const char* typed;
    std::int32_t offered;
    int ownState;
    bool sent;
    std::int32_t amount;
    const char* alert;
    const char* editAfter;
  };
  const Case cases[] = {
      {"1,234", 0, 0, true, 1234, nullptr, "1,234"},
      {"", 0, 0, true, 0, nullptr, ""},
      {"300", 300, 0, true, 300, nullptr, "300"},
      {"299", 300, 0, false, 0, "您放的钱只能比原来多，不能减少，请重新输入!", "300"},
      {"6000", 0, 0, false, 0, "你没有这么多钱!", "0"},
      {"99999999", 0, 0, false, 0, "你没有这么多钱!", "0"},
      {"400", 300, 1, false, 0, nullptr, "300"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    sent_.clear();
    Trade().m_nOwnGold = c.offered;
    Trade().m_nOwnState = c.ownState;
    window_->GetGoldEdit()->SetText(c.typed);
    window_->OnPay(0);
    ASSERT_EQ(sent_.size(), c.sent ? 1u : 0u);
    if (c.sent) {
      EXPECT_EQ(sent_[0].id, 1029);
      EXPECT_EQ(sent_[0].value, c.amount);
    }
    const std::vector<std::string> alerts = Alerts();
    EXPECT_EQ(alerts.size(), c.alert != nullptr ? 1u : 0u);
    if (c.alert != nullptr && !alerts.empty()) {
      EXPECT_EQ(alerts[0], c.alert);
    }
    EXPECT_STREQ(window_->GetGoldEdit()->GetText(), c.editAfter);
  }
}

TEST_F(TradeWnd, LockButtonLocksAndUnlocksButNotWhileCarryingAGood) {
  Click(window_->GetLockButton());
  Trade().m_nOwnState = CTradeData::kLocked;
  Click(window_->GetLockButton());
  CCtrlGoodIcon::Mouse().state = 1;
  Click(window_->GetLockButton());
  CCtrlGoodIcon::Mouse().state = 0;
  Click(window_->GetTradeButton());
  ASSERT_EQ(SentIds(), (std::vector<WORD>{1030, 1030, 1030}));
  EXPECT_EQ(sent_[0].at10, 1);
  EXPECT_EQ(sent_[1].at10, 0);
  EXPECT_EQ(sent_[2].at10, 2);
}

TEST_F(TradeWnd, TimeLineEndsAnIdleTradeOrAConfirmedOneTheOwnSideOnlyLocked) {
  struct Case {
    int own, partner;
    DWORD elapsed;
    bool ends;
  };
  const Case cases[] = {{0, 0, 45000, false}, {0, 0, 45001, true}, {1, 2, 45001, true},
                        {1, 1, 60000, false}, {2, 1, 60000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elapsed);
    sent_.clear();
    root_->commands.clear();
    self_->m_helper.ClearFrameMsgs();
    CControl* old = window_;
    root_->RemoveControl(&old);
    window_ = new CTradeWndQ;
    root_->AddControl(window_, -1);
    ASSERT_TRUE(window_->Create(root_.get(), 0));
    Trade().m_nOwnState = c.own;
    Trade().m_nPartnerState = c.partner;
    Trade().m_dwTimeLineTick = static_cast<DWORD>(now_ - c.elapsed);
    DrawFrame();
    DrawFrame();  // a closed window sends its end once
    EXPECT_EQ(SentIds(), c.ends ? std::vector<WORD>{1028} : std::vector<WORD>{});
    EXPECT_EQ(self_->m_helper.CountFrameMsg(776, 0, 0), c.ends ? 1 : 0);
  }
}

TEST_F(TradeWnd, DrawsBothOffersAndTheCountdown) {
  Trade().SetPartnerName("Partner", 7);
  Trade().m_nPartnerGold = 1234567;
  Trade().m_nOwnState = CTradeData::kLocked;
  Trade().m_dwTimeLineTick = static_cast<DWORD>(now_ - 15000);
  CCtrlGoodIcon::FindPackHead(12)[0].SetId(5);
  window_->Msg(CTradeWndQ::kCmdShowGold, 12345678, 0);
  EXPECT_STREQ(window_->GetGoldEdit()->GetText(), "12,345,678");
  EXPECT_TRUE(CTradeWndQ::ReadAmount("12,345,678", amount_));
  EXPECT_EQ(amount_, 12345678u);
  EXPECT_FALSE(CTradeWndQ::ReadAmount("4294967296", amount_));
  window_->Msg(CTradeWndQ::kCmdShowGold, 2500, 0);
  window_->MoveScreen(10, 10);
  DrawFrame();
  SaveScreen("trade");
  CCtrlGoodIcon::FindPackHead(12)[0].SetId(0);
}

// A trade the server opens, drawn through the root window: each name in its name colour, the
// partner's while the partner stands on the map, white once he has left it.
class TradeOnStage : public stagetest::GameStageRig {
 protected:
  // The bag of the new style, whichever style a test before left set.
  void SetUp() override {
    g_PackStyleHelper.SetClassic(false);
    GameStageRig::SetUp();
  }
  // A trade with Bob accepted: the trade window and the bag that opens beside it, once their
  // pictures have come (which takes more than one frame on a busy machine).
  std::pair<CTradeWndQ*, CNewPackWnd*> OpenTradeWithBag() {
    Handle(673, "Bob");
    FrameWithPicturesLoaded();
    return {Find<CTradeWndQ>(), Find<CNewPackWnd>()};
  }
  // Pixels near a colour in a name's band (window coordinates, centred on x).
  int NamePixels(const CControl& window, int x, DWORD colour) {
    int count = 0;
    for (int y = window.m_nScreenY + 36; y < window.m_nScreenY + 56; ++y)
      for (int px = window.m_nScreenX + x - 50; px < window.m_nScreenX + x + 50; ++px)
        count += rendertest::Near(Pixel(px, y), colour, 24) ? 1 : 0;
    return count;
  }
};

TEST_F(TradeOnStage, EachNameIsDrawnInItsNameColour) {
  constexpr BYTE kOwnColour = 250;      // green
  constexpr BYTE kPartnerColour = 251;  // yellow
  std::strcpy(g_pSelfData->m_character.m_record.texts.name, "Hero");
  g_pSelfData->m_character.m_record.nameColour = kOwnColour;
  CSimpleCharacter* partner = g_pClientData->m_mapArray.AddCharacter(10, 10, 4001, 0);
  std::strcpy(partner->m_record.texts.name, "Bob");
  partner->m_record.nameColour = kPartnerColour;
  Handle(673, "Bob");
  auto* window = Find<CTradeWndQ>();
  ASSERT_NE(window, nullptr);
  const DWORD own = g_pGameData->Palette(kOwnColour);
  const DWORD yellow = g_pGameData->Palette(kPartnerColour);
  Frame();
  // The bag opens beside the trade; a click brings the trade to the front.
  ClickAt(window->m_nScreenX + 120, window->m_nScreenY + 10);
  Frame();
  EXPECT_GT(NamePixels(*window, 80, own), 10);
  EXPECT_GT(NamePixels(*window, 275, yellow), 10);

  g_pClientData->m_mapArray.DeleteCharacter(4001);
  Frame();
  EXPECT_EQ(NamePixels(*window, 275, yellow), 0);
  EXPECT_GT(NamePixels(*window, 275, 0xFFFFFFFF), 10) << "white once the partner left the map";
}

// The lock button is checked while the own side is unlocked (its checked picture offers to
// lock); a click by pointer locks at once, and the server's report keeps it unchecked.
TEST_F(TradeOnStage, TheLockButtonIsCheckedWhileTheOwnSideIsUnlocked) {
  Handle(673, "Bob");
  auto* window = Find<CTradeWndQ>();
  ASSERT_NE(window, nullptr);
  Frame();
  ClickAt(window->m_nScreenX + 120, window->m_nScreenY + 10);  // to the front, over the bag
  Frame();
  CCtrlButtonS* lock = window->GetLockButton();
  EXPECT_EQ(lock->GetState(), 1) << "unlocked";

  sent_.clear();
  ClickOn(lock);
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].header.id, 1030);
  EXPECT_EQ(sent_[0].header.at10, 1) << "an unlocked side asks to lock";
  EXPECT_EQ(lock->GetState(), 0);
  Handle(912, "", 0, 0, 0, CTradeData::kLocked);
  Frame();
  EXPECT_EQ(lock->GetState(), 0) << "locked";

  Handle(912, "", 0, 0, 0, CTradeData::kUnlocked);
  Frame();
  EXPECT_EQ(lock->GetState(), 1) << "unlocked again";
  Handle(912, "", 1, 0, 0, CTradeData::kConfirmed);
  Frame();
  EXPECT_EQ(lock->GetState(), 0) << "hidden and unchecked once a side confirmed";
  EXPECT_EQ(lock->m_bShow, 0);
}

// The bag that opens with a trade stands clear of it: where the trade opened, the partner's
// goods and the close button take the pointer, not the bag.
TEST_F(TradeOnStage, TheBagOpensClearOfTheTradeAndItsControlsTakeThePointer) {
  const auto [window, bag] = OpenTradeWithBag();
  ASSERT_NE(window, nullptr);
  ASSERT_NE(bag, nullptr);
  EXPECT_GE(bag->m_nScreenX, window->m_nScreenX + window->m_nWidth) << "the bag lies right of the trade";
  EXPECT_LE(bag->m_nScreenX + bag->m_nWidth, 800) << "and on the screen";

  // The partner's goods, one of each column, the last row included.
  for (int slot : {2, 4, 6, 8}) {
    CCtrlGoodIcon* icon = window->GetPartnerIcon(slot);
    ASSERT_NE(icon, nullptr);
    PointAt(icon->m_nScreenX + icon->m_nWidth / 2, icon->m_nScreenY + icon->m_nHeight / 2);
    EXPECT_NE(icon->m_bPointInside, 0) << "slot " << slot;
    ClickOn(icon);
    const CControl* focus = root_->GetFocus();
    EXPECT_TRUE(focus == window || window->IsAncestorOf(focus)) << "slot " << slot;
    EXPECT_FALSE(focus == bag || bag->IsAncestorOf(focus)) << "slot " << slot;
  }

  sent_.clear();
  ClickOn(window->m_pCloseBtn);
  Frame();
  EXPECT_EQ(Find<CTradeWndQ>(), nullptr);
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].header.id, 1028) << "the trade ends";
}

// A good offered and withdrawn by pointer, and gold typed: the bag's good picked up and let go
// on an own-offer slot goes to the server as an offer and stands there once accepted; clicked
// there it is withdrawn at once; gold typed into the gold field goes out with Enter.
TEST_F(TradeOnStage, AGoodIsOfferedAndWithdrawnByPointerAndTypedGoldIsOffered) {
  g_pSelfData->m_character.m_record.money = 100;
  CGoodRecord& good = PutInBag(0, 5001, 5);
  good.SetName("铁剑");
  const auto [window, bag] = OpenTradeWithBag();
  ASSERT_NE(window, nullptr);
  ASSERT_NE(bag, nullptr);
  ASSERT_FALSE(bag->BagGrid().empty());
  sent_.clear();
  ClickOn(bag->BagGrid()[0]);
  Frame();
  ClickOn(window->GetOwnIcon(4));
  Frame();
  std::vector<Sent> offered = SentOf(1026);
  ASSERT_EQ(offered.size(), 1u) << "the good let go on the offer";
  EXPECT_EQ(offered[0].header.value, 5001);
  EXPECT_EQ(offered[0].body, "铁剑");
  Handle(675);
  Frame();
  const CGoodRecord* shown = window->GetOwnIcon(0)->GetGood();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->Wire().id, 5001u) << "the accepted offer fills the first slot";

  // One move at a time, the next no sooner than the helper's interval after the last.
  for (DWORD waited = 0; waited <= CSelfHelper::kSubmitInterval; waited += 40) Frame();
  ClickOn(window->GetOwnIcon(0));
  Frame();
  const std::vector<Sent> withdrawn = SentOf(1027);
  ASSERT_EQ(withdrawn.size(), 1u) << "the offered good clicked";
  EXPECT_EQ(withdrawn[0].header.value, 5001);
  EXPECT_EQ(window->GetOwnIcon(0)->GetGood() == nullptr || window->GetOwnIcon(0)->GetGood()->Wire().id == 0, true)
      << "the slot is cleared at once";

  ClickOn(window->GetGoldEdit());
  TypeText(u8"60");
  PressKey(VK_RETURN);
  const std::vector<Sent> gold = SentOf(1029);
  ASSERT_FALSE(gold.empty()) << "the typed gold goes with Enter";
  EXPECT_EQ(gold.back().header.value, 60);
  EXPECT_EQ(gold.back().header.at6, 0) << "gold";
}

// The boxes open as the program opens them and are answered by pointer.
class TradeBoxesOnStage : public TradeOnStage {
 protected:
  TradeBoxesOnStage() { openBoxes_ = true; }
};

// More gold than the own is refused in a box; once its OK is pressed, the gold field has the
// keys again, where the player typed.
TEST_F(TradeBoxesOnStage, AfterTheRefusalOfTooMuchGoldTheGoldFieldHasTheKeys) {
  g_pSelfData->m_character.m_record.money = 100;
  Handle(673, "Bob");
  auto* window = Find<CTradeWndQ>();
  ASSERT_NE(window, nullptr);
  FrameWithPicturesLoaded();
  CCtrlEdit* gold = window->GetGoldEdit();
  ClickOn(gold);
  Frame();
  ASSERT_EQ(root_->GetFocus(), gold);
  TypeText(u8"500");
  PressKey(VK_RETURN);
  const std::vector<CCtrlMsgBoxS*> boxes = g_MsgBoxMgr.GetOpenBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]->m_info.strText, "你没有这么多钱!");
  FrameWithPicturesLoaded();
  ClickOn(boxes[0]->m_pOkButton);
  Frame();
  Frame();
  EXPECT_TRUE(g_MsgBoxMgr.GetOpenBoxes().empty());
  EXPECT_EQ(root_->GetFocus(), gold);
}

}  // namespace
