/*
 * Turns a dialog template or a message text into controls placed in pixels, then runs the dialog's
 * behaviour over that layout. LayoutFromTemplate and MessageBoxLayout each produce a DialogLayout,
 * which CDialogModel takes over and leaves unchanged. Pointer, key and text input change the
 * focus, the pressed button, the edit text and the caret; focus and press are indexes into the
 * layout's controls, with -1 for none. Each way of ending the dialog goes through End, which keeps
 * the first answer.
 */
#include "platform/DialogModel.h"

#include <algorithm>

#include "platform/DialogFont.h"
#include "platform/Encoding.h"
#include "platform/Win32.h"

namespace platform {

namespace {

constexpr int kUnitX = 7, kUnitXDivisor = 4;
constexpr int kUnitY = 13, kUnitYDivisor = 8;

constexpr int kBoxMargin = 16;
constexpr int kBoxMinWidth = 240;
constexpr int kBoxTextWidth = 440;
constexpr int kButtonWidth = 80, kButtonHeight = 24, kButtonGap = 12;

// Multiplies before dividing, so only the final result is cut to whole pixels: 50 units give 350 /
// 4 = 87.
int PixelsX(int units) { return units * kUnitX / kUnitXDivisor; }
int PixelsY(int units) { return units * kUnitY / kUnitYDivisor; }

struct BoxButton {
  int id;
  const char8_t* text;
};

std::vector<BoxButton> BoxButtons(unsigned buttons) {
  if (buttons == MB_OKCANCEL) return {{IDOK, u8"确定"}, {IDCANCEL, u8"取消"}};
  if (buttons == MB_YESNO) return {{IDYES, u8"是"}, {IDNO, u8"否"}};
  // Any other value gets the single button, so the list is never empty and the row width computed
  // from it stays positive.
  return {{IDOK, u8"确定"}};
}

}  // namespace

DialogLayout LayoutFromTemplate(const DialogTemplate& dialog) {
  DialogLayout layout;
  layout.caption = GbkToUtf8(dialog.caption);
  layout.width = PixelsX(dialog.width);
  layout.height = PixelsY(dialog.height);
  for (const DialogControl& control : dialog.controls) {
    const int left = PixelsX(control.x), top = PixelsY(control.y);
    // The size is converted apart from the position, so controls of equal template width stay
    // equally wide in pixels wherever they stand.
    layout.controls.push_back({control.id, control.kind, left, top, left + PixelsX(control.width),
                               top + PixelsY(control.height), Utf8ToUtf32(GbkToUtf8(control.text))});
  }
  return layout;
}

std::vector<std::u32string> WrapText(std::u32string_view text, int width, const CDialogFont& font) {
  // A line may break after a blank and on either side of a Chinese character; a run of Latin
  // letters and digits (a word, an address) moves whole to the next line when it can.
  const auto isWordChar = [](char32_t c) { return c > U' ' && c < 0x80; };
  // Starting with one line keeps lines.back() valid, and an empty text yields one empty line.
  std::vector<std::u32string> lines(1);
  std::size_t lastBreak = 0;  // in the current line: where its last word starts
  for (char32_t c : text) {
    if (c == U'\n') {
      lines.emplace_back();
      lastBreak = 0;
      continue;
    }
    if (c == U'\r') continue;
    std::u32string& line = lines.back();
    // An empty line accepts its character even if that alone is too wide; otherwise a narrow width
    // would produce empty lines before it.
    if (!line.empty() && font.Measure(line) + font.Advance(c) > width) {
      std::u32string carried;
      // A word cut by the edge moves down from lastBreak. With room for five equally wide
      // characters, "go home" reaches 'm' with "go ho" and lastBreak 3: "go " stays, "ho" is
      // carried. A word that started the line has lastBreak 0 and is split here instead.
      if (isWordChar(c) && lastBreak > 0) {
        carried = line.substr(lastBreak);
        line.resize(lastBreak);
      }
      lines.push_back(std::move(carried));
      lastBreak = 0;
    }
    std::u32string& current = lines.back();
    // The break before c is recorded before appending; the one after it, for a blank or Chinese
    // character, follows once c is in the line.
    if (!isWordChar(c) || (!current.empty() && !isWordChar(current.back()))) lastBreak = current.size();
    current += c;
    if (!isWordChar(c)) lastBreak = current.size();
  }
  return lines;
}

DialogLayout MessageBoxLayout(const std::string& caption, const std::string& text, unsigned buttons,
                              const CDialogFont& font) {
  const std::vector<std::u32string> lines = WrapText(Utf8ToUtf32(text), kBoxTextWidth, font);
  int textWidth = 0;
  for (const std::u32string& line : lines) textWidth = std::max(textWidth, font.Measure(line));
  const std::vector<BoxButton> boxButtons = BoxButtons(buttons);
  // One gap fewer than buttons: two give 2 * 92 - 12 = 172 pixels.
  const int rowWidth = static_cast<int>(boxButtons.size()) * (kButtonWidth + kButtonGap) - kButtonGap;

  DialogLayout layout;
  layout.caption = caption;
  layout.width = std::max({kBoxMinWidth, textWidth, rowWidth}) + 2 * kBoxMargin;
  const int textBottom = kBoxMargin + static_cast<int>(lines.size()) * font.LineHeight();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int top = kBoxMargin + static_cast<int>(i) * font.LineHeight();
    // Each line becomes its own label, at least as wide as the longest measured line, with id -1
    // as it gives no answer.
    layout.controls.push_back(
        {-1, DialogControlKind::kLabel, kBoxMargin, top, layout.width - kBoxMargin, top + font.LineHeight(), lines[i]});
  }
  int left = (layout.width - rowWidth) / 2;
  const int top = textBottom + kBoxMargin;
  for (std::size_t i = 0; i < boxButtons.size(); ++i) {
    layout.controls.push_back({boxButtons[i].id, i == 0 ? DialogControlKind::kDefaultButton : DialogControlKind::kButton,
                               left, top, left + kButtonWidth, top + kButtonHeight,
                               Utf8ToUtf32(reinterpret_cast<const char*>(boxButtons[i].text))});
    left += kButtonWidth + kButtonGap;
  }
  layout.height = top + kButtonHeight + kBoxMargin;
  return layout;
}

