// The requests of the face-to-face trade, the player shops and the mall, the arenas, the boards,
// the messenger and the events and mini-games that only build bytes.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "net/GameControl.h"
#include "net/RequestBytes.h"
#include "platform/Time.h"

namespace {

constexpr int kArenaStatusBit = 8;

// A body given with a length of 0 is a text of its own length.
std::size_t TextOrLength(const char* data, std::size_t length) {
  // Null data counts as 0 bytes whatever length came with it, so a null pointer never goes out
  // with a size.
  if (data == nullptr) return 0;
  // A given length is taken as it is, so the body may contain zero bytes. With a length of 0 the
  // data must end with a zero, because strlen looks for it.
  return length != 0 ? length : std::strlen(data);
}

// Without the own character's data the flag reads as off, which makes SendArenaRequest refuse.
bool ArenaFlagOn() { return g_pSelfData != nullptr && g_pSelfData->IsStatusOn(kArenaStatusBit); }

}  // namespace

// ---- Trade ----

int CTradeFamily::SEND_Trade_Goin(std::int32_t partner) {
  TRACE_SCOPE("CGameControl::SEND_Trade_Goin");
  // The invite is started before the request goes out and whatever the send returns. Without game
  // data only this step is skipped; the request is still sent.
  if (g_pGameData != nullptr) g_pGameData->m_tradeData.StartInvite(GetTickCount());
  return Control().SendRequest(RequestHeader(1025, partner));
}

int CTradeFamily::SEND_Trade_Money_Tackin(std::int32_t amount, int kind) {
  TRACE_SCOPE("CGameControl::SEND_Trade_Money_Tackin");
  MsgHeader header = RequestHeader(1029, amount);
  // The amount keeps its 32 bits at +0, while the kind is cut to the 16-bit word at +6.
  header.at6 = static_cast<WORD>(kind);
  return Control().SendRequest(header);
}

int CTradeFamily::SEND_Trade_Ok(int value) {
  TRACE_SCOPE("CGameControl::SEND_Trade_Ok");
  MsgHeader header = RequestHeader(1030);
  header.at10 = static_cast<WORD>(value);
  return Control().SendRequest(header);
}

// ---- Shops and the mall ----

int CShopFamily::SEND_Check_Shop_Name(const char* name) {
  TRACE_SCOPE("CGameControl::SEND_Check_Shop_Name");
  const std::string_view text = TextOrEmpty(name);
  // The size counts bytes without the terminator, so 255 bytes pass and 256 do not. A name made
  // only of blanks is not refused here.
  if (text.empty() || text.size() > kMaxShopName) return -1;
  return Control().SendRequest(RequestHeader(436, TalkNpc()), text.data(), text.size());
}

int CShopFamily::SEND_Shop_Operate(std::int32_t a, std::int32_t b, int c, int d, const char* data,
                                    std::size_t length) {
  TRACE_SCOPE("CGameControl::SEND_Shop_Operate");
  MsgHeader header = RequestHeader(692, a);
  // The value fills bytes 6 to 9, that is at6 and at8 together, so the single bytes at 10 and 11
  // do not overlap it. PutByte keeps the low 8 bits: a c of 300 is sent as 44.
  PutDword(header, 6, static_cast<DWORD>(b));
  PutByte(header, 10, c);
  PutByte(header, 11, d);
  // A caller with binary data has to pass its length, since a length of 0 makes the data a text
  // that is measured up to its first zero.
  return Control().SendRequest(header, data, TextOrLength(data, length));
}

int CShopFamily::SEND_Query_Shop_List(std::int32_t a, int b, int c, int d) {
  TRACE_SCOPE("CGameControl::SEND_Query_Shop_List");
  MsgHeader header = RequestHeader(1204, a);
  // These two bytes are the halves of the word at8; writing at8 as a word afterwards would wipe
  // both.
  PutByte(header, 8, b);
  PutByte(header, 9, c);
  header.at10 = static_cast<WORD>(d);
  return Control().SendRequest(header);
}

int CShopFamily::SEND_Query_Shop(std::int32_t a, std::int32_t b, int c, int d) {
  TRACE_SCOPE("CGameControl::SEND_Query_Shop");
  MsgHeader header = RequestHeader(1460, a);
  // The header fields lie as in SEND_Shop_Operate, with the 32-bit value over at6 and at8, but no
  // body follows.
  PutDword(header, 6, static_cast<DWORD>(b));
  PutByte(header, 10, c);
  PutByte(header, 11, d);
  return Control().SendRequest(header);
}

int CShopFamily::SEND_Submit_Concrete_Item(const void* data, std::size_t length) {
  TRACE_SCOPE("CGameControl::SEND_Submit_Concrete_Item");
  // Longer data is shortened without an error: of 1500 bytes the first 1000 go out. Null data
  // sends the bare header.
  return Control().SendRequest(RequestHeader(1120), data, data != nullptr ? std::min(length, kMaxConcreteItem) : 0);
}

int CShopFamily::SEND_DianQuan_Confirm() {
  TRACE_SCOPE("CGameControl::SEND_DianQuan_Confirm");
  return Control().SendRequest(RequestHeader(1159));
}

