// The pet service windows: the factory's choice by code, the trade reply's goods list, the
// bodies of the trade, parcel, stall and advertisement windows with their refusals, the stall's
// scrolling rows, the pet tracking of the base, the learning window's button, the making
// windows' states and closing rules, and every window drawn.
#include "core/ScratchText.h"
#include "gamedata/ExchangeMenu.h"
#include "gamedata/GameData.h"
#include "gamedata/XmlPetSkillMgr.h"
#include "items/ComposeFrame.h"
#include "items/CtrlSkillButton.h"
#include "items/ItemWndHelpers.h"
#include "items/PackStyleHelper.h"
#include "items/PetComposeWndQ.h"
#include "items/PetServiceWnds.h"
#include "items/PetSkillWndQ.h"
#include "items/PetWndQ.h"
#include "quests/NewbieGuide.h"
#include "support/ItemsFixture.h"
#include "ui/ButtonS.h"
#include "ui/MultiEdit.h"
#include "ui/Scroll.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace itemstest {
namespace {

class PetWnds : public ItemWindowsTest {
 protected:
  void SetUp() override {
    ItemWindowsTest::SetUp();
    game_ = std::make_unique<CGameData>();
    g_pGameData = game_.get();
    AllocScratchText();
  }
  void TearDown() override {
    root_.reset();
    g_pGameData = nullptr;
    game_.reset();
    ItemWindowsTest::TearDown();
  }
  // The window of a service code, created under the root.
  template <typename Window>
  Window* Service(int code, int value = 0) {
    CPetMiscWndQ* made = CPetMiscWndQ::CreatePetMiscWnd(code, value);
    auto* window = dynamic_cast<Window*>(made);
    EXPECT_NE(window, nullptr) << code;
    if (window == nullptr) {
      delete made;
      return nullptr;
    }
    root_->AddControl(window, -1);
    EXPECT_TRUE(window->Create(root_.get(), 0));
    return window;
  }
  void Click(CControl* window, CControl* button) { window->Msg(kNtClicked, 0, reinterpret_cast<LPARAM>(button)); }
  // A released pet in pet slot 0 with the own record naming it.
  CGoodRecord& ReleasePet(DWORD id) {
    CGoodRecord& pet = Put(CCtrlGoodIcon::kPackPetSlot, 0, {.id = id});
    pet.SetKind(1);
    pet.SetPetState(1);
    self_->m_character.m_record.petId = id;
    return pet;
  }
  CharacterRecord& Own() { return self_->m_character.m_record; }
  std::unique_ptr<CGameData> game_;
};

TEST_F(PetWnds, FactoryPicksTheWindowByTheSkillOfTheCode) {
  struct Case {
    int code;
    const char* className;  // null: no window
  };
  const Case cases[] = {{64, "CPetSaleWndQ"},      {7, "CPetSaleWndQ"},     {4, "CPetTradeWndQ"},
                        {5, "CPetParcelWndQ"}, {6, "CPetAdWndQ"},       {10, "CPetComposeWndQ"},
                        {19, "CPetComposeWndQ"},    {18, "CDirectComposeWnd"}, {15, "CPetTrainWndQ"},
                        {1, nullptr},               {1 << 4, nullptr},           {1 << 29, nullptr},
                        {20, nullptr}};
  for (const Case& c : cases) {
    std::unique_ptr<CPetMiscWndQ> window(CPetMiscWndQ::CreatePetMiscWnd(c.code, 9));
    if (c.className == nullptr) {
      EXPECT_EQ(window, nullptr) << c.code;
      continue;
    }
    ASSERT_NE(window, nullptr) << c.code;
    EXPECT_STREQ(window->GetRuntimeClass()->m_lpszClassName, c.className) << c.code;
    EXPECT_EQ(window->GetOpenValue(), 9);
  }
  EXPECT_EQ(CPetMiscWndQ::SkillOfCode(1 << 4), 16);  // bits below 5 name no skill
  EXPECT_EQ(CPetMiscWndQ::SkillOfCode(1 << 5), 6);
  EXPECT_EQ(CPetMiscWndQ::SkillOfCode((1 << 12) | (1 << 9)), 10);  // the lowest bit wins
}

TEST_F(PetWnds, TradeReplyTakesWholeRecordsOnly) {
  std::string body(156 * 2 + 100, '\0');
  for (int i = 0; i < 3; ++i) {
    const DWORD id = 500 + static_cast<DWORD>(i);
    if (156 * i + 8 <= static_cast<int>(body.size())) std::memcpy(body.data() + 156 * i + 4, &id, sizeof id);
  }
  std::vector<CGoodRecord>& goods = game_->m_exchangeMenus[0].m_goodsMenu;
  goods.resize(5);
  CPetMiscWndQ::InitPetData(4, reinterpret_cast<const BYTE*>(body.data()), body.size());
  ASSERT_EQ(goods.size(), 2u);
  EXPECT_EQ(goods[1].Wire().id, 501u);
  CPetMiscWndQ::InitPetData(5, reinterpret_cast<const BYTE*>(body.data()), body.size());
  EXPECT_EQ(goods.size(), 2u);  // other skills bring no list
}

TEST_F(PetWnds, BaseFollowsTheReleasedPet) {
  auto* window = Service<CPetTrainWndQ>(15);
  DrawFrame();
  EXPECT_EQ(window->GetPetSlot(), -1);
  EXPECT_EQ(window->GetPetId(), 0u);
  ReleasePet(70);
  Put(CCtrlGoodIcon::kPackPetSlot, 1, {.id = 71}).SetPetState(1);
  DrawFrame();
  EXPECT_EQ(window->GetPetSlot(), 1);  // the last released slot
  EXPECT_EQ(window->GetPetId(), 70u);  // the id the own record names
  Own().petId = 72;
  DrawFrame();
  EXPECT_EQ(window->GetPetId(), 72u);
  At(CCtrlGoodIcon::kPackPetSlot, 0).SetPetState(0);
  At(CCtrlGoodIcon::kPackPetSlot, 1).SetPetState(0);
  DrawFrame();
  EXPECT_EQ(window->GetPetId(), 0u);
  EXPECT_EQ(CPetMiscWndQ::GetCurrent(), window);
}

TEST_F(PetWnds, TradeChecksMoneyAndLoadAndSendsNamesAndCounts) {
  ReleasePet(60);
  auto* window = Service<CPetTradeWndQ>(4);
  DrawFrame();
  ASSERT_TRUE(requests_.size() >= 1);  // the pack skill is not active: asked once
  EXPECT_EQ(requests_[0].header.at6, 1);
  EXPECT_EQ(requests_[0].header.at8, 1);
  EXPECT_EQ(CCtrlGoodIcon::PackMode(13), 26);
  requests_.clear();
  CGoodRecord& a = Put(13, 0, {.id = 1, .stdMode = 10, .count = 3, .price = 10});
  a.SetName("甲");
  Put(13, 1, {.id = 2, .stdMode = 10, .count = 0, .price = 4});  // no count: not sent
  CCtrlGoodIcon::PackCount(13) = 2;
  Own().money = 33;
  Own().petLoad = 5;
  Own().petLoadLimit = 4;
  struct Case {
    int toggle;
    DWORD money;
    const char* alert;  // null: sent
  };
  const Case cases[] = {{0, 33, "你的钱不够。"}, {0, 34, "你的宠物不能带那么重的物品。"}, {1, 34, nullptr}};
  for (const Case& c : cases) {
    requests_.clear();
    Own().money = c.money;
    if (c.toggle != 0) {
      for (CControl* child = window->m_pFirstChild; child != nullptr; child = child->m_pNext) {
        auto* button = dynamic_cast<CCtrlButtonS*>(child);
        if (button != nullptr && button->m_nButtonType == 146) button->SetState(1);
      }
    }
    EXPECT_EQ(window->TotalPrice(), 34u);
    window->SendSkill();
    const std::vector<std::string> alerts = TakeAlerts();
    if (c.alert != nullptr) {
      EXPECT_EQ(alerts, std::vector<std::string>{c.alert}) << c.money;
      EXPECT_TRUE(requests_.empty()) << c.money;
      continue;
    }
    ASSERT_EQ(requests_.size(), 1u);
    const Request& r = requests_[0];
    EXPECT_EQ(r.header.id, 1299);
    EXPECT_EQ(r.header.value, 60);
    EXPECT_EQ(r.header.at6, 5);
    EXPECT_EQ(r.header.at8, 4);
    ASSERT_EQ(r.body.size(), 4u + 20u);
    EXPECT_EQ(r.body[0], 1);  // the toggle state
    EXPECT_EQ(r.body.substr(4, 2), "甲");
    EXPECT_EQ(static_cast<BYTE>(r.body[20]), 3);
  }
  root_->RemoveControl(reinterpret_cast<CControl**>(&window));
  EXPECT_EQ(CCtrlGoodIcon::PackCount(13), 0);  // the trade list is emptied
}

TEST_F(PetWnds, ParcelSkipsEmptiedSlotsAndNeedsAName) {
  ReleasePet(61);
  auto* window = Service<CPetParcelWndQ>(5);
  Put(10, 0, {.id = 11});
  Put(10, 2, {.id = 13});
  CCtrlGoodIcon::PackCount(10) = 3;
  Own().petLoadLimit = 10;
  window->SendSkill();
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"接收人名字错误，发送失败。"});
  EXPECT_TRUE(requests_.empty());
  window->GetNameEdit()->SetText("Bob");
  window->SendSkill();
  ASSERT_EQ(requests_.size(), 1u);
  const std::string& body = requests_[0].body;
  ASSERT_EQ(body.size(), 12u + 3u);
  EXPECT_EQ(body[0], 2);
  EXPECT_EQ(body[4], 11);
  EXPECT_EQ(body[8], 13);
  EXPECT_EQ(body.substr(12), "Bob");
  requests_.clear();
  Own().petLoad = 11;
  window->SendSkill();
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"邮包超重，发送失败。"});
  EXPECT_TRUE(requests_.empty());
}

