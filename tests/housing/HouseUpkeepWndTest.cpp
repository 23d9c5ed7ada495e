// The house upkeep windows without a screen: the recycle bin's pages and put-back requests, the
// repair window's lists, pages, requests and shortcuts, and the energy window's gauge, pages,
// charge, exchange and effects.
#include <string>
#include <vector>

#include "MagicKit.h"
#include "core/ScratchText.h"
#include "housing/DoodadIcon.h"
#include "housing/FurnitureContentWnd.h"
#include "housing/HousePowerWnd.h"
#include "housing/HouseRecycleWnd.h"
#include "housing/HouseRepairWnd.h"
#include "items/ClientGoodBufMgr.h"
#include "items/CtrlGoodIcon.h"
#include "support/HousingFixture.h"
#include "support/QueuedBoxes.h"
#include "support/WireBytes.h"
#include "ui/ButtonS.h"
#include "ui/RadioGroup.h"
#include "world/MagicShowControl.h"

namespace housetest {
namespace {

using wirebytes::U32s;

// Windows are opened by root messages, and their controls are worked by sending the window the
// notification a click would cause. Pieces, bag goods and effect results go in through the global
// managers. The outcome is read from the requests the fixture collected, the queued message boxes
// and the windows' getters. Pieces count only once the mapped lists are rebuilt, and crystals and
// repair goods only once the bag is scanned, so those calls stand between a change and its check.
// The bag and the managers outlive a case, so setup empties the bag and teardown closes the
// windows.
CGoodRecord BagGood(DWORD id, WORD stdMode, BYTE shape, WORD dura, WORD count = 1) {
  GoodWire wire{};
  wire.id = id;
  wire.StdMode = stdMode;
  wire.Shape[1] = shape;
  wire.Dura = dura;
  wire.count = count;
  CGoodRecord good;
  good.SetWire(reinterpret_cast<const BYTE*>(&wire), true);
  return good;
}

class HouseUpkeepWnd : public HousingTest {
 protected:
  void SetUp() override {
    HousingTest::SetUp();
    root_->Msg(771, 0, 0);  // in game: the on-demand windows open
    // The bag is a global array shared by the cases; an id of 0 marks a slot as empty.
    for (int i = 0; i < CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackWholeBag); ++i) Bag()[i].SetId(0);
  }
  void TearDown() override {
    for (int id : {CHouseRecycleWnd::kId, CHouseTemplateWnd::kId, CHouseRepairWnd::kId, CHousePowerWnd::kId})
      root_->Msg(id, 0, 0);
    // Opening the energy window lowers this shared buffer's limit to 2, so the full limit is put
    // back for the next case.
    g_ClientGoodBufMgr.InitBuf(CClientGoodBufMgr::kMaxGoods, false);
    HousingTest::TearDown();
  }
  static CGoodRecord* Bag() { return CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag); }
  // Looks through every slot, so a case need not know where a returned good lands.
  static bool BagHolds(DWORD id) {
    for (int i = 0; i < CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackWholeBag); ++i)
      if (Bag()[i].Wire().id == id) return true;
    return false;
  }
  // The root creates the window and keeps it in the slot for its id. The cast relies on
  // Window::kId naming a window of that very type. A null window is reported but still returned.
  template <typename Window>
  Window* Open() {
    root_->Msg(Window::kId, 1, 0);
    CCtrlWindowSAuto* window = *root_->FindAutoWndSlot(Window::kId);
    EXPECT_NE(window, nullptr);
    return static_cast<Window*>(window);
  }
  // Broken pieces (durability 0) go to the recycle bin, sound ones stay in the cottage; each
  // stands on a floor cell of its own.
  void Pieces(DWORD first, int count, int dura) {
    // The hundreds of the first id choose the row and the rest the column. Pieces(300, 8, ...)
    // stand at x 0, 4, ... 28 and y 30, and Pieces(400, 1, ...) at x 0 and y 40, so batches from
    // different hundreds do not collide.
    for (int i = 0; i < count; ++i)
      Add(first + static_cast<DWORD>(i), datakit::house::kTable, 4 * static_cast<int>(first % 100 + i),
          10 * static_cast<int>(first / 100), dura);
    g_HouseMiscMgr.UpdateMappedItems();
  }
  // Ends with the same rebuild as Pieces, so the cases can read an open window's pager straight
  // afterwards.
  void RemovePieces(DWORD first, int count) {
    for (int i = 0; i < count; ++i) g_HouseScene.RemoveElement(first + static_cast<DWORD>(i));
    g_HouseMiscMgr.UpdateMappedItems();
  }
  // The texts of the message boxes queued so far, taken out of the queue.
  std::vector<std::string> Boxes() {
    return TakeQueuedTexts();
  }
  // This goes round the pointer and the hit test: the window gets the notification even if the
  // control is hidden or disabled.
  static void Click(CControl* window, CControl* control) { window->Msg(kNtClicked, 0, CtrlParam(control)); }
  static void Pick(CControl* window, CControl* icon) { window->Msg(CCtrlGoodIcon::kNtIconClick, 0, CtrlParam(icon)); }
  // An icon without a good and one whose good has id 0 both give 0, so the cases can test for an
  // empty icon with one value.
  static DWORD IconGoodId(CCtrlGoodIcon* icon) {
    const CGoodRecord* good = icon->GetGood();
    return good != nullptr ? good->Wire().id : 0;
  }
};

