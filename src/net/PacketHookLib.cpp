/*
 * Loads the optional library and keeps its two entry points, which stay null, and so are skipped
 * by OnSend and OnRecv, whenever the library or an export is absent.
 */
#include "net/PacketHookLib.h"

#include "core/Trace.h"
#include "platform/Library.h"

CPacketHook::~CPacketHook() { Unload(); }

bool CPacketHook::Load() {
  TRACE_SCOPE("CPacketHook::Load");
  // Releases an earlier load first, so that a repeated Load does not leave an extra module
  // reference behind.
  Unload();
  module_ = LoadLibraryA(kPacketHookLibrary);
  if (module_ == nullptr) return false;
  recv_ = reinterpret_cast<ZarnRecvProc>(GetProcAddress(module_, kPacketHookRecvExport));
  send_ = reinterpret_cast<ZarnSendProc>(GetProcAddress(module_, kPacketHookSendExport));
  return true;
}

void CPacketHook::Unload() {
  if (module_ != nullptr) FreeLibrary(module_);
  // Clearing the handle makes a second Unload harmless, as when the destructor follows an explicit
  // call.
  module_ = nullptr;
  recv_ = nullptr;
  send_ = nullptr;
}
