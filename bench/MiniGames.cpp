// One frame of the hundred-grid board at 1024 x 768 on the software device: 100 cells, half of
// them dug (own and other players' marks) with their item icons, against the frame of a bare
// framed window (BenchScene's "ratio" and "ms/frame"). The budget is 2 ms a frame in the
// release build; "budget" is the frame's share of it.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "BenchScene.h"
#include "events/HundredGridMgr.h"
#include "events/HundredGridWnd.h"
#include "net/MsgHeader.h"
#include "net/Tlv.h"
#include "world/Character.h"

namespace {

constexpr double kBudgetMs = 2.0;

std::string BoardReply() {
  std::string body;
  for (WORD cell = 0; cell < CHundredGridMgr::kCells; cell += 2) {
    std::string item(reinterpret_cast<const char*>(&cell), 2);
    std::string owner(16, '\0');
    owner.replace(0, 4, cell % 4 == 0 ? "Hero" : "Anna");
    GoodWire wire{};
    wire.id = 1000u + cell;
    wire.Looks = static_cast<WORD>(10 + cell % 20);
    wire.StdMode = static_cast<WORD>(cell % 8 == 0 ? 250 : 1);
    item += owner + std::string(reinterpret_cast<const char*>(&wire), sizeof wire);
    TlvAppend(body, 1, item.data(), item.size());
  }
  MsgHeader header{0, 256, 2, 0, 0};
  return std::string(reinterpret_cast<const char*>(&header), sizeof header) + body;
}

void OpenBoard(CBenchScene& scene) {
  std::strcpy(g_pSelfData->m_character.m_record.texts.name, "Hero");
  CHundredGridMgr::InstallPacks();
  CHundredGridMgr::SetOpenRequest(true);
  CHundredGridMgr::SetBoardExists(true);
  const std::string reply = BoardReply();
  g_HundredGridMgr.ParseMsg(reply.data(), static_cast<int>(reply.size()));
  CHundredGridMgr::SetBoardExists(false);
  scene.Open<CHundredGridWnd>();
}

void BM_HundredGridFrame(benchmark::State& state) {
  static CBenchScene scene(1024, 768);
  scene.Compare(
      state, [&] { scene.Open<CBareSkin>(datakit::skins::kWindowSkin); }, [&] { OpenBoard(scene); });
  state.counters["budget"] = state.counters["ms/frame"] / kBudgetMs;
}
BENCHMARK(BM_HundredGridFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
