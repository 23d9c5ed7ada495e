// The weather of the scene: rain, petals, flakes and clouds drawn over the world each frame.
// The weather object lives for the whole run and knows the screen it covers; the particles
// and their drawing come with the world view, so until then the sky stays clear.
#pragma once

class CWeather {
 public:
  static constexpr int kParticleLimit = 120;
  static constexpr int kWideParticleLimit = 160;  // screens wider than 900 pixels
  static constexpr int kWideScreen = 900;

  CWeather() = default;

  // Takes the screen size and starts with a clear sky.
  void Init(int width, int height);

 private:
  int m_nWidth = 0;
  int m_nHeight = 0;
  int m_nParticleLimit = kParticleLimit;
};

// The one weather object, created among the managers at start-up; null while absent.
extern CWeather* g_pWeather;
