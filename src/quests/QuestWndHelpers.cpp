/*
 * Reads settings through a zeroed buffer, so a key that yields nothing gives an empty text.
 */
#include "quests/QuestWndHelpers.h"

#include "core/Settings.h"

namespace questwnd {

namespace {

constexpr std::size_t kSettingBytes = 256;

}  // namespace

std::string Setting(const char* key) {
  char value[kSettingBytes] = {};
  GetGameConfigString(key, value, sizeof value, "");
  return value;
}

}  // namespace questwnd
