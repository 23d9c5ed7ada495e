// The item, character-window and package-window requests that only build bytes.
#include <cstring>
#include <string>

#include "core/Audio.h"
#include "core/FatalError.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "net/GameControl.h"
#include "net/RequestBytes.h"
#include "platform/Time.h"

namespace {

constexpr WORD kCombineGoodId = 4112;
constexpr WORD kTradeTackinId = 1026;
constexpr WORD kExchangePutId = 1056;
constexpr WORD kRestaurantId = 886;
constexpr WORD kJewelOperateId = 4113;
constexpr WORD kShopItemOperateId = 948;
constexpr WORD kTreasureGridId = 1799;
constexpr WORD kClothesWndId = 291;
constexpr int kJewelSound = 16;

// A request with +0 the value and +6 the word.
MsgHeader ValueWordHeader(WORD id, std::int32_t value, int word) {
  // Zeroing the header first means that the fields not set here go out as 0.
  MsgHeader header{};
  header.id = id;
  header.value = value;
  header.at6 = static_cast<WORD>(word);
  return header;
}

}  // namespace

// The name is a fixed-size field, so its length is bounded by the field and a name that fills it
// needs no terminating zero. The good must not be null, because nothing here tests it.
int CItemFamily::SendGoodName(MsgHeader& header, const CGoodRecord* good) {
  const char* name = good->Wire().name;
  return Control().SendRequest(header, name, strnlen(name, sizeof good->Wire().name));
}

int CItemFamily::SEND_Combine_Good(DWORD good, DWORD other, WORD position, WORD count) {
  TRACE_SCOPE("CGameControl::SEND_Combine_Good");
  MsgHeader header{};
  header.value = static_cast<std::int32_t>(good);
  header.id = kCombineGoodId;
  // The second good takes the four bytes +6 to +9, which leaves +10 free for the position word.
  PutDword(header, 6, other);
  header.at10 = position;
  return Control().SendRequest(header, &count, sizeof count);
}

int CItemFamily::SEND_Trade_Object_Tackin(const CGoodRecord* good) {
  TRACE_SCOPE("CGameControl::SEND_Trade_Object_Tackin");
  // Refused before the record is read, since both the id and the name come from it.
  if (good == nullptr) return -1;
  MsgHeader header{};
  header.value = static_cast<std::int32_t>(good->Wire().id);
  header.id = kTradeTackinId;
  PutByte(header, 10, 1);
  return SendGoodName(header, good);
}

int CItemFamily::SEND_Exchange_Put_Good(DWORD objectId, int mode, DWORD goodId, int count) {
  TRACE_SCOPE("CGameControl::SEND_Exchange_Put_Good");
  MsgHeader header{};
  header.value = static_cast<std::int32_t>(objectId);
  header.id = kExchangePutId;
  header.at10 = static_cast<WORD>(mode);
  std::string body;
  Append(body, goodId);
  // A count of 0 goes out as 1, so good 5 with count 0 gives the body {5, 1}, six bytes in all.
  Append(body, static_cast<WORD>(count == 0 ? 1 : count));
  return Control().SendRequest(header, body.data(), body.size());
}

int CItemFamily::SEND_Restaurant(MsgHeader& header, const void* body, std::size_t length) {
  TRACE_SCOPE("CGameControl::SEND_Restaurant");
  return SendCallerHeader(kRestaurantId, header, body, length);
}

int CItemFamily::SEND_JEWEL_OPERATE(DWORD target, DWORD tool, int subCode, const char* body, std::size_t length) {
  TRACE_SCOPE("CGameControl::SEND_JEWEL_OPERATE");
  MsgHeader header{};
  header.value = static_cast<std::int32_t>(target);
  header.id = kJewelOperateId;
  PutDword(header, 6, tool);
  PutByte(header, 10, subCode);
  // A length of 0 means that the body is text to be measured, so it must then end in a zero byte.
  // A null body sends no bytes, whatever length was passed.
  if (body != nullptr && length == 0) length = std::strlen(body);
  const int sent = Control().SendRequest(header, body, body != nullptr ? length : 0);
  // The sound does not depend on the result: it plays even when the send reports a failure, and
  // the result is kept for the caller.
  PlayInterfaceSound(kJewelSound);
  return sent;
}

