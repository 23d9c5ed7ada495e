// The companion pig's state as the server last sent it: the 75-byte pig record (level and
// status in byte 0, switches in byte 1, growth, coins, satiety, conversion rates), the stage of
// its level that picks its pictures, the open-request flag the monitor sets, the three warning
// switches the monitor turns off once shown, and the automatic care the switches ask for when a
// record arrives: feeding below half the level's satiety capacity and repairing worn items
// below 450 durability with the repair liquid, one request per piece until its answer shows.
// Feeding uses at most one food per record: the next food waits for the satiety the server
// answers with.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "gamedata/GoodRecord.h"
#include "platform/Types.h"

class CPigState {
 public:
  static constexpr std::size_t kRecordSize = 75;
  static constexpr int kLevelCount = 12;
  static constexpr int kLevels = 2 * kLevelCount;
  static constexpr int kPigWnd = 4386;
  static constexpr int kFood = 2372;
  static constexpr int kSmallFood = 2366;
  static constexpr int kSmallFoodLevels = 4;  // the small food only below this level
  static constexpr int kPigSlot = 16;
  static constexpr WORD kRepairBelow = 450;
  static constexpr int kStatusCount = 7;
  static constexpr BYTE kAutoFeed = 0x01;
  static constexpr BYTE kAutoRepair = 0x40;
  enum Warning : int { kNearHungry = 0, kHungry, kGrowth, kWarningCount };
  enum Coin : int { kExpCoin = 0, kSkillCoin, kMysteryCoin, kCoinCount };

  CPigState();

  // The message body (its length is the message length - 12); more than 75 bytes are cut, a
  // shorter body overwrites only its own length.
  void SetPigData(const BYTE* body, std::size_t length);
  // After an item-move result: with no pig worn the pig window closes and the record clears.
  void Reset();
  void ClearList();

  int GetLevel() const { return m_record[0] & 0x0F; }
  int GetState() const { return m_record[0] >> 4; }
  BYTE GetStateByte() const { return m_record[0]; }
  BYTE GetOptions() const { return m_record[1]; }
  WORD GetValue() const;  // satiety
  DWORD GetGrowth() const { return Dword(4); }
  DWORD GetExpCoinNumber() const { return Dword(8); }
  int GetCoinPercent(int coin) const;
  WORD GetRate() const;
  DWORD GetCoinExp() const { return Dword(20); }
  // The conversion rate the pig can use at level i (0-11), 0 ends the list.
  DWORD GetRateAt(int i) const { return i >= 0 && i < kLevelCount ? Dword(27 + 4 * static_cast<std::size_t>(i)) : 0; }
  int GetSizeClass() const { return m_nSizeClass; }
  bool HasRecord() const { return m_bReceived; }
  const std::array<BYTE, kRecordSize>& GetRecord() const { return m_record; }
  void RequestOpen() { m_bOpenRequest = true; }
  bool IsOpenRequested() const { return m_bOpenRequest; }
  // Satiety capacity and growth to the next level; a level above 11 reads level 11's.
  int GetMaximum(int level) const { return m_maximums[static_cast<std::size_t>(ClampLevel(level))]; }
  int GetGrowthNeeded(int level) const {
    return m_maximums[static_cast<std::size_t>(kLevelCount + ClampLevel(level))];
  }
  float GetSatietyFraction() const { return static_cast<float>(GetValue()) / static_cast<float>(GetMaximum(GetLevel())); }
  float GetGrowthFraction() const {
    return static_cast<float>(GetGrowth()) / static_cast<float>(GetGrowthNeeded(GetLevel()));
  }
  // The status name, empty above 6.
  static const char* StatusName(int status);

  // The warnings the monitor shows once each until the next map change.
  void SetWarnings() { m_warnings.fill(true); }
  bool IsWarningOn(int warning) const { return warning >= 0 && warning < kWarningCount && m_warnings[static_cast<std::size_t>(warning)]; }
  void SetWarningOff(int warning) {
    if (warning >= 0 && warning < kWarningCount) m_warnings[static_cast<std::size_t>(warning)] = false;
  }

  // The care rules; the monitor runs them on its timers as well. Feeding uses one food per
  // record at most; repair without liquid tells so only when asked to.
  void Feed();
  void Repair(bool notify);
  // Uses the first bag good of an item type; false when there is none or the use is refused.
  static bool UseFood(int type);

 private:
  static bool IsWorn(const GoodWire& wire) { return wire.id != 0 && wire.Dura < kRepairBelow; }
  void ForgetAnsweredRepairs(const CGoodRecord* worn, int slots);
  static int ClampLevel(int level) { return level < 0 ? 0 : level >= kLevelCount ? kLevelCount - 1 : level; }
  DWORD Dword(std::size_t offset) const;

  std::array<BYTE, kRecordSize> m_record{};
  std::array<int, kLevels> m_maximums;
  std::array<bool, kWarningCount> m_warnings{true, true, true};
  int m_nSizeClass = 0;
  bool m_bOpenRequest = false;
  bool m_bFedSinceRecord = false;
  std::vector<DWORD> m_list;
  // The worn pieces whose repair request waits for its answer.
  std::vector<DWORD> m_repairsSent;
  bool m_bReceived = false;
};

CPigState& GetPigState();
