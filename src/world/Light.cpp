#include "world/Light.h"

#include "shell/Trace.h"

CLight* g_pLight = nullptr;

void CLight::Enable(bool on) {
  TRACE_SCOPE("CLight::Enable");
  m_bEnable = on ? 1 : 0;
}

void CLight::SetAmbient(DWORD colour) {
  TRACE_SCOPE("CLight::SetAmbient");
  m_dwAmbient = colour;
}
