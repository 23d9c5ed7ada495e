// Shows a client-drawn dialog in a window of its own and runs it modally: pointer, keys and
// typed text go to the dialog, input to the client's other windows is dropped, as a modal
// dialog's owner takes none.
#pragma once

#include <optional>

namespace platform {

class CDialogFont;
class CDialogModel;

// At the desktop point, or centred without one. Answers false when the window cannot be made;
// otherwise returns once the model holds its result.
bool RunSdlDialog(CDialogModel& model, const CDialogFont& font, std::optional<std::pair<int, int>> at);

}  // namespace platform
