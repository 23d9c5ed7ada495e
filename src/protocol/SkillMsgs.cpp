// The skill messages: the own skill book, the skill keys and a pet skill's learning fees.
#include <algorithm>
#include <cstring>
#include <vector>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/MagicDataMgr.h"
#include "net/GameControl.h"
#include "protocol/ProtocolHelpers.h"
#include "ui/MainWin.h"
#include "world/Character.h"

using namespace protocol;

namespace {

constexpr int kCmdSkillListWnd = 1301;
constexpr int kCmdSkillShortcutBar = 1305;
constexpr int kCmdPetSkillWnd = 1314;
// The block array holds 16 bytes, so its last two stay zero whatever the message carries.
constexpr std::size_t kKeyBlockBytes = 14;
constexpr int kShortestKeyMessage = 13;

}  // namespace

// The abilities reach the manager before either window message goes out, so a window that reads
// the list on its message finds the new one.
void CSkillFamily::MSG_Magic_Ability(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Magic_Ability");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  const std::string_view body = Body(msg, length);
  GetMagicDataMgr().SetAbilities(reinterpret_cast<const BYTE*>(body.data()), body.size());
  RootWndMsg(kCmdSkillListWnd, 0, 0);
  RootWndMsg(kCmdSkillShortcutBar, 0, 0);
}

void CSkillFamily::MSG_Skill_Key(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Skill_Key");
  if (length < kShortestKeyMessage || g_pSelfData == nullptr) return;
  const std::string_view body = Body(msg, length);
  // A short block leaves the keys it does not reach free.
  DWORD block[4] = {};
  // The smaller size keeps the copy inside both the body and the block: a 5-byte body copies 5
  // bytes, a 20-byte body only 14.
  std::memcpy(block, body.data(), std::min(body.size(), kKeyBlockBytes));
  g_pSelfData->m_character.SetSkillKeys(block);
  GetMagicDataMgr().UpdateRelatives();
}

void CSkillFamily::MSG_PetSkillInfo(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_PetSkillInfo");
  MsgHeader header;
  if (!ReadHeader(msg, length, header) || g_pSelfData == nullptr) return;
  const std::string_view body = Body(msg, length);
  // The division drops a part fee at the end: a 10-byte body gives two fees and its last two bytes
  // are ignored.
  std::vector<int32_t> fees(body.size() / sizeof(int32_t));
  // An empty vector may hand out a null pointer, which memcpy must not get. SetSkillFee still runs
  // then, with a count of 0.
  if (!fees.empty()) std::memcpy(fees.data(), body.data(), fees.size() * sizeof(int32_t));
  CXmlPetSkillMgr& table = g_pSelfData->m_xmlPetSkillMgr;
  const int32_t id = header.at6;
  table.SetSkillFee(id, fees.data(), static_cast<int>(fees.size()));
  // Only the low byte counts, and its sense is turned round: at8 = 0x0100 has a low byte of 0 and
  // gives state 1, while 0x0001 gives state 0.
  table.SetSkillState(id, (header.at8 & 0xFF) == 0 ? 1 : 0);
  RootWndMsg(kCmdPetSkillWnd, 0, 0);
}

namespace {

const CGameControl::MsgHandlerEntry kSkillHandlers[] = {
    {210, &CGameControl::MSG_Skill_Key},
    {211, &CGameControl::MSG_Magic_Ability},
    {3604, &CGameControl::MSG_PetSkillInfo},
};
const CGameControl::CMsgFamily kSkillFamily(kSkillHandlers);

}  // namespace
