/*
 * Moves a sprite through a queue of straight path steps and draws it with its sparks and tip
 * bubble. AddPath chains each step to the end of the one before, and Update interpolates the front
 * step by elapsed time. DrawSelf draws first and then runs Update, so a frame shows the position
 * the previous update left. The last step stays queued during the landing animation and is removed
 * by an update in the resting state.
 */
#include "ui/FairyTip.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Trace.h"
#include "platform/Time.h"
#include "render/Packages.h"
#include "ui/CtrlPopInfo.h"
#include "ui/ToolkitRender.h"

namespace {

constexpr int kFairyCell = 32;
constexpr int kLine = 16;
constexpr DWORD kTipShade = 0xC0FFFFFF;
constexpr DWORD kTipInk = 0xFF000000;
constexpr float kTipSparkScale = 0.6f;

}  // namespace

// Also puts the position back to (0, 0), so InitFairyPos has to come afterwards. The tip text, its
// start time and its duration are kept.
void CFairyTip::Reset() {
  TRACE_SCOPE("CFairyTip::Reset");
  m_path.clear();
  m_nSpread = 20;
  m_nSpriteBase = kFlyingSprites;
  m_nFrame = 0;
  m_fX = m_fY = 0.0f;
  for (FairySpark& spark : m_sparks) {
    spark.x = spark.y = 0;
    spark.colour = kSparkColour;
  }
  m_nState = kResting;
  m_wNewestSpark = 0;
}

void CFairyTip::InitFairyPos(int x, int y, DWORD tipDuration) {
  m_fX = static_cast<float>(x);
  m_fY = static_cast<float>(y);
  m_dwTipDuration = tipDuration;
}

void CFairyTip::SetInfo(const char* text) {
  m_strTip = text != nullptr ? text : "";
  m_dwTipStart = GetTickCount();
}

// With the default tolerance of 2 the test is a distance below 3 on each axis: 2.9 counts as near,
// 3.0 does not.
bool CFairyTip::Near(float x, float y, float targetX, float targetY) const {
  return std::fabs(x - targetX) < m_fToleranceX + 1.0f && std::fabs(y - targetY) < m_fToleranceY + 1.0f;
}

// One and a half milliseconds per pixel: a step of (300, 400) is 500 long and takes 750 ms.
DWORD CFairyTip::Duration(float dx, float dy) { return static_cast<DWORD>(std::sqrt(dx * dx + dy * dy) * 1.5f); }

void CFairyTip::StartFlying(bool resetFrame) {
  if (m_nState == kFlying) return;
  m_nState = kFlying;
  m_nSpriteBase = kFlyingSprites;
  if (resetFrame) m_nFrame = 0;
}

void CFairyTip::AddPath(int x, int y) {
  TRACE_SCOPE("CFairyTip::AddPath");
  const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
  FairyPathStep step;
  if (!m_path.empty()) {
    const FairyPathStep& last = m_path.back();
    // A target next to the end of the queue is dropped, so repeated calls with the same point do
    // not pile up steps.
    if (Near(fx, fy, static_cast<float>(last.toX), static_cast<float>(last.toY))) return;
    step.fromX = last.toX;
    step.fromY = last.toY;
  } else {
    if (Near(fx, fy, m_fX, m_fY)) return;
    step.fromX = static_cast<int>(m_fX);
    step.fromY = static_cast<int>(m_fY);
    // Only a step that becomes the front at once gets its start time here; Update stamps the later
    // ones when they reach the front.
    step.start = GetTickCount();
  }
  step.toX = x;
  step.toY = y;
  step.distanceX = static_cast<float>(x - step.fromX);
  step.distanceY = static_cast<float>(y - step.fromY);
  step.duration = Duration(step.distanceX, step.distanceY);
  StartFlying(false);
  m_path.push_back(step);
}

void CFairyTip::Update() {
  TRACE_SCOPE("CFairyTip::Update");
  if (m_path.empty()) {
    m_nSpriteBase = kRestingSprites;
    m_nFrame = (m_nFrame + 1) % kFrames;
    return;
  }
  const DWORD now = GetTickCount();
  FairyPathStep* front = &m_path.front();
  // The landing at this step's target has finished: snap to the exact point, then drop the step.
  if (m_nState == kResting && Near(m_fX, m_fY, static_cast<float>(front->toX), static_cast<float>(front->toY))) {
    m_fX = static_cast<float>(front->toX);
    m_fY = static_cast<float>(front->toY);
    m_path.pop_front();
    if (m_path.empty()) return;
    front = &m_path.front();
    front->start = now;
    StartFlying(false);
  }
  // The clamp keeps t from passing 1 after a late frame, and the unsigned difference stays right
  // when the tick counter wraps.
  const DWORD elapsed = std::min(now - front->start, front->duration);
  const float t = front->duration == 0 ? 1.0f : static_cast<float>(elapsed) / static_cast<float>(front->duration);
  m_fX = static_cast<float>(front->fromX) + t * front->distanceX;
  m_fY = static_cast<float>(front->fromY) + t * front->distanceY;
  if (Near(m_fX, m_fY, static_cast<float>(front->toX), static_cast<float>(front->toY))) {
    if (m_path.size() > 1) {
      m_path.pop_front();
      m_path.front().start = now;
      StartFlying(true);
    } else if (m_nState == kFlying) {
      m_nState = kLanding;
      m_nSpriteBase = kLandingSprites;
      m_nFrame = 0;
    }
  }
  // Sprite 6360 + 19 = 6379, the last of the landing run, ends the landing.
  if (m_nSpriteBase + m_nFrame == kLandingSprites + kFrames - 1) {
    m_nState = kResting;
    m_nSpriteBase = kRestingSprites;
    m_nFrame = 0;
  }
  m_nFrame = (m_nFrame + 1) % kFrames;
  // A spark is born on every third moving step, so the ring of 12 slots comes round after 36
  // steps. A spark drawn once per step has by then faded from alpha 238 to 22.
  if (++m_nDrawCounter % 3 == 0) {
    m_nDrawCounter = 0;
    BirthSpark();
  }
}

