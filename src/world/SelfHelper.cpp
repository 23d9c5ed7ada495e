#include "world/SelfHelper.h"

#include <ctime>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "protocol/ProtocolServices.h"
#include "world/Character.h"

namespace {
constexpr DWORD kDefaultStatusWord0 = 0x0FC3;  // bits 0, 1, 6, 7, 8, 9, 10, 11
constexpr int kComposedTitleText = 7;
}  // namespace

void CSelfHelper::UsePetSkill(int skill) const {
  TRACE_SCOPE("CSelfHelper::UsePetSkill");
  constexpr int kUseSkill = 1;
  if (g_pGameControl == nullptr || g_pSelfData == nullptr) return;
  g_pGameControl->SEND_PetSkill(g_pSelfData->m_character.m_record.id, kUseSkill, skill, 0, 0);
}

bool CSelfHelper::IsStatusOn(int n) const {
  if (n < 0 || n >= kStatusBits) return false;
  return (m_status[n / 32] >> (n % 32) & 1u) != 0;
}

void CSelfHelper::SetStatus(int n, bool on) {
  if (n < 0 || n >= kStatusBits) return;
  const DWORD bit = 1u << (n % 32);
  m_status[n / 32] = on ? m_status[n / 32] | bit : m_status[n / 32] & ~bit;
}

void CSelfHelper::ResetStatus() {
  for (DWORD& word : m_status) word = 0;
  m_status[0] = kDefaultStatusWord0;
}

bool CSelfHelper::Submit(const CGoodRecord* good, int srcPack, int srcSlot, int dstPack, int dstSlot, bool busy) {
  TRACE_SCOPE("CSelfHelper::Submit");
  const DWORD now = GetTickCount();
  if (good == nullptr || busy) return false;
  if (m_bSubmitted && now - m_dwSubmitTick < kSubmitInterval) return false;
  m_submit.good.Copy(*good);
  m_submit.srcPack = srcPack;
  m_submit.srcSlot = srcSlot;
  m_submit.dstPack = dstPack;
  m_submit.dstSlot = dstSlot;
  m_submit.goodInPlace = false;
  m_bSubmitting = true;
  m_bSubmitted = true;
  m_dwSubmitTick = now;
  return true;
}

const char* CSelfHelper::TemperName(int temper) {
  static const char* const kNames[] = {"普通", "喜", "怒", "哀", "乐"};
  return temper >= 0 && temper < GetTemperCount() ? kNames[temper] : nullptr;
}

const char* CSelfHelper::GetRankValue(int kind, int grade) {
  static const char* const kTitles[4][3] = {{"阳光圣火使", "月光圣火使", "星光圣火使"},
                                            {"终极魔斗士", "高阶魔斗士", "见习魔斗士"},
                                            {"闪电信使", "迅雷信使", "疾风信使"},
                                            {"黄金公民", "白银公民", "青铜公民"}};
  if (kind < 1 || kind > 4 || grade < 1 || grade > 3) return nullptr;
  return kTitles[kind - 1][grade - 1];
}

const char* CSelfHelper::CompTitle(const CCharacter& self) {
  const char* title = self.GetTextField(kComposedTitleText);
  return title != nullptr ? title : "";
}

void CSelfHelper::PushFrameMsg(int id, WPARAM first, LPARAM second, CControl* target) {
  TRACE_SCOPE("CSelfHelper::PushFrameMsg");
  m_frameMsgs.PushFrameMsg(id, first, second, target);
}

void CSelfHelper::PushFrameMsg(int delay, int id, WPARAM first, LPARAM second, CControl* target) {
  TRACE_SCOPE("CSelfHelper::PushFrameMsg");
  m_frameMsgs.PushFrameMsg(id, first, second, target, delay);
}

void CSelfHelper::ExecuteFrameMsg() {
  TRACE_SCOPE("CSelfHelper::ExecuteFrameMsg");
  m_frameMsgs.ExecuteFrameMsg(g_pMainWnd);
}

int CSelfHelper::CountFrameMsg(int id, WPARAM first, LPARAM second) const {
  return m_frameMsgs.Count(id, first, second);
}

void CSelfHelper::SetServerTime(DWORD seconds) {
  TRACE_SCOPE("CSelfHelper::SetServerTime");
  m_dwServerTime = seconds != 0 ? seconds : static_cast<DWORD>(std::time(nullptr));
  m_dwServerTimeTick = GetTickCount();
}

DWORD CSelfHelper::GetServerTime() const {
  if (m_dwServerTime == 0) return 0;
  return m_dwServerTime + (GetTickCount() - m_dwServerTimeTick) / 1000;
}

void CSelfHelper::Clear() {
  TRACE_SCOPE("CSelfHelper::Clear");
  ClearFrameMsgs();
  m_dwServerTime = m_dwServerTimeTick = 0;
}

namespace {
// The game-entry message hands its server time to the own character's helper.
const bool kServerTimeSlot = [] {
  GetProtocolServices().setServerTime = [](DWORD time) {
    if (g_pSelfData != nullptr) g_pSelfData->m_helper.SetServerTime(time);
  };
  return true;
}();
}  // namespace