// ---- Recycle bin ----

TEST_F(HouseUpkeepWnd, RecycleBinPagesFollowTheList) {
  Enter();
  // At ten icons a page, the second page holds 110 to 114 in its first five icons and leaves the
  // other five empty.
  Pieces(100, 15, 0);
  auto* bin = Open<CHouseRecycleWnd>();
  EXPECT_EQ(bin->Pager().Label(), "1 / 2");
  EXPECT_EQ(IconGoodId(bin->GetIcon(0)), 100u);
  Click(bin, bin->GetNext());
  EXPECT_EQ(bin->Pager().Label(), "2 / 2");
  for (int i = 0; i < CHouseRecycleWnd::kIcons; ++i)
    EXPECT_EQ(IconGoodId(bin->GetIcon(i)), i < 5 ? 110u + static_cast<DWORD>(i) : 0u) << i;
  Click(bin, bin->GetNext());  // no third page
  // Page() counts from 0 while the label counts from 1, so index 1 is the page labelled "2 / 2".
  EXPECT_EQ(bin->Pager().Page(), 1);

  // The bin shrinks to 8 pieces while the second page shows: the next count goes back.
  RemovePieces(108, 7);
  // 108 to 114 are gone and 100 to 107 remain, which fit on one page, with 107 in icon 7.
  ASSERT_EQ(g_HouseMiscMgr.Count(CHouseMiscMgr::kRecycleList), 8);
  EXPECT_EQ(bin->Pager().Label(), "1 / 1");
  EXPECT_EQ(IconGoodId(bin->GetIcon(7)), 107u);

  // An empty list is labelled "0 / 0" while the page index stays 0, and neither arrow may move it
  // from there.
  RemovePieces(100, 8);
  EXPECT_EQ(bin->Pager().Label(), "0 / 0");
  Click(bin, bin->GetNext());
  Click(bin, bin->GetPrev());
  EXPECT_EQ(bin->Pager().Page(), 0);
  EXPECT_EQ(bin->GetIcon(0)->GetGood(), nullptr);
}

