// The text of the web authentication page: the result is read between its last brackets.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "login/WebWnds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string page(reinterpret_cast<const char*>(data), size);
  CAuthenRequestWnd status;
  status.OnCallbackDocComplete(page.c_str());  // the page's text ends at its first zero byte
  const std::string& result = status.GetResult();
  if (!result.empty() && page.find("[" + result + "]") == std::string::npos) std::abort();
  if (result.empty() != (status.GetResultDue() == 0)) std::abort();
  return 0;
}
