// The root window's hover tip, installed into the root services at start-up.
#pragma once

class CControl;
class CCtrlTip;

// Fills the root services' tip slots: a following tip per root, described and drawn each frame.
void InstallRootTip();
// Calls the builder of a tip code on the tip with the registered subject.
void DescribeHover(CCtrlTip& tip, int code, CControl* owner);
