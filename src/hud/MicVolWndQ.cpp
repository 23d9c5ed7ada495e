/*
 * Lays out three controls over the voice-talk settings and passes what the user does with them to
 * g_KeboVorel. OnCreate reads the start values from the live config, Msg turns each control's
 * notification into one bridge call, and OnDraw asks the bridge for the talk partner to refresh
 * the hang-up button.
 */
#include "hud/MicVolWndQ.h"

#include "core/ConfigData.h"
#include "core/Trace.h"
#include "social/KeboVorel.h"
#include "ui/ButtonS.h"
#include "ui/Scroll.h"
#include "ui/ToolkitServices.h"

IMPLEMENT_TAGCLASS(CMicVolWndQ, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CMicVolWndQ, CMicVolWndQ::kSkin)

namespace {

constexpr POINT kCheckBoxPlace{2, 128};
constexpr RECT kVolumeBar{29, 19, 47, 127};
constexpr int kHangUpType = 420;
constexpr POINT kHangUpPlace{2, 154};

}  // namespace

void CMicVolWndQ::OnCreate() {
  TRACE_SCOPE("CMicVolWndQ::OnCreate");
  CCtrlWindowS::OnCreate();
  // Without a live config the switch starts as voice off and the bar at full volume.
  const CConfigData* config = GetLiveConfig();
  const bool voiceOn = config != nullptr && config->m_bIMVoiceTalk != 0;
  const int volume = config != nullptr ? config->m_nIMMicVol : kVolumeRange;
  m_pVoiceBox = new CCtrlButtonS;
  AddControl(m_pVoiceBox, -1);
  m_pVoiceBox->Create(this, kCheckBoxPlace.x, kCheckBoxPlace.y, tk::kCheckBoxType, 2);
  // State 0 means voice on and 1 means off; Msg reads the box with the same meaning.
  m_pVoiceBox->SetState(voiceOn ? 0 : 1);
  m_pVolumeBar = new CCtrlScroll;
  AddControl(m_pVolumeBar, -1);
  m_pVolumeBar->Create(this, kVolumeBar.left, kVolumeBar.top, kVolumeBar.right - kVolumeBar.left,
                       kVolumeBar.bottom - kVolumeBar.top, CCtrlScroll::kFactorySkin);
  m_pVolumeBar->SetRange(kVolumeRange);
  // Positions count down from the top, so volume 80 stands at 100 - 80 = 20, and Msg turns 20 back
  // into 80.
  m_pVolumeBar->SetPos(kVolumeRange - volume);
  m_pHangUp = CCtrlButtonS::AddTo(this, kHangUpPlace.x, kHangUpPlace.y, kHangUpType);
}

bool CMicVolWndQ::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CMicVolWndQ::Msg");
  if (code == kNtClicked && m_pVoiceBox != nullptr && ParamCtrl(second) == m_pVoiceBox) {
    g_KeboVorel.KEBO_setEnableMic(m_pVoiceBox->GetState() == 0);
    return true;
  }
  if (code == kNtClicked && m_pHangUp != nullptr && ParamCtrl(second) == m_pHangUp) {
    g_KeboVorel.KEBO_stopInviteTalk(nullptr, true);
    return true;
  }
  if (code == kNtScrollPos && m_pVolumeBar != nullptr && ParamCtrl(second) == m_pVolumeBar) {
    g_KeboVorel.KEBO_setAudioVolume(kVolumeRange - static_cast<int>(first));
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CMicVolWndQ::OnDraw() {
  TRACE_SCOPE("CMicVolWndQ::OnDraw");
  const bool talking = g_KeboVorel.GetTalkPeer(nullptr) != nullptr;
  if (m_pHangUp != nullptr) {
    m_pHangUp->SetEnable(talking);
    m_pHangUp->SetShow(talking);
  }
}
