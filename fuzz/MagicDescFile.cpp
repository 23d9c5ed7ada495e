// The magic description file's bytes, read into the magic and effect tables and looked up.
#include <cstddef>
#include <cstdint>

#include "world/MagicShowControl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CMagicShowControl control;
  if (control.LoadDescBuffer(data, size, "fuzz") == 0) return 0;
  for (int kind = 0; kind <= control.GetMagicCount(); ++kind) {
    const MagicRecord* record = control.GetMagic(kind);
    if (record == nullptr) continue;
    for (const StageNode* node = record->root->child; node != nullptr; node = node->sibling)
      control.GetEffectEntry(static_cast<int>(node->effect));
  }
  return 0;
}
