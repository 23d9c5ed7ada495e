// The chat managers' messages to the root window (channel switch 1310, announcement 3076,
// channel line 3088) reach the root window's Msg while it exists.
#include "gamedata/TalkServices.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/Wiring.h"

void InstallRootLink() {
  TalkServices().rootMsg = [](int id, WPARAM wParam, LPARAM lParam) {
    if (g_pMainWnd) g_pMainWnd->Msg(id, wParam, lParam);
  };
}
