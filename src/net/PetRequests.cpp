// The pet and skill requests that only build bytes (a pet-skill request goes only for a skill
// the pet-skill table allows), and the shared buffer in which pet windows prepare the body of
// a pet-skill request.
#include <cstring>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "net/GameControl.h"

namespace {

// Shared by both pet-skill builders, which differ only in where the body comes from.
constexpr WORD kPetSkillId = 1299;

// The pet skill table decides (it shows its own refusals).
bool SkillAllowed(int skill) {
  // Before the own character's data exists there is no table to ask, and the skill is allowed.
  return g_pSelfData == nullptr || g_pSelfData->m_xmlPetSkillMgr.CheckAvailable(skill);
}

}  // namespace

// There is a single buffer for all callers, so a body has to be written right before its
// SEND_PetSkill; the next user overwrites it, and old bytes are not cleared.
std::array<BYTE, CPetFamily::kPetRequestBufferSize>& CPetFamily::PetRequestBuffer() {
  static std::array<BYTE, kPetRequestBufferSize> buffer{};
  return buffer;
}

int CPetFamily::SEND_PetUseSP(std::int32_t object, int a) {
  TRACE_SCOPE("CGameControl::SEND_PetUseSP");
  MsgHeader header{};
  header.value = object;
  header.id = 221;
  header.at6 = static_cast<WORD>(a);
  header.at10 = 1;
  return Control().SendRequest(header);
}

int CPetFamily::SEND_PetPack_Clear() {
  TRACE_SCOPE("CGameControl::SEND_PetPack_Clear");
  return SendBare(1031);
}

int CPetFamily::SEND_QueryResource(int kind, std::int32_t a, DWORD b, const char* text) {
  TRACE_SCOPE("CGameControl::SEND_QueryResource");
  MsgHeader header{};
  header.id = 1091;
  header.at6 = static_cast<WORD>(kind & 0xFF);
  // Null and empty text both give size 0, so for kind 0 either one selects the form that carries
  // a.
  const std::size_t size = text != nullptr ? std::strlen(text) : 0;
  if (kind == 1) {
    header.value = a;
    // The 32-bit b is split over two words, low half first: 0x00012345 puts 0x2345 at +8 and
    // 0x0001 at +10.
    header.at8 = static_cast<WORD>(b & 0xFFFF);
    header.at10 = static_cast<WORD>(b >> 16);
  } else if (kind == 0 && size != 0) {
    header.at6 = 1;
  } else if (kind == 0) {
    header.value = a;
  }
  return Control().SendRequest(header, text, size);
}

int CPetFamily::SEND_Adorn_SkillStar(int value) {
  TRACE_SCOPE("CGameControl::SEND_Adorn_SkillStar");
  MsgHeader header{};
  header.id = 928;
  header.at6 = static_cast<WORD>(value);
  // This message carries a body of two zero bytes after the header.
  const WORD zero = 0;
  return Control().SendRequest(header, &zero, sizeof zero);
}

int CPetFamily::SEND_PigDataRequest(DWORD value) {
  TRACE_SCOPE("CGameControl::SEND_PigDataRequest");
  MsgHeader header{};
  header.id = 1713;
  // 0 asks without a value and leaves both words 0. Otherwise +6 flags that +10 holds one, of
  // which only the low 16 bits are sent.
  if (value != 0) {
    header.at6 = 1;
    header.at10 = static_cast<WORD>(value & 0xFFFF);
  }
  return Control().SendRequest(header);
}

int CPetFamily::SEND_PigGold(int amount) {
  TRACE_SCOPE("CGameControl::SEND_PigGold");
  MsgHeader header{};
  header.id = 1715;
  // The field has 16 bits, so the amount must lie within 0-65535; 70000 would go out as 4464.
  header.at6 = static_cast<WORD>(amount);
  return Control().SendRequest(header);
}

int CPetFamily::SEND_PetSkill(DWORD object, int a, int skill, std::size_t bodyLength, int b) {
  TRACE_SCOPE("CGameControl::SEND_PetSkill");
  // The length is tested first, so an oversized body is refused without asking the table, which
  // could show a refusal of its own. Exactly 1024 bytes still pass.
  if (bodyLength > kPetRequestBufferSize || !SkillAllowed(skill)) return -1;
  MsgHeader header{};
  header.value = static_cast<std::int32_t>(object);
  header.id = kPetSkillId;
  header.at6 = static_cast<WORD>(a);
  header.at8 = static_cast<WORD>(skill);
  header.at10 = static_cast<WORD>(b);
  return Control().SendRequest(header, bodyLength != 0 ? PetRequestBuffer().data() : nullptr, bodyLength);
}

// Here a is the last parameter but still goes to +6, as in SEND_PetSkill; +10 stays 0. The body
// comes from the caller, so the shared buffer and its size limit play no part.
int CPetFamily::SEND_PetSkill_Data(DWORD object, int skill, const void* data, std::size_t length, int a) {
  TRACE_SCOPE("CGameControl::SEND_PetSkill_Data");
  if (!SkillAllowed(skill)) return -1;
  MsgHeader header{};
  header.value = static_cast<std::int32_t>(object);
  header.id = kPetSkillId;
  header.at6 = static_cast<WORD>(a);
  header.at8 = static_cast<WORD>(skill);
  // With null data the length is ignored and the header goes without a body.
  return Control().SendRequest(header, data, data != nullptr ? length : 0);
}
