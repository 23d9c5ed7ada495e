/*
 * Runs the weather as a pool of particles whose life counter is also their state: for petals and
 * snow it is negative while waiting, 0 when ready for birth, high while falling and low while
 * landing. SetType wipes the pool and sets the numbers of the type. Draw, called for a ground and
 * a sky pass, shifts living particles by the view's movement and passes on to the type's routine.
 * The sky pass creates and moves particles; the ground pass counts a landing down to 0, which
 * hands the particle back.
 */
#include "world/Weather.h"

#include <algorithm>

#include "core/Trace.h"
#include "platform/Time.h"
#include "render/GraphicD3Dn.h"
#include "render/TexManage.h"
#include "render/Texture.h"
#include "world/ActionQueue.h"
#include "world/GameWnd.h"
#include "world/Light.h"

CWeather* g_pWeather = nullptr;

namespace {

constexpr int kWeatherPool = 1;
constexpr int kSplashImage = 805;
constexpr int kFlashImage = 870;
constexpr int kCloudImage = 801;
// A petal with a landing phase falls while its life is 150 or more and lands from 149 down to 1;
// BirthFlower adds this amount to the falling time.
constexpr int kLandingLife = 150;
constexpr int kSnowLanding = 8;

ITexture* WeatherTexture(int image) {
  return g_pTexManage != nullptr ? g_pTexManage->GetTex(kWeatherPool, CWeather::kWeatherFile, image, kDrawPriority, 2)
                                 : nullptr;
}

// Falling and landing images of the petal types (variant added where there are four).
int FallingImage(int type) {
  switch (type) {
    case 11: return 810;
    case 12: return 820;
    case 13: return 830;
    case 14: return 840;
    case 15: return 860;
    case 17: return 880;
    case 18: return 890;
    default: return 0;
  }
}

int LandingImage(int type) {
  switch (type) {
    case 11: return 815;
    case 12: return 825;
    case 13: return 835;
    case 15: return 865;
    case 17: return 885;
    case 18: return 895;
    default: return 0;
  }
}

bool HasVariants(int type) { return type != 17 && type != 18; }

int RandomIn(int bound) { return bound > 0 ? Rand() % bound : 0; }

// A rain colour from the light at a point: red x 200 / 255, green x 231 / 255, blue kept.
DWORD RainColour(DWORD light, DWORD alpha) {
  // White light gives 200, 231 and 255, so alpha 0x33 yields 0x33C8E7FF, the same as
  // kRainStartColour, which is used without lighting.
  const DWORD r = ((light >> 16) & 0xFF) * 200 / 255;
  const DWORD g = ((light >> 8) & 0xFF) * 231 / 255;
  return alpha << 24 | r << 16 | g << 8 | (light & 0xFF);
}

int PetalSize(int low, int spread) { return std::clamp(low + Rand() % spread + Rand() % 50 - 40, 60, 130); }

}  // namespace

bool IsHalfStepFrame() { return GetFrameFactor() == 2 && (g_dwWorldFrames & 1) != 0; }

CWeather::CWeather() { m_tides.InitTideBuffer(CSeaTideList::kSlots); }

void CWeather::Init(int width, int height) {
  TRACE_SCOPE("CWeather::Init");
  m_nWidth = width;
  m_nHeight = height;
  m_nCount = CountFor(120, 160);
  m_nLifeBase = 0;
  m_nSpawn = 20;
  m_nSpeed = 45;
  m_nWindX = -23;
  m_nFallY = 120;
  m_nXSpeed = 2;
  m_nYSpeed = 10;
  m_nSize = 32;
  std::fill(std::begin(m_particles), std::end(m_particles), WeatherParticle{});
}

void CWeather::SetPetalParameters() {
  m_nLifeBase = m_nHeight * 120 / 500;
  m_nSpeed = 3;
  m_nSize = 32;
  m_nSpawn = 100;
}

