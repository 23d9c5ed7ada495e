// The results of background web fetches and the status texts of the fetcher, delivered to the
// place each request named: the game data's two page scripts (targets 0 and 1), the imported
// help's linked help and linked newbie help (2 and 3), and the client data's web text (4).
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "net/GameControl.h"
#include "net/Internet.h"
#include "ui/ToolkitServices.h"
#include "ui/richtext/TextContext.h"

namespace {

constexpr int kWebTextTarget = 4;
constexpr int kWebTextKind = 12;
constexpr BYTE kWebTextColour = 255;
constexpr char kReadErrorText[] = "数据读取错误。";

void PushWebText(const char* text) {
  if (g_pClientData != nullptr) g_pClientData->GetWebText().PushMsg(kWebTextKind, text, kWebTextColour, 0, nullptr, -1, 1);
}

// The fetcher's "loading" and "busy" texts show where the result will go.
void ShowFetchStatus(int target, const char* text) {
  TRACE_SCOPE("ShowFetchStatus");
  if (SetPageTargetText(target, text)) return;
  if (target == kWebTextTarget) PushWebText(text);
}

struct StatusSinkInstaller {
  StatusSinkInstaller() { CInternet::SetStatusSink(&ShowFetchStatus); }
};
const StatusSinkInstaller kStatusSinkInstaller;

}  // namespace

void CInternetFamily::MSG_ADD_Internet_Msg(const char* text, int target) {
  TRACE_SCOPE("CGameControl::MSG_ADD_Internet_Msg");
  if (text == nullptr || *text == '\0') return;
  if (SetPageTargetText(target, text)) return;
  if (target != kWebTextTarget || g_pClientData == nullptr) return;
  g_pClientData->GetWebText().Clear();
  PushWebText(text);
}

void CInternetFamily::MSG_Internet_Error(int target) {
  TRACE_SCOPE("CGameControl::MSG_Internet_Error");
  if (target == 0 || target == 1) SetPageTargetText(target, kReadErrorText);
}
