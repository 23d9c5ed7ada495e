// Fuzz target for the help-service answer reader: byte 0 the result flag, bytes 1-4 the result
// code, bytes 5-8 the size the library reported, the rest the answer area.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "quests/HelpServiceClient.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 9) return 0;
  std::int32_t code = 0;
  std::int32_t reported = 0;
  std::memcpy(&code, data + 1, sizeof code);
  std::memcpy(&reported, data + 5, sizeof reported);
  std::vector<char> area(kHelpAnswerBytes, '\0');
  std::memcpy(area.data(), data + 9, std::min<std::size_t>(size - 9, area.size()));
  const CHelpServiceClient::Answer answer = CHelpServiceClient::MakeAnswer(data[0], code, area.data(), reported);
  constexpr std::size_t kLimit = kHelpAnswerBytes + 32;
  if (answer.first.size() > kLimit || answer.answer.size() > kLimit || answer.linked.size() > kLimit || answer.answer.empty())
    __builtin_trap();
  return 0;
}
