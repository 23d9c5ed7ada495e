// The volcano island as the server pushes it: the island state (soul-gem gauges, the altar's
// schedule, the wave and wizard count-downs, the revive coins carried and the altar reward's
// ranking, items, opened bags and chooser), the protection state of each party member, and
// the sixteen dialog scripts of "../data/help/volcano". The event's windows read all three.
// UI thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/XmlObj.h"
#include "platform/Types.h"

// The package of the item pictures the island's windows show, and the revive coin they offer.
inline constexpr int kTemplatePack = 52;
inline constexpr int kReviveCoin = 3121;

// One party member in the altar reward's ranking; `shown` is where the rising number stands.
struct VolcanoRankRow {
  std::string name;
  std::uint32_t exp = 0;
  std::uint32_t shown = 0;
};

struct VolcanoRewardPair {
  WORD item = 0;
  WORD count = 0;
};

class CVolcanoIslandMgr {
 public:
  static constexpr int kRewardPairs = 3;
  static constexpr int kBagCount = 10;
  static constexpr std::size_t kLooksBytes = 12;

  CVolcanoIslandMgr();

  // Decodes a property stream (TLV items) into the fields; gauges that changed refresh the
  // monster window's tips, a new wave flashes the wizard.
  void ParseProperty(const char* body, std::size_t length);
  // Clears the reward data and opens the choice (the 30 seconds start now).
  void Reset();
  // Zeroes the counters of tags 1-16 and the revive coins (log-out, character change).
  void ClearCounters();
  bool VolcanoStateFlag5() const { return m_byFlag5 != 0; }
  bool VolcanoStateFlag6() const { return m_byFlag6 != 0; }
  // Flag 5 or 6 by its tag; false for any other.
  bool StateFlag(int flag) const { return flag == 5 ? VolcanoStateFlag5() : flag == 6 && VolcanoStateFlag6(); }
  // Whole seconds left of count-down 0 (altar opening), 1 (altar open) or 2 (next wave).
  int GetRemainSeconds(int index) const;
  bool IsAltarOpen() const;
  // Recounts the revive coins in the bag and on the mouse.
  void CountItemsOfKind268();
  // The chooser picked a bag: the three-second count-down starts with the clover mode.
  void StartBagChoice(int mode);
  bool IsBagOpened(int bag) const;

  // ---- Fields, in the order the stream's tags name them ----
  std::uint32_t m_dwPersonalExp = 0;
  std::uint32_t m_dwPersonalCapacity = 0;
  std::uint32_t m_dwAltarExp = 0;
  std::uint32_t m_dwAltarCapacity = 0;
  BYTE m_byFlag5 = 0;
  BYTE m_byFlag6 = 0;
  std::uint32_t m_dwAltarDelay = 0;
  std::uint32_t m_dwAltarClosedPeriod = 0;
  std::uint32_t m_dwAltarOpenTime = 0;
  std::uint32_t m_dwValue10 = 0;  // stored, not read
  BYTE m_byValue11 = 0;           // stored, not read
  BYTE m_byWave = 0;
  std::uint32_t m_dwAttackDelay = 0;
  BYTE m_byMonHidden = 0;
  BYTE m_byCountDownMode = 0;
  BYTE m_byWizardMagic = 0;
  DWORD m_dwReceipt[3] = {};
  int m_nReviveCoins = 0;
  std::vector<VolcanoRankRow> m_rankRows;
  VolcanoRewardPair m_rewards[kRewardPairs];
  int m_nRewardCursor = 0;
  std::vector<BYTE> m_openedBags;
  BYTE m_chooserLooks[kLooksBytes] = {};
  BYTE m_byChooserBody = 0;
  BYTE m_byChooserSecond = 0;
  std::string m_strChooser;
  BYTE m_byRewardArrived = 0;
  DWORD m_dwRewardTick = 0;
  BYTE m_byAutoChoiceSent = 0;
  BYTE m_byChoiceOpen = 1;
  BYTE m_byChoiceCounting = 0;
  DWORD m_dwChoiceStart = 0;
  BYTE m_byChosenBag = 0;
  int m_nCloverMode = 0;

 private:
  // One item of the stream; true when it changed a gauge.
  bool ApplyTag(WORD type, std::string_view payload);
};

// A party member's protection: state 0 nothing, 1 plain, 2 protected for `seconds` from
// `received`, 3 may be unprotected.
struct VolcanoMemberRecord {
  std::int32_t state = 0;
  std::int32_t seconds = 0;
  DWORD received = 0;
  int RemainSeconds() const;
};

class CVolcanoTeamAdcMgr {
 public:
  // Kinds 1-4 of message 857 for a member of the party; others and strangers change nothing.
  void UpdateTeam(const char* name, int kind, int value);
  const VolcanoMemberRecord* FindMember(const char* name) const;
  // Every member of the game data's party list with a zeroed record.
  void RebuildMembers();
  void ClearMembers() { m_members.clear(); }
  // Where the party window shows a member's entry; false without a party window.
  static bool GetMemberScreenPos(const char* name, int& x, int& y);
  std::size_t MemberCount() const { return m_members.size(); }

  // Non-zero lets the party window show the buttons of protected members.
  int m_nEnable = 1;

 private:
  std::map<std::string, VolcanoMemberRecord> m_members;
};

// The sixteen dialog scripts by index, and one work text built from a server text.
class CVolcanoTextTable : public CXmlObj {
 public:
  static constexpr int kScriptCount = 16;
  static constexpr int kWorkText = 16;
  static constexpr std::size_t kCentreField = 31;
  static const char* const kNames[kScriptCount];

  bool InitChildElement(const TiXmlElement* element) override;
  void Clear() override;

  // Script 0-15, or the work text for 16; null above.
  const char* GetText(int index) const;
  const std::string& GetWorkText() const { return m_work; }
  // Rebuilds the work text: each slash-separated piece centred in 31 bytes (longer pieces as
  // they are); a text without a slash as it is; an empty text changes nothing.
  void BuildCenteredText(std::string_view text);

 private:
  std::string m_texts[kScriptCount];
  std::string m_work;
};

extern CVolcanoIslandMgr g_VolcanoIslandMgr;
extern CVolcanoTeamAdcMgr g_VolcanoTeamAdcMgr;
extern CVolcanoTextTable g_VolcanoTextTable;