void CFairyTip::BirthSpark() {
  m_wNewestSpark = static_cast<WORD>((m_wNewestSpark + 1) % kSparks);
  FairySpark& spark = m_sparks[m_wNewestSpark];
  spark.x = static_cast<SHORT>(m_fX);
  spark.y = static_cast<SHORT>(m_fY);
  spark.colour = kSparkColour;
  const int spread = std::max(1, m_nSpread);
  spark.firstSprite = Rand() % 3;
  spark.firstX = Rand() % spread;
  spark.firstY = Rand() % 40 + 10;
  spark.secondSprite = Rand() % 3;
  spark.secondX = Rand() % spread;
  spark.secondY = Rand() % 40 + 10;
}

void CFairyTip::DrawSpark(int originX, int originY) {
  TRACE_SCOPE("CFairyTip::DrawSpark");
  tk::SetDrawMode(3);
  for (FairySpark& spark : m_sparks) {
    // The alpha runs down by 6 and stays clear once it would reach 6 or less.
    spark.colour = (spark.colour >> 24) <= 12 ? 0x00FFFFFFu : spark.colour - 0x06000000u;
    const int x = originX + spark.x, y = originY + spark.y;
    if (ITexture* first = tk::GetTex(kInterfacePackage, kFirstSpark + spark.firstSprite)) {
      tk::DrawTextureZoom(x + spark.firstX, y + spark.firstY, first, kTipSparkScale, kTipSparkScale, spark.colour);
    }
    if (ITexture* second = tk::GetTex(kInterfacePackage, kFirstSpark + spark.secondSprite)) {
      tk::DrawTextureZoom(x + spark.secondX, y + spark.secondY, second, kTipSparkScale, kTipSparkScale, spark.colour);
    }
  }
  tk::SetDrawMode(0);
}

void CFairyTip::DrawSelf(int originX, int originY) {
  TRACE_SCOPE("CFairyTip::DrawSelf");
  const int x = originX + static_cast<int>(m_fX), y = originY + static_cast<int>(m_fY);
  if (ITexture* sprite = tk::GetTex(kInterfacePackage, GetSprite())) tk::DrawTextureNL(x, y, sprite, 0xFFFFFFFF);
  DrawSpark(originX, originY);
  // The tip's clock starts in SetInfo, not at the landing, so time spent flying counts against it.
  // A duration of 0 shows no tip.
  if (!m_strTip.empty() && m_nState != kFlying && m_dwTipDuration != 0 &&
      GetTickCount() - m_dwTipStart < m_dwTipDuration) {
    DrawPopTips(x + 45, y + 15, m_strTip.c_str(), false, kTipSkin);
  }
  Update();
}

void CFairyTip::DrawPopTips(int x, int y, const char* text, bool below, int skin) {
  TRACE_SCOPE("CFairyTip::DrawPopTips");
  if (text == nullptr) return;
  std::vector<std::string> lines;
  const int widest = bubble::WrapLines(text, kTipLineLimit, 1, lines);
  const int count = static_cast<int>(lines.size());
  // A widest line of 100 gives 148 / 32 = 4 columns, 128 across; three lines give 72 / 16 = 4
  // rows, 64 high.
  const int columns = std::max(2, (std::max(widest, kFairyCell) + 48) / kFairyCell);
  const int rows = std::max(2, (count * kLine + 24) / kLine);
  const int left = x - (columns * kFairyCell) / 4;
  // With 4 rows and y at 60 the top would be 60 - 64 - 16 = -20, so the bubble goes below the
  // point instead, starting at 76.
  int top = below ? y + 16 : y - rows * kLine - 16;
  if (top < 0) {
    below = true;
    top = y + 16;
  }
  bubble::DrawCells(kInterfacePackage, skin, left, top, rows, columns, kFairyCell, kLine, kTipShade);
  if (ITexture* arrow = tk::GetTex(kInterfacePackage, skin + (below ? CCtrlPopInfo::kArrowBelow : CCtrlPopInfo::kArrowAbove))) {
    tk::DrawTextureNL(x, below ? y + 4 : y - 16, arrow, kTipShade);
  }
  const int textX = left + (columns * kFairyCell - widest) / 2;
  const int firstY = top + (rows * kLine - count * kLine + 16 - tk::FontHeight(1)) / 2;
  for (int i = 0; i < count; ++i) {
    tk::DrawText(textX, firstY + i * kLine, lines[static_cast<std::size_t>(i)].c_str(), kTipInk, 1, 0, 0, 0);
  }
}
