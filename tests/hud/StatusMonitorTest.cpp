// The status monitors and the helper's value drawing: readings of the own data and the pet,
// the portrait choice, the bar colours and warning glow, the hover tip, the portrait button
// with its picture hit test, both monitors drawn with the kit's pictures, and the whole head-up
// display's picture.
#include <algorithm>
#include <cstdlib>

#include "HudFixture.h"
#include "hud/ExtraMsgWnd.h"
#include "hud/GamePanelWndQ.h"
#include "hud/PetMonitorWnd.h"
#include "hud/PlayerMonWnd.h"
#include "ui/ButtonR.h"
#include "ui/richtext/PanelEdit.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace hudtest {
namespace {

// Checks the monitors at two levels: the helper's static functions are called directly for
// readings, portraits and colours, and the windows are opened and their pixels compared with the
// background. SetUp writes known values into the own character's record and PutPet fills the pet
// slot; the next frame draws from both. Tests that look at pixels call DrawLoaded first, so that
// the pictures are there. The windows' class states and the chat's docked height are static, so
// TearDown puts them back for the next test.
class StatusMonitor : public HudArtTest {
 protected:
  void SetUp() override {
    HudArtTest::SetUp();
    CharacterRecord& record = self_->m_character.m_record;
    record.hp = 50;
    record.hpMax = 100;
    record.mp = 80;
    record.mpMax = 80;
    record.energy = 30;
    record.level = 7;
    record.exp = 45;
    record.expNext = 100;
    record.sex = 1;
    // Reading the flag also clears it, so a change left by an earlier test does not carry over.
    CPetMonitorWnd::TakePetChanged();
  }
  void TearDown() override {
    CPlayerMonWnd::s_classState = WindowClassState{1, 1, 0, true, 0, 0};
    CPetMonitorWnd::s_classState = WindowClassState{1, 75, 0, true, 0, 0};
    HudArtTest::TearDown();
    // The docked chat's height, which it keeps as it goes, is not the next test's.
    CExtraMsgWnd::s_nDockedHeight = 0;
  }
  // Fills the first pet slot with a pet that is out. The vitality's cap travels in Need, and the
  // intimacy and the amount needed in count and countMax, the fields that hold a stack's size for
  // other goods.
  CGoodRecord& PutPet(DWORD id, int type, BYTE vitality, BYTE cap, WORD intimacy, WORD needed, WORD level) {
    CGoodRecord& pet = CCtrlGoodIcon::FindPackHead(CPetMonitorWnd::kPetPack)[0];
    GoodWire wire = pet.Wire();
    wire.id = id;
    wire.kind = 1;
    wire.petKind = static_cast<WORD>(type);
    wire.petState = 1;
    wire.vitality = vitality;
    wire.Need = cap;
    wire.count = intimacy;
    wire.countMax = needed;
    wire.petLevel = level;
    pet.SetWire(reinterpret_cast<const BYTE*>(&wire), false);
    return pet;
  }
  // Loads the pictures the monitors draw, then draws a frame.
  void DrawLoaded() {
    Preload({3710, 3121, 3122, 3123, 3907, 1469, 1371});
    DrawFrame();
  }
};

TEST_F(StatusMonitor, ReadingsComeFromTheOwnRecordAndTheCurrentPet) {
  const struct {
    int kind;
    const char* label;
    DWORD value;
    DWORD maximum;
  } own[] = {{CSelfHelper::kValueHP, "体力:  ", 50, 100},   {CSelfHelper::kValueMP, "魔力:  ", 80, 80},
             {CSelfHelper::kValueEnergy, "精力:  ", 30, 100}, {CSelfHelper::kValueLevel, "等级", 7, 7},
             {CSelfHelper::kValueExp, "经验:  ", 45, 100}};
  for (const auto& c : own) {
    const CSelfHelper::ValueReading reading = CSelfHelper::ReadValue(c.kind);
    EXPECT_TRUE(reading.known) << c.kind;
    EXPECT_STREQ(reading.label, c.label);
    EXPECT_EQ(reading.value, c.value) << c.kind;
    EXPECT_EQ(reading.maximum, c.maximum) << c.kind;
  }
  // This must run before PutPet: without a pet, vitality and level have no reading. The kinds -1
  // and 10 lie outside the known ones and are refused as well.
  for (const int kind : std::initializer_list<int>{CSelfHelper::kValuePetVitality, CSelfHelper::kValuePetLevel, CSelfHelper::kValueGrowth,
                   CSelfHelper::kValueSatiety, -1, 10})
    EXPECT_FALSE(CSelfHelper::ReadValue(kind).known) << kind;
  PutPet(71, 5, 30, 60, 12, 40, 9);
  const CSelfHelper::ValueReading vitality = CSelfHelper::ReadValue(CSelfHelper::kValuePetVitality);
  EXPECT_EQ(vitality.value, 30u);
  EXPECT_EQ(vitality.maximum, 60u);
  EXPECT_EQ(CSelfHelper::ReadValue(CSelfHelper::kValuePetIntimacy).maximum, 40u);
  EXPECT_EQ(CSelfHelper::ReadValue(CSelfHelper::kValuePetLevel).value, 9u);
}

TEST_F(StatusMonitor, PortraitPictureFollowsLookExpressionAndSex) {
  const struct {
    int look;
    int expression;
    int override;
    // The pictures lie at 3700 + 10 * row + expression. Look 3 with expression 9 gives 3735, the
    // expression being held to 5. Look 0 with override 1 takes row 1, hence 3710; looks 10 and 11
    // land in rows 8 and 9; a negative look and expression end at 3700.
    int texture;
  } cases[] = {{0, 0, 1, 3710}, {0, 2, 0, 3702}, {1, 2, 0, 3712}, {3, 9, 1, 3735},
               {10, 1, 0, 3781}, {11, 0, 1, 3790}, {9, 4, 0, 3794}, {-3, -2, 5, 3700}};
  for (const auto& c : cases)
    EXPECT_EQ(CSelfHelper::PortraitTexture(c.look, c.expression, c.override), c.texture)
        << c.look << " " << c.expression << " " << c.override;
}

TEST_F(StatusMonitor, HealthAndManaBarsFadeAsTheyEmpty) {
  const DWORD red = 0xFFF03214;
  // At 0.0 the health colour comes back untouched, and energy keeps its colour even at 0.8, so the
  // fading depends on the kind as well as on the share.
  EXPECT_EQ(CSelfHelper::ShiftBarColour(red, CSelfHelper::kValueHP, 0.0f), red);
  EXPECT_EQ(CSelfHelper::ShiftBarColour(red, CSelfHelper::kValueEnergy, 0.8f), red);
  const DWORD faded = CSelfHelper::ShiftBarColour(red, CSelfHelper::kValueHP, 0.8f);
  EXPECT_NE(faded, red);
  // Brightness is the largest of the three colour channels, 0xF0 for this red; alpha is left out
  // and checked on its own.
  const auto brightness = [](DWORD c) { return std::max({(c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF}); };
  EXPECT_LT(brightness(faded), brightness(red));
  EXPECT_EQ(faded >> 24, 0xFFu) << "the alpha stays";
}

TEST_F(StatusMonitor, PlayerMonitorDrawsBarsNumbersAndPortrait) {
  auto* monitor = Open<CPlayerMonWnd>();
  EXPECT_EQ(monitor->m_nScreenX, 0);
  EXPECT_EQ(monitor->m_nScreenY, 0);
  EXPECT_EQ(monitor->m_nNewbieUnlock, 8);
  DrawLoaded();
  // Mana is full and keeps its colour to the last column; health is half.
  EXPECT_EQ(Pixel(92 + 1, 19 + 4), 0xFF00B4F0u);
  EXPECT_EQ(Pixel(92 + 72, 19 + 4), 0xFF00B4F0u);
  // The full mana bar reaches at least column 72, so half of such a bar ends near column 36:
  // column 10 is filled and column 50 is not. Energy at 30 of 100 ends near column 22, between the
  // two columns read for it.
  EXPECT_NE(Pixel(92 + 10, 4 + 4), rendertest::kBackground);
  EXPECT_EQ(Pixel(92 + 50, 4 + 4), rendertest::kBackground);
  EXPECT_EQ(Pixel(92 + 10, 34 + 4), 0xFFFFFF00u) << "energy 30 of 100";
  EXPECT_EQ(Pixel(92 + 30, 34 + 4), rendertest::kBackground);
  EXPECT_GT(Changed(65, 47, 86, 69), 5) << "the level";
  EXPECT_GT(Changed(88, 52, 110, 64), 5) << "the experience share";
  // The portrait fills the middle of the button's disc.
  EXPECT_NE(Pixel(6 + 32, 5 + 32), rendertest::kBackground);
}

TEST_F(StatusMonitor, HoveredValueSetsTheTipTextAndKind) {
  auto* monitor = Open<CPlayerMonWnd>();
  DrawLoaded();
  EXPECT_TRUE(self_->m_helper.GetTipText().empty()) << "not hovered";
  root_->Pointer(92 + 20, 4 + 4);
  // The hover window is set by hand; the tip then depends on which bar the pointer is over.
  root_->m_pHoverWnd = monitor;
  DrawFrame();
  EXPECT_EQ(self_->m_helper.GetTipText(), "体力:  50/100");
  EXPECT_EQ(root_->TipCode(), -9);
  // Emptied first, so that the mana text can come only from the next frame.
  self_->m_helper.ClearTipText();
  root_->m_nPointerX = 92 + 20;
  root_->m_nPointerY = 19 + 4;
  DrawFrame();
  EXPECT_EQ(self_->m_helper.GetTipText(), "魔力:  80/80");
}

TEST_F(StatusMonitor, LowHealthBlinksItsGlow) {
  // 20 of 100 is below the third at which the warning starts; the 40 set later is above it.
  self_->m_character.m_record.hp = 20;
  Open<CPlayerMonWnd>();
  DrawLoaded();
  int lit = 0;
  constexpr int kFrames = 60;
  for (int i = 0; i < kFrames; ++i) {
    DrawFrame();
    // The strip read is the six columns just left of the health bar, where only the glow reaches.
    // Some of the 60 frames must show it and some must not, so a steady glow fails as much as
    // none.
    lit += Changed(92 - 6, 4, 92, 12) > 0 ? 1 : 0;
  }
  EXPECT_GT(lit, 0);
  EXPECT_LT(lit, kFrames);
  self_->m_character.m_record.hp = 40;
  for (int i = 0; i < kFrames; ++i) {
    DrawFrame();
    EXPECT_EQ(Changed(92 - 6, 4, 92, 12), 0) << "no glow above a third";
  }
}

TEST_F(StatusMonitor, PortraitButtonOpensTheCharacterWindowWhereItIsOpaque) {
  auto* monitor = Open<CPlayerMonWnd>();
  DrawLoaded();
  ASSERT_NE(monitor->GetPortraitButton(), nullptr);
  // Commands sent while the window opened are dropped, so that only the clicks count.
  root_->commands.clear();
  // This point is inside the button's rectangle but on a clear pixel of its picture, so the click
  // must not open the character window.
  root_->Click(6 + 1, 5 + 1);  // the clear corner of the disc
  EXPECT_EQ(FindCommand(CPlayerMonWnd::kCmdEquipWnd), nullptr);
  root_->Click(6 + 32, 5 + 32);
  const itemstest::Command* command = FindCommand(CPlayerMonWnd::kCmdEquipWnd);
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->first, 2);
}

TEST_F(StatusMonitor, PetMonitorDrawsThePetsBarsAndReadsTheKitMask) {
  auto* monitor = Open<CPetMonitorWnd>();
  EXPECT_EQ(monitor->m_nScreenY, 74);
  EXPECT_TRUE(monitor->IsMaskPixel(25, 33)) << "the kit's mask covers the pet";
  EXPECT_FALSE(monitor->IsMaskPixel(140, 5));
  DrawLoaded();
  const int top = monitor->m_nScreenY;
  EXPECT_EQ(Changed(77, top + 29, 136, top + 37), 0) << "no pet, no bars";
  // Vitality 30 of 60 and intimacy 10 of 40 fill a half and a quarter. On bars about 59 columns
  // wide they end near columns 30 and 15, so the columns read, 5 and 40, then 5 and 20, lie on
  // either side of each end.
  PutPet(71, 5, 30, 60, 10, 40, 9);
  DrawLoaded();
  EXPECT_EQ(Pixel(77 + 5, top + 33), 0xFFFFB400u);
  EXPECT_EQ(Pixel(77 + 40, top + 33), rendertest::kBackground) << "half the vitality";
  EXPECT_EQ(Pixel(77 + 5, top + 47), 0xFF0064FFu);
  EXPECT_EQ(Pixel(77 + 20, top + 47), rendertest::kBackground) << "a quarter of the intimacy";
  EXPECT_NE(Pixel(25, top + 33), rendertest::kBackground) << "the pet's picture";
}

}  // namespace
}  // namespace hudtest