// The parcel's load reads in the warning colour once the pet carries more than it may, as the
// trade window's does.
TEST_F(PetWnds, AnOverloadedPetShowsItsLoadInTheWarningColour) {
  ReleasePet(61);
  Own().petLoadLimit = 10;
  // Texts are drawn from four bits per channel.
  const auto drawn = [](DWORD c) {
    return rendertest::Expand4444(static_cast<WORD>((c >> 28) << 12 | ((c >> 20) & 0xF) << 8 | ((c >> 12) & 0xF) << 4 | ((c >> 4) & 0xF)));
  };
  const DWORD normal = drawn(itemwnd::TextColour(4));
  const DWORD warning = drawn(itemwnd::TextColour(5));
  ASSERT_NE(normal, warning);
  auto* parcel = Service<CPetParcelWndQ>(5);
  auto* trade = Service<CPetTradeWndQ>(4);
  trade->Move(400, 0);
  struct Case {
    CControl* window;
    RECT text;  // where the load is written, right-aligned
  };
  const Case cases[] = {{parcel, {60, 104, 134, 122}}, {trade, {230, 134, 305, 152}}};
  for (const int load : {5, 11}) {
    Own().petLoad = static_cast<WORD>(load);
    DrawFrame();
    for (const Case& c : cases) {
      SCOPED_TRACE(load);
      const int left = c.window->m_nScreenX + c.text.left;
      const int top = c.window->m_nScreenY + c.text.top;
      const int right = c.window->m_nScreenX + c.text.right;
      const int bottom = c.window->m_nScreenY + c.text.bottom;
      EXPECT_EQ(CountColour(left, top, right, bottom, warning) > 0, load > 10);
      EXPECT_EQ(CountColour(left, top, right, bottom, normal) > 0, load <= 10);
    }
  }
}

