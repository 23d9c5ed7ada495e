// The creation window of the selection screen: the choice rows and their wrapping, the random
// start, the preview fields, the creation modes and the hover help.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "WorldKit.h"
#include "core/TextHelpers.h"
#include "items/CtrlTip.h"
#include "items/DefaultLooks.h"
#include "login/CharName.h"
#include "login/UserLoginWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "platform/DoubleClick.h"
#include "platform/Win32.h"
#include "support/KitFigures.h"
#include "support/SelectCharRig.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/MsgBoxS.h"
#include "ui/MultiEdit.h"
#include "ui/SymboledEdit.h"
#include "ui/SymbolWndQ.h"

using namespace logintest;

namespace {

RECT ScreenRect(const CControl& c) { return {c.m_nScreenX, c.m_nScreenY, c.m_nScreenX + c.m_nWidth, c.m_nScreenY + c.m_nHeight}; }

class CreateChar : public SelectCharRig {
 protected:
  CCreateCharWndQ* OpenCreate() {
    CSelectCharWndQ* screen = OpenSelect();
    root_->Msg(2817, 1, 0);
    Frame();
    return screen->GetCreateWnd();
  }
  // The creation window as the player opens it: the list has come, and he presses 创建角色.
  CCreateCharWndQ* PressCreate() {
    CSelectCharWndQ* screen = OpenSelect();
    root_->Msg(2826, 0, 0);
    Click(screen->GetPanel()->m_pCreateBtn);
    TakeInput();
    Frame();
    return screen->GetCreateWnd();
  }
  // The name edit clicked, so that its symbol button shows; the button.
  CCtrlButtonS* TypeInTheName(CCreateCharWndQ& create) {
    Click(create.GetNameEdit()->GetEdit());
    Frame();
    return create.GetNameEdit()->GetButton();
  }
  // The name field of the window the player opened, clicked and typed into; null without one.
  CCtrlEdit* NameTyped(std::u8string_view text) {
    CCreateCharWndQ* create = PressCreate();
    if (create == nullptr) return nullptr;
    Frame();
    CCtrlEdit* name = create->GetNameEdit()->GetEdit();
    Click(name);
    TypeText(text);
    return name;
  }
  // The pixels of a screen rectangle.
  std::vector<DWORD> Region(const RECT& r) {
    std::vector<DWORD> pixels;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) pixels.push_back(Pixel(x, y));
    return pixels;
  }
};

TEST_F(CreateChar, HairStyleWrapsBetween0And10AndColourBetween0And15) {
  CCreateCharWndQ* create = OpenCreate();
  ASSERT_NE(create, nullptr);
  const auto turnTo = [&](int row, int target, bool right) {
    for (int i = 0; i < 40; ++i) {
      const int value = row == 2 ? create->GetHairStyle() : create->GetHairColor();
      if (value == target) return;
      Click(create->GetArrow(row, right));
    }
  };
  turnTo(2, 0, false);
  EXPECT_EQ(g_pClientData->m_previewLooks[8], 0);  // style 0 wears hair part 0
  Click(create->GetArrow(2, false));
  EXPECT_EQ(create->GetHairStyle(), 10);
  EXPECT_EQ(create->GetRowText(2), "10号发型");
  Click(create->GetArrow(2, true));
  EXPECT_EQ(create->GetHairStyle(), 0);
  turnTo(3, 15, true);
  Click(create->GetArrow(3, true));
  EXPECT_EQ(create->GetHairColor(), 0);
  Click(create->GetArrow(3, false));
  EXPECT_EQ(create->GetHairColor(), 15);
  EXPECT_EQ(g_pClientData->m_previewLooks[9], 15);
  EXPECT_EQ(create->GetRowText(3), "翡翠绿");
  EXPECT_EQ(create->GetDescribedRow(), 3);
}

