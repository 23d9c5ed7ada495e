// The character windows: paired equipment slots, the figure's turns, portrait and temper
// requests, the panel buttons, the settings panel's locks and ranking titles, the relations
// panel, the property grid, and the windows drawn.
#include "items/CharEquipWndS.h"
#include "items/GoodIconEx.h"
#include "support/ItemsFixture.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/LockButtonS.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace itemstest {
namespace {

// Fixture for the character windows. A test writes the player's record in place, sends window
// messages directly and draws a frame where a window has to pick the record up, then reads the
// outcome from requests_ for the server, root_->commands for other windows, or pixels.
class CharWnd : public ItemWindowsTest {
 protected:
  // The window class state and the choice list are static and outlive a test, so both are put back
  // before the base fixture tears down.
  void TearDown() override {
    CCharEquipWndS::s_classState = WindowClassState{15, 1, CCharEquipWndS::kSkin, true, 0, 0};
    CEditPoper::ClearChoice();
    ItemWindowsTest::TearDown();
  }
  // The notification goes straight to the window with the button as its sender, so no pointer
  // position or hit test takes part.
  void Click(CControl* window, CControl* button) { window->Msg(kNtClicked, 0, reinterpret_cast<LPARAM>(button)); }
  CharacterRecord& Record() { return self_->m_character.m_record; }
  // The temper sits in the high 16 bits and the style in the low 16: style 3 with temper 4 gives
  // 0x00040003. A negative style would overwrite the temper.
  void SetPortrait(int style, int temper) { Record().unknown284 = static_cast<DWORD>(temper) << 16 | static_cast<DWORD>(style); }
};

TEST_F(CharWnd, PairedSlotShowsWhileItsMainSlotIsEmpty) {
  // Slot 11 is filled while its partner, slot 4, is still empty. Both icons stand at the same x,
  // so at most one of the two may show.
  Put(4, 11, {.id = 30, .stdMode = 15});
  auto* window = Open<CCharEquipWndS>();
  DrawFrame();
  EXPECT_FALSE(window->GetSlotIcon(4)->m_bShow);
  EXPECT_TRUE(window->GetSlotIcon(11)->m_bShow);
  EXPECT_EQ(window->GetSlotIcon(11)->m_nX, window->GetSlotIcon(4)->m_nX);
  Put(4, 4, {.id = 31, .stdMode = 15});
  DrawFrame();
  EXPECT_TRUE(window->GetSlotIcon(4)->m_bShow);
  EXPECT_FALSE(window->GetSlotIcon(11)->m_bShow);
  EXPECT_FALSE(window->GetSlotIcon(11)->IsEnabled());
  EXPECT_TRUE(window->GetSlotIcon(16)->m_bShow);  // an unpaired slot stays
}

// Directions run from 0 to 7 and the window opens at 4. Left adds one and right takes one away,
// both wrapping: eight lefts come back to 4, four rights reach 0, and one more gives 7.
TEST_F(CharWnd, FigureTurnsAroundEightDirections) {
  auto* window = Open<CCharEquipWndS>();
  EXPECT_EQ(window->GetDirection(), 4);
  for (int i = 0; i < 8; ++i) Click(window, window->m_pTurnLeft);
  EXPECT_EQ(window->GetDirection(), 4);
  for (int i = 0; i < 4; ++i) Click(window, window->m_pTurnRight);
  EXPECT_EQ(window->GetDirection(), 0);
  Click(window, window->m_pTurnRight);
  EXPECT_EQ(window->GetDirection(), 7);
}

TEST_F(CharWnd, PortraitAndTemperAskTheServerAndWaitForTheRecord) {
  auto* window = Open<CCharEquipWndS>();
  // The first two fields go into the record, the last two are what the request must carry. A set
  // temperStep overrides left.
  struct Case {
    int style;
    int temper;
    bool left;        // portrait arrow (false: right)
    bool temperStep;  // the temper button instead
    int sentStyle;
    int sentTemper;
  };
  // The arrows step by two through ten styles, so an even style stays even: left from 0 gives 8,
  // left from 1 gives 9, right from 8 gives 0. The temper wraps from 4 to 0. Each request carries
  // both values, the unchanged one as well.
  const Case cases[] = {{0, 2, true, false, 8, 2}, {1, 2, true, false, 9, 2}, {8, 0, false, false, 0, 0},
                        {3, 4, false, true, 3, 0}};
  for (const Case& c : cases) {
    requests_.clear();
    // No frame is drawn between this write and the click, so the request has to be worked out from
    // the record itself.
    SetPortrait(c.style, c.temper);
    Click(window, c.temperStep ? window->m_pTemper : (c.left ? window->m_pPortraitLeft : window->m_pPortraitRight));
    ASSERT_EQ(RequestIds(), std::vector<int>{26}) << c.style;
    EXPECT_EQ(requests_[0].header.at6, c.sentStyle) << c.style;
    EXPECT_EQ(requests_[0].header.at8, c.sentTemper) << c.style;
  }
  // The temper button shows the record's temper once a frame has read it.
  SetPortrait(3, 4);
  DrawFrame();
  EXPECT_STREQ(window->m_pTemper->GetText(), "乐");
  // The click only sends a request. The label keeps its text until the record changes, which the
  // next write does in the server's place.
  Click(window, window->m_pTemper);
  DrawFrame();
  EXPECT_STREQ(window->m_pTemper->GetText(), "乐");
  SetPortrait(3, 0);
  DrawFrame();
  EXPECT_STREQ(window->m_pTemper->GetText(), "普通");
}

TEST_F(CharWnd, ButtonsOpenThePanelsAndTheWardrobeAndClosingTakesThemAlong) {
  Record().id = 777;
  auto* window = Open<CCharEquipWndS>();
  Click(window, window->m_pSettings);
  Click(window, window->m_pRelations);
  Click(window, window->m_pWardrobe);
  ASSERT_NE(FindCommand(4393), nullptr);
  EXPECT_EQ(FindCommand(4393)->first, 2);
  EXPECT_EQ(FindCommand(4400)->first, 2);
  ASSERT_EQ(RequestIds(), std::vector<int>{291});
  EXPECT_EQ(requests_[0].header.value, 777);
  EXPECT_EQ(window->m_pSettings->m_nButtonType, 360);

  // Emptied so that the list below holds only what closing sends. It is compared whole, so the
  // order of the three commands counts too.
  root_->commands.clear();
  window->DoBeforeClose();
  std::vector<std::pair<int, int>> closed;
  for (const Command& c : root_->commands) closed.emplace_back(c.code, c.first);
  EXPECT_EQ(closed, (std::vector<std::pair<int, int>>{{4393, 0}, {4390, 0}, {4400, 0}}));

  // Status 5 is set before a second window is opened, because the button type is checked on a
  // fresh window: 360 without the status, 424 with it.
  self_->m_helper.SetStatus(5, true);
  EXPECT_EQ(Open<CCharEquipWndS>()->m_pSettings->m_nButtonType, 424);
}

TEST_F(CharWnd, ValueRowsAndHoverTipsFollowTheRecord) {
  CharacterRecord& r = Record();
  r.level = 42;
  r.hp = 90;
  r.hpMax = 120;
  r.signed342 = -5;
  r.attributePairs[0] = 10;
  r.attributePairs[1] = 20;
  r.attributePairs[2] = 30;
  r.attributePairs[3] = 40;
  r.attribute220 = 7;
  // ValueText is static and reads the record, so it needs no open window. Some rows join two
  // fields: row 4 is hp and hpMax, rows 8 and 10 each take two neighbouring attributePairs.
  EXPECT_EQ(CCharEquipWndS::ValueText(0), "42");
  EXPECT_EQ(CCharEquipWndS::ValueText(3), "-5");
  EXPECT_EQ(CCharEquipWndS::ValueText(4), "90/120");
  EXPECT_EQ(CCharEquipWndS::ValueText(8), "10-20");
  EXPECT_EQ(CCharEquipWndS::ValueText(10), "30-40");
  EXPECT_EQ(CCharEquipWndS::ValueText(13), "7");

  auto* window = Open<CCharEquipWndS>();
  EXPECT_EQ(window->HoverIndex(300, 65), 2);
  EXPECT_EQ(window->HoverIndex(300, 64), -1);  // strictly inside only
  EXPECT_EQ(window->HoverIndex(40, 280), 19);
  // HoverIndex takes window coordinates, but Pointer takes screen coordinates, hence the window's
  // position added here. The tip is read after a frame.
  root_->Pointer(window->m_nScreenX + 160, window->m_nScreenY + 280);
  DrawFrame();
  EXPECT_STREQ(window->GetTips(), "？？？");
  root_->Pointer(window->m_nScreenX + 300, window->m_nScreenY + 65 + 20);
  DrawFrame();
  EXPECT_STREQ(window->GetTips(), "目前获得的经验，在屏\n幕左上，也有直接的经\n验槽显示，不断修练至\n100%才会等级升高");
}

TEST_F(CharWnd, SettingsPanelLocksAndRankingTitles) {
  auto* plain = Open<CCharSettingWndS>();
  EXPECT_EQ(plain->GetRankBox(), nullptr);
  EXPECT_EQ(plain->m_nWidth, 100);
  // Opening the panel sends a request by itself, which is why the list is cleared before the lock
  // boxes are clicked.
  ASSERT_EQ(requests_.size(), 1u);  // the panel marks own status 7
  EXPECT_EQ(requests_[0].header.at6, 23);
  EXPECT_EQ(requests_[0].header.at8, 7);

  // A lock box: ticked by the record's bit, a click asks for the opposite and changes nothing.
  requests_.clear();
  Record().optionFlags = 1u << 11;
  CCtrlLockButtonS* hat = plain->GetLockBox(1);
  EXPECT_EQ(hat->GetBit(), 11);
  DrawFrame();
  EXPECT_EQ(hat->GetState(), 1);
  hat->OnClick(0);
  ASSERT_EQ(RequestIds(), std::vector<int>{1019});
  // Byte 6 is the wanted state and the dword at 8 is the bit number. Bit 11 is set, so the click
  // asks for 0, and the box stays ticked because the record has not changed.
  EXPECT_EQ(requests_[0].Byte(6), 0);
  EXPECT_EQ(requests_[0].Dword(8), 11u);
  EXPECT_EQ(hat->GetState(), 1);
  requests_.clear();
  // Only bit 11 is set in the record, so this box is unticked and its click asks for 1.
  plain->GetLockBox(0)->OnClick(0);
  EXPECT_EQ(requests_[0].Byte(6), 1);

  self_->m_helper.SetStatus(5, true);
  auto* ranked = Open<CCharSettingWndS>();
  ASSERT_NE(ranked->GetRankBox(), nullptr);
  EXPECT_STREQ(ranked->GetRankBox()->GetText(), "没有进入排行榜");
  // No rank is held yet, so asking for the list leaves no choices.
  ranked->CallRankList();
  EXPECT_TRUE(CEditPoper::GetChoices().empty());

  // Held: kind 1 grade 1, kind 5 grade 2 (no title), kind 2 grade 3; shown kind 2 grade 3.
  Record().rankValue = 1u | 2u << 8 | 3u << 2;
  // rankValue keeps two bits for each kind, kind k starting at bit 2 * (k - 1), so kind 5 starts
  // at bit 8. The shown rank is packed differently: the kind from bit 4 up and the grade in bits 2
  // and 3.
  Record().looks.colour = 2 << 4 | 3 << 2;
  ranked->Msg(1328, 0, 0);
  EXPECT_STREQ(ranked->GetRankBox()->GetText(), "显示见习魔斗士");
  root_->commands.clear();
  ranked->Msg(826, 0, reinterpret_cast<LPARAM>(ranked->GetRankBox()));
  // Three kinds are held but only two are offered, as kind 5 at grade 2 has no title.
  ASSERT_EQ(CEditPoper::GetChoices().size(), 2u);
  ASSERT_NE(FindCommand(825), nullptr);

  requests_.clear();
  ranked->Msg(523, 2, 0);  // the third held kind: kind 5
  ASSERT_EQ(RequestIds(), std::vector<int>{1043});
  // The request packs kind and grade as looks.colour does: 5 << 4 is 80 and 2 << 2 is 8, together
  // 88.
  EXPECT_EQ(requests_[0].header.at6, 5 << 4 | (2 << 2 & 15));
  requests_.clear();
  // Three kinds are held, at indexes 0 to 2, so index 3 is past the end and must send nothing.
  ranked->ChangeRank(3);
  EXPECT_TRUE(requests_.empty());
}

TEST_F(CharWnd, RelationsPanelAndPropertyGridDraw) {
  auto* relations = Open<CRalationCharWndS>();
  EXPECT_EQ(relations->m_nWidth, 100);
  EXPECT_EQ(relations->m_nHeight, 108);
  // Six bytes take in the terminating zero.
  std::memcpy(Record().texts.guildName, "Guild", 6);
  DrawFrame();
  const int x = relations->m_nScreenX;
  const int y = relations->m_nScreenY;
  int yellow = 0;
  for (int j = y + 2; j < y + 14; ++j)
    for (int i = x + 2; i < x + 60; ++i) yellow += Pixel(i, j) == 0xFFFFFF00u;
  EXPECT_GT(yellow, 0);
  EXPECT_GT(Changed(x + 7, y + 92, x + 60, y + 104), 0);  // the guild name
  // RemoveControl is given the address of a base class pointer, so the derived pointer is copied
  // into one first.
  CControl* control = relations;
  root_->RemoveControl(&control);

  auto* grid = Open<CCharPropWndS>();
  int icons = 0;
  for (CControl* child = grid->m_pFirstChild; child != nullptr; child = child->m_pNext) {
    // Other children are skipped, and each icon's index must equal the number of icons before it,
    // so the indexes run from 0 to 35 in child order without a gap.
    if (!child->IsKindOf(TAGCLASS(CGoodIconEx))) continue;
    EXPECT_EQ(static_cast<CGoodIconEx*>(child)->GetPackType(), 4);
    EXPECT_EQ(static_cast<CGoodIconEx*>(child)->GetIndex(), icons);
    ++icons;
  }
  EXPECT_EQ(icons, 36);
}

TEST_F(CharWnd, EquipmentWindowDrawsItsSkinGoodsAndValues) {
  Record().level = 99;
  Put(4, 0, {.id = 3, .stdMode = 10, .looks = 103});
  // The pictures are loaded before the window opens because the pixels are read after a single
  // frame.
  Preload({22, 23, 3205});
  textures_->GetTexImm(0, 5, 103, 2);
  auto* window = Open<CCharEquipWndS>();
  DrawFrame();
  // The pixel positions below are measured on this skin, so a window of another width ends the
  // test here.
  ASSERT_EQ(window->m_nWidth, datakit::skins::kEquipWidth);
  const int x = window->m_nScreenX;
  const int y = window->m_nScreenY;
  EXPECT_NE(Pixel(x + 5, y + 345), rendertest::kBackground);
  EXPECT_NE(Pixel(x + 147 + 20, y + 66 + 20), Pixel(x + 37 + 20, y + 114 + 20));  // a worn good vs an empty slot
  EXPECT_GT(Changed(x + 300, y + 64, x + 350, y + 76), 0);  // "99"
}

}  // namespace
}  // namespace itemstest
