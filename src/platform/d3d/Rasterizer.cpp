/*
 * Turns triangles and lines into pixels of the target surface, one pixel at a time. DrawTriangle
 * and DrawLine pick the covered pixels within the clip rectangle and interpolate a diffuse colour
 * and a texture coordinate for them. ShadePixel then passes these through Combine, which runs the
 * texture stages, and WriteColor, which does the alpha test, blending, dithering and the store.
 * Unknown operations and factors get fallback results here rather than errors, so ValidatePipeline
 * has to turn them away before a draw. The constructor works out the per-stage texture facts once,
 * and the pipeline must stay unchanged while the rasterizer is in use.
 */
#include "platform/d3d/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/d3d/PixelFormat.h"

namespace platform::d3d {
namespace {

// Channels are held in 32 bits so that products such as 4 * 255 * 255 and differences from 255
// need no casts.
struct Channels {
  std::uint32_t a, r, g, b;
};

Channels Split(std::uint32_t c) { return Channels{c >> 24, (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF}; }

// Each channel must already be at most 255, or it would spill into its neighbour.
std::uint32_t Join(const Channels& c) { return (c.a << 24) | (c.r << 16) | (c.g << 8) | c.b; }

// NaN and infinity are refused along with far vertices, because ToFixed would turn them into 0 and
// draw a wrong shape.
bool Usable(const TLVertex& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::fabs(v.x) <= kGuardBand && std::fabs(v.y) <= kGuardBand;
}

// Brings a texel index into 0..size-1, so size must be positive. Each mode other than WRAP clamps
// to the edge texel.
int Address(std::int64_t index, int size, DWORD mode) {
  if (mode == D3DTADDRESS_WRAP) {
    // The remainder keeps the sign of the index: -1 % 4 is -1, which becomes texel 3.
    std::int64_t m = index % size;
    return static_cast<int>(m < 0 ? m + size : m);
  }
  return static_cast<int>(std::clamp<std::int64_t>(index, 0, size - 1));
}

// Combines one channel of two arguments, both 0..255, and keeps the result in that range. DISABLE
// ends in the default and passes the first argument through.
std::uint32_t Operate(DWORD op, std::uint32_t a, std::uint32_t b) {
  switch (op) {
    case D3DTOP_SELECTARG1: return a;
    case D3DTOP_SELECTARG2: return b;
    case D3DTOP_MODULATE: return Div255(a * b);
    // Doubling comes before the division so that no precision is lost: 100 and 100 give (20000 +
    // 127) / 255 = 78, while 200 and 200 give 314 and saturate at 255.
    case D3DTOP_MODULATE2X: return std::min(255u, (2 * a * b + 127) / 255);
    case D3DTOP_MODULATE4X: return std::min(255u, (4 * a * b + 127) / 255);
    case D3DTOP_ADD: return std::min(255u, a + b);
    default: return a;
  }
}

// The range test relies on the operation constants being consecutive from DISABLE to ADD. A new
// operation needs both a case in Operate and a place in this range.
bool KnownOp(DWORD op) { return op >= D3DTOP_DISABLE && op <= D3DTOP_ADD; }

// Refuses unknown modifier bits and sources beyond TFACTOR, which Combine would otherwise read as
// the current colour.
bool KnownArg(DWORD arg) {
  return (arg & ~(D3DTA_SELECTMASK | D3DTA_COMPLEMENT | D3DTA_ALPHAREPLICATE)) == 0 &&
         (arg & D3DTA_SELECTMASK) <= D3DTA_TFACTOR;
}

bool KnownBlend(DWORD factor) { return factor >= D3DBLEND_ZERO && factor <= D3DBLEND_SRCALPHASAT; }

// Gives the factor for one channel in 0..255, where 255 stands for one. sc and dc are the source
// and target values of that channel, sa and da the two alphas.
std::uint32_t BlendFactor(DWORD factor, std::uint32_t sc, std::uint32_t sa, std::uint32_t dc, std::uint32_t da,
                          bool alphaChannel) {
  switch (factor) {
    case D3DBLEND_ZERO: return 0;
    case D3DBLEND_ONE: return 255;
    case D3DBLEND_SRCCOLOR: return sc;
    case D3DBLEND_INVSRCCOLOR: return 255 - sc;
    case D3DBLEND_SRCALPHA: return sa;
    case D3DBLEND_INVSRCALPHA: return 255 - sa;
    case D3DBLEND_DESTALPHA: return da;
    case D3DBLEND_INVDESTALPHA: return 255 - da;
    case D3DBLEND_DESTCOLOR: return dc;
    case D3DBLEND_INVDESTCOLOR: return 255 - dc;
    // Colour takes the smaller of source alpha and the room left in target alpha; the alpha
    // channel is always taken whole.
    case D3DBLEND_SRCALPHASAT: return alphaChannel ? 255 : std::min(sa, 255 - da);
    default: return 0;
  }
}

bool AlphaPasses(DWORD func, std::uint32_t alpha, std::uint32_t ref) {
  switch (func) {
    case D3DCMP_NEVER: return false;
    case D3DCMP_LESS: return alpha < ref;
    case D3DCMP_EQUAL: return alpha == ref;
    case D3DCMP_LESSEQUAL: return alpha <= ref;
    case D3DCMP_GREATER: return alpha > ref;
    case D3DCMP_NOTEQUAL: return alpha != ref;
    case D3DCMP_GREATEREQUAL: return alpha >= ref;
    // ALWAYS lands here, and so does any unknown function, since ValidatePipeline does not look at
    // the alpha test.
    default: return true;
  }
}

std::uint32_t ToChannel(double value) {
  // Written as a negated comparison so that NaN also gives 0; converting NaN to an integer is
  // undefined.
  if (!(value > 0.0)) return 0;
  if (value >= 255.0) return 255;
  return static_cast<std::uint32_t>(value + 0.5);
}

// The alpha arguments count even when the alpha operation is disabled, so a stage may be sampled
// without need but is not left unsampled when its texture matters.
bool UsesTexture(const StageConfig& s) {
  const auto isTex = [](DWORD arg) { return (arg & D3DTA_SELECTMASK) == D3DTA_TEXTURE; };
  return s.texture && (isTex(s.colorArg1) || isTex(s.colorArg2) || isTex(s.alphaArg1) || isTex(s.alphaArg2));
}

}  // namespace

// Maps a normalised coordinate to texel indices that are already wrapped or clamped, so FetchTexel
// can use them unchecked.
AxisSample SampleAxis(double coordinate, int size, DWORD address, bool linear) {
  if (!linear) {
    // The texel whose area holds the sample point.
    const int texel = Address(ToFixed(coordinate * size) >> 8, size, address);
    // Zero weight with the same texel twice lets Filter stop after one fetch.
    return AxisSample{texel, texel, 0};
  }
  // The two texels around the sample point, weighed in steps of 1/256.
  const std::int64_t position = ToFixed(coordinate * size - 0.5);
  // Texel centres lie at halves, hence the -0.5 above. With size 4 and coordinate 0 the position
  // is -128: the shift rounds down to texel -1 and the weight is 128, so wrapping mixes texels 3
  // and 0 equally, while clamping uses texel 0 twice.
  return AxisSample{Address(position >> 8, size, address), Address((position >> 8) + 1, size, address),
                    static_cast<std::uint32_t>(position & 255)};
}

// A table means two bytes per texel, no table means four. The coordinates must lie within the
// texture.
std::uint32_t FetchTexel(const CSoftSurface& texture, const std::uint32_t* table, int x, int y) {
  const BYTE* row = texture.Row(y);
  if (table) {
    std::uint16_t v;
    // Copying the bytes avoids reading them through a pointer of another type.
    std::memcpy(&v, row + static_cast<std::size_t>(x) * 2, 2);
    return table[v];
  }
  return ReadPixel(texture.Format(), row + static_cast<std::size_t>(x) * 4);
}

std::uint32_t Filter(const CSoftSurface& texture, const std::uint32_t* table, const AxisSample& across,
                     const AxisSample& down) {
  const std::uint32_t c00 = FetchTexel(texture, table, across.first, down.first);
  if ((across.weight | down.weight) == 0) return c00;
  const std::uint32_t c10 = FetchTexel(texture, table, across.second, down.first);
  const std::uint32_t c01 = FetchTexel(texture, table, across.first, down.second);
  const std::uint32_t c11 = FetchTexel(texture, table, across.second, down.second);
  const std::uint32_t fx = across.weight, fy = down.weight;
  // The four weights add up to 65536. For fx = 64 and fy = 128 they are 24576, 8192, 24576 and
  // 8192.
  const std::uint32_t w00 = (256 - fx) * (256 - fy), w10 = fx * (256 - fy), w01 = (256 - fx) * fy, w11 = fx * fy;
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const std::uint32_t sum = ((c00 >> shift) & 0xFF) * w00 + ((c10 >> shift) & 0xFF) * w10 +
                              ((c01 >> shift) & 0xFF) * w01 + ((c11 >> shift) & 0xFF) * w11;
    // Adding half of 65536 rounds to nearest. The largest sum, 255 * 65536, still fits in 32 bits
    // with it and shifts down to 255.
    out |= ((sum + 32768) >> 16) << shift;
  }
  return out;
}

// The stage must have a texture; Combine ensures this through sampled_. Filters other than LINEAR
// are point sampled.
std::uint32_t Sample(const StageConfig& stage, const std::uint32_t* table, double u, double v, bool minify) {
  const CSoftSurface& texture = *stage.texture;
  const bool linear = (minify ? stage.minFilter : stage.magFilter) == D3DTEXF_LINEAR;
  return Filter(texture, table, SampleAxis(u, texture.Width(), stage.addressU, linear),
                SampleAxis(v, texture.Height(), stage.addressV, linear));
}

// Returns the first failure in stage order. Blend factors count only while blending is on.
HRESULT ValidatePipeline(const RasterPipeline& pipe) {
  for (int s = 0; s < pipe.stageCount; ++s) {
    const StageConfig& st = pipe.stages[s];
    if (!KnownOp(st.colorOp)) return D3DERR_UNSUPPORTEDCOLOROPERATION;
    if (!KnownOp(st.alphaOp)) return D3DERR_UNSUPPORTEDALPHAOPERATION;
    if (!KnownArg(st.colorArg1) || !KnownArg(st.colorArg2)) return D3DERR_UNSUPPORTEDCOLORARG;
    if (!KnownArg(st.alphaArg1) || !KnownArg(st.alphaArg2)) return D3DERR_UNSUPPORTEDALPHAARG;
  }
  if (pipe.blend && (!KnownBlend(pipe.srcBlend) || !KnownBlend(pipe.destBlend))) return D3DERR_UNSUPPORTEDFACTORVALUE;
  return D3D_OK;
}

// Keeps references to the pipeline and the sampler, so both must outlive the rasterizer. The
// arrays filled here would go stale if a stage's texture or arguments changed later.
CRasterizer::CRasterizer(const RasterPipeline& pipeline, CRowSampler& sampler) : pipe_(pipeline), sampler_(sampler) {
  for (int s = 0; s < pipe_.stageCount; ++s) {
    const StageConfig& st = pipe_.stages[s];
    sampled_[s] = UsesTexture(st);
    tables_[s] = st.texture ? ExpandTable(st.texture->Format()) : nullptr;
  }
}

// Runs the stages as a chain in which each reads the result of the one before through the current
// colour; with no stages the diffuse colour comes out as it is.
std::uint32_t CRasterizer::Combine(const Fragment& fragment, const bool* minify) const {
  const Channels diffuse = Split(fragment.diffuse), factor = Split(pipe_.textureFactor);
  Channels current = diffuse;
  for (int s = 0; s < pipe_.stageCount; ++s) {
    const StageConfig& st = pipe_.stages[s];
    const Channels texel =
        sampled_[s] ? Split(Sample(st, tables_[s], fragment.u, fragment.v, minify[s])) : Channels{255, 255, 255, 255};
    const auto argument = [&](DWORD arg) {
      Channels v;
      switch (arg & D3DTA_SELECTMASK) {
        case D3DTA_DIFFUSE: v = diffuse; break;
        case D3DTA_TEXTURE: v = texel; break;
        case D3DTA_TFACTOR: v = factor; break;
        default: v = current; break;
      }
      // Complement comes before alpha replication, so with both set an alpha of 64 puts 191 in all
      // channels.
      if (arg & D3DTA_COMPLEMENT) v = Channels{255 - v.a, 255 - v.r, 255 - v.g, 255 - v.b};
      if (arg & D3DTA_ALPHAREPLICATE) v.r = v.g = v.b = v.a;
      return v;
    };
    const Channels c1 = argument(st.colorArg1), c2 = argument(st.colorArg2);
    // The result is built apart from current because the alpha arguments below must still see the
    // previous stage's colour. Alpha carries over unless the stage has its own alpha operation.
    Channels next{current.a, Operate(st.colorOp, c1.r, c2.r), Operate(st.colorOp, c1.g, c2.g),
                  Operate(st.colorOp, c1.b, c2.b)};
    if (st.alphaOp != D3DTOP_DISABLE) next.a = Operate(st.alphaOp, argument(st.alphaArg1).a, argument(st.alphaArg2).a);
    current = next;
  }
  return Join(current);
}

// Expects x and y inside the target; the callers clip first.
void CRasterizer::WriteColor(int x, int y, std::uint32_t color) {
  // A failing pixel leaves before the target is read or written.
  if (pipe_.alphaTest && !AlphaPasses(pipe_.alphaFunc, color >> 24, pipe_.alphaRef & 0xFF)) return;
  CSoftSurface& target = *pipe_.target;
  BYTE* p = target.Row(y) + static_cast<std::size_t>(x) * BytesPerPixel(target.Format());
  if (pipe_.blend) {
    const Channels s = Split(color), d = Split(ReadPixel(target.Format(), p));
    const auto mix = [&](std::uint32_t sc, std::uint32_t dc, bool alphaChannel) {
      const std::uint32_t sum = sc * BlendFactor(pipe_.srcBlend, sc, s.a, dc, d.a, alphaChannel) +
                                dc * BlendFactor(pipe_.destBlend, sc, s.a, dc, d.a, alphaChannel);
      // Two factors of ONE can bring the sum to twice 255 * 255, so it saturates before the
      // division. With SRCALPHA and INVSRCALPHA, source 200 at alpha 128 over 100 gives 25600 +
      // 12700 = 38300, about 150.
      return sum >= 255u * 255u ? 255u : Div255(sum);
    };
    color = Join(Channels{mix(s.a, d.a, true), mix(s.r, d.r, false), mix(s.g, d.g, false), mix(s.b, d.b, false)});
  }
  WritePixel(target.Format(), p, color, pipe_.dither ? DitherBias(x, y) : 127);
}

void CRasterizer::ShadePixel(int x, int y, const Fragment& fragment, const bool* minify) {
  WriteColor(x, y, Combine(fragment, minify));
}

void CRasterizer::DrawTriangle(const TLVertex& a, const TLVertex& b, const TLVertex& c) {
  if (!Usable(a) || !Usable(b) || !Usable(c)) return;
  const TLVertex* v[3] = {&a, &b, &c};
  std::int64_t X[3], Y[3];
  for (int i = 0; i < 3; ++i) {
    X[i] = ToFixed(v[i]->x);
    Y[i] = ToFixed(v[i]->y);
  }
  // Twice the signed area in fixed point. The guard band limits coordinates to 2^29, so
  // differences reach 2^30 and this value 2^61.
  std::int64_t cross = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
  // A triangle that collapses to a line after rounding covers nothing and has no area to divide
  // by.
  if (cross == 0) return;
  // On the screen (y down) a positive cross product is a clockwise triangle.
  if ((cross > 0 && pipe_.cullMode == D3DCULL_CW) || (cross < 0 && pipe_.cullMode == D3DCULL_CCW)) return;
  // Culling needs the original sign, so the winding is normalised only after it. Vertices and
  // fixed-point positions swap together to keep attributes with their corners.
  if (cross < 0) {
    std::swap(v[1], v[2]);
    std::swap(X[1], X[2]);
    std::swap(Y[1], Y[2]);
    cross = -cross;
  }
  const RECT& clip = pipe_.clip;
  // The lower bounds round up and the upper ones down to whole pixels: a left edge at 2.25 is 576,
  // and (576 + 255) >> 8 starts at pixel 3.
  const int minX = std::max<std::int64_t>(clip.left, (std::min({X[0], X[1], X[2]}) + 255) >> 8);
  const int maxX = std::min<std::int64_t>(clip.right - 1, std::max({X[0], X[1], X[2]}) >> 8);
  const int minY = std::max<std::int64_t>(clip.top, (std::min({Y[0], Y[1], Y[2]}) + 255) >> 8);
  const int maxY = std::min<std::int64_t>(clip.bottom - 1, std::max({Y[0], Y[1], Y[2]}) >> 8);
  if (minX > maxX || minY > maxY) return;

  // Edge functions, positive inside; pixels exactly on an edge belong to top and left edges.
  std::int64_t stepX[3], rowStart[3];
  for (int i = 0; i < 3; ++i) {
    const int j = (i + 1) % 3;
    const std::int64_t dx = X[j] - X[i], dy = Y[j] - Y[i];
    // In clockwise order with y down, left edges run upwards and top edges run to the right.
    const bool topLeft = dy < 0 || (dy == 0 && dx > 0);
    stepX[i] = -dy * 256;
    // The value at the first pixel of the box. Since values are integers, the -1 turns "at least
    // 0" into "above 0" for the other edges, so a pixel on a shared edge passes in one triangle
    // only.
    rowStart[i] = dx * (static_cast<std::int64_t>(minY) * 256 - Y[i]) - dy * (static_cast<std::int64_t>(minX) * 256 - X[i]) +
                  (topLeft ? 0 : -1);
  }

  // Attribute planes, interpolated with perspective through rhw.
  bool perspective = true;
  // One unusable rhw switches the whole triangle to plain linear interpolation, as mixing both
  // kinds would distort it.
  for (const TLVertex* p : v) perspective = perspective && std::isfinite(p->rhw) && p->rhw > 0.0f;
  const double x0 = X[0] / 256.0, y0 = Y[0] / 256.0;
  const double ex1 = X[1] / 256.0 - x0, ey1 = Y[1] / 256.0 - y0, ex2 = X[2] / 256.0 - x0, ey2 = Y[2] / 256.0 - y0;
  const double area = ex1 * ey2 - ey1 * ex2;
  constexpr int kAttrs = 7;  // q, q*u, q*v, q*a, q*r, q*g, q*b
  double base[kAttrs], ddx[kAttrs], ddy[kAttrs];
  double values[3][kAttrs];
  for (int i = 0; i < 3; ++i) {
    const double q = perspective ? v[i]->rhw : 1.0;
    const Channels c = Split(v[i]->diffuse);
    const double u = std::isfinite(v[i]->u) ? v[i]->u : 0.0, tv = std::isfinite(v[i]->v) ? v[i]->v : 0.0;
    const double raw[kAttrs] = {1.0, u, tv, double(c.a), double(c.r), double(c.g), double(c.b)};
    // Attributes times q change linearly across the screen, which the attributes alone do not.
    // Halfway between u = 0 at rhw 1 and u = 1 at rhw 0.25, u is 0.125 / 0.625 = 0.2 and not 0.5.
    for (int k = 0; k < kAttrs; ++k) values[i][k] = raw[k] * q;
  }
  for (int k = 0; k < kAttrs; ++k) {
    const double d1 = values[1][k] - values[0][k], d2 = values[2][k] - values[0][k];
    base[k] = values[0][k];
    // Solves for the plane through the three corner values, giving its change per pixel in x and
    // in y.
    ddx[k] = (d1 * ey2 - d2 * ey1) / area;
    ddy[k] = (d2 * ex1 - d1 * ex2) / area;
  }

  // Minification is decided once per triangle from the texel footprint of a pixel step.
  bool minify[kMaxStages] = {};
  for (int s = 0; s < pipe_.stageCount; ++s) {
    const CSoftSurface* t = pipe_.stages[s].texture;
    if (!t) continue;
    const double u1 = v[1]->u - v[0]->u, u2 = v[2]->u - v[0]->u, w1 = v[1]->v - v[0]->v, w2 = v[2]->v - v[0]->v;
    const double dudx = (u1 * ey2 - u2 * ey1) / area * t->Width(), dudy = (u2 * ex1 - u1 * ex2) / area * t->Width();
    const double dvdx = (w1 * ey2 - w2 * ey1) / area * t->Height(), dvdy = (w2 * ex1 - w1 * ex2) / area * t->Height();
    // The larger squared length of the texel movement for a step in x or in y. A 128-texel texture
    // across 64 pixels moves 2 texels, giving 4, and uses the minification filter.
    const double footprint = std::max(dudx * dudx + dvdx * dvdx, dudy * dudy + dvdy * dvdy);
    // The small margin keeps rounding errors from turning a one-to-one mapping into minification.
    minify[s] = footprint > 1.0 + 1e-9;
  }

  for (int y = minY; y <= maxY; ++y) {
    std::int64_t e[3] = {rowStart[0], rowStart[1], rowStart[2]};
    double row[kAttrs];
    // Computed afresh from the row number so that floating-point errors do not build up; the
    // integer edge values can be stepped exactly.
    for (int k = 0; k < kAttrs; ++k) row[k] = base[k] + ddy[k] * (y - y0);
    for (int x = minX; x <= maxX; ++x) {
      if (e[0] >= 0 && e[1] >= 0 && e[2] >= 0) {
        const double dx = x - x0;
        double at[kAttrs];
        for (int k = 0; k < kAttrs; ++k) at[k] = row[k] + ddx[k] * dx;
        const double inv = at[0] != 0.0 ? 1.0 / at[0] : 0.0;
        const std::uint32_t diffuse = (ToChannel(at[3] * inv) << 24) | (ToChannel(at[4] * inv) << 16) |
                                      (ToChannel(at[5] * inv) << 8) | ToChannel(at[6] * inv);
        ShadePixel(x, y, Fragment{diffuse, at[1] * inv, at[2] * inv}, minify);
      }
      // Steps for uncovered pixels too, or the edge values would fall out of line with x.
      for (int i = 0; i < 3; ++i) e[i] += stepX[i];
    }
    for (int i = 0; i < 3; ++i) rowStart[i] += (X[(i + 1) % 3] - X[i]) * 256;
  }
}

// Walks the longer axis pixel by pixel and rounds the other to the nearest pixel. Colours and
// coordinates are interpolated linearly, without rhw.
void CRasterizer::DrawLine(const TLVertex& a, const TLVertex& b) {
  if (!Usable(a) || !Usable(b)) return;
  const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
  const bool alongX = std::fabs(dx) >= std::fabs(dy);
  const double from = alongX ? a.x : a.y, delta = alongX ? dx : dy;
  // The longer axis has no length, so both ends are the same point.
  if (delta == 0.0) return;
  const long start = static_cast<long>(std::floor(from + 0.5)), end = static_cast<long>(std::floor(from + delta + 0.5));
  const long step = start < end ? 1 : -1;
  const Channels ca = Split(a.diffuse), cb = Split(b.diffuse);
  const bool minify[kMaxStages] = {};
  // Stopping before the end keeps joined lines from drawing their shared point twice: from 0.2 to
  // 3.4 draws pixels 0, 1 and 2. A line whose ends round to the same pixel draws nothing.
  for (long major = start; major != end; major += step) {
    // The first pixel centre can lie before the start, as 0 does for 0.2, so t is held within the
    // line.
    const double t = std::clamp((major - from) / delta, 0.0, 1.0);
    const long minor = static_cast<long>(std::floor((alongX ? a.y + t * dy : a.x + t * dx) + 0.5));
    const long x = alongX ? major : minor, y = alongX ? minor : major;
    if (x < pipe_.clip.left || x >= pipe_.clip.right || y < pipe_.clip.top || y >= pipe_.clip.bottom) continue;
    const auto lerp = [t](std::uint32_t p, std::uint32_t q) { return ToChannel(p + t * (double(q) - p)); };
    const std::uint32_t diffuse =
        (lerp(ca.a, cb.a) << 24) | (lerp(ca.r, cb.r) << 16) | (lerp(ca.g, cb.g) << 8) | lerp(ca.b, cb.b);
    ShadePixel(static_cast<int>(x), static_cast<int>(y),
               Fragment{diffuse, a.u + t * (double(b.u) - a.u), a.v + t * (double(b.v) - a.v)}, minify);
  }
}

}  // namespace platform::d3d
