// What the server-message handlers and the newbie guides reach of the small HUD windows'
// managers: the teleporter's lists, the revive counter and death record, the newbie prompt and
// the trace lists. Installed at start-up.
#pragma once

void InstallSmallWndServices();
