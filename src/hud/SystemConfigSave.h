// Saving the settings dialog: every setting the dialog edits whose edited value differs from
// the running one is written to config.ini, taken over by the running settings and applied at
// once (light map, audio volumes, music, frame rate, full screen, cursor, interface colour).
// A changed display mode is only reported: it needs a restart, and the restart box's answer
// writes the display keys.
#pragma once

class CConfigData;

// The frame-control setting of smooth drawing (50 frames a second instead of 25).
inline constexpr int kSmoothSetting = 2;

// The value of the screen-saver setting when the dialog opened stands apart: the slider
// changes the running value at once, so the running value is compared with the opening one.
// True when a display-mode byte differs and the restart box is due.
bool SaveSystemConfig(CConfigData& running, const CConfigData& edited, int scrSaverAtOpening);
