// One frame of the head-up display at 1024 x 768 on the software device: the bottom panel with
// its ten menu buttons, a lit button, the quest arrow and a typed line in the focused chat edit,
// the external chat window docked above it over a channel of 256 lines, and the player and pet
// monitors, next to a reference frame of the panel's bare skin in the same process; the "ratio"
// counter is the full frame's time over the reference frame's. The budget is 1.5 ms a frame.
#include <benchmark/benchmark.h>

#include "BenchScene.h"
#include <string>

#include "hud/ExtraMsgWnd.h"
#include "hud/GamePanelWndQ.h"
#include "hud/PetMonitorWnd.h"
#include "hud/PlayerMonWnd.h"
#include "ui/richtext/PanelEdit.h"
#include "ui/richtext/TextContext.h"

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
        CExtraMsgMgr& channels = g_pClientData->m_extraMsgMgr;
        if (CTextContext* channel = channels.GetChannel(0)) channel->Clear();
        for (int line = 0; line < 256; ++line) {
          const std::string text = "张三: 第" + std::to_string(line) + "行，今晚八点旅团战";
          channels.PushMsg(line % 4, text.c_str(), 0, 0, nullptr, 0);
        }
        CExtraMsgWnd::s_nDockedHeight = 150;
        auto* chat = scene.Open<CExtraMsgWnd>();
        chat->ReSize(panel->m_nWidth, 150);
        chat->Move(0, panel->m_nY - 150);
        scene.Open<CPlayerMonWnd>();
        scene.Open<CPetMonitorWnd>();
      });
}
BENCHMARK(BM_PanelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
