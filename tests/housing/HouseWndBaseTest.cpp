// The house windows' shared base without a screen: one house window open at a time, where the
// next one opens, the tab strip of the own house and its switch at the next frame, the picked
// furniture, the effect queue and the repair icon's durability label.
#include <cstring>
#include <string>
#include <vector>

#include "housing/DoodadIcon.h"
#include "housing/HomeDetailWnd.h"
#include "housing/HomeSettingWnd.h"
#include "housing/HouseWndBase.h"
#include "support/HousingFixture.h"
#include "support/WireBytes.h"
#include "ui/ButtonS.h"
#include "ui/CtrlLifetime.h"
#include "ui/RadioGroup.h"
#include "ui/ToolkitServices.h"
#include "world/SelfHelper.h"

namespace housetest {

// A house window of index 0 showing a list of goods of its own, with the energy window's
// effects.
class CBaseTestWndA : public CHouseWndBase {
  DECLARE_TAGCLASS(CBaseTestWndA);
  DECLARE_WINDOWS_STATE();

 public:
  CBaseTestWndA() { m_nWndIndex = kDetail; }
  // The result points into s_goods, so replacing the list while a window is open leaves earlier
  // results dangling. An id missing from the list, such as 99, gives null.
  const CGoodRecord* FindGoodByInd(DWORD id) override {
    for (const CGoodRecord& good : s_goods)
      if (good.Wire().id == id) return &good;
    return nullptr;
  }
  // Only kind 0 looks at many, and it has no second effect. The effect test below reaches many
  // with five entries (3764) but not with four (3765); the other kind gives 3767 with 3766 either
  // way.
  void GetFxIds(HouseFxEntry& entry, bool many, int kind) override {
    entry.mainFx = kind == 0 ? (many ? 3764 : 3765) : 3767;
    entry.secondFx = kind == 0 ? 0 : 3766;
  }
  // A cleared pick is logged as 0, so no good in the list may have the id 0.
  void OnSetPickId(const CGoodRecord* good) override { s_picks.push_back(good != nullptr ? good->Wire().id : 0); }
  // Both lists are static, so a test can fill and read them without the window; they outlive each
  // window and SetUp has to reset them.
  static std::vector<CGoodRecord> s_goods;
  static std::vector<DWORD> s_picks;
};
IMPLEMENT_TAGCLASS(CBaseTestWndA, CHouseWndBase)
IMPLEMENT_WINDOWS_STATE(CBaseTestWndA, 0)
std::vector<CGoodRecord> CBaseTestWndA::s_goods;
std::vector<DWORD> CBaseTestWndA::s_picks;

namespace {

using wirebytes::U32s;

// The detail (index 0) and settings (index 4) windows.
constexpr int kWndA = CHomeDetailWnd::kId;
constexpr int kWndB = CHomeSettingWnd::kId;

CGoodRecord Good(DWORD id, WORD element, WORD dura = 0, WORD duraMax = 0) {
  GoodWire wire{};
  wire.id = id;
  wire.StdMode = 209;
  wire.AC1 = element;
  wire.Dura = dura;
  wire.DuraMax = duraMax;
  CGoodRecord good;
  good.SetWire(reinterpret_cast<const BYTE*>(&wire), true);
  return good;
}

// Windows open here in two ways: a message with the window's id to root_, where 1 opens and 0
// closes, or OpenTestWnd, which puts the test window under root_ directly, outside those slots.
class HouseWndBase : public HousingTest {
 protected:
  void SetUp() override {
    HousingTest::SetUp();
    root_->Msg(771, 0, 0);  // in game: the on-demand windows open
    // Id 13 alone has element 0, the case of a piece that plays no effect. Tests rely on the order
    // too: index 0 is id 11 and index 1 is id 12.
    CBaseTestWndA::s_goods = {Good(11, 300), Good(12, 301), Good(13, 0), Good(14, 302), Good(15, 303)};
    CBaseTestWndA::s_picks.clear();
  }
  void TearDown() override {
    // Either window may already be closed by the test. These messages need root_, so they come
    // before the base class's teardown.
    root_->Msg(kWndA, 0, 0);
    root_->Msg(kWndB, 0, 0);
    HousingTest::TearDown();
  }
  // The slot of a closed window holds null, which is how tests see that it is closed. The cast is
  // unchecked: the caller must name a type that fits the id.
  template <typename Window>
  Window* Wnd(int id) {
    CCtrlWindowSAuto* window = *root_->FindAutoWndSlot(id);
    return window != nullptr ? static_cast<Window*>(window) : nullptr;
  }
  // Call this before opening a window: the tests refresh the privacy state first and expect the
  // tab strip in windows opened afterwards.
  void OwnHouse() {
    Enter(kPlayer);
    g_HouseMiscMgr.UpdateWndOperPrivacy();
  }
  static void RunFrameMsgs() { g_pSelfData->m_helper.ExecuteFrameMsg(); }
  CHouseWndBase* OpenTestWnd() {
    auto* window = new CBaseTestWndA;
    root_->AddControl(window, -1);
    // A fatal ASSERT cannot be used in a function that returns a value, so a failed Create is
    // reported but the window is still returned.
    EXPECT_TRUE(window->Create(root_.get(), 0));
    return window;
  }
  // RemoveControl gets the address of this function's own copy of the pointer. The caller's
  // pointer is not changed and must not be used afterwards.
  void Close(CControl* window) { root_->RemoveControl(&window); }
};

TEST_F(HouseWndBase, OneHouseWindowIsOpenAtATimeAndTheFlagsFollow) {
  root_->Msg(kWndA, 1, 0);
  ASSERT_NE(Wnd<CHouseWndBase>(kWndA), nullptr);
  EXPECT_TRUE(CHouseWndBase::IsOpenFlag(CHouseWndBase::kDetail));
  root_->Msg(kWndB, 1, 0);
  EXPECT_EQ(Wnd<CHouseWndBase>(kWndA), nullptr);
  ASSERT_NE(Wnd<CHouseWndBase>(kWndB), nullptr);
  EXPECT_FALSE(CHouseWndBase::IsOpenFlag(CHouseWndBase::kDetail));
  EXPECT_TRUE(CHouseWndBase::IsOpenFlag(CHouseWndBase::kSetting));
  root_->Msg(kWndB, 0, 0);
  EXPECT_FALSE(CHouseWndBase::IsOpenFlag(CHouseWndBase::kSetting));
}

TEST_F(HouseWndBase, TheTabStripExistsOnlyInTheOwnHouse) {
  struct Case {
    const char* owner;
    bool inside;
    bool tabs;
  };
  const Case cases[] = {{kPlayer, true, true}, {"Other", true, false}, {kPlayer, false, false}, {"Other", false, false}};
  for (const Case& c : cases) {
    g_HouseScene.SetHouseMode(c.inside ? CHouseScene::kModeInside : 0);
    g_HomeDetailMgr.Property().owner = c.owner;
    g_HouseMiscMgr.UpdateWndOperPrivacy();
    root_->Msg(kWndB, 1, 0);
    CHouseWndBase* window = Wnd<CHouseWndBase>(kWndB);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetTabs() != nullptr, c.tabs) << c.owner << " inside " << c.inside;
    // Closing here gives the next row a newly opened window, made under that row's owner and mode.
    root_->Msg(kWndB, 0, 0);
  }
}

TEST_F(HouseWndBase, TabsCarryTheirTypesAndTheSelectedIndex) {
  OwnHouse();
  root_->Msg(kWndB, 1, 0);
  CCtrlRadioGroup* tabs = Wnd<CHouseWndBase>(kWndB)->GetTabs();
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->GetRadioCount(), 5);
  const int types[] = {621, 622, 617, 619, 620};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(tabs->GetRadio(i)->m_nButtonType, types[i]);
  // The settings window has index 4 and so selects the fifth tab; the detail window, index 0,
  // selects the first.
  EXPECT_EQ(tabs->m_nSelected, 4);
}

