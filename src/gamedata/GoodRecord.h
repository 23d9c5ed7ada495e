// The item record: one instance of an item wherever the client keeps one (package slots,
// shops, trade, mail, templates, chat item links, pets). Its first 156 bytes are the wire record
// that the game server sends whole or patches field by field; behind it the client keeps a
// 65-byte extra block (pet details) and where the record was taken from.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/Types.h"

// The wire record, exactly as the server sends it. Little-endian except Shape, which is stored
// high byte first. Pets reuse several goods fields; the unions give those bytes their pet names.
#pragma pack(push, 1)
struct GoodWire {
  DWORD kind;      // 0 goods, 1 pet
  DWORD id;        // instance id; 0 marks an empty slot
  DWORD price;     // in the currency named by moneyType
  char name[16];   // GBK, NUL-terminated
  WORD StdMode;    // item category
  BYTE setMark;    // 1 angel set piece, 2 demon set piece
  BYTE byte31;
  BYTE Shape[2];   // sub-kind within the StdMode, big-endian
  BYTE variant;
  BYTE itemLevel;  // furniture: prefix index of its display name
  WORD Looks;      // picture number
  BYTE vitality;   // pets: current vitality
  BYTE petState;   // pets: 1 normal, 2 nearly full, 4 starving
  WORD DC1;
  WORD DC2;
  WORD MC1;
  WORD MC2;
  WORD AC1;
  WORD AC2;
  WORD MAC1;
  WORD MAC2;
  BYTE Need;       // pets: maximum vitality
  BYTE needLevel;  // pets: stamina
  BYTE charm;      // pets only
  BYTE quality;    // goods: rarity, grade and unidentified bits; pets: intelligence
  WORD Dura;       // hundredths
  WORD DuraMax;    // hundredths
  WORD rcvHP;      // pets: hatching progress in percent
  WORD rcvMP;
  WORD count;
  WORD countMax;   // pets: what count is measured against
  union {
    char ex[20];   // goods: replaces the tip token "[EX]"
    struct {
      WORD petLevel;
      BYTE bytes74[4];
      WORD petKind;
      BYTE bytes80[4];
      char petTypeName[8];
    };
  };
  DWORD tradeFlags;  // bit 1 on consignment, bit 2 waiting for consignment
  union {
    char texts[32];  // goods: texts that some categories show
    struct {
      BYTE bytes96[4];
      DWORD petLinkedGood;  // id of the item in package 5 linked to this pet
      WORD petSkills[12];
    };
  };
  BYTE crystalLevel;
  BYTE crystalProgress;
  WORD altarWins;
  WORD furnitureFlags;  // bit 0 second-hand, 1 unidentified, 2 second-hand once traded
  BYTE refineLevel;
  BYTE blessing;
  WORD fengShui;        // five 3-bit levels: metal, wood, water, fire, earth
  WORD growth;          // hundredths of a percent
  BYTE bytes140[4];
  BYTE moneyType;
  BYTE byte145;
  BYTE itemFlags;       // goods: bit 4 cursed, bit 7 bound; pets: bit 2 expires
  BYTE PkNeed;
  union {
    struct {
      BYTE lifeFlags;   // bit 6 the item disappears after its lifetime
      BYTE byte149;
      BYTE lifeDays;
      BYTE Sex;
    };
    DWORD petExpiry;    // seconds since 1970, used when itemFlags bit 2 is set
  };
  WORD Index;           // goods: item template; pets: bit 0 bound to a garden bank
  BYTE hotMark;
  BYTE byte155;
};
#pragma pack(pop)
static_assert(sizeof(GoodWire) == 156, "the item wire record is 156 bytes");

// The bag holds 43 records; pack type 47 is the whole bag (pack 1 shows its first 36 records as
// cells, pack 6 the last 7 as the shortcut bar).
inline constexpr int kBagSlots = 43;
inline constexpr int kWholeBagPack = 47;

