// The minimap's garden weather indicator: the current weather's button picture (normal, +1
// under the pointer, +2 pressed), a tip naming the weather, and a click that toggles the
// stand-alone forecast window.
#pragma once

#include "ui/Control.h"

class CGardenWeatherButton : public CControl {
 public:
  static constexpr int kWidth = 31;
  static constexpr int kHeight = 32;

  CGardenWeatherButton() = default;

  void OnCreate() override;
  void OnDraw() override;
  bool OnMouseMove(int x, int y) override;
  bool OnMouseEnter(int x, int y) override;
  bool OnMouseOut(int x, int y, CControl* newHover) override;
  bool OnLeftButtonUp(int x, int y) override;
};
