// A per-character hands-free settings file applied over a small catalogue.
#include <cstddef>
#include <cstdint>

#include "world/XmlAutoPickMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CXmlAutoPickMgr manager;
  manager.LoadXmlText(
      "<r><ItemType Name=\"a\"><Item Name=\"b\" Pick=\"0\"/><Item Name=\"c\" SemiDrug=\"-3\"/></ItemType></r>");
  manager.FillSettings();
  manager.ApplyConfig(data, size);
  manager.BuildConfig();
  return 0;
}
