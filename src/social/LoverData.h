// The partner model: the dating profile and partner state of a player (CLoverData, a flat
// record of indexed fields), the manager that keeps every record the server sent by player
// name with the own name, the three partner names, the love trees and the search results
// (CLoverDataMgr), and the search request (SearchCondition). UI thread only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/Types.h"
#include "social/LoveTreeData.h"

class CLoverDataMgr;

#pragma pack(push, 1)
struct LoverFields {
  char name[16];
  char text2[32];
  char text3[32];
  char text4[32];
  std::uint32_t value6;
  BYTE sex;  // 0 male, 1 female
  BYTE job;
  BYTE flag10;
  BYTE level;
  char info100[16];
  char info101[32];
  char info102[16];
  char introduction[128];
  char idealPartner[128];
  char info105[32];
  char info106[32];
  char info200[16];
  char info201[16];
  char info202[16];
  char birthday[16];  // YYYYMMDD
  char info204[7][50];  // 204 to 210
  BYTE value11;
  BYTE value12;
  char text300[16];
  std::uint16_t value301;
  std::uint16_t value302;
  std::uint32_t value303;
  std::uint32_t value304;
  std::uint32_t relation;  // 0 darlings, else lovers
  std::uint32_t treeId;
  float forestry;
  std::uint32_t weather;
  std::int16_t water;
  std::int16_t fertiliser;
  std::int16_t insecticide;
  std::uint32_t value7;
};
#pragma pack(pop)

class CLoverData {
 public:
  static constexpr int kFieldLimit = 307;
  static constexpr int kListType = 5;

  CLoverData() = default;

  // Reads this record's run of fields (a type-0 name first). A type-5 record ends the run
  // without being read (false). With an owner, a changed tree id drops the owner's old tree
  // and a changed relation is announced.
  bool InitialData(const BYTE*& cursor, std::size_t& remaining, CLoverDataMgr* owner = nullptr);
  // Reads one value into its member; false when it runs past the remaining bytes.
  bool ReadField(const BYTE*& cursor, std::size_t& remaining, int index, int length);
  // -1 for index 5 or 307 and above; a length below 0 takes the text's own. A length of 0
  // or less (after cutting to the field's width) leaves the field as it was.
  int SetField(int index, const char* text, int length);
  void Clear() { m_fields = LoverFields{}; }
  // Zeroes one field (nothing for a field without width).
  void ClearField(int index);
  // How many bytes a field keeps (0 for an index without a member).
  static int FieldWidth(int index);
  // The text of a field up to its first zero byte; empty for a field without width.
  std::string GetFieldText(int index) const;
  // No registration text (but the birthday) holds anything.
  bool IsInfoEmpty() const;

  // The profile upload (function 0) and the partner request (function 2).
  void PacketAndSendData() const;
  void SendBeYourLover() const;

  LoverFields& Fields() { return m_fields; }
  const LoverFields& Fields() const { return m_fields; }
  std::string GetName() const;

  static const char* GetConstellation(const char* birthday);
  static const char* GetYearProp(const char* birthday);
  static const char* SexText(int sex);
  static const char* JobText(int job);

 private:
  LoverFields m_fields{};
};

class CLoverDataMgr {
 public:
  static constexpr int kSearchKinds = 4;
  static constexpr int kPartnerSlots = 3;
  static constexpr WORD kDefaultPageSize = 6;
  static constexpr int kReminderCommand = 853;
  static constexpr int kReminderPage = 6;
  static constexpr int kSecondPassCommand = 3084;

  CLoverDataMgr() = default;

  // Partner records and the partner list (function 0 of message 1096).
  bool InitialData(const BYTE* body, std::size_t length);
  // Search results of a kind (function 1).
  bool AddSearchData(int kind, const BYTE* body, std::size_t length);
  // The love trees of message 1097.
  bool InitialTreeData(const BYTE* body, std::size_t length);

  CLoverData* FindLover(const char* name);
  CLoverData* FindLoverData(const std::string& name);
  CLoveTreeData* GetTree(int slot);
  CLoveTreeData* FindTree(std::uint32_t id);
  void RemoveTree(std::uint32_t id) { m_trees.erase(id); }
  // Whether the name is one of the three partners.
  bool IsPartner(const char* name) const;
  void OnAddLover(const char* name);
  void OnDeleteLover(const char* name);
  void ClearSearchData(int kind);
  void Clear();

  const std::string& GetName(int slot) const { return m_names.at(static_cast<std::size_t>(slot)); }
  const std::vector<CLoverData>& GetSearchList(int kind) const { return m_search.at(static_cast<std::size_t>(kind)); }
  // Row r of the current page of a kind; null outside.
  const CLoverData* GetSearchRow(int kind, int row) const;
  bool IsReceived() const { return m_bReceived; }
  std::size_t GetRecordCount() const { return m_records.size(); }

 private:
  enum class Event { kUnchanged, kAdded, kRemoved };
  struct PartnerEvent {
    std::string name;
    Event kind;
  };

  static std::vector<std::string> ReadPartnerList(const BYTE* value, std::size_t length);
  void ApplyPartnerList(const std::vector<std::string>& listed, std::vector<PartnerEvent>& events);
  bool WantsReminder() const;

  std::map<std::string, CLoverData> m_records;
  std::array<std::string, kPartnerSlots + 1> m_names;
  std::map<std::uint32_t, CLoveTreeData> m_trees;
  std::array<std::vector<CLoverData>, kSearchKinds> m_search;
  std::array<WORD, kSearchKinds> m_pageSize{kDefaultPageSize, kDefaultPageSize, kDefaultPageSize, kDefaultPageSize};
  std::array<WORD, kSearchKinds> m_page{};
  bool m_bReceived = false;
};

// The request record of a profile search.
struct SearchCondition {
  static constexpr WORD kFullRange = 0x6301;  // 1 to 99
  static constexpr WORD kNoRange = 0x6464;
  static constexpr WORD kAnyConstellation = 0xFFFF;

  std::uint32_t key = 0;  // the start in the server's result order
  BYTE byte1 = 0;
  BYTE sex = 3;     // 1 male, 2 female, 3 any
  BYTE online = 3;  // 1 online, 2 offline, 3 any
  WORD ageRange = 0;
  WORD constellations = kAnyConstellation;
  std::string textA;  // the area
  WORD range7 = kFullRange;  // range A
  WORD range8 = kFullRange;  // range B
  std::string playerName;
  BYTE byte10 = 0;
  BYTE byte11 = 0;
  WORD value12 = 0;

  // The defaults again, but for the start and the online state.
  void Reset();
  // The request body; the two texts are cut on a character boundary so that the request
  // fits the 1024-byte request area.
  std::string BuildBody() const;
  // Stores the key and sends the search (function 1 or 3).
  void PacketAndSendSearch(int function, std::uint32_t requestKey);

  // What the search pages' choices mean: "男" 1, "女" 2, else 3; an age range from two bounds
  // ("不限" counts 0, a maximum of 0 becomes 99); the mask of a constellation choice from its
  // first two bytes (0 any); a range from two picks, 0x6464 unless both are numbers.
  static BYTE SexOf(const std::string& text);
  static WORD AgeRangeOf(const std::string& minimum, const std::string& maximum);
  static WORD ConstellationMaskOf(const std::string& choice);
  static WORD RangeOf(const std::string& minimum, const std::string& maximum);
};

extern CLoverDataMgr g_LoverDataMgr;
