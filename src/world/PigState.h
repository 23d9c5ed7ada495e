// The companion pig's state as the server last sent it: the 75-byte pig record (level and
// state in byte 0, option bits in byte 1, the current value at 16), the size class of its
// level, the open-request flag the pig windows set, and the automatic care the option bits
// ask for when a record arrives: feeding below half the level's maximum and repairing worn
// items below 450 durability with the repair liquid.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "platform/Types.h"

class CPigState {
 public:
  static constexpr std::size_t kRecordSize = 75;
  static constexpr int kLevels = 24;
  static constexpr int kPigWnd = 4386;
  static constexpr int kFood = 2372;
  static constexpr int kSmallFood = 2366;
  static constexpr int kSmallFoodLevels = 4;  // the small food only below this level
  static constexpr int kPigSlot = 16;
  static constexpr WORD kRepairBelow = 450;

  CPigState();

  // The message body (its length is the message length - 12); more than 75 bytes are cut.
  void SetPigData(const BYTE* body, std::size_t length);
  // After an item-move result: with no pig worn the pig window closes and the record clears.
  void Reset();
  void ClearList();

  int GetLevel() const { return m_record[0] & 0x0F; }
  int GetState() const { return m_record[0] >> 4; }
  BYTE GetOptions() const { return m_record[1]; }
  WORD GetValue() const;
  int GetSizeClass() const { return m_nSizeClass; }
  bool HasRecord() const { return m_bReceived; }
  const std::array<BYTE, kRecordSize>& GetRecord() const { return m_record; }
  void RequestOpen() { m_bOpenRequest = true; }
  bool IsOpenRequested() const { return m_bOpenRequest; }
  int GetMaximum(int level) const { return m_maximums[static_cast<std::size_t>(level & 0x0F)]; }

 private:
  void Feed();
  void Repair();

  std::array<BYTE, kRecordSize> m_record{};
  std::array<int, kLevels> m_maximums;
  int m_nSizeClass = 0;
  bool m_bOpenRequest = false;
  std::vector<DWORD> m_list;
  bool m_bReceived = false;
};

CPigState& GetPigState();