TEST_F(PetWnds, StallRestoresTheLastSaleAndScrollsFourRows) {
  ReleasePet(62);
  for (int i = 0; i < 6; ++i) {
    Put(1, i, {.id = 100 + static_cast<DWORD>(i), .stdMode = 10});
    self_->m_helper.AddPetSaleEntry(100 + static_cast<DWORD>(i), 10 * static_cast<DWORD>(i + 1));
  }
  self_->m_helper.SetVName("My stall");
  auto* window = Service<CPetSaleWndQ>(7);
  EXPECT_EQ(CCtrlGoodIcon::PackCount(10), 6);
  EXPECT_TRUE(At(1, 0).IsEmpty());  // moved out of the bag
  EXPECT_EQ(At(10, 5).GetSrcSlot(), 5u);
  EXPECT_STREQ(window->GetNameEdit()->GetText(), "My stall");
  DrawFrame();
  EXPECT_STREQ(window->GetPrice(0)->GetText(), "10");
  EXPECT_EQ(window->Grid().Scroll()->GetRange(), 2);
  window->Grid().Scroll()->SetPos(2);
  DrawFrame();
  EXPECT_EQ(window->Grid().Icon(0)->GetIndex(), 2);
  EXPECT_EQ(window->Grid().Icon(3)->GetIndex(), 5);
  EXPECT_STREQ(window->GetPrice(3)->GetText(), "60");
  // A typed price goes to its row's good when the field lets go.
  window->GetPrice(3)->SetText("77");
  window->OnInputUpdata(window->GetPrice(3));
  EXPECT_EQ(At(10, 5).Wire().price, 77u);
  window->SendSkill();
  ASSERT_EQ(requests_.size(), 1u);
  const std::string& body = requests_[0].body;
  ASSERT_EQ(body.size(), 4u + 6u * 8u + 8u);
  EXPECT_EQ(body[0], 6);
  EXPECT_EQ(static_cast<BYTE>(body[4 + 5 * 8 + 4]), 77);
  EXPECT_EQ(body.substr(52), "My stall");
  EXPECT_EQ(At(10, 5).Wire().price, 0u);  // the client copy's price is reset
  EXPECT_EQ(self_->m_helper.GetPetSaleEntry(5)->price, 77u);
}

