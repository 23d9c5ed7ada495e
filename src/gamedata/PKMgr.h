// The arena manager's state tests on a PK-state byte of a character record: whether the byte
// marks a fighting state and whether it marks an arena. The arena lists, scores and matches
// join this class when the arena windows are built.
#pragma once

class CPKMgr {
 public:
  // States 5, 7 and 8 (open fighting) and 20-23 (arenas).
  static bool IsPKState(int state) { return state == 5 || state == 7 || state == 8 || IsArenaState(state); }
  static bool IsArenaState(int state) { return state >= 20 && state <= 23; }
  // The name of an arena job (0 "不限" to 4 "牧师"); null for any other number.
  static const char* GetJobName(int job) {
    static constexpr const char* kNames[] = {"不限", "战士", "法师", "猎人", "牧师"};
    return job >= 0 && job < 5 ? kNames[job] : nullptr;
  }
};
