// The house magic's and the catalogue's windows used by pointer on the game stage, each opened by
// the server message or the root command that opens it in the program and left where it opens:
// the mouse's menu sends the link pressed, the house jump selects the row clicked, the zoomed
// catalogue picture follows a drag, and the fireplace map drags, marks and asks for a search
// where the pointer is; the own house's pieces lifted, put down, turned and placed by pointer
// in the world view.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "CatalogueArt.h"
#include "HelpTables.h"
#include "HouseKit.h"
#include "HouseMagicArt.h"
#include "gamedata/ExchangeMenu.h"
#include "gamedata/WishMgr.h"
#include "housing/DoodadEntryWnd.h"
#include "housing/FireplaceTransportWnd.h"
#include "housing/FireplaceView.h"
#include "housing/FireplaceWnds.h"
#include "housing/FurUpgrade.h"
#include "housing/FurUpgradeWnds.h"
#include "housing/FurnitureContentWnd.h"
#include "housing/HEMgr.h"
#include "housing/HomeDetailWnd.h"
#include "housing/HomeEditWnd.h"
#include "housing/HomeEntryWnd.h"
#include "housing/HomeHelpMgr.h"
#include "housing/HomeSettingWnd.h"
#include "housing/HousePowerWnd.h"
#include "housing/HouseRepairWnd.h"
#include "housing/HouseRecycleWnd.h"
#include "housing/HouseMiscMgr.h"
#include "housing/MagicWish.h"
#include "housing/MagicWishWnds.h"
#include "mainwnd/MsgBoxAnswers.h"
#include "support/BagGood.h"
#include "support/FurnitureGood.h"
#include "support/GameStageRig.h"
#include "support/HouseSceneFixture.h"
#include "support/HousingFixture.h"
#include "support/WireBytes.h"
#include "support/QueuedBoxes.h"
#include "support/WindowTestHelpers.h"
#include "core/ScratchText.h"
#include "ui/ButtonS.h"
#include "ui/Scroll.h"
#include "ui/ChoiceEdit.h"
#include "ui/MsgBoxS.h"
#include "ui/RadioGroup.h"
#include "items/CtrlGoodIcon.h"
#include "ui/ToolkitRender.h"
#include "ui/Edit.h"
#include "world/MapArray.h"
#include "items/CtrlTip.h"

namespace {

constexpr WORD kHouseRequest = 1428;
constexpr WORD kMenuClick = 1011;

class HouseWindowsOnStage : public stagetest::GameStageRig {
 protected:
  void TearDown() override {
    root_->DestroyChildren();
    GameStageRig::TearDown();
    TalkRecord().ClearTalk();
    g_FurUpgradeState.SetTarget(nullptr);
    g_HouseSearchList.Clear();
    g_HouseTargetData.Clear();
  }
  std::vector<std::string> Sent(WORD id, int houseSubCode = -1) const {
    std::vector<std::string> bodies;
    for (const auto& sent : sent_)
      if (sent.header.id == id && (houseSubCode < 0 || sent.header.at10 == houseSubCode)) bodies.push_back(sent.body);
    return bodies;
  }
};

TEST_F(HouseWindowsOnStage, TheMousesMenuSendsTheLinkPressedAndNoOverlongCommand) {
  Handle(643, "mouse/hello<power/@power>", 900, 0, 0, 8011);  // the mouse's talk menu
  auto* menu = Opened<CFurUpgradeMainWnd>();
  ASSERT_NE(menu, nullptr);
  // "hello" (5 bytes × 6 pixels) and the link after it on the first row.
  ClickIn(*menu, 260 + 30 + 5, 94 + 8);
  ASSERT_EQ(Sent(kMenuClick).size(), 1u);
  EXPECT_NE(Sent(kMenuClick)[0].find("@power"), std::string::npos);
  ClickIn(*menu, 260 + 10, 94 + 8);  // on the text before it
  EXPECT_EQ(Sent(kMenuClick).size(), 1u);
  // A command of 1024 bytes goes nowhere.
  TalkRecord().m_textRows.push_back(MenuRow{MenuSegment{"text", ""}, MenuSegment{"long", std::string(1024, 'x')}});
  Frame();
  ClickIn(*menu, 260 + 24 + 5, 94 + 16 + 8);
  EXPECT_EQ(Sent(kMenuClick).size(), 1u);
}

TEST_F(HouseWindowsOnStage, TheHouseJumpSelectsTheRowClickedAndSendsItsHouse) {
  root_->Msg(CFireplaceJumpWnd::kId, 1, 0);  // as the house entry window opens it
  auto* window = Opened<CFireplaceJumpWnd>();
  ASSERT_NE(window, nullptr);
  window->Search();
  ASSERT_EQ(Sent(kHouseRequest, 28).size(), 1u);
  EXPECT_EQ(Sent(kHouseRequest, 28)[0], std::string("\0\0\0", 3));
  window->GetLevelEdit()->SetText("17");
  window->Search();
  EXPECT_EQ(Sent(kHouseRequest, 28)[1], std::string("\0\0\x11", 3));
  std::string results;
  for (int i = 0; i < 11; ++i) results += "h" + std::to_string(i) + std::string(1, '\0') + "owner" + '\0' + "1" + '\0' + "x" + '\0';
  g_HouseSearchList.Parse(results.data(), results.size() - 1);
  EXPECT_EQ(g_HouseSearchList.GetPageCount(), 3u);
  window->Jump();
  EXPECT_EQ(TakeQueuedTexts(), std::vector<std::string>{"请选择你想传送的小屋"});
  window->StepPage(-1);
  EXPECT_EQ(g_HouseSearchList.GetCurPage(), 2u);  // before the first page comes the last
  const RECT row = CFireplaceJumpWnd::RowRect(0);
  ClickIn(*window, row.left + 5, row.top + 5);
  ASSERT_TRUE(window->HasSelection());
  EXPECT_EQ(window->GetSelectedIndex(), 10);
  window->Jump();
  ASSERT_EQ(Sent(kHouseRequest, 29).size(), 1u);
  EXPECT_EQ(Sent(kHouseRequest, 29)[0], "h10");
  // A row without a record is not chosen; a new search drops the selection.
  ClickIn(*window, CFireplaceJumpWnd::RowRect(1).left + 5, CFireplaceJumpWnd::RowRect(1).top + 5);
  EXPECT_EQ(window->GetSelectedIndex(), 10);
  window->Search();
  EXPECT_FALSE(window->HasSelection());
  window->StepPage(1);
  EXPECT_EQ(g_HouseSearchList.GetCurPage(), 0u);  // after the last page comes the first
  root_->Msg(CFireplaceJumpWnd::kId, 0, 0);
  EXPECT_EQ(g_HouseSearchList.Count(), 0);  // the list goes with the window
}

// The mouse's services by pointer on a piece of wood 2 and fire 1 in a house of 100 energy:
// 能源快速升级 (NPC box 107) asks for the growth of the typed energy and pays it on OK;
// 改变家具属性 (108) offers one choice per level, asks the cost once both are chosen and
// sends the change on OK; the mouse's menu of eight rows pages by its arrows.
class MouseServicesOnStage : public HouseWindowsOnStage {
 protected:
  void SetUp() override {
    HouseWindowsOnStage::SetUp();
    CEditPoper::ClearChoice();
    g_HomeDetailMgr.Property().energy = 100;
    const CGoodRecord good = housetest::UpgradableFurniture(42, static_cast<WORD>(2 << 3 | 1 << 9), 1000);
    g_FurUpgradeState.SetTarget(&good);
  }
  void NpcBox(int code) {
    Handle(4627, "text", 0, static_cast<WORD>(code | 9 << 8));
    Frame();
  }
  // A row of the drop-down open under a choice edit, clicked.
  void PickRow(int row) {
    const auto* list = Find<CEditPoper>();
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->m_nWidth, 0);
    ClickIn(*list, list->m_nWidth / 2, row * CEditPoper::kRowHeight + CEditPoper::kRowHeight / 2);
    Frame();
  }
};

TEST_F(MouseServicesOnStage, TheEnergyUpgradeSendsTheTypedEnergyAndPaysItOnOk) {
  NpcBox(107);
  auto* window = Find<CPowerUpgradeWnd>();
  ASSERT_NE(window, nullptr);
  ClickOn(window->GetEdit());
  TypeText(u8"500");
  Frame();
  ASSERT_FALSE(Sent(kHouseRequest, 50).empty());
  EXPECT_EQ(Sent(kHouseRequest, 50).back(), wirebytes::U32s({42, 500}));
  EXPECT_EQ(window->GetEdit()->m_dwTextColor, 0xFFFF0000u);  // more than the house holds
  ClickOn(window->GetOk());
  Frame();
  EXPECT_EQ(Sent(kHouseRequest, 51), std::vector<std::string>{wirebytes::U32s({42, 500})});
  EXPECT_EQ(Find<CPowerUpgradeWnd>(), nullptr);
}

TEST_F(MouseServicesOnStage, TheAttributeChangeTakesBothChoicesFromItsListsAndSendsThemOnOk) {
  NpcBox(108);
  auto* window = Find<CFurEleChangeWnd>();
  ASSERT_NE(window, nullptr);
  ClickOn(window->GetOk());
  Frame();
  EXPECT_EQ(TakeQueuedTexts(), std::vector<std::string>{"请选择好你想改变的属性"});
  ClickOn(window->GetFromEdit());
  Frame();
  PickRow(2);  // 木, 木, 火
  EXPECT_EQ(window->GetFrom(), 4);
  EXPECT_TRUE(Sent(kHouseRequest, 53).empty());
  ClickOn(window->GetToEdit());
  Frame();
  PickRow(1);  // 金, 木, 水, 火, 土
  EXPECT_EQ(window->GetTo(), 2);
  EXPECT_EQ(Sent(kHouseRequest, 53), std::vector<std::string>{wirebytes::U32s({42})});
  ClickOn(window->GetOk());
  Frame();
  EXPECT_EQ(Sent(kHouseRequest, 52), std::vector<std::string>{wirebytes::U32s({42, 4, 2})});
  EXPECT_EQ(Find<CFurEleChangeWnd>(), nullptr);
}