// The counts stay at 280 or less, within the 300 slots of the pool and the line arrays of
// DrawRain. Types without a row here, such as the cloud, get a count of 0.
void CWeather::SetType(int type) {
  TRACE_SCOPE("CWeather::SetType");
  if (type < 0 || type > kMaxType) return;
  if (type == 11) m_nShown = 1;
  if (type == 0) m_nShown = 0;
  m_nType = type;
  std::fill(std::begin(m_particles), std::end(m_particles), WeatherParticle{});
  switch (type) {
    case 1:
      m_nCount = CountFor(100, 150);
      m_nLifeBase = m_nHeight * 12 / 500 + 12;
      m_nSpeed = 45;
      m_nWindX = -23;
      m_nFallY = 120;
      m_nSpawn = 20;
      return;
    case 11:
    case 12:
    case 15:
      m_nCount = CountFor(200, 280);
      break;
    case 13:
      m_nCount = CountFor(90, 110);
      break;
    case 14:
      m_nCount = CountFor(130, 180);
      break;
    case 16:
      m_nCount = CountFor(30, 50);
      m_nLifeBase = m_nHeight * 12 / 500;
      m_nSpeed = 40;
      m_nSpawn = 100;
      break;
    case 17:
    case 18:
      m_nCount = CountFor(150, 200);
      break;
    default:
      m_nCount = 0;
      return;
  }
  if (type != 16) SetPetalParameters();
  // Lives from -200 to -1 spread the first births over 200 frames; otherwise the whole pool would
  // start in one row at the top.
  for (int i = 0; i < m_nCount; ++i) m_particles[i].life = Rand() % 200 - 200;
}

void CWeather::SetValues(int brightness, int colour) {
  m_nCloudBrightness = brightness;
  m_nCloudColour = colour;
}

void CWeather::SetStormStrength(int value) { m_fStormStrength = static_cast<float>(value + 100) * 0.1f; }

void CWeather::Draw(int ownX, int ownY, int col0, int row0, int x0, int y0, bool ground) {
  TRACE_SCOPE("CWeather::Draw");
  (void)col0, (void)row0, (void)x0, (void)y0;
  if (m_nType == 0 || g_pGraphic == nullptr) return;
  // A second pass with the same position does not scroll again. After clear weather the last
  // position may be old, but SetType has left every life at 0 or below, and Scroll skips those.
  if (m_bHasLast && (ownX != m_nLastX || ownY != m_nLastY)) Scroll(m_nLastX - ownX, m_nLastY - ownY);
  m_nLastX = ownX;
  m_nLastY = ownY;
  m_bHasLast = true;
  m_bPaused = IsHalfStepFrame();
  switch (m_nType) {
    case 1:
      DrawRain(ground);
      break;
    case 2:
      if (!ground) DrawCloud(ownX, ownY);
      break;
    case 11:
    case 12:
    case 15:
    case 17:
    case 18:
      DrawFlowerType1(m_nType, ground);
      break;
    case 13:
      DrawSnow(ground);
      break;
    case 14:
      if (!ground) DrawFlowerType2(m_nType);
      break;
    case 16:
      if (!ground) DrawFlowerType3();
      break;
    default:
      break;
  }
}

void CWeather::Scroll(int dx, int dy) {
  TRACE_SCOPE("CWeather::Scroll");
  for (int i = 0; i < m_nCount; ++i) {
    WeatherParticle& p = m_particles[i];
    if (p.life <= 0) continue;
    p.x += dx;
    p.y += dy;
    if (m_nType == 13) {
      if (p.x < 0) p.x += m_nWidth;
      if (p.x > m_nWidth) p.x -= m_nWidth;
      // A flake pushed over the top edge is reborn anywhere on the screen, so walking down does
      // not empty the lower part.
      if (p.y < 0) {
        BirthFlake(p, 200);
        p.x = RandomIn(m_nWidth);
        p.y = RandomIn(m_nHeight);
        p.vy = p.size * m_nSpeed / 100;
      }
    } else {
      // The wrap spans the width plus both 32-pixel margins: on a width of 800, x = -33 becomes
      // 831, which the next test leaves alone.
      if (p.x < -32) p.x += m_nWidth + 64;
      if (p.x > m_nWidth + 32) p.x -= m_nWidth + 64;
    }
  }
}