int CItemFamily::SEND_Shop_Item_Operate(DWORD object, int a, int b, std::int32_t c, std::int32_t d, std::int32_t e,
                                         WORD f) {
  TRACE_SCOPE("CGameControl::SEND_Shop_Item_Operate");
  MsgHeader header{};
  header.value = static_cast<std::int32_t>(object);
  header.id = kShopItemOperateId;
  PutByte(header, 6, a);
  PutByte(header, 7, b);
  // The cast keeps the bit pattern, so a negative c survives: -1 travels as 0xFFFFFFFF.
  PutDword(header, 8, static_cast<DWORD>(c));
  std::string body;
  Append(body, d);
  // The body is 4 bytes long normally and 4 + 4 + 2 = 10 bytes when b is 2; e and f are ignored
  // for other values of b.
  if (b == 2) {
    Append(body, e);
    Append(body, f);
  }
  return Control().SendRequest(header, body.data(), body.size());
}

int CItemFamily::SEND_LinkSale(int, const void*, std::size_t) {
  TRACE_SCOPE("CGameControl::SEND_LinkSale");
  return 0;
}

int CItemFamily::SEND_TreasureGrid(int operation) {
  TRACE_SCOPE("CGameControl::SEND_TreasureGrid");
  MsgHeader header{};
  // Higher bits are dropped, so 0x1234 is sent as 0x34.
  header.value = operation & 0xFF;
  header.id = kTreasureGridId;
  return Control().SendRequest(header);
}

int CItemFamily::SEND_ClothesWndOper(DWORD objectId, int p1, int p2) {
  TRACE_SCOPE("CGameControl::SEND_ClothesWndOper");
  const DWORD now = GetTickCount();
  CGameControl& control = Control();
  // The unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFF00 to
  // 0x00000100 it gives 512 ms, and the request is dropped. The flag marks that an earlier request
  // exists, without which the stored tick means nothing.
  if (control.m_bClothesWndSent && now - control.m_dwClothesWndTick < kClothesWndInterval) return -1;
  // Flag and tick are set before the send, so a send that fails also starts the 2000 ms wait.
  control.m_bClothesWndSent = true;
  control.m_dwClothesWndTick = now;
  MsgHeader header{};
  header.value = static_cast<std::int32_t>(objectId);
  header.id = kClothesWndId;
  header.at6 = static_cast<WORD>(p1);
  header.at8 = static_cast<WORD>(p2);
  return control.SendRequest(header);
}

// The stored tick can stay, because SEND_ClothesWndOper looks at it only while the flag is set.
void CItemFamily::ClearClothesWndGuard() { Control().m_bClothesWndSent = false; }

int CItemFamily::SEND_SAFEPACK_OPER(int operation, const char* data, std::size_t length) {
  TRACE_SCOPE("CGameControl::SEND_SAFEPACK_OPER");
  MsgHeader header{};
  header.id = 290;
  PutByte(header, 10, operation);
  // As with the jewel request, a length of 0 is replaced by the text length: "abc" with 0 sends 3
  // bytes.
  if (data != nullptr && length == 0) length = std::strlen(data);
  return Control().SendRequest(header, data, data != nullptr ? length : 0);
}

// Sends a header without a body, as SEND_UsePopMove does. The second argument is cut to 16 bits on
// the way, so 65537 would arrive as 1.
int CItemFamily::SEND_TicketChange(std::int32_t a, int b) {
  TRACE_SCOPE("CGameControl::SEND_TicketChange");
  return Control().SendRequest(ValueWordHeader(1442, a, b));
}

int CItemFamily::SEND_UsePopMove(std::int32_t a, int b) {
  TRACE_SCOPE("CGameControl::SEND_UsePopMove");
  return Control().SendRequest(ValueWordHeader(1155, a, b));
}
