// The HUD's calls on the messenger bridge: a chat partner picked from the recent names
// becomes the bridge's whisper target.
#include "hud/HudHooks.h"
#include "social/KeboVorel.h"

#include "hud/Wiring.h"

void InstallMessengerHooks() {
  GetHudHooks().setMessengerPartner = [](unsigned long long id) { g_KeboVorel.SetWhisperTarget(id); };
}
