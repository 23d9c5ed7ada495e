// Quiz messages (401) as the open quiz window reads them: questions with five texts, the top
// list, answer results and item kinds. Texts end within the body and names within their 16
// bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "events/WanrenDatiWnd.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CWanrenDatiWnd window;
  window.ParseData(reinterpret_cast<const char*>(data), size);
  for (int n = 0; n < 5; ++n) Check(window.GetText(n).size() <= size);
  for (int row = 0; row < CWanrenDatiWnd::kTopRows; ++row)
    Check(window.GetTopRow(row).name.size() <= CWanrenDatiWnd::kNameBytes);
  return 0;
}
