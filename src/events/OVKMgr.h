// The overlay framework's manager (platform/companions/OverlayKit.h), loaded at first use. The
// main window offers it every message first and lets it draw after the tooltips; the pointer
// shows shape 1 while its scene (the air haven) is open; the scene closes at log-out and at
// shutdown; server message 871 reaches it whole. Without the library every operation does
// nothing and answers "no".
#pragma once

#include "platform/Types.h"
#include "platform/companions/OverlayKit.h"

class COVKCallBack;

class COVKMgr {
 public:
  static COVKMgr* GetSingleton();

  // True when the framework consumed the message.
  bool WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Render();
  bool IsAirHavenOpen();
  void OpenAirHaven(COVKCallBack* callBack, const char* name);
  void CloseAirHaven();
  void SetOVKCallBack(COVKCallBack* callBack);
  void Recv(const char* message, int length);
  // A server message (871) for the framework, with the game's callback object set first.
  void RecvForGame(const char* message, int length);
  bool IsLoaded();

 private:
  // The manager of the library, loading it on the first call only.
  OverlayKitManager* Manager();

  OverlayKitManager* m_pManager = nullptr;
  bool m_bTried = false;
};
