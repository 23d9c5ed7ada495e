// Modal dialogs drawn by the client itself, in place of the desktop's dialog boxes and message
// boxes: the host's own boxes draw with whatever core fonts the X server has and show Chinese
// texts as garbage on a desktop without CJK fonts. A dialog is a list of controls (push
// buttons, labels, one edit field) placed in dialog units; a push button ends it. Texts are
// GBK, as everywhere above the platform layer.
#pragma once

#include <optional>
#include <string>
#include <vector>


namespace platform {

enum class DialogControlKind { kDefaultButton, kButton, kLabel, kEdit };

struct DialogControl {
  int id = 0;  // what a push button ends the dialog with; -1 for labels
  DialogControlKind kind = DialogControlKind::kLabel;
  int x = 0, y = 0, width = 0, height = 0;  // dialog units
  std::string text;                         // GBK
};

struct DialogTemplate {
  std::string caption;  // GBK
  int width = 0, height = 0;  // dialog units
  std::vector<DialogControl> controls;
};

struct DialogResult {
  int id = 0;        // the push button pressed; IDCANCEL (2) for Escape or the close box
  std::string edit;  // the edit field's text, GBK (empty without one)
};

// Shows the dialog modally with its top-left corner at the given desktop point and answers
// when a push button ends it. Nothing when there is no display or no font with the dialog's
// characters, so that the caller takes its own way without asking.
std::optional<DialogResult> RunDialog(const DialogTemplate& dialog, int screenX, int screenY);

}  // namespace platform
