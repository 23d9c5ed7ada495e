/*
 * Runs one modal dialog from template to result: lays it out, makes sure the font can draw its
 * controls, hands the model to the current backend and converts the edited text back to GBK.
 */
#include "platform/Dialog.h"

#include <algorithm>

#include "platform/DialogFont.h"
#include "platform/DialogModel.h"
#include "platform/Encoding.h"
#include "platform/Win32Backend.h"

namespace platform {

std::optional<DialogResult> RunDialog(const DialogTemplate& dialog, int screenX, int screenY) {
  const auto font = CDialogFont::Open(kDialogFontPixels);
  if (!font) return std::nullopt;
  DialogLayout layout = LayoutFromTemplate(dialog);
  const bool covered = std::all_of(layout.controls.begin(), layout.controls.end(),
                                   [&font](const DialogPlacedControl& control) { return font->Covers(control.text); });
  // A single control text with a missing glyph gives up the whole dialog before anything is shown.
  if (!covered) return std::nullopt;
  CDialogModel model(std::move(layout));
  if (!win32::CurrentBackend().RunDialog(model, *font, std::pair{screenX, screenY})) return std::nullopt;
  DialogResult result = *model.Result();
  result.edit = Utf8ToGbk(result.edit);
  return result;
}

}  // namespace platform
