// The chat manager under a busy channel: 200 mixed lines (talk with head bubbles, guild, team,
// private with time stamps, battle, loudspeaker, system) pushed through CTalkMgr::PushLineMsg
// into the stores and the external channels with their rich text. The budget is 4 ms for the
// 200 lines; the reference is the same lines built straight into one rich-text document, so
// that the ratio shows what the manager adds to the rich text it cannot avoid.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "gamedata/ExtraMsgMgr.h"
#include "gamedata/TalkMgr.h"
#include "gamedata/TalkServices.h"
#include "ui/richtext/RichTextServices.h"
#include "ui/richtext/TextContext.h"

namespace {

constexpr int kLines = 200;

struct Line {
  int type;
  std::string text;
  DWORD speaker;
};

std::vector<Line> MixedLines() {
  const Line samples[] = {
      {0, "小明: 大家好，今天一起去打怪吧，顺便把任务也做了", 7},
      {1, "旅团长: 今晚八点旅团战，请大家准时上线", 0},
      {2, "队友: 我去拉怪，你们在这里等着", 0},
      {3, "朋友: 在吗？有件事想请你帮忙，关于那把青铜长剑的事情", 0},
      {11, "你对怪物造成了128点伤害", 0},
      {15, "商人: 出售青铜长剑，价格面议#r有意者密我", 0},
      {5, "系统: 服务器将在十分钟后维护", 0},
      {8, "abc: plain ascii text that is long enough to wrap in the stores", 7},
  };
  std::vector<Line> lines;
  for (int i = 0; i < kLines; ++i) lines.push_back(samples[i % 8]);
  return lines;
}

class RendererStub : public IRichTextRenderer {
 public:
  bool MeasurePicture(int, int, RichPicture& picture) override {
    picture = {16, 16, 0, 0};
    return true;
  }
  bool GetLoadedPicture(int package, int number, RichPicture& picture) override {
    return MeasurePicture(package, number, picture);
  }
  void DrawPicture(int, int, int, int, const RECT*) override {}
  void DrawText(int, int, const char*, DWORD, int, BYTE, DWORD, BYTE) override {}
  void DrawTextPart(int, int, const char*, DWORD, int, int, BYTE, DWORD, BYTE) override {}
  void FillRect(int, int, int, int, DWORD) override {}
};

void InstallWorld() {
  TalkServicesTable& services = TalkServices();
  services.ownId = [] { return DWORD{1}; };
  services.findSpeaker = [](DWORD id) {
    TalkSpeaker speaker;
    speaker.found = id != 0;
    speaker.name = id == 7 ? "小明" : "abc";
    return speaker;
  };
  services.setTalk = [](DWORD, int, const char*) {};
  services.setHeadTalk = [](DWORD, DWORD, const HeadTalkValues*) {};
  services.setBubble = [](DWORD, int, int) {};
  services.rootMsg = [](int, WPARAM, LPARAM) {};
  services.muteMask = [] { return DWORD{0}; };
  services.unreadMask = [] { return DWORD{0}; };
  services.setUnreadMask = [](DWORD) {};
}

void BM_PushMixedLines(benchmark::State& state) {
  RendererStub renderer;
  SetRichRenderer(&renderer);
  InstallWorld();
  const std::vector<Line> lines = MixedLines();
  for (auto _ : state) {
    CExtraMsgMgr extra;
    CTalkMgr talk;
    talk.SetExtraMsgMgr(&extra);
    talk.InitTalkCols(60);
    for (const Line& line : lines) {
      tagTalkLineInfo info;
      info.type = line.type;
      info.text = line.text.c_str();
      info.colour = 200;
      info.speaker = line.speaker;
      info.extra = line.type == 15 ? 1 : 0;
      talk.PushLineMsg(info);
    }
    benchmark::DoNotOptimize(talk.GetTalk(0)->GetCount());
  }
  state.SetItemsProcessed(state.iterations() * kLines);
  SetRichRenderer(nullptr);
}
BENCHMARK(BM_PushMixedLines)->Unit(benchmark::kMillisecond);

// Reference: the same lines built once each into a single rich-text document.
void BM_ReferenceRichTextOnly(benchmark::State& state) {
  RendererStub renderer;
  SetRichRenderer(&renderer);
  const std::vector<Line> lines = MixedLines();
  for (auto _ : state) {
    CTextContext context;
    for (const Line& line : lines) context.PushMsg(line.type, line.text.c_str(), 200, 0, nullptr, -1, 1);
    benchmark::DoNotOptimize(context.GetParagraphCount());
  }
  state.SetItemsProcessed(state.iterations() * kLines);
  SetRichRenderer(nullptr);
}
BENCHMARK(BM_ReferenceRichTextOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
