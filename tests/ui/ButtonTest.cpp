/*
 * Checks how buttons, radio groups and framed windows choose their textures, keep their states and
 * report clicks. The tests build controls inside one recording panel under the rig's root, adding
 * each to its container before creating it. They then call a control's methods directly or send
 * pointer events through the root, and read back the panel's notes, the root's commands or drawn
 * pixels. Colour variants come from the shared configuration, so a change there reaches controls
 * that already exist.
 */
#include "ui/ButtonR.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/ConfigData.h"
#include "render/Texture.h"
#include "support/UiRig.h"
#include "ui/ButtonS.h"
#include "ui/LockButtonS.h"
#include "ui/RadioGroup.h"
#include "ui/WindowR.h"

using datakit::skins::kPlainButton;
using datakit::skins::kSwitchButton;
using datakit::skins::kTabButton;
using uitest::Probe;
using uitest::UiRig;

namespace {

class Buttons : public UiRig {
 protected:
  void SetUp() override {
    UiRig::SetUp();
    panel_ = new Probe<CControlContainer>();
    // The root takes the panel over, so the fixture keeps a plain pointer and deletes nothing.
    root_->AddControl(panel_, -1);
    panel_->Create(root_.get(), 0, 0, 800, 600, kStyleNoBack, 0xFFFFFFFF, nullptr);
  }

  CCtrlButtonR* MakeButtonR(int base, int highest) {
    auto* button = new CCtrlButtonR();
    panel_->AddControl(button, -1);
    // EXPECT rather than ASSERT, because a fatal assertion can only stand in a function that
    // returns void. After a failed creation the test goes on with the returned button.
    EXPECT_TRUE(button->Create(panel_, 10, 10, base, highest));
    return button;
  }
  CCtrlButtonS* MakeButtonS(int x, int y, int type, int states) {
    auto* button = new CCtrlButtonS();
    panel_->AddControl(button, -1);
    EXPECT_TRUE(button->Create(panel_, x, y, type, states));
    return button;
  }

