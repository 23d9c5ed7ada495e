#include "quests/QuestWndHelpers.h"

#include "ui/MainWin.h"

namespace questwnd {

void RootCommand(int id, WPARAM first, LPARAM second) {
  if (g_pControl != nullptr) g_pControl->Msg(id, first, second);
}

}  // namespace questwnd