// ---- Arenas ----

int CArenaFamily::SendArenaRequest(WORD id, int a, int b, int c, const void* data, std::size_t length) {
  // The common gate of requests 277, 279 and 281: with the arena status off they return -1 before
  // a header is built. The status is read again on each call.
  if (!ArenaFlagOn()) return -1;
  MsgHeader header = RequestHeader(id);
  // The two bytes share the word at +6, so a and b each keep only their low 8 bits, while c has
  // the whole word at +8.
  PutByte(header, 6, a);
  PutByte(header, 7, b);
  header.at8 = static_cast<WORD>(c);
  return Control().SendRequest(header, data, data != nullptr ? length : 0);
}

int CArenaFamily::SEND_PK_Status_Query(int a, int b, const void* data, std::size_t length) {
  TRACE_SCOPE("CGameControl::SEND_PK_Status_Query");
  // This request has no third value, so the word at +8 goes out as 0.
  return SendArenaRequest(277, a, b, 0, data, length);
}

int CArenaFamily::SEND_QueryArena(int a, int b, int c, const void* data, std::size_t length) {
  TRACE_SCOPE("CGameControl::SEND_QueryArena");
  return SendArenaRequest(279, a, b, c, data, length);
}

int CArenaFamily::SEND_AnswerChallenge(int a, int b, const void* data, std::size_t length) {
  TRACE_SCOPE("CGameControl::SEND_AnswerChallenge");
  return SendArenaRequest(281, a, b, 0, data, length);
}

int CArenaFamily::SEND_PkBoardOper(std::int32_t operation, const char* text, std::size_t length) {
  TRACE_SCOPE("CGameControl::SEND_PkBoardOper");
  // Goes straight to SendRequest and so does not depend on the arena status, unlike the three
  // requests above.
  return Control().SendRequest(RequestHeader(1123, operation), text, TextOrLength(text, length));
}

int CArenaFamily::SEND_Arena_Info(std::int32_t a, int first, int last) {
  TRACE_SCOPE("CGameControl::SEND_Arena_Info");
  MsgHeader header = RequestHeader(1304, a);
  header.at6 = static_cast<WORD>(first);
  header.at8 = static_cast<WORD>(last);
  // The comparison uses the stored 16-bit words, so it judges the range that would really be sent.
  // An empty range is refused as well: 5 to 5 returns -1, 5 to 6 is sent. A last of 65536 is
  // stored as 0 and therefore refused for any first.
  if (header.at6 >= header.at8) return -1;
  return Control().SendRequest(header);
}

// ---- Boards ----

int CHouseFamily::SEND_BBS_Post(std::int32_t board, std::int32_t value, const char* text) {
  TRACE_SCOPE("CGameControl::SEND_BBS_Post");
  MsgHeader header = RequestHeader(1410, board);
  // The 32-bit value covers at8 and at10. The word at +6 stays 0 here; SEND_BBS_Reply puts its
  // mode there.
  PutDword(header, 8, static_cast<DWORD>(value));
  const std::string_view body = TextOrEmpty(text);
  return Control().SendRequest(header, body.data(), body.size());
}

int CHouseFamily::SEND_BBS_Reply(std::int32_t board, int mode, std::int32_t value, const char* text) {
  TRACE_SCOPE("CGameControl::SEND_BBS_Reply");
  MsgHeader header = RequestHeader(1412, board);
  header.at6 = static_cast<WORD>(mode);
  PutDword(header, 8, static_cast<DWORD>(value));
  // A missing or empty text is not refused; the reply then goes out as a header with an empty
  // body.
  const std::string_view body = TextOrEmpty(text);
  return Control().SendRequest(header, body.data(), body.size());
}

// ---- Messenger ----

int CMessengerFamily::SEND_Kebo_Msg(const char* name, const void* data, std::size_t length) {
  TRACE_SCOPE("CGameControl::SEND_Kebo_Msg");
  const std::string_view who = TextOrEmpty(name);
  // The limit covers the whole message: header, fixed name field and data. The first three tests
  // come before it, so a missing name or missing data is refused whatever the size.
  if (who.empty() || data == nullptr || length == 0 || sizeof(MsgHeader) + kKeboNameField + length > kMaxKeboMsg)
    return -1;
  // The field starts as zeros and keeps its full width, so the data begins at the same offset for
  // each name, short or long.
  std::string body(kKeboNameField, '\0');
  // The name is cut to one byte less than the field, on a character boundary, so at least one zero
  // remains behind it. Replacing as many bytes as are copied leaves the length of the body
  // unchanged; a different count would shift the data.
  body.replace(0, GbkFitLength(who, kKeboNameField - 1), who.substr(0, GbkFitLength(who, kKeboNameField - 1)));
  body.append(static_cast<const char*>(data), length);
  return Control().SendRequest(RequestHeader(2570), body.data(), body.size());
}

// ---- Events, mini-games and guides ----

int CEventFamily::SEND_WanrenDati(MsgHeader& header, const void* data, std::size_t length) {
  TRACE_SCOPE("CGameControl::SEND_WanrenDati");
  // The caller brings the header object itself; only the message id is chosen here.
  return SendCallerHeader(401, header, data, length);
}