  Probe<CControlContainer>* panel_ = nullptr;
};

// The lower cases fit 500 + 3 * type: type 10 gives 530 and type 699 gives 2597. At 700 the
// numbering jumps to 10000 where the formula would give 2600.
TEST(ButtonTextures, ButtonTypesNameThreeConsecutiveTextures) {
  EXPECT_EQ(CCtrlButtonS::ButtonTexIndex(10), 530);
  EXPECT_EQ(CCtrlButtonS::ButtonTexIndex(11), 533);
  EXPECT_EQ(CCtrlButtonS::ButtonTexIndex(699), 2597);
  EXPECT_EQ(CCtrlButtonS::ButtonTexIndex(700), 10000);
}

TEST(FrameStyles, TableGivesTheSkinBaseOrMinusOne) {
  const std::pair<int, int> cases[] = {{0, 10001}, {9, 10133}, {10, -1}, {46, 10501}, {47, -1},  {99, -1},
                                       {100, 11001}, {107, 12425}, {233, 10421}, {234, -1}, {-1, -1}};
  for (const auto& [style, texture] : cases) EXPECT_EQ(GetFrameTexNum(style), texture) << style;
  int styles = 0;
  // The range runs past both ends of the table, so a single entry lost or gained changes the
  // total.
  for (int style = -10; style < 300; ++style) styles += GetFrameTexNum(style) >= 0;
  EXPECT_EQ(styles, 180);
}

TEST_F(Buttons, TextureButtonCyclesItsStatesAndColourVariants) {
  CCtrlButtonR* button = MakeButtonR(1000, 2);
  // States lie 12 textures apart: base 1000 gives 1012 in state 1 and 1024 in state 2, and the
  // third click wraps from the highest state to 1000.
  const WORD expected[] = {1012, 1024, 1000};
  for (WORD number : expected) {
    button->OnClick(0);
    EXPECT_EQ(button->CurrentTexNumber(), number);
  }
  EXPECT_EQ(panel_->notes.size(), 3u);
  EXPECT_EQ(panel_->notes[0].code, kNtClicked);
  EXPECT_EQ(panel_->notes[0].sender, button);

  // SetState clamps where a click wraps: 7 becomes the highest state 2, and -5 becomes 0.
  const std::pair<int, int> clamps[] = {{7, 2}, {-5, 0}};
  for (const auto& [asked, state] : clamps) {
    button->SetState(asked);
    EXPECT_EQ(button->GetState(), state);
  }

  gameData_->GetConfig().SetControlColor(kKindButtonR, 2);
  CCtrlButtonR* tinted = MakeButtonR(1000, 0);
  // A variant adds 3 * (variant - 1) to the number, so variant 2 gives 1003 and variant 3 gives
  // 1006.
  EXPECT_EQ(tinted->CurrentTexNumber(), 1003);
  gameData_->GetConfig().SetControlColor(kKindButtonR, 3);
  tinted->Draw();
  EXPECT_EQ(tinted->CurrentTexNumber(), 1006);
  // A variant out of range keeps the last good one instead of falling back to the base.
  for (int unchanged : {5, -1}) {
    gameData_->GetConfig().SetControlColor(kKindButtonR, unchanged);
    tinted->Draw();
    EXPECT_EQ(tinted->CurrentTexNumber(), 1006);
  }
}

TEST_F(Buttons, ClickFunctionsAndRightClicksReachTheRoot) {
  CCtrlButtonR* button = MakeButtonR(1000, 1);
  // The first argument is the click kind, 0 for left and 1 for right; 3 is refused. So is
  // kNtClicked as the command, the code the button itself sends to its parent.
  EXPECT_FALSE(button->SetFunc(3, 900, 0, 0));
  EXPECT_FALSE(button->SetFunc(0, kNtClicked, 0, 0));
  EXPECT_TRUE(button->SetFunc(1, 901, 4, 5));
  // No press is sent, so the held flag that makes the release count as a click is set by hand.
  button->m_bRightClick = 1;
  button->m_bRButtonHeld = 1;
  button->OnRightButtonUp(1, 1);
  // A right click leaves the state alone, where a left one would have moved it on to 1.
  EXPECT_EQ(button->GetState(), 0);
  ASSERT_EQ(panel_->notes.size(), 1u);
  EXPECT_EQ(panel_->notes[0].first, 1);
  ASSERT_EQ(root_->commands.size(), 1u) << root_->commands.back().code;
  EXPECT_EQ(root_->commands[0].code, 901);
  EXPECT_EQ(root_->commands[0].first, 4);
  EXPECT_EQ(root_->commands[0].second, 5);
}

TEST_F(Buttons, ClipControlHidesButtonsThatStickOut) {
  auto* clip = new CControl();
  panel_->AddControl(clip, -1);
  clip->Create(panel_, 0, 100, 100, 200, kStyleNoBack, 0xFFFFFFFF, nullptr);
  // The clip control covers y 100 to 300. A button 20 high fits at 150, starts too early at 90,
  // and at 280 ends exactly on 300, which already counts as sticking out.
  const std::pair<int, bool> cases[] = {{150, true}, {280, false}, {90, false}};
  for (const auto& [y, shown] : cases) {
    CCtrlButtonR* button = MakeButtonR(0, 0);
    button->m_nPresetHeight = 20;
    button->ReSize(20, 20);
    button->Move(10, y);
    button->m_pClipCtrl = clip;
    button->Draw();
    // The result lands in m_bEnable, so a clipped button is passed over by clicks as well.
    EXPECT_EQ(button->m_bEnable != 0, shown) << y;
  }
}

TEST_F(Buttons, StandardButtonLoadsTheTexturesOfItsTypeAndState) {
  CCtrlButtonS* button = MakeButtonS(10, 10, kSwitchButton, 2);
  EXPECT_EQ(button->m_nWidth, 16);
  EXPECT_EQ(button->m_pTex[0]->GetKey(), (3u << 16) | 506u);
  button->SetState(1);
  // Each state has three textures of its own, so state 1 starts at 506 + 3.
  EXPECT_EQ(button->m_pTex[0]->GetKey(), (3u << 16) | 509u);
  EXPECT_TRUE(button->m_bFocusToParent);
}

TEST_F(Buttons, DisabledStandardButtonsTurnGreyUnlessTheyAreRadioButtons) {
  CCtrlButtonS* button = MakeButtonS(10, 10, kPlainButton, 1);
  CCtrlButtonS* radio = MakeButtonS(100, 10, kPlainButton, 1);
  radio->m_bRadio = 1;
  DrawFrame();
  // Both samples lie 30 pixels right of and 10 below their button's corner, so equal buttons give
  // equal colours.
  const DWORD colour = Pixel(40, 20);
  EXPECT_EQ(Pixel(130, 20), colour);
  button->SetEnable(false);
  radio->SetEnable(false);
  DrawFrame();
  const DWORD grey = Pixel(40, 20);
  EXPECT_NE(grey, colour);
  EXPECT_EQ((grey >> 16) & 0xFF, grey & 0xFF);
  EXPECT_EQ((grey >> 8) & 0xFF, grey & 0xFF);
  EXPECT_EQ(Pixel(130, 20), colour);
}

TEST_F(Buttons, RadioGroupLaysOutRowsAndColumns) {
  struct Case {
    int spacing;
    bool sameType;
    int positions[3];
    int types[3];
  };
  // The sign of the spacing picks the direction: 60 makes a row at 0, 60 and 120, while -30 makes
  // a column at 0, 30 and 60. Unless the type is shared, each button takes the next one: 20, 21,
  // 22.
  const Case cases[] = {{60, false, {0, 60, 120}, {20, 21, 22}}, {-30, true, {0, 30, 60}, {20, 20, 20}}};
  for (const Case& c : cases) {
    auto* group = new CCtrlRadioGroup();
    panel_->AddControl(group, -1);
    ASSERT_TRUE(group->Create(panel_, 0, 0, 20, 3, 0, c.spacing, c.sameType));
    ASSERT_EQ(group->GetRadioCount(), 3);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(group->GetRadioPos(i), c.positions[i]) << c.spacing;
      EXPECT_EQ(group->GetRadio(i)->m_nButtonType, c.types[i]);
    }
    if (c.spacing > 0) {
      EXPECT_EQ(group->m_nWidth, 180);
    }
    EXPECT_EQ(group->GetRadioPos(3), -1);
  }
  // The starting selection is clamped to the buttons there are.
  const std::pair<int, int> selections[] = {{5, 2}, {-1, 0}};
  for (const auto& [asked, selected] : selections) {
    // This group names the panel as its parent but is not added to it, so it can live on the stack
    // and go at the end of the pass.
    CCtrlRadioGroup group;
    group.Create(panel_, 0, 0, kTabButton, 3, asked, 80, true);
    EXPECT_EQ(group.m_nSelected, selected);
  }
}

