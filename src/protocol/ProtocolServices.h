// What the server-message handlers ask of the floors above them: the head-up display's
// panels and lists, and the application's launch parameters. The HUD and the application
// fill these slots when they are installed at start-up. An empty slot skips the call (with
// one trace line per slot and run) and a question answers "nothing there".
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "core/Hook.h"
#include "platform/Types.h"

struct ProtocolServices {
  // The launch parameters "ip" and "port", when the program was started with parameters.
  Hook<bool(std::string& ip, int& port)> launchServer{"protocol.launchServer"};
  // The monitor panel takes the display switches of the own character (CMonitorWndQ, while
  // it exists).
  Hook<void()> monitorTakeDisplaySwitches{"protocol.monitorTakeDisplaySwitches"};
  // The rebirth data changed (CRebirthMgr::Update).
  Hook<void()> refreshRebirthData{"protocol.refreshRebirthData"};
  // CMonitorWndQ::SetGardenHint.
  Hook<void(DWORD value)> setGardenHint{"protocol.setGardenHint"};
  // The fixed-point teleporter's list (CTransportPointList): ParseList (40), ParseDetails (38
  // selector 1), each on its part of the body.
  Hook<void(const char* body, std::size_t length)> transportParseList{"protocol.transportParseList"};
  Hook<void(const char* body, std::size_t length)> transportParseDetails{"protocol.transportParseDetails"};
  // Revive: the revive counter switch (CRebirthMgr), the death record of a relive count-down
  // (kind 0-3, the message body for its loss) and the relive count-down data's flag.
  Hook<void(bool on)> rebirthShowCounter{"protocol.rebirthShowCounter"};
  Hook<void(int kind, const char* body, std::size_t length)> setReliveDeath{"protocol.setReliveDeath"};
  Hook<void()> reliveSetFlag{"protocol.reliveSetFlag"};
  // CNewbiePromptMsgMgr::SetMsg (kind, picture, target step, text, length).
  Hook<void(int kind, int picture, int step, const char* text, std::size_t length)> newbiePromptSet{"protocol.newbiePromptSet"};
  // The trace panels' lists: kind 0 tasks, 1 activities; pairs of name and content.
  Hook<void(int kind, const std::vector<std::pair<std::string, std::string>>& entries)> updateTraceList{"protocol.updateTraceList"};
};

ProtocolServices& GetProtocolServices();
