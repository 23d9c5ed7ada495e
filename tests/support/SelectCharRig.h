// The character selection screen on the log-in stage's rig: the account's list filled the way
// the list handler fills it, the backdrop scroll already at its end (so that the screen draws
// from the first frame), and the screen opened by the root window's stage command.
#pragma once

#include <cstring>
#include <initializer_list>
#include <string>

#include "login/CharPanelQ.h"
#include "login/CharPanelQPlus.h"
#include "login/CharWndQ.h"
#include "login/CreateCharWndQ.h"
#include "login/RecoverCharWnd.h"
#include "login/SelectCharWndQ.h"
#include "support/LoginRig.h"
#include "support/QueuedBoxes.h"
#include "ui/ToolkitRender.h"

namespace logintest {

struct SlotSpec {
  const char* name;
  DWORD level;
  DWORD figureKind;
  DWORD sex;
  DWORD classId;
};

class SelectCharRig : public LoginRig {
 protected:
  static void FillList(std::initializer_list<SlotSpec> slots, int selected = 0) {
    std::memset(g_pClientData->m_charList, 0, sizeof g_pClientData->m_charList);
    int i = 0;
    for (const SlotSpec& s : slots) {
      CharSlotRecord& r = g_pClientData->m_charList[i++];
      std::strncpy(r.name, s.name, sizeof r.name - 1);
      r.level = s.level;
      r.figureKind = s.figureKind;
      r.sex = s.sex;
      r.classId = s.classId;
    }
    g_pClientData->m_selChar = static_cast<BYTE>(selected);
  }
  static void FillDeleted(std::initializer_list<const char*> names) {
    std::memset(g_pClientData->m_deletedChars, 0, sizeof g_pClientData->m_deletedChars);
    int i = 0;
    for (const char* name : names) std::strncpy(g_pClientData->m_deletedChars[i++].name, name, 15);
  }
  // The scene has scrolled one screen on: the screen draws its windows from now on.
  static void PassScroll() {
    LoginSceneState& scene = CLoginWnd::Scene();
    scene.reset = false;
    scene.scrollPos = static_cast<float>(tk::ScreenWidth());
  }
  // The fairy exists as after the log-in screen, so that the screen's hint steps show.
  CSelectCharWndQ* OpenSelect() {
    GetFairy();
    root_->Msg(kCmdStageSelectChar, 0, 0);
    PassScroll();
    return Select();
  }
  CSelectCharWndQ* Select() const { return static_cast<CSelectCharWndQ*>(root_->m_pSelectCharWnd); }
  POINT SlotAt(int i) const {
    const CCharWndQ* slot = Select()->GetSlotWnd(i);
    const CCharPanelQPlus* upper = Select()->GetPanelPlus();
    return {slot->m_nX - upper->m_nX, slot->m_nY - upper->m_nY};
  }
  std::vector<tagMsgBoxInfo> TakeBoxes() {
    return TakeQueuedBoxes();
  }
};

}  // namespace logintest
