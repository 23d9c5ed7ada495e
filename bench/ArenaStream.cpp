// The arena lists and the live board: a 64 KB single list read field by field beside a memory
// copy of the same bytes; 1,000 rows sorted by level beside copying the rows; and the board
// window with ten cells, a five-row fight panel and 256 live paragraphs drawn at 1024 x 768
// beside drawing 40 lines of text directly.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "../tools/testserver/ArenaStream.h"
#include "BenchScene.h"
#include "events/PkBoardMgr.h"
#include "events/PkBoardWnd.h"
#include "gamedata/ArenaBlocks.h"
#include "net/Tlv.h"
#include "ui/ButtonS.h"
#include "ui/ToolkitRender.h"

namespace {

// Gives the mean time of one run; times must be above zero. The cost of calling through
// std::function is part of both sides of a ratio.
double Seconds(const std::function<void()>& run, int times) {
  const double start = CBenchScene::Now();
  for (int i = 0; i < times; ++i) run();
  return (CBenchScene::Now() - start) / times;
}

std::string SingleList(std::size_t size) {
  std::string stream;
  // Stops after the first row that reaches the size, so the last row is whole and the stream may
  // be slightly longer than asked.
  for (int row = 0; stream.size() < size; ++row)
    stream += testserver::ArenaEntry("选手" + std::to_string(row), row % 100, row % 5, row % 5) +
              testserver::Field(3, "第二行") + testserver::NumberField(24, static_cast<std::uint32_t>(row) * 100, 4);
  return stream;
}

void BM_ReadSingleList(benchmark::State& state) {
  const std::string stream = SingleList(64 * 1024);
  const auto* bytes = reinterpret_cast<const BYTE*>(stream.data());
  CArenaBlock block;
  const auto read = [&] {
    // Clearing is part of the timed work, and it leaves the block with the rows of one reading for
    // the "rows" counter.
    block.Clear();
    benchmark::DoNotOptimize(block.ReadData(bytes, static_cast<int>(stream.size())));
  };
  for (auto _ : state) read();
  // The counters come from this separate timing, not from the library's loop above. Each mean is
  // divided by its own number of runs, so 200 readings and 2000 copies can be compared.
  const double measured = Seconds(read, 200);
  std::string copy(stream.size(), '\0');
  const double reference = Seconds(
      [&] {
        std::memcpy(copy.data(), stream.data(), stream.size());
        // Makes the compiler treat the copied bytes as used, so that the copy is not optimised
        // away.
        benchmark::ClobberMemory();
      },
      2000);
  // Megabytes of 1,000,000 bytes: 65,536 bytes read in 100 microseconds would give about 655.
  state.counters["MB/s"] = static_cast<double>(stream.size()) / measured / 1e6;
  state.counters["ratio"] = measured / reference;
  state.counters["rows"] = block.GetCount();
}
BENCHMARK(BM_ReadSingleList)->Unit(benchmark::kMicrosecond);

void BM_SortThousandRows(benchmark::State& state) {
  std::string stream;
  // The products scatter the values: rows 0, 1 and 2 get 0, 138 and 25. The pattern repeats after
  // 251 rows, so the sort also meets equal values.
  for (int row = 0; row < 1000; ++row)
    stream += testserver::ArenaEntry("p", (row * 7919) % 251, row % 5, (row * 31) % 5);
  CArenaBlock source;
  source.ReadData(reinterpret_cast<const BYTE*>(stream.data()), static_cast<int>(stream.size()));
  CArenaBlock block;
  const auto sort = [&] {
    // Restores the unsorted order before each run; otherwise later runs would sort rows already in
    // order.
    block.m_list = source.m_list;
    block.SortByElem(arena_tag::kLevel);
    benchmark::DoNotOptimize(block.m_list.data());
  };
  for (auto _ : state) sort();
  const double measured = Seconds(sort, 500);
  const double reference = Seconds(
      [&] {
        block.m_list = source.m_list;
        benchmark::DoNotOptimize(block.m_list.data());
      },
      500);
  // Takes the cost of copying the rows out of the sort time, while the ratio below keeps it in:
  // 150 microseconds against 30 gives 120 per sort and a ratio of 5.
  state.counters["us/sort"] = (measured - reference) * 1e6;
  state.counters["ratio"] = measured / reference;
}
BENCHMARK(BM_SortThousandRows)->Unit(benchmark::kMicrosecond);

// The four bytes in the machine's own order, so 1 becomes 01 00 00 00 on a little-endian machine.
std::string U32(DWORD v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

// Ten contestants of one level; the first two fight, seven players against three.
void FillBoard() {
  CPkBoardMgr& board = GetPkBoardMgr();
  // The benchmark library may call the function several times, so the board is emptied to start
  // each call with the same content.
  board.Clear();
  std::string tlv;
  TlvAppend(tlv, 2, (U32(1) + "第一组" + '\0').data(), 11);
  board.ParseData(130, tlv.data(), tlv.size());
  for (DWORD group = 1; group <= 10; ++group) {
    std::string body;
    const std::string name = "队伍" + std::to_string(group);
    TlvAppend(body, 0, name.data(), name.size());
    TlvAppend(body, 1, U32(group).data(), 4);
    TlvAppend(body, 2, U32(1).data(), 4);
    const int players = group == 1 ? 7 : 3;
    for (int p = 0; p < players; ++p) {
      const char leader = p == 0 ? 1 : 0;
      // A player is the name, its zero terminator and nine single bytes, the first marking the
      // leader. The braces build the string from a list of characters, which keeps the zero bytes.
      const std::string player = name + "-" + std::to_string(p) + '\0' + std::string{leader, 80, 2, 0, 5, 10, 0, 3, 1};
      TlvAppend(body, 3, player.data(), player.size());
    }
    const std::string opponent = group == 1 ? "队伍2-0" : "队伍1-0";
    TlvAppend(body, 6, opponent.data(), opponent.size());
    TlvAppend(body, 7, "\x5A\x00", 2);
    board.ParseData(128, body.data(), body.size());
  }
  board.ParseData(132, "队伍1-0", std::strlen("队伍1-0"));
  for (int i = 0; i < 256; ++i) board.PushLivingMsg("第" + std::to_string(i) + "条直播：队伍1-0击倒了队伍2-1");
}

void BM_BoardWindowFrame(benchmark::State& state) {
  // Static, so repeated calls share one scene; its constructor opens the frame in which all the
  // drawing here takes place.
  static CBenchScene scene(1024, 768);
  FillBoard();
  auto* window = scene.Open<CPkBoardWnd>();
  window->Msg(kNtClicked, 0, CtrlParam(window->GetButton(CPkBoardWnd::kSwitch)));
  // Warm-up frames, so that work done only on the first drawings stays out of the timing.
  for (int i = 0; i < 8; ++i) scene.Frame();
  for (auto _ : state) scene.Frame();
  const double measured = scene.TimeFrames(200);
  // The lines start at heights 20 to 722, so all 40 begin within the 768-pixel screen.
  const auto reference = [] {
    for (int line = 0; line < 40; ++line)
      tk::DrawText(20, 20 + line * 18, "队伍1-0击倒了队伍2-1，直播室正在直播", 0xFFFFFFFF, 1, 0, 0, 1);
  };
  state.counters["ms/frame"] = measured * 1000.0;
  state.counters["ratio"] = measured / Seconds(reference, 200);
  // Must be read before Clear destroys the window.
  state.counters["panel rows"] = (window->GetPanelHeight() - CPkBoardWnd::kPanelBase) / CPkBoardWnd::kPanelRowHeight;
  scene.Clear();
}
BENCHMARK(BM_BoardWindowFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