TEST_F(MouseServicesOnStage, TheMousesMenuPagesByItsArrows) {
  std::string rows = "mouse/";
  for (int row = 0; row < 8; ++row) rows += "row" + std::to_string(row) + "\\";
  Handle(643, rows, 900, 0, 0, 8011);
  auto* menu = Opened<CFurUpgradeMainWnd>();
  ASSERT_NE(menu, nullptr);
  ASSERT_GT(TalkRecord().m_textRows.size(), 6u);
  EXPECT_FALSE(menu->GetPrev()->IsVisible());
  ClickOn(menu->GetNext());
  Frame();
  EXPECT_EQ(menu->GetFirstRow(), 6);
  EXPECT_FALSE(menu->GetNext()->IsVisible());
  ClickOn(menu->GetPrev());
  Frame();
  EXPECT_EQ(menu->GetFirstRow(), 0);
}

// The house jump by pointer alone: the level list's 17 and 搜索 send the search, the page
// arrows go round the pages, a row clicked and 传送 send its house, and 关闭 closes.
TEST_F(HouseWindowsOnStage, TheHouseJumpsListsButtonsAndRowsAnswerThePointer) {
  root_->Msg(CFireplaceJumpWnd::kId, 1, 0);
  auto* window = Opened<CFireplaceJumpWnd>();
  ASSERT_NE(window, nullptr);
  ClickOn(window->GetNameArrow());
  Frame();
  const auto* names = Find<CEditPoper>();
  ASSERT_NE(names, nullptr);
  ClickIn(*names, names->m_nWidth / 2, CEditPoper::kRowHeight / 2);  // 全部
  Frame();
  ClickOn(window->GetLevelArrow());
  Frame();
  const auto* levels = Find<CEditPoper>();
  ASSERT_NE(levels, nullptr);
  ASSERT_GT(levels->m_nHeight, 17 * CEditPoper::kRowHeight);
  ClickIn(*levels, levels->m_nWidth / 2, 17 * CEditPoper::kRowHeight + CEditPoper::kRowHeight / 2);
  Frame();
  EXPECT_STREQ(window->GetLevelEdit()->GetText(), "17");
  ClickOn(window->GetSearchButton());
  Frame();
  EXPECT_EQ(Sent(kHouseRequest, 28), std::vector<std::string>{std::string("\0\0\x11", 3)});
  std::string results;
  for (int i = 0; i < 11; ++i) results += "h" + std::to_string(i) + std::string(1, '\0') + "owner" + '\0' + "1" + '\0' + "x" + '\0';
  g_HouseSearchList.Parse(results.data(), results.size() - 1);
  ClickOn(window->GetPrevButton());
  Frame();
  EXPECT_EQ(g_HouseSearchList.GetCurPage(), 2u);
  ClickOn(window->GetNextButton());
  Frame();
  EXPECT_EQ(g_HouseSearchList.GetCurPage(), 0u);
  const RECT row = CFireplaceJumpWnd::RowRect(2);
  ClickIn(*window, row.left + 5, row.top + 5);
  ClickOn(window->GetJumpButton());
  Frame();
  EXPECT_EQ(Sent(kHouseRequest, 29), std::vector<std::string>{"h2"});
  ClickOn(window->GetCloseButton());
  Frame();
  EXPECT_EQ(Find<CFireplaceJumpWnd>(), nullptr);
}

// The wish windows of house 77 with the kit's wish table, their boxes opened as the program
// opens them.
class MagicWishOnStage : public HouseWindowsOnStage {
 protected:
  static constexpr DWORD kHouse = 77;
  MagicWishOnStage() { openBoxes_ = true; }
  void SetUp() override {
    HouseWindowsOnStage::SetUp();
    ASSERT_TRUE(g_WishMgr.LoadXmlText(datakit::MagicWishTable()));
  }
  void TearDown() override {
    HouseWindowsOnStage::TearDown();
    g_WishMgr.Clear();
    g_HomeDetailMgr.Property() = {};
  }
  // The text of the one open message box, answered by its OK button.
  std::string AnswerTheBox() {
    const std::vector<CCtrlMsgBoxS*> boxes = g_MsgBoxMgr.GetOpenBoxes();
    if (boxes.size() != 1) return "(" + std::to_string(boxes.size()) + " boxes)";
    const std::string text = boxes[0]->m_info.strText;
    ClickOn(boxes[0]->m_pOkButton);
    Frame();
    return text;
  }
};

// The learning window: OK without a wish asks for one; a wish clicked and confirmed is learnt
// for the house and the window closes.
TEST_F(MagicWishOnStage, TheLearningWindowLearnsTheWishClickedAndConfirmed) {
  const BYTE current[] = {1, 0, 3, 0};
  g_WishMgr.SetCurrentWishes(current, sizeof current);
  root_->Msg(CMagicWishLearnWnd::kId, 1, kHouse);
  auto* window = Opened<CMagicWishLearnWnd>();
  ASSERT_NE(window, nullptr);
  ASSERT_FALSE(window->IsScrolling());
  EXPECT_EQ(window->GetIcon(0)->GetWishId(), 1);
  EXPECT_EQ(window->GetIcon(1)->GetWishId(), 3);
  EXPECT_EQ(window->GetIcon(2)->m_bShow, 0);
  ClickOn(window->GetOkButton());
  Frame();
  EXPECT_EQ(AnswerTheBox(), "请点击愿望图标，选择一个你想获得的愿望。");
  EXPECT_TRUE(Sent(kHouseRequest, 23).empty());
  ClickOn(window->GetIcon(1));
  EXPECT_EQ(window->Selected(), window->GetIcon(1));
  ClickOn(window->GetOkButton());
  Frame();
  EXPECT_EQ(AnswerTheBox(), "你确定要选择健康愿望作为你小屋的愿望吗？选择后将不可删除，请慎重选择。");
  ASSERT_EQ(Sent(kHouseRequest, 23).size(), 1u);
  EXPECT_EQ(Sent(kHouseRequest, 23)[0], std::string("\x03\x00\x4d\x00\x00\x00", 6));
  Frame();
  EXPECT_EQ(Find<CMagicWishLearnWnd>(), nullptr);
}

// The settings window: the fee button asks for the fees; OK sends what the player changed
// (visitors no longer allowed, a fee of 20) and closes.
TEST_F(MagicWishOnStage, TheSettingsWindowSendsTheChangedSettingsOnOk) {
  auto& house = g_HomeDetailMgr.Property();
  house.visitorsWish = 1;
  house.wishFee = 8;
  house.wishFees = 120;
  root_->Msg(CMagicWishCfgWnd::kId, 1, kHouse);
  auto* window = Opened<CMagicWishCfgWnd>();
  ASSERT_NE(window, nullptr);
  EXPECT_STREQ(window->GetReceivedEdit()->GetText(), "120");
  EXPECT_STREQ(window->GetFeeEdit()->GetText(), "8");
  ClickOn(window->GetFeeButton());
  ASSERT_EQ(Sent(kHouseRequest, 20).size(), 1u);
  EXPECT_EQ(Sent(kHouseRequest, 20)[0], std::string("\x4d\x00\x00\x00", 4));
  ClickOn(window->GetCheck());
  ClickOn(window->GetFeeEdit());
  PressKey(VK_BACK);
  TypeText(u8"20");
  ClickOn(window->GetOkButton());
  Frame();
  ASSERT_EQ(Sent(kHouseRequest, 19).size(), 1u);
  EXPECT_EQ(Sent(kHouseRequest, 19)[0], std::string("\x4d\x00\x00\x00"
                                                    "\x19\x00\x01\x00\x00"
                                                    "\x1b\x00\x04\x00\x14\x00\x00\x00",
                                                    4 + 5 + 8));
  EXPECT_EQ(Find<CMagicWishCfgWnd>(), nullptr);
}

// The help window's close button stands centred near its bottom and closes it.
TEST_F(MagicWishOnStage, TheHelpWindowClosesByItsButton) {
  root_->Msg(CMagicWishHelpWnd::kId, 1, 0);
  auto* window = Opened<CMagicWishHelpWnd>();
  ASSERT_NE(window, nullptr);
  const CCtrlButtonS* close = window->GetCloseButton();
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->m_nX + close->m_nWidth / 2, window->m_nWidth / 2);
  EXPECT_EQ(close->m_nY, window->m_nHeight - 55);
  ClickOn(close);
  Frame();
  EXPECT_EQ(Find<CMagicWishHelpWnd>(), nullptr);
}

class CatalogueOnStage : public HouseWindowsOnStage {
 protected:
  void SetUp() override {
    HouseWindowsOnStage::SetUp();
    ASSERT_TRUE(g_HomeHelpMgr.LoadXmlText(datakit::FurnitureXml()));
    ASSERT_TRUE(g_SeriesContentMgr.LoadXmlText(datakit::FurnitureContentXml()));
    CFurnitureBaseWnd::Place() = {};
    const std::string cards = housetest::CardPairs({{5001, 4}, {5002, 4}, {5010, 9}, {5100, 1}, {5101, 2}, {5104, 1}, {5110, 1}});
    g_HomeHelpMgr.UpdateCard(cards.data(), cards.size(), false);
  }
  void TearDown() override {
    HouseWindowsOnStage::TearDown();
    g_HomeHelpMgr.Clear();
    g_SeriesContentMgr.Clear();
  }
  // Drags the zoomed picture by (dx, dy) from the picture area's centre.
  void Drag(const CFurnitureContentWnd& window, int dx, int dy) {
    const int x = window.m_nScreenX + 400;
    const int y = window.m_nScreenY + 130;
    DragFromTo(x, y, x + dx, y + dy);
    Frame();
  }
};

