// The HUD's drawing: the target bar and the clock, the timer block, the buff list, the revive
// counter, the nearby actors, the online award and the big centre count-down.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/Audio.h"
#include "core/Colours.h"
#include "core/Directions.h"
#include "core/NumberHelpers.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "events/ArenaShared.h"
#include "events/VolcanoIslandMgr.h"
#include "gamedata/AreaConfigMgrMgr.h"
#include "gamedata/GameData.h"
#include "gamedata/PKMgr.h"
#include "hud/HudRoot.h"
#include "hud/MonitorWndQ.h"
#include "hud/RebirthMgr.h"
#include "items/ClientGoodBufMgr.h"
#include "items/CtrlTip.h"
#include "mainwnd/MsgBoxMgr.h"
#include "platform/Time.h"
#include "render/Packages.h"
#include "render/Texture.h"
#include "ui/ButtonS.h"
#include "ui/LoudSpeakerWnd.h"
#include "ui/ToolkitRender.h"
#include "world/MagicShowControl.h"
#include "world/MailWalker.h"
#include "world/MapArray.h"
#include "world/SelfHelper.h"
#include "world/SimpleCharacter.h"
#include "world/XmlAutoPickMgr.h"

namespace {

// This and the next value are palette indexes that DrawTimerBlock passes through GamePalette; the
// DWORD colours below them are ready ARGB values with alpha in the top byte.
constexpr BYTE kBaseColour = 251;
constexpr BYTE kWarnColour = 31;
constexpr DWORD kMarblesIdleGrey = 0xFF808080;
constexpr DWORD kBuffColour = 0xFF12C812;
// Digit d is picture 4330 + d, so a 7 is 4337; the colon sits just before the run at 4329.
constexpr int kClockDigits = 4330;
constexpr int kClockColon = 4329;
constexpr int kBarFramePicture = 14;
// The big count-down digits 0-8 are pictures 3196-3204; the 9 would fall on 3205, the count plate
// every good icon draws, so it has a number of its own.
constexpr int kBigDigits = 3196;
constexpr int kBigNine = 9990;
constexpr int kReviveIcon = 7318;
constexpr int kEffectPackage = 81;
constexpr int kTimerX = 10;
constexpr int kTimerY = 75;
constexpr int kTimerColumn = 154;
constexpr int kTimerRowHeight = 16;
constexpr int kBuffTop = 55;
constexpr int kBuffStep = 14;
constexpr int kBuffRight = 130;
// Indexed by the result of GetDirection8, clockwise from down: 0 is down, 2 left, 4 up, 6 right.
// Changing the order here would make the nearby list point the wrong way.
constexpr const char* kArrows[8] = {"↓", "↙", "←", "↖", "↑", "↗", "→", "↘"};

// Null while there is no self data, so callers must test the result before reading the record.
const CharacterRecord* OwnRecord() { return g_pSelfData != nullptr ? &g_pSelfData->m_character.m_record : nullptr; }

bool IsAlive(const CSimpleCharacter& node) { return node.m_record.deadByte == 0; }

// Hours and minutes of a time left, the minutes counted upward.
struct HoursMinutes {
  DWORD hours;
  DWORD minutes;
};
// Rounds up to whole minutes, so a running time never reads 0:00: 1 s gives 0:01, 61 s gives 0:02,
// and 3541 s already gives 1:00. The warning limits in DrawTimerBlock work on these rounded
// values.
HoursMinutes ToHoursMinutes(DWORD seconds) {
  const DWORD m = (seconds + 59) / 60;
  return {m / 60, m % 60};
}

}  // namespace