int CEventFamily::SEND_BlessBulletin(MsgHeader& header, const void* data, std::size_t length) {
  TRACE_SCOPE("CGameControl::SEND_BlessBulletin");
  return SendCallerHeader(2068, header, data, length);
}

int CEventFamily::SEND_OPEN_TREASURE(MsgHeader& header, const void* data, std::size_t length) {
  TRACE_SCOPE("CGameControl::SEND_OPEN_TREASURE");
  return SendCallerHeader(657, header, data, length);
}

int CEventFamily::SEND_OperHundredGrid(int operation, int value) {
  TRACE_SCOPE("CGameControl::SEND_OperHundredGrid");
  MsgHeader header = RequestHeader(256);
  // Only the byte at +6 is written; the byte at +7 stays 0.
  PutByte(header, 6, operation);
  header.at8 = static_cast<WORD>(value);
  return Control().SendRequest(header);
}

int CEventFamily::SEND_ItemSearch(std::int32_t key, const void* data, std::size_t length) {
  TRACE_SCOPE("CGameControl::SEND_ItemSearch");
  return Control().SendRequest(RequestHeader(1716, key), data, data != nullptr ? length : 0);
}

int CEventFamily::SEND_TreasureBoxOper(std::int32_t a, int b, std::int32_t c, std::int32_t d) {
  TRACE_SCOPE("CGameControl::SEND_TreasureBoxOper");
  // SEND_PigPlayOper uses the id 836 too. This form carries a value at +0 and an 8-byte body, the
  // other leaves +0 at 0 and has no body.
  MsgHeader header = RequestHeader(836, a);
  header.at6 = static_cast<WORD>(b);
  std::string body;
  // Append copies as many bytes as the argument's type has, so the types fix the layout: c fills
  // body bytes 0 to 3 and d bytes 4 to 7. Passing a wider or narrower type would change the
  // message.
  Append(body, c);
  Append(body, d);
  return Control().SendRequest(header, body.data(), body.size());
}

int CEventFamily::SEND_PigPlayOper(int a, int b) {
  TRACE_SCOPE("CGameControl::SEND_PigPlayOper");
  MsgHeader header = RequestHeader(836);
  header.at6 = static_cast<WORD>(a);
  header.at8 = static_cast<WORD>(b);
  return Control().SendRequest(header);
}

int CEventFamily::SEND_Query_Xmas_Bless(std::int32_t a, int b) {
  TRACE_SCOPE("CGameControl::SEND_Query_Xmas_Bless");
  MsgHeader header = RequestHeader(1108, a);
  header.at6 = static_cast<WORD>(b);
  return Control().SendRequest(header);
}

int CEventFamily::SEND_Volcano_Team(int kind, const char* text, std::size_t length) {
  TRACE_SCOPE("CGameControl::SEND_Volcano_Team");
  MsgHeader header = RequestHeader(856);
  PutByte(header, 6, kind);
  // Follows the rule of TextOrLength: a length of 0 sends the text up to its terminator.
  return Control().SendRequest(header, text, TextOrLength(text, length));
}

int CEventFamily::SEND_MagicCrystal(int operation, std::int32_t value, const void* data, std::size_t length) {
  TRACE_SCOPE("CGameControl::SEND_MagicCrystal");
  MsgHeader header = RequestHeader(866, value);
  // The operation takes the byte at +10 alone, and the value lies at +0. In the answer, 868, the
  // operation has the same place but +0 stays 0.
  PutByte(header, 10, operation);
  return Control().SendRequest(header, data, data != nullptr ? length : 0);
}

int CEventFamily::SEND_MagicCrystal_Answer(int operation, const void* data, std::size_t length) {
  TRACE_SCOPE("CGameControl::SEND_MagicCrystal_Answer");
  MsgHeader header = RequestHeader(868);
  PutByte(header, 10, operation);
  return Control().SendRequest(header, data, data != nullptr ? length : 0);
}

int CEventFamily::SendStep(WORD id, int step, const void* data, std::size_t length) {
  // Shared by requests 834 and 838, which differ only in the id. The step is cut to 16 bits, and
  // null data sends the header alone.
  MsgHeader header = RequestHeader(id);
  header.at6 = static_cast<WORD>(step);
  return Control().SendRequest(header, data, data != nullptr ? length : 0);
}

int CEventFamily::SEND_Progress_Step(int step, const void* data, std::size_t length) {
  TRACE_SCOPE("CGameControl::SEND_Progress_Step");
  return SendStep(834, step, data, length);
}

int CEventFamily::SEND_Progress_Step2(int step, const void* data, std::size_t length) {
  TRACE_SCOPE("CGameControl::SEND_Progress_Step2");
  return SendStep(838, step, data, length);
}

int CEventFamily::SEND_Pet_ByeBye(int value) {
  TRACE_SCOPE("CGameControl::SEND_Pet_ByeBye");
  MsgHeader header = RequestHeader(1425);
  // The value goes to +8; the words at +6 and +10 stay 0.
  header.at8 = static_cast<WORD>(value);
  return Control().SendRequest(header);
}
