// The software rasterizer behind the device: pre-transformed vertices with a diffuse colour
// and one texture coordinate, drawn into a surface under a snapshot of the device's states.
// Pixel centres lie on integer coordinates and triangles follow the top-left fill rule, so
// triangles that share an edge never leave a gap or touch a pixel twice. Axis-aligned
// rectangles are drawn row by row (RasterRectangle.cpp); those that map texel for texel read
// the texture in order, with the same pixels as sampling each one.
#pragma once

#include <cmath>
#include <cstdint>

#include "platform/d3d/D3D8.h"
#include "platform/d3d/SoftResources.h"

namespace platform::d3d {

// FVF 0x144: XYZRHW | DIFFUSE | TEX1, 28 bytes.
struct TLVertex {
  float x, y, z, rhw;
  DWORD diffuse;
  float u, v;
};
static_assert(sizeof(TLVertex) == 28);
constexpr DWORD kTLVertexFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

constexpr int kMaxStages = 8;

// Vertices further out than this are not drawn; it keeps the fixed-point edge arithmetic
// well inside 64 bits.
constexpr double kGuardBand = 2097152.0;

// Positions and texel coordinates in fixed point with 8 fractional bits; values that are
// not finite or absurdly large become 0.
inline std::int64_t ToFixed(double value) {
  if (!(value > -1e12 && value < 1e12)) return 0;
  const double scaled = value * 256.0 + 0.5;  // halves round up
  const auto truncated = static_cast<std::int64_t>(scaled);
  return truncated - (static_cast<double>(truncated) > scaled ? 1 : 0);
}

struct StageConfig {
  DWORD colorOp = D3DTOP_DISABLE;
  DWORD colorArg1 = D3DTA_TEXTURE;
  DWORD colorArg2 = D3DTA_CURRENT;
  DWORD alphaOp = D3DTOP_DISABLE;
  DWORD alphaArg1 = D3DTA_TEXTURE;
  DWORD alphaArg2 = D3DTA_CURRENT;
  const CSoftSurface* texture = nullptr;  // level 0, or null (samples as opaque white)
  DWORD addressU = D3DTADDRESS_WRAP;
  DWORD addressV = D3DTADDRESS_WRAP;
  DWORD magFilter = D3DTEXF_POINT;
  DWORD minFilter = D3DTEXF_POINT;
};

// Everything a draw needs, taken from the device when the draw starts. `fastPath` lets
// rectangles read whole texels in order instead of sampling each pixel.
struct RasterPipeline {
  CSoftSurface* target = nullptr;
  RECT clip{};  // viewport within the target
  StageConfig stages[kMaxStages];
  int stageCount = 0;  // stages before the first whose colour operation is DISABLE
  bool blend = false;
  DWORD srcBlend = D3DBLEND_ONE;
  DWORD destBlend = D3DBLEND_ZERO;
  bool alphaTest = false;
  DWORD alphaFunc = D3DCMP_ALWAYS;
  DWORD alphaRef = 0;
  bool dither = false;
  DWORD textureFactor = 0xFFFFFFFF;
  DWORD cullMode = D3DCULL_CCW;
  bool fastPath = true;
};

// Where a texture coordinate samples along one axis: two texels (the same one for point
// sampling) and the weight of the second in 1/256.
struct AxisSample {
  int first;
  int second;
  std::uint32_t weight;
};
AxisSample SampleAxis(double coordinate, int size, DWORD address, bool linear);

// The texel colour at the sample point as 8-bit ARGB; `table` expands a 16-bit texture
// format (null for 32-bit ones).
std::uint32_t Filter(const CSoftSurface& texture, const std::uint32_t* table, const AxisSample& across,
                     const AxisSample& down);

// The texel colour of `stage` at (u, v), point sampled or bilinear as its filters say.
std::uint32_t Sample(const StageConfig& stage, const std::uint32_t* table, double u, double v, bool minify);

// Checks the operations, arguments and blend factors of a pipeline; D3D_OK or the result a
// draw with them answers.
HRESULT ValidatePipeline(const RasterPipeline& pipeline);

class CRowSampler;

class CRasterizer {
 public:
  // `sampler` samples the rectangles that are not read texel for texel.
  CRasterizer(const RasterPipeline& pipeline, CRowSampler& sampler);

  void DrawTriangle(const TLVertex& a, const TLVertex& b, const TLVertex& c);
  // Two triangles; drawn through the rectangle fast path when they form a texel-exact
  // rectangle, otherwise one by one.
  void DrawTrianglePair(const TLVertex* first[3], const TLVertex* second[3]);
  // Leaves out the end point's pixel.
  void DrawLine(const TLVertex& a, const TLVertex& b);

 private:
  struct Fragment {
    std::uint32_t diffuse;
    double u, v;
  };
  struct Rect;
  struct AxisTexels {
    std::int64_t first;
    int step;
  };

  void ShadePixel(int x, int y, const Fragment& fragment, const bool* minify);
  std::uint32_t Combine(const Fragment& fragment, const bool* minify) const;
  void WriteColor(int x, int y, std::uint32_t color);
  bool TryRectangle(const TLVertex* first[3], const TLVertex* second[3]);
  void DrawRectangle(const Rect& rect);
  // Whether stage 0 reads whole texels in order along both axes (the fast path).
  bool FetchesWholeTexels(const Rect& rect, bool minify, AxisTexels* across, AxisTexels* down) const;

  const RasterPipeline& pipe_;
  CRowSampler& sampler_;
  bool sampled_[kMaxStages] = {};                 // the stage reads its texture
  const std::uint32_t* tables_[kMaxStages] = {};  // expansion of a 16-bit texture format
};

}  // namespace platform::d3d
