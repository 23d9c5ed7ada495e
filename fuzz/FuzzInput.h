// Helpers for targets that take several texts per input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Calls `use` with every text of the input between zero bytes, empty ones included, each as a
// string that ends with a zero byte.
template <typename Use>
void ForEachZeroSeparated(const std::uint8_t* data, std::size_t size, Use use) {
  std::size_t start = 0;
  for (std::size_t i = 0; i <= size; ++i) {
    if (i == size || data[i] == 0) {
      use(std::string(reinterpret_cast<const char*>(data) + start, i - start));
      start = i + 1;
    }
  }
}