// At a height of 600 a drop starts with life 26: it falls for 14 steps, and life 12 to 1 is its
// splash, drawn by the ground pass where the fall ended. A drop that passes the bottom edge goes
// straight to 0 without a splash.
void CWeather::DrawRain(bool ground) {
  TRACE_SCOPE("CWeather::DrawRain");
  g_pGraphic->SetDrawMode(0);
  if (ground) {
    for (int i = 0; i < m_nCount; ++i) {
      WeatherParticle& p = m_particles[i];
      if (p.life < 1 || p.life > 12) continue;
      // Three images of four steps each: life 12 to 9 shows 805, 8 to 5 shows 806 and 4 to 1 shows
      // 807.
      if (ITexture* splash = WeatherTexture(kSplashImage + (12 - p.life) / 4))
        g_pGraphic->DrawTextureWeather(p.x - 16, p.y - 16, splash, 100, 100, 0xFFFFFFFF);
      if (!m_bPaused) --p.life;
    }
    return;
  }
  if (++m_nRainFrames > kRainRestartFrames) {
    m_nRainFrames = 0;
    m_nSpawn = 15 + Rand() * 20 / 32767;
    // With Rand() running up to 32767, w lies between -10 and 10; the shift by 8 makes the wind 9
    // to 18 or -8 to -18, never close to 0.
    const int w = Rand() * 20 / 32767 - 10;
    m_nWindX = w > 0 ? w + 8 : w - 8;
  }
  DWORD colours[2 * kMaxParticles];
  int xs[2 * kMaxParticles];
  int ys[2 * kMaxParticles];
  int lines = 0;
  const bool lit = g_pLight != nullptr && g_pLight->m_bEnable;
  for (int i = 0; i < m_nCount; ++i) {
    WeatherParticle& p = m_particles[i];
    if (p.life < 1) {
      if (RandomIn(100) >= m_nSpawn) continue;
      p.x = RandomIn(m_nWidth);
      p.y = 0;
      const int h = RandomIn(100);
      p.lengthX = h * m_nWindX / 100 - 1;
      p.lengthY = h * m_nFallY / 100 + 1;
      p.vx = m_nSpeed * p.lengthX / 100;
      p.vy = m_nSpeed * p.lengthY / 100;
      p.life = m_nLifeBase;
    }
    if (p.life <= 12) continue;
    // On a skipped half step the drops keep their place but are still drawn, as the rain would
    // flicker otherwise.
    if (!m_bPaused) {
      p.x += p.vx;
      p.y += p.vy;
      --p.life;
      if (p.y >= m_nHeight) {
        p.life = 0;
        continue;
      }
    }
    const int endX = p.x + p.lengthX, endY = p.y + p.lengthY;
    colours[2 * lines] = lit ? RainColour(g_pLight->GetLightAt(p.x, p.y), 0x33) : kRainStartColour;
    colours[2 * lines + 1] = lit ? RainColour(g_pLight->GetLightAt(endX, endY), 0x77) : kRainEndColour;
    xs[2 * lines] = p.x;
    ys[2 * lines] = p.y;
    xs[2 * lines + 1] = endX;
    ys[2 * lines + 1] = endY;
    ++lines;
  }
  // The renderer takes at most kMaxLines lines a call: a heavier rain goes in several calls.
  for (int first = 0; first < lines; first += CGraphicD3D::kMaxLines) {
    g_pGraphic->DrawLines(colours + 2 * first, xs + 2 * first, ys + 2 * first,
                          std::min(lines - first, CGraphicD3D::kMaxLines));
  }
}

void CWeather::DrawImage(int image, const WeatherParticle& p, int frame) const {
  ITexture* texture = WeatherTexture(image);
  if (texture == nullptr) return;
  const int frames = texture->GetFrameCount();
  if (frames > 1) texture->SetFrame(0, std::max(frame, 0) % frames);
  g_pGraphic->DrawTextureWeather(p.x, p.y, texture, p.size, p.size, 0xFFFFFFFF);
}

