// The body of the server's picture test (message 1302, sub-codes 1 and 2): the first four bytes
// give the size the header claims, the rest is the body.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "quests/ImageIdentifyWnd.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  DWORD claimed = 0;
  std::memcpy(&claimed, data, sizeof claimed);
  CImageIdentifyData picture;
  picture.Init(claimed, data + 4, size - 4);
  if (picture.GetTitle().size() > CImageIdentifyData::kQuestionBytes) std::abort();
  return 0;
}
