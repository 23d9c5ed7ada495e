// The sparkle particles of the front-end scene: a program-wide field of coloured particles
// born in four regions of the screen, pulled towards a drift velocity by one force, fading at
// the end of their life and born again at random. Particle y grows upward.
#pragma once

#include <vector>

#include "platform/Types.h"

class CParticle {
 public:
  static constexpr int kPicture = 3168;  // and 3169
  static constexpr int kDefaultCount = 200;

  struct Particle {
    float x = 0;
    float y = 0;
    float velX = 0;
    float velY = 0;
    float accX = 0;
    float accY = 0;
    DWORD visible = 1;
    WORD life = 0;
    WORD age = 0;
    int variant = 0;
    DWORD colour = 0;
    WORD size = 2;
  };
  struct Force {
    float step = 0;
    float time = 0;
    float strength = 1;
    float targetX = 50;
    float targetY = 120;
  };
  struct Region {
    int xFrom;
    int yFrom;
    int xTo;
    int yTo;
  };

  static void SetParticleCount(int count) { s_nCount = count; }
  static int GetParticleCount() { return s_nCount; }
  static void InitParticles();
  static void UpdataGlobal();
  static void DrawGlobal();
  static void ReleaseParticles();
  static void EmitParticle(Particle& particle);
  static void DrawSelf(Particle& particle);

  static std::vector<Particle>& Particles() { return s_particles; }
  static const Region& GetRegion(int i) { return s_regions[i]; }
  // Time units per update: 2, or 1 at the double frame rate.
  static int TimeStep();

 private:
  static int s_nCount;
  static std::vector<Particle> s_particles;
  static std::vector<Force> s_forces;
  static Region s_regions[4];
  static int s_nRegionWidth;
  static bool s_bFirstPass;
};
