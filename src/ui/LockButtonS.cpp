/*
 * Shows one bit of the player's option flags as a button state; a click sends a request for the
 * opposite value, and drawing follows the record.
 */
#include "ui/LockButtonS.h"

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "net/GameControl.h"

IMPLEMENT_TAGCLASS(CCtrlLockButtonS, CCtrlButtonS)

bool CCtrlLockButtonS::IsBitSet() const {
  return g_pSelfData != nullptr && (g_pSelfData->OwnRecord().optionFlags >> (m_nBit & 31) & 1u) != 0;
}

bool CCtrlLockButtonS::Create(CControl* parent, int x, int y, int skin, int bit) {
  TRACE_SCOPE("CCtrlLockButtonS::Create");
  m_nBit = bit & 31;
  const bool created = CCtrlButtonS::Create(parent, x, y, skin, 2);
  SetState(IsBitSet() ? 1 : 0);
  return created;
}

void CCtrlLockButtonS::OnDraw() {
  const int state = IsBitSet() ? 1 : 0;
  if (GetState() != state) SetState(state);
}

bool CCtrlLockButtonS::OnClick(int index) {
  TRACE_SCOPE("CCtrlLockButtonS::OnClick");
  // The state from before the click is put back, so the button does not change until the record's
  // bit does.
  const int state = GetState();
  const bool handled = CCtrlButtonS::OnClick(index);
  SetState(state);
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Lock(IsBitSet() ? 0 : 1, static_cast<DWORD>(m_nBit));
  return handled;
}
