// A small random generator of the tests' own, so that a seed draws the same numbers on every
// machine and library.
#pragma once

#include <cstdint>

namespace seededrandom {

class Lcg {
 public:
  explicit Lcg(std::uint32_t seed) : m_state(seed) {}
  // A number in [0, n).
  int Below(int n) {
    m_state = m_state * 1664525u + 1013904223u;
    return static_cast<int>((m_state >> 8) % static_cast<std::uint32_t>(n));
  }

 private:
  std::uint32_t m_state;
};

}  // namespace seededrandom
