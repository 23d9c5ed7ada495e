// A chat pane of 200 lines of mixed mark-up (speaker names, colours, emoticons, NPC and item
// links, double-byte text): building and laying the lines out as they arrive, laying the whole
// pane out again at a new width, and one frame of drawing the visible part through a renderer
// that only counts its calls.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "gamedata/ChatAnswers.h"
#include "gamedata/GoodRecord.h"
#include "ui/richtext/ChatItemLink.h"
#include "ui/richtext/RichTextServices.h"
#include "ui/richtext/TextContext.h"

namespace {

// Three benchmarks put the same 200 lines through a CTextContext, timing its filling, a change of
// width and its drawing. Each sets a local renderer as the global one and installs the answers for
// talker names and channel marks, then sizes the pane before filling it, so the lines arrive at a
// known width. The renderer pointer is cleared at the end because it must not outlive the local
// object; the installed answers stay.
constexpr int kLines = 200;
constexpr int kPaneWidth = 400;
constexpr int kPaneHeight = 180;

class CountingRenderer : public IRichTextRenderer {
 public:
  bool MeasurePicture(int, int, RichPicture& picture) override {
    picture = {20, 20, 0, 0};
    return true;
  }
  // Gives the same answer as MeasurePicture, so a picture counts as loaded from the first frame,
  // with the size that layout used.
  bool GetLoadedPicture(int package, int number, RichPicture& picture) override {
    return MeasurePicture(package, number, picture);
  }
  void DrawPicture(int, int, int, int, const RECT*) override { ++calls; }
  void DrawText(int, int, const char*, DWORD, int, BYTE, DWORD, BYTE) override { ++calls; }
  void DrawTextPart(int, int, const char*, DWORD, int, int, BYTE, DWORD, BYTE) override { ++calls; }
  void FillRect(int, int, int, int, DWORD) override { ++calls; }
  long calls = 0;
};

class PaneViewer : public IRichTextViewer {
 public:
  void UpdateSize(int, int) override {}
  POINT GetViewerScreenPos() const override { return {10, 400}; }
  void OnDocDestroyed(const CTextContext*) override {}
};

std::vector<std::string> ChatLines() {
  GoodWire wire{};
  // Zeroed first, so that the fields not set below give the same item text in every run.
  wire.id = 1234;
  std::strcpy(wire.name, "青铜长剑");
  wire.quality = 12;
  const std::string item = EncodeChatItemData(reinterpret_cast<const BYTE*>(&wire));
  const std::string samples[] = {
      "小明:大家好，今天一起去打怪吧#301",
      "路人甲:#R红色的字#n和普通的字，还有#1201表情和更多的文字让这一行折到下一行去",
      "商人:出售 " + item + "#i[青铜长剑]#t 价格面议，有意者密我",
      "系统:请到#p村长老人#u村长那里#n#t领取任务奖励#r第二行的内容",
      "abc:plain ascii text that is long enough to wrap around the pane at least once or twice",
      "#G绿色#L蓝色#B青色#K黑色#W白色#b闪烁#u下划线#n结束",
  };
  std::vector<std::string> lines;
  // The modulus must equal the number of samples. 200 lines make 33 full rounds (198 lines), then
  // the first two samples come once more.
  for (int i = 0; i < kLines; ++i) lines.push_back(samples[i % 6]);
  return lines;
}

void InstallServices() {
  ChatAnswers().parseTalkName = [](const char* text, int) {
    const char* colon = std::strchr(text, ':');
    return colon ? std::string(text, static_cast<std::size_t>(colon - text)) : std::string();
  };
  ChatAnswers().getChannelMark = [](int kind) { return 3000 + kind; };
}

void FillPane(CTextContext& pane, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) pane.PushMsg(kPlainMsgKind, line.c_str(), 255, 0, nullptr, -1, 1);
}

void BM_BuildChatPane(benchmark::State& state) {
  CountingRenderer renderer;
  SetRichRenderer(&renderer);
  InstallServices();
  const std::vector<std::string> lines = ChatLines();
  for (auto _ : state) {
    // Made afresh in each iteration, so its construction and destruction are part of the measured
    // time.
    CTextContext pane;
    pane.SizeView(kPaneWidth, kPaneHeight);
    FillPane(pane, lines);
    benchmark::DoNotOptimize(pane.GetHeight());
  }
  state.SetItemsProcessed(state.iterations() * kLines);
  SetRichRenderer(nullptr);
}
BENCHMARK(BM_BuildChatPane);

void BM_RelayoutChatPane(benchmark::State& state) {
  CountingRenderer renderer;
  SetRichRenderer(&renderer);
  InstallServices();
  CTextContext pane;
  pane.SizeView(kPaneWidth, kPaneHeight);
  FillPane(pane, ChatLines());
  int width = kPaneWidth;
  for (auto _ : state) {
    // Flips between 400 and 340, starting with 340, so every iteration is a real change of width.
    width = width == kPaneWidth ? kPaneWidth - 60 : kPaneWidth;
    pane.SizeView(width, kPaneHeight);
    benchmark::DoNotOptimize(pane.GetHeight());
  }
  state.SetItemsProcessed(state.iterations() * kLines);
  SetRichRenderer(nullptr);
}
BENCHMARK(BM_RelayoutChatPane);

void BM_DrawChatPaneFrame(benchmark::State& state) {
  CountingRenderer renderer;
  SetRichRenderer(&renderer);
  InstallServices();
  // Declared before the pane and so destroyed after it: the attached pointer stays valid while the
  // pane is torn down.
  PaneViewer viewer;
  CTextContext pane;
  pane.SizeView(kPaneWidth, kPaneHeight);
  pane.AttatchViewer(&viewer);
  FillPane(pane, ChatLines());
  // Needs the filled pane: the offset is the laid-out height less the visible 180, so a height of
  // 5,000 would give 4,820.
  pane.MoveView(0, pane.GetHeight() - kPaneHeight);
  for (auto _ : state) {
    pane.DrawMe();
    benchmark::DoNotOptimize(renderer.calls);
  }
  // The count runs on over all iterations, so dividing by their number gives the calls of one
  // frame.
  state.counters["draws/frame"] = static_cast<double>(renderer.calls) / static_cast<double>(state.iterations());
  SetRichRenderer(nullptr);
}
BENCHMARK(BM_DrawChatPaneFrame);

}  // namespace

BENCHMARK_MAIN();
