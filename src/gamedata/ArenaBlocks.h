// The arena lists as the server sends them: a field stream of small tagged fields (one byte of
// payload length L, one tag byte, one extra byte, then L payload bytes), in which one tag opens
// a new record. The stream blocks turn the fields into typed records (players and arenas,
// squads, member scores, contest rooms), keep them in lists and sort them by a column.
//
// A field whose head or payload runs past the bytes that remain ends the stream unread; a
// numeric field shorter than its width reads only its L bytes, zero-extended.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/TagClass.h"
#include "platform/Types.h"

// Field tags of the records.
namespace arena_tag {
inline constexpr int kLevel = 1;
inline constexpr int kName = 2;
inline constexpr int kSecondLine = 3;
inline constexpr int kLook1 = 4;
inline constexpr int kLook2 = 5;
inline constexpr int kLook3 = 6;
inline constexpr int kJob = 7;
inline constexpr int kDifficulty = 8;
inline constexpr int kMemberCount = 9;
inline constexpr int kAverageLevel = 10;
inline constexpr int kRoomKey = 11;
inline constexpr int kRoomName = 12;
inline constexpr int kPlayerCount = 13;
inline constexpr int kRoomState = 14;
inline constexpr int kSquadResult = 15;
inline constexpr int kScoreLevel = 16;
inline constexpr int kFirstScore = 17;
inline constexpr int kKnockDowns = 22;
inline constexpr int kMarks = 23;
inline constexpr int kStake = 24;
}  // namespace arena_tag

// One field of the stream, its payload bounded by the stream.
struct ArenaField {
  int tag = 0;
  int length = 0;
  const BYTE* payload = nullptr;
  int extra = 0;
  // The first bytes of the payload as an unsigned number of `width` bytes; a shorter payload
  // gives only its own bytes.
  DWORD Number(int width) const;
  // The payload as a text of at most `limit` bytes, zero-terminated in `out` (limit + 1 bytes).
  void Text(char* out, int limit) const;
};

class CStreamBlockBase : public CCtrlBaseTag {
  DECLARE_TAGCLASS(CStreamBlockBase);

 public:
  // Walks the stream and answers the position after the last field consumed (a refused field
  // is consumed); stops at a field that does not fit in the bytes that remain.
  const BYTE* ReadData(const BYTE* data, int remaining);

  virtual bool ParseData(const ArenaField& field);
  virtual void OnFieldTag(int) {}
  virtual void SortByElem(int) {}
  virtual void Clear();

  void SetHeader(WORD npcNumber, BYTE optionFlags, WORD extraValue) {
    m_wNpcNumber = npcNumber;
    m_byOptionFlags = optionFlags;
    m_wExtraValue = extraValue;
  }

  WORD m_wNpcNumber = 0;
  BYTE m_byOptionFlags = 0;
  WORD m_wExtraValue = 0;
  BYTE m_bySubKind = 0;
};

class CArenaBlock : public CStreamBlockBase {
  DECLARE_TAGCLASS(CArenaBlock);

 public:
  // A player or an arena.
  class CSingleData {
   public:
    virtual ~CSingleData() = default;
    virtual bool AssignData(const ArenaField& field);
    // The column value the sort direction is chosen by (0 for the keys it does not give).
    virtual unsigned GetByteVal(int key) const;
    // The value a column sorts by: the byte value, or the stake for key 24.
    unsigned SortValue(int key) const { return key == arena_tag::kStake ? m_dwStake : GetByteVal(key); }
    // Zeroes every field but the knock-downs and the stake.
    virtual void Reset();
    // The default order: "势均力敌", "略占优势", "比较轻松", "比较困难", "非常困难".
    bool operator<(const CSingleData& other) const { return DifficultyRank() < other.DifficultyRank(); }
    int DifficultyRank() const { return m_byDifficulty <= 2 ? 2 - m_byDifficulty : m_byDifficulty; }

    BYTE m_byLevel = 0;
    char m_szName[17] = {};
    char m_szSecondLine[15] = {};
    WORD m_wLook1 = 0;
    WORD m_wLook2 = 0;
    BYTE m_byLook3 = 0;
    BYTE m_byJob = 0;
    BYTE m_byDifficulty = 0;
    DWORD m_dwKnockDowns = 0;
    DWORD m_dwMarks = 0;
    DWORD m_dwStake = 0;
  };

  bool ParseData(const ArenaField& field) override;
  void SortByElem(int key) override;
  void Clear() override;
  virtual void SortData();

  // Sum of the single list's levels over its count; 0 for an empty list.
  WORD GetAverageLevel() const;
  int GetCount() const { return static_cast<int>(m_list.size()); }
  const CSingleData* GetItem(int index) const {
    return index >= 0 && index < GetCount() ? &m_list[static_cast<std::size_t>(index)] : nullptr;
  }

  std::vector<CSingleData> m_list;
  std::int32_t m_nSection = 0;

