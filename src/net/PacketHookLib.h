// The connection layer's side of the optional packet-hook library: loaded once at start-up
// when present, it is shown every buffer sent and received. Absent is the normal case.
#pragma once

#include "platform/Types.h"
#include "platform/companions/PacketHook.h"

class CPacketHook {
 public:
  CPacketHook() = default;
  CPacketHook(const CPacketHook&) = delete;
  CPacketHook& operator=(const CPacketHook&) = delete;
  ~CPacketHook();

  // Loads the library when it is there and takes its two exports (a missing export leaves
  // that hook unset). Returns whether the library was found.
  bool Load();
  void Unload();

  void OnSend(const char* buffer, int length) const {
    if (send_ != nullptr) send_(0, buffer, length, 0);
  }
  void OnRecv(const char* buffer, int length) const {
    if (recv_ != nullptr) recv_(0, buffer, length, 0);
  }

 private:
  HMODULE module_ = nullptr;
  ZarnRecvProc recv_ = nullptr;
  ZarnSendProc send_ = nullptr;
};
