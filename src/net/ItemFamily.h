// Items: the game-control object's request builders (SEND_...) and message handlers (MSG_...).
// CGameControl derives from this class.
#pragma once

#include <cstddef>
#include <cstdint>

#include "net/GameControlFamily.h"
#include "net/MsgHeader.h"
#include "platform/Types.h"

class CGoodRecord;

class CItemFamily : public CGameControlFamily<CItemFamily> {
 public:
  static constexpr WORD kUseItemId = 1000;
  static constexpr int kPackUse = 253;
  static constexpr int kPackDestroy = 252;
  static constexpr int kPackGround = 254;
  // 1000: +0 the good's id; bytes +6..+9 source pack, target pack, source slot, target slot
  // (pack 47 is sent as 1); with pack 8 on either side +10 the shop number; target pack 253
  // puts the value into the u32 at +8; a non-zero value adds the body {i32 value, u16 count,
  // i32 target id}. Nothing is sent while the input hold or the busy byte is set; the move is
  // recorded as pending first, and a refused one says "你操作太快，请稍后再试".
  int SEND_Use_Item(const CGoodRecord* good, int srcPack, int srcSlot, int dstPack, int dstSlot, int count,
                    int value, DWORD targetId);
  // 4112: +0 the first good, +6 (u32) the second, +10 (u16) a pack pair or a count, body u16.
  int SEND_Combine_Good(DWORD good, DWORD other, WORD position, WORD count);
  // 1026: +0 the good's id, +10 byte 1, body its name.
  int SEND_Trade_Object_Tackin(const CGoodRecord* good);
  // 1027: +0 the good's id, body its name; the good's way back to (pack, slot) is recorded
  // as the pending move whatever the recording answers.
  int SEND_Trade_Object_Tackout(const CGoodRecord* good, int pack, int slot);
  // 1056: +0 the exchange menu's object id, +10 (u16) the service mode, body {u32 good id,
  // u16 count (1 for 0)}.
  int SEND_Exchange_Put_Good(DWORD objectId, int mode, DWORD goodId, int count);
  // 886: the caller's header with the id written back into it, then the body.
  int SEND_Restaurant(MsgHeader& header, const void* body, std::size_t length);
  // 4113: +0 the target, +6 (u32) the tool, byte +10 the sub-code, then the body (a length of 0
  // takes the text length of a given body); plays interface sound 16.
  int SEND_JEWEL_OPERATE(DWORD target, DWORD tool, int subCode, const char* body, std::size_t length);
  // 948: +0 the object, byte +6 a, byte +7 b, +8 (i32) c, body i32 d; with b = 2 also i32 e and
  // u16 f.
  int SEND_Shop_Item_Operate(DWORD object, int a, int b, std::int32_t c, std::int32_t d, std::int32_t e = 0,
                             WORD f = 0);
  // The linked-sale request: its real body belongs to the linked-sale windows; nothing is sent.
  int SEND_LinkSale(int subCode, const void* body, std::size_t length);
  // 1799: the operation in the low byte of the object id.
  int SEND_TreasureGrid(int operation);
  // 291: +0 the player, +6 p1, +8 p2; a request within 2000 ms of the last one is dropped.
  static constexpr DWORD kClothesWndInterval = 2000;
  int SEND_ClothesWndOper(DWORD objectId, int p1, int p2);
  void ClearClothesWndGuard();

  // 290: byte +10 the operation, body the data (its text length for a length of 0).
  int SEND_SAFEPACK_OPER(int operation, const char* data, std::size_t length);
  // 1442 and 1155: +0 a, +6 b.
  int SEND_TicketChange(std::int32_t a, int b);
  int SEND_UsePopMove(std::int32_t a, int b);
  // 69: a held good goes back first; then {u32 id, u16 slot} of every good of the bag (43),
  // the pet pack (18), the pets (2) and pack 7 (75), the count at +10.
  int SEND_Objects_Position();
  // The item and package replies.
  static constexpr int kMaxPackageMsg = 40960;
  void MSG_Package_All_Info(const char* msg, int length);
  void MSG_Package_Add_Object(const char* msg, int length);
  void MSG_Object_Take(const char* msg, int length);
  void MSG_Good_Move_Result(const char* msg, int length);
  void MSG_Package_Reject_Confirm(const char* msg, int length);
  void MSG_Object_Dura(const char* msg, int length);
  void MSG_Weapon_Level_Up(const char* msg, int length);
  void MSG_Garnish_Pet_Result(const char* msg, int length);
  void MSG_Good_Patch(const char* msg, int length);
  void MSG_ClothesOper(const char* msg, int length);
  void MSG_TicketChange(const char* msg, int length);
  void MSG_PopMove(const char* msg, int length);

 private:
  // Sends a request whose body is a text (without its terminating zero).
  int SendGoodName(MsgHeader& header, const CGoodRecord* good);
};
