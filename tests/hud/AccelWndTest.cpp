// The shortcut bars: the pages and their turns (also in an arena), the skill pages filled from
// the skill book's keys, the skill-list changes, the state the bar leaves to the next one, the
// bar drawn with its skill icons, the switch skills' state, and skills dragged between slots.
#include <cstring>

#include "HudFixture.h"
#include "Skins.h"
#include "gamedata/MagicDataMgr.h"
#include "hud/AccelWndQ.h"
#include "items/CtrlSkillButton.h"
#include "world/Character.h"
#include "world/MagicShowControl.h"
#include "ui/ToolkitRender.h"

namespace hudtest {
namespace {

class AccelBar : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    self_->m_character.m_record.id = 4242;
    ResetBarState();
    GetMagicDataMgr().ShutDown();
    MagicAbilityRecord records[2] = {};
    records[0].id = 1;
    records[0].kind = 1;
    records[0].level = 2;
    records[1].id = 37;
    records[1].kind = 1;
    records[1].key = 2;
    GetMagicDataMgr().SetAbilities(reinterpret_cast<const BYTE*>(records), sizeof records);
    SetKey(2, 37);
  }
  void TearDown() override {
    root_.reset();
    GetMagicDataMgr().ShutDown();
    ResetBarState();
    HudTest::TearDown();
  }
  // The bar's remembered place and pages as at start-up, for this test and the ones after it.
  static void ResetBarState() {
    CAccelWndQ::s_classState = WindowClassState{-1, 195, 40, true, 0, 0};
    CAccelWndQ::s_nPrevPage = 0;
  }
  void SetKey(int key, BYTE value) {
    DWORD block[4];
    self_->m_character.GetSkillKeys(block);
    reinterpret_cast<BYTE*>(block)[key - 1] = value;
    self_->m_character.SetSkillKeys(block);
  }
  CAccelWndQ* Open(int page = 0) {
    auto* bar = new CAccelWndQ;
    root_->AddControl(bar, -1);
    EXPECT_TRUE(bar->Create(root_.get(), page));
    return bar;
  }
  std::vector<int> Codes(int id) const {
    std::vector<int> words;
    for (const auto& c : root_->commands)
      if (c.code == id) words.push_back(c.first);
    return words;
  }
};

TEST_F(AccelBar, PagesTurnItemsRowOneRowTwoClosed) {
  CAccelWndQ* bar = Open();
  EXPECT_NE(bar->GetItemIcon(6), nullptr);
  EXPECT_EQ(bar->GetSkillButton(0), nullptr);
  bar->PageOver();
  EXPECT_EQ(bar->m_nCurPage, 1);
  EXPECT_EQ(bar->GetItemIcon(0), nullptr);
  ASSERT_NE(bar->GetSkillButton(6), nullptr);
  ASSERT_NE(bar->GetPetSkillButton(6), nullptr);
  bar->PageOver();
  EXPECT_EQ(bar->m_nCurPage, 2);
  bar->PageOver();
  EXPECT_EQ(Codes(804), std::vector<int>{0});
  EXPECT_EQ(Codes(882), (std::vector<int>{1, 1, 1}));
}

TEST_F(AccelBar, InAnArenaTheFirstRowIsSkipped) {
  self_->m_character.m_record.pkState = 21;
  CAccelWndQ* bar = Open();
  bar->PageOver();
  EXPECT_EQ(bar->m_nCurPage, 2);
  bar->PageOver();
  EXPECT_EQ(Codes(804), std::vector<int>{0});
}

