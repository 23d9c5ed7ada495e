// A good in a slot of the own bag, with its id, kind, count 1 and shape.
#pragma once

#include "gamedata/GoodRecord.h"
#include "items/CtrlGoodIcon.h"

inline CGoodRecord& PutInBag(int slot, DWORD id, WORD stdMode, WORD shape = 0) {
  CGoodRecord& good = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag)[slot];
  good.SetId(0);
  good.SetId(id);
  good.SetStdMode(stdMode);
  good.SetCount(1);
  good.SetShape(shape);
  return good;
}
