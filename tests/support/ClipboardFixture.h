// Reading the clipboard in tests: the CF_TEXT bytes up to the first zero or the block's end,
// "" when it holds no text, "<not opened>" while another thread has it open.
#pragma once

#include <string>

std::string ClipboardText();