TEST_F(AccelBar, SkillPagesShowTheKeysOfTheirRow) {
  SetKey(10, 1);  // row 2, slot 3
  SetKey(3, 99);  // a key whose skill the book does not hold
  CAccelWndQ* bar = Open(1);
  EXPECT_EQ(bar->GetSkillButton(1)->m_wMagicId, 37);
  EXPECT_EQ(bar->GetSkillButton(1)->m_byKind, CCtrlSkillButton::kUse);
  EXPECT_EQ(bar->GetSkillButton(0)->m_wMagicId, 0);  // a free key: an empty button
  EXPECT_EQ(bar->GetSkillButton(0)->m_byKind, CCtrlSkillButton::kNone);
  EXPECT_EQ(bar->GetSkillButton(2)->m_wMagicId, 0);
  EXPECT_EQ(bar->GetPetSkillButton(1)->m_dwPetId, 4242u);
  bar->PageOver();
  EXPECT_EQ(bar->GetSkillButton(2)->m_wMagicId, 1);
  EXPECT_EQ(bar->GetSkillButton(1)->m_wMagicId, 0);
  // The held skill is shown selected.
  CAccelWndQ::s_nPrevPage = CAccelWndQ::kNoPage;
  GetMagicDataMgr().SetPendingCast(1, 1, 1, 1, 0, 0);
  bar->Msg(1305, 0, 0);
  EXPECT_EQ(bar->GetSkillButton(2)->m_byKind, CCtrlSkillButton::kSelected);
}

TEST_F(AccelBar, SkillListChangesFollowTheArena) {
  CAccelWndQ* bar = Open(1);
  bar->Msg(1305, 0, 0);  // just built: the remembered page 0 is shown once
  EXPECT_EQ(bar->m_nCurPage, 0);
  EXPECT_EQ(CAccelWndQ::s_nPrevPage, CAccelWndQ::kNoPage);
  bar->Msg(1332, 0, 0);
  EXPECT_EQ(bar->m_nCurPage, 0);
  self_->m_character.m_record.pkState = 20;
  bar->Msg(1305, 0, 0);
  const auto* command = FindCommand(804);
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->first, 2);
  EXPECT_EQ(command->second, 2);
  // The root's answer: page 2, remembering page 0.
  bar->Msg(804, 2, 2);
  EXPECT_EQ(bar->m_nCurPage, 2);
  EXPECT_EQ(CAccelWndQ::s_nPrevPage, 0);
  self_->m_character.m_record.pkState = 0;
  bar->Msg(1305, 0, 0);
  EXPECT_EQ(bar->m_nCurPage, 0);
}

TEST_F(AccelBar, TheNextBarOpensWhereTheLastOneWas) {
  CAccelWndQ* bar = Open();
  const int width = bar->m_nWidth;
  EXPECT_EQ(bar->m_nX, 800 - width);  // at the right edge
  bar->MoveScreen(300, 120);
  root_->RemoveControl(reinterpret_cast<CControl**>(&bar));
  EXPECT_FALSE(CAccelWndQ::s_classState.firstOpen);
  CAccelWndQ* next = Open();
  EXPECT_EQ(next->m_nX, 300);
  EXPECT_EQ(next->m_nY, 120);
}

TEST_F(AccelBar, TheSkillPageIsDrawnWithItsIcons) {
  CAccelWndQ* bar = Open(1);
  const int number = CCtrlSkillButton::GetMagicTexIndex(37);
  EXPECT_EQ(number, 3377);
  Preload({number, CCtrlWindowS::SkinTextureNumber(datakit::skins::kAccelNarrowSkin),
           CCtrlWindowS::SkinTextureNumber(datakit::skins::kAccelNarrowSkin) + 1});
  DrawFrame();
  DrawFrame();
  const CCtrlSkillButton* icon = bar->GetSkillButton(1);
  EXPECT_GT(Changed(icon->m_nScreenX + 4, icon->m_nScreenY + 4, icon->m_nScreenX + 28, icon->m_nScreenY + 28), 300);
  const DWORD face = rendertest::Expand4444(datakit::skins::SkillIconFace(number));
  EXPECT_TRUE(rendertest::Near(Pixel(icon->m_nScreenX + 4, icon->m_nScreenY + 16), face))
      << std::hex << Pixel(icon->m_nScreenX + 4, icon->m_nScreenY + 16) << " " << face;
}

