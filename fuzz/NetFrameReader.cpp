// The received stream of the game connection: any bytes, cut into two reads at a position the
// input chooses, through the frame reader with a small limit so that oversized frames occur.
#include <cstddef>
#include <cstdint>

#include "net/GameFrame.h"
#include "net/MsgHeader.h"

namespace {

class Sink : public IFrameSink {
 public:
  void OnFrame(int, unsigned char* message, std::size_t length, char) override {
    if (length >= sizeof(MsgHeader)) sum += ReadMsgHeader(message).id;
  }
  unsigned sum = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::size_t cut = data[0] % size;
  const char* text = reinterpret_cast<const char*>(data + 1);
  const std::size_t length = size - 1;
  Sink sink;
  CFrameReader reader(data[0] & 1, 4096);
  reader.Feed(text, cut < length ? cut : length, sink);
  reader.Feed(text + (cut < length ? cut : length), length - (cut < length ? cut : length), sink);
  return 0;
}
