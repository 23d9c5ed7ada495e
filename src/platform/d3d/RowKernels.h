// The row loops of the rasterizer's rectangle path: texel fetches into 8-bit ARGB, and the
// per-row modulation and write into a 32-bit target. Each gives exactly the pixels of the
// per-pixel formulas (PixelFormat.h, CRasterizer::WriteColor); they only do the work several
// pixels at a time.
#pragma once

#include <cstdint>

#include "platform/d3d/D3D8.h"

namespace platform::d3d {

// `count` texels of a texture row of `format` from texel `first`, stepping `step` texels, as
// 8-bit ARGB; `table` expands a 16-bit format (null for 32-bit ones). Answers where the
// colours are: `out`, or the row itself when it already holds them in order.
const std::uint32_t* FetchTexels(D3DFORMAT format, const std::uint32_t* table, const BYTE* row, std::int64_t first,
                                 int step, int count, std::uint32_t* out);

// Per-channel modulation of `colors` by `factor` (8-bit ARGB; 0xFFFFFFFF leaves them as they
// are), then the standard blend into `dst`: each channel (source * alpha + dest * (255 -
// alpha)) / 255, rounded. `targetX` is ORed into every result (0xFF000000 for X8R8G8B8).
void BlendRow(const std::uint32_t* colors, int count, std::uint32_t factor, std::uint32_t targetX,
              std::uint32_t* dst);

// BlendRow of `count` A4R4G4B4 texels, read one for one from `texels`: the same pixels as
// FetchTexels then BlendRow, without the row of 8-bit colours between them.
void BlendRow4444(const std::uint16_t* texels, int count, std::uint32_t factor, std::uint32_t targetX,
                  std::uint32_t* dst);

// The same modulation, stored into `dst` without blending.
void CopyRow(const std::uint32_t* colors, int count, std::uint32_t factor, std::uint32_t targetX, std::uint32_t* dst);

// The same modulation, then the multiplying blend (factors ZERO and SRCCOLOR, as the light
// map is laid over the scene): each channel dest * source / 255, rounded.
void MultiplyRow(const std::uint32_t* colors, int count, std::uint32_t factor, std::uint32_t targetX,
                 std::uint32_t* dst);

// The same modulation, then the additive blend (factors ONE and ONE, as lights are drawn
// into the light map): each channel source + dest, held at 255.
void AddRow(const std::uint32_t* colors, int count, std::uint32_t factor, std::uint32_t targetX, std::uint32_t* dst);

// The same modulation, then the screen blend (factors ONE and INVSRCCOLOR, as mist and light
// layers brighten what lies below): each channel (source * 255 + dest * (255 - source)) / 255,
// rounded.
void ScreenRow(const std::uint32_t* colors, int count, std::uint32_t factor, std::uint32_t targetX,
               std::uint32_t* dst);

// The same modulation, then the additive blend weighted by the source's alpha (factors SRCALPHA
// and ONE, as sparks are drawn): each channel min(255, (source * alpha + dest * 255) / 255),
// rounded.
void AddByAlphaRow(const std::uint32_t* colors, int count, std::uint32_t factor, std::uint32_t targetX,
                   std::uint32_t* dst);

// `count` columns of bilinear filtering across one texture row: column k mixes the texels at
// `first[k]` and `second[k]`, the second weighing `rightLanes[4 * k]` out of 256 (each weight
// repeated in four lanes), into four 16-bit lanes per column, blue first, as MixDown reads them.
void FilterAcrossRow(const std::uint32_t* texels, const std::int32_t* first, const std::int32_t* second,
                     const std::uint16_t* rightLanes, int count, std::uint16_t* lanes);

// `count` pixels of bilinear filtering down between two texture rows already filtered across
// (four 16-bit lanes per pixel, blue first, each channel weighed out of 256), the second
// weighing `down` out of 256, as 8-bit ARGB rounded as Filter() rounds.
void MixDown(const std::uint16_t* first, const std::uint16_t* second, std::uint32_t down, int count,
             std::uint32_t* out);

}  // namespace platform::d3d