// Eight clicks on an arrow a quarter of a second apart turn its row by eight: the desktop makes
// every second press a double click, which the arrow takes as a press.
TEST_F(CreateChar, QuickClicksOnAnArrowEachTurnItsRow) {
  CCreateCharWndQ* create = OpenCreate();
  ASSERT_NE(create, nullptr);
  const CCtrlButtonS* arrow = create->GetArrow(2, true);
  ASSERT_GT(arrow->m_nWidth, 0);
  const int x = arrow->m_nScreenX + arrow->m_nWidth / 2;
  const int y = arrow->m_nScreenY + arrow->m_nHeight / 2;
  const int before = create->GetHairStyle();
  platform::win32::CDoubleClickCounter desktop;
  int doubleClicks = 0;
  for (std::uint32_t press = 0; press < 8; ++press) {
    platform::InjectMouseMove(inputWindow_->hwnd(), x, y);
    TakeInput();
    const bool doubleClick = desktop.Press(inputWindow_->hwnd(), VK_LBUTTON, 1000 + 250 * press, x, y);
    doubleClicks += doubleClick ? 1 : 0;
    platform::InjectMouseButton(inputWindow_->hwnd(), VK_LBUTTON, true, x, y, doubleClick);
    TakeInput();
    Frame();
    platform::InjectMouseButton(inputWindow_->hwnd(), VK_LBUTTON, false, x, y);
    TakeInput();
    Frame();
  }
  EXPECT_EQ(doubleClicks, 4);
  EXPECT_EQ(create->GetHairStyle(), (before + 8) % 11) << "started at " << before;
}

TEST_F(CreateChar, SexAndJobWrapAndNameTheFigureKind) {
  CCreateCharWndQ* create = OpenCreate();
  const int sex = create->GetSex();
  Click(create->GetArrow(1, true));
  EXPECT_EQ(create->GetSex(), 1 - sex);
  EXPECT_EQ(static_cast<int>(g_pClientData->m_dwPreviewSex), 1 - sex);
  Click(create->GetArrow(1, true));
  EXPECT_EQ(create->GetSex(), sex);
  EXPECT_EQ(create->GetJob(), 0);
  Click(create->GetArrow(0, false));
  EXPECT_EQ(create->GetJob(), 3);
  EXPECT_EQ(create->GetRowText(0), "牧师");
  EXPECT_EQ(g_pClientData->m_dwPreviewKind, 1u);  // job number 4
  Click(create->GetArrow(0, true));
  EXPECT_EQ(create->GetJob(), 0);
  EXPECT_EQ(g_pClientData->m_dwPreviewKind, 0u);  // job number 1
  int kind = -1;
  int job = -1;
  create->GetKindAndJob(kind, job);
  EXPECT_EQ(job, 1);
}

TEST_F(CreateChar, TheRandomStartChoosesAStyledHairAndKeepsTheJob) {
  for (int seed = 0; seed < 20; ++seed) {
    SRand(static_cast<unsigned>(seed));
    CCreateCharWndQ create;
    create.SetCreateCharTypes(CCreateCharWndQ::kRowRandom);
    EXPECT_GE(create.GetHairStyle(), 1);
    EXPECT_LE(create.GetHairStyle(), 10);
    EXPECT_LE(create.GetHairColor(), 14);
    EXPECT_EQ(create.GetJob(), 0);
    EXPECT_EQ(g_pClientData->m_previewLooks[8], CCreateCharWndQ::HairPart(create.GetHairStyle(), create.GetSex()));
  }
  EXPECT_EQ(CCreateCharWndQ::HairPart(10, 0), 21);
  EXPECT_EQ(CCreateCharWndQ::HairPart(10, 1), 22);
  EXPECT_EQ(CCreateCharWndQ::HairPart(1, 1), 2);
}

TEST_F(CreateChar, BeginnerModeHasNoJobArrowsAndSendsKind9AndJob0) {
  g_pClientData->m_wCreateCharMode = 1;
  CCreateCharWndQ* create = OpenCreate();
  EXPECT_EQ(create->GetArrow(0, false), nullptr);
  EXPECT_EQ(create->GetArrow(0, true), nullptr);
  EXPECT_EQ(create->GetRowText(0), "初心者");
  EXPECT_EQ(g_pClientData->m_dwPreviewKind, 9u);
  int kind = -1;
  int job = -1;
  create->GetKindAndJob(kind, job);
  EXPECT_EQ(kind, 9);
  EXPECT_EQ(job, 0);
  EXPECT_EQ(create->GetDescText().substr(0, 6), "人族：");
  g_pClientData->m_wCreateCharMode = 5;  // jobs shown but not sent
  create->GetKindAndJob(kind, job);
  EXPECT_EQ(kind, 9);
  EXPECT_EQ(job, 0);
}

