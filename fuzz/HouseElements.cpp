// The house element file: chunks and element bodies of any size and content, then every
// element's lookups (variants, parts, base point, box) over what was loaded.
#include <cstddef>
#include <cstdint>

#include "housing/HEMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CHEMgr manager;
  manager.LoadBytes(data, size, "fuzz");
  int counts[3] = {};
  for (const auto& element : manager.Elements()) {
    if (manager.Find(element->m_id) == nullptr) __builtin_trap();
    manager.VariantFor(*element, 2);
    manager.FindHE(*element, -1);
    manager.CountByOrientation(*element, counts);
    manager.GetBBox(*element, CHEMgr::kBasePointMode);
    for (std::size_t i = 0; i < CHEMgr::SupportCount(*element); ++i) CHEMgr::Support(*element, i);
    const CHEMask& mask = element->m_mask;
    if (mask.cells.size() != static_cast<std::size_t>(mask.Width()) * static_cast<std::size_t>(mask.Height()) &&
        !mask.cells.empty())
      __builtin_trap();
  }
  return 0;
}
