// Rectangles: two triangles that form an axis-aligned rectangle, with one colour and a
// texture that depends on x alone along u and on y alone along v, are drawn row by row
// without edge tests or per-pixel interpolation. Texture coordinates come from one formula
// per column and per row, so every row-wise shortcut below (texel-for-texel fetches, the
// row loops for the common stage and blend set-ups) gives the same pixels as the per-pixel
// combination it replaces. Everything else is left to the triangle rasterizer.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>

#include "platform/d3d/PixelFormat.h"
#include "platform/d3d/Rasterizer.h"
#include "platform/d3d/RowKernels.h"
#include "platform/d3d/RowSampler.h"

namespace platform::d3d {

struct CRasterizer::Rect {
  int x0, x1, y0, y1;          // covered pixels, end exclusive
  double left, right;          // edges in pixels
  double top, bottom;
  double u0, u1, v0, v1;       // texture coordinates at the edges
  std::uint32_t diffuse;

  double U(int x) const { return u0 + (x - left) * (u1 - u0) / (right - left); }
  double V(int y) const { return v0 + (y - top) * (v1 - v0) / (bottom - top); }
};

namespace {

// How a row loop writes into the target; kNone leaves the blend to WriteColor.
enum class RowBlend { kNone, kCopy, kOver, kMultiply, kAdd, kAddByAlpha, kScreen };

bool IsTextureArg(DWORD arg) { return arg == D3DTA_TEXTURE; }
bool IsDiffuseArg(DWORD arg) { return arg == D3DTA_DIFFUSE || arg == D3DTA_CURRENT; }

// Texture-by-diffuse modulation or texture selection: the set-ups done row by row.
bool SimpleOp(DWORD op, DWORD arg1, DWORD arg2) {
  switch (op) {
    case D3DTOP_MODULATE:
      return (IsTextureArg(arg1) && IsDiffuseArg(arg2)) || (IsDiffuseArg(arg1) && IsTextureArg(arg2));
    case D3DTOP_SELECTARG1: return IsTextureArg(arg1);
    case D3DTOP_SELECTARG2: return IsTextureArg(arg2);
    default: return false;
  }
}

// The texel of the first pixel along an axis whose slope is one texel per pixel (either
// way), when the pixels fall on whole texels and stay inside the texture; `coordinate` gives
// the texture coordinate of a pixel.
struct AxisMap {
  std::int64_t first = 0;
  int step = 0;
  bool ok = false;
};

template <class Coordinate>
AxisMap MapAxis(const Coordinate& coordinate, int firstPixel, int lastPixel, int size, bool linear) {
  AxisMap map;
  const auto position = [&](int pixel) { return ToFixed(coordinate(pixel) * size - (linear ? 0.5 : 0.0)); };
  const std::int64_t p0 = position(firstPixel), p1 = position(lastPixel);
  if (linear && ((p0 & 255) != 0 || (p1 & 255) != 0)) return map;
  const std::int64_t last = p1 >> 8;
  map.first = p0 >> 8;
  map.step = last >= map.first ? 1 : -1;
  const std::int64_t span = lastPixel - firstPixel;
  if (span > 0 && (last - map.first) * map.step != span) return map;
  if (span > 0) {
    // Both ends exact and the slope exactly one texel per pixel: every pixel between is too.
    const std::int64_t mid = position(firstPixel + static_cast<int>(span / 2)) >> 8;
    if (mid - map.first != map.step * (span / 2)) return map;
  }
  map.ok = std::min(map.first, last) >= 0 && std::max(map.first, last) < size;
  return map;
}

}  // namespace

bool CRasterizer::TryRectangle(const TLVertex* first[3], const TLVertex* second[3]) {
  const TLVertex* all[6] = {first[0], first[1], first[2], second[0], second[1], second[2]};
  for (const TLVertex* v : all) {
    if (!std::isfinite(v->x) || !std::isfinite(v->y) || std::fabs(v->x) > kGuardBand || std::fabs(v->y) > kGuardBand)
      return false;
    if (!std::isfinite(v->u) || !std::isfinite(v->v)) return false;
    if (v->diffuse != all[0]->diffuse || v->rhw != all[0]->rhw || !(v->rhw > 0.0f)) return false;
  }
  // Both triangles must be drawn, and together cover the rectangle of their corners.
  std::int64_t crosses[2];
  for (int t = 0; t < 2; ++t) {
    const TLVertex* const* tri = t == 0 ? first : second;
    std::int64_t X[3], Y[3];
    for (int i = 0; i < 3; ++i) {
      X[i] = ToFixed(tri[i]->x);
      Y[i] = ToFixed(tri[i]->y);
    }
    crosses[t] = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
    if (crosses[t] == 0) return false;
    if ((crosses[t] > 0 && pipe_.cullMode == D3DCULL_CW) || (crosses[t] < 0 && pipe_.cullMode == D3DCULL_CCW))
      return false;
  }
  std::int64_t xs[2] = {ToFixed(all[0]->x), 0}, ys[2] = {ToFixed(all[0]->y), 0};
  bool haveX = false, haveY = false;
  for (const TLVertex* v : all) {
    const std::int64_t x = ToFixed(v->x), y = ToFixed(v->y);
    if (x != xs[0]) {
      if (haveX && x != xs[1]) return false;
      xs[1] = x;
      haveX = true;
    }
    if (y != ys[0]) {
      if (haveY && y != ys[1]) return false;
      ys[1] = y;
      haveY = true;
    }
  }
  if (!haveX || !haveY) return false;
  // Each triangle spans half the rectangle: its area is exactly half of the whole...
  const std::int64_t whole = (xs[1] - xs[0]) * (ys[1] - ys[0]);
  if (std::llabs(crosses[0]) != std::llabs(whole) || std::llabs(crosses[1]) != std::llabs(whole)) return false;
  // ...and the two halves meet along the diagonal.
  const TLVertex* shared[3] = {};
  int sharedCount = 0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (first[i]->x == second[j]->x && first[i]->y == second[j]->y && sharedCount < 3) shared[sharedCount++] = first[i];
  if (sharedCount != 2 || shared[0]->x == shared[1]->x || shared[0]->y == shared[1]->y) return false;

  // The texture must depend on x alone along u and on y alone along v.
  float uAt[2], vAt[2];
  for (int side = 0; side < 2; ++side) {
    const TLVertex* ux = nullptr;
    const TLVertex* vy = nullptr;
    for (const TLVertex* v : all) {
      if (ToFixed(v->x) == xs[side]) {
        if (ux && ux->u != v->u) return false;
        ux = v;
      }
      if (ToFixed(v->y) == ys[side]) {
        if (vy && vy->v != v->v) return false;
        vy = v;
      }
    }
    uAt[side] = ux->u;
    vAt[side] = vy->v;
  }
  if (xs[0] > xs[1]) {
    std::swap(xs[0], xs[1]);
    std::swap(uAt[0], uAt[1]);
  }
  if (ys[0] > ys[1]) {
    std::swap(ys[0], ys[1]);
    std::swap(vAt[0], vAt[1]);
  }
  Rect rect{};
  rect.x0 = static_cast<int>(std::max<std::int64_t>(pipe_.clip.left, (xs[0] + 255) >> 8));
  rect.x1 = static_cast<int>(std::min<std::int64_t>(pipe_.clip.right, (xs[1] + 255) >> 8));
  rect.y0 = static_cast<int>(std::max<std::int64_t>(pipe_.clip.top, (ys[0] + 255) >> 8));
  rect.y1 = static_cast<int>(std::min<std::int64_t>(pipe_.clip.bottom, (ys[1] + 255) >> 8));
  rect.left = xs[0] / 256.0;
  rect.right = xs[1] / 256.0;
  rect.top = ys[0] / 256.0;
  rect.bottom = ys[1] / 256.0;
  rect.u0 = uAt[0];
  rect.u1 = uAt[1];
  rect.v0 = vAt[0];
  rect.v1 = vAt[1];
  rect.diffuse = all[0]->diffuse;
  if (rect.x0 < rect.x1 && rect.y0 < rect.y1) DrawRectangle(rect);
  return true;
}

bool CRasterizer::FetchesWholeTexels(const Rect& rect, bool minify, AxisTexels* across, AxisTexels* down) const {
  const StageConfig& st = pipe_.stages[0];
  const bool linear = (minify ? st.minFilter : st.magFilter) == D3DTEXF_LINEAR;
  const double slopeX = (rect.u1 - rect.u0) / (rect.right - rect.left) * st.texture->Width();
  const double slopeY = (rect.v1 - rect.v0) / (rect.bottom - rect.top) * st.texture->Height();
  if (std::fabs(std::fabs(slopeX) - 1.0) > 1e-9 || std::fabs(std::fabs(slopeY) - 1.0) > 1e-9) return false;
  const AxisMap mx = MapAxis([&](int x) { return rect.U(x); }, rect.x0, rect.x1 - 1, st.texture->Width(), linear);
  const AxisMap my = MapAxis([&](int y) { return rect.V(y); }, rect.y0, rect.y1 - 1, st.texture->Height(), linear);
  *across = AxisTexels{mx.first, mx.step};
  *down = AxisTexels{my.first, my.step};
  return pipe_.fastPath && mx.ok && my.ok;
}

void CRasterizer::DrawRectangle(const Rect& rect) {
  bool minify[kMaxStages] = {};
  for (int s = 0; s < pipe_.stageCount; ++s) {
    const CSoftSurface* t = pipe_.stages[s].texture;
    if (!t) continue;
    const double dudx = (rect.u1 - rect.u0) / (rect.right - rect.left) * t->Width();
    const double dvdy = (rect.v1 - rect.v0) / (rect.bottom - rect.top) * t->Height();
    minify[s] = std::max(dudx * dudx, dvdy * dvdy) > 1.0 + 1e-9;
  }
  const StageConfig& st = pipe_.stages[0];
  const bool simple = pipe_.stageCount == 1 && sampled_[0] && SimpleOp(st.colorOp, st.colorArg1, st.colorArg2) &&
                      SimpleOp(st.alphaOp, st.alphaArg1, st.alphaArg2);
  const D3DFORMAT targetFormat = pipe_.target->Format();
  // The blends with a row loop: none, the standard one, the multiplying one that lays the
  // light map over the scene, the additive ones that draw lights and sparks and the screen
  // that brightens what lies below.
  const auto blendIs = [&](DWORD src, DWORD dest) { return pipe_.srcBlend == src && pipe_.destBlend == dest; };
  const RowBlend rowBlend = !pipe_.blend                                        ? RowBlend::kCopy
                            : blendIs(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA) ? RowBlend::kOver
                            : blendIs(D3DBLEND_ZERO, D3DBLEND_SRCCOLOR)        ? RowBlend::kMultiply
                            : blendIs(D3DBLEND_ONE, D3DBLEND_ONE)              ? RowBlend::kAdd
                            : blendIs(D3DBLEND_SRCALPHA, D3DBLEND_ONE)         ? RowBlend::kAddByAlpha
                            : blendIs(D3DBLEND_ONE, D3DBLEND_INVSRCCOLOR)      ? RowBlend::kScreen
                                                                               : RowBlend::kNone;
  const bool rowWrite = (targetFormat == D3DFMT_A8R8G8B8 || targetFormat == D3DFMT_X8R8G8B8) && !pipe_.alphaTest &&
                        rowBlend != RowBlend::kNone;
  const std::uint32_t targetX = targetFormat == D3DFMT_X8R8G8B8 ? 0xFF000000u : 0u;

  AxisTexels across{}, down{};
  const bool wholeTexels = simple && FetchesWholeTexels(rect, minify[0], &across, &down);
  const CSoftSurface* texture = st.texture;
  // Modulation by the diffuse colour, as a factor per channel (255 where nothing changes).
  const std::uint32_t d = rect.diffuse;
  const std::uint32_t factor = (st.colorOp == D3DTOP_MODULATE ? d & 0x00FFFFFFu : 0x00FFFFFFu) |
                               (st.alphaOp == D3DTOP_MODULATE ? d & 0xFF000000u : 0xFF000000u);

  // Sample points of the columns, the same for every row.
  const bool sampled = simple && !wholeTexels;
  const bool linear = texture && (minify[0] ? st.minFilter : st.magFilter) == D3DTEXF_LINEAR;
  if (sampled) {
    sampler_.Begin(*texture, tables_[0], rect.x1 - rect.x0,
                   [&](int k) { return SampleAxis(rect.U(rect.x0 + k), texture->Width(), st.addressU, linear); });
  }

  // Text and interface images: 16-bit texels read one for one and laid over the target in
  // one pass per row.
  const bool blend4444 = wholeTexels && rowWrite && rowBlend == RowBlend::kOver &&
                         texture->Format() == D3DFMT_A4R4G4B4 && across.step == 1;

  constexpr int kChunk = 256;
  std::uint32_t colors[kChunk];
  for (int y = rect.y0; y < rect.y1; ++y) {
    // Rows read texel for texel need no texture coordinate.
    const double v = wholeTexels ? 0.0 : rect.V(y);
    const AxisSample row = sampled ? SampleAxis(v, texture->Height(), st.addressV, linear) : AxisSample{};
    const BYTE* src = wholeTexels ? texture->Row(static_cast<int>(down.first + std::int64_t(down.step) * (y - rect.y0)))
                                  : nullptr;
    if (blend4444) {
      BlendRow4444(reinterpret_cast<const std::uint16_t*>(src) + across.first, rect.x1 - rect.x0, factor, targetX,
                   reinterpret_cast<std::uint32_t*>(pipe_.target->Row(y)) + rect.x0);
      continue;
    }
    for (int start = rect.x0; start < rect.x1; start += kChunk) {
      const int count = std::min(kChunk, rect.x1 - start);
      if (!simple) {
        for (int k = 0; k < count; ++k)
          WriteColor(start + k, y, Combine(Fragment{d, rect.U(start + k), v}, minify));
        continue;
      }
      const std::uint32_t* texels = colors;
      if (wholeTexels) {
        texels = FetchTexels(texture->Format(), tables_[0], src, across.first + std::int64_t(across.step) * (start - rect.x0),
                             across.step, count, colors);
      } else {
        sampler_.Sample(row, start - rect.x0, count, colors);
      }
      if (!rowWrite) {
        CopyRow(texels, count, factor, 0, colors);
        for (int k = 0; k < count; ++k) WriteColor(start + k, y, colors[k]);
        continue;
      }
      auto* dst = reinterpret_cast<std::uint32_t*>(pipe_.target->Row(y)) + start;
      switch (rowBlend) {
        case RowBlend::kCopy: CopyRow(texels, count, factor, targetX, dst); break;
        case RowBlend::kOver: BlendRow(texels, count, factor, targetX, dst); break;
        case RowBlend::kMultiply: MultiplyRow(texels, count, factor, targetX, dst); break;
        case RowBlend::kAdd: AddRow(texels, count, factor, targetX, dst); break;
        case RowBlend::kAddByAlpha: AddByAlphaRow(texels, count, factor, targetX, dst); break;
        case RowBlend::kScreen: ScreenRow(texels, count, factor, targetX, dst); break;
        case RowBlend::kNone: break;
      }
    }
  }
}

void CRasterizer::DrawTrianglePair(const TLVertex* first[3], const TLVertex* second[3]) {
  if (TryRectangle(first, second)) return;
  DrawTriangle(*first[0], *first[1], *first[2]);
  DrawTriangle(*second[0], *second[1], *second[2]);
}

}  // namespace platform::d3d
