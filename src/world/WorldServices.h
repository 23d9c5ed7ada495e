// What the characters, the registry and the world view ask of managers that stand beside them
// on the subsystem floor or are built later: the effects, the own-character helper, the
// hands-free assistant, the messenger bridge, the wardrobe and cottage windows, the chat log
// and the request builders of the game connection. Each manager fills its slots at start-up;
// an empty slot skips the call (and answers the slot type's empty value) with one debug line
// the first time.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "platform/Types.h"

struct WorldServices {
  // Effects: the running shows of a character whose magic kinds are in a state word end.
  std::function<void(DWORD id, DWORD state)> endShowsOf;
  // Effects: an effect created on the view from one character to another; number is shown by
  // number effects, raise lifts the effect by that many pixels.
  std::function<void(int effect, DWORD fromId, DWORD toId, int number, int raise)> createMagicOnView;

  // Messenger bridge: the own tile, another player's tile, a player leaving the map, a
  // character killed by the own character.
  std::function<void(const char* mapName, const char* mapFile, int x, int y)> keboMoveto;
  std::function<void(const char* name, const char* mapName, const char* mapFile, int x, int y)> keboOtherMoveto;
  std::function<void(const char* name)> keboSomeOneDisappear;
  std::function<void(DWORD id)> keboSomeOneDead;
  // Social: the party role of a name (0 when it is not in the party).
  std::function<int(const char* name)> getTeamMemberRole;

  // Own-character helper: the free-alarm check, the marble count refresh, the timed-status
  // stamps 0-5, and the automatic-marble review after a patch (level changed, class changed
  // to the given class, count changed): it switches automatic use off with its notice or uses
  // the next marble.
  std::function<void(int)> freeAlarmCheck;
  std::function<void()> marbleRefresh;
  std::function<void(int status)> stampTimedStatus;
  std::function<void(bool levelChanged, bool classChanged, bool countChanged)> reviewAutoMarble;

  // Hands-free assistant: settings read again for a new character name; state bit 0 of the
  // settings handled after a full record (flag 0 switched off, bit cleared); who hit the own
  // character; a character the own character killed.
  std::function<void(const char* characterName)> reloadHandsFreeSettings;
  std::function<void()> clearHandsFreeStateBit0;
  std::function<void(DWORD attackerId)> handsFreeHitBy;
  std::function<void(DWORD victimId)> handsFreeKilled;

  // Windows beside the world view: the wardrobe's figure refresh (skipped while it is busy),
  // the cottage window's privacy refresh, the skill-100 cast of the magic-house gate.
  std::function<void()> wardrobeRefreshFigure;
  std::function<void()> cottagePrivacyRefresh;
  std::function<void()> castMagicHouseSkill;
  // Chat log: a system notice of a type.
  std::function<void(const char* text, int type)> showChatNotice;

  // Requests of the game connection: the pet extension request, a face action (action,
  // direction), and the two leave reports 69 and 75 sent at most once per stay in a map.
  std::function<void()> sendPetExtension;
  std::function<void(int action, int direction)> sendFaceAction;
  std::function<void()> sendLeaveReports;
  // The feedback upload of error reports (the web form of the feedback service by default).
  std::function<bool(const char* text)> postFeedback;
};

// The one set of services of the process.
WorldServices& GetWorldServices();

// Reports an empty slot once per slot.
void ReportEmptyWorldService(const void* slot, const char* name);

// Calls a slot; an empty slot answers the result type's empty value.
template <typename R, typename... Params, typename... Args>
R CallWorldService(std::function<R(Params...)> WorldServices::*slot, const char* name, Args&&... args) {
  const auto& function = GetWorldServices().*slot;
  if (!function) {
    ReportEmptyWorldService(&function, name);
    if constexpr (std::is_void_v<R>) return;
    else return R{};
  }
  return function(std::forward<Args>(args)...);
}