// The switch skills show switched on while their effect is on the own character: the berserk
// skill by its status bit, the others by their bit of the skill mask.
TEST_F(AccelBar, SwitchSkillsShowWhetherTheirEffectIsOn) {
  struct Case {
    WORD skill;
    bool skillBit;
    bool berserkStatus;
    BYTE kind;
  };
  const Case cases[] = {{60, false, false, CCtrlSkillButton::kUse},
                        {60, true, false, CCtrlSkillButton::kSwitchedOn},
                        {50, false, false, CCtrlSkillButton::kUse},
                        {50, false, true, CCtrlSkillButton::kSwitchedOn},
                        {37, true, true, CCtrlSkillButton::kUse}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "skill " << c.skill << (c.skillBit ? " with its bit" : "")
                                    << (c.berserkStatus ? " berserk" : ""));
    GetMagicDataMgr().ShutDown();
    MagicAbilityRecord record{};
    record.id = c.skill;
    record.kind = 1;
    record.key = 3;
    GetMagicDataMgr().SetAbilities(reinterpret_cast<const BYTE*>(&record), sizeof record);
    SetKey(2, 0);
    SetKey(3, static_cast<BYTE>(c.skill));
    CCharacter& self = self_->m_character;
    const int bit = GetMagicShowControl().GetMagicParam(c.skill);
    if (c.skillBit)
      self.SetSkillBit(bit);
    else
      self.ClearSkillBit(bit);
    self.m_record.statusMask1 = c.berserkStatus ? 0x8000000u : 0u;
    CAccelWndQ* bar = Open(1);
    EXPECT_EQ(bar->GetSkillButton(2)->m_wMagicId, c.skill);
    EXPECT_EQ(bar->GetSkillButton(2)->m_byKind, c.kind);
    root_->RemoveControl(reinterpret_cast<CControl**>(&bar));
    ResetBarState();
  }
}

// A skill dragged by pointer from its slot on a skill page: dropped on its own slot or between
// two slots it keeps its key, dropped on another slot it takes that slot's key, dropped off the
// bar it loses its key.
TEST_F(AccelBar, ASkillDraggedByPointerTakesTheKeyOfTheSlotItIsDroppedOn) {
  struct Case {
    const char* name;
    int toSlot;       // the slot under the pointer at the release; -1: between slots 2 and 3 (0-based 1, 2); -2: off the bar
    int keyAfter;     // key 2 is slot 1's (0-based) of row one
  };
  const Case cases[] = {{"own slot", 1, 2}, {"between slots", -1, 2}, {"another slot", 4, 5}, {"off the bar", -2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetKey(2, 37);
    for (int key = 3; key <= 7; ++key) SetKey(key, 0);
    CAccelWndQ* bar = Open(1);
    DrawFrame();
    const CCtrlSkillButton* from = bar->GetSkillButton(1);
    ASSERT_EQ(from->m_wMagicId, 37);
    int x = from->m_nScreenX + from->m_nWidth / 2;
    int y = from->m_nScreenY + from->m_nHeight / 2;
    root_->Down(x, y);
    if (c.toSlot >= 0) {
      const CCtrlSkillButton* to = bar->GetSkillButton(c.toSlot);
      x = to->m_nScreenX + to->m_nWidth / 2;
      y = to->m_nScreenY + to->m_nHeight / 2;
    } else if (c.toSlot == -1) {
      CCtrlSkillButton* above = bar->GetSkillButton(1);
      CCtrlSkillButton* below = bar->GetSkillButton(2);
      y = (above->m_nScreenY + above->m_nHeight + below->m_nScreenY) / 2;
      ASSERT_FALSE(above->PointInControl(x, y));
      ASSERT_FALSE(below->PointInControl(x, y));
      ASSERT_TRUE(bar->PointInControl(x, y));
    } else {
      x = bar->m_nScreenX - 60;
    }
    root_->Pointer(x, y);
    root_->Up(x, y);
    EXPECT_EQ(GetMagicDataMgr().FindKeyOfSkill(1, 37), c.keyAfter);
    EXPECT_EQ(GetMagicDataMgr().GetPendingMagic(), 0) << "the drag is over";
    root_->RemoveControl(reinterpret_cast<CControl**>(&bar));
    ResetBarState();
  }
}

}  // namespace
}  // namespace hudtest
