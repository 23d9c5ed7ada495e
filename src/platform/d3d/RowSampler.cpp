/*
 * Samples runs of a texture row into 8-bit ARGB, bilinearly or texel for texel. Prepare reads the
 * column positions already in columns_, picks a path and empties the caches, so it must run again
 * when texture, table or columns change. Sample then filters pixel by pixel, copies from TexelRow,
 * or mixes two rows from FilterAcross, which reads through TexelRow.
 */
#include "platform/d3d/RowSampler.h"

#include <algorithm>
#include <cstring>

#include "platform/d3d/RowKernels.h"

namespace platform::d3d {
namespace {

// Whole rows are expanded while they hold at most this many texels per column read.
constexpr std::size_t kSparseColumns = 4;

}  // namespace

void CRowSampler::Prepare(const CSoftSurface& texture, const std::uint32_t* table) {
  // Only pointers are kept, so the texture and table must outlive the Sample calls.
  texture_ = &texture;
  table_ = table;
  linear_ = perPixel_ = false;
  low_ = high_ = 0;
  texelRowY_ = -1;
  texelRow_ = nullptr;
  for (Across& row : across_) row.y = -1;
  nextAcross_ = 0;
  firstTexel_.clear();
  secondTexel_.clear();
  rightLanes_.clear();
  if (columns_.empty()) return;
  low_ = high_ = columns_[0].first;
  for (const AxisSample& c : columns_) {
    low_ = std::min({low_, c.first, c.second});
    high_ = std::max({high_, c.first, c.second});
    linear_ = linear_ || c.weight != 0;
  }
  // With 10 columns, a span of 40 texels is still expanded whole; 41 goes pixel by pixel.
  perPixel_ = static_cast<std::size_t>(high_ - low_ + 1) > kSparseColumns * columns_.size();
  if (perPixel_) return;
  firstTexel_.reserve(columns_.size());
  secondTexel_.reserve(columns_.size());
  rightLanes_.reserve(4 * columns_.size());
  for (const AxisSample& c : columns_) {
    firstTexel_.push_back(c.first - low_);
    secondTexel_.push_back(c.second - low_);
    rightLanes_.insert(rightLanes_.end(), 4, static_cast<std::uint16_t>(c.weight));
  }
}

const std::uint32_t* CRowSampler::TexelRow(int y) {
  if (y != texelRowY_) {
    scratch_.resize(static_cast<std::size_t>(high_ - low_ + 1));
    // Index 0 of the result is texel low_; scratch_ stays unused when the texture's own row is
    // returned.
    texelRow_ = FetchTexels(texture_->Format(), table_, texture_->Row(y), low_, 1, high_ - low_ + 1, scratch_.data());
    texelRowY_ = y;
  }
  return texelRow_;
}

const CRowSampler::Across& CRowSampler::FilterAcross(int y) {
  // The row filtered last but one is the one replaced, so the pair a row mixes stays.
  for (int i = 0; i < 2; ++i) {
    if (across_[i].y == y) {
      // After rows 5 and 6 fill slots 0 and 1, finding 6 again points the next slot at 0, so 7
      // replaces 5 and the reference to 6 stays valid.
      nextAcross_ = 1 - i;
      return across_[i];
    }
  }
  Across& row = across_[nextAcross_];
  nextAcross_ = 1 - nextAcross_;
  row.y = y;
  row.lanes.resize(4 * columns_.size());
  FilterAcrossRow(TexelRow(y), firstTexel_.data(), secondTexel_.data(), rightLanes_.data(),
                  static_cast<int>(columns_.size()), row.lanes.data());
  return row;
}

void CRowSampler::Sample(const AxisSample& row, int start, int count, std::uint32_t* out) {
  const AxisSample* column = columns_.data() + start;
  if (perPixel_) {
    for (int k = 0; k < count; ++k) out[k] = Filter(*texture_, table_, column[k], row);
    return;
  }
  if (!linear_ && row.weight == 0) {
    const std::uint32_t* texels = TexelRow(row.first);
    for (int k = 0; k < count; ++k) out[k] = texels[column[k].first - low_];
    return;
  }
  const Across& first = FilterAcross(row.first);
  // At weight 0 row.second is not fetched, and mixing the first row with itself changes nothing.
  const Across& second = row.weight != 0 ? FilterAcross(row.second) : first;
  const std::size_t at = 4 * static_cast<std::size_t>(start);
  MixDown(first.lanes.data() + at, second.lanes.data() + at, row.weight, count, out);
}

}  // namespace platform::d3d