TEST_F(PetWnds, NumberFieldTakesDigitsOnly) {
  CInputEdit edit;
  edit.InsertStr("1a2-3");
  edit.InsertChar('x');
  EXPECT_STREQ(edit.GetText(), "123");
  edit.InsertStr("45678");  // eight digits in all: more than the field holds
  EXPECT_STREQ(edit.GetText(), "123");
  edit.InsertStr("4567");
  EXPECT_STREQ(edit.GetText(), "1234567");
}

TEST_F(PetWnds, AdvertisementSendsItsTextAndNothingWhenEmpty) {
  auto* window = Service<CPetAdWndQ>(6);
  window->SendSkill();
  EXPECT_TRUE(requests_.empty());
  window->GetEdit()->SetText("卖宠物");
  window->SendSkill();
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].body, "卖宠物");
}

TEST_F(PetWnds, LearnButtonFollowsFeeMoneyAndLevel) {
  CXmlPetSkillMgr& table = self_->m_xmlPetSkillMgr;
  const std::string xml =
      "<r><petskill Id=\"3\" Name=\"奔跑\"><level Need=\"n1\">d1</level>"
      "<level Need=\"n2\">d2</level></petskill></r>";
  ASSERT_TRUE(table.LoadXmlText(xml));
  ReleasePet(63);
  auto* window = Open<CPetSkillWndQ>();
  ASSERT_EQ(requests_.size(), 1u);  // the fee is asked for
  EXPECT_EQ(requests_[0].header.at6, 6);
  EXPECT_STREQ(window->GetLearn()->GetText(), "请稍候...");
  DrawFrame();
  EXPECT_FALSE(window->GetLearn()->IsEnabled());
  const int32_t fees[] = {50, 80};
  table.SetSkillFee(3, fees, 2);
  Own().money = 49;
  window->Msg(CPetSkillWndQ::kCmdRefresh, 0, 0);
  EXPECT_STREQ(window->GetLearn()->GetText(), "学习 支付50金钱");
  DrawFrame();
  EXPECT_FALSE(window->GetLearn()->IsEnabled());
  Own().money = 50;
  DrawFrame();
  EXPECT_TRUE(window->GetLearn()->IsEnabled());
  requests_.clear();
  Click(window, window->GetLearn());  // no question
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].header.at6, 7);
  EXPECT_EQ(requests_[0].header.at8, 3);
  // At the last level the button says so and stays disabled.
  ASSERT_TRUE(table.UpdateSkill(static_cast<WORD>(3 | (2 << 10))));
  window->Msg(CPetSkillWndQ::kCmdRefresh, 0, 0);
  EXPECT_STREQ(window->GetLearn()->GetText(), "已升至最高级");
  DrawFrame();
  EXPECT_FALSE(window->GetLearn()->IsEnabled());
}

