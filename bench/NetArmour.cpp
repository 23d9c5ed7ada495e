// Throughput of the frame armour (encode and decode, in message bytes per second) next to
// memcpy of the same bytes as the ceiling, and of the receive path: a read's worth of frames
// cut, decoded, queued and dispatched (bytes of stream in, messages dispatched per second).
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "net/FrameArmour.h"
#include "net/GameControl.h"
#include "net/GameFrame.h"

namespace {

std::string RandomBytes(std::size_t size) {
  std::mt19937 random(11);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

void BM_ArmourEncode(benchmark::State& state) {
  const std::string message = RandomBytes(static_cast<std::size_t>(state.range(0)));
  std::string text(ArmourLength(message.size()), '\0');
  for (auto _ : state) {
    ArmourEncodeTo(text.data(), message.data(), message.size());
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(message.size()));
}
BENCHMARK(BM_ArmourEncode)->Arg(64)->Arg(4096)->Arg(65536);

void BM_ArmourDecode(benchmark::State& state) {
  const std::string message = RandomBytes(static_cast<std::size_t>(state.range(0)));
  const std::string text = ArmourEncode(message.data(), message.size());
  std::string out(message.size(), '\0');
  for (auto _ : state) {
    ArmourDecodeTo(out.data(), text.data(), text.size());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(message.size()));
}
BENCHMARK(BM_ArmourDecode)->Arg(64)->Arg(4096)->Arg(65536);

void BM_MemcpyCeiling(benchmark::State& state) {
  const std::string message = RandomBytes(static_cast<std::size_t>(state.range(0)));
  std::string out(message.size(), '\0');
  for (auto _ : state) {
    std::memcpy(out.data(), message.data(), message.size());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(message.size()));
}
BENCHMARK(BM_MemcpyCeiling)->Arg(64)->Arg(4096)->Arg(65536);

// Queues every frame's message, as the connection object does.
class QueueSink : public IFrameSink {
 public:
  explicit QueueSink(CGameControl& control) : control_(control) {}
  void OnFrame(int, unsigned char* message, std::size_t length, char) override {
    control_.PushMsg(message, static_cast<int>(length));
  }

 private:
  CGameControl& control_;
};

// One 128 KB read of frames of `range(0)`-byte messages, dispatched like a frame pass.
void BM_ReceivePath(benchmark::State& state) {
  const std::size_t messageSize = static_cast<std::size_t>(state.range(0));
  std::string message = RandomBytes(messageSize);
  // Id 41 is one the game accepts and ignores: the pass measures the queue and the dispatcher.
  const MsgHeader header{1, 41, 0, 0, 0};
  WriteMsgHeader(message.data(), header);
  const std::string frame = BuildFrame('#', 0, message.data(), message.size());
  std::string read;
  while (read.size() + frame.size() <= 131072) read += frame;
  const int framesPerRead = static_cast<int>(read.size() / frame.size());

  CGameControl control;
  std::int64_t dispatched = 0;
  CFrameReader reader;
  QueueSink sink(control);
  for (auto _ : state) {
    reader.Feed(read.data(), read.size(), sink);
    dispatched += control.QueuedMsgCount();
    control.DispatchQueuedMsgs();
  }
  if (dispatched != framesPerRead * static_cast<std::int64_t>(state.iterations())) state.SkipWithError("messages lost");
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(read.size()));
  state.SetItemsProcessed(dispatched);
}
BENCHMARK(BM_ReceivePath)->Arg(24)->Arg(256)->Arg(4096);

}  // namespace

BENCHMARK_MAIN();