TEST_F(CatalogueOnStage, TheZoomedViewPansWithinThePictureOnly) {
  root_->Msg(CFurnitureContentWnd::kId, 1, 0);  // as the book's use opens it
  auto* window = Opened<CFurnitureContentWnd>();
  ASSERT_NE(window, nullptr);
  window->Msg(CFurnitureContentWnd::kId, CFurnitureContentWnd::kPickSeries, 1);
  FrameWithPicturesLoaded();
  ClickOn(window->GetZoom());
  ASSERT_TRUE(window->IsZoomed());
  Drag(*window, -100, -60);
  EXPECT_EQ(window->GetPan().x, 100);
  EXPECT_EQ(window->GetPan().y, 60);
  for (int i = 0; i < 4; ++i) Drag(*window, -150, -100);
  EXPECT_EQ(window->GetPan().x, datakit::catalogue::kLargePicture[0] - 233);
  EXPECT_EQ(window->GetPan().y, datakit::catalogue::kLargePicture[1] - 193);
  for (int i = 0; i < 4; ++i) Drag(*window, 150, 100);
  EXPECT_EQ(window->GetPan().x, 0);
  // Outside the picture a press does not drag.
  DragFromTo(window->m_nScreenX + 100, window->m_nScreenY + 130, window->m_nScreenX + 50, window->m_nScreenY + 100);
  EXPECT_EQ(window->GetPan().x, 0);
  // A picture smaller than the view does not move at all.
  window->Msg(CFurnitureContentWnd::kId, CFurnitureContentWnd::kPickSeries, 2);
  FrameWithPicturesLoaded();
  ClickOn(window->GetZoom());
  Drag(*window, -50, -50);
  EXPECT_EQ(window->GetPan().x, 0);
  EXPECT_EQ(window->GetPan().y, 0);
}

// The crafting button of the catalogue asks whether to use a blueprint, and the player answers
// the question by pointer: without a blueprint in the bag OK goes to the mall and Cancel crafts
// at once; with one OK crafts with it in the frame and Cancel without it.
class CatalogueCraftingOnStage : public CatalogueOnStage {
 protected:
  CatalogueCraftingOnStage() { openBoxes_ = true; }
  void TearDown() override {
    for (int slot = 0; slot < CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackCompose); ++slot)
      CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackCompose)[slot].SetId(0);
    CCtrlGoodIcon::PackCount(CCtrlGoodIcon::kPackCompose) = 0;
    CatalogueOnStage::TearDown();
  }
};

TEST_F(CatalogueCraftingOnStage, TheBlueprintQuestionIsAnsweredByPointer) {
  struct Case {
    bool blueprintInBag;
    bool ok;
    const char* asks;
    bool crafts;
    bool toTheMall;
    int inFrame;  // goods in the frame after the answer
  };
  for (const Case& c : {Case{false, true, "尚无家具图纸", false, true, 1}, Case{false, false, "尚无家具图纸", true, false, 1},
                        Case{true, true, "有家具图纸，是否要使用", true, false, 2},
                        Case{true, false, "有家具图纸，是否要使用", true, false, 1}}) {
    SCOPED_TRACE(std::string(c.asks) + (c.ok ? " OK" : " Cancel"));
    CGoodRecord& blueprint = PutInBag(7, c.blueprintInBag ? 92 : 0, 173);
    GoodWire wire = blueprint.Wire();
    wire.Shape[0] = 0;
    wire.Shape[1] = 1;
    blueprint.SetWire(reinterpret_cast<const BYTE*>(&wire), true);
    root_->Msg(CFurnitureContentWnd::kId, 1, 0);
    root_->Msg(CFurnitureContentWnd::kId, CFurnitureContentWnd::kComposePage, 0);
    auto* window = Opened<CFurnitureContentWnd>();
    ASSERT_NE(window, nullptr);
    // A plank in the frame, as a drag from the bag leaves it.
    CGoodRecord* compose = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackCompose);
    compose[0] = PutInBag(4, 91, 100);
    compose[0].SetSrcPack(CCtrlGoodIcon::kPackWholeBag);
    compose[0].SetSrcSlot(4);
    CCtrlGoodIcon::PackCount(CCtrlGoodIcon::kPackCompose) = 1;
    sent_.clear();
    ClickOn(window->GetComposeButton());
    Frame();
    auto* box = Find<CCtrlMsgBoxS>();
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->GetRequest().strText.find(c.asks), std::string::npos);
    ClickOn(c.ok ? box->m_pOkButton : box->m_pCancelButton);
    Frame();
    std::size_t crafted = 0;
    for (const auto& sent : SentOf(1299)) crafted += sent.header.at6 == 5 ? 1 : 0;
    EXPECT_EQ(crafted, c.crafts ? 1u : 0u);
    std::size_t mall = 0;
    for (const auto& sent : SentOf(kMenuClick)) mall += sent.body.find("@dianquan") != std::string::npos ? 1 : 0;
    EXPECT_EQ(mall, c.toTheMall ? 1u : 0u);
    EXPECT_EQ(CCtrlGoodIcon::PackCount(CCtrlGoodIcon::kPackCompose), c.inFrame);
    root_->Msg(CFurnitureContentWnd::kId, 0, 0);
    root_->Msg(780, 0, 0);
    Frame();
  }
}

class FireplaceOnStage : public HouseWindowsOnStage {
 protected:
  // The fireplace of the home map, as its data leave it before sub-code 36 opens the window.
  CFireplaceTransportWnd* OpenFireplace() {
    g_HouseTargetData.fireplace = 5;
    g_HouseTargetData.fireplaceSecond = datakit::housemagic::kFireplaceMap;
    g_HouseTargetData.fireplaceText = "5";
    g_HouseTargetData.fireplaceName = "home";
    root_->Msg(CFireplaceTransportWnd::kId, 1, 0);
    auto* window = Opened<CFireplaceTransportWnd>();
    if (window != nullptr) {
      EXPECT_TRUE(window->View().HasPicture());
    }
    return window;
  }
};

TEST_F(FireplaceOnStage, TheMapDragsUnderThePointerOnceZoomedIn) {
  CFireplaceTransportWnd* window = OpenFireplace();
  ASSERT_NE(window, nullptr);
  ClickIn(*window, 30 + 8, 72 + 8);  // the zoom-in button
  const float z = window->View().GetZoom();
  ASSERT_LT(z, window->View().WholeZoom());
  const float centreX = window->View().GetCentreX();
  const float centreY = window->View().GetCentreY();
  // The picture follows the pointer: 40 pixels right and 20 down move the view's centre back by
  // as many view pixels times the zoom.
  // The press near the view's top left corner: a point taken off twice would miss the view.
  DragFromTo(window->m_nScreenX + 40, window->m_nScreenY + 110, window->m_nScreenX + 80, window->m_nScreenY + 130);
  Frame();
  EXPECT_NEAR(window->View().GetCentreX(), centreX - 40 * z, 0.01);
  EXPECT_NEAR(window->View().GetCentreY(), centreY - 20 * z, 0.01);
  EXPECT_FALSE(window->IsMarkerOn());
  EXPECT_TRUE(window->IsHintOn());
}

TEST_F(FireplaceOnStage, TheHintStartsTheMarkerAndAPressAsksToSearchThere) {
  CFireplaceTransportWnd* window = OpenFireplace();
  ASSERT_NE(window, nullptr);
  ClickIn(*window, 285, 252);  // the start hint
  ASSERT_TRUE(window->IsMarkerOn());
  EXPECT_FALSE(window->IsHintOn());
  EXPECT_TRUE(CTransportFollow::Get());
  ClickIn(*window, 127, 195);
  EXPECT_FALSE(CTransportFollow::Get());
  EXPECT_EQ(TakeQueuedTexts(), std::vector<std::string>{"是否以该点为中心进行搜索？"});
  const std::optional<POINT> pressed = window->View().WindowToWorld(127, 195);
  ASSERT_TRUE(pressed);
  EXPECT_EQ(g_HouseTargetData.valueX, static_cast<DWORD>(pressed->x));
  EXPECT_EQ(g_HouseTargetData.valueY, static_cast<DWORD>(pressed->y));
  // Cancelled, the marker follows again; a right press asks as well.
  BoxAnswer cancel;
  cancel.id = CFireplaceTransportWnd::kCancel;
  RunBoxAnswer(*root_, BoxAnswerKind::kQueued, cancel);
  EXPECT_TRUE(CTransportFollow::Get());
  RightClickAt(window->m_nScreenX + 400, window->m_nScreenY + 420);
  Frame();
  EXPECT_EQ(TakeQueuedTexts(), std::vector<std::string>{"是否以该点为中心进行搜索？"});
  const std::optional<POINT> right = window->View().WindowToWorld(400, 420);
  ASSERT_TRUE(right);
  EXPECT_EQ(g_HouseTargetData.valueX, static_cast<DWORD>(right->x));
  EXPECT_EQ(g_HouseTargetData.valueY, static_cast<DWORD>(right->y));
  // Outside the map a press asks nothing.
  ClickIn(*window, 10, 300);
  EXPECT_TRUE(TakeQueuedTexts().empty());
}

// The fireplace map with its boxes opened as the program opens them.
class FireplaceWithBoxesOnStage : public FireplaceOnStage {
 protected:
  FireplaceWithBoxesOnStage() { openBoxes_ = true; }
};

// In this map's mode the map chooser only alerts; a right press on it, as a left one, leaves
// no button held, the alert answers its OK and the map takes clicks again afterwards.
TEST_F(FireplaceWithBoxesOnStage, ARightPressOnTheMapChooserLeavesNothingHeldAndItsAlertAnswers) {
  CFireplaceTransportWnd* window = OpenFireplace();
  ASSERT_NE(window, nullptr);
  FrameWithPicturesLoaded();
  CChoiceEdit* chooser = window->GetMapEdit();
  ASSERT_NE(chooser, nullptr);
  RightClickOn(chooser);
  FrameWithPicturesLoaded();
  EXPECT_EQ(chooser->m_bRButtonHeld, 0);
  const std::vector<CCtrlMsgBoxS*> boxes = g_MsgBoxMgr.GetOpenBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_STREQ(boxes[0]->m_info.strText.c_str(), "只有跨地图搜索才能拥有该功能");
  ClickOn(boxes[0]->m_pOkButton);
  Frame();
  EXPECT_TRUE(g_MsgBoxMgr.GetOpenBoxes().empty());
  ClickIn(*window, 285, 252);  // the start hint
  EXPECT_TRUE(window->IsMarkerOn());
}

