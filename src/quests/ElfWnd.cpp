/*
 * Shows the help elf's pages and drives the shared g_RssAdapter while the window lives. The
 * constructor resets and starts the adapter, the destructor shuts it down, and each draw runs it
 * with the current page. Page changes and answers come back as messages under the window's own
 * command: Msg stores the page in the window and in the adapter, and UpdatePage then shows the
 * controls that belong to it.
 */
#include "quests/ElfWnd.h"

#include <cstdio>
#include <string>

#include "core/Colours.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "items/FigureStep.h"
#include "mainwnd/MsgBoxMgr.h"
#include "quests/QuestWndHelpers.h"
#include "quests/RssAdapter.h"
#include "social/KeboVorel.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"
#include "ui/richtext/XmlRichTextViewer.h"
#include "world/Character.h"

IMPLEMENT_TAGCLASS(CElfWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CElfWnd, 429)

int CElfWnd::s_nFrameCounter = 0;

namespace {

// Index 0 is the right-hand button and index 1 the left-hand one.
constexpr POINT kRadioPlaces[2] = {{214, 326}, {56, 326}};
constexpr int kRadioTypes[2] = {605, 606};
constexpr int kRadioSelected = 144;
constexpr int kRadioOther = 146;
constexpr POINT kElfOkPlace{316, 308};
constexpr int kElfOkButtonType = 582;
constexpr POINT kTopPlace{354, 15};
constexpr int kTopType = 457;
constexpr POINT kHistoryPlace{316, 312};
constexpr int kHistoryType = 470;
constexpr int kCornerType = 607;
constexpr int kCornerShift = 70;
constexpr POINT kShowElfPlace{290, 360};
constexpr int kShowElfType = 144;
constexpr int kShowElfOn = 0x90;
constexpr int kShowElfOff = 0x91;
constexpr RECT kEditBox{26, 310, 26 + 286, 310 + 40};
constexpr RECT kAnswerBox{28, 44, 28 + 355, 44 + 212};
constexpr POINT kAccountPlace{156, 22};
constexpr int kCornerPicture = 4458;
constexpr DWORD kPlaceholderColour = 0xFF808080;
// The compositor stands a figure's feet at this point of the frame it draws.
constexpr POINT kFeetInFigure{128, 148};
constexpr const char* kDiscardTextQuestion = "    关闭该对话框，您输入得文字都将消失，是否继续？";

// Both ends belong to the range.
bool Between(int page, int low, int high) { return page >= low && page <= high; }

}  // namespace

// The adapter is global and outlives the window, so the page state, answer and history of an
// earlier window are cleared before Init starts it again.
CElfWnd::CElfWnd() {
  g_RssAdapter.m_nPageState = 0;
  g_RssAdapter.m_strAnswer.clear();
  g_RssAdapter.m_history.clear();
  g_RssAdapter.Init();
}

CElfWnd::~CElfWnd() { g_RssAdapter.Shutdown(); }

void CElfWnd::OnCreate() {
  TRACE_SCOPE("CElfWnd::OnCreate");
  CCtrlWindowS::OnCreate();
  for (int i = 0; i < 2; ++i) m_pRadio[i] = CCtrlButtonS::AddTo(this, kRadioPlaces[i].x, kRadioPlaces[i].y, kRadioTypes[i]);
  // The first radio button starts as the selected one; the pair stays hidden until page 4 or 5.
  m_pRadio[0]->SetState(kRadioSelected);
  m_pRadio[1]->SetState(kRadioOther);
  m_pOk = CCtrlButtonS::AddTo(this, kElfOkPlace.x, kElfOkPlace.y, kElfOkButtonType);
  m_pTop = CCtrlButtonS::AddTo(this, kTopPlace.x, kTopPlace.y, kTopType);
  m_pHistory = CCtrlButtonS::AddTo(this, kHistoryPlace.x, kHistoryPlace.y, kHistoryType);

  m_pEdit = new CCtrlEdit;
  AddControl(m_pEdit, -1);
  m_pEdit->Create(this, 1, -1, kBlack, kStyleNoBack, kEditBox.left, kEditBox.top, kEditBox.right - kEditBox.left,
                  kEditBox.bottom - kEditBox.top);
  m_pEdit->m_nMaxLen = kMaxQuestion;

  m_pViewer = new CXmlRichTextViewer;
  AddControl(m_pViewer, -1);
  m_pViewer->Create(this, kAnswerBox.left, kAnswerBox.top, kAnswerBox.right - kAnswerBox.left,
                    kAnswerBox.bottom - kAnswerBox.top, kStyleNoBack, 0xFFFFFFFF, nullptr);

  m_pCorner = CCtrlButtonS::AddTo(this, 0, 0, kCornerType);
  // Placed from the lower right corner once the button's size is known: it touches the bottom edge
  // and ends 70 pixels before the right one.
  m_pCorner->Move(m_nWidth - m_pCorner->m_nWidth - kCornerShift, m_nHeight - m_pCorner->m_nHeight);
  m_pShowElf = CCtrlButtonS::AddTo(this, kShowElfPlace.x, kShowElfPlace.y, kShowElfType);
  m_pShowElf->SetText("显示星澜精灵");

  g_RssAdapter.m_strQuestion.clear();
  g_RssAdapter.Client().AskOpeningPage(CRssAdapter::kQuestionTimeout);
  // The waiting page is asked for through the root window, so it takes the same way through Msg as
  // the adapter's page changes. The direct UpdatePage call lays out the new controls for whatever
  // page is held at that moment.
  RootWndMsg(kCmd, CRssAdapter::kPageCommand, kWaitingPage);
  UpdatePage();
}

