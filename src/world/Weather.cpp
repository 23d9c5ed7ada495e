#include "world/Weather.h"

#include "core/Trace.h"

CWeather* g_pWeather = nullptr;

void CWeather::Init(int width, int height) {
  TRACE_SCOPE("CWeather::Init");
  m_nWidth = width;
  m_nHeight = height;
  m_nParticleLimit = width > kWideScreen ? kWideParticleLimit : kParticleLimit;
}