 protected:
  // The single-list rule: tag 2 opens a record, the last record takes the field, and a field
  // it refuses is skipped unless its tag is 0.
  bool ParseSingle(const ArenaField& field);
};

class CGroupArena : public CArenaBlock {
  DECLARE_TAGCLASS(CGroupArena);

 public:
  // A squad.
  class CGroupData : public CSingleData {
   public:
    bool AssignData(const ArenaField& field) override;
    unsigned GetByteVal(int key) const override;
    void Reset() override;

    BYTE m_byMemberCount = 0;
    BYTE m_byAverageLevel = 0;
    BYTE m_byResult = 0;
  };

  bool ParseData(const ArenaField& field) override;
  void SortByElem(int key) override;
  void Clear() override;
  void SortData() override;
  virtual void ClearSpecData(int section);

  int GetGroupCount() const { return static_cast<int>(m_groups.size()); }
  const CGroupData* GetGroup(int index) const {
    return index >= 0 && index < GetGroupCount() ? &m_groups[static_cast<std::size_t>(index)] : nullptr;
  }

  std::vector<CGroupData> m_groups;
};

class CMatchArena : public CGroupArena {
  DECLARE_TAGCLASS(CMatchArena);

 public:
  bool ParseData(const ArenaField& field) override;
  void SortByElem(int) override {}
  void SortData() override {}
  void Clear() override;
  void ClearSpecData(int section) override;

  int GetThirdCount() const { return static_cast<int>(m_third.size()); }
  const CGroupData* GetThird(int index) const {
    return index >= 0 && index < GetThirdCount() ? &m_third[static_cast<std::size_t>(index)] : nullptr;
  }

  std::vector<CGroupData> m_third;
  DWORD m_dwReceiptTime = 0;
};

class CPromptMsg : public CArenaBlock {
  DECLARE_TAGCLASS(CPromptMsg);

 public:
  static constexpr BYTE kEmptyKind = 7;

  void Clear() override;
  // Replaces the comment; a length of 0 runs to the terminating zero.
  void SetCommString(const char* text, std::size_t length);
  const std::string& GetCommString() const { return m_strComment; }

 private:
  std::string m_strComment;
};

class CPkScore : public CArenaBlock {
  DECLARE_TAGCLASS(CPkScore);

 public:
  // A member's score.
  class CMemberScore : public CSingleData {
   public:
    bool AssignData(const ArenaField& field) override;
    void Reset() override;

    BYTE m_byScoreLevel = 0;
    DWORD m_dwScores[5] = {};
  };

  bool ParseData(const ArenaField& field) override;
  void Clear() override;

  void SetSide(int side) { m_nSide = side & 1; }
  int GetSide() const { return m_nSide; }
  const CGroupArena::CGroupData& GetSquad(int side) const { return m_squads[side & 1]; }
  const CMemberScore* GetMember(int side, int index) const;
  int GetMemberCount(int side) const { return static_cast<int>(m_members[side & 1].size()); }

  bool HasData() const { return m_bHasData; }
  bool NoScoreNoticeShown() const { return m_bNoScoreNotice; }
  void SetNoScoreNotice() { m_bNoScoreNotice = true; }

 private:
  CGroupArena::CGroupData m_squads[2];
  std::vector<CMemberScore> m_members[2];
  int m_nSide = 0;
  bool m_bHasData = false;
  bool m_bNoScoreNotice = false;
};

class CScoreRank : public CArenaBlock {
  DECLARE_TAGCLASS(CScoreRank);

 public:
  bool ParseData(const ArenaField& field) override;
  void Clear() override;

  int GetScoreCount() const { return static_cast<int>(m_scores.size()); }
  const CPkScore::CMemberScore* GetScore(int index) const {
    return index >= 0 && index < GetScoreCount() ? &m_scores[static_cast<std::size_t>(index)] : nullptr;
  }

  std::vector<CPkScore::CMemberScore> m_scores;
};

class CMapBlock : public CStreamBlockBase {
  DECLARE_TAGCLASS(CMapBlock);

 public:
  // A contest room.
  class CMapData {
   public:
    bool AssignData(const ArenaField& field);
    unsigned GetByteVal(int key) const;
    void Reset() { *this = CMapData(); }

    char m_szKey[16] = {};
    char m_szName[16] = {};
    WORD m_wPlayerCount = 0;
    BYTE m_byState = 0;
  };

  bool ParseData(const ArenaField& field) override;
  void SortByElem(int key) override;
  void Clear() override;

  int GetCount() const { return static_cast<int>(m_rooms.size()); }
  const CMapData* GetRoom(int index) const {
    return index >= 0 && index < GetCount() ? &m_rooms[static_cast<std::size_t>(index)] : nullptr;
  }

  std::vector<CMapData> m_rooms;
};

class CPKQuickWords : public CStreamBlockBase {
  DECLARE_TAGCLASS(CPKQuickWords);

 public:
  void Clear() override;

  DWORD m_dwValue = 0;
  BYTE m_byValue = 0;
};