// A left click on the map chooser raises its alert while the chooser takes the focus; once the
// alert's OK is pressed the focus is back in the window and no alert comes again, until the
// chooser is clicked anew.
TEST_F(FireplaceWithBoxesOnStage, TheMapChoosersAlertAnsweredLeavesTheFocusInTheWindowAndComesNotAgain) {
  CFireplaceTransportWnd* window = OpenFireplace();
  ASSERT_NE(window, nullptr);
  FrameWithPicturesLoaded();
  CChoiceEdit* chooser = window->GetMapEdit();
  ASSERT_NE(chooser, nullptr);
  for (int round = 0; round < 2; ++round) {
    ClickOn(chooser);
    FrameWithPicturesLoaded();
    const std::vector<CCtrlMsgBoxS*> boxes = g_MsgBoxMgr.GetOpenBoxes();
    ASSERT_EQ(boxes.size(), 1u) << "round " << round;
    EXPECT_STREQ(boxes[0]->m_info.strText.c_str(), "只有跨地图搜索才能拥有该功能");
    ClickOn(boxes[0]->m_pOkButton);
    Frame();
    Frame();
    EXPECT_TRUE(g_MsgBoxMgr.GetOpenBoxes().empty()) << "round " << round;
    EXPECT_TRUE(window->IsAncestorOf(root_->GetFocus())) << "round " << round;
  }
}

// The player in his own furnished house, with the house windows opened by their commands.
// The fireplace map by pointer: the zoom buttons halve and double the zoom; 跨地图 asks for the
// map list, the chooser opens it and a name picked becomes the destination; back on this map a
// target's icon under the pointer is offered and, confirmed, entered.
TEST_F(FireplaceWithBoxesOnStage, TheZoomTabsMapListAndTargetIconsAnswerThePointer) {
  CFireplaceTransportWnd* window = OpenFireplace();
  ASSERT_NE(window, nullptr);
  FrameWithPicturesLoaded();
  const float whole = window->View().GetZoom();
  ClickIn(*window, 30 + 8, 72 + 8);  // zoom in
  EXPECT_FLOAT_EQ(window->View().GetZoom(), std::max(whole / 2, CFireplaceView::kMinZoom));
  ClickIn(*window, 52 + 8, 72 + 8);  // zoom out
  EXPECT_FLOAT_EQ(window->View().GetZoom(), std::min(std::max(whole / 2, CFireplaceView::kMinZoom) * 2, whole));

  ClickOn(window->GetTabs()->GetRadio(1));
  Frame();
  ASSERT_TRUE(window->IsCrossMap());
  EXPECT_EQ(Sent(kHouseRequest, 38), std::vector<std::string>{std::string(1, '\0')});
  const std::string picture = std::to_string(datakit::housemagic::kFireplaceMap);
  const std::string list = "5" + std::string(1, '\0') + picture + '\0' + "home" + '\0' + "6" + '\0' + picture + '\0' + "远方";
  g_HouseTargetData.ParseTargetList(list.data(), list.size());
  ClickOn(window->GetMapEdit());
  Frame();
  const auto* maps = Find<CEditPoper>();
  ASSERT_NE(maps, nullptr);
  ClickIn(*maps, maps->m_nWidth / 2, CEditPoper::kRowHeight + CEditPoper::kRowHeight / 2);
  Frame();
  EXPECT_EQ(g_HouseTargetData.destination, 6);
  EXPECT_EQ(g_HouseTargetData.destinationName, "远方");

  ClickOn(window->GetTabs()->GetRadio(0));
  FrameWithPicturesLoaded();
  ASSERT_FALSE(window->IsCrossMap());
  const std::optional<POINT> at = window->View().WindowToWorld(200, 250);
  ASSERT_TRUE(at);
  const std::string targets = "t1" + std::string(1, '\0') + "Rose" + '\0' + std::to_string(at->x) + '\0' + std::to_string(at->y);
  g_HouseTargetData.ParseTargetSearch(targets.data(), targets.size());
  PointIn(*window, 200, 250);
  FrameWithPicturesLoaded();
  ASSERT_TRUE(window->HasHovered());
  ClickIn(*window, 200, 250);
  Frame();
  const std::vector<CCtrlMsgBoxS*> boxes = g_MsgBoxMgr.GetOpenBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]->m_info.strText, "你当前选择的是Rose的小屋，是否确定进入？");
  ClickOn(boxes[0]->m_pOkButton);
  Frame();
  EXPECT_EQ(Sent(kHouseRequest, 37), std::vector<std::string>{std::string("t1\0Rose", 7)});
}

class OwnHouseOnStage : public HouseWindowsOnStage {
 protected:
  void SetUp() override {
    HouseWindowsOnStage::SetUp();
    scene_.emplace();
    g_pGameData->SetCharName("Owner");
    g_pSelfData->m_character.m_record.cottageState = 9;
    g_HomeDetailMgr.SetEntryHouseId(9);
    g_HouseScene.SetHouseMode(CHouseScene::kModeInside);
    g_HomeDetailMgr.Property().owner = "Owner";
    g_HouseScene.SetOwner("Owner");
    for (const int element : {datakit::house::kFloor, datakit::house::kWall}) {
      CDoodad piece;
      piece.SetFromElement(*g_HEMgr.Find(element), CHouseScene::kDefaultX, CHouseScene::kDefaultY);
      DoodadRecord record = piece.Record();
      record.id = static_cast<DWORD>(element);
      g_HouseScene.AddElement(record.id, &record, sizeof record);
    }
  }
  void TearDown() override {
    root_->DestroyChildren();
    scene_.reset();
    HouseWindowsOnStage::TearDown();
  }

  // The settings window as its command opens it; opened_ keeps where it stood then.
  CHomeSettingWnd* OpenSettings() {
    root_->Msg(CHomeSettingWnd::kId, 1, 0);
    auto* window = Opened<CHomeSettingWnd>();
    if (window != nullptr) opened_ = POINT{window->m_nScreenX, window->m_nScreenY};
    return window;
  }

  // The player's cottage out on the map, where the whole ring shows over it.
  void PutOwnCottageOut() {
    g_pSelfData->m_character.m_record.id = 77;
    CSimpleCharacter* cottage = g_pClientData->m_mapArray.AddCharacter(6, 12, 9, 0);
    ASSERT_NE(cottage, nullptr);
    cottage->SetPosition(6, 12);
  }
  // The house ring opened as a click on the cottage opens it, flown out.
  CHomeEntryWnd* FlyOutRing() {
    root_->Msg(CHomeEntryWnd::kId, 1, 0);
    auto* ring = Find<CHomeEntryWnd>();
    if (ring == nullptr) return nullptr;
    for (int i = 0; i < 8; ++i) Frame();
    FrameWithPicturesLoaded();
    return ring->IsFlying() ? nullptr : ring;
  }

  // A new table (the arrangement window's first tab), good 77, in the bag's slot 3.
  static CGoodRecord& PutNewTableInTheBag() {
    CGoodRecord& slot = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag)[3];
    slot = housetest::FurnitureGood(77, datakit::house::kTable);
    GoodWire wire = slot.Wire();
    wire.AC2 = 150;  // a new piece
    slot.SetWire(reinterpret_cast<const BYTE*>(&wire), true);
    return slot;
  }

  std::optional<HouseSceneSetUp> scene_;
  POINT opened_{};
};

TEST_F(OwnHouseOnStage, AClickedIconOfTheArrangementWindowPicksItsFurnitureForPlacing) {
  CGoodRecord& slot = PutNewTableInTheBag();
  root_->Msg(CHomeEditWnd::kId, 1, 0);
  auto* window = Opened<CHomeEditWnd>();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->GetIcon(0)->GetIndex(), 3);
  const std::uint64_t before = now_;
  ClickOn(window->GetIcon(0));
  Frame();
  EXPECT_EQ(window->GetPickId(), 77u);
  EXPECT_EQ(window->GetPickElementValue(), datakit::house::kTable);
  EXPECT_EQ(window->GetDescription().rfind("g77\n", 0), 0u);
  EXPECT_GT(window->GetDescriptionStart(), before);  // the description shows from the click on
  EXPECT_EQ(g_HouseScene.GetOperation(), CHouseScene::kOpPlacing);
  window->Msg(CHomeEditWnd::kId, CHomeEditWnd::kClearPick, 0);
  EXPECT_EQ(window->GetPickId(), 0u);
  EXPECT_EQ(window->GetDescriptionStart(), 0u);
  slot = CGoodRecord{};
}

// The arrangement window's buttons by pointer: 单独重放 and 取消 hand the scene their work,
// 所有重放 asks first, the page arrows turn the second tab's pages within their count, and the
// first tab shows its own pieces from its first page.
TEST_F(OwnHouseOnStage, TheArrangementWindowsOperationsPagesAndTabsAnswerThePointer) {
  CGoodRecord* bag = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag);
  const auto put = [&](int slot, DWORD id, WORD kind) {
    bag[slot] = housetest::FurnitureGood(id, datakit::house::kTable);
    GoodWire wire = bag[slot].Wire();
    wire.AC2 = kind;
    bag[slot].SetWire(reinterpret_cast<const BYTE*>(&wire), true);
  };
  for (int i = 0; i < 12; ++i) put(i, 100 + static_cast<DWORD>(i), 150);  // the second tab's
  put(20, 200, 100);                                                       // the first tab's
  root_->Msg(CHomeEditWnd::kId, 1, 0);
  auto* window = Opened<CHomeEditWnd>();
  ASSERT_NE(window, nullptr);
  struct Op {
    int button;
    int operation;
  };
  for (const Op& op : {Op{CHomeEditWnd::kReplaceOne, CHouseScene::kOpReplaceOne}, Op{CHomeEditWnd::kCancel, CHouseScene::kOpCancel}}) {
    ClickOn(window->GetOperation(op.button));
    Frame();
    EXPECT_EQ(g_HouseScene.GetOperation(), op.operation) << op.button;
  }
  ClickOn(window->GetOperation(CHomeEditWnd::kReplaceAll));
  Frame();
  EXPECT_EQ(TakeQueuedTexts(), std::vector<std::string>{"您确定要重放所有家具吗？"});
  EXPECT_EQ(g_HouseScene.GetOperation(), CHouseScene::kOpCancel) << "nothing re-placed before the answer";
  ASSERT_EQ(window->GetTab(), 1);
  ASSERT_EQ(window->GetPageCount(), 2);
  for (const auto& [button, page] : {std::pair{window->GetNext(), 1}, std::pair{window->GetNext(), 1},
                                     std::pair{window->GetPrev(), 0}, std::pair{window->GetPrev(), 0}}) {
    ClickOn(button);
    Frame();
    EXPECT_EQ(window->GetPage(), page);
  }
  ClickOn(window->GetNext());
  Frame();
  ClickOn(window->GetTabGroup()->GetRadio(0));
  Frame();
  EXPECT_EQ(window->GetTab(), 0);
  EXPECT_EQ(window->GetPage(), 0);
  EXPECT_EQ(window->GetIcon(0)->GetIndex(), 20);
  for (int i = 0; i < 21; ++i) bag[i] = CGoodRecord{};
}