// Picks one value in milliseconds for the clock, in fixed priority: time left in the arena, then
// the count-up, then the small count-down. A negative result means that no clock is drawn. A start
// tick of 0 stands for "not running" in all three.
long long CMonitorWndQ::ClockValue() const {
  const DWORD now = GetTickCount();
  const CharacterRecord* own = OwnRecord();
  const CPKMgr* pk = arena::PkManager();
  const DWORD arenaStart = pk != nullptr ? pk->m_challenger.m_dwReceiptTime : DWORD{0};
  if (own != nullptr && CPKMgr::IsArenaState(own->pkState) && arenaStart != 0 && now > arenaStart) {
    const long long length = static_cast<long long>(pk->m_challenger.m_wExtraValue) * 1000;
    const long long elapsed = now - arenaStart;
    // A finished arena time returns -1 at once and does not fall through, so a count-up or small
    // count-down stays hidden for as long as the arena state holds. The length is held in seconds,
    // hence the factor of 1000 above.
    return elapsed < length ? length - elapsed : -1;
  }
  if (m_dwCountUpStart != 0 && now >= m_dwCountUpStart) return now - m_dwCountUpStart;
  if (m_dwSmallCountDownStart != 0) {
    const DWORD elapsed = now - m_dwSmallCountDownStart;
    return elapsed < m_dwSmallCountDownDuration ? static_cast<long long>(m_dwSmallCountDownDuration - elapsed) : -1;
  }
  return -1;
}

// Runs the per-frame work along with the drawing: the periodic alarm and assistant words are
// checked here, and DrawAssistant refreshes the rectangle that the mouse handlers test against.
void CMonitorWndQ::OnDraw() {
  TRACE_SCOPE("CMonitorWndQ::OnDraw");
  if (m_pLoudSpeaker != nullptr) m_pLoudSpeaker->DrawLoudSpeaker();
  DrawHpBar(m_ptBarAnchor.x, m_ptBarAnchor.y);
  const DWORD now = GetTickCount();
  // Unsigned subtraction keeps the period right when the tick counter wraps. The tick is renewed
  // even without a helper, so the next try comes a full period later.
  if (now - m_dwFreeAlarmTick >= kFreeAlarmPeriod) {
    if (CSelfHelper* helper = OwnHelper()) helper->PopFreeAlarm();
    m_dwFreeAlarmTick = now;
  }
  DrawAssistant();
  if (now - m_dwWordsTick > kWordsPeriod && m_bWordsTimer != 0) UpdateAssWords(true);
  UpdateButtonVisibility();
  DrawRebirthDrug();
  DrawNearbyActors();
  DrawOnlineAward();
}

// The clock stands over the feature buttons, so that its digits read where the row lies.
void CMonitorWndQ::OnDrawTop() {
  const long long clock = ClockValue();
  // Splits milliseconds into minutes and seconds, dropping the fraction: 125900 becomes 2:05.
  // Minutes are not folded into hours, so 3600000 reads 60:00.
  if (clock >= 0) DrawClock(static_cast<int>(clock / 1000 / 60), static_cast<int>(clock / 1000 % 60));
  CCtrlWindowS::OnDrawTop();
}

// While volcano state flag 5 or 6 is set, only the mall button stays shown and enabled. Both
// properties are set again on every frame, so a change made to them elsewhere lasts only until the
// next OnDraw.
void CMonitorWndQ::UpdateButtonVisibility() {
  const bool volcano = g_VolcanoIslandMgr.StateFlag(5) || g_VolcanoIslandMgr.StateFlag(6);
  for (int i = 0; i < kButtonSlots; ++i) {
    if (m_pButtons[i] == nullptr) continue;
    const bool on = i == kMall || !volcano;
    m_pButtons[i]->SetShow(on);
    m_pButtons[i]->SetEnable(on);
  }
}

void CMonitorWndQ::DrawClock(int minutes, int seconds) {
  TRACE_SCOPE("CMonitorWndQ::DrawClock");
  char text[32];
  const int length = std::snprintf(text, sizeof text, "%d:%02d", minutes, seconds);
  for (int i = 0; i < length; ++i) {
    int picture = 0;
    if (text[i] >= '0' && text[i] <= '9') picture = kClockDigits + (text[i] - '0');
    else if (text[i] == ':') picture = kClockColon;
    else continue;
    // Characters stand 17 px apart, and the start moves left 8 px per character, which keeps the
    // text roughly centred as it grows: "2:05" starts at x 428, "12:05" at 420.
    DrawTextureByNum(460 - 8 * length + 17 * i, m_ptBarAnchor.y + 24, picture, tk::kInterfacePackage, kWhite);
  }
}