// A group whose spacing is below its buttons' size (a single title tab placed with no spacing)
// still spans them, so that the pointer reaches its tab.
TEST_F(Buttons, ARadioGroupSpansItsButtonsWhateverItsSpacing) {
  auto* group = new CCtrlRadioGroup();
  panel_->AddControl(group, -1);
  ASSERT_TRUE(group->Create(panel_, 100, 100, kTabButton, 1, 0, 0, true));
  const CCtrlButtonS* tab = group->GetRadio(0);
  ASSERT_GT(tab->m_nWidth, 0);
  EXPECT_EQ(group->m_nWidth, tab->m_nWidth);
  EXPECT_EQ(group->m_nHeight, tab->m_nHeight);
  root_->Click(100 + tab->m_nWidth / 2, 100 + tab->m_nHeight / 2);
  ASSERT_EQ(panel_->notes.size(), 1u);
  // The sender is the group, not the tab; a window tells the tabs apart by the note's first value.
  EXPECT_EQ(panel_->notes[0].sender, group);
}

TEST_F(Buttons, ClickingATabSelectsItAndNotifiesEvenWhenSelectedAlready) {
  auto* group = new CCtrlRadioGroup();
  panel_->AddControl(group, -1);
  ASSERT_TRUE(group->Create(panel_, 100, 100, kTabButton, 3, 0, 80, true));
  EXPECT_EQ(group->m_pFirstChild, group->GetRadio(0));

  // Tabs start at x 100 and are 80 apart, so tab 1 begins at 180 and a click at 190 falls on it.
  root_->Click(100 + 80 + 10, 110);
  EXPECT_EQ(group->m_nSelected, 1);
  EXPECT_TRUE(group->GetRadio(1)->IsStateSet());
  EXPECT_FALSE(group->GetRadio(1)->m_bEnable);
  EXPECT_TRUE(group->GetRadio(0)->m_bEnable);
  EXPECT_FALSE(group->GetRadio(0)->IsStateSet());
  // The selected tab moves to the head of the list, which is drawn last, so it lies over its
  // neighbours.
  EXPECT_EQ(group->m_pFirstChild, group->GetRadio(1));
  ASSERT_EQ(panel_->notes.size(), 1u);
  EXPECT_EQ(panel_->notes[0].first, 1);
  EXPECT_EQ(panel_->notes[0].sender, group);

  // Tab 1 is disabled by now and is skipped as a child, so the group has to take this press
  // itself.
  root_->Click(100 + 80 + 10, 110);
  ASSERT_EQ(panel_->notes.size(), 2u);
  EXPECT_EQ(panel_->notes[1].first, 1);

  // A state past the last tab clears the mark of every tab but leaves m_nSelected at 1, so the two
  // can disagree afterwards.
  group->SetState(3);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(group->GetRadio(i)->IsStateSet());
  EXPECT_EQ(group->m_nSelected, 1);
}

