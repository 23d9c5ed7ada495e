// The values a status monitor shows through the own-character helper: where each one sits,
// how it is drawn and in which colour.
#pragma once

#include <span>

#include "gamedata/DataBlocks.h"
#include "world/SelfHelper.h"

struct MonitorValue {
  int kind;  // CSelfHelper::ValueKind
  int mode;  // CSelfHelper::ValueMode
  RECT box;  // left, top, width, height
  DWORD colour;
};

// Draws the values in the control, each with the control's hover state.
inline void DrawMonitorValues(CControl* control, std::span<const MonitorValue> values, bool hover) {
  if (g_pSelfData == nullptr) return;
  for (const MonitorValue& value : values) {
    g_pSelfData->m_helper.DrawValue(control, value.box.left, value.box.top, value.box.right, value.box.bottom,
                                    value.colour, value.kind, hover, value.mode);
  }
}

// The value whose box holds a point of the control, if any.
inline bool InMonitorValue(std::span<const MonitorValue> values, int x, int y) {
  for (const MonitorValue& value : values) {
    const RECT& box = value.box;
    if (x >= box.left && y >= box.top && x < box.left + box.right && y < box.top + box.bottom) return true;
  }
  return false;
}
