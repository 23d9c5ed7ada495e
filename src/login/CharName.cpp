#include "login/CharName.h"

#include <algorithm>
#include <array>

#include "core/TextHelpers.h"
#include "core/Trace.h"

namespace {

bool IsNameAscii(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

bool OneOf(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

// Every byte is a name character or belongs to a complete GBK pair.
bool HasOnlyNameCharacters(std::string_view name) {
  const char* p = name.data();
  const char* end = p + name.size();
  while (p < end) {
    if (GbkCharSize(p, end) == 2) {
      p += 2;
    } else if (IsNameAscii(static_cast<unsigned char>(*p))) {
      ++p;
    } else {
      return false;
    }
  }
  return true;
}

// Whether a word starts at a character boundary of the name.
bool ContainsWord(std::string_view name, std::string_view word) {
  const char* end = name.data() + name.size();
  for (const char* p = name.data(); p < end; p += GbkCharSize(p, end)) {
    if (std::string_view(p, static_cast<std::size_t>(end - p)).starts_with(word)) return true;
  }
  return false;
}

NameRule FormRule(std::string_view name) {
  if (!HasOnlyNameCharacters(name)) return kNameCharacters;
  if (OneOf(name[0], "gG") && OneOf(name[1], "DMdm")) return kNameMasterPrefix;
  if (OneOf(name[0], "Vv") && OneOf(name[1], "Rr") && OneOf(name[2], "Gg") && OneOf(name[3], "DMdm"))
    return kNameStaffPrefix;
  return kNameAccepted;
}

constexpr std::array<std::string_view, 4> kReservedWords = {"GM", "gm", "客服", "zu帮助"};

}  // namespace

NameRule InvalidName(std::string_view name, bool staffAccount) {
  TRACE_SCOPE("InvalidName");
  if (name.empty()) return kNameEmpty;
  if (name.size() < kNameMinBytes || name.size() > kNameMaxBytes) return kNameLength;
  const NameRule form = FormRule(name);
  // A name that would shift the fields of the creation request is refused to everyone.
  if (form != kNameAccepted) return staffAccount && IsRequestField(name) ? kNameAccepted : form;
  const bool reserved = std::any_of(kReservedWords.begin(), kReservedWords.end(),
                                    [name](std::string_view word) { return ContainsWord(name, word); });
  return reserved ? kNameReservedWord : kNameAccepted;
}