TEST_F(PetWnds, MakingStatesFollowTheServerAndClosingWaitsForMadeGoods) {
  ReleasePet(64);
  auto* window = Service<CPetComposeWndQ>(10);
  window->Msg(CPetComposeWndQ::kCmdStarted, 5, 0);
  EXPECT_EQ(window->GetState(), CPetComposeWndQ::kMaking);
  EXPECT_FALSE(window->GetOkButton()->IsEnabled());
  now_ += 1;
  DrawFrame();
  EXPECT_EQ(window->GetFrame()->GetLastSecond(), 4);
  struct Case {
    WPARAM code;
    int state;
    const char* tip;
  };
  const Case cases[] = {{243, 3, "分解失败"}, {244, 2, "分解完毕"}, {245, 3, "合成失败"}, {246, 2, "合成成功"}, {247, 0, ""}};
  for (const Case& c : cases) {
    window->Msg(CPetComposeWndQ::kCmdResult, c.code, 0);
    EXPECT_EQ(window->GetState(), c.state) << c.code;
    if (c.tip[0] != '\0') {
      EXPECT_EQ(window->GetFrame()->GetResultText(), c.tip) << c.code;
    }
  }
  // A countdown of no seconds ends at once without dividing by the time left.
  window->Msg(CPetComposeWndQ::kCmdStarted, 0, 0);
  DrawFrame();
  EXPECT_EQ(window->GetState(), CPetComposeWndQ::kIdle);
  // Materials only: the window closes; a good made here keeps it open and says so.
  root_->commands.clear();
  Put(21, 0, {.id = 90}).SetSrcPack(1);
  window->OnClickCloseButton();
  ASSERT_NE(FindCommand(796), nullptr);
  requests_.clear();
  At(21, 0).SetSrcPack(21);
  root_->commands.clear();
  window->OnClickCloseButton();
  EXPECT_EQ(FindCommand(796), nullptr);
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].header.at6, 4);
  EXPECT_EQ(requests_[0].header.at8, 247);
  // OK sends the ids of the slots' goods and leaves the window open.
  requests_.clear();
  Put(21, 3, {.id = 91});
  window->Msg(CPetComposeWndQ::kCmdPressOk, 0, 0);
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].header.at8, 10);
  EXPECT_EQ(requests_[0].body.size(), 12u);
  EXPECT_EQ(requests_[0].body[0], 2);
}

// The eight material slots stand on the circle round (121, 146) at the floors of their
// offsets, slot 0 at the top and clockwise on.
TEST_F(PetWnds, MakingSlotsStandAtTheFloorsOfTheirPlacesOnTheCircle) {
  ReleasePet(64);
  auto* window = Service<CPetComposeWndQ>(10);
  const POINT places[CComposeFrame::kSlots] = {{104, 41}, {162, 65}, {187, 124}, {162, 182},
                                               {104, 206}, {45, 182}, {21, 124}, {45, 65}};
  for (int i = 0; i < CComposeFrame::kSlots; ++i) {
    const CCtrlGoodIcon* slot = window->GetFrame()->GetSlotIcon(i);
    ASSERT_NE(slot, nullptr);
    // An icon's frame stands four pixels up and left of the place it is given.
    EXPECT_EQ(slot->m_nScreenX - window->m_nScreenX + 4, places[i].x) << "slot " << i;
    EXPECT_EQ(slot->m_nScreenY - window->m_nScreenY + 4, places[i].y) << "slot " << i;
  }
}

