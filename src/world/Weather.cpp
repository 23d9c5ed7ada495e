#include "world/Weather.h"

#include "core/Trace.h"

CWeather* g_pWeather = nullptr;

void CWeather::Init(int width, int height) {
  TRACE_SCOPE("CWeather::Init");
  m_nWidth = width;
  m_nHeight = height;
  m_nParticleLimit = width > kWideScreen ? kWideParticleLimit : kParticleLimit;
}

void CWeather::SetType(int type) {
  TRACE_SCOPE("CWeather::SetType");
  if (type < 0 || type > kMaxType) return;
  if (type == kTypeWithEffect) m_bEffect = true;
  m_nType = type;
}

void CWeather::SetValues(int brightness, int colour) {
  m_nBrightness = brightness;
  m_nColour = colour;
}
