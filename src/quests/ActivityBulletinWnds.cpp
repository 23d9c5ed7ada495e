/*
 * Runs the notice windows from one clock, the ticks since creation. On each Draw, Fade turns that
 * age into a life state and an alpha, and StepGlide moves the window along its current glide. The
 * constructor leaves its margin in a shared static that OnCreate reads for the opening place, so a
 * window has to be created before one of another kind is constructed. The derived OnCreate methods
 * read m_notice, so the notice must be set before creation.
 */
#include "quests/ActivityBulletinWnds.h"

#include <algorithm>

#include "core/Audio.h"
#include "core/Colours.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "events/SelfFrameMsg.h"
#include "gamedata/GameData.h"
#include "platform/Time.h"
#include "render/FontCache.h"
#include "ui/ToolkitRender.h"
#include "world/MagicShowControl.h"

IMPLEMENT_TAGCLASS(CActivityBulletinWndQ, CCtrlWindowS)
IMPLEMENT_TAGCLASS(CActivityBulletinPicWndQ, CActivityBulletinWndQ)
IMPLEMENT_TAGCLASS(CActivityBulletinCartoonWndQ, CActivityBulletinWndQ)
IMPLEMENT_WINDOWS_STATE(CActivityBulletinWndQ, 426)
IMPLEMENT_WINDOWS_STATE(CActivityBulletinPicWndQ, 427)
IMPLEMENT_WINDOWS_STATE(CActivityBulletinCartoonWndQ, 428)

int CActivityBulletinWndQ::s_nRightMargin = CActivityBulletinMgr::kRightMargin;
SIZE CActivityBulletinWndQ::s_lastSize{};

namespace {

constexpr POINT kTextClose{150, 9};
constexpr POINT kPictureClose{260, 15};
constexpr RECT kBulletinTextBox{5, 25, 5 + 157, 25 + 41};
constexpr int kScrollMsPerPixel = 128;  // ms per pixel
constexpr int kScrollGap = 16;
constexpr int kCaptionCentre = 99;
constexpr int kCaptionTop = 4;
constexpr float kCaptionScale = 1.4f;
constexpr int kCaptionFont = 1;

// Values above 255 are cut off before the shift: 300 would otherwise leave its low byte, 44, as
// the alpha.
DWORD WithClampedAlpha(DWORD colour, DWORD alpha) {
  return (colour & 0x00FFFFFFu) | (std::min<DWORD>(alpha, 255) << 24);
}

}  // namespace

CActivityBulletinWndQ::CActivityBulletinWndQ() : CActivityBulletinWndQ(kTextClose, kTextShownTime, CActivityBulletinMgr::kRightMargin) {}

CActivityBulletinWndQ::CActivityBulletinWndQ(POINT closePlace, DWORD shownTime, int rightMargin)
    : m_dwCreated(GetTickCount()), m_dwShownTime(shownTime), m_ptClose(closePlace) {
  s_nRightMargin = rightMargin;
}

CActivityBulletinWndQ::~CActivityBulletinWndQ() {
  // Leaves the manager first, so that the arrangement that follows places the remaining notices
  // without this one.
  g_ActivityBulletinMgr.RemoveWnd(this);
  g_ActivityBulletinMgr.ArrangeWndPos();
}

// The unsigned difference stays right when the tick count wraps after about 49.7 days: created at
// 0xFFFFFF00 and read at 0x100 gives 512 ms.
DWORD CActivityBulletinWndQ::Elapsed() const { return GetTickCount() - m_dwCreated; }

void CActivityBulletinWndQ::SetLifeState(int state) {
  TRACE_SCOPE("CActivityBulletinWndQ::SetLifeState");
  // Fade passes the same state again on each frame. Without this return the leaving glide would
  // restart each time from the height just reached and never come to its end.
  if (state == m_nLifeState) return;
  m_nLifeState = state;
  if (state == kFadingIn) {
    m_dwColor = WithClampedAlpha(kWhite, 0);
  } else if (state == kShown) {
    m_dwColor = WithClampedAlpha(kWhite, 255);
  } else if (state == kLeaving) {
    MoveTo(m_nX, m_nY - m_nHeight, static_cast<int>(kFadeTime));
  }
}

void CActivityBulletinWndQ::MoveTo(int x, int y, int duration) {
  TRACE_SCOPE("CActivityBulletinWndQ::MoveTo");
  const DWORD now = Elapsed();
  // Replaces a running glide and begins where the window stands now, so there is no jump. Times
  // are ages as Elapsed gives them; a negative duration counts as 0.
  m_glide = Glide{{m_nX, m_nY}, {x, y}, now, now + static_cast<DWORD>(std::max(duration, 0)), true};
}

