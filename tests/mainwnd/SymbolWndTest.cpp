// The symbol edit and the shared symbol palette on the real renderer and root window, alone and
// in the root window's symbol message box.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "Skins.h"
#include "mainwnd/Input.h"
#include "mainwnd/MainWnd.h"
#include "support/RootPointer.h"
#include "support/UiRig.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/MsgBoxQ.h"
#include "ui/SymbolWndQ.h"
#include "ui/SymboledEdit.h"

namespace {

namespace skins = datakit::skins;

// The toolkit rig with the root window of the program over the same screen.
class SymbolWndTest : public uitest::UiRig {
 protected:
  void SetUp() override {
    UiRig::SetUp();
    g_pMainInput = &input_;
    main_ = std::make_unique<CMainWnd>();
    ASSERT_TRUE(main_->Create());
    edit_ = new CSymboledEdit;
    main_->AddControl(edit_, -1);
    ASSERT_TRUE(edit_->Create(main_.get(), 300, 100, 112));
    other_ = new CCtrlEdit;
    main_->AddControl(other_, -1);
    other_->Create(main_.get(), 1, -1, 0xFFFFFFFF, kStyleNoBack, 10, 400, 80, 16);
    pointer_.emplace(*main_);
  }
  void TearDown() override {
    pointer_.reset();
    main_.reset();
    g_pMainInput = nullptr;
    UiRig::TearDown();
  }

  void DrawMain() {
    graphic_->ClearScreen(nullptr, rendertest::kBackground);
    main_->Draw();
  }
  CSymbolWndQ* OpenPalette() {
    edit_->GetEdit()->SetFocus();
    edit_->Msg(kNtClicked, 0, CtrlParam(edit_->GetButton()));
    return CSymbolWndQ::s_pInstance;
  }
  // A click on the palette at a window point, by the player's pointer.
  void ClickPalette(CSymbolWndQ* palette, int x, int y) { pointer_->ClickIn(*palette, x, y); }

  CInput input_;
  std::unique_ptr<CMainWnd> main_;
  std::optional<CRootPointer> pointer_;
  CSymboledEdit* edit_ = nullptr;
  CCtrlEdit* other_ = nullptr;
};

TEST_F(SymbolWndTest, TheButtonSitsBesideTheEditAndShowsWhileTheEditIsInUse) {
  CCtrlEdit* edit = edit_->GetEdit();
  CCtrlButtonS* button = edit_->GetButton();
  ASSERT_NE(edit, nullptr);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->m_nX, 112);
  EXPECT_EQ(button->m_nY, 0);
  EXPECT_EQ(edit_->m_nWidth, 112 + skins::kSymbolButtonSize);
  EXPECT_EQ(edit_->m_nHeight, std::max(skins::kSymbolButtonSize, CSymboledEdit::kEditHeight));
  EXPECT_EQ(edit->m_nY + edit->m_nHeight, edit_->m_nHeight);
  EXPECT_STREQ(button->GetTips(), "特殊字符输入");

  // The other edit took the focus last: the button stays hidden.
  DrawMain();
  EXPECT_EQ(button->m_bShow, 0);
  EXPECT_EQ(button->m_bEnable, 0);
  edit->SetFocus();
  DrawMain();
  EXPECT_EQ(button->m_bShow, 1);
  EXPECT_EQ(button->m_bEnable, 1);
  // The palette's focus keeps it.
  OpenPalette();
  DrawMain();
  EXPECT_EQ(button->m_bShow, 1);
  other_->SetFocus();
  DrawMain();
  EXPECT_EQ(button->m_bShow, 0);
}

