// Typed character names against a plain restatement of the name rules: the first input byte
// picks the staff exemption (which never covers a name that would shift the request's fields),
// the rest is the name.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "login/CharName.h"

namespace {

bool Pair(unsigned char lead, unsigned char trail) {
  return lead >= 0x81 && lead <= 0xFE && trail >= 0x40 && trail <= 0xFE && trail != 0x7F;
}

int Reference(const std::string& name, bool staff) {
  if (name.empty()) return 1;
  if (name.size() < 4 || name.size() > 14) return 2;
  std::vector<std::size_t> starts;  // where each character begins
  bool bad = false;
  bool shiftsFields = false;  // '/' or a control byte: refused to staff accounts too
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    starts.push_back(i);
    if (i + 1 < name.size() && Pair(c, static_cast<unsigned char>(name[i + 1]))) {
      ++i;
    } else if (c >= 0x80 || !(std::isalnum(c) || c == '_')) {
      bad = true;
      shiftsFields = shiftsFields || c < 0x20 || c == 0x7F || c == '/';
    }
  }
  const auto lower = [&](std::size_t i) { return std::tolower(static_cast<unsigned char>(name[i])); };
  int rule = 0;
  if (bad) {
    rule = 3;
  } else if (lower(0) == 'g' && (lower(1) == 'd' || lower(1) == 'm')) {
    rule = 4;
  } else if (lower(0) == 'v' && lower(1) == 'r' && lower(2) == 'g' && (lower(3) == 'd' || lower(3) == 'm')) {
    rule = 5;
  }
  if (rule != 0) return staff && !shiftsFields ? 0 : rule;
  for (std::size_t start : starts) {
    for (const char* word : {"GM", "gm", "客服", "zu帮助"}) {
      if (name.compare(start, std::string(word).size(), word) == 0) return 6;
    }
  }
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool staff = (data[0] & 1) != 0;
  const std::string name(reinterpret_cast<const char*>(data + 1), size - 1);
  if (static_cast<int>(InvalidName(name, staff)) != Reference(name, staff)) std::abort();
  return 0;
}
