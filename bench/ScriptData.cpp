// A help page of the largest size a fetch brings (30,719 bytes) with 100 links and 20
// pictures: parsed and laid out at the help browser's page width (budget 2 ms), and laid out
// again at another width (budget 1 ms; the pictures are not measured again).
#include <benchmark/benchmark.h>

#include <string>

#include "ui/ScriptData.h"

namespace {

constexpr std::size_t kPageBytes = 30719;

std::string Page() {
  std::string page = "<option/color:FFFFFF00/height:16>\r\n";
  int links = 0;
  int pictures = 0;
  for (int paragraph = 0; page.size() < kPageBytes; ++paragraph) {
    page += "第" + std::to_string(paragraph) + "段：帮助文字和一些 ascii words that wrap over the line ";
    if (links < 100) {
      page += "<链接" + std::to_string(links) + "/local:help/page" + std::to_string(links) + ".txt>";
      ++links;
    }
    if (pictures < 20 && paragraph % 5 == 0) {
      page += "<p/pic:3," + std::to_string(7500 + pictures) + ",1.5>";
      ++pictures;
    }
    page += "更多的文字让这一段比一行长得多，layout splits it at character boundaries.\r\n";
  }
  page.resize(kPageBytes);
  return page;
}

void BM_ParseAndLayout(benchmark::State& state) {
  const std::string page = Page();
  CScriptData script;
  script.SetSize(340, 16);
  for (auto _ : state) {
    script.SetScript(page.c_str());
    benchmark::DoNotOptimize(script.GetLines().data());
  }
  state.counters["lines"] = static_cast<double>(script.GetLines().size());
  state.counters["budget_ms"] = 2;
}

void BM_Relayout(benchmark::State& state) {
  const std::string page = Page();
  CScriptData script;
  script.SetSize(340, 16);
  script.SetScript(page.c_str());
  int width = 175;
  for (auto _ : state) {
    script.Format(width);
    width = width == 175 ? 340 : 175;
    benchmark::DoNotOptimize(script.GetLines().data());
  }
  state.counters["budget_ms"] = 1;
}

}  // namespace

BENCHMARK(BM_ParseAndLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Relayout)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
