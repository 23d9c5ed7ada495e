// The front-end scene shared by the log-in and character screens.
#include "core/Trace.h"
#include "login/Fairy.h"
#include "login/LoginShared.h"
#include "login/LoginWnd.h"
#include "login/Particle.h"
#include "login/SelectCharWndQ.h"
#include "platform/Time.h"
#include "render/Packages.h"
#include "render/Texture.h"
#include "ui/ToolkitRender.h"

namespace {

// These picture numbers are offsets from the scene base, 5000 for the small set and 6000 for the
// large one.
constexpr int kPanels = 310;
constexpr int kFrameOverlay = 335;
constexpr int kStrip = 100;
constexpr int kStripLast = 34;
constexpr int kEffectBase = 400;
constexpr int kEffectRight = 410;
constexpr int kCountedFirst = 419;
constexpr int kCountedSecond = 449;
constexpr int kCountedLength = 30;
// The 800-pixel set's second series lies 60 numbers further on, on 5510-5539: 5471-5479 are
// the quiz contest's banners, backgrounds and marks, 5480 and 5481 the mall ranking's medals.
constexpr int kSmallCountedSecond = kCountedSecond + 2 * kCountedLength;
constexpr int kSmallSprite = 5350;
constexpr int kLargeSprite = 5351;
constexpr int kSmallParticles = 50;
constexpr int kLargeParticles = 60;

// A picture that cannot be fetched is skipped, so the rest of the scene still draws.
void DrawPicture(int number, int x, int y) {
  if (ITexture* texture = tk::GetTex(kInterfacePackage, number)) tk::DrawTextureNL(x, y, texture, 0xFFFFFFFF);
}

// The panorama at a whole-pixel scroll position: two screens of four half-screen panels.
void DrawPanorama(int base, int position) {
  const int w = tk::ScreenWidth();
  const int h = w / 2;
  // Each panel is half a screen wide and the scroll runs from 0 to w. On a 1024-pixel screen at
  // position 600, panels 1, 2 and 3 go to x -88, 424 and 936; on an exact half-screen boundary two
  // panels fill the screen.
  const int p0 = base + kPanels;
  if (position <= 0) {
    DrawPicture(p0, 0, 0);
    DrawPicture(p0 + 1, h, 0);
  } else if (position < h) {
    DrawPicture(p0, -position, 0);
    DrawPicture(p0 + 1, h - position, 0);
    DrawPicture(p0 + 2, w - position, 0);
  } else if (position == h) {
    DrawPicture(p0 + 1, 0, 0);
    DrawPicture(p0 + 2, h, 0);
  } else if (position < w) {
    DrawPicture(p0 + 1, h - position, 0);
    DrawPicture(p0 + 2, w - position, 0);
    DrawPicture(p0 + 3, h + w - position, 0);
  } else {
    DrawPicture(p0 + 2, 0, 0);
    DrawPicture(p0 + 3, h, 0);
  }
}

// The animated strip (drawn twice along the panorama), then the fairy.
void DrawStripAndFairy(int base, int position) {
  LoginSceneState& scene = CLoginWnd::Scene();
  CFairy& fairy = GetFairy();
  // This relies on DrawExtra clearing the reset flag only at the end of the frame.
  if (scene.reset) fairy.InitFairy();
  const int strip = base + kStrip + scene.stripFrame;
  if (login::IsSmallScreen()) {
    // The limits skip a copy that is out of view: at position 259 the second copy would start at
    // 1059 - 259 = 800, the right edge.
    if (position < 658) DrawPicture(strip, 428 - position, 489);
    if (position > 259) DrawPicture(strip, 1059 - position, 489);
  } else {
    if (position < 824) DrawPicture(strip, 570 - position, 643);
    if (position > 356) DrawPicture(strip, 1380 - position, 643);
  }
  // Drawing comes before updating, so the fairy's move shows on the next frame.
  fairy.DrawSelf();
  fairy.UpdateSelf();
  scene.stripCounter = (scene.stripCounter + 1) % 3;
  // The strip changes picture on one call in three and swings back and forth. With a step of 2 it
  // runs 0, 2 and so on to 34, then turns back to 0; the clamps keep the number inside the loaded
  // series.
  if (scene.stripCounter == 2) {
    scene.stripFrame += scene.frameStep * scene.stripDirection;
    if (scene.stripFrame > kStripLast) scene.stripFrame = kStripLast;
    if (scene.stripFrame < 0) scene.stripFrame = 0;
    if (scene.stripFrame > kStripLast - scene.frameStep) scene.stripDirection = -1;
    if (scene.stripFrame == 0) scene.stripDirection = 1;
  }
}

void DrawParticles() {
  CParticle::UpdataGlobal();
  CParticle::DrawGlobal();
}

void DrawStill(int base) {
  const int w = tk::ScreenWidth();
  DrawPicture(base + kPanels, 0, 0);
  DrawPicture(base + kPanels + 1, w / 2, 0);
  DrawStripAndFairy(base, 0);
  CLoginWnd::DrawEffect(base, 0);
  DrawParticles();
}

}  // namespace

