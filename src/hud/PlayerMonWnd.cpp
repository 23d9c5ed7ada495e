#include "hud/PlayerMonWnd.h"

#include <cstring>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "hud/MonitorValues.h"
#include "ui/ButtonR.h"
#include "ui/MainWin.h"

IMPLEMENT_TAGCLASS(CPlayerMonWnd, CCtrlWindowS)
// At the top-left corner of the screen (a saved place of 1 is the first pixel).
WindowClassState CPlayerMonWnd::s_classState{1, 1, 0, true, 0, 0};

namespace {

constexpr int kNewbieMask = 8;
constexpr float kPortraitScale = 0.8f;

constexpr MonitorValue kValues[] = {
    {CSelfHelper::kValueHP, CSelfHelper::kValueBar, {92, 4, 73, 8}, 0xFFF03214},
    {CSelfHelper::kValueMP, CSelfHelper::kValueBar, {92, 19, 73, 8}, 0xFF00B4F0},
    {CSelfHelper::kValueEnergy, CSelfHelper::kValueBar, {92, 34, 73, 8}, 0xFFFFFF00},
    {CSelfHelper::kValueLevel, CSelfHelper::kValueNumber, {65, 47, 21, 22}, 0xFF00FFFF},
    {CSelfHelper::kValueExp, CSelfHelper::kValuePercent, {88, 52, 22, 12}, 0xFFFFFFFF},
};

// The own record's portrait keys: style (u16 at 284), temper (u16 at 286) and sex (byte 5).
struct PortraitKeys {
  int style;
  int temper;
  int sex;
};
PortraitKeys OwnPortraitKeys(const CharacterRecord& record) {
  constexpr std::size_t kStyleOffset = 284;
  constexpr std::size_t kTemperOffset = 286;
  const auto* bytes = reinterpret_cast<const BYTE*>(&record);
  WORD style = 0;
  WORD temper = 0;
  std::memcpy(&style, bytes + kStyleOffset, sizeof style);
  std::memcpy(&temper, bytes + kTemperOffset, sizeof temper);
  return {style, temper, record.sex};
}

}  // namespace

void CPlayerMonWnd::OnCreate() {
  TRACE_SCOPE("CPlayerMonWnd::OnCreate");
  CCtrlWindowS::OnCreate();
  ReSize(kWidth, kHeight);
  m_nNewbieUnlock = kNewbieMask;
  m_pPortraitButton = new CCtrlButtonR;
  AddControl(m_pPortraitButton, -1);
  m_pPortraitButton->Create(this, kPortraitOrigin.x, kPortraitOrigin.y, kPortraitButton, 0);
  // The portrait reacts only where its picture is opaque.
  m_pPortraitButton->m_bTexHitTest = 1;
}

bool CPlayerMonWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CPlayerMonWnd::Msg");
  if (code == kNtClicked && m_pPortraitButton != nullptr && ParamCtrl(second) == m_pPortraitButton) {
    if (g_pControl != nullptr) g_pControl->Msg(kCmdEquipWnd, 2, 0);
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CPlayerMonWnd::OnDraw() {
  TRACE_SCOPE("CPlayerMonWnd::OnDraw");
  DrawMonitorValues(this, kValues, IsHover());
}

void CPlayerMonWnd::Draw() {
  TRACE_SCOPE("CPlayerMonWnd::Draw");
  CCtrlWindowS::Draw();
  if (g_pSelfData == nullptr || m_bShow == 0) return;
  const PortraitKeys keys = OwnPortraitKeys(g_pSelfData->m_character.m_record);
  CSelfHelper::DrawPortait(this, kPortraitOrigin.x, kPortraitOrigin.y, kPortraitSize, kPortraitSize, keys.style,
                           keys.temper, keys.sex, kPortraitScale);
}
