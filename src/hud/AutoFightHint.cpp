/*
 * Decides on every call whether the reminder icon is due and draws it if so. Current gathers the
 * game state into a Situation, which Update then weighs against one stored time, m_lastReset: the
 * icon shows in the seconds right after it and stays off until the interval is over.
 */
#include "hud/AutoFightHint.h"

#include "core/Trace.h"
#include "events/VolcanoIslandMgr.h"
#include "gamedata/DataBlocks.h"
#include "housing/HouseScene.h"
#include "platform/Time.h"
#include "quests/NewbieGuide.h"
#include "ui/Control.h"
#include "ui/ToolkitRender.h"
#include "world/Character.h"
#include "world/MailWalker.h"
#include "world/MapCellGrid.h"
#include "world/XmlAutoPickMgr.h"

bool CAutoFightHint::IsEligible(const Situation& s) {
  return s.level > 9 && s.mapLoaded && !s.guideRunning && !s.inHouse && !s.volcano && !s.mailing && !s.autoFight;
}

DWORD CAutoFightHint::IntervalFor(int level) {
  if (level >= 60) return 10800;
  if (level >= 30) return 7200;
  return 1800;
}

// Tests the highest bit first, so gaps below it do not matter: mask 5 gives row 3, mask 0 gives
// row 0.
int CAutoFightHint::IconRow(int rowMask) {
  if (rowMask & 8) return 4;
  if (rowMask & 4) return 3;
  if (rowMask & 2) return 2;
  if (rowMask & 1) return 1;
  return 0;
}

CAutoFightHint::Situation CAutoFightHint::Current() {
  TRACE_SCOPE("CAutoFightHint::Current");
  Situation s;
  // Without self data the level stays 0, which IsEligible refuses.
  if (g_pSelfData != nullptr) s.level = g_pSelfData->m_character.m_record.level;
  s.mapLoaded = g_pMapCellGrid != nullptr && g_pMapCellGrid->IsLoaded();
  s.guideRunning = CMainGuide.IsRunning();
  s.inHouse = g_HouseScene.IsInHouse();
  s.volcano = g_VolcanoIslandMgr.StateFlag(5) || g_VolcanoIslandMgr.StateFlag(6);
  s.mailing = GetMailWalker().IsEnabled();
  s.autoFight = GetAutoPickMgr().IsAutoFlagOn(0);
  return s;
}

bool CAutoFightHint::Update(const Situation& situation, std::time_t now) {
  TRACE_SCOPE("CAutoFightHint::Update");
  if (!IsEligible(situation)) {
    // Keeps elapsed near 0, so the icon shows as soon as the player is eligible again.
    Reset(now);
    return false;
  }
  const long elapsed = static_cast<long>(now - m_lastReset);
  if (elapsed <= kShowSeconds) {
    SetInterval(IntervalFor(situation.level));
    return true;
  }
  // Starts the next showing, though this call still returns false; at level 30 that is after 7201
  // seconds.
  if (elapsed > static_cast<long>(m_dwInterval)) Reset(now);
  return false;
}

bool CAutoFightHint::ShowAutoFightHint(CControl* control, int x, int y, int rowHeight, int rowMask) {
  TRACE_SCOPE("CAutoFightHint::ShowAutoFightHint");
  if (!Update(Current(), static_cast<std::time_t>(platform::WallClockSeconds()))) return false;
  if (control != nullptr) control->DrawTextureByNum(x - 5, y + IconRow(rowMask) * rowHeight, kPicture,
                                                    tk::kInterfacePackage, 0xFFFFFFFF);
  return true;
}
