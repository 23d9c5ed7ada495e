// What the client knows of the house shown: the house record filled from the house-property
// items of house replies 3, 5 and 7, the popularity list of reply 44, and the house the entry
// window is about.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/GoodRecord.h"
#include "platform/Types.h"

class CHomeDetailMgr {
 public:
  static constexpr int kPropSlots = 4;
  static constexpr int kWishSlots = 3;
  static constexpr int kLastTag = 56;

  // The house record, tag by tag (tags 22-24 carry nothing).
  class CHomeProperty {
   public:
    void Clear();
    void ParseData(const char* body, std::size_t length);
    const CGoodRecord* GetPropGood(int slot) const;
    static const char* PrivacyName(int value);
    DWORD SolarAvailable() const { return std::min<DWORD>(solarToday, solar); }
    DWORD WishUnitEnergy(int slot) const { return wishUnitEnergy[ClampSlot(slot)]; }
    DWORD WishBaseEnergy(int slot) const { return wishBaseEnergy[ClampSlot(slot)]; }

    DWORD houseId = 0;          // 0
    std::string name;           // 1
    std::string owner;          // 2
    std::string intro;          // 3
    DWORD value4 = 0;           // 4
    BYTE privacy = 0;           // 5
    std::array<CGoodRecord, kPropSlots> props;  // 6-9
    DWORD value10 = 0;
    DWORD value11 = 0;
    BYTE value12 = 0;
    DWORD energy = 0;           // 13
    BYTE lights = 0;            // 14
    DWORD solar = 0;            // 15
    BYTE powerSwitch = 0;       // 16
    WORD exchangeLeft = 0;      // 17
    WORD exchangeMax = 0;       // 18
    DWORD energyMax = 0;        // 19
    DWORD value20 = 0;
    WORD solarToday = 0;        // 21
    BYTE visitorsWish = 0;      // 25
    BYTE wishLevel = 0;         // 26
    DWORD wishFee = 0;          // 27
    DWORD wishFees = 0;         // 28
    std::array<WORD, kWishSlots> wishIds{};  // 29
    BYTE wishCount = 0;
    DWORD fengShui = 0;         // 30
    BYTE keepOffline = 0;       // 31
    DWORD value32 = 0;
    BYTE figure = 0;            // 33
    std::array<DWORD, kWishSlots> wishUnitEnergy{};  // 34
    std::array<BYTE, kWishSlots> wishIcon{};         // 35
    BYTE passwordSet = 0;       // 36
    DWORD darkEnergy = 0;       // 37
    DWORD board = 0;            // 38
    DWORD gateEnergy = 0;       // 39
    std::array<DWORD, 4> popularity{};      // 40-43
    BYTE candyReward = 0;       // 44
    std::array<DWORD, 3> popularityMore{};  // 45-47
    WORD recommendedGrade = 0;  // 48
    BYTE ownerFemale = 0;       // 49
    std::string spouse;         // 50
    BYTE hasSpouse = 0;         // 51
    DWORD wishEnergy = 0;       // 52
    DWORD wishFeeMax = 0;       // 53
    std::array<DWORD, kWishSlots> wishBaseEnergy{};  // 54
    DWORD blessOil = 0;         // 55
    DWORD blessOilNeeded = 0;   // 56

   private:
    static int ClampSlot(int slot) { return slot < 0 ? 0 : slot > kWishSlots - 1 ? kWishSlots - 1 : slot; }
    void Store(int tag, const char* data, std::size_t length);
  };

  struct PopEntry {
    std::string text;
    WORD value16 = 0;
    DWORD value32 = 0;
  };

  // The popularity list; the caller empties it first.
  class CPopRandProperty {
   public:
    void Clear() { m_entries.clear(); }
    void ParseRecord(const char* body, std::size_t length);
    const PopEntry* GetEntry(int index) const;
    int Count() const { return static_cast<int>(m_entries.size()); }

   private:
    std::vector<PopEntry> m_entries;
  };

  CHomeProperty& Property() { return m_property; }
  const CHomeProperty& Property() const { return m_property; }
  CPopRandProperty& Popularity() { return m_popularity; }
  // The popularity list of a reply, in place of the one before.
  void ReadPopularity(const char* body, std::size_t length);
  // The board the web page shows is the player's own house, which stands out and whose record
  // is the current one: house operation 11 asks for its update.
  void RequestOwnHouseUpdate(std::int32_t board) const;
  const CGoodRecord* GetPropGood(int slot) const { return m_property.GetPropGood(slot); }
  void SetEntryHouseId(DWORD id) { m_entryHouseId = id; }
  DWORD GetEntryHouseId() const { return m_entryHouseId; }

 private:
  CHomeProperty m_property;
  CPopRandProperty m_popularity;
  DWORD m_entryHouseId = 0;
};

extern CHomeDetailMgr g_HomeDetailMgr;

// The property of the house the house windows show.
inline CHomeDetailMgr::CHomeProperty& House() { return g_HomeDetailMgr.Property(); }
