// The pet-skill request: a pet, stall or own-character action named by a skill code, with a
// body the caller prepared in the shared pet request buffer; the pet skill table may refuse it.
#include <cstring>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "net/GameControl.h"

namespace {

constexpr WORD kPetSkillId = 1299;

}  // namespace

std::array<BYTE, CGameControl::kPetRequestBufferSize>& CGameControl::PetRequestBuffer() {
  static std::array<BYTE, kPetRequestBufferSize> buffer{};
  return buffer;
}

int CGameControl::SEND_PetSkill(DWORD object, int a, int skill, std::size_t bodyLength, int b) {
  TRACE_SCOPE("CGameControl::SEND_PetSkill");
  if (bodyLength > kPetRequestBufferSize) return -1;
  if (g_pSelfData != nullptr && !g_pSelfData->m_xmlPetSkillMgr.CheckAvailable(skill)) return -1;
  MsgHeader header{};
  header.value = static_cast<std::int32_t>(object);
  header.id = kPetSkillId;
  header.param1 = static_cast<WORD>(a);
  header.param2 = static_cast<WORD>(skill);
  header.param3 = static_cast<WORD>(b);
  return SendRequest(header, bodyLength != 0 ? PetRequestBuffer().data() : nullptr, bodyLength);
}