void CActivityBulletinWndQ::OnCreate() {
  TRACE_SCOPE("CActivityBulletinWndQ::OnCreate");
  CCtrlWindowS::OnCreate();
  // Opens at the right edge, the margin in from it, and slides into the stack as it fades in.
  if (m_pParent != nullptr) Move(m_pParent->m_nWidth - s_nRightMargin, m_nY);
  s_lastSize = SIZE{m_nWidth, m_nHeight};
  g_ActivityBulletinMgr.ArrangeWndPos();
  SetCloseButton(m_ptClose.x, m_ptClose.y, kClosePicture);
}

void CActivityBulletinWndQ::OnClickCloseButton() {
  TRACE_SCOPE("CActivityBulletinWndQ::OnClickCloseButton");
  // Asked once: a second request could reach another window made at the same address.
  if (m_bCloseAsked) return;
  m_bCloseAsked = true;
  SelfFrameMsg(kCmd, 0, reinterpret_cast<LPARAM>(static_cast<CControl*>(this)));
}

bool CActivityBulletinWndQ::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CActivityBulletinWndQ::Msg");
  if (code == kCmd) {
    if (first == kMoveToCorner) MoveTo(4, 0, static_cast<int>(kFadeTime));
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

// With a shown time of 30000 the window fades in until age 1000, stands until 31000, leaves until
// 32000 and then asks to be closed. A long pause between frames can jump over states.
void CActivityBulletinWndQ::Fade() {
  TRACE_SCOPE("CActivityBulletinWndQ::Fade");
  const DWORD elapsed = Elapsed();
  const DWORD shown = m_dwShownTime;
  if (elapsed < kFadeTime) {
    SetLifeState(kFadingIn);
    m_dwColor = WithClampedAlpha(m_dwColor, static_cast<DWORD>(static_cast<double>(elapsed) * 0.255));
  } else if (elapsed < shown + kFadeTime) {
    // Fully shown from here, even when no frame fell on the last fading millisecond.
    if (m_nLifeState < kShown) SetLifeState(kShown);
  } else if (elapsed < shown + 2 * kFadeTime) {
    SetLifeState(kLeaving);
    const double left = 1.0 - static_cast<double>(elapsed - (shown + kFadeTime)) * 0.001;
    m_dwColor = WithClampedAlpha(m_dwColor, static_cast<DWORD>(left * 255.0));
  } else {
    OnClickCloseButton();
  }
}

// Linear between the glide's ends while its time runs; at its end the window stands on the
// target.
void CActivityBulletinWndQ::StepGlide() {
  TRACE_SCOPE("CActivityBulletinWndQ::StepGlide");
  if (!m_glide.active) return;
  const DWORD elapsed = Elapsed();
  // The cartoon kind resets m_dwCreated after the base OnCreate, so a glide begun before that can
  // have a start ahead of the clock. It waits here, as elapsed - start would wrap to a huge
  // number.
  if (elapsed < m_glide.start) return;
  const DWORD span = m_glide.end - m_glide.start;
  // A span of 0 goes straight to the end instead of dividing by it. From 100 to 40, 250 ms into
  // 1000, t is 0.25 and the window stands at 85.
  const double t = span == 0 || elapsed >= m_glide.end ? 1.0 : static_cast<double>(elapsed - m_glide.start) / span;
  const auto along = [t](LONG from, LONG to) {
    return from == to ? static_cast<int>(to) : static_cast<int>(from + (to - from) * t);
  };
  Move(along(m_glide.from.x, m_glide.to.x), along(m_glide.from.y, m_glide.to.y));
  if (t >= 1.0) m_glide.active = false;
}

void CActivityBulletinWndQ::Draw() {
  TRACE_SCOPE("CActivityBulletinWndQ::Draw");
  // Fade goes first because it may start the leaving glide and sets the colour that the background
  // copies; both must be ready before the base class draws.
  Fade();
  m_dwBackColor = m_dwColor;
  StepGlide();
  CCtrlWindowS::Draw();
}

void CActivityBulletinWndQ::OnDraw() {
  TRACE_SCOPE("CActivityBulletinWndQ::OnDraw");
  const DWORD colour = WithClampedAlpha(m_notice.m_dwColor, m_dwColor >> 24);
  tk::DrawScrollText(m_nScreenX + kBulletinTextBox.left, m_nScreenY + kBulletinTextBox.top, m_notice.m_strWords.c_str(),
                     colour, kBulletinTextBox.right - kBulletinTextBox.left, kBulletinTextBox.bottom - kBulletinTextBox.top,
                     static_cast<int>(Elapsed() / kScrollMsPerPixel), kScrollGap, 0, 0);
}

void CActivityBulletinWndQ::DrawCaption() {
  TRACE_SCOPE("CActivityBulletinWndQ::DrawCaption");
  if (g_pFontCache == nullptr) return;
  const char* text = m_notice.m_strWords.c_str();
  // Centres by the scaled width: a text 100 pixels wide becomes 140 and starts at 99 - 70 = 29.
  const int width = static_cast<int>(static_cast<float>(STRLEN(text, kCaptionFont)) * kCaptionScale);
  const DWORD colour = WithClampedAlpha(m_notice.m_dwColor, m_dwColor >> 24);
  g_pFontCache->DrawTextZoom(m_nScreenX + kCaptionCentre - width / 2, m_nScreenY + kCaptionTop, text, colour,
                             kCaptionScale, 0, 0, 0, kCaptionFont);
}

// ---------------------------------------------------------------------------------------------
// Picture notice

CActivityBulletinPicWndQ::CActivityBulletinPicWndQ()
    : CActivityBulletinWndQ(kPictureClose, kPictureShownTime, CActivityBulletinMgr::kRightMargin) {}

// The low byte alone picks the bell, so 0x0105 rings as 5 does, while OnDraw adds the whole 16-bit
// value to the picture base.
void CActivityBulletinPicWndQ::OnCreate() {
  TRACE_SCOPE("CActivityBulletinPicWndQ::OnCreate");
  CActivityBulletinWndQ::OnCreate();
  // Notice 5 rings the bell.
  if ((m_notice.m_sValue1 & 0xFF) == kSoundNotice) CallAudioSlot<SonexPlaySoundFn>(kSonexPlaySound, 1, 31, 1, 0, 1, 6, 0);
}

void CActivityBulletinPicWndQ::OnDraw() {
  TRACE_SCOPE("CActivityBulletinPicWndQ::OnDraw");
  DrawCaption();
  DrawTextureByNum(0, 0, kPictureBase + static_cast<WORD>(m_notice.m_sValue1), tk::kInterfacePackage, GetColor());
}

// ---------------------------------------------------------------------------------------------
// Cartoon notice

CActivityBulletinCartoonWndQ::CActivityBulletinCartoonWndQ()
    : CActivityBulletinWndQ(kPictureClose, kPictureShownTime, CActivityBulletinMgr::kCartoonRightMargin) {}

// Ten frames in a time of 60 give frame 5 at count 30, or frame 2 when smooth. The result can
// reach the frame count or pass it; OnDraw wraps it.
int CActivityBulletinCartoonWndQ::FrameOf(int frameCount, int frameTime, int counter, bool smooth) {
  TRACE_SCOPE("CActivityBulletinCartoonWndQ::FrameOf");
  const long long count = std::max(frameCount, 1);
  const long long time = static_cast<long long>(std::max(frameTime, 1)) * (smooth ? 2 : 1);
  return static_cast<int>(count * counter / time);
}

void CActivityBulletinCartoonWndQ::OnCreate() {
  TRACE_SCOPE("CActivityBulletinCartoonWndQ::OnCreate");
  CActivityBulletinWndQ::OnCreate();
  // Restarts the clock, so that time spent between construction and creation does not eat into the
  // fade-in.
  m_dwCreated = GetTickCount();
  // The show table may carry a time or count of 0: both count as 1, so no frame divides by 0.
  if (const EffectRecord* record = GetMagicShowControl().GetEffectEntry(static_cast<WORD>(m_notice.m_sValue2))) {
    m_nFirstFrame = record->base;
    m_nFrameCount = std::max<int>(record->frames, 1);
    m_nFrameTime = std::max<int>(record->duration, 1);
  }
}

void CActivityBulletinCartoonWndQ::OnDraw() {
  TRACE_SCOPE("CActivityBulletinCartoonWndQ::OnDraw");
  DrawCaption();
  const bool smooth = g_pGameData != nullptr && g_pGameData->GetConfig().m_nFrameControl == 2;
  int frame = FrameOf(m_nFrameCount, m_nFrameTime, m_nCounter, smooth);
  // With 10 frames and a time of 60, count 60 gives frame 10: frame 0 is drawn instead and the
  // counter goes on from 1.
  if (frame >= m_nFrameCount) {
    m_nCounter = 1;
    frame = 0;
  }
  DrawTextureByNum(0, 0, m_nFirstFrame + frame + 1, kCartoonPackage, GetColor());
  ++m_nCounter;
}