// The old window reports the click through its tab button and strip after the switch: the
// other window may open only at the next frame.
TEST_F(HouseWndBase, ATabClickOpensTheOtherWindowAtTheNextFrameWhereTheOldOneStood) {
  OwnHouse();
  root_->Msg(kWndB, 1, 0);
  CHouseWndBase* old = Wnd<CHouseWndBase>(kWndB);
  ASSERT_NE(old, nullptr);
  old->Move(200, 150);
  CCtrlButtonS* tab = old->GetTabs()->GetRadio(0);
  tab->OnClick(0);
  EXPECT_EQ(Wnd<CHouseWndBase>(kWndB), old);  // still open until the frame message runs
  EXPECT_EQ(Wnd<CHouseWndBase>(kWndA), nullptr);
  // The queued switch closes the old window here, so old and tab must not be dereferenced from now
  // on; old served only for comparison before.
  RunFrameMsgs();
  EXPECT_EQ(Wnd<CHouseWndBase>(kWndB), nullptr);
  CHouseWndBase* opened = Wnd<CHouseWndBase>(kWndA);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->m_nX, 200);
  EXPECT_EQ(opened->m_nY, 150);
  EXPECT_EQ(opened->GetTabs()->m_nSelected, 0);
}

TEST_F(HouseWndBase, ClickingTheSelectedTabOpensNothing) {
  OwnHouse();
  root_->Msg(kWndB, 1, 0);
  CHouseWndBase* window = Wnd<CHouseWndBase>(kWndB);
  // Sends the strip's click notice straight to the window. Index 4 is the window's own tab, so no
  // switch may be queued.
  window->Msg(kNtClicked, 4, CtrlParam(window->GetTabs()));
  EXPECT_EQ(g_pSelfData->m_helper.GetFrameMsgCount(), 0u);
}

