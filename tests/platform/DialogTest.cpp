/*
 * Drives a dialog without a window: input goes into a CDialogModel built from a layout, and the
 * tests read back its result, its pressed button or the pixels PaintDialog makes of it. The Dialog
 * tests need no font and check which button id and field text end the dialog. The DialogDrawing
 * tests open a font first and are skipped when there is none; they check message box layout, line
 * breaking and painted ink. Most of them judge the picture by counting dark pixels in an area, so
 * they do not depend on exact glyph shapes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/DialogFont.h"
#include "platform/DialogModel.h"
#include "platform/DialogPainter.h"
#include "platform/Win32.h"

namespace dialog_test {

using platform::CDialogFont;
using platform::CDialogModel;
using platform::DialogControlKind;
using platform::DialogKey;
using platform::DialogPlacedControl;

// A description field above 好 (default, id 1) and 不 (id 7).
platform::DialogLayout Fixture() {
  // The tests address these controls by index: 0 the label, 1 the field, 2 the default button, 3
  // the other button. Reordering them changes what the click steps and controls[...] below refer
  // to. The numbers are left, top, right and bottom.
  return {"测试", 200, 120,
          {{-1, DialogControlKind::kLabel, 10, 5, 190, 20, U"说明："},
           {9, DialogControlKind::kEdit, 10, 25, 190, 60, U""},
           {1, DialogControlKind::kDefaultButton, 20, 80, 80, 100, U"好"},
           {7, DialogControlKind::kButton, 120, 80, 180, 100, U"不"}}};
}

// Presses and releases at the control's centre, since a release outside a button does not count.
// The fixture's last button, 120..180 by 80..100, is clicked at (150, 90).
void Click(CDialogModel& model, const DialogPlacedControl& control) {
  const int x = (control.left + control.right) / 2, y = (control.top + control.bottom) / 2;
  model.PointerDown(x, y);
  model.PointerUp(x, y);
}

// One input to the model. The kind decides which other field counts: key for kKey, text for kText,
// the control's index for kClick, none for kClose. The kEnter in text and click steps is only a
// filler to reach the later fields.
struct Step {
  enum { kKey, kText, kClick, kClose } kind;
  DialogKey key = DialogKey::kEnter;
  const char8_t* text = u8"";
  int control = 0;
};

// A run of steps with the button id and the UTF-8 field text the result must hold; a cancelled
// dialog still reports its text.
struct Case {
  const char* name;
  std::vector<Step> steps;
  int id;
  const char8_t* edit;
};

TEST(Dialog, PointerKeysAndTextEndItWithTheButtonAndTheField) {
  using enum DialogKey;
  // The field has the focus from the start, so text steps need no click. Two Tabs go from the
  // field over button 1 to button 7, and Shift+Tab wraps past the label straight to button 7. The
  // caret case runs "ac", Left, "b" to "abc"; Home and Delete leave "bc"; End and "d" give "bcd".
  const std::vector<Case> cases = {
      {"Enter in the field presses the default button", {{Step::kText, kEnter, u8"晴岚 ok"}, {Step::kKey, kEnter}}, 1,
       u8"晴岚 ok"},
      {"Escape cancels", {{Step::kText, kEnter, u8"x"}, {Step::kKey, kEscape}}, IDCANCEL, u8"x"},
      {"the close box cancels", {{Step::kClose}}, IDCANCEL, u8""},
      {"a click on the other button", {{Step::kClick, kEnter, u8"", 3}}, 7, u8""},
      {"Tab twice, then Enter presses the focused button", {{Step::kKey, kTab}, {Step::kKey, kTab}, {Step::kKey, kEnter}},
       7, u8""},
      {"Shift+Tab from the field wraps to the last button", {{Step::kKey, kBackTab}, {Step::kKey, kSpace}}, 7, u8""},
      {"Backspace takes a whole character", {{Step::kText, kEnter, u8"晴岚"}, {Step::kKey, kBackspace}, {Step::kKey, kEnter}},
       1, u8"晴"},
      {"typing goes in at the caret",
       {{Step::kText, kEnter, u8"ac"}, {Step::kKey, kLeft}, {Step::kText, kEnter, u8"b"}, {Step::kKey, kHome},
        {Step::kKey, kDelete}, {Step::kKey, kEnd}, {Step::kText, kEnter, u8"d"}, {Step::kKey, kEnter}},
       1, u8"bcd"},
      {"control characters are not typed", {{Step::kText, kEnter, u8"a\tb\r"}, {Step::kKey, kEnter}}, 1, u8"ab"},
      {"a click on the field keeps its text", {{Step::kText, kEnter, u8"x"}, {Step::kClick, kEnter, u8"", 1}, {Step::kKey, kEnter}},
       1, u8"x"},
  };
  for (const Case& c : cases) {
    // A new model for each case, so no text, focus or result carries over.
    CDialogModel model(Fixture());
    for (const Step& step : c.steps) {
      if (step.kind == Step::kKey) model.Key(step.key);
      if (step.kind == Step::kText) model.Text(reinterpret_cast<const char*>(step.text));
      if (step.kind == Step::kClick) Click(model, model.Layout().controls[step.control]);
      if (step.kind == Step::kClose) model.Close();
    }
    // Must be an ASSERT, because the next lines dereference the result.
    ASSERT_TRUE(model.Result()) << c.name;
    EXPECT_EQ(model.Result()->id, c.id) << c.name;
    EXPECT_EQ(model.Result()->edit, reinterpret_cast<const char*>(c.edit)) << c.name;
  }
}

TEST(Dialog, APressLetGoOffTheButtonPressesNothingAndTheFirstAnswerStays) {
  CDialogModel model(Fixture());
  const DialogPlacedControl& button = model.Layout().controls[2];
  // Pressed at (22, 82), inside the button, and released at (85, 82), past its right edge at 80.
  // Pressed() gives the index in the layout, not the button id, and -1 for none.
  model.PointerDown(button.left + 2, button.top + 2);
  EXPECT_EQ(model.Pressed(), 2);
  model.PointerUp(button.right + 5, button.top + 2);
  EXPECT_FALSE(model.Result());
  EXPECT_EQ(model.Pressed(), -1);
  model.Key(DialogKey::kEscape);
  // Enter alone would end the dialog with id 1; after Escape it must change nothing.
  model.Key(DialogKey::kEnter);
  ASSERT_TRUE(model.Result());
  EXPECT_EQ(model.Result()->id, IDCANCEL);
}

class DialogDrawing : public ::testing::Test {
 protected:
  // A skip in SetUp keeps the test body from running, so the bodies use font_ without checking it.
  void SetUp() override {
    font_ = CDialogFont::Open(platform::kDialogFontPixels);
    if (!font_) GTEST_SKIP() << "no Chinese font on this desktop";
  }
  std::unique_ptr<CDialogFont> font_;
};

// Dark pixels within the area, `inset` pixels in from its edges (past a button's or field's frame).
int Ink(const std::vector<std::uint32_t>& pixels, int stride, const DialogPlacedControl& area, int inset = 0) {
  int dark = 0;
  for (int y = area.top + inset; y < area.bottom - inset; ++y) {
    // Only the lowest colour byte is tested, which is enough for dark text on a lighter ground.
    // The stride is in pixels and must be the width of the whole dialog, not of the area.
    for (int x = area.left + inset; x < area.right - inset; ++x) dark += (pixels[y * stride + x] & 0xFF) < 0x60 ? 1 : 0;
  }
  return dark;
}

TEST_F(DialogDrawing, AMessageBoxBreaksItsTextAndCentresItsButtonsBelowIt) {
  const std::string text = reinterpret_cast<const char*>(
      u8"错误：asc12.fnt\n文件asc12.fnt不存在！\n"
      u8"显存不足，如果您使用板载显卡，请确定设置了允许使用AGP内存。同时请您确定没有同时启动其它的使用DirectX资源的程序。");
  ASSERT_TRUE(font_->Covers(platform::Utf8ToUtf32(text)));
  const platform::DialogLayout box = platform::MessageBoxLayout("晴岚国度", text, MB_OKCANCEL, *font_);
  std::vector<const DialogPlacedControl*> lines, buttons;
  // These pointers lead into box.controls, so box must stay alive and unchanged while they are
  // used.
  for (const auto& control : box.controls) (control.IsButton() ? buttons : lines).push_back(&control);
  ASSERT_EQ(lines.size(), 4u);  // the long line is broken once
  EXPECT_EQ(lines[0]->text, U"错误：asc12.fnt");
  for (const auto* line : lines) EXPECT_LE(font_->Measure(line->text), line->right - line->left);
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0]->id, IDOK);
  EXPECT_EQ(buttons[0]->kind, DialogControlKind::kDefaultButton);
  EXPECT_EQ(buttons[1]->id, IDCANCEL);
  // Equal margins on the left and right mean that the row of buttons is centred.
  EXPECT_EQ(buttons[0]->left - 0, box.width - buttons[1]->right);
  EXPECT_GT(buttons[0]->top, lines.back()->bottom);
  EXPECT_LT(buttons[0]->bottom, box.height);

  const std::vector<std::uint32_t> pixels = PaintDialog(CDialogModel(box), *font_);
  ASSERT_EQ(pixels.size(), static_cast<std::size_t>(box.width * box.height));
  for (const auto* control : lines) EXPECT_GT(Ink(pixels, box.width, *control), 20);
  // The inset of 4 leaves out the button's frame, so the ink counted has to come from its caption.
  for (const auto* control : buttons) EXPECT_GT(Ink(pixels, box.width, *control, 4), 20);
}

// Lines break between Chinese characters and at blanks; a Latin word (an address) moves whole to
// the next line, and only a word longer than a line is cut.
TEST_F(DialogDrawing, TextBreaksKeepLatinWordsWhole) {
  const std::u32string text = U"请把文件提交到以下地址：support@vorel.example 谢谢";
  // This width ends in the middle of the Latin word, so cutting at the last character that fits
  // would split it.
  const int width = font_->Measure(U"请把文件提交到以下地址：support@vo");
  EXPECT_EQ(platform::WrapText(text, width, *font_),
            (std::vector<std::u32string>{U"请把文件提交到以下地址：", U"support@vorel.example 谢谢"}));
  // "one " fits in the width of "one tw" but "one two" does not. The blank stays at the end of its
  // line, and the newline breaks whatever the width.
  EXPECT_EQ(platform::WrapText(U"one two\nthree", font_->Measure(U"one tw"), *font_),
            (std::vector<std::u32string>{U"one ", U"two", U"three"}));
  const std::vector<std::u32string> cut = platform::WrapText(U"abcdefghij", font_->Measure(U"abcde"), *font_);
  ASSERT_EQ(cut.size(), 2u);
  EXPECT_EQ(cut[0], U"abcde");
}

TEST_F(DialogDrawing, TheFieldShowsWhatIsTypedAndItsCaretAndScrollsToKeepIt) {
  CDialogModel model(Fixture());
  const DialogPlacedControl field = model.Layout().controls[1];
  const auto before = PaintDialog(model, *font_);
  // The empty field's ink is the base to compare with, so whatever it already shows is not taken
  // for typed text.
  const int empty = Ink(before, 200, field, 3);
  model.Text(reinterpret_cast<const char*>(u8"晴岚国度"));
  const auto typed = PaintDialog(model, *font_);
  EXPECT_GT(Ink(typed, 200, field, 3), empty + 40);
  // Typed past its width, the field shows the end, where the caret stands; nothing spills.
  for (int i = 0; i < 40; ++i) model.Text(reinterpret_cast<const char*>(u8"中"));
  const auto scrolled = PaintDialog(model, *font_);
  // A strip just inside the field's right edge, x 160 to 187. It has ink only if the text reaches
  // that far.
  const DialogPlacedControl tail{0, DialogControlKind::kLabel, field.right - 30, field.top + 3, field.right - 3, field.top + 16, {}};
  EXPECT_GT(Ink(scrolled, 200, tail), 40);
  // The strip right of the field, x 190 to 200. Its ink must equal that of the first picture, so
  // text running over the edge would show up here.
  const DialogPlacedControl outside{0, DialogControlKind::kLabel, field.right, field.top, 200, field.bottom, {}};
  EXPECT_EQ(Ink(scrolled, 200, outside), Ink(before, 200, outside));
}

}  // namespace dialog_test
