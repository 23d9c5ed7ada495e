// Another character on the map (player, monster, NPC, pet), as the registry of the map holds
// it: its id, the head-talk lines shown above its figure and the value of the board it holds up.
#pragma once

#include <cstddef>

#include "platform/Types.h"

class CSimpleCharacter {
 public:
  static constexpr int kTalkLines = 3;
  static constexpr std::size_t kTalkLineBytes = 42;  // 41 bytes and the terminator

  explicit CSimpleCharacter(int id) : m_nId(id) {}

  int GetId() const { return m_nId; }
  // Stores head-talk line 0-2, cut on a character boundary to fit its 41 bytes; line 0
  // stamps the talk tick.
  void SetTalk(int line, const char* text);
  const char* GetTalk(int line) const;
  DWORD GetTalkTick() const { return m_dwTalkTick; }

  // The board value of the board the character holds up.
  DWORD m_dwBoardValue = 0;

 private:
  int m_nId;
  char m_talk[kTalkLines][kTalkLineBytes] = {};
  DWORD m_dwTalkTick = 0;
};
