// Helpers of the house window tests: an on-demand window made under a root and created there
// with its opening parameter, and the card data of the catalogue's house messages.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "platform/Types.h"
#include "ui/ControlContainer.h"

namespace housetest {

template <typename Window>
Window* OpenUnder(CControlContainer& root, Window* window, LPARAM param = 0) {
  root.AddControl(window, -1);
  window->SetParam(param);
  EXPECT_TRUE(window->Create(&root, 0));
  return window;
}

// A card-data body: {u16 item index, u16 count} pairs.
inline std::string CardPairs(std::initializer_list<std::pair<int, int>> pairs) {
  std::string body;
  for (const auto& [index, count] : pairs) {
    const WORD words[2] = {static_cast<WORD>(index), static_cast<WORD>(count)};
    body.append(reinterpret_cast<const char*>(words), sizeof words);
  }
  return body;
}

}  // namespace housetest
