// Task-trace entries as the trace lists take them: the input's zero-separated texts in pairs of
// name and content, merged into a list twice (the second time half of them), then cleared.
#include <string>
#include <utility>
#include <vector>

#include "FuzzInput.h"
#include "hud/TraceList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> texts;
  ForEachZeroSeparated(data, size, [&texts](const std::string& text) { texts.push_back(text); });
  CTraceList::Entries entries;
  for (std::size_t i = 0; i + 1 < texts.size(); i += 2) entries.emplace_back(texts[i], texts[i + 1]);
  CTraceList list("任务追踪");
  list.Update(entries);
  entries.resize(entries.size() / 2);
  list.Update(entries);
  list.GetRoot().Layout(0, 0);
  list.Clear();
  return 0;
}
