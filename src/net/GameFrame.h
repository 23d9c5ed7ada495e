// Text frames of the game stream. A frame is a start character ('#' plain, '+' for a message
// that the server-installed decoder must restore), on the client's frames one sequence
// character '1' to '9', the armoured message and the end character '!'. '*' may appear
// anywhere in the stream and is ignored. CFrameReader assembles frames across any number of
// reads and hands each complete message to a sink; frames too short to hold a header are
// discarded, and a frame longer than the largest message the client accepts is dropped
// without being decoded.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "net/FrameArmour.h"
#include "net/ProtocolValues.h"

enum : int { kFramePlain = 0, kFrameTransformed = 1 };

// Characters of a whole frame of `bytes` message bytes.
constexpr std::size_t FrameLength(std::size_t bytes, bool sequenced) {
  return ArmourLength(bytes) + (sequenced ? 3 : 2);
}

// Writes one frame: `start`, the sequence character when it is not 0, the armour, '!'.
// `out` must hold FrameLength(length, sequence != 0) characters; returns that count.
std::size_t BuildFrameTo(char* out, char start, char sequence, const void* bytes, std::size_t length);
std::string BuildFrame(char start, char sequence, const void* bytes, std::size_t length);

class IFrameSink {
 public:
  virtual ~IFrameSink() = default;
  // One decoded message of a complete frame. The bytes may be changed in place; they are
  // valid until the sink returns. `sequence` is 0 on streams without sequence characters.
  virtual void OnFrame(int kind, unsigned char* message, std::size_t length, char sequence) = 0;
  // A frame longer than the reader's limit ended; its `chars` characters were dropped.
  virtual void OnFrameOversized(std::size_t chars) { (void)chars; }
};

class CFrameReader {
 public:
  // The character limit of the largest message the client accepts.
  static constexpr std::size_t kMaxFrameChars = ArmourLength(netproto::kScratchBufferSize);

  // `sequenced`: the frames carry a sequence character after '#' or '+' (client to server).
  explicit CFrameReader(bool sequenced = false, std::size_t maxChars = kMaxFrameChars);

  // Consumes `length` bytes of the stream and reports every frame that ends in them.
  void Feed(const char* data, std::size_t length, IFrameSink& sink);

  // Forgets the partial frame and the frame kind.
  void Reset();

  int FrameKind() const { return kind_; }
  std::size_t PartialLength() const { return partialChars_; }

 private:
  void EndFrame(IFrameSink& sink);
  void Append(const char* data, std::size_t length);

  bool sequenced_;
  std::size_t maxChars_;
  std::string partial_;
  std::size_t partialChars_ = 0;  // characters seen, including those beyond the limit
  std::vector<unsigned char> message_;
  int kind_ = kFramePlain;
  bool expectSequence_ = false;
  char sequence_ = 0;
};
