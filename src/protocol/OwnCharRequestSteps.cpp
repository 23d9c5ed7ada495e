// The own character's walk, run, pick-up, attack, magic and status requests. Each movement and
// attack request leaves the character waiting for its reply and paces the next one.
#include <cstdlib>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "protocol/ProtocolHelpers.h"
#include "world/Character.h"
#include "world/MagicShowControl.h"

using namespace protocol;

namespace {

constexpr int kTickUnitMs = 40;
constexpr int kMagicPaceMs = 880;
constexpr int kDefaultAttackPace = 22;
constexpr int kAttackPaceFloor = 10;

enum RequestKind { kRequestWalk = 1, kRequestRun = 2, kRequestAttack = 3, kRequestMagic = 4 };

// The step value of a row of the first character table (row 1 walk, row 2 run), in 40-ms units.
int StepValue(int row) {
  return g_pClientData != nullptr ? static_cast<std::int32_t>(g_pClientData->m_charInfo.rows[row].value[4]) : 0;
}

// The state every movement and attack request leaves: waiting for the reply, move mode 0, the
// request kind and the tick before which nothing more is asked; the use is stamped.
void NoteRequest(int kind, DWORD due) {
  if (CCharacter* self = OwnCharacter()) {
    self->SetWaitReply(1);
    self->SetMoveMode(0);
    self->m_nRequestKind = kind;
    self->m_dwRequestDue = due;
  }
  GetMagicShowControl().StampUse(kind);
}

MsgHeader RequestHeader(WORD id, std::int32_t value, int first, int x, int y) {
  MsgHeader header{};
  header.id = id;
  header.value = value;
  header.at6 = static_cast<WORD>(first);
  header.at8 = static_cast<WORD>(x);
  header.at10 = static_cast<WORD>(y);
  return header;
}

}  // namespace

int COwnCharFamily::SEND_Player_Walk(int x, int y) {
  TRACE_SCOPE("CGameControl::SEND_Player_Walk");
  NoteRequest(kRequestWalk, GetTickCount() + StepValue(1) * kTickUnitMs - 10);
  return Control().SendRequest(RequestHeader(3011, 0, 0, x, y));
}

int COwnCharFamily::SEND_Player_Run(int x, int y) {
  TRACE_SCOPE("CGameControl::SEND_Player_Run");
  NoteRequest(kRequestRun, GetTickCount() + StepValue(2) * kTickUnitMs - 10);
  return Control().SendRequest(RequestHeader(3013, 0, 0, x, y));
}

int COwnCharFamily::SEND_Object_Pickup(int x, int y) {
  TRACE_SCOPE("CGameControl::SEND_Object_Pickup");
  const CCharacter* self = OwnCharacter();
  if (self == nullptr || std::abs(x - self->GetTileX()) > 1 || std::abs(y - self->GetTileY()) > 1) return -1;
  return Control().SendRequest(RequestHeader(1001, 0, x, y, 0));
}

int COwnCharFamily::SEND_Player_Attack(int direction, std::int32_t target, int skill, int parameter) {
  TRACE_SCOPE("CGameControl::SEND_Player_Attack");
  const CCharacter* self = OwnCharacter();
  const int pace = self != nullptr && self->m_record.attackSpeed > kAttackPaceFloor ? self->m_record.attackSpeed
                                                                                     : kDefaultAttackPace;
  NoteRequest(kRequestAttack, GetTickCount() + pace * kTickUnitMs);
  MsgHeader header = RequestHeader(3014, target, skill, 0, 0);
  header.at10 = static_cast<WORD>((direction & 0xFF) | (parameter & 0xFF) << 8);
  return Control().SendRequest(header);
}

int COwnCharFamily::SEND_Player_Attack_Magic(std::int32_t target, int x, int y, int skill) {
  TRACE_SCOPE("CGameControl::SEND_Player_Attack_Magic");
  const DWORD now = GetTickCount();
  NoteRequest(kRequestMagic, now + kMagicPaceMs);
  if (skill == 36 || skill == 63) {
    if (CCharacter* self = OwnCharacter()) self->m_dwMagicRequestTick = now;
  }
  return Control().SendRequest(RequestHeader(3017, target, skill, x, y));
}

int COwnCharFamily::SEND_Player_Attack_Item(std::int32_t item, int skill, int x, int y, std::int32_t target) {
  TRACE_SCOPE("CGameControl::SEND_Player_Attack_Item");
  NoteRequest(kRequestMagic, GetTickCount() + kMagicPaceMs);
  return Control().SendRequest(RequestHeader(1006, target, skill, x, y), &item, sizeof item);
}

int COwnCharFamily::SEND_Player_StatusEx(int n) {
  TRACE_SCOPE("CGameControl::SEND_Player_StatusEx");
  if (n < 1 || n > 55) return -1;
  if (const CCharacter* self = OwnCharacter(); self != nullptr && self->TestStatusEx(n)) return -1;
  return Control().SendRequest(n <= 32 ? RequestHeader(1538, 0, 23, n, 0) : RequestHeader(1538, 0, 42, n - 32, 0));
}
