// The player's cast entry: a skill key becomes a switch toggled, a request sent or a cast queued
// on the own character after the skill book's checks of cool-down, MP, target and range.
#include <cstdio>
#include <cstring>

#include "core/Directions.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/MagicDataMgr.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "social/TeamWndQ.h"
#include "ui/MainWin.h"
#include "world/GameWnd.h"
#include "world/MagicShowControl.h"
#include "world/MapArray.h"
#include "world/MapCellGrid.h"
#include "world/SimpleCharacter.h"

namespace {

// The skill number comes from the first two bytes of the request and passes a chain of early
// exits: toggles, the MP check, the kinds with their own handling, and last the search for a
// target. The order matters, because toggles skip the MP check and leave the special kind alone. A
// queued cast is left in the character's pending command. False comes back only for a null
// request, a missing player or a skill the book lacks; a refused cast still returns true.
constexpr int kToggleInterval = 1000;
constexpr DWORD kKind100Interval = 501;
constexpr int kCommandShortcuts = 1305;
constexpr int kToggleLineType = 12;
// Cast on the team member whose row the pointer rests on in the team panel.
constexpr WORD kTeamMemberSkill = 70;

bool IsToggleKind(int kind) { return kind == 50 || kind == 51 || (kind >= 60 && kind <= 62); }

void ToggleLine(const char* format, const char* name) {
  if (g_pClientData == nullptr) return;
  char text[64];
  // A name too long for the line is cut: the buffer holds 63 bytes and the terminator.
  std::snprintf(text, sizeof text, format, name);
  tagTalkLineInfo info;
  info.type = kToggleLineType;
  info.text = text;
  g_pClientData->m_talkMgr.PushLineMsg(info);
}

}  // namespace

