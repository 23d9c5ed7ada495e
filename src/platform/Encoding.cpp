#include "platform/Encoding.h"

#include <iconv.h>

#include <cerrno>

namespace platform {
namespace {

// The length of the well-formed UTF-8 character at the start of [p, p + left), or 0.
size_t Utf8CharLength(const char* p, size_t left) {
  const auto lead = static_cast<unsigned char>(p[0]);
  const size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
  if (length == 0 || length > left) return 0;
  for (size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(p[i]) & 0xC0) != 0x80) return 0;
  return length;
}

enum class Unconvertible { kMark, kLeaveOut };

// `unconvertible` says what becomes of a well-formed UTF-8 character that the target lacks;
// malformed bytes always become '?'.
std::string Convert(std::string_view in, const char* to, const char* from,
                    Unconvertible unconvertible = Unconvertible::kMark) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
  std::string out;
  out.resize(in.size() * 4 + 4);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char* dst = out.data();
  size_t dstLeft = out.size();
  while (srcLeft > 0) {
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) {
      const size_t used = static_cast<size_t>(dst - out.data());
      out.resize(out.size() * 2);
      dst = out.data() + used;
      dstLeft = out.size() - used;
      continue;
    }
    if (unconvertible == Unconvertible::kLeaveOut) {
      if (const size_t length = Utf8CharLength(src, srcLeft); length != 0) {
        src += length;
        srcLeft -= length;
        continue;
      }
    }
    // An invalid or truncated sequence: emit '?' and step over one byte.
    if (dstLeft == 0) {
      const size_t used = static_cast<size_t>(dst - out.data());
      out.resize(out.size() * 2);
      dst = out.data() + used;
      dstLeft = out.size() - used;
    }
    *dst++ = '?';
    --dstLeft;
    ++src;
    --srcLeft;
  }
  out.resize(static_cast<size_t>(dst - out.data()));
  iconv_close(cd);
  return out;
}

}  // namespace

std::string GbkToUtf8(std::string_view gbk) { return Convert(gbk, "UTF-8", "GB18030"); }
std::string Utf8ToGbk(std::string_view utf8) { return Convert(utf8, "GBK", "UTF-8", Unconvertible::kLeaveOut); }
std::string Utf8ToGbkFileName(std::string_view utf8) { return Convert(utf8, "GB18030", "UTF-8"); }

}  // namespace platform
