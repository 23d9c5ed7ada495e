// The live state of one dining table of a restaurant: its kind (0-9, which fixes its number in
// the dining room, the level that unlocks it, its fame and whether players may eat there),
// whether it is open, who sits at it (nobody, an NPC guest or a visiting player's chef), what
// the guest ordered, how satisfied the guest is and the countdown that runs on it.
#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "platform/Types.h"

#pragma pack(push, 1)
// The guest block of a table body.
struct RestaurantGuestWire {
  // The figure's look record: figure kind (8-bit), a byte, then the shape (16-bit) where the
  // figure drawing reads a figure's body, ...
  static constexpr int kShapeAt = 2;
  BYTE look[12];
  char name[16];
  char bossName[16];
  BYTE unread;
  WORD talent;
  BYTE sex;
  BYTE state;
};
#pragma pack(pop)
static_assert(sizeof(RestaurantGuestWire) == 49, "a guest block is 49 bytes");

class CRestaurantGuest {
 public:
  CRestaurantGuest() { Clear(); }
  void Clear();
  // The NPC at a 1-based position of the NPC list; the figure and the name follow it when the
  // list has such a record, the rest of the guest stays.
  void SetNpc(WORD position);
  int GetNpcOffset() const;
  int GetTalentGrade() const;
  BYTE GetFigureKind() const { return m_wire.look[0]; }
  WORD GetShape() const;
  std::string GetName() const;

  RestaurantGuestWire m_wire{};
  WORD m_wNpcPosition = 0;
};

class CRestaurantTable {
 public:
  static constexpr int kKinds = 10;
  static constexpr std::size_t kHeadBytes = 10;
  static constexpr WORD kNoMood = 506;

  CRestaurantTable();

  // One table body: with no body the table only becomes open; a body whose length does not fit
  // its dish count and state changes nothing.
  void ParseMsg(const void* body, std::size_t length);
  void Clear();
  void SetKind(BYTE kind) { m_byKind = kind; }
  BYTE GetKind() const { return m_byKind; }
  BYTE GetState() const { return m_byState; }
  BYTE GetDishCount() const { return m_byDishCount; }

  bool IsOccupied() const { return m_byState != 0; }
  bool HasNpcGuest() const { return m_byState == 1; }
  bool HasChefGuest() const { return m_byState == 2; }
  bool IsOpened() const { return m_bOpened != 0; }
  bool IsAvailable() const { return m_byState == 0 && m_dwSeconds == 0; }
  // Whole minutes left, rounded up (1 once over; a countdown that has run out ends here).
  DWORD GetLeftMinutes();
  WORD GetSatisfaction() const;
  WORD GetMoodTex() const { return m_wMoodTex; }

  BYTE GetNumber() const;
  BYTE GetNeedLevel() const;
  WORD GetFame() const;
  bool IsNpcOnly() const;
  int GetOpenPrice() const;
  bool CanOpen() const;
  int GetSingleTex() const;
  int GetSingleTopTex() const;
  int GetDoubleTex() const;
  int GetDoubleTopTex() const;

  const std::map<WORD, WORD>& GetOrders() const { return m_orders; }
  const CRestaurantGuest& GetGuest() const { return m_guest; }
  DWORD GetSeconds() const { return m_dwSeconds; }
  WORD GetSatisfactionSum() const { return m_wSatisfactionSum; }

 private:
  static WORD ChooseMood(int satisfaction);

  BYTE m_byKind = 0;
  BYTE m_byState = 0;
  BYTE m_byReserved = 0;
  BYTE m_byDishCount = 0;
  DWORD m_dwSeconds = 0;
  WORD m_wSatisfactionSum = 0;
  std::map<WORD, WORD> m_orders;  // dish id -> servings
  CRestaurantGuest m_guest;
  BYTE m_bOpened = 0;
  DWORD m_dwTick = 0;
  WORD m_wMoodTex = kNoMood;
};