TEST_F(CreateChar, TheHoveredElementChoosesTheHelpText) {
  CCreateCharWndQ* create = OpenCreate();
  struct Case {
    int x, y, element;
  };
  const int ok = create->m_pOkBtn->m_nX + 5;
  const Case cases[] = {{ok, create->m_pOkBtn->m_nY + 5, 1},
                        {create->m_pCancelBtn->m_nX + 5, create->m_pCancelBtn->m_nY + 5, 2},
                        {create->m_pCheckBtn->m_nX + 5, create->m_pCheckBtn->m_nY + 5, 3},
                        {62, 170, 4},
                        {64, 63, 5},
                        {133, 80, 5},
                        {63, 70, 0},
                        {134, 70, 0},
                        {100, 81, 0},
                        {100, 89, 6},
                        {100, 120, 7},
                        {100, 158, 8}};
  for (const Case& c : cases) EXPECT_EQ(create->HoverElement(c.x, c.y), c.element) << c.x << "," << c.y;
  input_.m_nMouseX = create->m_nScreenX + 100;
  input_.m_nMouseY = create->m_nScreenY + 120;
  Frame();
  EXPECT_EQ(create->GetHovered(), 7);
  EXPECT_EQ(create->GetDescBox()->m_strEdit, "人物的发型");
  input_.m_nMouseX = 0;
  input_.m_nMouseY = 0;
  Frame();
  EXPECT_EQ(create->GetDescBox()->m_strEdit, create->GetDescText());
}

}  // namespace

namespace {

TEST_F(CreateChar, ThePreviewFollowsEveryArrow) {
  CCreateCharWndQ* create = OpenCreate();
  Frame();
  const auto looks = [&] { return *create->GetPreview()->GetFigure().looks; };
  for (int row = 0; row < 4; ++row) {
    for (bool right : {false, true}) {
      Click(create->GetArrow(row, right));
      Frame();
      const LooksRecord after = looks();
      SCOPED_TRACE(row);
      EXPECT_EQ(after.back, CCreateCharWndQ::HairPart(create->GetHairStyle(), create->GetSex()));
      EXPECT_EQ(after.backColour, create->GetHairColor());
      EXPECT_EQ(create->GetPreview()->GetFigure().sex, create->GetSex());
      EXPECT_EQ(create->GetPreview()->GetFigure().classId, static_cast<int>(g_pClientData->m_dwPreviewKind));
      int kind = 0;
      int job = 0;
      create->GetKindAndJob(kind, job);
      BYTE first = 0;
      BYTE second = 0;
      BYTE third = 0;
      ASSERT_EQ(GetDefaultLooks(kind, job, create->GetSex(), first, second, third), 1);
      EXPECT_EQ(after.body, first);
      EXPECT_EQ(after.weapon, second);
      EXPECT_EQ(after.costume, third);
    }
  }
}

TEST_F(CreateChar, RefusedNamesAreNotSentAndTellWhy) {
  struct Case {
    const char* name;
    bool staff;
    const char* alert;  // null: accepted
    int answer;
  };
  const Case cases[] = {{"abc", false, kNameRulesAlert, 2820},       {"abcd", false, nullptr, 0},
                        {"a b cd", false, kNameRulesAlert, 2820},    {"gmabc", false, kNameRulesAlert, 2820},
                        {"gmabc", true, nullptr, 0},                 {"abgmcd", false, kNameWordAlert, 0},
                        {"abGmcd", false, nullptr, 0},               {"", false, kNameRulesAlert, 2820}};
  CCreateCharWndQ* create = OpenCreate();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CUserLoginWnd::State().staffAccount = c.staff;
    TakeBoxes();
    EXPECT_EQ(create->InvalidName(c.name), c.alert != nullptr);
    const std::vector<tagMsgBoxInfo> boxes = TakeBoxes();
    if (c.alert == nullptr) {
      EXPECT_TRUE(boxes.empty());
      continue;
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strText, c.alert);
    EXPECT_EQ(boxes[0].nOkCmd, c.answer);
  }
  // The refusal box's answer comes back through the screen: the name is selected for retyping.
  create->GetNameEdit()->GetEdit()->SetText("abc");
  root_->Msg(2820, 0, 0);
  EXPECT_EQ(root_->GetFocus(), create->GetNameEdit()->GetEdit());
}

}  // namespace