TEST_F(SymbolWndTest, TheButtonOpensOneSharedPaletteBesideTheEdit) {
  CSymbolWndQ* palette = OpenPalette();
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(main_->m_pSymbolWnd, palette);
  EXPECT_EQ(palette->GetTarget(), edit_);
  EXPECT_EQ(palette->m_nWidth, 12 * palette->GetCellWidth());
  EXPECT_EQ(palette->m_nHeight, 11 * palette->GetCellHeight());
  EXPECT_EQ(palette->GetCellWidth(), 18);
  // The edit stands on the root: the palette opens right of it, level with it.
  EXPECT_EQ(palette->m_nScreenX, edit_->m_nScreenX + edit_->m_nWidth);
  EXPECT_EQ(palette->m_nScreenY, edit_->m_nScreenY);
  EXPECT_EQ(main_->GetFocus(), palette);

  // Closing hides the palette and keeps it; opening again reuses it.
  main_->Msg(kCmdSymbolWnd, 0, 0);
  EXPECT_EQ(palette->m_bShow, 0);
  EXPECT_EQ(palette->m_bEnable, 0);
  EXPECT_EQ(OpenPalette(), palette);
  EXPECT_EQ(palette->m_bShow, 1);

  // A parameter that is no symbol edit of the tree opens nothing.
  main_->Msg(kCmdSymbolWnd, 0, 0);
  main_->Msg(kCmdSymbolWnd, 1, CtrlParam(other_));
  main_->Msg(kCmdSymbolWnd, 1, 12345);
  EXPECT_EQ(palette->m_bShow, 0);
}

