/*
 * Builds a zeroed guild message header, sets its sub-type and sends it without a body, unless
 * groups are already held or there is no connection.
 */
#include "social/GuildPictureRequest.h"

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "net/GameControl.h"
#include "social/GuildMgr.h"

namespace {

constexpr WORD kWholeGuildPicture = 100;

}  // namespace

void RequestMissingGuildPicture() {
  TRACE_SCOPE("RequestMissingGuildPicture");
  if (g_pSelfData != nullptr && !g_pSelfData->m_guildMgr.groups.empty()) return;
  if (g_pGameControl == nullptr) return;
  MsgHeader header{};
  header.at6 = kWholeGuildPicture;
  g_pGameControl->SEND_Guild(header, nullptr, 0);
}