// The one scene state lives as long as the program, so scroll, strip and sprite positions carry
// over between screens until reset.
LoginSceneState& CLoginWnd::Scene() {
  static LoginSceneState s_scene;
  return s_scene;
}

int CLoginWnd::SceneBase() { return login::IsSmallScreen() ? 5000 : 6000; }

int CLoginWnd::CountedPicture(int base, int series, int n) {
  // n counts from 1. At base 5000, n = 1 gives 5420 in the first series and 5510 in the second; at
  // base 6000 the second series ends at 6479 for n = 30.
  if (series == 0) return base + kCountedFirst + n;
  return base + (base == 5000 ? kSmallCountedSecond : kCountedSecond) + n;
}

void CLoginWnd::InitExtra() {
  TRACE_SCOPE("CLoginWnd::InitExtra");
  SRand(GetTickCount());
  const int base = SceneBase();
  const bool small = login::IsSmallScreen();
  // The textures are requested here for their loading alone, before the scene draws them; the
  // results are dropped.
  const auto ask = [](int first, int last) {
    for (int n = first; n <= last; ++n) tk::GetTex(kInterfacePackage, n);
  };
  ask(base + kPanels, base + kPanels + 3);
  ask(base + kFrameOverlay, base + kFrameOverlay);
  ask(base + kEffectBase, base + kEffectBase + 5);
  ask(base + kEffectRight, base + kEffectRight + 1);
  for (int series = 0; series < 2; ++series)
    ask(CountedPicture(base, series, 1), CountedPicture(base, series, kCountedLength));
  ask(base + kStrip, base + kStrip + kStripLast);
  ask(base, base + 34);
  ask(base + 200, base + 234);
  // One range, 6336 to 6399, covers the spark picture and all three fairy animations.
  ask(CFairy::kSparkPicture, CFairy::kHoverBase + 19);
  ask(small ? kSmallSprite : kLargeSprite, small ? kSmallSprite : kLargeSprite);
  ask(small ? CSelectCharWndQ::kSmallRainbow : CSelectCharWndQ::kLargeRainbow,
      small ? CSelectCharWndQ::kSmallRainbow : CSelectCharWndQ::kLargeRainbow);
  CParticle::SetParticleCount(small ? kSmallParticles : kLargeParticles);
  CParticle::InitParticles();
}

void CLoginWnd::ReleaseExtra() {
  TRACE_SCOPE("CLoginWnd::ReleaseExtra");
  CParticle::ReleaseParticles();
}

int CLoginWnd::DrawEffect(int base, int position) {
  TRACE_SCOPE("CLoginWnd::DrawEffect");
  // g lifts the mode 4 pictures above the top edge, and d is the scroll distance at which the
  // right-hand effects reach x = 0.
  const int g = base == 5000 ? -40 : -50;
  const int d = base == 5000 ? 800 : 1024;
  const auto drawIn = [](int mode, int number, int x, int y) {
    tk::SetDrawMode(mode);
    DrawPicture(number, x, y);
  };
  // A negative position is not a scroll but a picture number: -5 draws the fifth picture of both
  // counted series. The result is 0 if either is missing, though the first may already have been
  // drawn by then.
  if (position < 0) {
    const int n = -position;
    ITexture* first = tk::GetTex(kInterfacePackage, CountedPicture(base, 0, n));
    ITexture* second = tk::GetTex(kInterfacePackage, CountedPicture(base, 1, n));
    if (first == nullptr) return 0;
    tk::DrawTextureNL(0, 0, first, 0xFFFFFFFF);
    if (second == nullptr) return 0;
    tk::SetDrawMode(2);
    tk::DrawTextureNL(0, 0, second, 0xFFFFFFFF);
    tk::SetDrawMode(0);
    return 1;
  }
  if (position == 0) {
    drawIn(0, base + kEffectBase, 0, 0);
    drawIn(4, base + kEffectBase + 1, 0, g);
    for (int n = 2; n <= 5; ++n) drawIn(2, base + kEffectBase + n, 0, 0);
  } else if (position < d) {
    // The left group slides out by the scroll position while the right group follows d pixels
    // behind it.
    drawIn(0, base + kEffectBase, -position, 0);
    drawIn(4, base + kEffectBase + 1, -position, g);
    drawIn(4, base + kEffectRight, d - position, g);
    for (int n = 2; n <= 5; ++n) drawIn(2, base + kEffectBase + n, -position, 0);
    drawIn(2, base + kEffectRight + 1, d - position, 0);
  } else if (position == d) {
    drawIn(4, base + kEffectRight, 0, g);
    drawIn(2, base + kEffectRight + 1, 0, 0);
  }
  // The draw mode is shared state, so it goes back to 0 or later drawing would inherit mode 2 or
  // 4.
  tk::SetDrawMode(0);
  return 1;
}

