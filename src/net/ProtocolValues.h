// The values of the game protocol that both ends must agree on and that the wire format
// itself leaves open: the armour's scrambler byte, the two masks of the relay check word,
// and the layout of a server-installed message transform. The client and the scripted test
// server both take them from here, so changing one of them changes both ends together.
#pragma once

#include <cstddef>

namespace netproto {

// Every message byte is XORed with this byte before it is armoured (and after decoding).
inline constexpr unsigned char kArmourScrambler = 0x6B;

// Relay check word: (payload length XOR kRelayCheckXor) AND kRelayCheckAnd.
inline constexpr unsigned short kRelayCheckXor = 0xC3A5;
inline constexpr unsigned short kRelayCheckAnd = 0x7FFF;

// Server-installed transform (message 65534). The definition is:
//   byte 0     kind; only kTransformKindKeyStream is defined
//   bytes 1..  the key, at least one byte
// The encoder turns byte i of a message into (b + key[i % n]) XOR (i & 0xFF), where n is the
// key length; the decoder undoes it. Both keep the message length. A definition of another
// kind or without a key cannot be derived, and the install fails.
inline constexpr unsigned char kTransformKindKeyStream = 1;

// Sizes fixed by the protocol.
inline constexpr std::size_t kMsgHeaderSize = 12;
inline constexpr std::size_t kMaxRequestSize = 65536;         // one request, header included
inline constexpr std::size_t kScratchBufferSize = 159776;     // largest received message
inline constexpr std::size_t kTransformDefinitionSize = 20480;  // definitions stay below this
inline constexpr std::size_t kMinFrameChars = 16;             // armour of a 12-byte header

// Message ids the transport itself makes or consumes.
inline constexpr unsigned short kMsgConnectError = 65533;  // 0xFFFD, made by the client
inline constexpr unsigned short kMsgChangeDyndec = 65534;  // 0xFFFE, transform install

}  // namespace netproto
