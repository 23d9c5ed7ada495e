// The arena manager's readers and the result effect behind the arena messages.
#include "protocol/ArenaLink.h"

#include "core/Trace.h"
#include "events/ArenaShared.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/PKMgr.h"
#include "mainwnd/MainWnd.h"
#include "platform/Time.h"
#include "protocol/ArenaWindows.h"
#include "protocol/ProtocolHelpers.h"
#include "ui/MainWin.h"
#include "world/Character.h"
#include "world/MagicShowControl.h"
#include "world/MagicView.h"

namespace {

constexpr int kCmdShortcutBarWnd = 804;
constexpr int kCmdExtraBar = 882;
constexpr int kCmdImportHelp = 824;
constexpr int kShortcutBarArenaPage = 2;
// PlayPkResultMagic creates its shows with this mask and searches by the same mask, so both uses
// must stay equal.
constexpr DWORD kResultShowMask = 0x8000000;

struct ResultEffect {
  int code;
  int effect;
};
// Code 2 has no row and so plays nothing, while code 3, for example, gives effect 402.
constexpr ResultEffect kResultEffects[] = {{0, 401}, {1, 403}, {3, 402}, {4, 400}, {5, 405}, {6, 404}};

// The player enters an arena: the arena windows close, the two sides of the fight are read,
// the shortcut bar's page is kept and the bar shows its arena page with the extra bar.
void EnterArena(CPKMgr& manager, const BYTE* body, std::size_t length, const CPKMgr::Header& header) {
  TRACE_SCOPE("EnterArena");
  for (const int id : {protocol::kCmdSingleArena, protocol::kCmdWatchList, protocol::kCmdGroupArena,
                       protocol::kCmdChallenge, protocol::kCmdMelee})
    RootWndMsg(id, 0, 0);
  manager.ReadChallengerList(body, length, 2, header, GetTickCount());
  // The page must be read before the next command puts the bar on page 2. Read later, it would be
  // the arena page, and LeaveArena would restore that one.
  CPKMgr::s_nSavedPage = ShortcutBarPage();
  RootWndMsg(kCmdShortcutBarWnd, 2, kShortcutBarArenaPage);
  RootWndMsg(kCmdExtraBar, 0, 0);
  RootWndMsg(kCmdImportHelp, 0, 0);
  GetMagicShowControl().Reset();
}

}  // namespace

void ReadPkList(PkList list, const char* data, std::size_t length, int mode, int npc, int flags, int extra) {
  TRACE_SCOPE("ReadPkList");
  CPKMgr* manager = arena::PkManager();
  if (manager == nullptr) return;
  // The casts wrap values that don't fit: an npc of -1 becomes 65535, and flags keeps just its low
  // 8 bits.
  const CPKMgr::Header header{static_cast<WORD>(npc), static_cast<BYTE>(flags), static_cast<WORD>(extra)};
  const auto* body = reinterpret_cast<const BYTE*>(data);
  // Only the group and challenger readers depend on the caller's mode. The match reader gets a
  // fixed 2, and the others get no mode.
  switch (list) {
    case PkList::kSingle: manager->ReadSingleList(body, length, header); break;
    case PkList::kGroup: manager->ReadGroupList(body, length, mode, header); break;
    case PkList::kMatch: manager->ReadMatchList(body, length, 2, header); break;
    case PkList::kMelee: manager->ReadMeleeMap(body, length, header); break;
    case PkList::kScore: manager->ReadPKScore(body, length, header); break;
    case PkList::kScoreRank: manager->ReadScoreRank(body, length, header); break;
    case PkList::kServerComment: manager->SetServerComment(data, length, header); break;
    case PkList::kChallenger:
      // Entering closes the arena windows, the challenge window among them, so a caller that wants
      // to show one must send its command after this call.
      if (mode == 2) {
        EnterArena(*manager, body, length, header);
      } else {
        manager->ReadChallengerList(body, length, mode, header, GetTickCount());
      }
      break;
  }
}

void PlayPkResultMagic(int code) {
  TRACE_SCOPE("PlayPkResultMagic");
  if (g_pSelfData == nullptr) return;
  for (const ResultEffect& entry : kResultEffects) {
    if (entry.code != code) continue;
    const DWORD self = g_pSelfData->m_character.m_record.id;
    const magic_show_t* show = GetMagicShowControl().FindShowByMask(entry.effect, self, kResultShowMask, nullptr);
    // While a show of this effect lacks kMagicFinishLoop, a repeated result leaves it alone
    // instead of stacking a second one. With the flag set, or with no ref, a new show is created.
    if (show != nullptr && show->ref != nullptr && (show->ref->flags & kMagicFinishLoop) == 0) return;
    CreateMagicOnView(entry.effect, kResultShowMask, self, self);
    return;
  }
}
