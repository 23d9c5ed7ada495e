// The project's one file-name check and the GBK character walk it stands on. They depend on
// nothing but the basic types, so that the audio engine, a library of its own, builds them too.
#include <cstring>

#include "core/TextHelpers.h"

int GbkCharSize(const char* p, const char* end) {
  if (end - p < 2) return 1;
  const BYTE lead = static_cast<BYTE>(p[0]);
  const BYTE trail = static_cast<BYTE>(p[1]);
  const bool pair = lead >= 0x81 && lead <= 0xFE && trail >= 0x40 && trail <= 0xFE && trail != 0x7F;
  return pair ? 2 : 1;
}

bool IsSafeFileNamePart(const char* name, std::size_t limit) {
  if (name == nullptr || name[0] == '\0') return false;
  const std::size_t length = strnlen(name, limit);
  if (length >= limit) return false;
  const char* end = name + length;
  for (const char* p = name; p < end;) {
    const int size = GbkCharSize(p, end);
    if (size == 1) {
      const BYTE c = static_cast<BYTE>(*p);
      if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') return false;
      if (c == '.' && p + 1 < end && p[1] == '.') return false;
    }
    p += size;
  }
  return true;
}
