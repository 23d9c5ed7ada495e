/*
 * Handles the clicks and drop-down requests of a prompt window, while the derived class supplies
 * the answer and says which inputs take names. The derived window has to call SetUpAnswer when it
 * creates its controls, because the NPC is fixed at that moment and the buttons are recognised by
 * pointer.
 */
#include "quests/PromptFormWnd.h"

#include "core/Trace.h"
#include "gamedata/GameData.h"
#include "net/GameControl.h"
#include "quests/QuestWndHelpers.h"
#include "social/LoverData.h"
#include "social/PartnerUi.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/MainWin.h"

IMPLEMENT_TAGCLASS_ABSTRACT(CPromptFormWnd, CCtrlWindowS)

std::vector<std::string> CPromptFormWnd::PartnerNameChoices() {
  TRACE_SCOPE("CPromptFormWnd::PartnerNameChoices");
  std::vector<std::string> names;
  for (int slot = 1; slot <= CLoverDataMgr::kPartnerSlots; ++slot) {
    const std::string& name = g_LoverDataMgr.GetName(slot);
    if (name.empty()) continue;
    if (const CLoverData* record = g_LoverDataMgr.FindLoverData(name)) names.push_back(record->GetName());
  }
  return names;
}

void CPromptFormWnd::SetUpAnswer(CCtrlButtonS* ok, CCtrlButtonS* cancel) {
  TRACE_SCOPE("CPromptFormWnd::SetUpAnswer");
  m_nNpcId = TalkNpc();
  m_pOk = ok;
  m_pCancel = cancel;
}

bool CPromptFormWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CPromptFormWnd::Msg");
  CControl* sender = ParamCtrl(second);
  if (code == kNtChoiceFill && sender != nullptr && IsNameInput(sender)) {
    // The cast is valid only if IsNameInput accepts nothing but CChoiceEdit controls.
    partner::ShowChoices(static_cast<CChoiceEdit*>(sender), PartnerNameChoices());
    return true;
  }
  // The null test keeps a click without a sender from matching m_pOk before SetUpAnswer has set
  // it.
  if (code == kNtClicked && sender != nullptr && sender == m_pOk) {
    OnOk();
    return true;
  }
  if (code == kNtClicked && sender != nullptr && sender == m_pCancel) {
    Close();
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CPromptFormWnd::OnOk() {
  TRACE_SCOPE("CPromptFormWnd::OnOk");
  const std::string answer = BuildAnswer();
  // The length is passed explicitly because an answer may contain NUL separators.
  if (!answer.empty() && g_pGameControl != nullptr)
    g_pGameControl->SEND_Npc_Msgbox(m_nNpcId, answer.data(), static_cast<int>(answer.size()));
  Close();
}

void CPromptFormWnd::Close() { RootWndMsg(m_nCommand, 0, 0); }
