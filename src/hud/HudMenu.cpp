/*
 * Builds menu items and publishes them as one menu. The items and flags are set between BeginMenu
 * and EndMenu, before the root is told to open it.
 */
#include "hud/HudMenu.h"

#include <cstring>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "hud/HudRoot.h"

MenuItem HudMenuItem(int command, int value, void* object, const char* text) {
  MenuItem item;
  item.command = command;
  item.value = value;
  item.object = object;
  // Leaves the last byte of the buffer out of the copied text.
  const std::size_t length = GbkFitLength(text, MenuItem::kTextSize - 1);
  std::memcpy(item.text, text, length);
  return item;
}

void OpenHudMenu(const std::vector<MenuItem>& items, LPARAM extra) {
  TRACE_SCOPE("OpenHudMenu");
  if (g_pControl == nullptr) return;
  g_MenuManager.BeginMenu();
  for (const MenuItem& item : items) g_MenuManager.AddItem(item);
  g_MenuManager.m_bAbove = 0;
  g_MenuManager.m_bTakeFocus = 1;
  g_MenuManager.EndMenu();
  g_pControl->Msg(kNtPopupMenu, 1, extra);
}