TEST_F(HouseUpkeepWnd, RecycleBinPutsBackThePickOrEverything) {
  Enter();
  Pieces(200, 3, 0);
  auto* bin = Open<CHouseRecycleWnd>();
  Click(bin, bin->GetBackButton());
  EXPECT_EQ(Boxes(), std::vector<std::string>{"请先选择要回收的家居"});
  EXPECT_TRUE(HouseRequests(6).empty());

  Pick(bin, bin->GetIcon(1));
  EXPECT_EQ(bin->GetPickId(), 201u);
  Click(bin, bin->GetBackButton());
  Click(bin, bin->GetBackAll());
  // One piece and the whole list go out under the same sub-code, 6. The body is a run of 32-bit
  // ids, so only its length tells the two apart.
  const std::vector<SentRequest> sent = HouseRequests(6);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].body, U32s({201}));
  EXPECT_EQ(sent[1].body, U32s({200, 201, 202}));
  EXPECT_EQ(bin->GetPickId(), 201u);  // the pick stays until the list changes

  RemovePieces(200, 3);
  Click(bin, bin->GetBackAll());
  // The collected requests add up over the case, so this is the third. With the list empty the
  // button still sends, with an empty body.
  ASSERT_EQ(HouseRequests(6).size(), 3u);
  EXPECT_TRUE(HouseRequests(6)[2].body.empty());
}

TEST_F(HouseUpkeepWnd, TheTemplateWindowIsABareHouseWindow) {
  auto* window = Open<CHouseTemplateWnd>();
  EXPECT_EQ(window->GetWndIndex(), CHouseWndBase::kNoIndex);
  // A skin number of 0 means that the skin base is in force; whichever applies has to be 207.
  EXPECT_EQ(window->m_nSkinNumber == 0 ? window->GetSkinBase() : window->m_nSkinNumber, 207);
  EXPECT_TRUE(window->m_strTitle.empty());
}

// ---- Repair window ----

TEST_F(HouseUpkeepWnd, RepairListsPagesAndTabs) {
  Enter();
  // Eight sound pieces at six icons a page make two pages, the second starting at 306. The one
  // broken piece below is what the recycle tab shows.
  Pieces(300, 8, 1500);
  Pieces(400, 1, 0);
  auto* repair = Open<CHouseRepairWnd>();
  EXPECT_EQ(repair->GetListType(), CHouseMiscMgr::kHouseList);
  EXPECT_EQ(repair->Pager().Label(), "1 / 2");
  EXPECT_TRUE(repair->GetListTabs()->GetRadio(2)->m_bFlashing);  // the recycle bin holds a piece
  Click(repair, repair->GetNext());
  EXPECT_EQ(IconGoodId(repair->GetIcon(0)), 306u);
  EXPECT_EQ(IconGoodId(repair->GetIcon(2)), 0u);

  Pick(repair, repair->GetIcon(1));
  EXPECT_EQ(repair->GetPickId(), 307u);
  // The tab group's notification carries the chosen tab as its second argument. Changing the list
  // drops the pick, since 307 is not in the new list.
  repair->Msg(kNtClicked, CHouseMiscMgr::kRecycleList, CtrlParam(repair->GetListTabs()));
  EXPECT_EQ(repair->GetListType(), CHouseMiscMgr::kRecycleList);
  EXPECT_EQ(repair->GetPickId(), 0u);
  EXPECT_EQ(repair->Pager().Label(), "1 / 1");
  EXPECT_EQ(IconGoodId(repair->GetIcon(0)), 400u);
  EXPECT_EQ(repair->GetIcon(0)->m_nListType, CHouseMiscMgr::kRecycleList);

  RemovePieces(400, 1);
  EXPECT_FALSE(repair->GetListTabs()->GetRadio(2)->m_bFlashing);
  EXPECT_EQ(repair->Pager().Label(), "0 / 0");
}

TEST_F(HouseUpkeepWnd, RepairRequestsNeedAPickOrAFullList) {
  Enter();
  Pieces(300, 2, 1500);
  auto* repair = Open<CHouseRepairWnd>();
  // Nothing is picked yet, and the package list is empty because SetUp cleared the bag, so both
  // presses end in a box and no request.
  Click(repair, repair->GetRepair());
  repair->SetListType(CHouseMiscMgr::kPackageList);
  Click(repair, repair->GetRepairAll());
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"请先选择要修理的家具", "包裹中没有家具"}));
  EXPECT_TRUE(requests_.empty());

  repair->SetListType(CHouseMiscMgr::kHouseList);
  Pick(repair, repair->GetIcon(1));
  Click(repair, repair->GetRepair());
  Click(repair, repair->GetRepairAll());
  ASSERT_EQ(HouseRequests(10).size(), 1u);
  EXPECT_EQ(HouseRequests(10)[0].body, U32s({301}));
  ASSERT_EQ(HouseRequests(13).size(), 1u);
  // Repairing a whole list names the list and not its pieces: one byte, 0 for the house list.
  EXPECT_EQ(HouseRequests(13)[0].body, std::string(1, '\0'));
}

