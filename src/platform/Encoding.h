// Conversion between the client's GBK texts and the UTF-8 of the host (window titles,
// clipboard, text input, message boxes, file names). Only the platform layer converts;
// everything above it keeps GBK bytes. Bytes that are not valid in the source encoding are
// replaced by '?'.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// GB18030, a superset of GBK, is read, so every byte string the client holds decodes.
std::string GbkToUtf8(std::string_view gbk);
// Text for the game (typed, pasted, the host's facts): GBK only, as every other player reads
// it; a character GBK lacks is left out.
std::string Utf8ToGbk(std::string_view utf8);
// A name on the disk: GB18030, so that a name with a character GBK lacks still leads back to
// its file through the path resolution.
std::string Utf8ToGbkFileName(std::string_view utf8);

}  // namespace platform
