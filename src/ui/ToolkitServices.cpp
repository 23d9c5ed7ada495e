/*
 * Gives the toolkit access to the rest of the program through a table of optional hooks and
 * through the global game data. The hooks are tested before they are called, so an unset one leads
 * to a neutral result or to nothing at all. Colour lookups work the same way, with a fallback
 * value while no game data exists.
 */
#include "ui/ToolkitServices.h"

#include "core/ConfigData.h"
#include "core/Trace.h"
#include "gamedata/GameData.h"

ToolkitServices& GetToolkitServices() {
  // A local static is built on the first call, so code running during static initialisation in
  // another unit can already use the table.
  static ToolkitServices services;
  return services;
}
MAKE_HOOK_TABLE_AT_START(GetToolkitServices)

bool GetGuideStep(int guide, GuideStepRef& step) {
  const ToolkitServices& services = GetToolkitServices();
  if (!services.getGuideStep) return false;
  return services.getGuideStep(guide, step);
}

void PushFrameMsg(int code, WPARAM first, LPARAM second, CControl* target) {
  const ToolkitServices& services = GetToolkitServices();
  if (services.pushFrameMsg) services.pushFrameMsg(code, first, second, target);
}

bool IsGuideStepClicked(int guide) {
  GuideStepRef step;
  // Only the lowest bit counts: flags of 5 mean clicked, flags of 4 do not.
  return GetGuideStep(guide, step) && step.flags != nullptr && (*step.flags & 1) != 0;
}

void MarkGuideStepClicked(int guide) {
  GuideStepRef step;
  // The bit is written through the pointer into the step's own flags and the other bits stay, so 4
  // becomes 5.
  if (GetGuideStep(guide, step) && step.flags != nullptr) *step.flags |= 1;
}

CControl* GetCurrentMenuWnd() {
  const ToolkitServices& services = GetToolkitServices();
  return services.currentMenuWnd ? services.currentMenuWnd() : nullptr;
}

void CloseCurrentMenuWnd() {
  const ToolkitServices& services = GetToolkitServices();
  if (services.closeMenuWnd) services.closeMenuWnd();
}

// The pointer leads into the game data object, so it must not be used after that object is gone.
const CConfigData* GetLiveConfig() { return g_pGameData != nullptr ? &g_pGameData->GetConfig() : nullptr; }

int GetLiveControlColor(int kind) {
  const CConfigData* config = GetLiveConfig();
  return config != nullptr ? config->GetControlColor(kind) : -1;
}

DWORD GetLiveShade(int index) {
  const CConfigData* config = GetLiveConfig();
  // An index out of range gets the same opaque white as a missing configuration, which keeps the
  // array read within its bounds.
  if (config == nullptr || index < 0 || index >= CConfigData::kShadeCount) return 0xFFFFFFFF;
  return config->m_dwCurColor[index];
}

DWORD GetPaletteColor(BYTE index) { return g_pGameData != nullptr ? g_pGameData->Palette(index) : 0xFFFFFFFF; }

bool SetPageTargetText(int target, const char* text) {
  TRACE_SCOPE("SetPageTargetText");
  ToolkitServices& services = GetToolkitServices();
  switch (target) {
    case 0:
    case 1:
      if (services.setPageScript) services.setPageScript(target, text);
      // True means that the target number is known, even if no hook was set to take the text.
      return true;
    case 2:
      if (services.setLinkedHelp) services.setLinkedHelp(text);
      return true;
    case 3:
      if (services.setLinkedNewBie) services.setLinkedNewBie(text);
      return true;
    default:
      return false;
  }
}
