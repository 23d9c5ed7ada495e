// One frame of the full classic package window and the equipment window at 800 x 600 on the
// software device, every bag and equipment slot holding a good, next to a reference frame of
// the same two windows' bare skins in the same process; the "ratio" counter is the full frame's
// time over the reference frame's.
#include <benchmark/benchmark.h>

#include "BenchScene.h"
#include "items/CharEquipWndS.h"
#include "items/CharPackWndS.h"
#include "items/CtrlGoodIcon.h"

namespace {

// Every bag and equipment slot holds a good.
void FillGoods() {
  const int packs[] = {CCtrlGoodIcon::kPackBag, CCtrlGoodIcon::kPackEquip};
  for (const int pack : packs) {
    CGoodRecord* head = CCtrlGoodIcon::FindPackHead(pack);
    for (int slot = 0; slot < CCtrlGoodIcon::FindPackMax(pack); ++slot) {
      head[slot].SetId(static_cast<DWORD>(100 * pack + slot + 1));
      head[slot].SetStdMode(slot % 3 == 0 ? 255 : 10);
      head[slot].SetCount(static_cast<WORD>(slot + 2));
      head[slot].SetLooks(static_cast<WORD>(101 + slot % 12));
    }
  }
}

CBenchScene& GetScene() {
  static CBenchScene scene(800, 600);
  return scene;
}

void BM_ClassicPackAndEquipmentFrame(benchmark::State& state) {
  CBenchScene& scene = GetScene();
  FillGoods();
  scene.Compare(
      state,
      [&] {
        scene.Open<CBareSkin>(datakit::skins::kClassicPackSkin);
        scene.Open<CBareSkin>(datakit::skins::kEquipSkin);
      },
      [&] {
        scene.Open<CCharPackWndS>();
        scene.Open<CCharEquipWndS>();
      });
}
BENCHMARK(BM_ClassicPackAndEquipmentFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
