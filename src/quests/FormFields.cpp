/*
 * Creates the inputs that the forms share and turns their contents into an answer. The forms add
 * their controls through the three Add functions, read them with TextOf, and pack the texts with
 * JoinFields or AppendField. ShowChoices fills the choice list that all combos share before it
 * opens the drop-down.
 */
#include "quests/FormFields.h"

#include "core/Colours.h"
#include "core/Trace.h"
#include "quests/QuestWndHelpers.h"
#include "ui/ChoiceEdit.h"
#include "ui/Edit.h"
#include "ui/MainWin.h"
#include "ui/MultiEdit.h"

namespace formfields {

namespace {

constexpr int kFont = 1;
constexpr DWORD kInputStyle = 1;
constexpr int kInputHeight = 14;

// Both single-line inputs go through the same steps; only the control class differs.
template <typename Edit>
Edit* AddInput(CControlContainer* window, int x, int y, int width, int maxLen) {
  auto* edit = new Edit;
  window->AddControl(edit, -1);
  edit->Create(window, kFont, -1, kWhite, kInputStyle, x, y, width, kInputHeight);
  edit->SetMaxLen(maxLen);
  return edit;
}

}  // namespace

CCtrlEdit* AddEdit(CControlContainer* window, int x, int y, int width, int maxLen) {
  TRACE_SCOPE("formfields::AddEdit");
  return AddInput<CCtrlEdit>(window, x, y, width, maxLen);
}

CChoiceEdit* AddChoice(CControlContainer* window, int x, int y, int width, int maxLen) {
  TRACE_SCOPE("formfields::AddChoice");
  return AddInput<CChoiceEdit>(window, x, y, width, maxLen);
}

CCtrlMultiEdit* AddFreeText(CControlContainer* window, int x, int y, int width, int height, int maxLen, int columns,
                            int lines) {
  TRACE_SCOPE("formfields::AddFreeText");
  auto* text = new CCtrlMultiEdit(maxLen, columns, lines, true);
  window->AddControl(text, -1);
  text->Create(window, 0, x, y, width, height);
  return text;
}

// The view points into the control's own text and copies nothing, so use it before that text
// changes or the control goes away.
std::string_view TextOf(const CControl* control) {
  if (control == nullptr) return {};
  const char* text = control->GetText();
  return text != nullptr ? std::string_view(text) : std::string_view();
}

void AppendField(std::string& answer, std::string_view field) {
  answer.append(field);
  answer.push_back('\0');
}

std::string JoinFields(std::initializer_list<std::string_view> fields) {
  std::string answer;
  for (std::string_view field : fields) AppendField(answer, field);
  // AppendField ends each field with a NUL, and the last one is taken off here. "A", "" and "B"
  // give A NUL NUL B, so an empty field keeps its place.
  if (!answer.empty()) answer.pop_back();
  return answer;
}

// The id is written as a signed number: 0xFFFFFFFF becomes "-1".
std::string ItemIdText(DWORD id) { return std::to_string(static_cast<std::int32_t>(id)); }

void ShowChoices(CChoiceEdit* combo, const std::vector<std::string>& choices) {
  TRACE_SCOPE("formfields::ShowChoices");
  // The list is shared, so without this the choices of the last combo would stay above the new
  // ones.
  CEditPoper::ClearChoice();
  for (const std::string& choice : choices) CEditPoper::PushChoice(choice.c_str());
  RootWndMsg(kCmdChoicePoper, 1, CtrlParam(combo));
}


}  // namespace formfields
