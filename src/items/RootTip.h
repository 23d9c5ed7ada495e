// The root window's hover tip, installed into the root services at start-up.
#pragma once

#include "ui/TipSubject.h"

class CCtrlTip;

// Fills the root services' tip slots: a following tip per root, described and drawn each frame.
void InstallRootTip();
// Calls the builder of a tip code on the tip with the registered subject, read as the type the
// code names.
void DescribeHover(CCtrlTip& tip, int code, const CTipSubject& subject);
