/*
 * Keeps one hook table, constructed on the first call, whoever asks first.
 */
#include "gamedata/ChatAnswers.h"

ChatAnswerHooks& ChatAnswers() {
  static ChatAnswerHooks hooks;
  return hooks;
}
MAKE_HOOK_TABLE_AT_START(ChatAnswers)
