// What a client-drawn dialog is and does, apart from the window that shows it: its controls in
// pixels, the keyboard focus, the pressed button, the edit field's text and caret, and the
// answer once a push button ends it. Input comes from the window as pointer presses in the
// dialog's pixels, keys and typed UTF-8 text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Dialog.h"

namespace platform {

class CDialogFont;

struct DialogPlacedControl {
  int id = 0;
  DialogControlKind kind = DialogControlKind::kLabel;
  int left = 0, top = 0, right = 0, bottom = 0;  // pixels
  std::u32string text;

  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  bool IsButton() const { return kind == DialogControlKind::kDefaultButton || kind == DialogControlKind::kButton; }
};

struct DialogLayout {
  std::string caption;  // UTF-8, for the window's title
  int width = 0, height = 0;
  std::vector<DialogPlacedControl> controls;
};

// Dialog units of the dialog font: four to the width of an average character, eight to its
// height. The dialog font's characters are wide Chinese ones, so a unit is 7/4 pixel across
// and 13/8 pixel down: every label of a dialog made for it fits on its line.
DialogLayout LayoutFromTemplate(const DialogTemplate& dialog);

// A message box: the text broken into lines no wider than a third of a large screen, the
// buttons (MB_OK, MB_OKCANCEL or MB_YESNO) centred below it. Texts are UTF-8.
DialogLayout MessageBoxLayout(const std::string& caption, const std::string& text, unsigned buttons,
                              const CDialogFont& font);

// The text's lines as they fit in `width` pixels: broken at line feeds and, within a line,
// before the character that would not fit.
std::vector<std::u32string> WrapText(std::u32string_view text, int width, const CDialogFont& font);

enum class DialogKey { kEnter, kEscape, kTab, kBackTab, kSpace, kBackspace, kDelete, kLeft, kRight, kHome, kEnd };

class CDialogModel {
 public:
  // The focus starts in the edit field when there is one, else on the default button.
  explicit CDialogModel(DialogLayout layout);

  const DialogLayout& Layout() const { return layout_; }
  // Index into the layout's controls, or -1.
  int Focus() const { return focus_; }
  int Pressed() const { return pressed_; }
  const std::u32string& EditText() const { return edit_; }
  std::size_t Caret() const { return caret_; }

  // A press on a push button holds it down; the release over the same button presses it. A
  // press on the edit field gives it the focus.
  void PointerDown(int x, int y);
  void PointerUp(int x, int y);
  // Enter presses the focused push button, or the default one; Space the focused push button;
  // Escape ends with IDCANCEL; Tab and Shift+Tab move the focus; the others edit (a typed
  // blank comes as text).
  void Key(DialogKey key);
  void Text(std::string_view utf8);
  // The window's close box: IDCANCEL.
  void Close();

  // Set once a push button (or Escape, or the close box) ended the dialog; the edit text UTF-8.
  const std::optional<DialogResult>& Result() const { return result_; }

 private:
  int Find(DialogControlKind kind) const;
  bool Focusable(int index) const;
  void End(int id);
  void MoveFocus(int step);
  bool EditFocused() const;

  DialogLayout layout_;
  int focus_ = -1;
  int pressed_ = -1;
  std::u32string edit_;
  std::size_t caret_ = 0;
  std::optional<DialogResult> result_;
};

}  // namespace platform
