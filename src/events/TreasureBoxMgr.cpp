#include "events/TreasureBoxMgr.h"

CTreasureBoxMgr g_TreasureBoxMgr;
