// The screenshot of the main window: the version text is drawn over the finished frame, the
// frame is presented, and the back buffer is saved as a BMP file named after the local time
// below the "SnapShot" folder of the installation.
#pragma once

#include <string>

#include "platform/Time.h"

// "<base>SnapShot/截图DDDHHMMSS.bmp" with the 0-based day of the year.
std::string FormatScreenShotPath(const char* basePath, int dayOfYear, const SYSTEMTIME& time);

// Takes the requested screenshot in place of the frame's plain present and clears the
// request. A failure abandons the screenshot without further notice.
void TakeScreenShot();
