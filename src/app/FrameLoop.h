// The message loop of the UI thread and the frame it runs whenever no window message waits:
// pop-out chat input and drawing, main input into the root window, delayed toolkit messages,
// the scene, the server messages, the overlays, the screenshot or the present, and the
// one-visible-instance rule.
#pragma once

// Runs until WM_QUIT and answers its wParam.
int RunMessageLoop();
// Whether the objects a frame needs exist (renderer, root window, game-control object,
// game-data object and main input queue).
bool CanRunFrame();
void RunFrame();
