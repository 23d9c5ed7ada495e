#include "gamedata/TipsMgr.h"

int CTipsMgr::IsUsable(const CGoodRecord&) { return -1; }

int CTipsMgr::IsSplitable(const CGoodRecord&) { return -1; }

int CTipsMgr::IsVenderable(const CGoodRecord&) { return -1; }
