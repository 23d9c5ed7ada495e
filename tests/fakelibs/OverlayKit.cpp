// A stand-in overlay framework for the tests. Its manager records every operation the client
// calls as a line of text ("op(values);") read through FakeOverlayKit_Log. It consumes the
// window message kConsumedMessage and no other; its scene opens and closes as the client asks;
// while drawing it uses the game's callback object (rectangle, fill, text, figure). The tests
// reach the callback object the framework holds through FakeOverlayKit_CallBack and call its
// operations as the framework would.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/companions/OverlayKit.h"

namespace {

constexpr UINT kConsumedMessage = 0x0477;

std::string g_log;
OverlayKitCallBack* g_callBack = nullptr;
bool g_open = false;

void Record(const std::string& line) { g_log += line + ";"; }

int WndProc(OverlayKitManager*, HWND, UINT message, WPARAM, LPARAM) {
  if (message != kConsumedMessage) return 0;
  Record("consumed");
  return 1;
}

// Draws a frame of its scene with the game's services.
void Render(OverlayKitManager*) {
  Record("render");
  if (!g_open || g_callBack == nullptr) return;
  CallTableSlot<CbRectFn>(g_callBack, kCbFillRect, 0xFF102030u, 10, 10, 40, 20);
  CallTableSlot<CbRectFn>(g_callBack, kCbDrawRect, 0xFFFFFFFFu, 10, 10, 40, 20);
  CallTableSlot<CbDrawTextFn>(g_callBack, kCbDrawText, 30, 40, "云港", 0xFFFFFF00u, 1, 0, 0, 0, 1, 0u);
  CallTableSlot<CbDrawTextFn>(g_callBack, kCbDrawText, 30, 60, nullptr, 0xFFFFFF00u, 0, 0, 0, 0, 1, 0u);
}

int IsAirHavenOpen(OverlayKitManager*) { return g_open ? 1 : 0; }

void OpenAirHaven(OverlayKitManager*, OverlayKitCallBack* callBack, const char* name) {
  g_callBack = callBack;
  g_open = true;
  Record(std::string("open(") + (name != nullptr ? name : "(null)") + ")");
}

void CloseAirHaven(OverlayKitManager*) {
  g_open = false;
  Record("close");
}

void SetCallBack(OverlayKitManager*, OverlayKitCallBack* callBack) {
  g_callBack = callBack;
  Record(callBack != nullptr ? "callback" : "callback(none)");
}

void Recv(OverlayKitManager*, const char* message, int length) {
  char line[64];
  std::snprintf(line, sizeof(line), "recv(%d,%d)", length, message != nullptr ? static_cast<unsigned char>(message[0]) : -1);
  Record(line);
}

template <typename Fn>
OverlayKitOperation Op(Fn fn) {
  return reinterpret_cast<OverlayKitOperation>(fn);
}

const OverlayKitOperation g_operations[7] = {
    Op(WndProc), Op(Render), Op(IsAirHavenOpen), Op(OpenAirHaven), Op(CloseAirHaven), Op(SetCallBack), Op(Recv),
};
OverlayKitManager g_manager = {g_operations, 7};

}  // namespace

extern "C" {

__attribute__((visibility("default"))) OverlayKitManager* OVK_GetManager() { return &g_manager; }

__attribute__((visibility("default"))) const char* FakeOverlayKit_Log() { return g_log.c_str(); }
__attribute__((visibility("default"))) void FakeOverlayKit_Clear() { g_log.clear(); }
__attribute__((visibility("default"))) OverlayKitCallBack* FakeOverlayKit_CallBack() { return g_callBack; }
}
