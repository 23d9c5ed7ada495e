// What the server-message handlers ask of managers and windows that are not part of the
// program yet. One slot per operation, named after it; the subsystem that builds the object
// fills its slots at start-up. A slot that is empty is a missing target: the call is skipped
// (with one trace line per slot and run) and a question answers "nothing there".
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/Types.h"

struct ProtocolServices {
  // Log-in and character selection.
  std::function<void()> clearLoginWaiting;        // the log-in windows' waiting flags
  std::function<void()> clearServerAutoChoice;    // CSelectServerWnd's automatic-choice flag
  std::function<bool()> loginAccountWndExists;    // CUserLoginWnd exists
  // The launch parameters "ip" and "port", when the program was started with parameters.
  std::function<bool(std::string& ip, int& port)> launchServer;
  // World view and automation.
  std::function<DWORD()> probeResourcePatchLevel;  // ProbeResourcePatchLevel
  std::function<void(int on)> autoPlaySwitch;      // CAutoPlay::Switch
  std::function<void(DWORD time)> setServerTime;   // CSelfHelper::SetServerTime
  std::function<void(int type)> setWeatherType;    // CWeather::SetType
  std::function<void()> freeSmallMaps;             // CMapCellGrid::FreeSmallMaps
  // Head-up display and chat.
  std::function<void()> monitorTakeDisplaySwitches;  // CMonitorWndQ, both display switches
  std::function<void()> talkPopWait;                 // CTalkMgr: stamp and show the waiting line
  // Items and social.
  std::function<void()> sendObjectsPosition;  // CGameControl::SEND_Objects_Position (69)
  std::function<void()> sendChatList;         // CGameControl::SEND_Chat_List (75)
  std::function<void()> clearOtherSimpleList;  // the list of COtherSimpleData a map entry empties
  std::function<void()> clearGuildMgr;         // CGuildMgr::Clear
  // Events: the pet-race records.
  std::function<void(const BYTE* data, int value, std::size_t length)> petRunAssignRecords;
  std::function<void(const BYTE* data, std::size_t length)> petRunUpdateRecord;
};

ProtocolServices& GetProtocolServices();

// Calls a slot, or notes once that it is empty and answers the default.
void NoteMissingSlot(const char* name);
template <typename R, typename... Args, typename... Given>
R CallSlot(const std::function<R(Args...)>& slot, const char* name, R fallback, Given&&... args) {
  if (slot) return slot(std::forward<Given>(args)...);
  NoteMissingSlot(name);
  return fallback;
}
template <typename... Args, typename... Given>
void CallSlot(const std::function<void(Args...)>& slot, const char* name, Given&&... args) {
  if (slot) {
    slot(std::forward<Given>(args)...);
    return;
  }
  NoteMissingSlot(name);
}