// Chooses the actor for the target bar: the attack target first, then the locked one. It also
// changes state, because the two ids are references into the self data and are both zeroed when
// neither actor qualifies.
CSimpleCharacter* CMonitorWndQ::FindBarTarget() {
  TRACE_SCOPE("CMonitorWndQ::FindBarTarget");
  if (g_pSelfData == nullptr || g_pClientData == nullptr) return nullptr;
  DWORD& attack = g_pSelfData->m_dwCurTargetId;
  DWORD& locked = g_pSelfData->m_dwLockedTargetId;
  if (attack == 0 && locked == 0) return nullptr;
  const CMapArray& actors = g_pClientData->m_mapArray;
  const bool pk = CPKMgr::IsPKState(g_pSelfData->m_character.m_record.pkState);
  CSimpleCharacter* first = actors.GetCharacter(attack);
  // The attack target must be alive. In a PK state it also needs a nonzero side mark, whatever its
  // kind; outside PK it must be a monster. A target that fails here can still be shown through the
  // locked id, where players and monsters both pass.
  if (first != nullptr && IsAlive(*first) &&
      (pk ? first->m_record.sideMark != 0 : first->GetKind() == kNodeMonster))
    return first;
  CSimpleCharacter* second = actors.GetCharacter(locked);
  if (second != nullptr && IsAlive(*second) &&
      (second->GetKind() == kNodePlayer || second->GetKind() == kNodeMonster))
    return second;
  // Dropping both ids makes the next call return early, until one of them is set again.
  attack = 0;
  locked = 0;
  return nullptr;
}

void CMonitorWndQ::DrawHpBar(int x, int y) {
  TRACE_SCOPE("CMonitorWndQ::DrawHpBar");
  CSimpleCharacter* target = FindBarTarget();
  if (target == nullptr) return;
  SimpleCharacterRecord& r = target->m_record;
  if (r.looks.body == 277 || r.looks.body == 278) return;
  // The clamp is written back to the actor's record, not to a local copy, so later readers of
  // barValue see at most 100 too.
  if (r.barValue > 100) r.barValue = 100;
  ITexture* frame = tk::GetTex(tk::kInterfacePackage, kBarFramePicture);
  const int frameWidth = frame != nullptr ? frame->GetWidth() : 0;
  const int left = x - frameWidth / 2;
  DrawTexture(left, y, frame, kWhite);
  const int percent = r.barValue;
  // Style by thirds: 33 and below gives 1, 34 to 66 gives 2, 67 and above gives 3.
  const int style = percent <= 33 ? 1 : percent <= 66 ? 2 : 3;
  DrawBar(left + 155, y + 5, 14, static_cast<float>(percent) * 0.01f, style);
  const std::string name = target->GetName();
  // The box is 200 wide and begins 100 left of its middle, so the name is placed around left + 60;
  // the level below uses the same scheme around left + 143.
  DrawStringAlign(left + 60 - 100, y + 5, 200, name.c_str(), 1, kWhite, 0, 0, 0, 1);
  // Level 0 prints nothing, and flag bit 0x10 replaces the number with question marks.
  if (r.level != 0) {
    char level[16];
    if (r.flagWord & 0x10) std::snprintf(level, sizeof level, "??");
    else std::snprintf(level, sizeof level, "%d", r.level);
    DrawStringAlign(left + 143 - 50, y + 5, 100, level, 1, kWhite, 0, 0, 0, 1);
  }
}

