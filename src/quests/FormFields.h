// What the server's personal-details forms share: their text inputs, their choice lists and
// their answers of NUL-separated fields. The inputs hold names, telephones, addresses and
// partner accounts: nothing here writes them anywhere but into the answer.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Types.h"
#include "ui/Control.h"

class CChoiceEdit;
class CControlContainer;
class CCtrlEdit;
class CCtrlMultiEdit;

namespace formfields {

// A single-line input of at most maxLen bytes, 14 pixels high.
CCtrlEdit* AddEdit(CControlContainer* window, int x, int y, int width, int maxLen);
// A combo input of at most maxLen bytes that also takes typing.
CChoiceEdit* AddChoice(CControlContainer* window, int x, int y, int width, int maxLen);
// An editable free text of at most maxLen bytes, `columns` characters by `lines` lines.
CCtrlMultiEdit* AddFreeText(CControlContainer* window, int x, int y, int width, int height, int maxLen, int columns,
                            int lines);

// A control's text; empty for none.
std::string_view TextOf(const CControl* control);
// The texts joined by single NUL bytes, with no NUL after the last.
std::string JoinFields(std::initializer_list<std::string_view> fields);
void AppendField(std::string& answer, std::string_view field);
// An item id as the server reads it in an answer ("%d").
std::string ItemIdText(DWORD id);

// Fills the one shared choice list and opens its drop-down under the combo.
void ShowChoices(CChoiceEdit* combo, const std::vector<std::string>& choices);

// Runs onOk or onCancel for a click of the form's OK or Cancel button; false for any other
// notification.
template <typename Ok, typename Cancel>
bool RunButtons(int code, LPARAM second, const CControl* ok, const CControl* cancel, Ok onOk, Cancel onCancel) {
  const CControl* sender = code == kNtClicked ? ParamCtrl(second) : nullptr;
  if (sender == nullptr) return false;
  if (sender == ok) {
    onOk();
    return true;
  }
  if (sender == cancel) {
    onCancel();
    return true;
  }
  return false;
}

}  // namespace formfields