TEST_F(HouseWndBase, AfterTheCloseButtonTheNextWindowOpensCentred) {
  OwnHouse();
  root_->Msg(kWndB, 1, 0);
  CHouseWndBase* window = Wnd<CHouseWndBase>(kWndB);
  window->Move(200, 150);
  window->Msg(kNtClicked, 0, CtrlParam(window->GetTabs()));
  // The place is kept one higher than the window's x: 200 is stored as 201, while the next window
  // still opens at 200. That leaves 0 to mean that no place is stored.
  EXPECT_EQ(CHouseWndBase::GetSwitchPos().x, 201);
  RunFrameMsgs();
  {
    CHouseWndBase* detail = Wnd<CHouseWndBase>(kWndA);
    // The close handler is called directly instead of through the root, so the test sets up the
    // lifetime scope itself; the block ends it before the next window opens.
    CCtrlLifetime::Scope scope(detail);
    detail->OnClickCloseButton();
  }
  EXPECT_EQ(CHouseWndBase::GetSwitchPos().x, 0);
  EXPECT_EQ(CHouseWndBase::GetSwitchPos().y, 0);
  root_->Msg(kWndB, 1, 0);
  EXPECT_EQ(Wnd<CHouseWndBase>(kWndB)->m_nX, 0);  // centred on a screen of no size: at 0
}

TEST_F(HouseWndBase, PickingTellsTheWindowOnlyOfAChange) {
  CHouseWndBase* window = OpenTestWnd();
  window->SetPickIconId(&CBaseTestWndA::s_goods[0]);
  window->SetPickIconId(&CBaseTestWndA::s_goods[0]);
  window->SetPickIconId(nullptr);
  // Three calls give two notices: the repeated pick of 11 is silent, and clearing it reports 0.
  EXPECT_EQ(CBaseTestWndA::s_picks, (std::vector<DWORD>{11, 0}));
  EXPECT_EQ(window->GetPickElementValue(), 0);
}

// The effect list of the buffer: main effect per entry, the pick of each, one entry a frame.
TEST_F(HouseWndBase, EffectListsPlayOneAfterAnotherSelectingTheirFurniture) {
  struct Case {
    std::vector<DWORD> ids;
    int kind;
    DWORD mainFx;
    DWORD secondFx;
  };
  // The first row repeats 11 to show that duplicates count and play again rather than being
  // merged. Id 13 is left out because it would play nothing.
  const Case cases[] = {
      {{11, 12, 14, 15, 11}, 0, 3764, 0},
      {{11, 12, 14, 15}, 0, 3765, 0},
      {{12}, 1, 3767, 3766},
  };
  for (const Case& c : cases) {
    CHouseWndBase* window = OpenTestWnd();
    std::string body;
    for (DWORD id : c.ids) body += U32s({id});
    g_HouseMiscMgr.WndFx(body.data(), body.size(), c.kind == 0 ? 14 : 17);
    window->Msg(kWndA, CHouseWndBase::kCmdPlayFx, c.kind);
    std::vector<DWORD> picks;
    // The message has already picked the first entry, so the pick is read before each Draw, which
    // moves on to the next. With five ids, five reads and five draws leave the queue empty.
    for (std::size_t frame = 0; frame < c.ids.size(); ++frame) {
      picks.push_back(window->GetPickId());
      window->Draw();
    }
    EXPECT_EQ(picks, c.ids);
    EXPECT_TRUE(window->GetFxQueue().empty());
    ASSERT_EQ(window->GetMainFx().GetCount(), static_cast<int>(c.ids.size()));
    for (int i = 0; i < window->GetMainFx().GetCount(); ++i) EXPECT_EQ(window->GetMainFx().GetEffect(i), c.mainFx);
    EXPECT_EQ(window->GetSecondFx().GetEffect(0), c.secondFx);
    // The effect counts are checked per window, so each case needs a fresh one.
    Close(window);
  }
}

