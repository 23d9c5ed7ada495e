// One frame of the head-up display at 1024 x 768 on the software device: the bottom panel with
// its ten menu buttons, a lit button, the quest arrow and a typed line in the focused chat edit,
// next to a reference frame of the panel's bare skin in the same process; the "ratio" counter
// is the full frame's time over the reference frame's. The budget is 1.5 ms a frame.
#include <benchmark/benchmark.h>

#include "BenchScene.h"
#include "hud/GamePanelWndQ.h"
#include "ui/richtext/PanelEdit.h"

namespace {

void BM_PanelFrame(benchmark::State& state) {
  static CBenchScene scene(1024, 768);
  scene.Compare(
      state, [&] { scene.Open<CBareSkin>(datakit::skins::kWidePanelSkin); },
      [&] {
        auto* panel = scene.Open<CGamePanelWndQ>();
        panel->Msg(CGamePanelWndQ::kCmdLightButton, 1, 0);
        panel->Msg(CGamePanelWndQ::kCmdQuestHint, 0, 0);
        panel->Msg(CGamePanelWndQ::kCmdFocusEdit, 0, 0);
        panel->GetEdit()->InsertStr("!!大家好，今晚八点旅团战");
      });
}
BENCHMARK(BM_PanelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
