// The relay handshake. The client connects to the relay, sends one 16-byte connect request
// naming the real server and waits for a 10-byte reply; after an accepted reply the
// connection carries the ordinary game frames. Every multi-byte field of the relay's own
// records is big-endian. The check word of a header is derived from its payload length with
// the masks of ProtocolValues.h.
#pragma once

#include <array>
#include <cstddef>

#include "platform/Types.h"

inline constexpr WORD kRelayMagic = 0xAAEE;
inline constexpr std::size_t kRelayHeaderSize = 8;
inline constexpr std::size_t kRelayRequestSize = 16;
inline constexpr std::size_t kRelayReplySize = 10;
inline constexpr BYTE kRelayCommandConnect = 1;
inline constexpr BYTE kRelayVersion = 1;

WORD RelayCheckWord(WORD payloadLength);

// The frame's total size (8 + payload length + trailing count) when the magic and the check
// word are right; -1 otherwise, also when fewer than 8 bytes are given.
int ParseRelayHeader(const void* bytes, std::size_t length);

// The connect request for a server given as an IPv4 address and a port, both in network
// byte order as sockaddr_in holds them.
std::array<BYTE, kRelayRequestSize> BuildRelayConnectRequest(DWORD addressNetOrder, WORD portNetOrder);

// A relay's reply (the relay side of the handshake; the test server sends it).
std::array<BYTE, kRelayReplySize> BuildRelayReply(BYTE version, BYTE status);

enum class RelayVerdict {
  kAccepted,    // version 1, status 0
  kShort,       // fewer than 10 bytes
  kBadHeader,   // wrong magic, wrong check word or a total other than 10
  kBadVersion,  // version byte other than 1
  kRefused,     // status other than 0
};

struct RelayReply {
  RelayVerdict verdict;
  BYTE version;
  BYTE status;
};

// Judges the first 10 bytes of the read that carries the reply.
RelayReply CheckRelayReply(const void* bytes, std::size_t length);

// The debug text of a refusal status.
const char* RelayStatusText(int status);

// Prints the status text to the debug output.
void PrintRelayError(int status);
