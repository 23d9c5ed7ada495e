#include "platform/d3d/RowSampler.h"

#include <algorithm>
#include <utility>

#include "platform/d3d/RowKernels.h"

namespace platform::d3d {
namespace {

// Whole rows are expanded while they hold at most this many texels per column read.
constexpr std::size_t kSparseColumns = 4;

std::uint64_t BlueRed(std::uint32_t c) { return (c & 0xFFu) | (std::uint64_t((c >> 16) & 0xFFu) << 32); }
std::uint64_t GreenAlpha(std::uint32_t c) { return ((c >> 8) & 0xFFu) | (std::uint64_t(c >> 24) << 32); }

// The two channels of lanes weighed to 16.16, rounded, at bits 0-7 and 16-23.
std::uint32_t Round(std::uint64_t lanes) {
  lanes += 0x0000800000008000ull;
  return static_cast<std::uint32_t>(((lanes >> 16) & 0xFFu) | ((lanes >> 32) & 0xFF0000u));
}

}  // namespace

CRowSampler::CRowSampler(const CSoftSurface& texture, const std::uint32_t* table, std::vector<AxisSample> columns)
    : texture_(texture), table_(table), columns_(std::move(columns)) {
  if (columns_.empty()) return;
  low_ = high_ = columns_[0].first;
  for (const AxisSample& c : columns_) {
    low_ = std::min({low_, c.first, c.second});
    high_ = std::max({high_, c.first, c.second});
    linear_ = linear_ || c.weight != 0;
  }
  perPixel_ = static_cast<std::size_t>(high_ - low_ + 1) > kSparseColumns * columns_.size();
}

const std::uint32_t* CRowSampler::TexelRow(int y, std::vector<std::uint32_t>& scratch) {
  scratch.resize(static_cast<std::size_t>(high_ - low_ + 1));
  return FetchTexels(texture_.Format(), table_, texture_.Row(y), low_, 1, high_ - low_ + 1, scratch.data());
}

void CRowSampler::MixRows(const AxisSample& row) {
  const std::uint32_t* second = TexelRow(row.second, secondScratch_);
  const std::uint64_t down = row.weight, up = 256 - down;
  mixed_.resize(static_cast<std::size_t>(high_ - low_ + 1));
  for (std::size_t t = 0; t < mixed_.size(); ++t) {
    mixed_[t] = Mixed{BlueRed(first_[t]) * up + BlueRed(second[t]) * down,
                      GreenAlpha(first_[t]) * up + GreenAlpha(second[t]) * down};
  }
}

void CRowSampler::Sample(const AxisSample& row, int start, int count, std::uint32_t* out) {
  const AxisSample* column = columns_.data() + start;
  if (perPixel_) {
    for (int k = 0; k < count; ++k) out[k] = Filter(texture_, table_, column[k], row);
    return;
  }
  const bool mixedRow = linear_ || row.weight != 0;
  if (row.first != current_.first || row.second != current_.second || row.weight != current_.weight) {
    first_ = TexelRow(row.first, firstScratch_);
    if (mixedRow) MixRows(row);
    current_ = row;
  }
  if (!mixedRow) {
    for (int k = 0; k < count; ++k) out[k] = first_[column[k].first - low_];
    return;
  }
  for (int k = 0; k < count; ++k) {
    const Mixed& a = mixed_[static_cast<std::size_t>(column[k].first - low_)];
    const Mixed& b = mixed_[static_cast<std::size_t>(column[k].second - low_)];
    const std::uint64_t right = column[k].weight, left = 256 - right;
    out[k] = Round(a.rb * left + b.rb * right) | (Round(a.ag * left + b.ag * right) << 8);
  }
}

}  // namespace platform::d3d