void CMonitorWndQ::Draw() {
  TRACE_SCOPE("CMonitorWndQ::Draw");
  CCtrlWindowS::Draw();
  // The recorded lines are emptied before the early return, so a dead or absent player leaves no
  // lines from an earlier frame behind.
  m_timerLines.clear();
  m_buffLines.clear();
  if (g_pSelfData == nullptr || g_pSelfData->m_character.IsDead()) return;
  // The mask tells the auto-fight hint which timer rows were drawn, so the block has to be drawn
  // before the hint.
  const int rowMask = DrawTimerBlock();
  CSelfHelper::AutoFight& contract = g_pSelfData->m_helper.m_autoFight;
  if (GetAutoPickMgr().IsAutoFlagOn(0)) {
    const DWORD left = g_pSelfData->m_helper.GetStatusTimeLeft(CSelfHelper::kAutoFightStatus);
    if (left > 0 && left < 60 && !contract.expiryWarned) {
      // Set before the box opens, so that the following frames of the last minute do not open it
      // again. A time of exactly 0 does not trigger the warning.
      contract.expiryWarned = true;
      g_MsgBoxMgr.PopSimpleComfirm(
          "您的自动战斗剩余时间不足1分钟。当剩余时间用光后，系统会默认将您的角色强制离线。点击“确定”按钮取消该功能！",
          kCmdContractOffline, 0, nullptr, false, 4, 5);
    }
  }
  m_autoFightHint.ShowAutoFightHint(this, kTimerX, kTimerY, kTimerRowHeight, rowMask);
  DrawBuffList();
}

// Draws a line and records the same position, text and colour in m_timerLines; drawing past this
// helper would leave that list incomplete.
void CMonitorWndQ::DrawTimerLine(int x, int y, const char* text, DWORD colour) {
  DrawString(x, y, text, colour, 0, 0, 0, 1);
  m_timerLines.push_back({x, y, text, colour});
}

