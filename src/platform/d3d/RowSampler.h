// The texel colours of a rectangle row by row: every column keeps its sample point for the
// whole rectangle and every row has one, so a row of output takes its texels from one or two
// texture rows. Bilinear filtering is done first across, once per texture row (kept while
// later output rows read the same one, as they do where a texture is magnified), then down,
// between two such filtered rows, several pixels at a time. The colours are exactly those of
// Filter() on each pixel: the weights of the four texels are products of the two axes'
// weights, so both orders give the same sums. One sampler serves rectangle after rectangle and
// keeps its buffers between them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/d3d/Rasterizer.h"

namespace platform::d3d {

class CRowSampler {
 public:
  // Starts a rectangle on `texture`: `columnAt(k)` is the sample point of column k of `count`;
  // `table` expands a 16-bit texture format.
  template <class ColumnAt>
  void Begin(const CSoftSurface& texture, const std::uint32_t* table, int count, ColumnAt columnAt) {
    columns_.clear();
    for (int k = 0; k < count; ++k) columns_.push_back(columnAt(k));
    Prepare(texture, table);
  }

  // The colours of `count` columns from column `start` at the row sample point `row`.
  void Sample(const AxisSample& row, int start, int count, std::uint32_t* out);

 private:
  // A texture row filtered across at every column: 16-bit lanes of blue, green, red and alpha
  // per column, each the channel weighed out of 256.
  struct Across {
    int y = -1;
    std::vector<std::uint16_t> lanes;
  };
  void Prepare(const CSoftSurface& texture, const std::uint32_t* table);
  const std::uint32_t* TexelRow(int y);
  const Across& FilterAcross(int y);

  const CSoftSurface* texture_ = nullptr;
  const std::uint32_t* table_ = nullptr;
  std::vector<AxisSample> columns_;
  // The columns' two texels from texel low_, and the second's weight in four lanes.
  std::vector<std::int32_t> firstTexel_, secondTexel_;
  std::vector<std::uint16_t> rightLanes_;
  bool linear_ = false;     // some column falls between texels
  bool perPixel_ = false;   // the columns are too sparse for whole rows to pay
  int low_ = 0, high_ = 0;  // the texel columns read
  std::vector<std::uint32_t> scratch_;
  int texelRowY_ = -1;
  const std::uint32_t* texelRow_ = nullptr;  // texels low_..high_ of texture row texelRowY_
  Across across_[2];                         // the two texture rows filtered last
  int nextAcross_ = 0;                       // which of them the next row replaces
};

}  // namespace platform::d3d