TEST_F(HouseWndBase, UnknownGoodsClearThePickAndPiecesWithoutElementPlayNothing) {
  CHouseWndBase* window = OpenTestWnd();
  window->SetPickIconId(&CBaseTestWndA::s_goods[0]);
  const std::int32_t unknown[] = {99};
  window->ParseFxId(unknown, 1, 0);
  EXPECT_EQ(window->GetPickId(), 0u);
  // An unknown good loses the pick but still adds its main effect, unlike a known good of element
  // 0 below.
  EXPECT_EQ(window->GetMainFx().GetCount(), 1);
  window->Draw();
  window->SetPickIconId(&CBaseTestWndA::s_goods[1]);
  // The piece without element comes first, so that its lack of effect can be checked before Draw
  // reaches 11.
  const std::int32_t noElement[] = {13, 11};
  window->ParseFxId(noElement, 2, 0);
  EXPECT_EQ(window->GetPickId(), 12u);  // the piece of element 0 changes nothing
  EXPECT_EQ(window->GetMainFx().GetCount(), 1);
  window->Draw();  // the next frame moves on to the next entry
  EXPECT_EQ(window->GetPickId(), 11u);
  // One effect came from id 99 and one from 11; 13 added none.
  EXPECT_EQ(window->GetMainFx().GetCount(), 2);
}

TEST_F(HouseWndBase, AnEffectCountBeyondTheBufferReadsOnlyWhatItHolds) {
  CHouseWndBase* window = OpenTestWnd();
  window->Msg(kWndA, CHouseWndBase::kCmdPlayFx, 0);  // no list yet
  EXPECT_TRUE(window->GetFxQueue().empty());
  const std::string body = U32s({11, 12});
  g_HouseMiscMgr.WndFx(body.data(), body.size(), 14);
  // The buffer's first value is the entry count, with the ids after it. Raising it from 2 to 1000
  // makes the count disagree with the two ids really held.
  const_cast<std::vector<DWORD>&>(g_HouseMiscMgr.GetFxBuffer())[0] = 1000;
  window->Msg(kWndA, CHouseWndBase::kCmdPlayFx, 0);
  // The entry being played stays in the queue until a Draw, so both ids are still counted.
  EXPECT_EQ(window->GetFxQueue().size(), 2u);
}

TEST_F(HouseWndBase, TypeEightMovesTheWindowToTheTopRight) {
  root_->Msg(kWndA, 1, 0);
  CHouseWndBase* window = Wnd<CHouseWndBase>(kWndA);
  window->Move(100, 100);
  window->Msg(kWndA, CHouseWndBase::kCmdTopRight, 0);
  // The x is the screen's width less the window's, here 0 minus m_nWidth, which puts the right
  // edges together.
  EXPECT_EQ(window->m_nX, -window->m_nWidth);  // a screen of no size
  EXPECT_EQ(window->m_nY, 0);
}

TEST(RepairIcon, TheDurabilityLabelRoundsToWholePoints) {
  struct Case {
    WORD dura;
    WORD duraMax;
    const char* text;
  };
  // Each value is divided by 100 and rounded to the nearest whole: 149 gives 1, 150 gives 2 and
  // 1049 gives 10. The last row guards the top of the range: adding 50 to 65535 in 16 bits would
  // wrap to 49 and show 0 instead of 655.
  const Case cases[] = {{149, 1000, "1/10"}, {150, 1049, "2/10"}, {0, 0, "0/0"}, {65535, 65535, "655/655"}};
  for (const Case& c : cases) EXPECT_EQ(CRepairIcon::DuraText(Good(1, 1, c.dura, c.duraMax)), c.text);
}

}  // namespace
}  // namespace housetest
