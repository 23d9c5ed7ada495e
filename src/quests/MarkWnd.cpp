/*
 * Shows a form of options to tick, limits how many may be ticked and sends the ticked texts back.
 * ParseMarkForm cuts the body at its NULs into a title, a description and options. The title is
 * not drawn: it becomes the start of m_strAnswer, to which OnOk appends the choices. SetWndData
 * must run before OnCreate, which makes one check box per option then known and fills the
 * description view once.
 */
#include "quests/MarkWnd.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/Colours.h"
#include "core/Trace.h"
#include "mainwnd/FeatureWndCommands.h"
#include "net/GameControl.h"
#include "quests/QuestWndHelpers.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/MultiEdit.h"
#include "ui/ToolkitRender.h"
#include "quests/Wiring.h"

IMPLEMENT_TAGCLASS(CMarkWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CMarkWnd, 44)

namespace {

constexpr int kCmdMarkWnd = 858;
constexpr POINT kMarkOkPlace{73, 102};
constexpr POINT kMarkCancelPlace{174, 102};
constexpr POINT kFirstCheck{180, 25};
constexpr POINT kFirstOptionText{210, 29};
constexpr int kOptionPitch = 24;
constexpr POINT kDescriptionPlace{31, 24};
constexpr int kDescriptionColumns = 23;
constexpr int kDescriptionLines = 5;
constexpr int kDescriptionPitch = 12;

// The text from `at` up to the next NUL or the end of the body; `at` moves past the NUL.
std::string NextText(const char* body, int length, int& at) {
  const char* start = body + at;
  const char* end = body + length;
  const char* nul = std::find(start, end, '\0');
  // Without a closing NUL the search stops at the end and `at` becomes length + 1, which still
  // ends the caller's loop.
  at = static_cast<int>(nul - body) + 1;
  return std::string(start, nul);
}

}  // namespace

MarkFormText ParseMarkForm(const char* body, int length) {
  MarkFormText text;
  if (body == nullptr || length <= 0) return text;
  int at = 0;
  // A 7-byte body "T", "D", "x", "y" with NULs between gives title T, description D and options x
  // and y. A closing NUL adds no empty option, but two NULs in a row do.
  text.title = NextText(body, length, at);
  // The guard keeps NextText from starting beyond the end when the body holds only a title.
  if (at < length) text.description = NextText(body, length, at);
  while (at < length) text.options.push_back(NextText(body, length, at));
  return text;
}

void InstallMarkWnd() {
  FeatureWndCalls().markSetWndData = [](CControl* window, const char* body, int length, int picks, DWORD formId) {
    if (auto* form = dynamic_cast<CMarkWnd*>(window)) form->SetWndData(body, length, picks, formId);
  };
}

void CMarkWnd::SetWndData(const char* body, int length, int picks, DWORD formId) {
  TRACE_SCOPE("CMarkWnd::SetWndData");
  // The form id and the pick count are taken even when the body is empty.
  m_dwFormId = formId;
  m_nPicksLeft = picks;
  if (body == nullptr || length <= 0) return;
  MarkFormText text = ParseMarkForm(body, length);
  m_strAnswer = std::move(text.title);
  m_strDescription = std::move(text.description);
  // The check pointer stays null until OnCreate, so Msg and OnOk test it before use.
  for (std::string& option : text.options) m_options.push_back({std::move(option), nullptr});
}

void CMarkWnd::OnCreate() {
  TRACE_SCOPE("CMarkWnd::OnCreate");
  CCtrlWindowS::OnCreate();
  MoveScreen((tk::ScreenWidth() - m_nWidth) / 2, (tk::ScreenHeight() - m_nHeight) / 2);
  for (std::size_t i = 0; i < m_options.size(); ++i) {
    auto* check = new CCtrlButtonS;
    AddControl(check, -1);
    // Option 2 has its box at y 73, and OnDraw puts its text at y 77; both use kOptionPitch, which
    // keeps the rows together.
    check->Create(this, kFirstCheck.x, kFirstCheck.y + kOptionPitch * static_cast<int>(i), tk::kCheckBoxType, 2);
    check->SetState(0);
    m_options[i].check = check;
  }
  m_pOk = CCtrlButtonS::AddTo(this, kMarkOkPlace.x, kMarkOkPlace.y, tk::kOkButtonType);
  m_pCancel = CCtrlButtonS::AddTo(this, kMarkCancelPlace.x, kMarkCancelPlace.y, tk::kCancelButtonType);
  m_pDescription = new CCtrlMultiEdit(kDescriptionBytes, kDescriptionColumns, kDescriptionLines, false);
  AddControl(m_pDescription, -1);
  // A column counts as 6 pixels and a line as 12, so the view is 138 by 60.
  m_pDescription->Create(this, 0, kDescriptionPlace.x, kDescriptionPlace.y, kDescriptionColumns * 6,
                         kDescriptionLines * kDescriptionPitch);
  m_pDescription->SetTightLines(true);
  // A description the view cannot hold is not shown at all.
  if (m_strDescription.size() <= static_cast<std::size_t>(kDescriptionBytes))
    m_pDescription->SetText(m_strDescription.c_str());
  m_pDescription->SetEnable(false);
}

void CMarkWnd::OnDraw() {
  TRACE_SCOPE("CMarkWnd::OnDraw");
  CCtrlWindowS::OnDraw();
  for (std::size_t i = 0; i < m_options.size(); ++i)
    DrawString(kFirstOptionText.x, kFirstOptionText.y + kOptionPitch * static_cast<int>(i), m_options[i].text.c_str(),
               kWhite, 0, 0, 0, 0);
}

bool CMarkWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CMarkWnd::Msg");
  if (code != kNtClicked) return CCtrlWindowS::Msg(code, first, second);
  CControl* sender = ParamCtrl(second);
  if (sender != nullptr && sender == m_pOk) {
    OnOk();
    return true;
  }
  if (sender != nullptr && sender == m_pCancel) {
    RootWndMsg(kCmdMarkWnd, 0, 0);
    return true;
  }
  for (Option& option : m_options) {
    if (option.check != nullptr && sender == option.check) {
      OnTick(*option.check);
      return true;
    }
  }
  return CCtrlWindowS::Msg(code, first, second);
}

// The box has already changed state when its click arrives, so state 0 means it was just unticked
// and gives a pick back. With two picks, two ticks bring the count to 0; a third is undone at once
// and leaves the count alone.
void CMarkWnd::OnTick(CCtrlButtonS& check) {
  if (check.GetState() == 0) {
    ++m_nPicksLeft;
  } else if (m_nPicksLeft > 0) {
    --m_nPicksLeft;
  } else {
    check.SetState(0);
  }
}

void CMarkWnd::OnOk() {
  TRACE_SCOPE("CMarkWnd::OnOk");
  bool ticked = false;
  for (const Option& option : m_options) {
    if (option.check == nullptr || option.check->GetState() != 1) continue;
    // The separator goes in front of each text, so title T with x and y ticked gives 5 bytes and
    // no closing NUL. It is pushed as a character because appending the literal "\0" would add
    // nothing.
    m_strAnswer.push_back('\0');
    m_strAnswer += option.text;
    ticked = true;
  }
  // With nothing ticked no answer is sent, yet the form still closes. The length is passed along
  // because the text has NULs inside.
  if (ticked && g_pGameControl != nullptr)
    g_pGameControl->SEND_Mark_Result(static_cast<std::int32_t>(m_dwFormId), m_strAnswer.data(),
                                     static_cast<int>(m_strAnswer.size()));
  RootWndMsg(kCmdMarkWnd, 0, 0);
}
