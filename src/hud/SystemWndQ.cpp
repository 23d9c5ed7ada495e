/*
 * Builds the menu's entry buttons from one table and turns clicks on them into commands for the
 * root window. OnCreate fills m_pEntries by entry number, and Msg relies on that, since the slot a
 * click matches is itself the number sent. The menu opens and destroys no child here; it asks the
 * root to do so. The home position taken at creation is what CloseChild later moves back to.
 */
#include "hud/SystemWndQ.h"

#include <new>

#include "core/Trace.h"
#include "hud/HudRoot.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"

IMPLEMENT_TAGCLASS_PARAM(CSystemWndQ, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CSystemWndQ, CSystemWndQ::kSkin)

CSystemWndQ::~CSystemWndQ() { StoreClassState(); }

namespace {

struct EntryPlace {
  int entry;
  int y;
  int buttonType;
};
constexpr int kMenuEntryX = 20;
constexpr EntryPlace kEntries[] = {{CSystemWndQ::kEntrySettings, 31, 151},
                                   {CSystemWndQ::kEntryQuit, 121, 152},
                                   {CSystemWndQ::kEntryUnavailable, 166, 380}};
constexpr int kMenuCloseY = 76;
constexpr int kSystemCloseButtonType = 153;

}  // namespace

// Allocation does not throw, so a failure gives the caller a null pointer.
CCtrlBaseTag* CSystemWndQ::CreateWithParam(std::uintptr_t param) {
  return new (std::nothrow) CSystemWndQ(static_cast<int>(param));
}

void CSystemWndQ::OnCreate() {
  TRACE_SCOPE("CSystemWndQ::OnCreate");
  CCtrlWindowS::OnCreate();
  for (const EntryPlace& place : kEntries) {
    auto* button = new CCtrlButtonS();
    AddControl(button, -1);
    // Entry 0 has a second look that the game switches on (1313).
    button->Create(this, kMenuEntryX, place.y, place.buttonType, place.entry == kEntryUnavailable ? 2 : 1);
    // The slot is the entry number, not the place in kEntries: the table's third row has entry 0
    // and goes to slot 0.
    m_pEntries[place.entry] = button;
  }
  SetCloseButton(kMenuEntryX, kMenuCloseY, kSystemCloseButtonType);
  m_nHomeX = m_nScreenX;
  m_nHomeY = m_nScreenY;
}

CCtrlButtonS* CSystemWndQ::GetEntry(int entry) const {
  return entry >= 0 && entry < 3 ? m_pEntries[entry] : nullptr;
}

bool CSystemWndQ::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CSystemWndQ::Msg");
  if (code == kNtClicked) {
    for (int entry = 0; entry < 3; ++entry) {
      if (m_pEntries[entry] != nullptr && ParamCtrl(second) == m_pEntries[entry]) {
        // Entries send 0 to 2, so they cannot collide with kCloseChild, which is 3.
        RootWndMsg(kCmdSystemChild, static_cast<WPARAM>(entry), 0);
        return true;
      }
    }
  } else if (code == kCmdEntryState) {
    // The command counts as handled even when the button does not exist.
    if (m_pEntries[kEntryUnavailable] != nullptr) m_pEntries[kEntryUnavailable]->SetState(static_cast<int>(first));
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CSystemWndQ::OnClickCloseButton() {
  TRACE_SCOPE("CSystemWndQ::OnClickCloseButton");
  RootWndMsg(kCmdSystemMenu, 0, 0);
}

void CSystemWndQ::CloseChild() {
  TRACE_SCOPE("CSystemWndQ::CloseChild");
  RootWndMsg(kCmdSystemChild, kCloseChild, 0);
  MoveScreen(m_nHomeX, m_nHomeY);
}