namespace hudtest {
namespace {

// The head-up display as the player sees it at 800 x 600: both monitors, the external chat
// window docked above the bottom panel with lines of several channels, the panel with a lit
// menu button and a typed line; VOREL_SCREENSHOT_HUD names a file for the picture.
TEST_F(StatusMonitor, HudPicture) {
  PutPet(71, 5, 40, 60, 30, 40, 8);
  // The panel is created first because the chat takes its width and its place from it.
  auto* panel = new CGamePanelWndQ;
  root_->AddControl(panel, -1);
  ASSERT_TRUE(panel->Create(root_.get(), 0));
  panel->Msg(CGamePanelWndQ::kCmdLightButton, 1, 0);
  panel->Msg(CGamePanelWndQ::kCmdFocusEdit, 0, 0);
  panel->GetEdit()->InsertStr("!!大家好");
  // The height is static and is set before the chat is created; TearDown resets it.
  CExtraMsgWnd::s_nDockedHeight = 150;
  auto* chat = new CExtraMsgWnd;
  root_->AddControl(chat, -1);
  ASSERT_TRUE(chat->Create(root_.get(), 0));
  chat->ReSize(panel->m_nWidth, 150);
  // Moved up by its own height of 150, the chat ends where the panel begins.
  chat->Move(0, panel->m_nY - 150);
  CExtraMsgMgr& channels = client_->m_extraMsgMgr;
  channels.PushMsg(0, "张三: 你好", 0, 0, nullptr, 0);
  channels.PushMsg(1, "旅团: 今晚八点集合", 0, 0, nullptr, 0);
  channels.PushMsg(2, "队长: 出发了", 0, 0, nullptr, 0);
  channels.PushMsg(3, "李四: 明天见", 0, 0, nullptr, 0);
  Open<CPlayerMonWnd>();
  Open<CPetMonitorWnd>();
  Preload({3908, 2630, 2631, 2632, 2633});
  DrawLoaded();
  DrawFrame();
  // These counts of changed pixels hold whether or not a picture is saved; they show that
  // something was drawn in each area, not what it looks like.
  EXPECT_GT(Changed(0, 0, 168, 72), 1000) << "the player monitor";
  EXPECT_GT(Changed(10, chat->m_nY + 35, 300, chat->m_nY + 110), 300) << "the chat lines";
  if (const char* path = std::getenv("VOREL_SCREENSHOT_HUD")) {
    EXPECT_TRUE(graphic_->SaveScreenShot(path, 0));
  }
}

}  // namespace
}  // namespace hudtest
