#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/d3d/D3D8Hooks.h"
#include "platform/d3d/PixelFormat.h"
#include "platform/d3d/RowKernels.h"

namespace d3dtest {
namespace {

using platform::d3d::SetWideRowLoops;

// Kinds of A4R4G4B4 rows: the all-transparent and all-opaque ones the blend skips or copies,
// text (runs of alpha 0 and 15 with ink in every colour channel) and every alpha.
enum class Texels { kTransparent, kOpaque, kText, kEveryAlpha };

std::vector<std::uint16_t> MakeTexels(Texels kind, std::size_t size) {
  std::vector<std::uint16_t> texels(size);
  std::uint32_t seed = 12345;
  for (std::size_t i = 0; i < size; ++i) {
    seed = seed * 1103515245u + 12345u;
    const auto colour = static_cast<std::uint16_t>((seed >> 8) & 0x0FFF);
    switch (kind) {
      case Texels::kTransparent: texels[i] = colour; break;
      case Texels::kOpaque: texels[i] = static_cast<std::uint16_t>(0xF000 | colour); break;
      case Texels::kText: texels[i] = static_cast<std::uint16_t>((i / 5) % 3 == 1 ? 0xF000 | colour : colour); break;
      case Texels::kEveryAlpha: texels[i] = static_cast<std::uint16_t>(seed >> 12); break;
    }
  }
  return texels;
}

// A target row of varied colours and alphas.
std::vector<std::uint32_t> MakeTarget(std::size_t size) {
  std::vector<std::uint32_t> target(size);
  for (std::size_t i = 0; i < size; ++i) target[i] = static_cast<std::uint32_t>(i * 0x3B1D5F27u + 0x80402010u);
  return target;
}

class RowKernelsTest : public ::testing::Test {
 protected:
  void TearDown() override { SetWideRowLoops(true); }
};

// The one-pass blend of 16-bit texels gives the pixels of the two passes it stands for
// (the texels widened through the format's table, as FetchTexels widens them, then
// BlendRow), with both row loop widths, for rows that
// end inside a register, start at odd texels and pixels, skip, copy or blend, and are
// modulated by a colour, an alpha or both. The buffers are exactly as long as the rows, so a
// loop reading or writing past either end is caught by the address sanitizer.
TEST_F(RowKernelsTest, BlendRow4444MatchesExpandThenBlend) {
  const Texels kinds[] = {Texels::kTransparent, Texels::kOpaque, Texels::kText, Texels::kEveryAlpha};
  const int counts[] = {1, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 32, 33, 47, 300};
  const int offsets[] = {0, 1, 3};
  const std::uint32_t factors[] = {0xFFFFFFFF, 0xFF808080, 0xC080FF40, 0x00FFFFFF};
  const std::uint32_t targetXs[] = {0, 0xFF000000};
  const std::uint32_t* table = platform::d3d::ExpandTable(D3DFMT_A4R4G4B4);
  ASSERT_NE(table, nullptr);
  for (bool wide : {true, false}) {
    SetWideRowLoops(wide);
    for (Texels kind : kinds)
      for (int count : counts)
        for (int offset : offsets)
          for (std::uint32_t factor : factors)
            for (std::uint32_t targetX : targetXs) {
              SCOPED_TRACE(testing::Message() << "wide " << wide << " texels " << static_cast<int>(kind) << " count "
                                              << count << " offset " << offset << " factor " << std::hex << factor
                                              << " targetX " << targetX);
              const auto size = static_cast<std::size_t>(offset + count);
              const std::vector<std::uint16_t> texels = MakeTexels(kind, size);
              std::vector<std::uint32_t> expected = MakeTarget(size), actual = expected;
              std::vector<std::uint32_t> colors(static_cast<std::size_t>(count)), widened;
              for (int k = 0; k < count; ++k) widened.push_back(table[texels[static_cast<std::size_t>(offset + k)]]);
              const std::uint32_t* fetched = platform::d3d::FetchTexels(
                  D3DFMT_A4R4G4B4, table, reinterpret_cast<const BYTE*>(texels.data()), offset, 1, count, colors.data());
              ASSERT_EQ(std::vector<std::uint32_t>(fetched, fetched + count), widened);
              platform::d3d::BlendRow(widened.data(), count, factor, targetX, expected.data() + offset);
              platform::d3d::BlendRow4444(texels.data() + offset, count, factor, targetX, actual.data() + offset);
              ASSERT_EQ(expected, actual);
            }
  }
}

}  // namespace
}  // namespace d3dtest