TEST_F(PetWnds, FramePictureFadesEachSecondAndAfterTheResult) {
  ReleasePet(64);
  auto* window = Service<CPetComposeWndQ>(10);
  CComposeFrame* frame = window->GetFrame();
  EXPECT_EQ(frame->FrameAlphaAt(0), -1);  // idle: nothing laid over
  window->Msg(CPetComposeWndQ::kCmdStarted, 3, 0);
  struct Case {
    DWORD elapsed;
    int alpha;
  };
  // 3 s of work: each second starts whole and stops showing once 0.3 of it is left.
  const Case working[] = {{0, -1}, {1, 254}, {500, 127}, {699, 76}, {700, -1}, {999, -1}, {1200, 204}, {3000, -1}};
  for (const Case& c : working) EXPECT_EQ(frame->FrameAlphaAt(c.elapsed), c.alpha) << c.elapsed;
  window->Msg(CPetComposeWndQ::kCmdResult, 246, 0);
  const Case burst[] = {{0, 255}, {1000, 127}, {1999, 0}, {2000, -1}};
  for (const Case& c : burst) EXPECT_EQ(frame->FrameAlphaAt(c.elapsed), c.alpha) << c.elapsed;
  DrawFrame();
}

TEST_F(PetWnds, TutorialWantsFlourAndRadish) {
  GetToolkitServices().getGuideStep = [](int guide, GuideStepRef& step) {
    step.key = guide == kGuideMain ? 5 : 0;
    return guide == kGuideMain;
  };
  ReleasePet(65);
  auto* window = Service<CDirectComposeWnd>(18);
  Put(21, 0, {.id = 1, .looks = 1021});
  window->SendSkill();
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"请先把面包粉和白萝卜放入合成界面的空格中，再点击合成按钮"});
  EXPECT_TRUE(requests_.empty());
  Put(21, 5, {.id = 2, .looks = 1024});
  window->SendSkill();
  ASSERT_EQ(requests_.size(), 1u);
  GetToolkitServices().getGuideStep = nullptr;
  window->Msg(CPetComposeWndQ::kCmdStarted, 3, 12);
  EXPECT_EQ(window->GetProductKind(), 12);
  EXPECT_FALSE(window->ShowsFigure());
}

// The main tutorial's making step waits for the direct making window to open.
TEST_F(PetWnds, TheDirectMakingWindowFinishesTheTutorialsMakingStep) {
  ReleasePet(65);
  const bool classicBag = g_PackStyleHelper.IsClassic();  // the tutorial's script sets the classic bag
  CMainGuide.SetStep(23);
  ASSERT_TRUE(CMainGuide.IsRunning());
  requests_.clear();
  ASSERT_NE(Service<CDirectComposeWnd>(18), nullptr);
  ASSERT_EQ(RequestIds(), std::vector<int>{834}) << "the step is reported done";
  EXPECT_EQ(requests_[0].header.at6, 24);
  CMainGuide.Clear();
  g_PackStyleHelper.SetClassic(classicBag);
}

TEST_F(PetWnds, PetWindowModesAndSmallSkills) {
  CGoodRecord& pet = ReleasePet(67);
  GoodWire wire = pet.Wire();
  wire.petSkills[0] = 0x0200 | 3;
  wire.petSkills[1] = 0x0200 | 4;
  pet.SetWire(reinterpret_cast<const BYTE*>(&wire), false);
  auto* window = Open<CPetWndQ>();
  CPetSkillPanel& skills = window->Skills();
  EXPECT_EQ(skills.Active(0)->m_nX, 21);  // both on the small row, the grid stays empty
  EXPECT_EQ(skills.Active(0)->m_nY, 296);
  EXPECT_EQ(skills.Active(1)->m_nX, 72);
  EXPECT_EQ(skills.Active(2)->GetSkillId(), 0);
  EXPECT_EQ(skills.Active(0)->m_dwPetId, 67u);
  window->m_pUpgrade->SetState(1);
  Click(window, window->m_pUpgrade);
  EXPECT_EQ(window->GetMode(), CPetWndQ::kUpgrade);
  EXPECT_EQ(skills.Active(0)->m_nMode, 2);
  window->m_pForget->SetState(1);
  Click(window, window->m_pForget);
  EXPECT_EQ(window->GetMode(), CPetWndQ::kForget);
  EXPECT_EQ(window->m_pUpgrade->GetState(), 0);
  EXPECT_EQ(window->m_pForget->GetState(), 1);
  EXPECT_EQ(skills.Active(0)->m_nMode, 3);
  Click(window, window->m_pSwitch);
  EXPECT_EQ(window->GetMode(), CPetWndQ::kPassive);
  EXPECT_FALSE(window->m_pUpgrade->m_bShow);
  Click(window, window->m_pSwitch);
  EXPECT_EQ(window->GetMode(), CPetWndQ::kUse);
  // Without a current pet no icon shows.
  At(CCtrlGoodIcon::kPackPetSlot, 0).SetId(0);
  window->Msg(CPetWndQ::kCmdChanged, 0, 0);
  EXPECT_EQ(skills.Active(0)->GetSkillId(), 0);
  DrawFrame();
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(window->GetDressIcon(i)->m_bShow) << i;
}

