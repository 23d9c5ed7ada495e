// The weather of the scene: a particle system of up to 300 particles for rain, petals, leaves,
// snow and flashes, and the cloud layer, drawn over the world in two passes a frame (the
// ground pass draws landings and splashes before the magic shows, the sky pass the falling
// particles after the top effects). The server's weather message chooses the type (0 clear,
// 1 rain, 2 cloud, 3 storm, 11-18 petals, leaves, flakes and flashes) and the values that come
// with it. The object also holds the sea-tide list the map drawing feeds. Main thread only.
#pragma once

#include "platform/Types.h"
#include "world/SeaTide.h"

// True on the frames the weather and the tides skip at the doubled frame rate (every odd
// frame), so that they move at the same speed.
bool IsHalfStepFrame();

// One particle. Rain uses the two lengths; the other types keep a frame counter and a
// variant (0-3) there.
struct WeatherParticle {
  int x;
  int y;
  int life;
  int vx;
  int vy;
  int lengthX;  // rain: x length; others: frame counter
  int lengthY;  // rain: y length; others: variant
  int size;     // percent
  int divisor;  // frame divisor
};

class CWeather {
 public:
  static constexpr int kMaxParticles = 300;
  static constexpr int kMaxType = 18;
  static constexpr int kWideScreen = 900;
  static constexpr int kWeatherFile = 81;
  static constexpr int kRainRestartFrames = 3000;
  static constexpr DWORD kRainStartColour = 0x33C8E7FF;
  static constexpr DWORD kRainEndColour = 0x77C8E7FF;

  CWeather();

  // Takes the screen size; the parameters start as for rain, without particles.
  void Init(int width, int height);
  // Types 0-18 (others change nothing); type 11 first sets the weather-shown word, type 0
  // clears it.
  void SetType(int type);
  int GetType() const { return m_nType; }
  // The cloud brightness byte and colour of types 2 and 3 (-1: the default colour).
  void SetValues(int brightness, int colour);
  int GetBrightness() const { return m_nCloudBrightness; }
  int GetColour() const { return m_nCloudColour; }
  // The storm strength of type 3: (value + 100) / 10.
  void SetStormStrength(int value);
  float GetStormStrength() const { return m_fStormStrength; }
  // The weather-shown word: the world draws the weather while it is 1 even with the Weather
  // setting off.
  bool HasEffectFlag() const { return m_nShown == 1; }

  // One pass of the frame: the own world position (pixels), the view's first column and row
  // and their screen point, and whether this is the ground pass.
  void Draw(int ownX, int ownY, int col0, int row0, int x0, int y0, bool ground);
  void DrawRain(bool ground);
  void DrawFlowerType1(int type, bool ground);
  void DrawFlowerType2(int type);
  void DrawFlowerType3();
  void DrawSnow(bool ground);
  void DrawCloud(int ownX, int ownY);
  // Moves every living particle with the view (snow and the others wrap at the sides).
  void Scroll(int dx, int dy);

  int GetParticleCount() const { return m_nCount; }
  const WeatherParticle& GetParticle(int i) const { return m_particles[i]; }
  WeatherParticle& Particle(int i) { return m_particles[i]; }
  int GetSpawnChance() const { return m_nSpawn; }
  int GetWindX() const { return m_nWindX; }
  int GetLifeBase() const { return m_nLifeBase; }
  CSeaTideList& GetTideList() { return m_tides; }

 private:
  // The particle count of a type's row: narrow, or on screens wider than 900 pixels.
  int CountFor(int narrow, int wide) const { return m_nWidth > kWideScreen ? wide : narrow; }
  void SetPetalParameters();
  void BirthFlower(WeatherParticle& p, bool type1);
  void BirthFlake(WeatherParticle& p, int extraLife);
  // A falling petal or flake: moves, counts its life down and its frame up; false when it
  // must restart (at the bottom, or when its life would fall below 2).
  bool Fall(WeatherParticle& p);
  void Restart(WeatherParticle& p) const;
  // A particle waiting to be born counts its negative life up; true while it waits.
  bool Waiting(WeatherParticle& p) const;
  // One fall step and the falling image, or the restart at its end.
  void FallAndDraw(WeatherParticle& p, int image);
  void DrawImage(int image, const WeatherParticle& p, int frame) const;

  int m_nWidth = 0;
  int m_nHeight = 0;
  int m_nType = 0;
  int m_nCount = 0;
  int m_nLifeBase = 0;
  int m_nSpawn = 20;
  bool m_bPaused = false;
  int m_nSpeed = 45;
  int m_nWindX = -23;
  int m_nFallY = 120;
  int m_nXSpeed = 2;
  int m_nYSpeed = 10;
  int m_nSize = 32;
  int m_nCloudBrightness = 0;
  int m_nCloudColour = -1;
  int m_nLastX = 0;
  int m_nLastY = 0;
  bool m_bHasLast = false;
  int m_nShown = 0;
  int m_nRainFrames = 0;
  WeatherParticle m_particles[kMaxParticles] = {};
  float m_fStormStrength = 10.0f;
  CSeaTideList m_tides;
};

// The one weather object, created among the managers at start-up; null while absent.
extern CWeather* g_pWeather;