// Integer division ties both speeds to the size: with m_nSpeed 3 and m_nXSpeed 2, size 100 falls 3
// pixels and drifts 1 to the left, size 80 falls 2 and does not drift. The random start of lengthX
// keeps the petals from turning in step, and the divisor slows their frames.
void CWeather::BirthFlower(WeatherParticle& p, bool type1) {
  p.y = 0;
  p.x = RandomIn(m_nWidth);
  p.size = type1 ? PetalSize(80, 60) : PetalSize(60, 80);
  p.vy = p.size * m_nSpeed / 100;
  p.vx = -p.size * m_nXSpeed / 200;
  const int third = m_nLifeBase * 2 / 3;
  p.life = third + RandomIn(third) + (type1 ? kLandingLife : 0);
  p.lengthX = RandomIn(100);
  p.lengthY = RandomIn(4);
  if (type1) {
    const int r = RandomIn(10);
    p.divisor = r < 2 ? 1 : r < 8 ? 2 : 3;
  } else {
    const int r = RandomIn(6) + 1;
    p.divisor = r >= 5 ? 3 : r;
  }
}

// DrawSnow lands a flake once its life is below 150, so extraLife must be at least 150 for the
// whole random part to be falling time; 200 adds 50 frames.
void CWeather::BirthFlake(WeatherParticle& p, int extraLife) {
  p.y = 0;
  p.x = RandomIn(m_nWidth);
  p.size = 30 + RandomIn(50);
  p.vy = p.size * m_nSpeed / 80;
  p.vx = -1;
  const int third = m_nLifeBase * 2 / 3;
  p.life = third + RandomIn(third) + extraLife;
  p.lengthX = RandomIn(100);
  p.lengthY = RandomIn(4);
  p.divisor = p.lengthY == 0 ? 2 : 1;
}

// With m_nSpawn at 100 the wait is 1 to 100 frames; a larger value could give a life above 0,
// which would skip the birth.
void CWeather::Restart(WeatherParticle& p) const { p.life = RandomIn(m_nSpawn) - 100; }

bool CWeather::Waiting(WeatherParticle& p) const {
  if (p.life >= 0) return false;
  if (!m_bPaused) ++p.life;
  return true;
}

void CWeather::FallAndDraw(WeatherParticle& p, int image) {
  if (!Fall(p)) {
    Restart(p);
    return;
  }
  DrawImage(image, p, p.lengthX / std::max(p.divisor, 1));
}

// A paused frame answers true without moving, so the caller still draws the particle. The life is
// tested before it is lowered: 3 becomes 2, while 2 ends the fall. After false the life is
// unchanged and the caller has to restart the particle.
bool CWeather::Fall(WeatherParticle& p) {
  if (m_bPaused) return true;
  p.y += p.vy;
  p.x += p.vx;
  ++p.lengthX;
  if (p.y >= m_nHeight || p.life - 1 < 2) return false;
  --p.life;
  return true;
}

void CWeather::DrawFlowerType1(int type, bool ground) {
  TRACE_SCOPE("CWeather::DrawFlowerType1");
  g_pGraphic->SetDrawMode(20);
  const int variantStep = HasVariants(type) ? 1 : 0;
  for (int i = 0; i < m_nCount; ++i) {
    WeatherParticle& p = m_particles[i];
    if (ground) {
      if (p.life < 1 || p.life >= kLandingLife) continue;
      // The landing animation comes at the very end: down to life 7 the result is 0 or negative
      // and shows frame 0, then life 6, 4 and 2 bring frames 1, 2 and 3.
      DrawImage(LandingImage(type) + variantStep * p.lengthY, p, (8 - p.life) / 2);
      if (!m_bPaused) --p.life;
      continue;
    }
    if (Waiting(p)) continue;
    if (p.life == 0) BirthFlower(p, true);
    if (p.life < kLandingLife) continue;
    FallAndDraw(p, FallingImage(type) + variantStep * p.lengthY);
  }
  g_pGraphic->SetDrawMode(21);
}

