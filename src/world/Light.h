// The scene light: whether the night lighting is on and the ambient colour the renderer's
// light map starts from each frame. The renderer's light pass reads both; the world sets them
// from the settings, the time of day and the house scene.
#pragma once

#include "platform/Types.h"

class CLight {
 public:
  CLight() = default;

  // Switches the light map on or off.
  void Enable(bool on);
  // The ambient colour (ARGB); white leaves the scene as it is.
  void SetAmbient(DWORD colour);

  BYTE m_bEnable = 0;              // first field: non-zero while lights are on
  DWORD m_dwAmbient = 0xFFFFFFFF;  // ambient colour
};

// The one light object; null while absent.
extern CLight* g_pLight;