namespace {

// The boxes open as the program opens them and are answered by pointer.
class CreateCharBoxes : public CreateChar {
 protected:
  CreateCharBoxes() { openBoxes_ = true; }
};

// Escape in the name field empties it and leaves the creation window open, its field still
// taking the letters typed next.
TEST_F(CreateChar, EscapeInTheNameFieldEmptiesIt) {
  CCtrlEdit* name = NameTyped(u8"hero");
  ASSERT_NE(name, nullptr);
  ASSERT_STREQ(name->GetText(), "hero");
  const CCreateCharWndQ* create = Select()->GetCreateWnd();
  PressKey(VK_ESCAPE);
  EXPECT_STREQ(name->GetText(), "");
  ASSERT_EQ(Select()->GetCreateWnd(), create) << "the creation window stays";
  TypeText(u8"ann");
  EXPECT_STREQ(name->GetText(), "ann");
}

// Enter in the name field submits; a refused name is refused in a box, and once its OK is
// pressed the name is selected in its field, so that the next letters typed replace it.
TEST_F(CreateCharBoxes, EnterSubmitsAndAfterTheRefusalTheNameIsRetyped) {
  CCtrlEdit* name = NameTyped(u8"ab");
  ASSERT_NE(name, nullptr);
  ASSERT_STREQ(name->GetText(), "ab");
  PressKey(VK_RETURN);
  Frame();
  const std::vector<CCtrlMsgBoxS*> boxes = g_MsgBoxMgr.GetOpenBoxes();
  ASSERT_EQ(boxes.size(), 1u) << "Enter submits the name, which is refused";
  EXPECT_EQ(boxes[0]->m_info.strText, kNameRulesAlert);
  Frame();
  Click(boxes[0]->m_pOkButton);
  Frame();
  Frame();
  EXPECT_TRUE(g_MsgBoxMgr.GetOpenBoxes().empty());
  EXPECT_EQ(root_->GetFocus(), name);
  TypeText(u8"hero1");
  EXPECT_STREQ(name->GetText(), "hero1");
}

// The description box shows every job's description, the beginner's and every help text in
// full, inside its width and in the lines above the OK and cancel buttons: the box reaches down
// behind them, and a fourth line of the longest description was drawn across their tops.
TEST_F(CreateChar, TheDescriptionStaysAboveTheButtons) {
  for (const WORD mode : {CCreateCharWndQ::kModeJobs, CCreateCharWndQ::kModeBeginner}) {
    SCOPED_TRACE(mode);
    g_pClientData->m_wCreateCharMode = mode;
    CCreateCharWndQ* create = PressCreate();
    ASSERT_NE(create, nullptr);
    const CCtrlMultiEdit* box = create->GetDescBox();
    const RECT ok = ScreenRect(*create->m_pOkBtn);
    const RECT cancel = ScreenRect(*create->m_pCancelBtn);
    const auto rest = [&](int x, int y) {
      platform::InjectMouseMove(inputWindow_->hwnd(), x, y);
      TakeInput();
      Frame();
    };
    const auto fits = [&](const std::string& shown) {
      SCOPED_TRACE(shown);
      EXPECT_EQ(box->m_strEdit, shown);
      EXPECT_LE(box->GetLineCount(), box->GetPageLines()) << "no line is left out";
      const int linesBottom = box->m_nScreenY + 4 + 12 * box->GetLineCount();
      EXPECT_LE(linesBottom, ok.top) << "the lines run under the OK button";
      EXPECT_LE(linesBottom, cancel.top) << "the lines run under the cancel button";
      for (int i = 0; i < box->GetLineCount(); ++i) {
        const CCtrlMultiEdit::LineData& line = box->GetLine(i);
        const std::string text = box->m_strEdit.substr(static_cast<std::size_t>(line.start),
                                                       static_cast<std::size_t>(line.end - line.start));
        EXPECT_LE(4 + STRLEN(text.c_str(), 1), box->m_nWidth) << "line " << i << ": " << text;
      }
    };
    const POINT nameEdit{create->GetNameEdit()->m_nScreenX + 10, create->GetNameEdit()->m_nScreenY + 5};
    for (int job = 0; job < (mode == CCreateCharWndQ::kModeJobs ? 4 : 1); ++job) {
      if (mode == CCreateCharWndQ::kModeJobs) Click(create->GetArrow(0, true));
      // The buttons as drawn under a one-line help text, then under the description itself.
      rest(nameEdit.x, nameEdit.y);
      fits("人物在游戏中的名字");
      const std::vector<DWORD> okUnderHelp = Region(ok);
      const std::vector<DWORD> cancelUnderHelp = Region(cancel);
      rest(0, 0);
      fits(create->GetDescText());
      EXPECT_EQ(Region(ok), okUnderHelp) << "the description draws over the OK button";
      EXPECT_EQ(Region(cancel), cancelUnderHelp) << "the description draws over the cancel button";
    }
    rest(ok.left + 5, ok.top + 5);
    fits("创建好角色，就可以点击这里，回到人物选择界面看到他了。");
    Click(create->m_pCancelBtn);
    Frame();
  }
}

}  // namespace