TEST_F(OwnHouseOnStage, AClickedIconOfTheRecycleBinPicksItsWornOutPiece) {
  root_->Msg(CHouseRecycleWnd::kId, 1, 0);
  auto* window = Opened<CHouseRecycleWnd>();
  ASSERT_NE(window, nullptr);
  ClickOn(window->GetIcon(0));  // the list is empty: nothing to pick
  EXPECT_EQ(window->GetPickId(), 0u);
  CDoodad piece;
  piece.SetFromElement(*g_HEMgr.Find(datakit::house::kFloor), 10, 10);
  DoodadRecord record = piece.Record();
  record.id = 7;
  record.dura = 0;  // worn out: in the recycle list
  g_HouseScene.AddElement(record.id, &record, sizeof record);
  g_HouseMiscMgr.UpdateMappedItems();
  Frame();
  ClickOn(window->GetIcon(0));
  EXPECT_EQ(window->GetPickId(), 7u);
  EXPECT_EQ(window->GetPickElementValue(), datakit::house::kFloor);
}

// The recycle bin by pointer, twelve worn-out pieces in it: the page arrows turn its two pages;
// 回收 with nothing picked alerts and sends nothing, with a piece picked sends that piece back.
TEST_F(OwnHouseOnStage, TheRecycleBinsPagesAndBackButtonAnswerThePointer) {
  for (DWORD id = 7; id < 19; ++id) {
    CDoodad piece;
    piece.SetFromElement(*g_HEMgr.Find(datakit::house::kFloor), 10, 10);
    DoodadRecord record = piece.Record();
    record.id = id;
    record.dura = 0;  // worn out: in the recycle list
    g_HouseScene.AddElement(record.id, &record, sizeof record);
  }
  g_HouseMiscMgr.UpdateMappedItems();
  root_->Msg(CHouseRecycleWnd::kId, 1, 0);
  auto* window = Opened<CHouseRecycleWnd>();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->Pager().PageCount(), 2);
  for (const auto& [button, page] : {std::pair{window->GetNext(), 1}, std::pair{window->GetNext(), 1},
                                     std::pair{window->GetPrev(), 0}}) {
    ClickOn(button);
    Frame();
    EXPECT_EQ(window->Pager().Page(), page);
  }
  ClickOn(window->GetBackButton());
  Frame();
  EXPECT_EQ(TakeQueuedTexts(), std::vector<std::string>{"请先选择要回收的家居"});
  EXPECT_TRUE(Sent(kHouseRequest).empty());
  ClickOn(window->GetIcon(0));
  ASSERT_NE(window->GetPickId(), 0u);
  const DWORD picked = window->GetPickId();
  ClickOn(window->GetBackButton());
  Frame();
  EXPECT_EQ(Sent(kHouseRequest, CHouseRecycleWnd::kBackRequest),
            std::vector<std::string>{std::string(reinterpret_cast<const char*>(&picked), sizeof picked)});
}

TEST_F(OwnHouseOnStage, APressOverTheTabStripDoesNotDragTheHouseWindow) {
  CHomeSettingWnd* window = OpenSettings();
  ASSERT_NE(window, nullptr);
  const auto [x, y] = opened_;
  DragFromTo(x + 29, y + 40, x + 29 + 50, y + 40 + 30);  // on the strip, between its tabs
  Frame();
  EXPECT_EQ(window->m_nScreenX, x);
  EXPECT_EQ(window->m_nScreenY, y);
  DragFromTo(x + 100, y + 10, x + 100 + 50, y + 10 + 30);  // by its title it goes along
  Frame();
  EXPECT_EQ(window->m_nScreenX, x + 50);
  EXPECT_EQ(window->m_nScreenY, y + 30);
}

// The five tabs stand one under the other, each overlapping the one above by a pixel, drawn frame
// after frame: one line between two tabs, and the strip as tall as the tabs reach.
TEST_F(OwnHouseOnStage, TheTabStripStacksItsTabsOnePixelOverTheLast) {
  CHomeSettingWnd* window = OpenSettings();
  ASSERT_NE(window, nullptr);
  Frame();
  Frame();
  const CCtrlRadioGroup* tabs = window->GetTabs();
  ASSERT_EQ(tabs->GetRadioCount(), 5);
  int bottom = 0;
  for (int i = 0; i < 5; ++i) {
    const CCtrlButtonS* tab = tabs->GetRadio(i);
    ASSERT_GT(tab->m_nHeight, 1);
    EXPECT_EQ(tab->m_nY, i == 0 ? 0 : bottom - 1) << "tab " << i;
    bottom = tab->m_nY + tab->m_nHeight;
  }
  EXPECT_EQ(tabs->m_nHeight, bottom);
}

TEST_F(OwnHouseOnStage, ARightPressBesideTheHouseRingClosesIt) {
  root_->Msg(CHomeEntryWnd::kId, 1, 0);
  ASSERT_NE(Find<CHomeEntryWnd>(), nullptr);
  RightClickAt(700, 500);
  Frame();
  EXPECT_EQ(Find<CHomeEntryWnd>(), nullptr);
}

// The own cottage's ring, once flown out: its three buttons wear faces of one size that hold
// their captions, and each, clicked, does its work and closes the ring.
TEST_F(OwnHouseOnStage, TheHouseRingsButtonsShareOneFaceAndEachClickedActs) {
  PutOwnCottageOut();
  struct Case {
    int button;
    WORD request;
    int subCode;  // of a house request, or -1
  };
  for (const Case& c : {Case{CHomeEntryWnd::kEnter, kHouseRequest, 0}, Case{CHomeEntryWnd::kDetails, kHouseRequest, 3},
                        Case{CHomeEntryWnd::kTakeBack, 3017, -1}}) {
    SCOPED_TRACE(c.button);
    CHomeEntryWnd* ring = FlyOutRing();
    ASSERT_NE(ring, nullptr);
    const CCtrlButtonS* details = ring->GetButton(CHomeEntryWnd::kDetails);
    ASSERT_NE(details, nullptr);
    for (const int index : ring->GetShown()) {
      const CCtrlButtonS* button = ring->GetButton(index);
      EXPECT_EQ(button->m_nWidth, details->m_nWidth) << index;
      EXPECT_EQ(button->m_nHeight, details->m_nHeight) << index;
      EXPECT_LE(STRLEN(button->m_strText.c_str(), 1), button->m_nWidth) << button->m_strText;
    }
    sent_.clear();
    ClickOn(ring->GetButton(c.button));
    Frame();
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].header.id, c.request);
    if (c.subCode >= 0) {
      EXPECT_EQ(sent_[0].header.at10, c.subCode);
    }
    EXPECT_EQ(Find<CHomeEntryWnd>(), nullptr);
  }
}

// The ring writes its captions on bare faces: with the captions taken off, the middle of every
// button shows the same face, and no word of the kit's own shows through under a caption.
TEST_F(OwnHouseOnStage, TheHouseRingsFacesCarryNoWordsUnderTheCaptions) {
  PutOwnCottageOut();
  CHomeEntryWnd* ring = FlyOutRing();
  ASSERT_NE(ring, nullptr);
  ASSERT_EQ(ring->GetShown().size(), 3u);
  for (const int index : ring->GetShown()) ring->GetButton(index)->m_strText.clear();
  Frame();
  const auto middle = [this](const CControl* button) {
    std::vector<DWORD> seen;
    const int left = button->m_nScreenX + button->m_nWidth / 2 - 14;
    const int top = button->m_nScreenY + button->m_nHeight / 2 - 8;
    for (int y = top; y < top + 16; ++y)
      for (int x = left; x < left + 28; ++x) seen.push_back(Pixel(x, y));
    return seen;
  };
  const std::vector<DWORD> bare = middle(ring->GetButton(CHomeEntryWnd::kEnter));
  for (const int index : {CHomeEntryWnd::kDetails, CHomeEntryWnd::kTakeBack})
    EXPECT_EQ(middle(ring->GetButton(index)), bare) << ring->GetButton(index)->m_nButtonType;
}

TEST_F(OwnHouseOnStage, ATabClickedOpensTheOtherHouseWindowWhereTheOldOneStood) {
  CHomeSettingWnd* old = OpenSettings();
  ASSERT_NE(old, nullptr);
  const auto [x, y] = opened_;
  ClickOn(old->GetTabs()->GetRadio(0));
  Frame();
  EXPECT_EQ(Find<CHomeSettingWnd>(), nullptr);
  auto* opened = Find<CHomeDetailWnd>();
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->m_nScreenX, x);
  EXPECT_EQ(opened->m_nScreenY, y);
  EXPECT_EQ(opened->GetTabs()->m_nSelected, 0);
}

// The arrangement window's captions lie inside their buttons with room at either end, as 转 and
// 取消 lie in theirs, the buttons inside the window.
TEST_F(OwnHouseOnStage, TheArrangementWindowsCaptionsFitTheirButtons) {
  constexpr int kCaptionMargin = 6;
  root_->Msg(CHomeEditWnd::kId, 1, 0);
  auto* window = Opened<CHomeEditWnd>();
  ASSERT_NE(window, nullptr);
  FrameWithPicturesLoaded();
  int captions = 0;
  for (int op = 0; op < 4; ++op) {
    const CCtrlButtonS* button = window->GetOperation(op);
    const char* caption = button->GetText();
    if (caption == nullptr || *caption == '\0') continue;
    ++captions;
    EXPECT_LE(STRLEN(caption, button->m_nFont) + 2 * kCaptionMargin, button->m_nWidth) << caption;
    EXPECT_LE(button->m_nX + button->m_nWidth, window->m_nWidth) << caption;
  }
  EXPECT_EQ(captions, 2);
}

