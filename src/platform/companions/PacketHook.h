// The optional packet-hook library "clientzarn.dll" (libclientzarn.so here). When it is
// present it sees every buffer the connection layer sends (before sending) and every buffer
// it receives (after reading) through two exports; their results are ignored. Without it
// nothing changes. The arguments are (0, buffer, length, 0).
#pragma once

inline constexpr const char* kPacketHookLibrary = "clientzarn.dll";
inline constexpr const char* kPacketHookRecvExport = "ZarnRecv";
inline constexpr const char* kPacketHookSendExport = "ZarnSend";

using ZarnRecvProc = int (*)(int reserved, const char* buffer, int length, int flags);
using ZarnSendProc = int (*)(int reserved, const char* buffer, int length, int flags);
