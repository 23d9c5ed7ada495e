// Help-script tag files: the imported-help file and the little-tips file read by both managers.
#include <string_view>

#include "quests/AssTipMgr.h"
#include "quests/ImportHelpMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CImportHelpMgr helps;
  helps.InitText(text);
  helps.GetNewBieHelp(1);
  CAssTipMgr tips;
  tips.InitText(text);
  tips.PushAssTip(CAssTipMgr::kSmallTip);
  tips.PushAssTip(CAssTipMgr::kGoodbye);
  return 0;
}
