// The player's own character: the 388-byte record that the game server sends whole, with the
// client-side flags that the entry into the world and the log-out read. One instance lives in
// the own-player block (CSelfData) from start-up to exit.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/Types.h"

class CCharacter {
 public:
  static constexpr std::size_t kRecordSize = 388;
  // Byte offsets of the record fields read here.
  static constexpr std::size_t kLevelOffset = 6;
  static constexpr std::size_t kFlagsOffset = 256;        // first flags word
  static constexpr std::size_t kStatusMask1Offset = 268;  // second flags word, extended status 1-31
  static constexpr std::size_t kStatusMask2Offset = 292;  // extended status 32-63

  // Copies at most the record's size; the rest of the record keeps its bytes.
  void SetRecord(const void* data, std::size_t length);
  // Empties the record and the client-side flags (session reset).
  void Clear();

  const BYTE* GetRecord() const { return m_record; }
  BYTE GetLevel() const { return m_record[kLevelOffset]; }
  DWORD GetFlags() const { return ReadWord(kFlagsOffset); }
  DWORD GetFlags2() const { return ReadWord(kStatusMask1Offset); }
  // Extended status flag n: false for n <= 0, bit n-1 of the first mask for 1-31, bit n-32 of
  // the second mask from 32 (above 63: false).
  bool TestStatusEx(int n) const;

  // While set, the frame loop leaves the main input queued.
  int m_nInputHold = 0;
  // Set by a kick-out that asks for a restart after log-out.
  int m_nRestartAfterLogout = 0;

 private:
  DWORD ReadWord(std::size_t offset) const;

  BYTE m_record[kRecordSize] = {};
};