TEST_F(HouseUpkeepWnd, RepairShortcutsOpenTheBookAndTheHelp) {
  // The help page shortcut leaves its file name in the scratch text, which is read back at the
  // end, so the buffer must exist first.
  AllocScratchText();
  auto* repair = Open<CHouseRepairWnd>();
  Click(repair, repair->GetFunc(CHouseRepairWnd::kFuncBook));
  Click(repair, repair->GetFunc(CHouseRepairWnd::kFuncBookHelp));
  EXPECT_EQ(HouseRequests(33).size(), 2u);
  EXPECT_EQ(HouseRequests(27).size(), 2u);
  // The book the second shortcut opened starts on its help texts; the next one as always.
  for (int mode : {CFurnitureContentWnd::kModeHelp, CFurnitureContentWnd::kModeCard}) {
    root_->Msg(CFurnitureContentWnd::kId, 1, 0);
    auto* book = static_cast<CFurnitureContentWnd*>(*root_->FindAutoWndSlot(CFurnitureContentWnd::kId));
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->GetMode(), mode);
    root_->Msg(CFurnitureContentWnd::kId, 0, 0);
  }
  // Cleared so that the last command below belongs to the help page shortcut and not to the two
  // book shortcuts.
  commands_.clear();
  Click(repair, repair->GetFunc(CHouseRepairWnd::kFuncHelpPage));
  EXPECT_TRUE(SawCommand(800, 1));
  ASSERT_TRUE(SawCommand(800, 3));
  EXPECT_EQ(commands_.back().value, 5);
  EXPECT_STREQ(GetScratchText(), "help/MagicHouse2.txt");
}

TEST_F(HouseUpkeepWnd, RepairGoodsFollowTheBagScan) {
  Bag()[2] = BagGood(51, 213, 0, 900);
  Bag()[40] = BagGood(52, 213, 0, 300);
  auto* repair = Open<CHouseRepairWnd>();
  g_HouseMiscMgr.UpdateRepaireDrug();
  EXPECT_EQ(IconGoodId(repair->GetDrugIcon()), 52u);  // the least worn, in the bag's last slots
  // The total adds up both goods of the kind, 900 + 300, though the icon shows just one.
  EXPECT_EQ(g_HouseMiscMgr.GetDrugScan().total, 1200u);
}

TEST_F(HouseUpkeepWnd, RepairEffectsMoveThePickAlongThePieces) {
  Enter();
  Pieces(300, 3, 1500);
  auto* repair = Open<CHouseRepairWnd>();
  EXPECT_EQ(repair->GetFxOffset().y, 20);
  // The body is a run of 32-bit piece ids, played in the order given and not in list order: 302
  // first, then 300.
  const std::string ids = U32s({302, 300});
  g_HouseMiscMgr.WndFx(ids.data(), ids.size(), 13);
  EXPECT_EQ(repair->GetPickId(), 302u);
  EXPECT_EQ(repair->GetFxOffset().x, -45);
  EXPECT_EQ(repair->GetFxOffset().y, 80);
  // No effect is loaded here, so each draw ends the one running. The first draw moves the pick
  // from 302 to 300; the second empties the queue and leaves the pick where it is.
  repair->Draw();
  EXPECT_EQ(repair->GetPickId(), 300u);
  repair->Draw();
  EXPECT_EQ(repair->GetPickId(), 300u);
  EXPECT_TRUE(repair->GetFxQueue().empty());
}

// ---- Energy window ----

