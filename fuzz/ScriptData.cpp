// Page scripts from files, the help server and server prompts: parsed and laid out at the
// widths the help windows use and at widths below one character.
#include <string>

#include "ui/ScriptData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CScriptData script;
  script.SetScript(text.c_str());
  for (int width : {340, 175, 114, 5, 0, -3}) script.Format(width);
  return 0;
}
