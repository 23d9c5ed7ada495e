// The item tip rules of "item.pkt": per StdMode and shape whether a good can be used, split and
// sold at a stall. Until the table is loaded every query answers -1 (no entry), and the callers
// take their built-in rules.
#pragma once

class CGoodRecord;

class CTipsMgr {
 public:
  // -1 when the table has no entry for the StdMode, else the entry's flag for the shape.
  static int IsUsable(const CGoodRecord& good);
  static int IsSplitable(const CGoodRecord& good);
  static int IsVenderable(const CGoodRecord& good);
};