CDialogModel::CDialogModel(DialogLayout layout) : layout_(std::move(layout)) {
  // Searches layout_, because the parameter has been moved from by now.
  focus_ = Find(DialogControlKind::kEdit);
  if (focus_ < 0) focus_ = Find(DialogControlKind::kDefaultButton);
}

int CDialogModel::Find(DialogControlKind kind) const {
  const auto& controls = layout_.controls;
  const auto found = std::find_if(controls.begin(), controls.end(), [kind](const auto& c) { return c.kind == kind; });
  return found == controls.end() ? -1 : static_cast<int>(found - controls.begin());
}

bool CDialogModel::Focusable(int index) const { return layout_.controls[index].kind != DialogControlKind::kLabel; }

bool CDialogModel::EditFocused() const {
  return focus_ >= 0 && layout_.controls[focus_].kind == DialogControlKind::kEdit;
}

void CDialogModel::End(int id) {
  // The edit text is copied at this moment, so later typing can't alter the answer.
  if (!result_) result_ = DialogResult{id, Utf32ToUtf8(edit_)};
}

void CDialogModel::MoveFocus(int step) {
  const int count = static_cast<int>(layout_.controls.size());
  for (int i = 1; i <= count; ++i) {
    // Adding count keeps the remainder from going negative: with three controls, focus 0 and step
    // -1, the first try is (0 - 1 + 3) % 3 = 2. The last try is the starting control itself, and
    // with nothing focusable the focus stays as it was.
    const int index = ((focus_ < 0 ? 0 : focus_) + step * i % count + count) % count;
    if (Focusable(index)) {
      focus_ = index;
      return;
    }
  }
}

void CDialogModel::PointerDown(int x, int y) {
  for (std::size_t i = 0; i < layout_.controls.size(); ++i) {
    const DialogPlacedControl& control = layout_.controls[i];
    // Labels are passed over, so a control lying under one still gets the press.
    if (!control.Contains(x, y) || !Focusable(static_cast<int>(i))) continue;
    focus_ = static_cast<int>(i);
    if (control.IsButton()) pressed_ = focus_;
    if (control.kind == DialogControlKind::kEdit) caret_ = edit_.size();
    return;
  }
}

void CDialogModel::PointerUp(int x, int y) {
  const int pressed = pressed_;
  // Cleared wherever the release lands, so letting go outside the button cancels the press.
  pressed_ = -1;
  if (pressed >= 0 && layout_.controls[pressed].Contains(x, y)) End(layout_.controls[pressed].id);
}

void CDialogModel::Key(DialogKey key) {
  const bool buttonFocused = focus_ >= 0 && layout_.controls[focus_].IsButton();
  switch (key) {
    case DialogKey::kEnter: {
      const int index = buttonFocused ? focus_ : Find(DialogControlKind::kDefaultButton);
      if (index >= 0) End(layout_.controls[index].id);
      break;
    }
    case DialogKey::kSpace:
      if (buttonFocused) End(layout_.controls[focus_].id);
      break;
    case DialogKey::kEscape: End(IDCANCEL); break;
    case DialogKey::kTab: MoveFocus(1); break;
    case DialogKey::kBackTab: MoveFocus(-1); break;
    default:
      if (!EditFocused()) break;
      if (key == DialogKey::kBackspace && caret_ > 0) edit_.erase(--caret_, 1);
      if (key == DialogKey::kDelete && caret_ < edit_.size()) edit_.erase(caret_, 1);
      if (key == DialogKey::kLeft && caret_ > 0) --caret_;
      if (key == DialogKey::kRight && caret_ < edit_.size()) ++caret_;
      if (key == DialogKey::kHome) caret_ = 0;
      if (key == DialogKey::kEnd) caret_ = edit_.size();
      break;
  }
}

void CDialogModel::Text(std::string_view utf8) {
  if (!EditFocused()) return;
  // Whole code points are inserted, so caret_ counts characters rather than UTF-8 bytes and
  // erasing one never splits a character.
  std::u32string typed = Utf8ToUtf32(utf8);
  // Control characters are dropped; Enter, Tab and Backspace act through Key.
  std::erase_if(typed, [](char32_t c) { return c < 0x20; });
  edit_.insert(caret_, typed);
  caret_ += typed.size();
}

void CDialogModel::Close() { End(IDCANCEL); }

}  // namespace platform
