/*
 * Creates the form's inputs and turns them into one answer. OK checks for blanks, joins the texts,
 * sends them and closes the form; a blank stops it before anything is sent and leaves the form
 * open with its texts. The position in m_fields decides both a detail's place on screen and its
 * place in the answer.
 */
#include "quests/SendEggWndQ.h"

#include <algorithm>

#include "core/Trace.h"
#include "gamedata/GameData.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "quests/FormFields.h"
#include "quests/QuestWndHelpers.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/MainWin.h"
#include "ui/MultiEdit.h"

IMPLEMENT_TAGCLASS(CSendEggWndQ, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CSendEggWndQ, 93)

namespace {

constexpr POINT kEggOkPlace{42, 183};
constexpr POINT kEggCancelPlace{173, 183};
constexpr int kFormFieldX = 114;
constexpr int kFormFieldWidth = 146;
// Rows lie 22 pixels apart. This table and the byte limits below share one index, so entry 2 is
// the field at y 70 that takes 36 bytes.
constexpr int kFormFieldY[CSendEggWndQ::kFields] = {26, 48, 70, 92};
constexpr int kFormFieldBytes[CSendEggWndQ::kFields] = {20, 20, 36, 36};
constexpr POINT kFreeTextPlace{52, 112};
constexpr SIZE kFreeTextSize{202, 62};
constexpr int kFreeTextBytes = 256;
constexpr int kFreeTextColumns = 34;
constexpr int kFreeTextLines = 4;

}  // namespace

void CSendEggWndQ::OnCreate() {
  TRACE_SCOPE("CSendEggWndQ::OnCreate");
  CCtrlWindowS::OnCreate();
  m_pOk = CCtrlButtonS::AddTo(this, kEggOkPlace.x, kEggOkPlace.y, tk::kOkButtonType);
  m_pCancel = CCtrlButtonS::AddTo(this, kEggCancelPlace.x, kEggCancelPlace.y, tk::kCancelButtonType);
  for (int i = 0; i < kFields; ++i)
    m_fields[static_cast<std::size_t>(i)] =
        formfields::AddEdit(this, kFormFieldX, kFormFieldY[i], kFormFieldWidth, kFormFieldBytes[i]);
  m_pFreeText = formfields::AddFreeText(this, kFreeTextPlace.x, kFreeTextPlace.y, kFreeTextSize.cx, kFreeTextSize.cy,
                                        kFreeTextBytes, kFreeTextColumns, kFreeTextLines);
  // The first detail gets the focus, so typing starts there without a click.
  m_fields[0]->SetFocus();
}

// True means complete, despite the name: one empty text among the five makes it false.
bool CSendEggWndQ::CheckBlank() const {
  TRACE_SCOPE("CSendEggWndQ::CheckBlank");
  const bool fieldsFilled =
      std::all_of(m_fields.begin(), m_fields.end(), [](const CCtrlEdit* field) { return !formfields::TextOf(field).empty(); });
  return fieldsFilled && !formfields::TextOf(m_pFreeText).empty();
}

std::string CSendEggWndQ::BuildAnswer() const {
  TRACE_SCOPE("CSendEggWndQ::BuildAnswer");
  using formfields::TextOf;
  // The order is part of the answer: details from top to bottom, then the free text.
  return formfields::JoinFields(
      {TextOf(m_fields[0]), TextOf(m_fields[1]), TextOf(m_fields[2]), TextOf(m_fields[3]), TextOf(m_pFreeText)});
}

void CSendEggWndQ::OnOK() {
  TRACE_SCOPE("CSendEggWndQ::OnOK");
  if (!CheckBlank()) {
    g_MsgBoxMgr.PopSimpleAlert("您填写的资料不完全，请正确填写后再提交！", 0, 0, nullptr, false);
    return;
  }
  const std::string answer = BuildAnswer();
  // The NPC is looked up when OK is pressed, unlike in CPromptFormWnd, which keeps the one from
  // opening. The size is given because the NULs between the texts would end a plain C string
  // early.
  if (g_pGameControl != nullptr)
    g_pGameControl->SEND_Npc_Msgbox(TalkNpc(), answer.data(), static_cast<int>(answer.size()));
  // The root command toggles the form, so sending it while the form is open closes it.
  RootWndMsg(questwnd::kCmdGiftForms, 0, 0);
}

void CSendEggWndQ::OnCancel() {
  TRACE_SCOPE("CSendEggWndQ::OnCancel");
  RootWndMsg(questwnd::kCmdGiftForms, 0, 0);
}

bool CSendEggWndQ::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CSendEggWndQ::Msg");
  // A click on either button ends here; other notifications go on to the base window.
  if (formfields::RunButtons(code, second, m_pOk, m_pCancel, [this] { OnOK(); }, [this] { OnCancel(); })) return true;
  return CCtrlWindowS::Msg(code, first, second);
}
