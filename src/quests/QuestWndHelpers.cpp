#include "quests/QuestWndHelpers.h"

#include "ui/MainWin.h"

namespace questwnd {

}  // namespace questwnd
