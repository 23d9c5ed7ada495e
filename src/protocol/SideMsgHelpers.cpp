/*
 * Answers whether an on-demand window is open: a missing or null slot means no.
 */
#include "protocol/SideMsgHelpers.h"

#include "mainwnd/MainWnd.h"

namespace protocol {

bool IsAutoWndOpen(int id) {
  if (g_pMainWnd == nullptr) return false;
  CCtrlWindowSAuto** slot = g_pMainWnd->FindAutoWndSlot(id);
  return slot != nullptr && *slot != nullptr;
}

}  // namespace protocol