class CGoodRecord {
 public:
  static constexpr std::size_t kWireSize = 156;
  static constexpr std::size_t kExtraSize = 65;
  static constexpr std::size_t kNameBytes = 15;
  // The StdMode of furniture.
  static constexpr WORD kFurnitureStdMode = 209;

  CGoodRecord();

  static constexpr std::size_t WireSize() { return kWireSize; }
  static constexpr std::size_t ExtraSize() { return kExtraSize; }

  const GoodWire& Wire() const { return m_wire; }
  const BYTE* Extra() const { return m_extra; }
  DWORD GetSrcPack() const { return m_srcPack; }
  DWORD GetSrcSlot() const { return m_srcSlot; }
  bool IsEmpty() const { return m_wire.id == 0; }
  bool IsGoods() const { return m_wire.kind == 0; }
  WORD GetShape() const;

  // Empties the record and gives it the id; a constructed goods or pet record emptied with id 0
  // refreshes the counters that depend on the bag.
  void Clear(DWORD id);
  void SetId(DWORD id);
  // Whole-record fills. SetWire never refreshes; LoadWire refreshes by category.
  void SetWire(const BYTE* wire, bool forgetSource);
  void LoadWire(const BYTE* wire);
  // Patch lists of {u16 length, u16 offset, data} runs; a run that leaves its target is skipped
  // and a run cut short by the end of the list ends it.
  void ApplyPatches(const BYTE* list, std::size_t length);
  void SetExtra(const BYTE* block);
  void PatchExtra(const BYTE* list, std::size_t length);
  void Copy(const CGoodRecord& other);

  void SetName(const char* text);
  void SetStdMode(WORD v) { m_wire.StdMode = v; }
  void SetShape(WORD v);
  void SetLooks(WORD v) { m_wire.Looks = v; }
  void SetDura(WORD v) { m_wire.Dura = v; }
  void SetDuraMax(WORD v) { m_wire.DuraMax = v; }
  void SetCount(WORD v) { m_wire.count = v; }
  void SetPrice(DWORD v) { m_wire.price = v; }
  void SetItemLevel(BYTE v) { m_wire.itemLevel = v; }
  void SetNeed(BYTE v) { m_wire.Need = v; }
  void SetPkNeed(BYTE v) { m_wire.PkNeed = v; }
  void SetSex(BYTE v) { m_wire.Sex = v; }
  void SetMoneyType(BYTE v) { m_wire.moneyType = v; }
  void SetPetState(BYTE v) { m_wire.petState = v; }
  void SetDC1(WORD v) { m_wire.DC1 = v; }
  void SetDC2(WORD v) { m_wire.DC2 = v; }
  void SetMC1(WORD v) { m_wire.MC1 = v; }
  void SetMC2(WORD v) { m_wire.MC2 = v; }
  void SetAC1(WORD v) { m_wire.AC1 = v; }
  void SetAC2(WORD v) { m_wire.AC2 = v; }
  void SetMAC1(WORD v) { m_wire.MAC1 = v; }
  void SetMAC2(WORD v) { m_wire.MAC2 = v; }
  // Goods only: these leave a pet record unchanged.
  void SetIndex(WORD v);
  void SetFengShui(WORD v);
  void SetFurnitureFlags(WORD v);
  void SetGrowth(WORD v);
  void SetHotMark(BYTE v);
  void SetSrcPack(DWORD v) { m_srcPack = v; }
  void SetSrcSlot(DWORD v) { m_srcSlot = v; }

