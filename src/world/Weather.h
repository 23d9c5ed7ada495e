// The weather of the scene: rain, petals, flakes and clouds drawn over the world each frame.
// The weather object lives for the whole run and knows the screen it covers, the type the
// server chose (0 clear, 1 rain, 2 cloud, 3 storm, 11-18 petals, leaves and flakes) and the
// values that come with it; the particles and their drawing come with the world view.
#pragma once

class CWeather {
 public:
  static constexpr int kParticleLimit = 120;
  static constexpr int kWideParticleLimit = 160;  // screens wider than 900 pixels
  static constexpr int kWideScreen = 900;

  CWeather() = default;

  static constexpr int kMaxType = 18;
  static constexpr int kTypeWithEffect = 11;

  // Takes the screen size and starts with a clear sky.
  void Init(int width, int height);
  // Types 0-18; others change nothing. Type 11 sets the effect flag first.
  void SetType(int type);
  int GetType() const { return m_nType; }
  // The cloud brightness byte and colour of types 2 and 3 (-1: the default colour).
  void SetValues(int brightness, int colour);
  int GetBrightness() const { return m_nBrightness; }
  int GetColour() const { return m_nColour; }
  // The storm strength of type 3.
  void SetStormStrength(int value) { m_nStormStrength = value; }
  int GetStormStrength() const { return m_nStormStrength; }
  bool HasEffectFlag() const { return m_bEffect; }

 private:
  int m_nType = 0;
  int m_nBrightness = 0;
  int m_nColour = -1;
  int m_nStormStrength = 0;
  bool m_bEffect = false;
  int m_nWidth = 0;
  int m_nHeight = 0;
  int m_nParticleLimit = kParticleLimit;
};

// The one weather object, created among the managers at start-up; null while absent.
extern CWeather* g_pWeather;