TEST_F(HouseUpkeepWnd, GaugeStagesByEnergyAndCapacity) {
  struct Case {
    DWORD energy;
    DWORD capacity;
    int stage;
  };
  // The stage is not a plain share of the capacity: 21000 of 22000 gives 8, while 25000 of 30000
  // gives 9. Energy 0 is stage 0 even without a capacity, and any energy above a capacity of 0
  // counts as full.
  const Case cases[] = {{0, 30000, 0},     {1, 30000, 1},      {800, 30000, 2},     {499, 30000, 1},
                        {25000, 30000, 9}, {26000, 25000, 10}, {24000, 22000, 10},  {21000, 22000, 8},
                        {0, 0, 0},         {5, 0, 10},         {30000, 30000, 10}};
  for (const Case& c : cases) EXPECT_EQ(EnergyGaugeStage(c.energy, c.capacity), c.stage) << c.energy << "/" << c.capacity;
  auto* power = Open<CHousePowerWnd>();
  g_HomeDetailMgr.Property().energy = 800;
  g_HomeDetailMgr.Property().energyMax = 30000;
  EXPECT_EQ(power->GetGaugeStage(), 2);
  // The stage above is worked out from the house record on request; the gauge's tip is checked
  // after this command.
  power->Msg(CHousePowerWnd::kId, CHousePowerWnd::kCmdEnergy, 0);
  EXPECT_STREQ(power->GetGauge()->GetTips(), "当前能源: 800");
}

TEST_F(HouseUpkeepWnd, ExchangeBarColourAndGateFill) {
  // Red below a tenth, yellow from a tenth, green from a half. A total of 0 gives red and is not
  // divided by.
  EXPECT_EQ(ExchangeBarColour(5, 0), 0xFFFF0000u);
  EXPECT_EQ(ExchangeBarColour(9, 100), 0xFFFF0000u);
  EXPECT_EQ(ExchangeBarColour(10, 100), 0xFFFFFF00u);
  EXPECT_EQ(ExchangeBarColour(49, 100), 0xFFFFFF00u);
  EXPECT_EQ(ExchangeBarColour(50, 100), 0xFF00FF00u);
  // 30 of 60 fills half of the 96 rows. More than is needed stops at 96, and a need of 0 gives no
  // rows.
  EXPECT_EQ(DarkEnergyRows(30, 60, 96), 48);
  EXPECT_EQ(DarkEnergyRows(90, 60, 96), 96);
  EXPECT_EQ(DarkEnergyRows(5, 0, 96), 0);
}

TEST_F(HouseUpkeepWnd, PagesShowTheirControlsAndSkins) {
  auto* power = Open<CHousePowerWnd>();
  EXPECT_EQ(power->GetPage(), CHousePowerWnd::kSolarPage);
  EXPECT_EQ(power->m_nSkinNumber, 225);
  EXPECT_FALSE(power->GetCharge()->m_bShow);
  EXPECT_EQ(power->GetTab(0)->m_nY, 261);
  // The open page lies under its own tab and pushes the next one down: 261 + 33 + 212 = 506. Once
  // the second tab is chosen it moves up to 261 + 33 = 294.
  EXPECT_EQ(power->GetTab(1)->m_nY, 261 + 33 + 212);
  // Only two pages have a tab; the exchange and gate pages are reached through SetTab.
  EXPECT_EQ(power->GetTab(2), nullptr);
  Click(power, power->GetTab(1));
  EXPECT_EQ(power->GetPage(), CHousePowerWnd::kCrystalPage);
  EXPECT_EQ(power->m_nSkinNumber, 215);
  EXPECT_TRUE(power->GetCharge()->m_bShow);
  EXPECT_TRUE(power->GetCharge()->m_bEnable);
  EXPECT_EQ(power->GetTab(1)->m_nY, 261 + 33);
  power->SetTab(CHousePowerWnd::kExchangePage);
  EXPECT_EQ(power->m_nSkinNumber, 218);
  EXPECT_FALSE(power->GetCharge()->m_bShow);
  EXPECT_TRUE(power->GetExchange()->m_bShow);
  EXPECT_TRUE(power->GetExchangeIcon(1)->m_bShow);
  power->SetTab(CHousePowerWnd::kGatePage);
  EXPECT_EQ(power->m_nSkinNumber, 226);
  EXPECT_TRUE(power->GetGate()->m_bShow);
  EXPECT_FALSE(power->GetExchange()->m_bShow);
  // A page number out of range is ignored and the current page stays.
  power->SetTab(7);
  EXPECT_EQ(power->GetPage(), CHousePowerWnd::kGatePage);
}

