// What the player typed into a chat line, as it goes out: a '#' typed is text, never a code, so
// it goes out doubled and other players receive no forged colours, links or item records. The
// second byte of a GBK pair is copied as it is, even when it is a '#'. Both chat lines, the
// panel's and the pop-out window's, send their typed text this way.
#pragma once

#include <string>
#include <string_view>

// Appends one typed byte; `trail` carries whether the next byte is the second of a pair.
inline void AppendTypedChatByte(std::string& out, char byte, bool& trail) {
  if (!trail && byte == '#') out += '#';
  out += byte;
  trail = !trail && static_cast<unsigned char>(byte) >= 0x80;
}

inline std::string TypedChatText(std::string_view typed) {
  std::string out;
  out.reserve(typed.size());
  bool trail = false;
  for (const char byte : typed) AppendTypedChatByte(out, byte, trail);
  return out;
}
