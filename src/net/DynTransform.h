// The message transform that a server may install at run time (message 65534). The server
// sends a definition; the client derives an encoder and a decoder from it (their form is in
// ProtocolValues.h). Mode 0 is off, mode 1 decodes the server's '+' frames, mode 2 also
// encodes every framed request. A failed install leaves the previous mode and transform in
// force; an installed transform stays available for '+' frames after the mode is set to 0.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/Types.h"

// An encoder and decoder pair derived from one definition. Both work in place and keep the
// length; byte i of a message is transformed with key byte i modulo the key length.
class CMsgTransform {
 public:
  static std::optional<CMsgTransform> Derive(const BYTE* definition, std::size_t length);

  void Encode(BYTE* message, std::size_t length) const;
  void Decode(BYTE* message, std::size_t length) const;

 private:
  explicit CMsgTransform(std::vector<BYTE> key) : key_(std::move(key)) {}
  std::vector<BYTE> key_;
};

class CDynTransform {
 public:
  static constexpr DWORD kModeOff = 0;
  static constexpr DWORD kModeDecode = 1;
  static constexpr DWORD kModeBoth = 2;

  // Installs a definition for mode 1 or 2, or switches the transform off with mode 0.
  bool SetDynEnDe(DWORD mode, std::size_t length, const BYTE* definition);
  // Reads an install message: mode in bytes 0-3, definition length in bytes 8-11, the
  // definition as body.
  bool OnDynEnDeMsg(const BYTE* message, std::size_t length);

  DWORD Mode() const { return mode_; }
  // The encoder, when mode 2 is in force.
  const CMsgTransform* Encoder() const { return mode_ == kModeBoth && transform_ ? &*transform_ : nullptr; }
  // The decoder of '+' frames, once one has been installed.
  const CMsgTransform* Decoder() const { return transform_ ? &*transform_ : nullptr; }

 private:
  DWORD mode_ = kModeOff;
  std::optional<CMsgTransform> transform_;
};