// Tabs of their own pictures can differ in size (here the later ones have none): the row takes
// clicks over the whole of its tallest tab.
TEST_F(Buttons, ARowOfTabsTakesClicksOnItsTallestTab) {
  auto* group = new CCtrlRadioGroup();
  panel_->AddControl(group, -1);
  ASSERT_TRUE(group->Create(panel_, 100, 100, kTabButton, 3, 0, 80, false));
  const int height = group->GetRadio(0)->m_nHeight;
  ASSERT_GT(height, 0);
  ASSERT_EQ(group->GetRadio(2)->m_nHeight, 0);
  EXPECT_EQ(group->m_nHeight, height);
  // This point lies inside tab 0 but would be missed if the row took its height from the last tab,
  // which is 0.
  root_->Click(110, 100 + height / 2);
  ASSERT_EQ(panel_->notes.size(), 1u);
  EXPECT_EQ(panel_->notes[0].first, 0);
  EXPECT_EQ(panel_->notes[0].sender, group);
}

// Two quick clicks on a button of any kind are two clicks: the desktop reports the second press
// as a double click, and the button takes it as a press.
TEST_F(Buttons, EveryKindOfButtonTakesTheSecondOfTwoQuickClicks) {
  struct Kind {
    const char* name;
    // The kinds differ in their Create arguments; a lambda without captures hides that behind one
    // function pointer.
    CControl* (*make)(CControlContainer* panel);
  };
  const Kind kinds[] = {
      {"CCtrlButtonR",
       [](CControlContainer* panel) -> CControl* {
         auto* button = new CCtrlButtonR();
         panel->AddControl(button, -1);
         button->Create(panel, 100, 100, 1000, 0);
         return button;
       }},
      {"CCtrlButtonS",
       [](CControlContainer* panel) -> CControl* {
         auto* button = new CCtrlButtonS();
         panel->AddControl(button, -1);
         button->Create(panel, 100, 100, kPlainButton, 1);
         return button;
       }},
      {"CCtrlLockButtonS",
       [](CControlContainer* panel) -> CControl* {
         auto* button = new CCtrlLockButtonS();
         panel->AddControl(button, -1);
         button->Create(panel, 100, 100, kPlainButton, 3);
         return button;
       }},
      {"CCtrlButton",
       [](CControlContainer* panel) -> CControl* {
         auto* button = new CCtrlButton();
         panel->AddControl(button, -1);
         button->Create(panel, 100, 100, 1000, false);
         return button;
       }},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    panel_->notes.clear();
    CControl* button = kind.make(panel_);
    if (button->m_nWidth <= 0 || button->m_nHeight <= 0) button->ReSize(20, 20);
    const int x = button->m_nScreenX + button->m_nWidth / 2;
    const int y = button->m_nScreenY + button->m_nHeight / 2;
    root_->Click(x, y);
    root_->Pointer(x, y);
    // The double click goes out as a bare message, so the state of the left button is set by hand
    // first.
    root_->input.left_ = true;
    root_->Msg(kEvLButtonDClick, MakeEventPos(x, y), 0);
    root_->Up(x, y);
    // The count has to come before the removal below, which clears the pointer this lambda reads
    // by reference.
    const auto clicks = std::count_if(panel_->notes.begin(), panel_->notes.end(), [&](const auto& note) {
      return note.code == kNtClicked && note.sender == button;
    });
    EXPECT_EQ(clicks, 2) << "the second click of a quick pair was lost";
    // A button left here would lie in front of the next kind, which is made at the same place, and
    // take its clicks.
    panel_->RemoveControl(&button);
  }
}

