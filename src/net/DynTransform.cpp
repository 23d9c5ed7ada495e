/*
 * Turns a server's definition into a byte-wise key transform and keeps track of when it applies.
 * OnDynEnDeMsg checks the message's layout and hands the definition to SetDynEnDe, which has
 * Derive build the transform and then stores it with its mode.
 */
#include "net/DynTransform.h"

#include <cstring>

#include "core/Trace.h"
#include "net/ProtocolValues.h"

std::optional<CMsgTransform> CMsgTransform::Derive(const BYTE* definition, std::size_t length) {
  TRACE_SCOPE("CMsgTransform::Derive");
  // One kind byte and at least one key byte are required, so key_ is never empty and the i % n in
  // Encode and Decode never divides by zero.
  if (definition == nullptr || length < 2 || definition[0] != netproto::kTransformKindKeyStream) {
    return std::nullopt;
  }
  return CMsgTransform(std::vector<BYTE>(definition + 1, definition + length));
}

void CMsgTransform::Encode(BYTE* message, std::size_t length) const {
  TRACE_SCOPE("CMsgTransform::Encode");
  const std::size_t n = key_.size();
  for (std::size_t i = 0; i < length; ++i) {
    // At i = 1, byte 0x10 with key byte 0x05 gives 0x15, then 0x14 after the XOR; Decode undoes
    // the steps in reverse order, 0x14 to 0x15 to 0x10.
    message[i] = static_cast<BYTE>((message[i] + key_[i % n]) ^ (i & 0xFF));
  }
}

void CMsgTransform::Decode(BYTE* message, std::size_t length) const {
  TRACE_SCOPE("CMsgTransform::Decode");
  const std::size_t n = key_.size();
  for (std::size_t i = 0; i < length; ++i) {
    message[i] = static_cast<BYTE>((message[i] ^ (i & 0xFF)) - key_[i % n]);
  }
}

bool CDynTransform::SetDynEnDe(DWORD mode, std::size_t length, const BYTE* definition) {
  TRACE_SCOPE("CDynTransform::SetDynEnDe");
  if (mode == kModeOff) {
    mode_ = kModeOff;
    return true;
  }
  if (mode > kModeBoth || length >= netproto::kTransformDefinitionSize) return false;
  // Derived into a local first, so a refused definition leaves transform_ and mode_ untouched.
  std::optional<CMsgTransform> derived = CMsgTransform::Derive(definition, length);
  if (!derived) return false;
  transform_ = std::move(derived);
  mode_ = mode;
  return true;
}

bool CDynTransform::OnDynEnDeMsg(const BYTE* message, std::size_t length) {
  TRACE_SCOPE("CDynTransform::OnDynEnDeMsg");
  if (message == nullptr || length < netproto::kMsgHeaderSize) return false;
  DWORD mode = 0, definitionLength = 0;
  std::memcpy(&mode, message, 4);
  std::memcpy(&definitionLength, message + 8, 4);
  if (mode > kModeBoth) return false;
  // Switching off ignores the length field and any body.
  if (mode == kModeOff) return SetDynEnDe(kModeOff, 0, nullptr);
  if (definitionLength >= netproto::kTransformDefinitionSize ||
      length != definitionLength + netproto::kMsgHeaderSize) {
    return false;
  }
  return SetDynEnDe(mode, definitionLength, message + netproto::kMsgHeaderSize);
}
