// The toolkit's remaining widgets and their helpers: the client's CRC over 1 MiB and a table
// reply of 30,719 bytes split into records, each beside a memory copy of the same bytes as the
// reference; and a trace tree of 300 rows laid out with its 20 visible rows drawn through the
// software device, beside drawing the same 20 lines of text directly as the reference.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "BenchScene.h"
#include "core/Crc32.h"
#include "core/RecvDataList.h"
#include "ui/ToolkitRender.h"
#include "ui/TreeNode.h"

namespace {

// Times three toolkit jobs twice: in the benchmark's own loop, and again through Seconds, whose
// mean per call feeds the counters. The CRC and the table split hand that mean to CopyReference,
// which divides it by the time of copying the same bytes; the trace tree divides by its own text
// drawing. Inputs follow fixed rules, so every run works on the same data. Seconds divides by
// times, which must be above zero.
double Seconds(const std::function<void()>& run, int times) {
  const double start = CBenchScene::Now();
  for (int i = 0; i < times; ++i) run();
  return (CBenchScene::Now() - start) / times;
}

std::vector<BYTE> Noise(std::size_t size) {
  std::vector<BYTE> bytes(size);
  DWORD seed = 7;
  for (BYTE& byte : bytes) {
    // The product wraps modulo 2^32, and the byte comes from bits 16 to 23 because the low bits of
    // such a generator repeat quickly. Seed 7 becomes 3429651764, which gives 108.
    seed = seed * 1103515245u + 12345u;
    byte = static_cast<BYTE>(seed >> 16);
  }
  return bytes;
}

void CopyReference(benchmark::State& state, const std::vector<BYTE>& source, double measured) {
  std::vector<BYTE> target(source.size());
  const double copy = Seconds(
      [&] {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::DoNotOptimize(target.data());
        // Makes the compiler treat the copied bytes as read, so the copy can't be dropped.
        benchmark::ClobberMemory();
      },
      2000);
  state.counters["ratio"] = measured / copy;
  state.counters["MB/s"] = static_cast<double>(source.size()) / measured / 1e6;
}

void BM_Crc32(benchmark::State& state) {
  const std::vector<BYTE> data = Noise(1 << 20);
  const CCrc32& crc = GetCrc32();
  for (auto _ : state) benchmark::DoNotOptimize(crc.Compute(data.data(), data.size()));
  const double measured = Seconds([&] { benchmark::DoNotOptimize(crc.Compute(data.data(), data.size())); }, 200);
  CopyReference(state, data, measured);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_Crc32)->Unit(benchmark::kMicrosecond);

std::string TableReply() {
  std::string reply;
  for (int row = 0; reply.size() < 30719; ++row) {
    // The separator stays apart from the text after it: a hex escape takes all hex digits that
    // follow, so "\x0c20" would be a single escape.
    reply += std::to_string(row) + "\x0c" + "活动名称" + "\x0c" + "20:00-21:00\x0c" + "说明文字说明文字\x0c\x0d";
  }
  // The loop adds whole rows until the size is reached, so this cut can fall inside the last row.
  reply.resize(30719);
  return reply;
}

void BM_TableReplySplit(benchmark::State& state) {
  const std::string reply = TableReply();
  const auto split = [&reply] {
    // A new list for each call, so its construction and destruction count in the measured time.
    CRecvDataList list(5, nullptr, -1);
    benchmark::DoNotOptimize(list.AnalyseTheData(reply.data(), static_cast<int>(reply.size())));
  };
  for (auto _ : state) split();
  const double measured = Seconds(split, 500);
  CopyReference(state, std::vector<BYTE>(reply.begin(), reply.end()), measured);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(reply.size()));
}
BENCHMARK(BM_TableReplySplit)->Unit(benchmark::kMicrosecond);

void BM_TraceTree(benchmark::State& state) {
  static CBenchScene scene(1024, 768);
  CTreeFolder root;
  root.SetCaption("任务追踪", 0xFFFFFF00);
  // Ten titles and ten bodies of 29 lines make the 300 rows.
  for (int task = 0; task < 10; ++task) {
    std::string body;
    for (int line = 0; line < 29; ++line) {
      body += "去找<Npc Name=\"村长\" Color=\"0xFF00FF00\"/>谈谈，然后到<Location Name=\"东郊\"/>\n";
    }
    auto folder = std::make_unique<CTreeFolder>();
    folder->SetTitleAndText("任务" + std::to_string(task), body);
    root.AddChild(std::move(folder));
  }
  const auto frame = [&root] {
    root.Layout(0, 0);
    root.Draw(100, 100, 1, 20);
  };
  const auto reference = [] {
    for (int line = 0; line < 20; ++line) {
      tk::DrawText(100, 100 + line * 18, "去找村长谈谈，然后到东郊", 0xFFFFFFFF, 1, 0, 0, 1);
    }
  };
  for (int i = 0; i < 8; ++i) frame();  // every text cached
  for (auto _ : state) frame();
  const double measured = Seconds(frame, 200);
  state.counters["rows"] = root.m_nRows;
  state.counters["ms/frame"] = measured * 1000.0;
  state.counters["ratio"] = measured / Seconds(reference, 200);
}
BENCHMARK(BM_TraceTree)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
