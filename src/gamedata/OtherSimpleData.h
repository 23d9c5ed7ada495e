// Small pieces of client state that the game-data object keeps with built-in defaults: the 27
// emotions and 9 body actions with the level each needs, the ten Ctrl quick keys that bind
// emotions (stored in the settings file as "CtrlKey0" to "CtrlKey9"), the current server's
// name, the area, small map, offline message and quest fields, the team member list, the
// announcement line and three default colour tables that the world view reads.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Types.h"

// An emotion or action: its code, the quick-key slot bound to it (-1 none), its name and the
// level the own character needs for it.
struct EmotionEntry {
  uint16_t code = 0;
  int32_t slot = -1;
  std::string name;
  int32_t level = 0;
};

class COtherSimpleData {
 public:
  static constexpr int kEmotionCount = 27;
  static constexpr int kActionCount = 9;
  static constexpr int kSlotCount = 10;

  // Sets the defaults and loads the ten quick keys from the settings file.
  COtherSimpleData();
  // Stores the quick keys back when a binding changed since they were loaded.
  ~COtherSimpleData();
  COtherSimpleData(const COtherSimpleData&) = delete;
  COtherSimpleData& operator=(const COtherSimpleData&) = delete;

  // Map change and reset: the small-map id goes to 0 and both lists are rebuilt; the quick-key
  // bindings stay.
  void Clear();
  // Empties the team member names and releases their storage (entering a map, leaving the game).
  void ClearTeamMemberNames() { std::vector<std::string>().swap(m_teamMemberNames); }

  // Binds Ctrl slot 0-9 to emotion 0-26, or unbinds it with -1; anything else changes nothing.
  // An emotion keeps at most one slot: binding it again moves it.
  void SetActionKey(int slot, int emotion);
  // The emotion of slot 0-9, or -1 (also outside 0-9).
  int GetFaceKey(int slot) const;
  // The action-table slot, or -1 outside 0-9 (no operation of the client binds actions).
  int GetActionKey(int slot) const;
  // The quick keys again from the settings file.
  void LoadKeys();
  void SaveKeys() const;

  const std::vector<EmotionEntry>& GetEmotions() const { return m_emotions; }
  const std::vector<EmotionEntry>& GetActions() const { return m_actions; }

  // Colour tables A and C give 0 outside 0-15, B outside 0-31.
  static DWORD ColorA(int index);
  static DWORD ColorB(int index);
  static DWORD ColorC(int index);

  // The current server's name ("未知服务器" until the log-in protocol names one).
  std::string m_strServerName;
  std::string m_strAreaName;
  int m_nAreaId = 0;
  int m_nSmallMapId = 0;
  // The tick at which the current map's name arrived.
  DWORD m_dwMapEntryTick = 0;
  // The offline private message.
  std::string m_strOfflineName;
  std::string m_strOfflineText;
  bool m_bOfflineSent = false;
  bool m_bOfflineLeaveWord = false;
  // The tick of the last fall of the forge-experience percentage.
  DWORD m_dwForgeFallTick = 0;
  // The current quest and the two quest values; the result word of a quest stop ("成功",
  // "失败" or another text of four bytes) and its low half as the quest id.
  int m_nQuestId = 0;
  std::string m_strQuestResult;
  std::string m_strQuestText;
  int m_nQuestValues[2] = {};
  std::string m_strQuestText2;
  // The names of the own team's members, copied from the game data's team list after each team
  // message; the panels' team size and the team window read them. Entering a map, logging out
  // and the session reset empty them, while the team list keeps its records until the next team
  // message.
  std::vector<std::string> m_teamMemberNames;
  // The two stored announcement texts that make the announcement line.
  std::string m_strAnnounce[2];

 private:
  void BuildLists();

  std::vector<EmotionEntry> m_emotions;
  std::vector<EmotionEntry> m_actions;
  std::array<int, kSlotCount> m_faceKeys{};
  std::array<int, kSlotCount> m_actionKeys{};
  // The bindings as loaded; the destructor writes only when they changed.
};
