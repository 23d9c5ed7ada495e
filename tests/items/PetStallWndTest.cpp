// Another player's pet and the pet stalls: the pet window's skills by mode and its drawing with
// and without a pet kind, the stall views' one answer each, the buy window's basket body and
// its scrolling grids, and the packs the windows leave behind.
#include "core/ScratchText.h"
#include "gamedata/GameData.h"
#include "items/CtrlSkillButton.h"
#include "items/PetStallWnds.h"
#include "mainwnd/FeatureWndCommands.h"
#include "support/ItemsFixture.h"
#include "ui/ButtonS.h"
#include "ui/Scroll.h"
#include "world/Character.h"

namespace itemstest {
namespace {

class PetStalls : public ItemWindowsTest {
 protected:
  void SetUp() override {
    ItemWindowsTest::SetUp();
    AllocScratchText();
    SetLastBody("");
  }
  // The body the last pet-skill reply left, as the handler keeps it.
  static void SetLastBody(const std::string& body) {
    char* scratch = GetScratchText();
    const DWORD length = static_cast<DWORD>(body.size());
    std::memcpy(scratch, &length, sizeof length);
    std::memcpy(scratch + sizeof length, body.data(), body.size());
    scratch[sizeof length + body.size()] = 0;
  }
  void Click(CControl* window, CControl* button) { window->Msg(kNtClicked, 0, reinterpret_cast<LPARAM>(button)); }
  template <typename Window>
  Window* Make(Window* window) {
    root_->AddControl(window, -1);
    EXPECT_TRUE(window->Create(root_.get(), 0));
    return window;
  }
  CGoodRecord& OtherPet() { return client_->GetSingleGood(); }
};

TEST_F(PetStalls, OtherPetShowsActiveOrPassiveSkills) {
  CGoodRecord& pet = OtherPet();
  pet.SetId(9);
  pet.SetKind(1);
  GoodWire wire = pet.Wire();
  wire.petSkills[0] = 0x0003;
  wire.petSkills[1] = 0x0200 | 0x0004;  // a small skill
  wire.petSkills[2] = 0x0400;           // no id: skipped
  wire.petSkills[3] = 0x0005;
  wire.bytes96[0] = 0;
  reinterpret_cast<BYTE*>(&wire)[128] = 7;
  reinterpret_cast<BYTE*>(&wire)[140] = 8;
  pet.SetWire(reinterpret_cast<const BYTE*>(&wire), false);
  auto* window = Make(new COtherPetWndQ);
  CPetSkillPanel& skills = window->Skills();
  EXPECT_EQ(skills.Active(0)->GetSkillId(), 3);
  EXPECT_EQ(skills.Active(0)->m_dwPetId, 0u);  // clicking sends nothing
  EXPECT_EQ(skills.Active(1)->m_nX, 20);        // the first small place
  EXPECT_EQ(skills.Active(1)->m_nY, 323);
  EXPECT_EQ(skills.Active(2)->GetSkillId(), 5);
  EXPECT_EQ(skills.Active(2)->m_nX, 201 + 58);  // the second grid place
  EXPECT_EQ(skills.Active(3)->GetSkillId(), 0);
  EXPECT_EQ(skills.PassiveA(0)->m_nSkill, 0);
  for (CControl* child = window->m_pFirstChild; child != nullptr; child = child->m_pNext) {
    auto* button = dynamic_cast<CCtrlButtonS*>(child);
    if (button != nullptr && button->m_nButtonType == 422) Click(window, button);
  }
  EXPECT_EQ(window->GetMode(), 1);
  EXPECT_EQ(skills.PassiveA(0)->m_nSkill, 7);
  EXPECT_EQ(skills.Active(0)->GetSkillId(), 0);
  // A record that is not a pet shows no passive skills.
  pet.SetKind(0);
  window->Update();
  EXPECT_EQ(skills.PassiveA(0)->m_nSkill, 0);
  DrawFrame();
  window->OnClickCloseButton();
  const Command* close = FindCommand(783);
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->first, 1);
}

TEST_F(PetStalls, OwnStallAnswersOnceWhetherClosedOrConfirmed) {
  struct Case {
    int mode;
    bool ok;
    std::vector<int> codes;  // the stall requests sent, OK then close
  };
  const Case cases[] = {{2, false, {250}}, {2, true, {}}, {3, true, {254}}, {3, false, {255}}};
  for (const Case& c : cases) {
    requests_.clear();
    auto* window = Make(new COtherPetSaleWndQ(c.mode, 77));
    EXPECT_EQ(CCtrlGoodIcon::PackMode(window->GetPack()), c.mode);
    if (c.ok) Click(window, window->GetOkButton());
    window->OnClickCloseButton();
    window->OnClickCloseButton();
    std::vector<int> codes;
    for (const Request& r : requests_) {
      EXPECT_EQ(r.header.value, 77);
      EXPECT_EQ(r.header.at6, 4);
      codes.push_back(r.header.at8);
    }
    EXPECT_EQ(codes, c.codes) << c.mode << " " << c.ok;
    root_->RemoveControl(reinterpret_cast<CControl**>(&window));
    EXPECT_EQ(CCtrlGoodIcon::PackMode(19), 0);
  }
}

TEST_F(PetStalls, OwnStallScrollsFourGoodsAtATime) {
  auto* window = Make(new COtherPetSaleWndQ(2, 5));
  for (int i = 0; i < 6; ++i) Put(19, i, {.id = 10 + static_cast<DWORD>(i), .price = 5});
  DrawFrame();
  EXPECT_EQ(window->Grid().Scroll()->GetRange(), 2);
  window->Grid().Scroll()->SetPos(2);
  DrawFrame();
  EXPECT_EQ(window->Grid().Icon(3)->GetIndex(), 5);
}

TEST_F(PetStalls, BuyWindowSendsTheBasketWithTheSellersWordAndScrollsBothGrids) {
  std::string body(24, '\0');
  std::memcpy(body.data(), "Seller", 6);
  body[20] = 0x34;
  body[21] = 0x12;
  SetLastBody(body);
  auto* window = Make(new COPetSaleWndS(88));
  EXPECT_EQ(window->GetSeller(), "Seller");
  EXPECT_EQ(window->GetSellerWord(), 0x1234);
  EXPECT_EQ(CCtrlGoodIcon::PackMode(19), 1);
  EXPECT_EQ(CCtrlGoodIcon::PackMode(13), 9);
  // An empty basket closes without a request.
  Click(window, window->GetOkButton());
  EXPECT_TRUE(requests_.empty());
  ASSERT_NE(FindCommand(784), nullptr);
  // Sixteen stall goods: the upper grid scrolls its rows like the pet trade window's.
  for (int i = 0; i < 16; ++i) Put(19, i, {.id = 200 + static_cast<DWORD>(i), .price = 3});
  DrawFrame();
  EXPECT_EQ(window->Goods().Scroll()->GetRange(), 2);
  window->Goods().Scroll()->SetPos(2);
  DrawFrame();
  EXPECT_EQ(window->Goods().Icon(0)->GetIndex(), 10);
  EXPECT_EQ(window->Goods().Icon(5)->GetIndex(), 15);
  CGoodRecord& a = Put(13, 0, {.id = 201, .stdMode = 10, .count = 4, .price = 3});
  a.SetSrcPack(19);
  Put(13, 1, {.id = 202, .count = 0, .price = 3}).SetSrcPack(19);
  Put(13, 2, {.id = 203, .count = 2}).SetSrcPack(0);  // no recorded source: left out
  CCtrlGoodIcon::PackCount(13) = 3;
  self_->m_character.m_record.money = 100;
  DrawFrame();
  EXPECT_EQ(window->GetTotal(), 15u);
  Click(window, window->GetOkButton());
  ASSERT_EQ(requests_.size(), 1u);
  const Request& r = requests_[0];
  EXPECT_EQ(r.header.value, 88);
  EXPECT_EQ(r.header.at8, 252);
  EXPECT_EQ(r.header.at10, 0x1234);
  ASSERT_EQ(r.body.size(), 16u);
  EXPECT_EQ(static_cast<BYTE>(r.body[0]), 201);
  EXPECT_EQ(r.body[4], 4);
  EXPECT_EQ(static_cast<BYTE>(r.body[8]), 202);
  EXPECT_EQ(r.body[12], 1);  // a count of 0 buys one
  root_->RemoveControl(reinterpret_cast<CControl**>(&window));
  EXPECT_EQ(CCtrlGoodIcon::PackMode(19), 0);
  EXPECT_TRUE(At(19, 0).IsEmpty());
}

// A part of a stall stack that the split dialog put on the mouse goes into the basket; a stall
// good still on the mouse when the window closes is dropped.
TEST_F(PetStalls, BuyWindowTakesTheSplitPartAndDropsTheStallGoodItCarriesOnClosing) {
  auto* window = Make(new COPetSaleWndS(88));
  self_->m_character.m_record.money = 100;
  Put(19, 0, {.id = 210, .stdMode = 10, .count = 5, .price = 2});
  MouseGood& mouse = CCtrlGoodIcon::Mouse();
  mouse.good.Copy(At(19, 0));
  mouse.good.SetCount(3);
  mouse.state = 3;
  mouse.srcPack = 19;
  mouse.srcSlot = 0;
  At(19, 0).SetCount(2);
  window->Msg(COPetSaleWndS::kCmdSplitToMouse, 0, 0);
  EXPECT_EQ(mouse.state, 0);
  EXPECT_EQ(At(13, 0).Wire().id, 210u);
  EXPECT_EQ(At(13, 0).Wire().count, 3);
  DrawFrame();
  EXPECT_EQ(window->GetTotal(), 6u);

  mouse.good.Copy(At(19, 0));
  mouse.state = 1;
  mouse.srcPack = 19;
  root_->RemoveControl(reinterpret_cast<CControl**>(&window));
  EXPECT_EQ(mouse.state, 0);
  EXPECT_TRUE(mouse.good.IsEmpty());
  EXPECT_TRUE(At(13, 0).IsEmpty());
}

}  // namespace
}  // namespace itemstest
