// A shelf slot of the item mall, 174 x 94, in the least form the wardrobe needs: created at a
// place in its parent; the messages a derived shelf does not handle end here. The mall's own
// shelf behaviour (its icon, buy, gift and try-on buttons) belongs to the mall.
#pragma once

#include "ui/ControlContainer.h"

class CCtrlGoodShelf : public CControlContainer {
  DECLARE_TAGCLASS(CCtrlGoodShelf);

 public:
  static constexpr int kWidth = 174;
  static constexpr int kHeight = 94;

  using CControlContainer::Create;
  virtual bool Create(CControl* parent, int x, int y);
};
