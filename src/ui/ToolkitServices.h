// What the toolkit asks of the subsystems above it: the input queue behind a root window, the
// tutorial guides, the main window's modal list, message box and item focus, the pop-up menu,
// the window help table, the frame-message queue and the name-status menu. Each subsystem
// installs its part at start-up; a service that is not installed answers "nothing there", so
// the toolkit works on its own (tests, tools) without the game around it.
#pragma once

#include <functional>

#include "core/Hook.h"
#include "platform/Types.h"

class CControl;
class CCtrlMainWin;
class CConfigData;
class CTextContext;

// The input queue as the toolkit sees it: the pointer position relative to the queue's origin
// (negative while outside) and the held buttons.
class IToolkitInput {
 public:
  virtual ~IToolkitInput() = default;
  virtual void GetMousePos(int& x, int& y) const = 0;
  virtual bool IsLButtonDown() const = 0;
  virtual bool IsRButtonDown() const = 0;
};

// The tutorial guides the controls point at.
enum ToolkitGuide : int { kGuideMain = 0, kGuideHouse = 1, kGuideGarden = 2, kGuideRestaurant = 3, kGuideCount = 4 };

// The current step of a guide: its aim number (0 = none), its tip text (may be empty), its
// flags word (bit 0: the aim was clicked; bit 1: bubble below the aim) and its key.
struct GuideStepRef {
  int aim = 0;
  const char* tip = "";
  DWORD* flags = nullptr;
  int key = 0;
};

struct ToolkitServices {
  // Guides: false while the guide has no current step.
  Hook<bool(int guide, GuideStepRef& step)> getGuideStep{"toolkit.getGuideStep"};
  Hook<void(int guide)> nextGuideStep{"toolkit.nextGuideStep"};
  // Main window.
  Hook<void(CControl*)> removeModalCtrl{"toolkit.removeModalCtrl"};
  // The game panel's chat input line, null while there is none: the choice drop-down stays
  // open while the line takes the focus by its own rules.
  Hook<CControl*()> chatInputLine{"toolkit.chatInputLine"};
  Hook<CControl*()> openMessageBox{"toolkit.openMessageBox"};
  Hook<void(const void* record)> setFocusGood{"toolkit.setFocusGood"};
  Hook<void()> clearMultiLineTip{"toolkit.clearMultiLineTip"};
  // How many lines the multi-line tip panel was ever given.
  Hook<unsigned()> multiLineTipLinesAdded{"toolkit.multiLineTipLinesAdded"};
  // Pop-up menu: the open menu window, closing it, whether the menu manager holds items,
  // clearing the manager, and building a new menu window as the root's last child.
  Hook<CControl*()> currentMenuWnd{"toolkit.currentMenuWnd"};
  Hook<void()> closeMenuWnd{"toolkit.closeMenuWnd"};
  Hook<bool()> menuHasItems{"toolkit.menuHasItems"};
  Hook<void()> clearMenu{"toolkit.clearMenu"};
  Hook<CControl*(CCtrlMainWin* root)> buildMenuWnd{"toolkit.buildMenuWnd"};
  // Window help table.
  Hook<bool(const char* className)> hasWindowHelp{"toolkit.hasWindowHelp"};
  // The frame messages: (code, first, second) sent at the next frame to the target, or to the
  // main window when the target is null; a control that is destroyed takes its pending
  // messages with it.
  Hook<void(int code, WPARAM first, LPARAM second, CControl* target)> pushFrameMsg{"toolkit.pushFrameMsg"};
  Hook<void(CControl* target)> forgetFrameMsgTarget{"toolkit.forgetFrameMsgTarget"};
  // The window registered for the player's name-status menu, and opening/closing that menu.
  Hook<CControl*()> nameStatusMenuWnd{"toolkit.nameStatusMenuWnd"};
  Hook<void(int open)> callNameStatusMenu{"toolkit.callNameStatusMenu"};
  // Page texts: the game data's two page scripts (CScriptData::SetScript, page 0 or 1) and the
  // imported help's linked help and linked newbie help.
  Hook<void(int page, const char* text)> setPageScript{"toolkit.setPageScript"};
  Hook<void(const char* text)> setLinkedHelp{"toolkit.setLinkedHelp"};
  Hook<void(const char* text)> setLinkedNewBie{"toolkit.setLinkedNewBie"};
  // The loudspeaker strip: the chat data's loudspeaker document, and the y its strip stands on
  // (the main window's height less the in-game panel's height value, and less the chat pane's
  // height while the chat is in the main window); false while it has nowhere to sit.
  Hook<CTextContext*()> loudSpeakerDoc{"toolkit.loudSpeakerDoc"};
  Hook<bool(int& bottom)> loudSpeakerBottom{"toolkit.loudSpeakerBottom"};
};

// The one set of services of the process.
ToolkitServices& GetToolkitServices();

// Convenience readers of the services.
bool GetGuideStep(int guide, GuideStepRef& step);
// Whether the guide's current step was already clicked (bit 0 of its flags word), and marking
// it so.
bool IsGuideStepClicked(int guide);
void MarkGuideStepClicked(int guide);
CControl* GetCurrentMenuWnd();
// Queues a frame message; dropped while nothing delivers frame messages.
void PushFrameMsg(int code, WPARAM first, LPARAM second, CControl* target);
void CloseCurrentMenuWnd();
// Gives a page text to page target 0-3 (the two page scripts, the linked help, the linked
// newbie help); false for any other target.
bool SetPageTargetText(int target, const char* text);

// The live runtime settings, or null while the game-data object does not exist.
const CConfigData* GetLiveConfig();
// Control colour of a kind from the live settings; -1 when unset or without settings.
int GetLiveControlColor(int kind);
// A derived interface shade (0..3) of the live settings; white without settings.
DWORD GetLiveShade(int index);
// The shade that highlighted and selected rows stand on: the interface's second shade.
inline constexpr int kHighlightShade = 1;
// The game-data palette entry; white without the game-data object.
DWORD GetPaletteColor(BYTE index);
