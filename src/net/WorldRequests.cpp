// The requests of the world that only build bytes: turning, face actions, quest magic, the
// rank look, the lock switch, equipment and option choices, the contract, the accelerator
// query, the look at another player, addressing an NPC and asking for a pet.
#include "core/FatalError.h"
#include "core/Trace.h"
#include "net/GameControl.h"
#include "net/RequestBytes.h"

namespace {

// A 32-bit value over the two words from +6 or from +8.
void PutDword(WORD& low, WORD& high, DWORD value) {
  // 0x00012345 gives low 0x2345 and high 0x0001, so on a little-endian machine the adjacent words
  // read back as one DWORD.
  low = static_cast<WORD>(value & 0xFFFF);
  high = static_cast<WORD>(value >> 16);
}

// Each argument is cut to 8 bits before packing, so a negative one cannot spill into its
// neighbour: Bytes(2, 1) is 0x0102, Bytes(-1, 0) is 0x00FF.
WORD Bytes(int low, int high) { return static_cast<WORD>((low & 0xFF) | (high & 0xFF) << 8); }

}  // namespace

int COwnCharFamily::SEND_Player_Turn(int direction) {
  TRACE_SCOPE("CGameControl::SEND_Player_Turn");
  MsgHeader header = RequestHeader(3010);
  // Only the low 8 bits of the direction travel; the byte at +11 is set to 0.
  header.at10 = Bytes(direction, 0);
  return Control().SendRequest(header);
}

int COwnCharFamily::SEND_Player_Face_Action(int action, int parameter, std::int32_t target) {
  TRACE_SCOPE("CGameControl::SEND_Player_Face_Action");
  MsgHeader header = RequestHeader(3021, target);
  // The action keeps 16 bits but the parameter below only 8, so a parameter of 256 would arrive as
  // 0.
  header.at6 = static_cast<WORD>(action);
  header.at10 = Bytes(parameter, 0);
  return Control().SendRequest(header);
}

int COwnCharFamily::SEND_Player_Quest_Magic(int a, int b, DWORD c) {
  TRACE_SCOPE("CGameControl::SEND_Player_Quest_Magic");
  MsgHeader header = RequestHeader(3018);
  header.at6 = Bytes(a, b);
  // The full 32 bits of c take +8 to +11, which is why a and b have to share the word at +6 as one
  // byte each.
  PutDword(header.at8, header.at10, c);
  return Control().SendRequest(header);
}

int COwnCharFamily::SEND_Rebirth_Drug(int a, int b, int c) {
  TRACE_SCOPE("CGameControl::SEND_Rebirth_Drug");
  MsgHeader header = RequestHeader(840);
  header.at6 = Bytes(a, b);
  header.at8 = Bytes(c, 0);
  return Control().SendRequest(header);
}

int COwnCharFamily::SEND_Player_RankAppear(int a, int b) {
  TRACE_SCOPE("CGameControl::SEND_Player_RankAppear");
  // Checked before the header is built, because the packing below relies on these ranges; outside
  // them the call answers -1 and sends nothing.
  if (a < 1 || a > 15 || b < 1 || b > 3) {
    DebugPrintf("ERROR: SEND_Player_RankAppear Param\n");
    return -1;
  }
  MsgHeader header = RequestHeader(1043);
  // a fills the upper four bits and b the two below them, with the lowest two left 0: a 2 and b 1
  // give 36 (0x24). The largest pair, 15 and 3, gives 252 and still fits the byte.
  header.at6 = Bytes(a * 16 + b * 4, 0);
  return Control().SendRequest(header);
}

int COwnCharFamily::SEND_Lock(int state, DWORD bit) {
  TRACE_SCOPE("CGameControl::SEND_Lock");
  MsgHeader header = RequestHeader(1019);
  header.at6 = Bytes(state, 0);
  // The value covers +8 to +11, so its top byte lands at +11, where SEND_Group_Open_Team puts its
  // own value under the same id: 0x01000000 sets that byte to 1.
  PutDword(header.at8, header.at10, bit);
  return Control().SendRequest(header);
}

int COwnCharFamily::SEND_CharEquip_Oper(int a, int b) {
  TRACE_SCOPE("CGameControl::SEND_CharEquip_Oper");
  MsgHeader header = RequestHeader(26);
  header.at6 = static_cast<WORD>(a);
  header.at8 = static_cast<WORD>(b);
  return Control().SendRequest(header);
}

int COwnCharFamily::SEND_Option_Choice(int choice) {
  TRACE_SCOPE("CGameControl::SEND_Option_Choice");
  MsgHeader header = RequestHeader(289);
  header.at10 = static_cast<WORD>(choice);
  return Control().SendRequest(header);
}

int COwnCharFamily::SEND_DarkContract_Oper(std::int32_t operation, std::int32_t value) {
  TRACE_SCOPE("CGameControl::SEND_DarkContract_Oper");
  MsgHeader header = RequestHeader(1104, value);
  // The cast keeps the bit pattern of a negative operation, so -1 fills both words with 0xFFFF.
  // The value goes in through RequestHeader and leaves these words free.
  PutDword(header.at6, header.at8, static_cast<DWORD>(operation));
  return Control().SendRequest(header);
}

int COwnCharFamily::SEND_Accel_Query() {
  TRACE_SCOPE("CGameControl::SEND_Accel_Query");
  return Control().SendRequest(RequestHeader(872));
}

int COwnCharFamily::SEND_Look_Player_Info(std::int32_t player, int a, int b, int c) {
  TRACE_SCOPE("CGameControl::SEND_Look_Player_Info");
  MsgHeader header = RequestHeader(82, player);
  header.at6 = static_cast<WORD>(a);
  header.at8 = static_cast<WORD>(b);
  // a and b keep 16 bits each, c only 8.
  header.at10 = Bytes(c, 0);
  return Control().SendRequest(header);
}

int COwnCharFamily::SEND_Exchange_Goin(std::int32_t npc) {
  TRACE_SCOPE("CGameControl::SEND_Exchange_Goin");
  return Control().SendRequest(RequestHeader(1010, npc));
}

int COwnCharFamily::SEND_Player_Pet_State(std::int32_t pet) {
  TRACE_SCOPE("CGameControl::SEND_Player_Pet_State");
  return Control().SendRequest(RequestHeader(34967, pet));
}

int COwnCharFamily::SEND_Drop_Gold(std::int32_t amount, int word) {
  TRACE_SCOPE("CGameControl::SEND_Drop_Gold");
  MsgHeader header = RequestHeader(1016, amount);
  // The amount keeps its 32 bits through RequestHeader, while this word is cut to 16.
  header.at6 = static_cast<WORD>(word);
  return Control().SendRequest(header);
}