// While a server effect plays the exchange icons take turns: one opaque, the other at half
// alpha, switching every 100 ms; without one both are opaque.
TEST_F(HouseUpkeepWnd, ExchangeIconsBlinkWhileAnEffectPlays) {
  auto* power = Open<CHousePowerWnd>();
  power->SetTab(CHousePowerWnd::kExchangePage);
  // The alphas are set while drawing, so each reading draws first and thereby uses up one queued
  // result.
  const auto alphas = [&] {
    power->Draw();
    return std::vector<int>{power->GetExchangeIcon(0)->m_byPictureAlpha, power->GetExchangeIcon(1)->m_byPictureAlpha};
  };
  EXPECT_EQ(alphas(), (std::vector<int>{255, 255}));
  // Eight results: each draw ends one (the kit's effects are not loaded here), so the queue
  // still plays through the four draws below.
  const std::string results = U32s({71, 72, 73, 74, 75, 76, 77, 78});
  g_HouseMiscMgr.WndFx(results.data(), results.size(), 17);
  ASSERT_FALSE(power->GetFxQueue().empty());
  const struct {
    std::uint64_t tick;
    std::vector<int> alphas;
  } cases[] = {{5000000, {127, 255}}, {5000099, {127, 255}}, {5000100, {255, 127}}, {5000199, {255, 127}}};
  // 5000000 and 5000099 fall in the same 100 ms span and 5000100 starts the next, so the four
  // ticks test both edges of a switch.
  for (const auto& c : cases) {
    now_ = c.tick;
    EXPECT_EQ(alphas(), c.alphas) << c.tick;
  }
}

TEST_F(HouseUpkeepWnd, ChargeTakesTheChosenCrystal) {
  auto* power = Open<CHousePowerWnd>();
  Click(power, power->GetTab(1));
  Click(power, power->GetCharge());
  EXPECT_EQ(Boxes(), std::vector<std::string>{"您还没有能源水晶"});
  Bag()[5] = BagGood(61, 161, 31, 4000, 3);
  Bag()[6] = BagGood(62, 161, 30, 10);  // another shape: no crystal
  // The window charges with what the last scan found, so a good put in the bag counts only after
  // this.
  g_HouseMiscMgr.UpdatePowerScan();
  Click(power, power->GetCharge());
  ASSERT_EQ(HouseRequests(14).size(), 1u);
  EXPECT_EQ(HouseRequests(14)[0].body, U32s({61}));
}

TEST_F(HouseUpkeepWnd, ExchangeSendsTheFirstGoodAndEmptiesTheSlots) {
  auto* power = Open<CHousePowerWnd>();
  // Opening the window sets the shared buffer to the two exchange slots.
  EXPECT_EQ(g_ClientGoodBufMgr.GetLimit(), 2);
  power->SetTab(CHousePowerWnd::kExchangePage);
  // The remaining energy is checked before the goods. With none left the first box comes; with 40
  // left and no good put in, the second.
  power->DoExchange();
  g_HomeDetailMgr.Property().exchangeLeft = 40;
  power->DoExchange();
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"您已经没有可兑换的剩余能源了", "请先放入要兑换的物品"}));
  Bag()[3] = BagGood(71, 400, 0, 1);
  Bag()[4] = BagGood(72, 20, 0, 1);
  g_ClientGoodBufMgr.PutGood(71, false);
  g_ClientGoodBufMgr.PutGood(72, false);
  ASSERT_EQ(g_ClientGoodBufMgr.GetCount(), 2);
  Click(power, power->GetExchange());
  ASSERT_EQ(HouseRequests(17).size(), 1u);
  // Only the first good's id is sent, though two were put in. The slots are emptied at once,
  // without waiting for an answer.
  EXPECT_EQ(HouseRequests(17)[0].body, U32s({71}));
  EXPECT_EQ(Boxes(), std::vector<std::string>{"非资源类道具将无法兑换能源"});
  EXPECT_EQ(g_ClientGoodBufMgr.GetCount(), 0);
  EXPECT_TRUE(BagHolds(71));  // both back in the bag
  EXPECT_TRUE(BagHolds(72));
}