// Lays out up to four rows and returns a mask with bit (row - 1) set for each row that drew
// something; rows 1 and 3 alone give 5. An empty row takes no height, so in that case row 3 stands
// at y 91, directly under row 1 at 75. Draw has already checked g_pSelfData, which is used here
// without a test.
int CMonitorWndQ::DrawTimerBlock() {
  TRACE_SCOPE("CMonitorWndQ::DrawTimerBlock");
  const CSelfHelper& helper = g_pSelfData->m_helper;
  const CharacterRecord& own = g_pSelfData->m_character.m_record;
  const DWORD base = GamePalette(kBaseColour);
  const DWORD warn = GamePalette(kWarnColour);
  DWORD colour = base;
  int rowMask = 0;
  int y = kTimerY;
  int x = kTimerX;
  bool rowUsed = false;
  char text[128];
  // Starts a row: the y moves below the previous row when that one drew a line.
  const auto newRow = [&](bool resetColour) {
    if (rowUsed) y += kTimerRowHeight;
    rowUsed = false;
    x = kTimerX;
    if (resetColour) colour = base;
  };
  // A line and the column after it: the row's second column, or 8 px past the line; a status
  // line without a time only takes its own width.
  enum class Advance { kColumn, kOwnWidth };
  const auto put = [&](int row, const char* line, DWORD lineColour, Advance advance = Advance::kColumn) {
    DrawTimerLine(x, y, line, lineColour);
    if (advance == Advance::kOwnWidth) x += STRLEN(line, 1);
    else x = x == kTimerX ? kTimerColumn : x + STRLEN(line, 1) + 8;
    rowUsed = true;
    rowMask |= 1 << (row - 1);
  };
  // A timed line's colour: warning once its hours are 0 (and, for kinds 1, 3, 4, 5, its minutes
  // below 10); the warning stays for the following lines of the row.
  const auto timed = [&](int kind, HoursMinutes hm) {
    // Kinds 0 and 2 warn from 59 rounded minutes down, the others from 9: for kind 1, 540 s gives
    // 0:09 and warns, while 541 s gives 0:10 and does not.
    if (hm.hours == 0 && (kind == 0 || kind == 2 || hm.minutes < 10)) colour = warn;
    return colour;
  };

  if (const DWORD s = helper.GetStatusTimeLeft(1); s > 0) {
    const HoursMinutes hm = ToHoursMinutes(s);
    std::snprintf(text, sizeof text, "%d%% 战斗经验时间 %d:%02d", own.battleExpRate * 10, hm.hours, hm.minutes);
    put(1, text, timed(1, hm));
  }
  if (helper.GetAutoUseFlag() || own.marbleCount != 0) {
    std::snprintf(text, sizeof text, "可用弹珠%d%s颗", helper.GetHoodleValue(), "");
    DWORD lineColour = helper.GetAutoUseFlag() ? base : kMarblesIdleGrey;
    if (helper.GetHoodleValue() <= 1) {
      // With one marble or none, the line pulses in a 768 ms cycle. In the first half alpha falls
      // from 255 to 79 at t = 192 and climbs back; in the second half the line stays at its normal
      // colour. Only the alpha byte changes, and only in lineColour, so the row's shared colour is
      // untouched.
      const DWORD t = GetTickCount() % 768;
      if (t < 384) {
        const float v = std::fabs(static_cast<float>(t) - 192.0f);
        const DWORD alpha = static_cast<DWORD>(255.0f - (1.0f - v / 192.0f) * 176.0f);
        lineColour = (lineColour & 0x00FFFFFF) | (alpha << 24);
      }
    }
    put(1, text, lineColour);
  }
  newRow(true);
  if (const DWORD s = helper.GetStatusTimeLeft(0); s > 0) {
    const HoursMinutes hm = ToHoursMinutes(s);
    std::snprintf(text, sizeof text, "祝福时间  %d:%02d", hm.hours, hm.minutes);
    put(2, text, timed(0, hm));
  }
  if (const DWORD s = helper.GetStatusTimeLeft(3); s > 0 && FindCurPet() != nullptr) {
    const HoursMinutes hm = ToHoursMinutes(s);
    std::snprintf(text, sizeof text, "%d倍宠物亲密度时间 %d:%02d", own.petIntimacyRate, hm.hours, hm.minutes);
    put(2, text, timed(3, hm));
  }
  // Passing false keeps the current colour, so a warning raised in row 2 carries into row 3, and
  // likewise from row 3 into row 4. Only row 2 starts afresh.
  newRow(false);
  const bool autoFight = GetAutoPickMgr().IsAutoFlagOn(0);
  if (const DWORD s = helper.GetStatusTimeLeft(2); autoFight && s > 0) {
    const HoursMinutes hm = ToHoursMinutes(s);
    std::snprintf(text, sizeof text, "自动战斗时间  %d:%02d", hm.hours, hm.minutes);
    put(3, text, timed(2, hm));
  }
  if (GetMailWalker().IsEnabled()) put(3, "智能送信中", colour, Advance::kOwnWidth);
  if (autoFight) put(3, "自动战斗状态", colour);
  newRow(false);
  if (const DWORD s = helper.GetStatusTimeLeft(4); s > 0) {
    const HoursMinutes hm = ToHoursMinutes(s);
    std::snprintf(text, sizeof text, "400%% 战斗经验时间 %d:%02d", hm.hours, hm.minutes);
    put(4, text, timed(4, hm));
  }
  if (const DWORD s = helper.GetStatusTimeLeft(5); s > 0) {
    const HoursMinutes hm = ToHoursMinutes(s);
    std::snprintf(text, sizeof text, "%d%%杀怪经验加成时间 %d:%02d", own.killExpBonus + 100, hm.hours, hm.minutes);
    put(4, text, timed(5, hm));
  }
  return rowMask;
}