namespace {

namespace kit = datakit::world;

// The creation window on an installation that holds the kit's figures, with the kit's action
// table in the client data block.
class CreateCharFigure : public CreateChar {
 protected:
  static void SetUpTestSuite() {
    install_ = std::make_unique<KitInstall>([](const std::filesystem::path& root) {
      return datakit::WriteLoginPictures(root) && kit::WriteFigurePackages(root);
    });
  }
  void SetUp() override {
    CreateChar::SetUp();
    LoadKitCharInfo(*g_pClientData);
  }
  // The kit's colour of a body.
  static DWORD BodyColour(int body) {
    WORD colour = kit::kBody.colour;
    for (const kit::FigureCode& code : kit::kDefaultBodies) {
      if (code.code == body) colour = code.colour;
    }
    return rendertest::Expand4444(colour);
  }
  // Pixels of the preview's body colour in the creation window, over frames until the figure's
  // images have come in.
  int DrawnBody(const CCreateCharWndQ& create) {
    LooksRecord looks{};
    std::memcpy(&looks, g_pClientData->m_previewLooks, sizeof looks);
    const DWORD colour = BodyColour(looks.body);
    int count = 0;
    for (int i = 0; i < 300 && count < kMostOfABody; ++i) {
      Frame();
      count = CountColour(create.m_nScreenX, create.m_nScreenY, create.m_nScreenX + create.m_nWidth,
                          create.m_nScreenY + create.m_nHeight, colour);
      if (count < kMostOfABody) Sleep(10);
    }
    return count;
  }
  static constexpr int kMostOfABody = kit::kBody.width * kit::kBody.height / 4;
};

// Whatever the sex the player turns to, the preview draws the figure he is making: the
// beginner's kind 9 and the jobs' kinds alike.
TEST_F(CreateCharFigure, ThePreviewDrawsTheFigureOfEitherSex) {
  for (const WORD mode : {CCreateCharWndQ::kModeBeginner, CCreateCharWndQ::kModeJobs}) {
    g_pClientData->m_wCreateCharMode = mode;
    CCreateCharWndQ* create = PressCreate();
    ASSERT_NE(create, nullptr);
    for (int sex : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << ", sex " << sex);
      if (create->GetSex() != sex) Click(create->GetArrow(CCreateCharWndQ::kRowSex, true));
      ASSERT_EQ(create->GetSex(), sex);
      EXPECT_GT(DrawnBody(*create), kMostOfABody);
    }
    SaveScreen(mode == CCreateCharWndQ::kModeBeginner ? "create-beginner" : "create-jobs");
    root_->Msg(2817, 0, 0);
    Frame();
  }
}

}  // namespace

namespace {

// The cancel buttons of the creation and recovery windows wear the picture of the server list's
// close: one picture, whose word fits every button that leaves a log-in window.
TEST_F(CreateChar, TheCancelButtonsWearTheServerListsClosePicture) {
  constexpr int kLeavePicture = 82;
  for (const bool recovery : {false, true}) {
    SCOPED_TRACE(recovery ? "recovery" : "creation");
    CSelectCharWndQ* screen = OpenSelect();
    root_->Msg(2826, 0, 0);
    Click(recovery ? screen->GetPanel()->m_pRecoverBtn : screen->GetPanel()->m_pCreateBtn);
    TakeInput();
    Frame();
    CCtrlButtonS* cancel = recovery ? screen->GetRecoverWnd()->m_pCancelBtn : screen->GetCreateWnd()->m_pCancelBtn;
    ASSERT_NE(cancel, nullptr);
    ASSERT_NE(Loaded(CCtrlButtonS::ButtonTexIndex(cancel->m_nButtonType)), nullptr);
    ASSERT_NE(Loaded(CCtrlButtonS::ButtonTexIndex(kLeavePicture)), nullptr);
    Frame();
    const RECT place = ScreenRect(*cancel);
    ASSERT_GT(cancel->m_nWidth, 0);
    ASSERT_GT(cancel->m_nHeight, 0);
    const std::vector<DWORD> shown = Region(place);
    // The server list's close picture drawn in the same place.
    Reopen(800, 600);
    ASSERT_NE(Loaded(CCtrlButtonS::ButtonTexIndex(kLeavePicture)), nullptr);
    CCtrlButtonS* leave = nullptr;
    root_->AddButton(place.left, place.top, &leave, kLeavePicture, true, true, nullptr);
    ASSERT_NE(leave, nullptr);
    Frame();
    ASSERT_EQ(leave->m_nWidth, place.right - place.left) << "the two pictures have the same size";
    const std::vector<DWORD> leaving = Region(place);
    // Inside the rounded corners, which show what lies under each button.
    const int width = place.right - place.left;
    const int height = place.bottom - place.top;
    int differing = 0;
    for (int y = 3; y < height - 3; ++y)
      for (int x = 3; x < width - 3; ++x) {
        const std::size_t i = static_cast<std::size_t>(y * width + x);
        differing += shown[i] != leaving[i];
      }
    EXPECT_EQ(differing, 0) << "the cancel button shows a picture of its own";
    Reopen(800, 600);
  }
}

}  // namespace

