#include "net/PacketHookLib.h"

CPacketHook::~CPacketHook() { Unload(); }

bool CPacketHook::Load() { return false; }

void CPacketHook::Unload() {
  module_ = nullptr;
  recv_ = nullptr;
  send_ = nullptr;
}