TEST_F(Buttons, FrameStyleSkinsDrawInTheChosenColourVariantAndFold) {
  struct Style {
    int style;
  };
  for (int style : {33, 35}) {
    auto* window = new CCtrlWindowR();
    window->m_nSkinBase = GetFrameTexNum(style);
    panel_->AddControl(window, 0);
    ASSERT_TRUE(window->Create(panel_, 200, 100, 0, 1, 0));
    EXPECT_EQ(window->m_nWidth, 304);
    DrawFrame();
    EXPECT_EQ(Pixel(205, 105), rendertest::Expand4444(0xF358)) << style;
    EXPECT_NE(Pixel(205, 250), rendertest::kBackground);

    // Framed windows follow the colour setting of kKindButtonR, and one already shown changes with
    // the next frame.
    gameData_->GetConfig().SetControlColor(kKindButtonR, 2);
    DrawFrame();
    EXPECT_EQ(Pixel(205, 105), rendertest::Expand4444(0xF375)) << style;
    EXPECT_EQ(window->SkinNumber(), GetFrameTexNum(style) + 1);

    window->m_nState = CCtrlWindowQ::kStateFolded;
    window->LoadPage();
    // Folded skins lie four above the open ones, and variant 2 adds one more. The folded window is
    // 24 high from y 100, so it ends at 124 and y 250 shows the background.
    EXPECT_EQ(window->SkinNumber(), GetFrameTexNum(style) + 4 + 1);
    DrawFrame();
    EXPECT_EQ(window->m_nHeight, 24);
    EXPECT_EQ(Pixel(205, 250), rendertest::kBackground);
    // The configuration outlives the window, and the next style expects to start in the colour of
    // its first skin.
    gameData_->GetConfig().SetControlColor(kKindButtonR, -1);
    // RemoveControl clears the pointer it is given and wants it typed as CControl*, hence the
    // copy.
    CControl* gone = window;
    panel_->RemoveControl(&gone);
  }
}

}  // namespace