TEST_F(HouseUpkeepWnd, TheMysticGateOnlyAnswers) {
  auto* power = Open<CHousePowerWnd>();
  auto& house = g_HomeDetailMgr.Property();
  house.darkEnergy = 5;
  house.gateEnergy = 10;
  power->DoOpenMystGate();
  // Equal amounts are enough: 5 of 10 is refused, while 10 of 10 passes the check and gets the
  // other answer.
  house.darkEnergy = 10;
  power->DoOpenMystGate();
  const std::vector<std::string> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  // rfind from position 0 tests how the text begins, so the rest of the message is left open.
  EXPECT_EQ(boxes[0].rfind("黑暗能源水晶的能量不足以开启神秘之门", 0), 0u);
  EXPECT_EQ(boxes[1], "暂未开放");
  EXPECT_TRUE(requests_.empty());
}

TEST_F(HouseUpkeepWnd, EffectIdsByKindAndCount) {
  struct Case {
    int kind;
    int count;
    int main;
    int second;
  };
  // For kind 0 the count picks the effect: five results give 3764 and four give 3765, with no
  // second effect. Kinds 1 and 2 have a second effect as well.
  const Case cases[] = {{0, 5, 3764, 0}, {0, 4, 3765, 0}, {1, 1, 3767, 3766}, {2, 2, 3773, 3772}};
  // The window is closed at the end of each round, so every case starts with an empty queue.
  for (const Case& c : cases) {
    auto* power = Open<CHousePowerWnd>();
    std::vector<std::int32_t> ids(static_cast<std::size_t>(c.count), 9);
    power->ParseFxId(ids.data(), c.count, c.kind);
    ASSERT_EQ(power->GetFxQueue().size(), static_cast<std::size_t>(c.count));
    EXPECT_EQ(power->GetFxQueue().back().mainFx, c.main) << c.kind;
    EXPECT_EQ(power->GetFxQueue().back().secondFx, c.second) << c.kind;
    root_->Msg(CHousePowerWnd::kId, 0, 0);
  }
}

TEST_F(HouseUpkeepWnd, ChangingThePageStopsTheRunningEffect) {
  // With effect 3764 loaded, a started effect outlasts the draw that starts it, so there is
  // something to stop. Five results of sub-code 14 play this one.
  const std::string magic = datakit::magic::BuildMagicFile("effect 3764 1 4 40 0 0 1 4 1 0\n");
  GetMagicShowControl().LoadDescBuffer(reinterpret_cast<const BYTE*>(magic.data()), magic.size(), "t");
  ASSERT_NE(GetMagicShowControl().GetEffectEntry(3764), nullptr);
  auto* power = Open<CHousePowerWnd>();
  const std::string ids = U32s({1, 2, 3, 4, 5});
  g_HouseMiscMgr.WndFx(ids.data(), ids.size(), 14);
  power->Draw();
  // An entry stays in the queue while its effect plays, so all five are still there after the
  // first draw.
  EXPECT_EQ(power->GetFxQueue().size(), 5u);
  EXPECT_EQ(power->GetMainFx().GetCount(), 1);
  Click(power, power->GetTab(1));
  EXPECT_EQ(power->GetMainFx().GetCount(), 0);  // stopped at once
  power->Draw();
  EXPECT_EQ(power->GetFxQueue().size(), 4u);     // the next one starts on the following frame
  EXPECT_EQ(power->GetMainFx().GetCount(), 1);
  // The effect table is emptied again; the repair and blinking cases count on effects that end
  // with each draw.
  GetMagicShowControl().LoadDescBuffer(nullptr, 0, "none");
}

}  // namespace
}  // namespace housetest
