// Stands in for the pig-play window, whose class is not part of the program.
#pragma once

#include "support/RootWindow.h"

namespace mainwndtest {

class CTestPigPlayWnd : public CTestAutoWnd {
  DECLARE_TAGCLASS(CTestPigPlayWnd);
};

}  // namespace mainwndtest