namespace {

bool Overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The name's symbol palette leaves 提交 where the player can press it, and a second press of the
// symbol button keeps the palette open.
TEST_F(CreateChar, TheSymbolPaletteLeavesTheSubmitButtonFreeAndStaysOpenAtASecondPress) {
  CCreateCharWndQ* create = PressCreate();
  ASSERT_NE(create, nullptr);
  CSymboledEdit* name = create->GetNameEdit();
  CCtrlButtonS* symbols = TypeInTheName(*create);
  ASSERT_TRUE(symbols->IsVisible()) << "the symbol button shows while the name is typed";
  Click(symbols);
  Frame();
  CControl* palette = root_->m_pSymbolWnd;
  ASSERT_NE(palette, nullptr);
  ASSERT_TRUE(palette->IsVisible());
  EXPECT_FALSE(Overlap(ScreenRect(*palette), ScreenRect(*create->m_pOkBtn)));
  // The press on 提交 reaches it: an empty name is refused, and no symbol was typed.
  TakeBoxes();
  Click(create->m_pOkBtn);
  Frame();
  const std::vector<tagMsgBoxInfo> boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].strText, kNameRulesAlert);
  EXPECT_STREQ(name->GetText(), "");

  Click(name->GetEdit());
  Frame();
  Click(symbols);
  Frame();
  ASSERT_TRUE(palette->IsVisible());
  Click(symbols);
  Frame();
  EXPECT_TRUE(palette->IsVisible()) << "the second press leaves the palette open";
  Frame();
  EXPECT_TRUE(palette->IsVisible());
  EXPECT_EQ(static_cast<CSymbolWndQ*>(palette)->GetTarget(), name);
}

}  // namespace

namespace {

// The symbol button's tip, hovered by the pointer, stands clear of the class description below
// it, in the half-dark box every default tip has (see-through, so it must not lie over a text).
TEST_F(CreateChar, TheSymbolButtonsTipStandsClearOfTheDescription) {
  CCreateCharWndQ* create = PressCreate();
  ASSERT_NE(create, nullptr);
  CCtrlButtonS* symbols = TypeInTheName(*create);
  ASSERT_TRUE(symbols->IsVisible());
  platform::InjectMouseMove(inputWindow_->hwnd(), symbols->m_nScreenX + symbols->m_nWidth / 2,
                            symbols->m_nScreenY + symbols->m_nHeight / 2);
  TakeInput();
  // Frames as the frame loop counts them, past the tip's delay.
  for (int i = 0; i < 20; ++i) {
    graphic_->EndFrame(nullptr, nullptr);
    graphic_->BeginFrame(nullptr, rendertest::kBackground);
    Frame();
  }
  const auto* tip = dynamic_cast<const CCtrlTip*>(root_->m_pHoverTip.get());
  ASSERT_TRUE(tip != nullptr && tip->m_bShow != 0) << "the symbol button shows its tip";
  EXPECT_EQ(CCtrlTip::SplitPlain(tip->GetText()), std::vector<std::string>{"特殊字符输入"});
  SaveScreen("create-symbol-tip");
  const RECT box{tip->m_nScreenX, tip->m_nScreenY, tip->m_nScreenX + tip->m_nWidth + CCtrlTip::kFrameClosing,
                 tip->m_nScreenY + tip->m_nHeight + CCtrlTip::kFrameClosing};
  EXPECT_FALSE(Overlap(box, ScreenRect(*create->GetDescBox()))) << "the tip lies over the description";
  EXPECT_FALSE(Overlap(box, ScreenRect(*symbols))) << "the tip hides the button it describes";
  EXPECT_EQ(tip->m_dwBackColor >> 24, 0x80u) << "the default box is half dark";
}

}  // namespace
