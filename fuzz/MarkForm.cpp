// The body of the server's multiple-choice question (message 1099).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "quests/MarkWnd.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const MarkFormText text = ParseMarkForm(reinterpret_cast<const char*>(data), static_cast<int>(size));
  // The parsed texts together may not outgrow the body: from 10 bytes, lengths 4, 3, 2 and 2 make
  // 11 and abort.
  std::size_t bytes = text.title.size() + text.description.size();
  for (const std::string& option : text.options) bytes += option.size();
  if (bytes > size) std::abort();
  return 0;
}