void CLoginWnd::DrawChild() {
  TRACE_SCOPE("CLoginWnd::DrawChild");
  LoginSceneState& scene = Scene();
  const bool small = login::IsSmallScreen();
  // The small screen sets its own start position on the first call only; the large one uses the
  // values already in the state.
  if (small && !scene.spriteMoved) {
    scene.spriteX = 186;
    scene.spriteY = 60;
  }
  scene.spriteMoved = true;
  const float limit = small ? -40.0f : 3.0f;
  // The sprite climbs half a pixel per call until it reaches the limit, 200 calls from 60 to -40
  // on the small screen. On the way it drifts one pixel right or left, each with a chance of 1 in
  // 80.
  if (scene.spriteY > limit) {
    const int r = Rand() % 80;
    if (r == 0) scene.spriteX += 1;
    if (r == 1) scene.spriteX -= 1;
    scene.spriteY -= 0.5f;
  }
  DrawPicture(small ? kSmallSprite : kLargeSprite, static_cast<int>(scene.spriteX), static_cast<int>(scene.spriteY));
}

int CLoginWnd::DrawExtra(CControl*, bool still, float, float peakSpeed) {
  TRACE_SCOPE("CLoginWnd::DrawExtra");
  LoginSceneState& scene = Scene();
  // The step is read once and then kept, so a later change of the frame-rate setting does not
  // affect the running scene.
  if (scene.frameStep == 0) scene.frameStep = login::FrameStep();
  const int base = SceneBase();
  const int w = tk::ScreenWidth();
  const float h = static_cast<float>(w) / 2;
  // The flag itself must stay set until the end of the frame, because DrawStripAndFairy also reads
  // it to restart the fairy.
  if (scene.reset) {
    scene.scrollPos = 0;
    scene.scrollSpeed = 0;
    scene.fairyLaunched = false;
  }
  scene.done = false;
  if (still) {
    DrawStill(base);
  } else if (scene.scrollPos >= static_cast<float>(w)) {
    DrawPicture(base + kPanels + 2, 0, 0);
    DrawPicture(base + kPanels + 3, w / 2, 0);
    DrawStripAndFairy(base, w);
    DrawChild();
    DrawEffect(base, w);
    DrawParticles();
    scene.scrollSpeed = 0;
    scene.done = true;
  } else {
    CFairy& fairy = GetFairy();
    // The scroll waits for the fairy: once she has stopped flying and used up her path, she is
    // given the points for the next screen and the scroll may start. While she is stopped with
    // points left, the still scene is drawn.
    if (!fairy.IsFlying()) {
      if (fairy.IsPathEmpty()) {
        if (login::IsSmallScreen()) {
          fairy.AddPath(540, 180, 0, 0, CFairy::kHovering);
          fairy.AddPath(550, 180, 0.4f, 0, CFairy::kFlying);
          fairy.AddPath(560, 180, 0, 0, CFairy::kFlying);
        } else {
          fairy.AddPath(680, 260, 0, 0, CFairy::kHovering);
          fairy.AddPath(690, 260, 0.4f, 0, CFairy::kFlying);
          fairy.AddPath(700, 260, 0, 0, CFairy::kFlying);
        }
        fairy.SetSpread(-50);
        scene.fairyLaunched = true;
      }
    }
    if (!fairy.IsFlying() && !scene.fairyLaunched) {
      DrawStill(base);
    } else {
      const auto t = static_cast<float>(scene.frameStep);
      // Gaining speed at peakSpeed squared / h brings the scroll from rest to peakSpeed over the
      // first quarter of the screen width. With w = 1024, a peak of 16 and t = 2, u is 1, so 16
      // frames cover 256 pixels. The middle half runs at constant speed and the last quarter slows
      // down by the same amount.
      const float u = t * peakSpeed * peakSpeed / h;
      const float oldSpeed = scene.scrollSpeed;
      if (scene.scrollPos < static_cast<float>(w) / 4) {
        scene.scrollSpeed += u;
      } else if (scene.scrollPos >= 3 * static_cast<float>(w) / 4) {
        scene.scrollSpeed -= u;
      }
      // Averaging the old and new speeds makes the distance exact for a steady acceleration, so
      // braking ends close to w.
      scene.scrollPos += t * (oldSpeed + scene.scrollSpeed) / 2;
      // Rounding must not leave the scroll standing short of its end.
      if (scene.scrollSpeed <= 0 && oldSpeed > 0) scene.scrollPos = static_cast<float>(w);
      const int position = static_cast<int>(scene.scrollPos);
      DrawPanorama(base, position);
      DrawStripAndFairy(base, position);
      DrawEffect(base, position);
    }
  }
  // The frame overlay is drawn last so that it covers the scene in every state.
  DrawPicture(base + kFrameOverlay, 0, 0);
  scene.reset = false;
  return scene.done ? 1 : 0;
}
