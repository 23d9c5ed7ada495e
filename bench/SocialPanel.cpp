// One frame of the social panel at 1024 x 768 on the software device: the combined club window
// with the friends club open over three circles of 100 friends each, the first circle's rows
// shown, next to a reference frame of the window's bare open skin in the same process; the
// "ratio" counter is the panel frame's time over the reference frame's. The budget is 1 ms a
// frame.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchScene.h"
#include "ClubArt.h"
#include "gamedata/NameGroup.h"
#include "social/ClubWnds.h"
#include "ui/CtrlClubItem.h"
#include "ui/CtrlFolderR.h"

namespace {

void FillCircles() {
  CNameGroup& circles = g_pClientData->m_nameGroups[0];
  circles.Clear();
  for (int c = 0; c < 3; ++c) {
    CNameBase& circle = *circles.AddTeam();
    circle.SetName(("圈子" + std::to_string(c)).c_str());
    for (int m = 0; m < 100; ++m) {
      const std::string name = "好友" + std::to_string(c) + "_" + std::to_string(m);
      circle.AddMemberName(name.c_str(), nullptr, 0, 0, static_cast<DWORD>(m & 1), CNameBase::kGroupOrder);
    }
  }
}

void BM_SocialPanelFrame(benchmark::State& state) {
  static CBenchScene scene(1024, 768, &datakit::WriteClubArt);
  scene.Compare(
      state, [&] { scene.Open<CBareSkin>(73); },
      [&] {
        FillCircles();
        auto* panel = scene.Open<CMMClubWndS>();
        panel->Msg(3629, CCtrlClubItem::kFriends, 0);
        CCtrlClubItem* friends = panel->GetItem(CCtrlClubItem::kFriends);
        CCtrlFolderR* root = friends != nullptr ? friends->GetRoot() : nullptr;
        for (CControl* child = root != nullptr ? root->m_pFirstChild : nullptr; child != nullptr; child = child->m_pNext) {
          if (auto* circle = dynamic_cast<CCtrlFolderR*>(child)) {
            circle->SetOpen(true);
            break;
          }
        }
      });
}
BENCHMARK(BM_SocialPanelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
