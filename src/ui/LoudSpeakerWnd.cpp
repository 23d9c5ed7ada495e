/*
 * Shows the loudspeaker document in a rich-text viewer and steps the flourishes through their
 * textures. Init must run before anything can show, because Refresh and UpdatePos return while
 * there is no viewer. Refresh raises the shown flag, restarts the timer and starts a flourish.
 * Each DrawLoudSpeaker then places the strip, draws the text and draws the flourishes, and all
 * three steps depend on that flag.
 */
#include "ui/LoudSpeakerWnd.h"

#include "core/Trace.h"
#include "platform/Time.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"
#include "ui/richtext/RichTextViewer.h"

IMPLEMENT_TAGCLASS(CLoudSpeakerWnd, CControlContainer)

namespace {
constexpr int kWideScreenWidth = 1024;
}  // namespace

CLoudSpeakerWnd::~CLoudSpeakerWnd() {
  if (m_pViewer != nullptr) m_pViewer->SetDoc(nullptr);
}

void CLoudSpeakerWnd::OnCreate() {
  TRACE_SCOPE("CLoudSpeakerWnd::OnCreate");
  Init();
}

void CLoudSpeakerWnd::Init() {
  TRACE_SCOPE("CLoudSpeakerWnd::Init");
  m_bShown = 0;
  m_nStripX = 10;
  m_effects.clear();
  // A repeated Init keeps the existing viewer and only fetches the document and sizes again.
  if (m_pViewer == nullptr) {
    m_pViewer = new CRichTextViewer();
    AddControl(m_pViewer, -1);
    m_pViewer->Create(this, 0, 0, 0, 0, kStyleNoBack, 0xFFFFFFFF, nullptr);
  }
  const ToolkitServices& services = GetToolkitServices();
  m_pViewer->SetDoc(services.loudSpeakerDoc ? services.loudSpeakerDoc() : nullptr);
  m_pViewer->SetShow(false);
  const bool wide = tk::ScreenWidth() == kWideScreenWidth;
  m_nStripWidth = wide ? 500 : 400;
  m_fEffectScaleX = wide ? 1.05f : 0.85f;
  m_fEffectScaleY = wide ? 1.4f : 1.2f;
  m_nEffectLift = wide ? 67 : 60;
  m_pViewer->ReSize(m_nStripWidth, 0);
  ReSize(m_nStripWidth, 0);
  SetShow(false);  // until the first loudspeaker line
}

void CLoudSpeakerWnd::Refresh() {
  TRACE_SCOPE("CLoudSpeakerWnd::Refresh");
  if (m_pViewer == nullptr) return;
  m_bShown = 1;
  m_dwShownSince = GetTickCount();
  SetShow(true);
  m_pViewer->SetShow(true);
  const DWORD now = GetTickCount();
  for (LoudSpeakerEffect& effect : m_effects) {
    // A finished flourish leaves its entry with texture 0, which is reused here, so the list grows
    // only when all entries are still playing.
    if (effect.texture != 0) continue;
    effect = LoudSpeakerEffect{kFirstEffect, now};
    return;
  }
  m_effects.push_back(LoudSpeakerEffect{kFirstEffect, now});
}

void CLoudSpeakerWnd::Hide() {
  m_bShown = 0;
  ReSize(0, 0);
  SetShow(false);
}

void CLoudSpeakerWnd::UpdatePos() {
  TRACE_SCOPE("CLoudSpeakerWnd::UpdatePos");
  if (m_pViewer == nullptr || m_bShown == 0 || m_pRootWnd == nullptr) return;
  // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFF00 to 0x100 gives 512
  // ms.
  if (GetTickCount() - m_dwShownSince > kShowTime) {
    Hide();
    return;
  }
  const int height = m_pViewer->GetDocHeight();
  if (height != m_nStripHeight) {
    m_nStripHeight = height;
    m_pViewer->ReSize(m_nStripWidth, height);
    ReSize(m_nStripWidth, height);
  }
  const ToolkitServices& services = GetToolkitServices();
  int bottom = 0;
  if (!services.loudSpeakerBottom || !services.loudSpeakerBottom(bottom)) {
    // Clears the shown flag too, so the strip stays away until the next Refresh even if a position
    // becomes available earlier.
    Hide();
    return;
  }
  // With bottom 600 and height 40 the top lands at 555, leaving a 5-pixel gap.
  m_nStripY = bottom - (m_nStripHeight + 5);
  Move(m_nStripX, m_nStripY);
}

void CLoudSpeakerWnd::DrawContent() {
  if (m_pViewer != nullptr && m_bShown != 0) DrawControl(m_pViewer);
}

void CLoudSpeakerWnd::DrawEffect() {
  TRACE_SCOPE("CLoudSpeakerWnd::DrawEffect");
  if (m_bShown == 0) return;
  const DWORD now = GetTickCount();
  for (LoudSpeakerEffect& effect : m_effects) {
    if (effect.texture == 0) continue;
    if (ITexture* picture = tk::GetTex(tk::kInterfacePackage, effect.texture)) {
      tk::DrawTextureZoom(0, m_nStripY + m_nStripHeight - m_nEffectLift, picture, m_fEffectScaleX, m_fEffectScaleY,
                          0xFFFFFFFF);
    }
    // The last picture is drawn once, then the entry is free.
    if (effect.texture == kLastEffect) {
      effect.texture = 0;
    } else if (now - effect.stepTick > kEffectStep) {
      // Advancing by the step rather than to now lets a late flourish catch up, one picture per
      // draw.
      effect.stepTick += kEffectStep;
      ++effect.texture;
    }
  }
}

void CLoudSpeakerWnd::DrawLoudSpeaker() {
  TRACE_SCOPE("CLoudSpeakerWnd::DrawLoudSpeaker");
  UpdatePos();
  DrawContent();
  DrawEffect();
}
