/*
 * Gives CTestPigPlayWnd the class tag "CPigPlayWnd" instead of its own name.
 */
#include "PigPlayStandIn.h"

namespace mainwndtest {

IMPLEMENT_TAGCLASS_TAG(CTestPigPlayWnd, CCtrlWindowSAuto, "CPigPlayWnd")

}  // namespace mainwndtest