bool CGameWnd::FireMagic(const void* request) {
  TRACE_SCOPE("CGameWnd::FireMagic");
  if (request == nullptr || g_pSelfData == nullptr) return false;
  WORD kind = 0;
  std::memcpy(&kind, request, sizeof kind);
  CMagicDataMgr& book = GetMagicDataMgr();
  const MagicEntry* entry = book.Find(kind, 1);
  if (entry == nullptr) return false;
  CCharacter& self = g_pSelfData->m_character;
  CMagicShowControl& control = GetMagicShowControl();
  const DWORD now = GetTickCount();

  if (IsToggleKind(kind)) {
    // The toggle kinds share this one tick, so switching 60 also holds back 61 for a second. The
    // unsigned subtraction stays right when the tick count wraps.
    if (now - m_dwToggleTick < static_cast<DWORD>(kToggleInterval)) return true;
    m_dwToggleTick = now;
    const int bit = control.GetMagicParam(kind);
    const MagicRecord* record = control.GetMagic(kind);
    bool set = false;
    if (kind == 50) {
      const DWORD mask = 1u << (bit & 31);
      if ((self.m_record.statusMask1 & 0x8000000) != 0) {
        self.ToggleStatusEx(28);
        self.ToggleSwitch(mask);
      }
      self.ToggleSwitch(mask);
      // Read back after the toggling, so that the line and the request (0 for on, 1 for off)
      // report the state reached.
      set = self.HasSwitch(mask);
      if (g_pGameControl != nullptr) g_pGameControl->SEND_Player_Quest_Magic(50, set ? 0 : 1, 0);
    } else {
      self.ToggleSkillBit(bit);
      set = self.HasSkillBit(bit);
    }
    ToggleLine(set ? "开启%s。" : "关闭%s。", record != nullptr ? record->name : entry->record.name);
    if (g_pMainWnd != nullptr) g_pMainWnd->Msg(kCommandShortcuts, 0, 0);
    return true;
  }

  // Cleared before the MP check, so even a cast that is then refused for MP ends kind 37.
  if (m_nSpecialKind == 37 && kind != 37) m_nSpecialKind = 0;
  if (!book.CheckMana(entry, false)) return true;

  if (kind == 100) {
    // Aimed at the neighbouring tile the character faces: from (50, 60) with a step of (1, 0) the
    // request names (51, 60).
    if ((self.m_action.kind == kActIdle || self.HasState(kStateForce8)) && now - m_dwKind100Tick >= kKind100Interval) {
      m_dwKind100Tick = now;
      int dx = 0, dy = 0;
      DirectionToStep(self.m_record.direction & 7, dx, dy);
      if (g_pGameControl != nullptr)
        g_pGameControl->SEND_Player_Attack_Magic(static_cast<int32_t>(self.m_record.id), self.GetTileX() + dx,
                                                 self.GetTileY() + dy, 100);
    }
    return true;
  }
  if (kind == 102) {
    g_MsgBoxMgr.PopSimpleAlert("小屋功能即将推出，敬请期待", 0, 0, nullptr, false);
    return true;
  }
  if (kind == 37) {
    // Only the press that enters kind 37 sends the request; repeats find the kind already set.
    if (m_nSpecialKind != 37 && g_pGameControl != nullptr) g_pGameControl->SEND_Player_Quest_Magic(37, 0, 0);
    m_nSpecialKind = 37;
    return true;
  }
  if (kind == 52 && (self.m_record.classId != 0 || self.m_record.looks.weapon == 0)) return true;

  const bool special = IsSpecialMagicKind(kind);
  DWORD preferred = special && m_chase.active != 0 ? m_chase.id : 0;
  if (kind == kTeamMemberSkill && CTeamWndQ::GetHoveredActor() != 0) preferred = CTeamWndQ::GetHoveredActor();
  const MagicDef* def = book.GetMagicDef(kind);
  const DWORD mouseActor = g_pControl != nullptr ? g_pControl->HoveredObjectId() : 0;
  CMapArray* registry = FindMapArray();
  // Attempt 0 tries the locked target, attempt 1 the actor under the mouse; skills that do not use
  // the lock start at 1. A preferred target replaces both. Only a blocked tile or a refused target
  // moves on to the next attempt.
  for (int attempt = book.JudgeLockingTarget(kind) ? 0 : 1; attempt < 2; ++attempt) {
    DWORD target = preferred != 0 ? preferred : attempt == 0 ? g_pSelfData->m_dwLockedTargetId : mouseActor;
    int tx = 0, ty = 0;
    const CSimpleCharacter* actor = registry != nullptr && target != 0 ? registry->GetCharacter(target) : nullptr;
    if (target != 0 && target == self.m_record.id && !self.IsDead()) {
      tx = self.GetTileX();
      ty = self.GetTileY();
    } else if (actor != nullptr && actor->m_record.deadByte == 0) {
      tx = actor->m_nTileX;
      ty = actor->m_nTileY;
    } else {
      // A target that is unknown or dead, or none at all, turns the cast into one at the mouse's
      // tile with target 0.
      const POINT mouse = MouseTile(s_nMouseX, s_nMouseY);
      tx = mouse.x;
      ty = mouse.y;
      target = 0;
      actor = nullptr;
    }
    if (IsGroundMagicKind(kind) && (g_pMapCellGrid == nullptr || g_pMapCellGrid->IsBlocked(tx, ty))) continue;
    if (special && target == 0) {
      DWORD near = 0;
      if (FindNearTarget(near, tx, ty, 0)) {
        target = near;
        actor = registry != nullptr ? registry->GetCharacter(near) : nullptr;
      }
    }
    if (!book.CheckCastTarget(kind, def, now, target, actor != nullptr ? &actor->m_record : nullptr)) continue;
    // False means the cast may be queued. Otherwise nothing is queued and the second attempt is
    // not made; a special skill then takes its target as the lock only if there was none, while a
    // queued one replaces the lock.
    if (!book.CheckRange(kind, def, now, self.GetTileX(), self.GetTileY(), tx, ty)) {
      self.GetPendingCommand() = MagicCast(tx, ty, target, kind, 0);
      g_pSelfData->m_dwCurTargetId = target;
      if (special && target != 0) g_pSelfData->m_dwLockedTargetId = target;
    } else if (special && target != 0 && g_pSelfData->m_dwLockedTargetId == 0) {
      g_pSelfData->m_dwLockedTargetId = target;
    }
    return true;
  }
  return true;
}
