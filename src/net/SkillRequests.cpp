// The skill requests: a skill's key binding.
#include "core/Trace.h"
#include "net/GameControl.h"

namespace {

constexpr WORD kShortCutKeyChangeId = 1008;

}  // namespace

int CSkillFamily::SEND_ShortCut_Key_Change(int32_t owner, int id, int key) {
  TRACE_SCOPE("CGameControl::SEND_ShortCut_Key_Change");
  MsgHeader header{};
  header.value = owner;
  header.id = kShortCutKeyChangeId;
  header.at6 = static_cast<WORD>(id);
  header.at8 = static_cast<BYTE>(key);  // one byte at +8
  return Control().SendRequest(header);
}