TEST_F(SymbolWndTest, SymbolsUnderThePointer) {
  CSymbolWndQ* palette = OpenPalette();
  ASSERT_NE(palette, nullptr);
  struct Case {
    int x;
    int y;
    int symbol;
  };
  const Case cases[] = {
      {0, 0, 0},          {17, 17, 0},        {18, 0, 1},         {215, 0, 11},    {0, 18, 12},
      {8 * 18, 190, 128},  // the ninth symbol of the last row
      {9 * 18, 190, -1},   // right of it
      {215, 197, -1},     {216, 0, -1},       {-1, 5, -1},        {5, -1, -1},     {0, 11 * 18, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(palette->SymbolAt(c.x, c.y), c.symbol) << c.x << "," << c.y;
}

TEST_F(SymbolWndTest, AClickInsertsTheSymbolAtTheCaretWithinTheLimit) {
  CCtrlEdit* edit = edit_->GetEdit();
  edit->SetMaxLen(6);
  edit->SetText("ab");
  CSymbolWndQ* palette = OpenPalette();
  ASSERT_NE(palette, nullptr);
  edit->m_nCaret = 1;
  ClickPalette(palette, 1, 1);  // symbol 0
  char first[3];
  CSymbolWndQ::GetSymbol(0, first);
  EXPECT_EQ(std::string(edit_->GetText()), std::string("a") + first + "b");
  EXPECT_EQ(std::string(first), "￠");
  EXPECT_EQ(palette->m_bShow, 1);

  ClickPalette(palette, 8 * 18 + 1, 10 * 18 + 1);  // symbol 128
  EXPECT_EQ(std::string(edit_->GetText()), "a￠＊b");
  // Six bytes: another symbol does not fit and is refused whole.
  ClickPalette(palette, 1, 1);
  EXPECT_EQ(std::string(edit_->GetText()), "a￠＊b");

  // Past the last symbol: the palette closes and nothing is inserted.
  ClickPalette(palette, 9 * 18 + 1, 10 * 18 + 1);
  EXPECT_EQ(palette->m_bShow, 0);
  EXPECT_EQ(std::string(edit_->GetText()), "a￠＊b");
}

// The player opens the palette from the edit, picks a symbol and types on: the letters reach the
// edit after the symbol and the palette stays; Escape closes it and keeps the text.
TEST_F(SymbolWndTest, AfterAPickTheTypingGoesOnInTheEditAndEscapeClosesThePalette) {
  pointer_->ClickIn(*edit_->GetEdit(), 5, 5);
  DrawMain();
  const CCtrlButtonS* button = edit_->GetButton();
  const int x = button->m_nScreenX + button->m_nWidth / 2;
  const int y = button->m_nScreenY + button->m_nHeight / 2;
  pointer_->PressAt(x, y);
  pointer_->ReleaseAt(x, y);
  CSymbolWndQ* palette = CSymbolWndQ::s_pInstance;
  ASSERT_NE(palette, nullptr);
  ASSERT_EQ(palette->m_bShow, 1);
  ClickPalette(palette, 1, 1);  // symbol 0
  pointer_->TypeText(u8"ab");
  DrawMain();
  EXPECT_EQ(std::string(edit_->GetText()), "￠ab");
  EXPECT_EQ(palette->m_bShow, 1) << "the palette stays while its edit is typed in";
  pointer_->PressKey(VK_ESCAPE);
  EXPECT_EQ(palette->m_bShow, 0);
  EXPECT_EQ(std::string(edit_->GetText()), "￠ab") << "Escape only closed the palette";
  pointer_->TypeText(u8"c");
  EXPECT_EQ(std::string(edit_->GetText()), "￠abc");
}

TEST_F(SymbolWndTest, TheFocusLeavingClosesThePaletteAtItsNextDraw) {
  CSymbolWndQ* palette = OpenPalette();
  ASSERT_NE(palette, nullptr);
  DrawMain();
  EXPECT_EQ(palette->m_bShow, 1);
  other_->SetFocus();
  DrawMain();
  EXPECT_EQ(palette->m_bShow, 0);
}

TEST_F(SymbolWndTest, AnEditGoingAwayIsNoLongerTheTarget) {
  CSymbolWndQ* palette = OpenPalette();
  ASSERT_NE(palette, nullptr);
  CControl* edit = edit_;
  main_->RemoveControl(&edit);
  edit_ = nullptr;
  EXPECT_EQ(palette->GetTarget(), nullptr);
  EXPECT_EQ(palette->m_bShow, 0);
  ClickPalette(palette, 1, 1);  // nothing to insert into
}

TEST_F(SymbolWndTest, TheSymbolMessageBoxAnswersWithTheSymbolsPicked) {
  main_->Msg(kCmdMsgBoxInput, kMsgBoxQSymbolVariant, 0);
  CCtrlMsgBoxQ* box = main_->GetRootMsgBox();
  ASSERT_NE(box, nullptr);
  CSymboledEdit* input = box->m_pSymbolInput;
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(main_->GetFocus(), input->GetEdit());
  ASSERT_TRUE(box->SetEditText("ab"));
  input->Msg(kNtClicked, 0, CtrlParam(input->GetButton()));
  CSymbolWndQ* palette = CSymbolWndQ::s_pInstance;
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(palette->GetTarget(), input);
  // Beside the box, level with its edit: the box's buttons stay free, and the palette takes the
  // click on its first row.
  EXPECT_EQ(palette->m_nScreenY, input->m_nScreenY);
  EXPECT_TRUE(palette->m_nScreenX == box->m_nScreenX + box->m_nWidth || palette->m_nScreenX + palette->m_nWidth == box->m_nScreenX);
  ClickPalette(palette, 1, 1);  // symbol 0
  EXPECT_EQ(std::string(input->GetText()), "ab￠");

  main_->Msg(kCmdMsgBoxInput, kMsgBoxQSymbolVariant, 0);  // the box's OK
  EXPECT_EQ(main_->GetRootMsgBox(), nullptr);
  EXPECT_EQ(main_->GetBlessText(), "ab￠");
}

TEST_F(SymbolWndTest, ThePaletteDrawsItsRowsAndTheHoveredCell) {
  CSymbolWndQ* palette = OpenPalette();
  ASSERT_NE(palette, nullptr);
  pointer_->PointAt(palette->m_nScreenX + 18 + 5, palette->m_nScreenY + 18 + 5);  // symbol 13
  EXPECT_EQ(palette->GetHovered(), 13);
  DrawMain();
  const int x = palette->m_nScreenX;
  const int y = palette->m_nScreenY;
  // The white outline of the hovered cell.
  EXPECT_EQ(Pixel(x + 18, y + 18), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(x + 36, y + 36), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(x + 27, y + 18), 0xFFFFFFFFu);
  EXPECT_NE(Pixel(x + 37, y + 37), 0xFFFFFFFFu);
  EXPECT_NE(Pixel(x + 17, y + 17), 0xFFFFFFFFu);
  // A cell with a symbol holds more than one colour; the empty cells of the last row hold one.
  const auto colours = [&](int left, int top) {
    std::set<DWORD> seen;
    for (int py = top + 1; py < top + 17; ++py)
      for (int px = left + 1; px < left + 17; ++px) seen.insert(Pixel(px, py));
    return seen.size();
  };
  EXPECT_GT(colours(x, y), 1u);
  EXPECT_GT(colours(x + 8 * 18, y + 10 * 18), 1u);
  EXPECT_EQ(colours(x + 10 * 18, y + 10 * 18), 1u);
  // The shade lies over the frame's skin.
  EXPECT_NE(Pixel(x + 10 * 18 + 5, y + 10 * 18 + 5), rendertest::kBackground);
}

}  // namespace