void CMonitorWndQ::DrawBuffList() {
  TRACE_SCOPE("CMonitorWndQ::DrawBuffList");
  const CCharacter& own = g_pSelfData->m_character;
  const int right = m_nWidth - kBuffRight;
  int y = kBuffTop;
  // The y step sits in the loop header, so a skipped entry still uses its 14 px slot: the buff at
  // index 2 is at y 83 whether or not the earlier ones were drawn.
  for (int i = 0; i < own.GetBuffCount(); ++i, y += kBuffStep) {
    const BuffEntry buff = own.GetBuff(i);
    // Checked before the table lookup, since valid indexes run from 1 to kBuffCount.
    if (buff.index < 1 || buff.index > kBuffCount) continue;
    // An entry without texts is none; one with an empty name or suffix still shows.
    const StatusName& entry = StatusNameTable(buff.index);
    if (entry.prefix == nullptr || entry.suffix == nullptr || (entry.flags & 1) != 0) continue;
    const HoursMinutes hm = ToHoursMinutes(buff.secondsLeft);
    char time[32];
    std::snprintf(time, sizeof time, " %d:%02d", hm.hours, hm.minutes);
    char line[160];
    // Flag 2 leaves out the value and the suffix; flag 1, tested above, hides the entry
    // altogether.
    if (entry.flags & 2)
      std::snprintf(line, sizeof line, "%s %s", entry.prefix, time);
    else
      std::snprintf(line, sizeof line, "%s%d%s %s", entry.prefix, buff.value, entry.suffix, time);
    // Right-aligned: the measured width is taken off a fixed right edge, 130 px from the window's
    // own.
    const int x = right - STRLEN(line, 1);
    DrawString(x, y, line, kBuffColour, 0, 0, 0, 1);
    m_buffLines.push_back({x, y, line, kBuffColour});
  }
}

void CMonitorWndQ::DrawRebirthDrug() {
  TRACE_SCOPE("CMonitorWndQ::DrawRebirthDrug");
  if (g_RebirthMgr.m_dwShowCounter == 0) return;
  int x = m_nWidth / 2 - 30;
  if (g_RebirthMgr.m_wLooks != 0) {
    DrawTextureByNum(x, 30, g_RebirthMgr.m_wLooks, kItemPackage, kWhite);
    x += 45;
  }
  DrawTextureByNum(x, 44, kReviveIcon, tk::kInterfacePackage, kWhite);
  x += 22;
  EffectImages digits{};
  // Without the effect's images the icons already drawn stay and only the number is missing.
  if (!GetMagicShowControl().GetEffectImages(3031, digits)) return;
  for (const char digit : std::to_string(g_RebirthMgr.m_dwTotal)) {
    // Digit pictures begin one past the base, so 0 is base + 1 and 7 is base + 8. A picture that
    // cannot be had is skipped without moving x.
    ITexture* picture = tk::GetTex(kEffectPackage, digits.base + (digit - '0') + 1);
    if (picture == nullptr) continue;
    DrawTexture(x, 38, picture, kWhite);
    x += picture->GetWidth() + picture->GetOffsetX() + 2;
  }
}

void CMonitorWndQ::DrawNearbyActors() {
  TRACE_SCOPE("CMonitorWndQ::DrawNearbyActors");
  m_nearbyLines.clear();
  if (!GetAutoPickMgr().IsAutoFlagOn(15) || g_pClientData == nullptr || g_pSelfData == nullptr) return;
  const CCharacter& own = g_pSelfData->m_character;
  int line = 0;
  for (const auto& [id, actor] : g_pClientData->m_mapArray.GetCharacters()) {
    // The limit counts drawn lines, not visited actors, so dead entries use up no place. The order
    // is that of the actor container, not of distance.
    if (line >= kMaxNearby) break;
    if (actor == nullptr || !IsAlive(*actor)) continue;
    const int direction = GetDirection8(own.GetTileX(), own.GetTileY(), actor->m_nTileX, actor->m_nTileY);
    char text[96];
    std::snprintf(text, sizeof text, "[%s %d:%d] %s", kArrows[direction & 7], actor->m_nTileX, actor->m_nTileY,
                  actor->GetName().c_str());
    const int kind = actor->GetKind();
    const DWORD colour = kind == 0 ? kWhite : kind == 1 ? 0xFF308BCF : kind == 2 ? 0xFFFF0000 : 0xFFF5EFF1;
    const int x = m_nWidth - 215;
    const int y = m_nY + 140 + 15 * (line + 1);
    DrawString(x, y, text, colour, 0, 0, 0, 1);
    m_nearbyLines.push_back({x, y, text, colour});
    ++line;
  }
}

