// The question block that opens the server's picture test: the question's length and its bytes,
// in a block of the form's fixed size.
#pragma once

#include <cstring>
#include <string>

#include "quests/ImageIdentifyWnd.h"
#include "platform/Types.h"

inline std::string PictureQuestionBlock(const std::string& question) {
  std::string block(CImageIdentifyData::kQuestionBlock, '\0');
  const DWORD length = static_cast<DWORD>(question.size());
  std::memcpy(block.data(), &length, sizeof length);
  std::memcpy(block.data() + 4, question.data(), question.size());
  return block;
}
