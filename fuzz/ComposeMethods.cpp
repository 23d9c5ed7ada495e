// The compose methods of a recipe answer (the body of message 1092) and the viewer's texts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "items/QueryResourceRecvWnd.h"

// Reads the same bytes twice: first by stepping GetMethod through them, then in one
// ParseComposeMethods call whose result also feeds ViewerTexts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* body = reinterpret_cast<const char*>(data);
  using Method = CQueryResourceRecvWnd::tagComposeMethod;
  std::size_t used = 0;
  while (used < size) {
    Method method;
    const std::size_t taken = method.GetMethod(body + used, size - used);
    // Zero would leave the loop at the same offset forever; more than the remainder would claim
    // bytes beyond the input.
    if (taken == 0 || taken > size - used) std::abort();
    used += taken;
  }
  const auto methods = CQueryResourceRecvWnd::ParseComposeMethods(body, size);
  std::size_t fieldBytes = 0;
  for (const Method& method : methods) {
    if (method.fields == 0 && !method.finished) std::abort();
    fieldBytes += method.skill.first.size() + method.skill.second.size();
  }
  // Each skill text byte must come from its own input byte, so the sum cannot pass size.
  if (fieldBytes > size) std::abort();
  CQueryResourceRecvWnd::ViewerTexts(methods);
  return 0;
}
