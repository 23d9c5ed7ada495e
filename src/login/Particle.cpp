/*
 * Runs the particle field in fixed slots that are reused and never added or removed between
 * InitParticles and ReleaseParticles. UpdataGlobal moves the living particles and decides which
 * empty slots are born again through EmitParticle; DrawGlobal draws them and also fades their
 * colours. A slot's life and age together tell its state: life above 0 is alive, life 0 with an
 * age is dead, and both 0 means not yet born.
 */
#include "login/Particle.h"

#include "core/Trace.h"
#include "login/LoginShared.h"
#include "render/Texture.h"
#include "ui/ToolkitRender.h"

int CParticle::s_nCount = CParticle::kDefaultCount;
std::vector<CParticle::Particle> CParticle::s_particles;
std::vector<CParticle::Force> CParticle::s_forces;
CParticle::Region CParticle::s_regions[4] = {};
// Starts at 0, which matches no screen, so the first birth fills the region table.
int CParticle::s_nRegionWidth = 0;
bool CParticle::s_bFirstPass = true;

namespace {

constexpr CParticle::Region kSmallRegions[4] = {
    {8, 24, 216, 264}, {176, 8, 470, 130}, {440, 24, 680, 200}, {576, 16, 750, 160}};
constexpr CParticle::Region kLargeRegions[4] = {
    {10, 30, 280, 330}, {20, 10, 650, 180}, {600, 30, 700, 230}, {820, 20, 980, 220}};
constexpr float kDrag = 80.0f;
constexpr float kMotionScale = 0.00625f;
constexpr int kFadeLife = 127;
constexpr int kFadeStep = 2;
constexpr int kLargeScreenWidth = 1024;

// Every byte of a colour above 2 drops by 2.
DWORD Fade(DWORD colour) {
  DWORD faded = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    DWORD byte = (colour >> shift) & 0xFF;
    if (byte > kFadeStep) byte -= kFadeStep;
    faded |= byte << shift;
  }
  return faded;
}

}  // namespace

int CParticle::TimeStep() { return login::IsDoubleRate() ? 1 : 2; }

// The count is read only here, so a new value from SetParticleCount takes effect at the next call.
// A negative count gives an empty field.
void CParticle::InitParticles() {
  TRACE_SCOPE("CParticle::InitParticles");
  s_particles.assign(static_cast<std::size_t>(s_nCount > 0 ? s_nCount : 0), Particle{});
  s_forces.clear();
  s_forces.push_back(Force{});
  s_bFirstPass = true;
}

void CParticle::ReleaseParticles() {
  TRACE_SCOPE("CParticle::ReleaseParticles");
  s_particles.clear();
  s_forces.clear();
}

void CParticle::EmitParticle(Particle& particle) {
  TRACE_SCOPE("CParticle::EmitParticle");
  const int width = tk::ScreenWidth();
  // The table is copied again only when the screen width changes; particles already alive keep
  // their positions.
  if (width != s_nRegionWidth) {
    s_nRegionWidth = width;
    const Region* regions = width == 800 ? kSmallRegions : kLargeRegions;
    for (int i = 0; i < 4; ++i) s_regions[i] = regions[i];
  }
  // Random(4) picks the index, so it must stay below 4.
  const Region& region = s_regions[login::Random(4)];
  particle.x = static_cast<float>(region.xFrom + login::Random(region.xTo - region.xFrom));
  particle.y = static_cast<float>(region.yFrom + login::Random(region.yTo - region.yFrom));
  // With Random(n) running from 0 to n - 1, a life lasts 128 to 383 time units.
  particle.life = static_cast<WORD>(128 + login::Random(256));
  particle.age = 0;
  particle.velX = static_cast<float>(login::Random(200) - 100);
  particle.velY = static_cast<float>(login::Random(100) - 50);
  particle.variant = login::Random(2);
  particle.size = static_cast<WORD>(2 + login::Random(5));
  const DWORD red = 63 + static_cast<DWORD>(login::Random(160));
  const DWORD green = 63 + static_cast<DWORD>(login::Random(160));
  const DWORD blue = 63 + static_cast<DWORD>(login::Random(160));
  particle.colour = 0xFF000000 | red << 16 | green << 8 | blue;
}

// Velocity is updated before position, so each move already uses the new speed. The birth chances
// below are taken once per update for each empty slot.
void CParticle::UpdataGlobal() {
  TRACE_SCOPE("CParticle::UpdataGlobal");
  const int step = TimeStep();
  const auto fstep = static_cast<float>(step);
  for (Force& force : s_forces) {
    force.step = fstep;
    force.time += fstep;
  }
  for (std::size_t j = 0; j < s_particles.size(); ++j) {
    Particle& p = s_particles[j];
    const int index = static_cast<int>(j);
    if (p.life != 0) {
      p.accX = p.accY = 0;
      for (const Force& force : s_forces) {
        // Size acts as mass. At size 2 the drag is 160, so a velX of -100 pulled towards 50 gains
        // 150 / 160 = 0.9375 per time unit; at size 6 it gains a third of that.
        const float drag = static_cast<float>(p.size) * kDrag;
        p.accX += (force.targetX - p.velX) / drag;
        p.accY += (force.targetY - p.velY) / drag;
      }
      p.age = static_cast<WORD>(p.age + step);
      p.velX += fstep * p.accX;
      p.velY += fstep * p.accY;
      // At velocity 50 and a step of 2 the particle moves 50 * 2 * 0.00625 = 0.625 pixels.
      p.x += fstep * p.velX * kMotionScale;
      p.y += fstep * p.velY * kMotionScale;
      // The age stays set and marks the slot as dead instead of unborn. A life of 128 with step 2
      // ends on the 65th update, at age 130.
      if (p.age > p.life) p.life = 0;
    } else if (p.age != 0) {
      // A dead slot has a chance of about one in ten per update.
      if (login::Random(10) == index % 10) EmitParticle(p);
    } else if (s_bFirstPass) {
      // The first pass fills every third slot, so the field does not start empty.
      if (index % 3 == 0) EmitParticle(p);
    } else if (index == 0 || login::Random(16 * index) == 0) {
      EmitParticle(p);
    }
  }
  s_bFirstPass = false;
}

void CParticle::DrawSelf(Particle& particle) {
  if (particle.life == 0) return;
  // The fade is stored in the particle and happens per drawing, before the texture test, so it
  // goes on even when the picture is not available.
  if (particle.life - particle.age < kFadeLife) particle.colour = Fade(particle.colour);
  ITexture* texture = tk::GetTex(tk::kInterfacePackage, kPicture + particle.variant);
  if (texture == nullptr) return;
  const float scale = static_cast<float>(particle.size) * (tk::ScreenWidth() == kLargeScreenWidth ? 0.1f : 0.08f);
  // Turns the upward y into a screen row: on a screen 600 high, y 130 is drawn at 470.
  tk::DrawTextureZoom(static_cast<int>(particle.x + 0.5f), tk::ScreenHeight() - static_cast<int>(particle.y + 0.5f),
                      texture, scale, scale, particle.colour);
}

void CParticle::DrawGlobal() {
  TRACE_SCOPE("CParticle::DrawGlobal");
  tk::SetDrawMode(4);
  for (Particle& particle : s_particles) DrawSelf(particle);
  // Puts mode 0 back, so later drawing is not affected.
  tk::SetDrawMode(0);
}
