/*
 * Shows the tutorial pages one at a time in a script box. OnCreate builds the controls and loads
 * the page in m_nPage, which starts at 1; a click on the next button reaches Msg, which steps
 * m_nPage and swaps the script. Closing sends a lock request, removes the window and then queues
 * one more help.
 */
#include "quests/TutorialWndQ.h"

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "net/GameControl.h"
#include "quests/ImportHelpMgr.h"
#include "quests/ImportHelpQ.h"
#include "quests/QuestWndHelpers.h"
#include "render/Texture.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/ScriptBox.h"
#include "ui/ToolkitRender.h"
#include "world/Character.h"

IMPLEMENT_TAGCLASS(CTutorialWndQ, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CTutorialWndQ, CTutorialWndQ::kSkin)

namespace {

constexpr POINT kTutorialClosePlace{125, 340};
constexpr int kTutorialCloseButtonType = 199;
// Edges, not sizes: OnCreate turns them into a box 175 wide and 280 high.
constexpr RECT kTutorialScriptBox{25, 60, 200, 340};
constexpr POINT kTutorialNextPlace{20, 340};
constexpr int kTutorialNextButtonType = 198;
constexpr int kHeaderPicture = 2619;
constexpr POINT kHeaderAt{60, 70};  // left edge, lower edge
constexpr int kTutorialLockBit = 8;
// The help queued when the tutorial closes.
constexpr int kClosingHelp = 22;
constexpr int kClosingHelpPart = 1;

// Gives null without a help manager, and the callers pass that null on to the script box.
CScriptData* TutorialPage(int page) {
  CImportHelpMgr* helps = ImportHelps();
  return helps != nullptr ? helps->GetNewBieHelp(page) : nullptr;
}

}  // namespace

void CTutorialWndQ::OnCreate() {
  TRACE_SCOPE("CTutorialWndQ::OnCreate");
  CCtrlWindowS::OnCreate();
  SetCloseButton(kTutorialClosePlace.x, kTutorialClosePlace.y, kTutorialCloseButtonType);
  m_pScriptBox = new CCtrlScriptBox;
  AddControl(m_pScriptBox, -1);
  m_pScriptBox->Create(this, kTutorialScriptBox.left, kTutorialScriptBox.top,
                       kTutorialScriptBox.right - kTutorialScriptBox.left,
                       kTutorialScriptBox.bottom - kTutorialScriptBox.top, TutorialPage(m_nPage),
                       CImportHelpMgr::kLinkedNewBieTarget);
  m_pScriptBox->SetLastY(questwnd::kHelpPageLastY);
  m_pNext = CCtrlButtonS::AddTo(this, kTutorialNextPlace.x, kTutorialNextPlace.y, kTutorialNextButtonType);
}

void CTutorialWndQ::Draw() {
  // The header hangs from its lower edge: a picture 20 high starts at y 50 of the window.
  if (ITexture* header = tk::GetTex(tk::kInterfacePackage, kHeaderPicture))
    tk::DrawTextureNL(m_nScreenX + kHeaderAt.x, m_nScreenY + kHeaderAt.y - header->GetHeight(), header, 0xFFFFFFFF);
  CCtrlWindowS::Draw();
}

bool CTutorialWndQ::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CTutorialWndQ::Msg");
  if (code == kNtClicked && m_pNext != nullptr && ParamCtrl(second) == m_pNext) {
    ++m_nPage;
    CImportHelpMgr* helps = ImportHelps();
    // The button goes once the last page is reached: with a count of 5, the click that shows page
    // 5 hides it.
    const bool more = helps != nullptr && m_nPage < helps->GetNewBieCount();
    m_pNext->SetShow(more);
    m_pNext->SetEnable(more);
    m_pScriptBox->ShowScript(TutorialPage(m_nPage));
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CTutorialWndQ::OnClickCloseButton() {
  TRACE_SCOPE("CTutorialWndQ::OnClickCloseButton");
  if (g_pGameControl != nullptr && g_pSelfData != nullptr) {
    const DWORD flags = g_pSelfData->m_character.m_record.optionFlags;
    // Sends the opposite of the current bit: 0 when bit 8 of the flags is set, 1 when it is clear.
    g_pGameControl->SEND_Lock((flags >> kTutorialLockBit & 1u) != 0 ? 0 : 1, kTutorialLockBit);
  }
  CImportHelpMgr* helps = ImportHelps();
  // The steps after this call use only the local pointer and constants; keep members out of them,
  // since the window is gone by then.
  RootWndMsg(kCmd, 0, 0);  // this window goes
  if (helps != nullptr && helps->AddImportHelp(kClosingHelp, kClosingHelpPart, PendingHelp::kUrgent))
    RootWndMsg(CImportHelpQ::kCmd, PendingHelp::kUrgent, 0);
}