// A piece in the arrangement window's list tells what it is when the pointer rests on it: the
// tip of the good, its name first.
TEST_F(OwnHouseOnStage, ThePiecesOfTheArrangementWindowShowTheirTips) {
  CGoodRecord& slot = PutNewTableInTheBag();
  root_->Msg(CHomeEditWnd::kId, 1, 0);
  auto* window = Opened<CHomeEditWnd>();
  ASSERT_NE(window, nullptr);
  FrameWithPicturesLoaded();
  const CControl* icon = window->GetIcon(0);
  ASSERT_EQ(window->GetIcon(0)->GetIndex(), 3);
  PointAt(icon->m_nScreenX + icon->m_nWidth / 2, icon->m_nScreenY + icon->m_nHeight / 2);
  for (int i = 0; i < 40 && HoverTipLines().empty(); ++i) Frame();
  const std::vector<std::string> lines = HoverTipLines();
  ASSERT_FALSE(lines.empty()) << "no tip over the piece";
  EXPECT_EQ(lines.front(), "g77");
  slot = CGoodRecord{};
}

// The feng-shui and energy links of the house's information window show their help cards; a
// help file without the card shows no box at all.
TEST_F(OwnHouseOnStage, TheHelpLinksShowTheirCardsAndAMissingCardNoEmptyBox) {
  g_HomeDetailMgr.Property().houseId = 9;
  const std::string content = datakit::FurnitureContentXml();
  std::string withoutCards = content;
  for (const char* element : {"geo_poper", "power_poper"}) {
    const std::size_t from = withoutCards.find(std::string("<") + element);
    const std::string end = std::string("</") + element + ">";
    ASSERT_NE(from, std::string::npos) << "the kit's help has the card " << element;
    withoutCards.erase(from, withoutCards.find(end, from) + end.size() - from);
  }
  struct Case {
    const std::string* help;
    bool shown;
  } cases[] = {{&content, true}, {&withoutCards, false}};
  for (const Case& c : cases) {
    ASSERT_TRUE(g_SeriesContentMgr.LoadXmlText(*c.help));
    root_->Msg(CHomeDetailWnd::kId, 1, 0);
    auto* window = Opened<CHomeDetailWnd>();
    ASSERT_NE(window, nullptr);
    for (const int y : {147, 165}) {
      ClickIn(*window, 37 + 20, y + 6);
      const std::vector<std::string> texts = TakeQueuedTexts();
      if (c.shown) {
        ASSERT_EQ(texts.size(), 1u) << y;
        EXPECT_FALSE(texts[0].empty()) << y;
      } else {
        EXPECT_TRUE(texts.empty()) << y;
      }
    }
    root_->Msg(CHomeDetailWnd::kId, 0, 0);
    Frame();
  }
  g_SeriesContentMgr.Clear();
}

// The owner's row of a visited house's detail window by pointer: its button opens the person
// menu, whose 加为好友 asks to befriend the owner and whose 私聊密语 makes him the whisper target.
TEST_F(OwnHouseOnStage, TheOwnersRowMenuBefriendsOrWhispersToTheOwner) {
  // A visitor in another player's house.
  g_pSelfData->m_character.m_record.cottageState = 0;
  g_HomeDetailMgr.Property().owner = "Other";
  g_HouseScene.SetOwner("Other");
  g_HouseMiscMgr.UpdateWndOperPrivacy();
  g_HomeDetailMgr.Property().houseId = 9;
  root_->Msg(CHomeDetailWnd::kId, 1, 0);
  auto* window = Opened<CHomeDetailWnd>();
  ASSERT_NE(window, nullptr);
  FrameWithPicturesLoaded();
  const std::string owner = window->GetRow(0).name;
  ASSERT_FALSE(owner.empty());
  sent_.clear();
  ClickOn(window->GetRow(0).button);
  Frame();
  PickMenuEntry("加为好友");
  const auto befriended = SentOf(66);
  ASSERT_EQ(befriended.size(), 1u);
  EXPECT_NE(befriended[0].body.find(owner), std::string::npos);
  stage_->commands.clear();
  ClickOn(window->GetRow(0).button);
  Frame();
  PickMenuEntry("私聊密语");
  EXPECT_STREQ(g_pClientData->m_talkMgr.GetPrivateName(), owner.c_str());
  EXPECT_FALSE(RootCommands(2055).empty()) << "the private chat opens";
  root_->Msg(CHomeDetailWnd::kId, 0, 0);
}

// The board button's long tip wraps inside its box, which stays on the screen.
TEST_F(OwnHouseOnStage, TheBoardButtonsLongTipWrapsInsideItsBox) {
  g_HomeDetailMgr.Property().houseId = 9;
  root_->Msg(CHomeDetailWnd::kId, 1, 0);
  auto* window = Opened<CHomeDetailWnd>();
  ASSERT_NE(window, nullptr);
  const CControl* board = window->GetBoard();
  ASSERT_NE(board, nullptr);
  FrameWithPicturesLoaded();
  PointAt(board->m_nScreenX + board->m_nWidth / 2, board->m_nScreenY + board->m_nHeight / 2);
  for (int i = 0; i < 40 && HoverTipLines().empty(); ++i) Frame();
  const std::vector<std::string> lines = HoverTipLines();
  ASSERT_GT(lines.size(), 1u) << "the tip is one line";
  std::string whole;
  for (const std::string& line : lines) whole += line;
  EXPECT_EQ(whole, "留言功能开启后，小屋主人需先发表主题，其后访客才可回复留言。");
  const auto* tip = dynamic_cast<const CCtrlTip*>(root_->m_pHoverTip.get());
  ASSERT_NE(tip, nullptr);
  for (const std::string& line : lines) EXPECT_LE(STRLEN(line.c_str(), 1), (tk::FontHeight(1) / 2 * CCtrlTip::kWidthCells)) << line;
  EXPECT_LE(tip->m_nScreenX + tip->m_nWidth, root_->m_nWidth);
}

// The settings window shows a box behind each field the player types into, with its name
// beside it, and a click into the name's box lets the player type the name there.
TEST_F(OwnHouseOnStage, TheSettingsFieldsShowTheirBoxesAndTakeTheTypedName) {
  CHomeSettingWnd* window = OpenSettings();
  ASSERT_NE(window, nullptr);
  FrameWithPicturesLoaded();
  const auto at = [&](int x, int y) { return Pixel(window->m_nScreenX + x, window->m_nScreenY + y); };
  for (const RECT& field : {CHomeSettingWnd::kNameBox, CHomeSettingWnd::kIntroBox, CHomeSettingWnd::kPermissionBox}) {
    // The box's outline two pixels out differs from the frame's body four pixels out.
    EXPECT_NE(at(field.left - 2, field.bottom - 1), at(field.left - 4, field.bottom - 1)) << field.left << "," << field.top;
    EXPECT_NE(at(field.left + 5, field.top - 2), at(field.left + 5, field.top - 4)) << field.left << "," << field.top;
  }
  const RECT& name = CHomeSettingWnd::kNameBox;
  const DWORD body = at(name.right + 20, name.bottom + 3);
  int ink = 0;
  for (int y = name.top; y < name.bottom; ++y)
    for (int x = name.right + 3; x < name.right + 28; ++x) ink += at(x, y) != body ? 1 : 0;
  EXPECT_GT(ink, 10) << "the name's label beside its box";
  ClickIn(*window, name.left + 20, name.top + 7);
  TypeText(u8"Rose");
  EXPECT_STREQ(window->GetNameEdit()->GetText(), "Rose");
}

// The own house arranged by pointer in the world view, which fills the screen: the own
// character stands in the room, so that the view shows the floor around the pieces between the
// monitors above, the edit window at the right and the chat bar below.
// The detail window of another player's house, seen from inside it, by pointer: a feature
// button asks for its introduction, the scroll bar brings 更多功能 into view, which says more is
// to come, the board of a house without a topic says so, the owner's row offers whisper and
// friendship, the missing spouse's link opens the marriage help and the feng-shui link its card.
TEST_F(OwnHouseOnStage, AVisitorsDetailWindowAnswersItsFeaturesRowsAndLinksByPointer) {
  g_HomeDetailMgr.Property().owner = "Other";
  g_HouseScene.SetOwner("Other");
  g_HomeDetailMgr.Property().houseId = 0x55;
  g_HouseMiscMgr.UpdateWndOperPrivacy();
  ASSERT_EQ(g_HouseMiscMgr.GetOperMode(), CHouseMiscMgr::kVisitor);
  ASSERT_TRUE(g_SeriesContentMgr.LoadXmlText(datakit::FurnitureContentXml()));
  root_->Msg(CHomeDetailWnd::kId, 1, 0);
  root_->Msg(CHomeDetailWnd::kId, 8, 0);
  auto* window = Opened<CHomeDetailWnd>();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->GetFeatures().size(), 5u);
  ClickOn(window->GetFeatures()[1].button);
  Frame();
  EXPECT_EQ(Sent(kHouseRequest, 46), std::vector<std::string>{std::string("\1\0\0\0\x31\0", 6)});
  const CControl* more = window->GetFeatures()[4].button;
  EXPECT_FALSE(more->IsVisible());
  CCtrlScroll* scroll = window->GetFeatureScroll();
  ClickIn(*scroll, scroll->m_nWidth / 2, scroll->m_nHeight - 3);
  Frame();
  ASSERT_TRUE(more->IsVisible());
  ClickOn(more);
  Frame();
  ClickOn(window->GetFeatures()[3].button);
  Frame();
  EXPECT_EQ(TakeQueuedTexts(), (std::vector<std::string>{"更多带有神奇功能的魔法家具即将推出！", "小屋主人尚未发表主题"}));
  ClickOn(window->GetRow(0).button);
  Frame();
  PickMenuEntry("加为好友");
  ASSERT_EQ(SentOf(66).size(), 1u);
  EXPECT_NE(SentOf(66)[0].body.find("Other"), std::string::npos);
  stage_->commands.clear();
  ClickIn(*window, 56 + 10, window->GetRow(1).y + 20 + 6);  // [配偶尚无]
  Frame();
  ASSERT_FALSE(RootCommands(800).empty());
  EXPECT_STREQ(GetScratchText(), "help/marry.txt");
  root_->Msg(800, 0, 0);  // the help window closed again
  Frame();
  ClickIn(*window, 37 + 20, 147 + 6);  // 小屋风水值
  Frame();
  const std::vector<std::string> card = TakeQueuedTexts();
  ASSERT_EQ(card.size(), 1u);
  EXPECT_NE(card[0].find("风水值越高"), std::string::npos);
  g_SeriesContentMgr.Clear();
}