  // Bytes that several parts name without a field of their own (one byte each):
  // the lock byte (byte 92, the low byte of tradeFlags: 0x01 locked, 0x02 on the stall
  // counter, 0x04 price in the stall colour), the state byte (146: goods 0x02 hole, 0x04 gem,
  // 0x08 full, 0x10 cursed, 0x20 named, 0x40 greyed, 0x80 bound; pets 0x02 locked, 0x04
  // expires) which CanMerge compares whole as the binding byte, the level byte (128:
  // kitchenware upgrade, crystal level), the mall-mark byte (154), the pet's active byte (39,
  // non-zero while the pet is out) and the pet's ride kind (the u16 at 78).
  BYTE GetLockByte() const { return static_cast<BYTE>(m_wire.tradeFlags & 0xFF); }
  void SetLockByte(BYTE v) { m_wire.tradeFlags = (m_wire.tradeFlags & ~0xFFu) | v; }
  BYTE GetStateByte() const { return m_wire.itemFlags; }
  void SetStateByte(BYTE v) { m_wire.itemFlags = v; }
  BYTE GetBindingByte() const { return m_wire.itemFlags; }
  BYTE GetLevelByte() const { return m_wire.crystalLevel; }
  void SetLevelByte(BYTE v) { m_wire.crystalLevel = v; }
  BYTE GetMallMark() const { return m_wire.hotMark; }
  BYTE GetPetActive() const { return m_wire.petState; }
  WORD GetRideKind() const { return m_wire.petKind; }
  void SetKind(DWORD v) { m_wire.kind = v; }
  void SetQuality(BYTE v) { m_wire.quality = v; }
  // The count as the moves count it: 1 for a count of 0 and for records that are not goods.
  int GetMoveCount() const { return IsGoods() && m_wire.count != 0 ? m_wire.count : 1; }
  // The price of the whole stack: the unit price times the move count.
  DWORD GetTotalPrice() const { return m_wire.price * static_cast<DWORD>(GetMoveCount()); }
  // The template index: 0 for records that are not goods.
  WORD GetTemplateIndex() const { return IsGoods() ? m_wire.Index : 0; }

  // Level 0-7 of feng-shui element 0-4 (metal, wood, water, fire, earth); 0 for pets.
  int GetFengShui(int element) const;
  // Growth in percent; 0 for pets.
  double GetGrowth() const;
  // Skill id of pet skill slot 0-11; 0 for goods.
  WORD GetPetSkill(int slot) const;
  // Palette index of the name colour.
  BYTE GetNameColor() const;

 private:
  GoodWire m_wire;
  BYTE m_extra[kExtraSize];
  DWORD m_srcPack;
  DWORD m_srcSlot;
  DWORD m_constructed;
};

// The whole record is copied as one block by item links and bag slots.
static_assert(sizeof(CGoodRecord) == 236, "wire record, extra block, source pack, slot and mark");

// The first empty record of a run of records, or null: every search for a free place in a
// pack goes through it.
inline CGoodRecord* FirstFreeRecord(std::span<CGoodRecord> records) {
  const auto free = std::ranges::find_if(records, &CGoodRecord::IsEmpty);
  return free == records.end() ? nullptr : &*free;
}
// How many records of a run are empty.
inline int CountFreeRecords(std::span<const CGoodRecord> records) {
  return static_cast<int>(std::ranges::count_if(records, &CGoodRecord::IsEmpty));
}

// Palette index of the name colour for a quality byte: by grade, 255 from 32 upwards.
BYTE NameColorOf(BYTE quality);
// "神奇的" and its kin by index mod 6 (0 and 1 the empty text).
const char* GetPrefixName(unsigned index);
// "金", "木", "水", "火", "土" for 0-4, else null.
const char* GetElementName(int element);
// Currency name of a money-type code, or null for an unknown code.
const char* GetMoneyTypeName(int code);
// The display name with its quality words and prefix, in a buffer shared by all calls (valid
// until the next call). Bit 0 of *flagsOut is set for an unidentified item. No name: null.
const char* FormatGoodName(const char* name, BYTE quality, DWORD* flagsOut, BYTE prefix, WORD stdMode);

// Refresh what depends on a record's category (score, furniture, marbles, prize tickets).
void MiscUpdateGood(const CGoodRecord* record);
// Totals over the bag, stored as the own character's prize tickets (type 8) and points (16).
void MiscUpdateJiangquanNum();
void MiscUpdateScoreNum();