// Builds the award text and ends the award when its time is up; an empty string tells
// DrawOnlineAward to draw nothing.
std::string CMonitorWndQ::OnlineAwardText(DWORD now) {
  TRACE_SCOPE("CMonitorWndQ::OnlineAwardText");
  if (m_bAwardActive == 0) return {};
  // An end already passed (a frame late) ends the award too, rather than wrapping round.
  const long long left = static_cast<long long>(static_cast<std::int32_t>(m_dwAwardEnd - now));
  const long long seconds = left > 0 ? left / 1000 : 0;
  if (seconds == 0) {
    m_bAwardActive = 0;
    return {};
  }
  g_AreaConfigMgrMgr.LoadFile("../data/help/AreaConfigMgr.pkt");
  const std::string duration = FormatDuration(static_cast<int>(seconds), true);
  std::string text = g_AreaConfigMgrMgr.FormatContent(duration.c_str(), static_cast<int>(m_dwAwardNumber));
  text.resize(GbkFitLength(text, kAwardBytes - 1));
  return text;
}

void CMonitorWndQ::DrawOnlineAward() {
  TRACE_SCOPE("CMonitorWndQ::DrawOnlineAward");
  const std::string text = OnlineAwardText(GetTickCount());
  if (text.empty()) return;
  DrawString(10, 220, text.c_str(), 0xFFFFFF00, 0, 0xFFFF0000, 0, 2);
}

void CMonitorWndQ::DrawTimeCount() {
  TRACE_SCOPE("CMonitorWndQ::DrawTimeCount");
  if (m_dwCountDownStart == 0 || m_dwCountDownDuration == 0) return;
  const DWORD now = GetTickCount();
  if (now - m_dwCountDownStart > m_dwCountDownDuration || m_dwCountDownStart > now) {
    // The count is cleared before the follow-up message is sent, so nothing here overwrites a new
    // count that its handling may start. A start later than now, as after a tick wrap, ends the
    // count as well.
    m_dwCountDownStart = 0;
    m_dwCountDownDuration = 0;
    m_nLastAnnounced = -1;
    if (m_nFollowUp == 1) Msg(kCmdClock, 0, 2);
    return;
  }
  const DWORD remaining = m_dwCountDownDuration - (now - m_dwCountDownStart);
  const int seconds = static_cast<int>(remaining / 1000);
  // The fraction of the current second drives the effect: each number starts near full size and
  // opacity and shrinks to 0.6 while fading out. With 3500 ms left, a 3 is drawn at scale 0.8 and
  // alpha 127.
  const float f = static_cast<float>(remaining % 1000) * 0.001f;
  const float scale = f + (1.0f - f) * 0.6f;
  const DWORD colour = (static_cast<DWORD>(f * 255.0f) << 24) | 0x00FFFFFF;
  float offset = 0.0f;
  for (const char digit : std::to_string(seconds)) {
    ITexture* picture = tk::GetTex(tk::kInterfacePackage, digit == '9' ? kBigNine : kBigDigits + (digit - '0'));
    if (picture != nullptr) {
      const float width = static_cast<float>(picture->GetWidth()) * scale;
      const float height = static_cast<float>(picture->GetHeight()) * scale;
      tk::DrawTextureZoom(static_cast<int>(tk::ScreenWidth() / 2 + offset - width / 2),
                          static_cast<int>(tk::ScreenHeight() / 2 - height / 2), picture, scale, scale, colour);
    }
    // The first digit is centred on the screen and later ones follow to its right, 64 px apart
    // times the scale.
    offset += 64.0f * scale;
  }
  // Plays one sound per change of the number, not per frame: 17 for each number above 0 and 18 for
  // 0, which shows during the last second.
  if (seconds != m_nLastAnnounced) {
    m_nLastAnnounced = seconds;
    PlayInterfaceSound(seconds == 0 ? 18 : 17);
  }
}

void CMonitorWndQ::DrawDynaHint() { m_sysHint.DrawSysHint(); }