TEST_F(PetWnds, SmallPassiveRowShowsItsIconsAtThreeQuarters) {
  ASSERT_TRUE(self_->m_xmlPetSkillMgr.LoadXmlText(
      "<PetSkill><passivepetskill Id=\"1\" HiddenId=\"3\">t</passivepetskill></PetSkill>"));
  CGoodRecord& pet = ReleasePet(67);
  GoodWire wire = pet.Wire();
  auto* bytes = reinterpret_cast<BYTE*>(&wire);
  bytes[128] = 3;  // the large row shows icon 3 itself
  bytes[140] = 1;  // the small row maps passive skill 1 to the same icon
  pet.SetWire(bytes, false);
  auto* window = Open<CPetWndQ>();
  Preload({3503});
  window->Skills().ShowPassive(pet);
  const CCtrlPsvPetSkillBt* large = window->Skills().PassiveA(0);
  const CCtrlPsvPetSkillBt* small = window->Skills().PassiveB(0);
  EXPECT_EQ(large->m_nIcon, 3503);
  EXPECT_EQ(small->m_nIcon, 3503);
  EXPECT_EQ(large->m_nWidth, 40);
  EXPECT_EQ(small->m_nWidth, 30);
  EXPECT_EQ(small->m_nHeight, 30);
  EXPECT_EQ(small->m_nX + 15, small->m_nCentreX);  // still centred on its point
  EXPECT_TRUE(large->m_bShow && small->m_bShow);
  // A slot with no skill, or a skill the passive table does not map, shows nothing to press.
  EXPECT_FALSE(window->Skills().PassiveA(1)->m_bShow);
  window->Skills().PassiveB(1)->SetSkill(2);
  EXPECT_FALSE(window->Skills().PassiveB(1)->m_bShow);
  window->Skills().Clear();
  EXPECT_FALSE(large->m_bShow);
  DrawFrame();
}

TEST_F(PetWnds, TalentBonusesReadSignedFactors) {
  struct Case {
    int talent;
    int base;
    WORD factors;
    int level;
    int bonus;
  };
  const Case cases[] = {
      {0, 10, 0xE000, 3, 24},       // h0 = 7 (unsigned): (1 + 7) x 3
      {1, 10, 0x1F00, 2, 512},      // h1 = -1 counts as 255: (1 + 255) x 2
      {1, 0, 0x0F00, 1, 15},        // h1 = 15
      {2, 20, 0x0060, 1, 5},        // h2 = 3: 2 + 3
      {3, 0, 0x0010, 1, 252},       // h3 = -4 counts as 252
      {3, 5, 0x0000, 0, 0},         // level 0 still gives bonus 0
  };
  for (const Case& c : cases)
    EXPECT_EQ(CPetApendWndQ::Bonus(c.talent, c.base, c.factors, c.level), c.bonus) << c.talent << " " << c.factors;
}

TEST_F(PetWnds, WindowsDrawHeadless) {
  ReleasePet(66).SetName("小白");
  const int codes[] = {4, 5, 6, 7, 10, 15, 18};
  for (int code : codes) {
    auto* window = Service<CPetMiscWndQ>(code);
    ASSERT_NE(window, nullptr);
    DrawFrame();
    EXPECT_GT(window->m_nWidth, 0) << code;
    root_->RemoveControl(reinterpret_cast<CControl**>(&window));
  }
  auto* pack = Open<CPetPackWndQ>();
  auto* pet = Open<CPetWndQ>();
  auto* talents = Open<CPetApendWndQ>();
  auto* rename = Open<CPetRenameWnd>();
  DrawFrame();
  EXPECT_TRUE(pack->m_bShow && pet->m_bShow && talents->m_bShow && rename->m_bShow);
}

}  // namespace
}  // namespace itemstest