void CWeather::DrawFlowerType2(int type) {
  TRACE_SCOPE("CWeather::DrawFlowerType2");
  g_pGraphic->SetDrawMode(20);
  for (int i = 0; i < m_nCount; ++i) {
    WeatherParticle& p = m_particles[i];
    if (Waiting(p)) continue;
    if (p.life == 0) BirthFlower(p, false);
    FallAndDraw(p, FallingImage(type) + p.lengthY);
  }
  g_pGraphic->SetDrawMode(21);
}

// A flash stays where it was born for 32 steps and runs through frame numbers 0 to 15, two steps
// each. On a wide screen the size grows after the clamp, so 130 becomes 156.
void CWeather::DrawFlowerType3() {
  TRACE_SCOPE("CWeather::DrawFlowerType3");
  g_pGraphic->SetDrawMode(20);
  for (int i = 0; i < m_nCount; ++i) {
    WeatherParticle& p = m_particles[i];
    if (Waiting(p)) continue;
    if (p.life == 0) {
      p.x = RandomIn(m_nWidth + 256) - 256;
      p.y = 0;
      p.size = PetalSize(60, 80);
      if (m_nWidth > kWideScreen) p.size = p.size * 12 / 10;
      p.lengthX = 0;
      p.divisor = 2;
      p.life = 32;
    }
    DrawImage(kFlashImage, p, p.lengthX / 2);
    if (m_bPaused) continue;
    ++p.lengthX;
    if (--p.life == 0) Restart(p);
  }
  g_pGraphic->SetDrawMode(21);
}

void CWeather::DrawSnow(bool ground) {
  TRACE_SCOPE("CWeather::DrawSnow");
  g_pGraphic->SetDrawMode(4);
  for (int i = 0; i < m_nCount; ++i) {
    WeatherParticle& p = m_particles[i];
    if (ground) {
      if (p.life < 1 || p.life > kSnowLanding) continue;
      DrawImage(LandingImage(13) + p.lengthY, p, (kSnowLanding - p.life) / 2);
      if (!m_bPaused) --p.life;
      continue;
    }
    if (Waiting(p)) continue;
    if (p.life == 0) BirthFlake(p, 200);
    if (p.life <= kSnowLanding) continue;
    if (!Fall(p)) {
      Restart(p);
      continue;
    }
    if (p.life < kLandingLife) {
      // Life 8 hands the flake to the ground pass, which shows frame numbers 0 to 3 for two steps
      // each.
      p.life = kSnowLanding;  // lands where it is
      continue;
    }
    if (p.x < 0 || p.x > m_nWidth) {
      // Only the wrapped x survives: BirthFlake moves the flake to the top and picks a random x,
      // so x has to be restored afterwards.
      const int x = p.x < 0 ? p.x + m_nWidth : p.x - m_nWidth;
      BirthFlake(p, kLandingLife);
      p.x = x;
    }
    DrawImage(FallingImage(13) + p.lengthY, p, p.lengthX / std::max(p.divisor, 1));
  }
  g_pGraphic->SetDrawMode(0);
  g_pGraphic->SetDrawMode(21);
}

void CWeather::DrawCloud(int ownX, int ownY) {
  TRACE_SCOPE("CWeather::DrawCloud");
  if (!g_pGraphic->SupportCloud()) return;
  // Values from -45 to 35 map to 110 to 190 and those outside are cut; 0 gives 155.
  const int brightness = std::clamp(m_nCloudBrightness + 155, 110, 190);
  const DWORD colour = m_nCloudColour == -1 ? 0xFFEFEFEF : static_cast<DWORD>(m_nCloudColour);
  ITexture* noise[4] = {};
  for (int i = 0; i < 4; ++i) {
    noise[i] = WeatherTexture(kCloudImage + i);
    if (noise[i] == nullptr) return;
  }
  // Time advances in tenths of a second and wraps after 2048 of them, about 205 seconds.
  const int time = static_cast<int>((GetTickCount() / 100) % 2048);
  g_pGraphic->GenerateCloudTexture(noise, colour, time, ownX, ownY, 0, 0, brightness);
}
