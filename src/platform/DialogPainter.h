// Draws a client-drawn dialog as the desktop's classic dialogs look: a grey face, raised push
// buttons (the default one framed, the focused one marked), a sunken white edit field with its
// caret, black labels.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

class CDialogFont;
class CDialogModel;

// The dialog's picture, X8R8G8B8, width x height of the model's layout.
std::vector<std::uint32_t> PaintDialog(const CDialogModel& model, const CDialogFont& font);

}  // namespace platform
