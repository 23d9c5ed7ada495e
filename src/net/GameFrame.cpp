/*
 * Builds outgoing text frames and cuts incoming ones out of a byte stream. Feed sorts the stream
 * into delimiters, sequence characters and runs of armour; Append collects the runs, and EndFrame
 * decodes them at '!' and calls the sink. All progress is kept in members, so a frame may be split
 * between reads at any character.
 */
#include "net/GameFrame.h"

#include <algorithm>
#include <cstring>

#include "core/Trace.h"

namespace {

inline bool IsDelimiter(char c) { return c == '*' || c == '#' || c == '+' || c == '!'; }

}  // namespace

std::size_t BuildFrameTo(char* out, char start, char sequence, const void* bytes, std::size_t length) {
  TRACE_SCOPE("BuildFrameTo");
  char* o = out;
  *o++ = start;
  if (sequence != 0) *o++ = sequence;
  o += ArmourEncodeTo(o, bytes, length);
  *o++ = '!';
  return static_cast<std::size_t>(o - out);
}

std::string BuildFrame(char start, char sequence, const void* bytes, std::size_t length) {
  std::string frame(FrameLength(length, sequence != 0), '\0');
  BuildFrameTo(frame.data(), start, sequence, bytes, length);
  return frame;
}

CFrameReader::CFrameReader(bool sequenced, std::size_t maxChars)
    : sequenced_(sequenced), maxChars_(std::min(maxChars, kMaxFrameChars)) {}

void CFrameReader::Reset() {
  partial_.clear();
  partialChars_ = 0;
  kind_ = kFramePlain;
  expectSequence_ = false;
  sequence_ = 0;
}

// Storage stops at the limit while the count goes on, which is how EndFrame recognises an
// oversized frame. With a limit of 8 and 3 characters held, 10 more store 5 and raise the count to
// 13.
void CFrameReader::Append(const char* data, std::size_t length) {
  const std::size_t room = partial_.size() < maxChars_ ? maxChars_ - partial_.size() : 0;
  partial_.append(data, std::min(room, length));
  partialChars_ += length;
}

void CFrameReader::Feed(const char* data, std::size_t length, IFrameSink& sink) {
  TRACE_SCOPE("CFrameReader::Feed");
  std::size_t i = 0;
  while (i < length) {
    const char c = data[i];
    // A '*' ends the current run but not the frame, so the armour on either side of it is joined
    // in partial_.
    if (c == '*') {
      ++i;
    } else if (c == '#' || c == '+') {
      kind_ = c == '#' ? kFramePlain : kFrameTransformed;
      expectSequence_ = sequenced_;
      ++i;
    } else if (c == '!') {
      EndFrame(sink);
      ++i;
    } else if (expectSequence_) {
      // Only one character is tried as the sequence. Any other than '1' to '9' is not consumed,
      // and the next round takes it as armour.
      expectSequence_ = false;
      if (c >= '1' && c <= '9') {
        sequence_ = c;
        ++i;
      }
    } else {
      std::size_t end = i + 1;
      while (end < length && !IsDelimiter(data[end])) ++end;
      Append(data + i, end - i);
      i = end;
    }
  }
}

void CFrameReader::EndFrame(IFrameSink& sink) {
  TRACE_SCOPE("CFrameReader::EndFrame");
  const int kind = kind_;
  const char sequence = sequence_;
  if (partialChars_ > maxChars_) {
    sink.OnFrameOversized(partialChars_);
  } else if (partial_.size() >= netproto::kMinFrameChars) {
    const std::size_t bytes = ArmourDecodedLength(partial_.size());
    // The buffer only grows and may hold old bytes past this message, so the sink must go by the
    // length it is given.
    if (message_.size() < bytes) message_.resize(bytes);
    ArmourDecodeTo(message_.data(), partial_.data(), partial_.size());
    // The state is cleared before the sink runs, so the sink finds the reader ready for a new
    // frame; kind and sequence were copied out above for this reason.
    partial_.clear();
    partialChars_ = 0;
    kind_ = kFramePlain;
    sequence_ = 0;
    expectSequence_ = false;
    sink.OnFrame(kind, message_.data(), bytes, sequence);
    return;
  }
  Reset();
}