void CElfWnd::UpdatePage() {
  TRACE_SCOPE("CElfWnd::UpdatePage");
  // Before OnCreate there are no controls to lay out; a page message that comes so early only
  // stores the number, and OnCreate's own call catches up.
  if (m_pEdit == nullptr) return;
  const bool asking = m_nPage == 0 || m_nPage == 6;
  const bool judging = m_nPage == 4 || m_nPage == 5;
  m_pEdit->SetShow(asking);
  m_pOk->SetShow(asking);
  m_pCorner->SetShow(asking);
  for (CCtrlButtonS* radio : m_pRadio) radio->SetShow(judging);
  // The answer view is hidden on pages 7 to 9 only, so it stays visible on the waiting page 10,
  // where the top button is hidden.
  m_pViewer->SetShow(!Between(m_nPage, 7, 9));
  m_pTop->SetShow(m_nPage == 0 || Between(m_nPage, 4, 9));
  // A single entry is the page being read, so the history button needs at least two.
  m_pHistory->SetShow(g_RssAdapter.m_history.size() > 1);
  const bool elfOn = g_pGameData == nullptr || g_pGameData->GetConfig().m_bElfOn != 0;
  m_pShowElf->SetState(elfOn ? kShowElfOn : kShowElfOff);
}

void CElfWnd::OnDraw() {
  TRACE_SCOPE("CElfWnd::OnDraw");
  // Drawing is what drives the adapter. It runs before the page is tested below, so the tests see
  // the page as it stands after the run.
  g_RssAdapter.Run(m_nPage);
  DrawPlayer();
  if (m_nPage == 0) {
    char line[64];
    std::snprintf(line, sizeof line, "您的数字帐号: \t%d", static_cast<int>(g_KeboVorel.KEBO_getCurrentUserUin()));
    DrawString(kAccountPlace.x, kAccountPlace.y, line, 0xFFFFFFFF, 0, 0, 0, 1);
  } else if (m_nPage == 4 || m_nPage == 5) {
    DrawTextureByNum(0, 0, kCornerPicture, tk::kInterfacePackage, 0xFFFFFFFF);
  }
  // The hint is painted over the input and is never part of its text, so it cannot be sent as a
  // question. It goes away on focus, on the first character or with the input itself.
  if (m_pEdit != nullptr && m_pEdit->m_bShow != 0 && m_pEdit->m_strEdit.empty() && m_pEdit->m_bFocused == 0) {
    DrawString(kEditBox.left + 4, kEditBox.top + 12, kPlaceholder, kPlaceholderColour, 0, 0, 0, 1);
  }
}

void CElfWnd::DrawPlayer() {
  if (g_pSelfData == nullptr) return;
  const CharacterRecord& record = g_pSelfData->m_character.m_record;
  // The counter is static and shared by the windows of this class, while the frame belongs to this
  // window.
  StepFigureFrame(kPlayerActionRows, s_nFrameCounter, m_nFrame);
  FigureLook figure;
  figure.looks = &record.looks2;
  figure.frame = m_nFrame;
  figure.sex = record.sex;
  figure.job = record.classId;
  // The figure is drawn from its frame's corner, so the feet point is taken off: 356 - 128 = 228
  // and 300 - 148 = 152 inside the window.
  DrawFigureLook(m_nScreenX + kFigureFeet.x - kFeetInFigure.x, m_nScreenY + kFigureFeet.y - kFeetInFigure.y, figure);
}

bool CElfWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CElfWnd::Msg");
  if (code == kCmd && first == CRssAdapter::kPageCommand) {
    m_nPage = static_cast<int>(second);
    // The adapter keeps its own copy of the page, which must change together with m_nPage.
    g_RssAdapter.m_nPageState = m_nPage;
    UpdatePage();
    return true;
  }
  if (code == kCmd && first == CRssAdapter::kAnswerCommand) {
    // The second parameter carries the address of the answer text.
    if (m_pViewer != nullptr) m_pViewer->SetText(reinterpret_cast<const char*>(second));
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CElfWnd::OnClickCloseButton() {
  TRACE_SCOPE("CElfWnd::OnClickCloseButton");
  // With nothing typed the window closes at once. Otherwise the question box gets kCmd and 0, the
  // same pair that is sent here, so text left in a hidden input asks as well.
  if (m_pEdit == nullptr || m_pEdit->m_strEdit.empty()) {
    RootWndMsg(kCmd, 0, 0);
    return;
  }
  g_MsgBoxMgr.PopSimpleComfirm(kDiscardTextQuestion, kCmd, 0, nullptr, false, 4, 5);
}
