// Conversion between the client's GBK texts and the UTF-8 of the host (window titles,
// clipboard, text input, message boxes, file names). Only the platform layer converts;
// everything above it keeps GBK bytes. Bytes that do not convert are replaced by '?'.
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::string GbkToUtf8(std::string_view gbk);
std::string Utf8ToGbk(std::string_view utf8);

}  // namespace platform
