/*
 * Loads the overlay library at first need and forwards window messages, drawing, scene calls and
 * server messages to its manager by slot number. Each forwarding call asks Manager() for the
 * pointer, which stays null when the library or its entry is missing.
 */
#include "events/OVKMgr.h"

#include "core/Trace.h"
#include "events/OVKCallBack.h"
#include "platform/Library.h"

COVKMgr* COVKMgr::GetSingleton() {
  static COVKMgr s_manager;
  return &s_manager;
}

OverlayKitManager* COVKMgr::Manager() {
  if (!m_bTried) {
    // Set before the attempt, so a missing library is looked for once and not again at each
    // message and frame.
    m_bTried = true;
    // The library, once loaded, stays for the whole run.
    if (HMODULE library = LoadLibraryA(kOverlayKitLibrary)) {
      auto entry = reinterpret_cast<OverlayKitGetManager>(GetProcAddress(library, kOverlayKitManagerEntry));
      if (entry != nullptr) m_pManager = entry();
    }
  }
  return m_pManager;
}

bool COVKMgr::IsLoaded() { return Manager() != nullptr; }

bool COVKMgr::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("COVKMgr::WndProc");
  // The 0 is the answer without a manager, so the message then counts as not consumed.
  return CallTableSlotResult<OvkWndProcFn>(Manager(), kOvkWndProc, 0, window, message, wParam, lParam) != 0;
}

void COVKMgr::Render() {
  TRACE_SCOPE("COVKMgr::Render");
  CallTableSlot<OvkRenderFn>(Manager(), kOvkRender);
}

bool COVKMgr::IsAirHavenOpen() {
  return CallTableSlotResult<OvkIsAirHavenOpenFn>(Manager(), kOvkIsAirHavenOpen, 0) != 0;
}

void COVKMgr::OpenAirHaven(COVKCallBack* callBack, const char* name) {
  TRACE_SCOPE("COVKMgr::OpenAirHaven");
  if (callBack == nullptr || name == nullptr) return;
  CallTableSlot<OvkOpenAirHavenFn>(Manager(), kOvkOpenAirHaven, callBack->Table(), name);
}

void COVKMgr::CloseAirHaven() {
  TRACE_SCOPE("COVKMgr::CloseAirHaven");
  // The close slot is called only while the scene is open, so closing twice does no harm.
  if (IsAirHavenOpen()) CallTableSlot<OvkCloseAirHavenFn>(Manager(), kOvkCloseAirHaven);
}

void COVKMgr::SetOVKCallBack(COVKCallBack* callBack) {
  TRACE_SCOPE("COVKMgr::SetOVKCallBack");
  CallTableSlot<OvkSetCallBackFn>(Manager(), kOvkSetCallBack, callBack != nullptr ? callBack->Table() : nullptr);
}

void COVKMgr::Recv(const char* message, int length) {
  TRACE_SCOPE("COVKMgr::Recv");
  if (message == nullptr || length <= 0) return;
  CallTableSlot<OvkRecvFn>(Manager(), kOvkRecv, message, length);
}

void COVKMgr::RecvForGame(const char* message, int length) {
  // The callback goes first because the framework may need the game's operations while it handles
  // the message.
  SetOVKCallBack(COVKCallBack::Instance());
  Recv(message, length);
}
