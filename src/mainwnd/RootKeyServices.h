// What the root window's keyboard and small messages ask of the floors above it: the own
// character, its pets and helper, the world view's map and actions, the bottom panel, the
// hands-free and guide state. The owners install the slots at start-up; a slot that nobody
// filled answers "nothing there" and names itself once in the debugger output.
#pragma once

#include <string>

#include "core/Hook.h"
#include "platform/Types.h"

class CControl;

// A pet as the riding keys see it.
struct RidePet {
  DWORD objectId = 0;
  int kind = 0;
  int level = 0;
};

// The own character's health as the low-health warning reads it.
struct OwnHealth {
  int hp = 0;
  int hpMax = 0;
  bool warningOn = false;    // the warning option of the settings
  bool warningHeld = false;  // the own-player flag that the hands-free play and the quit box raise
};

struct RootKeyServicesTable {
  // The own character.
  Hook<int()> ownLevel{"keys.ownLevel"};
  Hook<bool()> isRiding{"keys.isRiding"};  // riding bit 0x1000 of the own second status word
  Hook<int()> ownAppearance{"keys.ownAppearance"};  // the dress looks code
  Hook<int()> ownSex{"keys.ownSex"};
  Hook<OwnHealth()> ownHealth{"keys.ownHealth"};
  Hook<void()> advanceEmotionCounter{"keys.advanceEmotionCounter"};  // Ctrl+E: 0, 1, 2, 3, 0
  // Pets: the current pet (FindCurPet), the own two pet records and the ride suit kind.
  Hook<bool(RidePet* pet)> findCurPet{"keys.findCurPet"};
  Hook<bool(int index, RidePet* pet)> ownPetRecord{"keys.ownPetRecord"};
  Hook<int()> rideSuitKind{"keys.rideSuitKind"};
  // Auto fight: in a house or a volcano-island state; the hands-free master flag; the flag
  // byte of the current map grid.
  Hook<bool()> inHouseOrVolcano{"keys.inHouseOrVolcano"};
  Hook<bool()> autoFlagOn{"keys.autoFlagOn"};
  Hook<bool()> mapGridFlag{"keys.mapGridFlag"};
  Hook<bool()> guideRunning{"keys.guideRunning"};  // the newbie guide
  // The current map's small map: false without one.
  Hook<bool()> zoomMapAvailable{"keys.zoomMapAvailable"};
  Hook<bool()> zoomMapFocusedIn{"keys.zoomMapFocusedIn"};
  Hook<bool()> isArenaState{"keys.isArenaState"};
  // Actions: the world view's digit action, the own helper's pet skill, the quick bar.
  Hook<void(int character)> selectFaceAction{"keys.selectFaceAction"};
  Hook<void(int skill)> usePetSkill{"keys.usePetSkill"};
  Hook<void(int slot)> useItemAccel{"keys.useItemAccel"};
  Hook<void(CControl* monitor)> callPet{"keys.callPet"};  // the pet monitor's call (Ctrl+A)
  // The bottom panel: its chat input is active; the home call ('X', the panel's house button).
  Hook<bool()> chatInputActive{"keys.chatInputActive"};
  Hook<bool()> overChatListButton{"keys.overChatListButton"};  // the mouse is over it
  Hook<void()> callHome{"keys.callHome"};
  // Messages 1281-1337: the panel's chat input text, the minimap's target marker, the
  // character list's figure preload, whether the own data asks for a restart, the dragged goods'
  // return, the messenger answer and the own helper's item and menu calls.
  Hook<void(const std::string& text)> setPanelEditText{"keys.setPanelEditText"};
  Hook<void()> clearMiniMapTarget{"keys.clearMiniMapTarget"};
  Hook<void()> preloadCharListFigures{"keys.preloadCharListFigures"};
  Hook<bool()> restartRequested{"keys.restartRequested"};
  Hook<void()> returnItems{"keys.returnItems"};
  Hook<void(int answer, int remember)> imAnswer{"keys.imAnswer"};
  Hook<void(int item)> useItem{"keys.useItem"};
  Hook<void(int item)> handleContextMenuLocal{"keys.handleContextMenuLocal"};
  Hook<void(int item, LPARAM lParam)> executeAccelMenu{"keys.executeAccelMenu"};
  // The two embedded web windows of the shop re-place their pages after a display switch.
  Hook<void()> refreshBrowsers{"keys.refreshBrowsers"};
};

// What the root's keyboard keeps between events: the last Ctrl-digit emotion and the last
// screenshot request (each at most every 3,000 ms) and the low-health warning flag.
struct RootKeyState {
  struct Stamp {
    bool used = false;
    DWORD tick = 0;
  };
  Stamp emotion;
  Stamp screenshot;
  bool lowHealth = false;
  int capturedKey = 0;  // the key a focus that keeps its focus took; its character goes too
};

RootKeyServicesTable& RootKeyServices();