// The own house with the program's own message boxes, which the player answers by pointer.
class OwnHouseWithBoxesOnStage : public OwnHouseOnStage {
 protected:
  OwnHouseWithBoxesOnStage() { openBoxes_ = true; }
  // The question the last press asked, answered with OK.
  void AnswerOk() {
    Frame();
    auto* box = Find<CCtrlMsgBoxS>();
    ASSERT_NE(box, nullptr);
    ClickOn(box->m_pOkButton);
    Frame();
  }
};

// The settings window by pointer: the typed name and introduction go, once confirmed, under
// tags 1 and 3 by the first apply button; the keep check keeps the house out at once and its
// apply button sends the choice under tag 31; the password button asks for the password.
TEST_F(OwnHouseWithBoxesOnStage, TheSettingsWindowsApplyKeepAndPasswordButtonsSendTheirRequests) {
  CHomeSettingWnd* window = OpenSettings();
  ASSERT_NE(window, nullptr);
  const RECT& name = CHomeSettingWnd::kNameBox;
  ClickIn(*window, name.left + 20, name.top + 7);
  TypeText(u8"Rose");
  const RECT& intro = CHomeSettingWnd::kIntroBox;
  ClickIn(*window, intro.left + 20, intro.top + 7);
  TypeText(u8"Hi");
  ClickOn(window->GetApply(CHomeSettingWnd::kNames));
  AnswerOk();
  EXPECT_EQ(Sent(kHouseRequest, 4), std::vector<std::string>{std::string("\1\0\4\0Rose\3\0\2\0Hi", 14)});
  sent_.clear();
  ASSERT_EQ(window->GetKeepCheck()->GetState(), 0);
  ClickOn(window->GetKeepCheck());
  Frame();
  EXPECT_EQ(Sent(kHouseRequest, 32).size(), 1u);
  ClickOn(window->GetApply(CHomeSettingWnd::kKeepOffline));
  AnswerOk();
  EXPECT_EQ(Sent(kHouseRequest, 4), std::vector<std::string>{std::string("\x1f\0\1\0\1", 5)});
  sent_.clear();
  ClickOn(window->GetPasswordButton());
  Frame();
  EXPECT_EQ(Sent(kHouseRequest, 31).size(), 1u);
}

// Once the record says a password is set, the settings window offers its retrieval, which asks
// the server for the protection question; without a password the button is not there.
TEST_F(OwnHouseOnStage, ThePasswordRetrievalShowsOnceAPasswordIsSetAndAsksForTheQuestion) {
  CHomeSettingWnd* window = OpenSettings();
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->GetRetrieveButton()->IsVisible());
  const char tag36[] = {36, 0, 1, 0, 1};
  g_HomeDetailMgr.Property().ParseData(tag36, sizeof tag36);
  Frame();
  ASSERT_TRUE(window->GetRetrieveButton()->IsVisible());
  RestOn(window->GetRetrieveButton());
  std::string tip;
  for (const std::string& line : HoverTipLines()) tip += line;
  EXPECT_EQ(tip, "如果不小心忘记密码，可以通过回答密码保护问题找回。");
  ClickOn(window->GetRetrieveButton());
  Frame();
  EXPECT_EQ(Sent(kHouseRequest, 35), std::vector<std::string>{""});
}

// The energy window by pointer: the crystal tab opens its page under it, 充能 without a crystal
// says so and with one in the bag charges with it, the gauge tells the energy, and the first tab
// brings the solar page back.
TEST_F(OwnHouseOnStage, TheEnergyWindowsTabsAndChargeAnswerThePointer) {
  auto* window = OpenBy<CHousePowerWnd>(CHousePowerWnd::kId);
  ASSERT_NE(window, nullptr);
  ClickOn(window->GetTab(1));
  Frame();
  EXPECT_EQ(window->GetPage(), 1);
  ClickOn(window->GetCharge());
  Frame();
  EXPECT_EQ(TakeQueuedTexts(), std::vector<std::string>{"您还没有能源水晶"});
  EXPECT_TRUE(Sent(kHouseRequest, 14).empty());
  PutInBag(5, 61, 161, 31).SetDura(4000);
  for (int i = 0; i < 20; ++i) Frame();  // the window's rescan of the bag
  ClickOn(window->GetCharge());
  Frame();
  EXPECT_EQ(Sent(kHouseRequest, 14), std::vector<std::string>{std::string("\x3d\0\0\0", 4)});
  const char tag13[] = {13, 0, 4, 0, static_cast<char>(0x20), 3, 0, 0};
  g_HomeDetailMgr.Property().ParseData(tag13, sizeof tag13);
  RestOn(window->GetGauge());
  EXPECT_EQ(HoverTipLines(), std::vector<std::string>{"当前能源: 800"});
  ClickOn(window->GetTab(0));
  Frame();
  EXPECT_EQ(window->GetPage(), 0);
  EXPECT_FALSE(window->GetCharge()->IsVisible());
}

// The repair window by pointer: its pages, a picked piece repaired, a list tab, 全部修理 on an
// empty list and on the recycle bin, and the three shortcuts above.
TEST_F(OwnHouseOnStage, TheRepairWindowsTabsPagesRepairsAndShortcutsAnswerThePointer) {
  for (int i = 0; i < 8; ++i) {
    const DoodadRecord record = housetest::PieceRecord(300 + static_cast<DWORD>(i), datakit::house::kTable, 20 + 8 * i, 80);
    g_HouseScene.AddElement(record.id, &record, sizeof record);
  }
  const DoodadRecord broken = housetest::PieceRecord(400, datakit::house::kTable, 40, 110, 0);
  g_HouseScene.AddElement(broken.id, &broken, sizeof broken);
  g_HouseMiscMgr.UpdateMappedItems();
  auto* window = OpenBy<CHouseRepairWnd>(CHouseRepairWnd::kId);
  ASSERT_NE(window, nullptr);
  ClickOn(window->GetNext());
  Frame();
  EXPECT_EQ(window->Pager().Label(), "2 / 2");
  ASSERT_NE(window->GetIcon(1)->GetGood(), nullptr);
  const DWORD picked = window->GetIcon(1)->GetGood()->Wire().id;
  ASSERT_NE(picked, 0u);
  ClickOn(window->GetIcon(1));
  Frame();
  ClickOn(window->GetRepair());
  Frame();
  EXPECT_EQ(Sent(kHouseRequest, 10), std::vector<std::string>{wirebytes::U32s({picked})});
  ClickOn(window->GetPrev());
  Frame();
  EXPECT_EQ(window->Pager().Label(), "1 / 2");
  ClickOn(window->GetListTabs()->GetRadio(CHouseMiscMgr::kPackageList));
  Frame();
  EXPECT_EQ(window->GetListType(), CHouseMiscMgr::kPackageList);
  ClickOn(window->GetRepairAll());
  Frame();
  EXPECT_EQ(TakeQueuedTexts(), std::vector<std::string>{"包裹中没有家具"});
  ClickOn(window->GetListTabs()->GetRadio(CHouseMiscMgr::kRecycleList));
  Frame();
  ClickOn(window->GetRepairAll());
  Frame();
  EXPECT_EQ(Sent(kHouseRequest, 13), std::vector<std::string>{std::string(1, '\2')});
  ClickOn(window->GetFunc(CHouseRepairWnd::kFuncBook));
  Frame();
  EXPECT_EQ(Sent(kHouseRequest, 33).size(), 1u);
  ClickOn(window->GetFunc(CHouseRepairWnd::kFuncHelpPage));
  Frame();
  EXPECT_FALSE(RootCommands(800).empty());
}

class HouseArrangedByPointer : public OwnHouseOnStage {
 protected:
  void SetUp() override {
    OwnHouseOnStage::SetUp();
    g_pSelfData->m_character.SetTile(18, 42);
    g_HouseScene.SetEditMode(true);
    AddPiece(11, datakit::house::kTable, 48, 84);  // a place no other blocking piece can take
    Frame();
  }
  static void AddPiece(DWORD id, int element, int x, int y) {
    const DoodadRecord record = housetest::PieceRecord(id, element, x, y);
    g_HouseScene.AddElement(id, &record, sizeof record);
  }
  // The screen point of a unit point of the house where the view's last frame put the scene.
  static int SX(int ux) { return g_HouseScene.UnitToScreenX(ux); }
  static int SY(int uy) { return g_HouseScene.UnitToScreenY(uy); }
  // The pointer moved to a unit point and a frame drawn; then a click there. The view may still
  // be gliding after the player: the pointer follows the point until a frame leaves it where it
  // was. A piece is found under the pointer by its picture's pixels, which the picture loader
  // serves on its own thread (later on a busy machine): each frame waits until the loader has
  // served what the frames before asked for, and one more such frame finds the piece there.
  void PointAtUnit(int ux, int uy) {
    for (int tries = 0; tries < 50; ++tries) {
      const int x = SX(ux);
      const int y = SY(uy);
      PointAt(x, y);
      FramesAfterPicturesLoaded(1);
      if (SX(ux) == x && SY(uy) == y) break;
    }
    FramesAfterPicturesLoaded(1);
  }
  void ClickAtUnit(int ux, int uy) {
    PointAtUnit(ux, uy);
    ClickAt(SX(ux), SY(uy));
    Frame();
  }
  // A table lifted by a click on its picture.
  void LiftTable(DWORD id) {
    AddPiece(id, datakit::house::kTable, 60, 90);
    g_HouseScene.SetOperation(CHouseScene::kOpReplaceOne);
    ClickAtUnit(60, 88);
  }
};

