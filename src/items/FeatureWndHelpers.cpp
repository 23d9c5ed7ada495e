/*
 * Answers yes-or-no and lookup questions for windows from the global main window, the own
 * character's data and the item packs, and queues one command for the root window. The global
 * pointers are tested for null first, and the answer is then false, 0 or null, so a caller can ask
 * before they are set.
 */
#include "items/FeatureWndHelpers.h"

#include "gamedata/DataBlocks.h"
#include "items/CtrlGoodIcon.h"
#include "mainwnd/MainWnd.h"
#include "ui/Control.h"
#include "ui/MainWin.h"
#include "ui/ToolkitServices.h"
#include "ui/WindowSAuto.h"
#include "world/Character.h"

namespace feature {

bool IsClick(int code, LPARAM second, const CControl* control) {
  return code == kNtClicked && control != nullptr && ParamCtrl(second) == control;
}

POINT PointerIn(const CControl& window) {
  // Without a root window the point lies far off, so PointerInRect misses ordinary rectangles.
  if (window.m_pRootWnd == nullptr) return {-10000, -10000};
  return {window.m_pRootWnd->m_nPointerX - window.m_nScreenX, window.m_pRootWnd->m_nPointerY - window.m_nScreenY};
}

bool PointerInRect(const CControl& window, int x, int y, int width, int height) {
  const POINT p = PointerIn(window);
  // Half open: x 10 with width 20 accepts 10 to 29, so two adjoining rectangles cannot both hold
  // the pointer.
  return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
}

bool IsAutoWndOpen(int id) {
  if (g_pMainWnd == nullptr) return false;
  CCtrlWindowSAuto** slot = g_pMainWnd->FindAutoWndSlot(id);
  return slot != nullptr && *slot != nullptr;
}

void RootLater(int id, WPARAM first, LPARAM second) { PushFrameMsg(id, first, second, nullptr); }

DWORD OwnId() { return g_pSelfData != nullptr ? g_pSelfData->m_character.m_record.id : 0; }

const CharacterRecord* OwnRecord() { return g_pSelfData != nullptr ? &g_pSelfData->m_character.m_record : nullptr; }

const CGoodRecord* WornGood(int slot) {
  const CGoodRecord* worn = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackEquip);
  if (worn == nullptr || slot < 0 || slot >= CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackEquip)) return nullptr;
  return worn[slot].IsEmpty() ? nullptr : &worn[slot];
}

}  // namespace feature
