/*
 * Offers three ways out of the game and routes the click on each. OnCreate fills m_pButtons in the
 * order of Choice, and Msg compares the clicked control with those slots. The first two choices go
 * to the root window as commands, while leaving calls LeaveProgram directly.
 */
#include "hud/SystemYesNoWndQ.h"

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "hud/HudRoot.h"
#include "mainwnd/MainWnd.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "world/Character.h"

IMPLEMENT_TAGCLASS(CSystemYesNoWndQ, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CSystemYesNoWndQ, CSystemYesNoWndQ::kSkin)

namespace {

constexpr int kButtonX = 39;
constexpr int kButtonY[3] = {42, 97, 152};
constexpr int kLoginButtonType = 160;
constexpr int kLeaveButtonType = 161;

}  // namespace

void CSystemYesNoWndQ::OnCreate() {
  TRACE_SCOPE("CSystemYesNoWndQ::OnCreate");
  CCtrlWindowS::OnCreate();
  // Read once, while the buttons are built, so Msg never changes the face afterwards. Without own
  // character data the character counts as alive and the type is 159.
  const bool dead = g_pSelfData != nullptr && g_pSelfData->m_character.IsDead();
  const int types[3] = {SelectCharButtonType(dead), kLoginButtonType, kLeaveButtonType};
  for (int choice = 0; choice < 3; ++choice)
    m_pButtons[choice] = CCtrlButtonS::AddTo(this, kButtonX, kButtonY[choice], types[choice]);
}

bool CSystemYesNoWndQ::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CSystemYesNoWndQ::Msg");
  if (code == kNtClicked) {
    if (ParamCtrl(second) == m_pButtons[kChoiceSelectChar]) {
      RootWndMsg(kCmdSelectChar, 0, 0);
      return true;
    }
    if (ParamCtrl(second) == m_pButtons[kChoiceLogin]) {
      RootWndMsg(kCmdLogin, 0, 0);
      return true;
    }
    if (ParamCtrl(second) == m_pButtons[kChoiceLeave]) {
      LeaveProgram();
      return true;
    }
  }
  return CCtrlWindowS::Msg(code, first, second);
}
