// The texel colours of a rectangle row by row: every column keeps its sample point for the
// whole rectangle and every row has one, so a row of output takes its texels from one or two
// texture rows. Those rows are expanded once (and kept while the next output row reads the
// same ones); bilinear filtering is done first down, between the two texture rows, then
// across. The colours are exactly those of Filter() on each pixel: the weights of the four
// texels are products of the two axes' weights, so both orders give the same sums.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/d3d/Rasterizer.h"

namespace platform::d3d {

class CRowSampler {
 public:
  // `columns` are the sample points of the columns; `table` expands a 16-bit texture format.
  CRowSampler(const CSoftSurface& texture, const std::uint32_t* table, std::vector<AxisSample> columns);

  // The colours of `count` columns from column `start` at the row sample point `row`.
  void Sample(const AxisSample& row, int start, int count, std::uint32_t* out);

 private:
  // Lanes of 8-bit channels weighed in 16.16 fixed point: blue and red, green and alpha.
  struct Mixed {
    std::uint64_t rb, ag;
  };
  const std::uint32_t* TexelRow(int y, std::vector<std::uint32_t>& scratch);
  void MixRows(const AxisSample& row);

  const CSoftSurface& texture_;
  const std::uint32_t* table_;
  std::vector<AxisSample> columns_;
  bool linear_ = false;     // some column or row falls between texels
  bool perPixel_ = false;   // the columns are too sparse for whole rows to pay
  int low_ = 0, high_ = 0;  // the texel columns read
  AxisSample current_{-1, -1, 0};
  std::vector<std::uint32_t> firstScratch_, secondScratch_;
  const std::uint32_t* first_ = nullptr;  // texels low_..high_ of the current row's first texture row
  std::vector<Mixed> mixed_;              // ... filtered down between its two texture rows
};

}  // namespace platform::d3d