TEST_F(HouseArrangedByPointer, ALiftedPieceGoesWhereTheNextClickPutsItAndARefusedPlaceSendsNothing) {
  LiftTable(10);
  ASSERT_NE(g_HouseScene.GetSelected(), nullptr);
  EXPECT_EQ(g_HouseScene.GetHitId(), 10u);
  EXPECT_EQ(g_HouseScene.FindHouseElement(10), nullptr);
  // Over the other table it shows red; a click there is refused.
  PointAtUnit(48, 84);
  EXPECT_FALSE(g_HouseScene.IsDragPlaceable());
  ClickAtUnit(48, 84);
  EXPECT_TRUE(Sent(kHouseRequest).empty());
  ASSERT_NE(g_HouseScene.GetSelected(), nullptr);
  PointAtUnit(68, 86);
  EXPECT_TRUE(g_HouseScene.IsDragPlaceable());
  ClickAtUnit(68, 86);
  EXPECT_EQ(Sent(kHouseRequest, 2), std::vector<std::string>{housetest::PositionBody(10, 17, 43, 0, 0, 0)});
  // The piece stands where it stood until the server moves it.
  ASSERT_NE(g_HouseScene.FindHouseElement(10), nullptr);
  EXPECT_EQ(g_HouseScene.FindHouseElement(10)->GetX(), 60);
  EXPECT_EQ(g_HouseScene.GetOperation(), CHouseScene::kOpNone);
}

TEST_F(HouseArrangedByPointer, EscapePutsALiftedPieceBackWithoutARequest) {
  LiftTable(10);
  ASSERT_NE(g_HouseScene.GetSelected(), nullptr);
  PressKey(VK_ESCAPE);
  EXPECT_EQ(g_HouseScene.GetOperation(), CHouseScene::kOpNone);
  ASSERT_NE(g_HouseScene.FindHouseElement(10), nullptr);
  EXPECT_EQ(g_HouseScene.GetCell(15, 45)->slots[2], 10u);
  EXPECT_TRUE(Sent(kHouseRequest).empty());
}

TEST_F(HouseArrangedByPointer, StartingToPlaceWhileAPieceIsLiftedReturnsThatPiece) {
  LiftTable(10);
  ASSERT_NE(g_HouseScene.GetSelected(), nullptr);
  const CGoodRecord lamp = housetest::FurnitureGood(300, datakit::house::kLamp);
  g_HouseScene.StartPlacing(&lamp, false);
  EXPECT_EQ(Sent(kHouseRequest, 6), std::vector<std::string>{std::string("\x0A\0\0\0", 4)});
  EXPECT_EQ(g_HouseScene.GetOperation(), CHouseScene::kOpNone);
  EXPECT_NE(g_HouseScene.FindHouseElement(10), nullptr);
}

TEST_F(HouseArrangedByPointer, AGoodIsPlacedByAClickOnTheFloorAndTheRightButtonTurnsAChair) {
  const CGoodRecord chair = housetest::FurnitureGood(400, datakit::house::kChair);
  g_HouseScene.StartPlacing(&chair, false);
  ASSERT_NE(g_HouseScene.GetSelected(), nullptr);
  EXPECT_EQ(g_HouseScene.GetSelected()->GetDirection(), 1);
  PointAtUnit(61, 87);
  RightClickAt(SX(61), SY(87));
  Frame();
  EXPECT_EQ(g_HouseScene.GetSelected()->GetDirection(), 2);
  ClickAtUnit(48, 84);  // over the other table: refused, the chair still held
  EXPECT_TRUE(Sent(kHouseRequest).empty());
  ASSERT_NE(g_HouseScene.GetSelected(), nullptr);
  ClickAtUnit(61, 87);
  EXPECT_EQ(Sent(kHouseRequest, 1), std::vector<std::string>{housetest::PositionBody(400, 15, 43, 16, 16, 2)});
  EXPECT_EQ(g_HouseScene.GetSelected(), nullptr);
  EXPECT_EQ(g_HouseScene.GetOperation(), CHouseScene::kOpNone);
  // A table has no other facing: the right button leaves it as it is.
  const CGoodRecord table = housetest::FurnitureGood(401, datakit::house::kTable);
  g_HouseScene.StartPlacing(&table, false);
  PointAtUnit(61, 87);
  RightClickAt(SX(61), SY(87));
  Frame();
  ASSERT_NE(g_HouseScene.GetSelected(), nullptr);
  EXPECT_EQ(g_HouseScene.GetSelected()->GetDirection(), 0);
}

// The arrangement window's 转, pressed by pointer while a chair is held, turns the chair.
TEST_F(HouseArrangedByPointer, TheArrangementWindowsTurnButtonTurnsTheHeldPiece) {
  root_->Msg(CHomeEditWnd::kId, 1, 0);
  auto* window = Opened<CHomeEditWnd>();
  ASSERT_NE(window, nullptr);
  const CGoodRecord chair = housetest::FurnitureGood(400, datakit::house::kChair);
  g_HouseScene.StartPlacing(&chair, false);
  ASSERT_NE(g_HouseScene.GetSelected(), nullptr);
  ASSERT_EQ(g_HouseScene.GetSelected()->GetDirection(), 1);
  ClickOn(window->GetOperation(CHomeEditWnd::kTurn));
  Frame();
  ASSERT_NE(g_HouseScene.GetSelected(), nullptr);
  EXPECT_EQ(g_HouseScene.GetSelected()->GetDirection(), 2);
}

// A fireplace and two crystal balls standing in the house, clicked by pointer outside the
// arrangement: each opens its ring round it, and each button of the ring, clicked by pointer
// once the ring has flown out, does its work and closes the ring, in the own house and in
// another's.
class FurnitureRingByPointer : public HouseArrangedByPointer {
 protected:
  static constexpr DWORD kHouse = 0x55;
  void SetUp() override {
    HouseArrangedByPointer::SetUp();
    g_HouseScene.SetEditMode(false);
    g_HomeDetailMgr.Property().houseId = kHouse;
  }
  // A piece the server says can be clicked (its animation value from 2 on).
  static void AddFunctionPiece(DWORD id, int element, int x, int y) {
    DoodadRecord record = housetest::PieceRecord(id, element, x, y);
    record.animValue = 2;
    g_HouseScene.AddElement(id, &record, sizeof record);
  }
  void Visit(const char* owner) {
    g_HomeDetailMgr.Property().owner = owner;
    g_HouseScene.SetOwner(owner);
    g_HouseMiscMgr.UpdateWndOperPrivacy();
  }
  // The ring of a piece clicked on its picture, flown out: the pointer searches round the
  // piece's foot until the piece is under it.
  CDoodadEntryWnd* OpenRingOf(DWORD id) {
    const CDoodad* piece = g_HouseScene.FindHouseElement(id);
    if (piece == nullptr) return nullptr;
    for (int dy = 0; dy > -40; dy -= 2)
      for (const int dx : {0, -2, 2, -4, 4}) {
        PointAtUnit(piece->GetX() + dx, piece->GetY() + dy);
        const CDoodad* under = g_HouseScene.GetPickedElement();
        if (under == nullptr || under->GetId() != id) continue;
        ClickAtUnit(piece->GetX() + dx, piece->GetY() + dy);
        return FlownOut();
      }
    return nullptr;
  }
  CDoodadEntryWnd* FlownOut() {
    auto* ring = Find<CDoodadEntryWnd>();
    if (ring == nullptr) return nullptr;
    FramesAfterPicturesLoaded(8);
    return ring->IsFlying() ? nullptr : ring;
  }
};

TEST_F(FurnitureRingByPointer, EachButtonOfTheFurnitureRingActsWhenClicked) {
  AddFunctionPiece(600, datakit::house::kFireplace, 72, 72);
  AddFunctionPiece(601, datakit::house::kCrystal, 84, 88);
  AddFunctionPiece(602, datakit::house::kCrystalBall, 64, 94);
  constexpr DWORD fireplace = 600, crystal = 601, ball = 602;
  enum class Then { kSearch, kJump, kAppraise, kWish, kHelp };
  struct Case {
    const char* owner;
    DWORD piece;
    std::vector<int> shown;
    int button;
    Then then;
  };
  using W = CDoodadEntryWnd;
  const std::vector<int> fireplaceOwn{W::kSearch, W::kSkillSearch}, crystalOwn{W::kAppraise, W::kWish, W::kHelp},
      crystalVisit{W::kWish, W::kHelp}, ballRing{W::kHelp};
  for (const Case& c : {Case{"Owner", fireplace, fireplaceOwn, W::kSearch, Then::kSearch},
                        Case{"Owner", fireplace, fireplaceOwn, W::kSkillSearch, Then::kJump},
                        Case{"Owner", crystal, crystalOwn, W::kAppraise, Then::kAppraise},
                        Case{"Owner", crystal, crystalOwn, W::kWish, Then::kWish},
                        Case{"Owner", crystal, crystalOwn, W::kHelp, Then::kHelp},
                        Case{"Owner", ball, ballRing, W::kHelp, Then::kHelp},
                        Case{"Other", fireplace, {W::kSearch}, W::kSearch, Then::kSearch},
                        Case{"Other", crystal, crystalVisit, W::kWish, Then::kWish},
                        Case{"Other", crystal, crystalVisit, W::kHelp, Then::kHelp}}) {
    SCOPED_TRACE(std::string(c.owner) + " " + std::to_string(c.piece) + " " + std::to_string(c.button));
    Visit(c.owner);
    CDoodadEntryWnd* ring = OpenRingOf(c.piece);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->GetShown(), c.shown);
    sent_.clear();
    stage_->commands.clear();
    ClickOn(ring->GetButton(c.button));
    Frame();
    EXPECT_EQ(Find<CDoodadEntryWnd>(), nullptr);
    switch (c.then) {
      case Then::kSearch:
        EXPECT_EQ(Sent(kHouseRequest, 36), std::vector<std::string>{std::string("\x55\0\0\0", 4)});
        break;
      case Then::kJump: EXPECT_NE(Find<CFireplaceJumpWnd>(), nullptr); break;
      case Then::kAppraise:
        ASSERT_EQ(RootCommands(782).size(), 1u);
        EXPECT_EQ(RootCommands(782)[0].first, 11);
        break;
      case Then::kWish: EXPECT_EQ(Sent(kHouseRequest, 30), std::vector<std::string>{std::string("\x59\x02\0\0", 4)}); break;
      case Then::kHelp: EXPECT_NE(Find<CMagicWishHelpWnd>(), nullptr); break;
    }
    // What the button opened closes again (the appraisal opens the bag beside its trade window).
    for (const int opened : {CFireplaceJumpWnd::kId, 4370, 782, 4360}) root_->Msg(opened, 0, 0);
    Frame();
  }
}

}  // namespace
