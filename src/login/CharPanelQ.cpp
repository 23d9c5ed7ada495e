/*
 * Turns clicks on the four buttons into questions or commands and does none of the work itself.
 * Quit and delete open a confirmation box that carries an answer code; create and recover post a
 * command that opens their window. SetBtEnable brings the buttons to life and afterwards switches
 * only the delete button.
 */
#include "login/CharPanelQ.h"

#include <cstring>
#include <string>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "login/LoginShared.h"
#include "login/SelectCharWndQ.h"
#include "mainwnd/MsgBoxMgr.h"
#include "protocol/LoginProtocol.h"
#include "ui/ButtonS.h"

IMPLEMENT_TAGCLASS(CCharPanelQ, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CCharPanelQ, CCharPanelQ::kSkin)

namespace {

constexpr int kCreateButton = 76;
constexpr int kRecoverButton = 77;
constexpr int kDeleteButton = 79;
constexpr int kQuitButton = 72;
constexpr int kAnswerQuit = 1547;

}  // namespace

// A null control is passed over, so the panels may call this before their buttons exist.
void SetEnableIfChanged(CControl* control, bool on) {
  if (control != nullptr && control->IsEnabled() != on) control->SetEnable(on);
}

CCharPanelQ::CCharPanelQ() {
  m_nSkinNumber = kSkin;
  SetFadeIn(kFadeStep);
}

CCharPanelQ::~CCharPanelQ() { StoreClassState(); }

void CCharPanelQ::OnCreate() {
  TRACE_SCOPE("CCharPanelQ::OnCreate");
  AddButton(32, 50, &m_pCreateBtn, kCreateButton, true, false,
            "建立自己在晴岚历险的人物形象，\n才能开始游戏，最多建立3个角色");
  AddButton(32, 93, &m_pRecoverBtn, kRecoverButton, true, false,
            "记录了最近删除的4个角色，如果当前有\n空余的人物位置，点击这里可进行恢复");
  AddButton(165, 50, &m_pDeleteBtn, kDeleteButton, true, false,
            "在上面的角色中选择一个，点击这里\n就可以删除，一天只能删除一个");
  AddButton(165, 93, &m_pQuitBtn, kQuitButton, true, true, "退出游戏");
}

void CCharPanelQ::SetBtEnable(bool on) {
  TRACE_SCOPE("CCharPanelQ::SetBtEnable");
  // A disabled create button marks that the panel has not been opened up yet. The first call
  // enables create and recover whatever `on` says, so SetBtEnable(false) leaves those two on and
  // delete off; nothing here disables them again.
  if (m_pCreateBtn != nullptr && !m_pCreateBtn->IsEnabled()) {
    m_pCreateBtn->SetEnable(true);
    SetEnableIfChanged(m_pRecoverBtn, true);
  }
  SetEnableIfChanged(m_pDeleteBtn, on);
}

bool CCharPanelQ::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CCharPanelQ::Msg");
  // The null test here covers the branches below, which use the client block without asking again.
  if (code != kNtClicked || g_pClientData == nullptr) return CCtrlWindowS::Msg(code, first, second);
  const CControl* sender = ParamCtrl(second);
  if (sender == m_pQuitBtn) {
    g_MsgBoxMgr.PopSimpleComfirm("你现在真的想退出游戏吗？", kAnswerQuit, 0, nullptr, false, tk::kOkButtonType,
                                 tk::kCancelButtonType);
  } else if (sender == m_pDeleteBtn) {
    // The remainder keeps the index inside the slot array whatever m_selChar holds.
    const CharSlotRecord& slot = g_pClientData->m_charList[g_pClientData->m_selChar % CClientData::kCharSlots];
    // The length is bounded by the field, as a name that fills it may have no closing zero.
    const std::string text = "你真的要删除" + std::string(slot.name, strnlen(slot.name, sizeof slot.name)) +
                             "这个角色吗？\n一段的时间内，你将不能使用相同的角色名。\n你真的想要删除角色吗？";
    g_MsgBoxMgr.PopSimpleComfirm(text.c_str(), protocol::kAnswerDeleteChar, 0, nullptr, false, tk::kOkButtonType,
                                 tk::kCancelButtonType);
  } else if (sender == m_pCreateBtn) {
    // Only the last slot is looked at: an empty name there counts as room for another character.
    // Otherwise the click is used up without effect.
    if (g_pClientData->m_charList[CClientData::kCharSlots - 1].name[0] == '\0') {
      login::PostRootCmd(CSelectCharWndQ::kCmdCreateWnd, 1);
    }
  } else if (sender == m_pRecoverBtn) {
    login::PostRootCmd(CSelectCharWndQ::kCmdRecoverWnd, 1);
  } else {
    return CCtrlWindowS::Msg(code, first, second);
  }
  return true;
}
