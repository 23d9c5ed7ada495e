// Drawing, clearing, copying and presenting of the software device.
#include <algorithm>
#include <cstring>

#include "platform/WindowSurface.h"
#include "platform/d3d/PixelFormat.h"
#include "platform/d3d/SoftDevice.h"

namespace platform::d3d {
namespace {

// Carries out the device's pixel work. Each draw call checks its arguments, gathers its vertices
// into vertices_ and passes them to DrawVertices, which snapshots the states into a pipeline, has
// it validated and feeds lines or triangles to the rasterizer. Clear and the copy calls write
// surfaces directly, a row at a time, and refuse locked ones. Present sends the back buffer to a
// window and remembers that window, from which GetFrontBuffer later reads the frame back. Work is
// checked before any pixel is written, so a refused copy leaves its destination as it was.
constexpr UINT kMaxPrimitives = 0xFFFFF;

// Vertices a draw of `count` primitives reads; 0 for a type the device does not draw.
UINT VertexCount(D3DPRIMITIVETYPE type, UINT count) {
  // A huge count could wrap these results, so callers refuse more than kMaxPrimitives before using
  // one. At that limit a triangle list needs 3 * 1,048,575 = 3,145,725 vertices, which fits.
  switch (type) {
    case D3DPT_LINELIST: return count * 2;
    case D3DPT_LINESTRIP: return count + 1;
    case D3DPT_TRIANGLELIST: return count * 3;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN: return count + 2;
    default: return 0;
  }
}

// Rectangles that do not meet give an inverted result: spans 0 to 10 and 20 to 30 yield left 20
// and right 10. IsEmpty recognises this, so test the result before computing sizes from it.
RECT Intersect(const RECT& a, const RECT& b) {
  return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

bool IsEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

// Copies between two different surfaces, which never overlap.
void CopyBlock(const CSoftSurface& source, const RECT& from, CSoftSurface& dest, int toX, int toY) {
  // One pixel size serves both sides, so the callers must have made sure that the formats match
  // and that both rectangles lie inside their surfaces.
  const int bpp = BytesPerPixel(source.Format());
  const std::size_t bytes = static_cast<std::size_t>(from.right - from.left) * bpp;
  // Rows are copied singly because the surfaces may differ in pitch. With from.top = 4 and toY =
  // 10, source row 6 lands in row 12.
  for (int y = from.top; y < from.bottom; ++y) {
    std::memcpy(dest.Row(toY + y - from.top) + static_cast<std::size_t>(toX) * bpp,
                source.Row(y) + static_cast<std::size_t>(from.left) * bpp, bytes);
  }
}

}  // namespace

// Says nothing about a lost device. DrawVertices handles that later, so bad arguments are still
// reported during a loss.
HRESULT CSoftDevice::CheckDrawable() const {
  if (!inScene_ || vertexShader_ != kTLVertexFvf) return D3DERR_INVALIDCALL;
  return D3D_OK;
}

// Returns false if the target or a texture in use is locked, or if a texture is the target itself.
// The pipeline may then be half filled and must not be used.
bool CSoftDevice::BuildPipeline(RasterPipeline* pipe) const {
  CSoftSurface* target = renderTarget_;
  pipe->target = target;
  const RECT view{static_cast<LONG>(viewport_.X), static_cast<LONG>(viewport_.Y),
                  static_cast<LONG>(viewport_.X + viewport_.Width), static_cast<LONG>(viewport_.Y + viewport_.Height)};
  pipe->clip = Intersect(view, RECT{0, 0, target->Width(), target->Height()});
  pipe->stageCount = 0;
  // Stages run up to the first disabled one. If stage 1 is disabled, stage 2 is ignored whatever
  // it holds.
  for (int s = 0; s < kMaxStages && stageStates_[s][D3DTSS_COLOROP] != D3DTOP_DISABLE; ++s) {
    const DWORD* st = stageStates_[s];
    StageConfig& config = pipe->stages[s];
    config = StageConfig{st[D3DTSS_COLOROP], st[D3DTSS_COLORARG1], st[D3DTSS_COLORARG2], st[D3DTSS_ALPHAOP],
                         st[D3DTSS_ALPHAARG1], st[D3DTSS_ALPHAARG2], nullptr, st[D3DTSS_ADDRESSU],
                         st[D3DTSS_ADDRESSV], st[D3DTSS_MAGFILTER], st[D3DTSS_MINFILTER]};
    if (textures_[s]) {
      // Only the top level is sampled; smaller mip levels play no part in drawing.
      config.texture = textures_[s]->Level(0);
      // Reading texels from the surface being drawn would mix old and new pixels.
      if (config.texture == target || config.texture->IsLocked()) return false;
    }
    pipe->stageCount = s + 1;
  }
  pipe->blend = renderStates_[D3DRS_ALPHABLENDENABLE] != 0;
  pipe->srcBlend = renderStates_[D3DRS_SRCBLEND];
  pipe->destBlend = renderStates_[D3DRS_DESTBLEND];
  pipe->alphaTest = renderStates_[D3DRS_ALPHATESTENABLE] != 0;
  pipe->alphaFunc = renderStates_[D3DRS_ALPHAFUNC];
  pipe->alphaRef = renderStates_[D3DRS_ALPHAREF];
  // Dithering is kept only for 16-bit targets, even if the state asks for it elsewhere.
  pipe->dither = renderStates_[D3DRS_DITHERENABLE] != 0 && IsSixteenBitFormat(target->Format());
  pipe->textureFactor = renderStates_[D3DRS_TEXTUREFACTOR];
  pipe->cullMode = renderStates_[D3DRS_CULLMODE];
  pipe->fastPath = FastPathEnabled();
  return !target->IsLocked();
}

HRESULT CSoftDevice::DrawVertices(D3DPRIMITIVETYPE type, UINT primitiveCount) {
  // A lost device accepts draws and discards them, so the program learns of the loss from Present
  // or TestCooperativeLevel.
  if (loss_ != Loss::kNone) return D3D_OK;
  RasterPipeline pipe;
  if (!BuildPipeline(&pipe)) return D3DERR_INVALIDCALL;
  if (const HRESULT hr = ValidatePipeline(pipe); hr != D3D_OK) return hr;
  const std::vector<TLVertex>& v = vertices_;
  CRasterizer raster(pipe, sampler_);
  switch (type) {
    case D3DPT_LINELIST:
      for (UINT i = 0; i < primitiveCount; ++i) raster.DrawLine(v[2 * i], v[2 * i + 1]);
      break;
    case D3DPT_LINESTRIP:
      for (UINT i = 0; i < primitiveCount; ++i) raster.DrawLine(v[i], v[i + 1]);
      break;
    // Only the three triangle types arrive here: VertexCount gives 0 for unknown types, and the
    // draw calls refuse a count of 0.
    default: {
      // Triangle k of the primitive, with strips keeping one winding.
      const auto triangle = [&](UINT k, const TLVertex* out[3]) {
        if (type == D3DPT_TRIANGLELIST) {
          out[0] = &v[3 * k], out[1] = &v[3 * k + 1], out[2] = &v[3 * k + 2];
        } else if (type == D3DPT_TRIANGLEFAN) {
          out[0] = &v[0], out[1] = &v[k + 1], out[2] = &v[k + 2];
        } else if (k % 2 == 0) {
          out[0] = &v[k], out[1] = &v[k + 1], out[2] = &v[k + 2];
        } else {
          // Odd strip triangles wind the other way, so their first two vertices are swapped:
          // triangle 1 is v[2], v[1], v[3]. Without the swap, culling would drop every second
          // triangle.
          out[0] = &v[k + 1], out[1] = &v[k], out[2] = &v[k + 2];
        }
      };
      UINT k = 0;
      // Handing over neighbours together lets the rasterizer see both halves of a quad at once.
      // Five triangles go as (0, 1) and (2, 3), and triangle 4 is drawn alone below.
      for (; k + 1 < primitiveCount; k += 2) {
        const TLVertex* first[3];
        const TLVertex* second[3];
        triangle(k, first);
        triangle(k + 1, second);
        raster.DrawTrianglePair(first, second);
      }
      if (k < primitiveCount) {
        const TLVertex* last[3];
        triangle(k, last);
        raster.DrawTriangle(*last[0], *last[1], *last[2]);
      }
      break;
    }
  }
  return D3D_OK;
}

HRESULT CSoftDevice::DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) {
  if (const HRESULT hr = CheckDrawable(); hr != D3D_OK) return hr;
  const UINT count = VertexCount(type, primitiveCount);
  if (!stream_ || streamStride_ < sizeof(TLVertex) || count == 0 || primitiveCount > kMaxPrimitives)
    return D3DERR_INVALIDCALL;
  const std::uint64_t end = (std::uint64_t(startVertex) + count) * streamStride_;
  // The last vertex needs only its own bytes, not a full stride. Starting at 2 with 3 vertices,
  // the buffer must hold 4 strides plus one TLVertex.
  if (end - streamStride_ + sizeof(TLVertex) > stream_->Size()) return D3DERR_INVALIDCALL;
  // Packing the vertices together drops the stride, so DrawVertices can index them directly. The
  // vector keeps its capacity from draw to draw.
  vertices_.resize(count);
  for (UINT i = 0; i < count; ++i)
    std::memcpy(&vertices_[i], stream_->Data() + (std::size_t(startVertex) + i) * streamStride_, sizeof(TLVertex));
  return DrawVertices(type, primitiveCount);
}

// The caller's minimum index and vertex count are ignored; each index is checked against the
// buffer's real size instead.
HRESULT CSoftDevice::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT, UINT, UINT startIndex, UINT primitiveCount) {
  if (const HRESULT hr = CheckDrawable(); hr != D3D_OK) return hr;
  const UINT count = VertexCount(type, primitiveCount);
  if (!stream_ || !indices_ || streamStride_ < sizeof(TLVertex) || count == 0 || primitiveCount > kMaxPrimitives)
    return D3DERR_INVALIDCALL;
  D3DINDEXBUFFER_DESC desc;
  indices_->GetDesc(&desc);
  const std::size_t indexSize = desc.Format == D3DFMT_INDEX32 ? 4 : 2;
  if ((std::uint64_t(startIndex) + count) * indexSize > indices_->Size()) return D3DERR_INVALIDCALL;
  // Counts the vertices that fit, the last without its padding: 2 strides plus one TLVertex give 2
  // + 1 = 3. A buffer shorter than one vertex gets 0, which also avoids an unsigned wrap in the
  // subtraction.
  const std::uint64_t capacity = stream_->Size() >= sizeof(TLVertex)
                                     ? (stream_->Size() - sizeof(TLVertex)) / streamStride_ + 1
                                     : 0;
  vertices_.resize(count);
  for (UINT i = 0; i < count; ++i) {
    // Starts at zero because a 16-bit index fills only the two low bytes; the upper half must not
    // hold leftovers.
    std::uint32_t index = 0;
    std::memcpy(&index, indices_->Data() + (std::size_t(startIndex) + i) * indexSize, indexSize);
    const std::uint64_t vertex = std::uint64_t(index) + baseVertexIndex_;
    // Nothing has been drawn at this point, so one bad index cancels the whole draw. The partly
    // filled vertices_ is overwritten by the next draw.
    if (vertex >= capacity) return D3DERR_INVALIDCALL;
    std::memcpy(&vertices_[i], stream_->Data() + vertex * streamStride_, sizeof(TLVertex));
  }
  return DrawVertices(type, primitiveCount);
}

// The length of vertexData is unknown here. The caller must supply count - 1 strides plus one
// TLVertex of readable memory.
HRESULT CSoftDevice::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertexData,
                                     UINT vertexStride) {
  if (const HRESULT hr = CheckDrawable(); hr != D3D_OK) return hr;
  const UINT count = VertexCount(type, primitiveCount);
  if (!vertexData || vertexStride < sizeof(TLVertex) || count == 0 || primitiveCount > kMaxPrimitives)
    return D3DERR_INVALIDCALL;
  vertices_.resize(count);
  const auto* bytes = static_cast<const BYTE*>(vertexData);
  for (UINT i = 0; i < count; ++i) std::memcpy(&vertices_[i], bytes + std::size_t(i) * vertexStride, sizeof(TLVertex));
  // Like Direct3D, a user-pointer draw leaves stream 0 unset.
  Rebind(stream_, static_cast<CSoftVertexBuffer*>(nullptr));
  // Reached once the arguments have passed, so the stream is unset even if DrawVertices then
  // fails. The next DrawPrimitive needs a new SetStreamSource.
  streamStride_ = 0;
  return DrawVertices(type, primitiveCount);
}

HRESULT CSoftDevice::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float, DWORD) {
  // The device has no depth or stencil buffer, so asking to clear one is an error, not a request
  // to ignore.
  if ((count > 0 && !rects) || (flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL))) return D3DERR_INVALIDCALL;
  if (loss_ != Loss::kNone || !(flags & D3DCLEAR_TARGET)) return D3D_OK;
  CSoftSurface& target = *renderTarget_;
  if (target.IsLocked()) return D3DERR_INVALIDCALL;
  // Clearing is confined to the viewport, and each given rectangle is cut down to this area.
  const RECT view = Intersect(RECT{static_cast<LONG>(viewport_.X), static_cast<LONG>(viewport_.Y),
                                   static_cast<LONG>(viewport_.X + viewport_.Width),
                                   static_cast<LONG>(viewport_.Y + viewport_.Height)},
                              RECT{0, 0, target.Width(), target.Height()});
  const int bpp = BytesPerPixel(target.Format());
  // Room for the widest pixel. The colour is converted once and then copied as raw bytes.
  BYTE pixel[4];
  WritePixel(target.Format(), pixel, color);
  // The area's first row is filled pixel by pixel and copied into the rows below it.
  const auto fill = [&](const RECT& area) {
    if (IsEmpty(area)) return;
    const std::size_t offset = static_cast<std::size_t>(area.left) * bpp;
    const std::size_t bytes = static_cast<std::size_t>(area.right - area.left) * bpp;
    BYTE* first = target.Row(area.top) + offset;
    for (std::size_t at = 0; at < bytes; at += bpp) std::memcpy(first + at, pixel, bpp);
    for (int y = area.top + 1; y < area.bottom; ++y) std::memcpy(target.Row(y) + offset, first, bytes);
  };
  // No rectangles means the whole viewport.
  if (count == 0) fill(view);
  for (DWORD i = 0; i < count; ++i) fill(Intersect(view, RECT{rects[i].x1, rects[i].y1, rects[i].x2, rects[i].y2}));
  return D3D_OK;
}

HRESULT CSoftDevice::Present(const RECT* sourceRect, const RECT* destRect, HWND destWindowOverride, const void*) {
  // The scene must be closed first. This is tested before the loss state, so an open scene gives
  // INVALIDCALL even on a lost device.
  if (inScene_) return D3DERR_INVALIDCALL;
  if (loss_ != Loss::kNone) return D3DERR_DEVICELOST;
  CSoftSurface& back = *backBuffer_;
  RECT source;
  if (!CheckSurfaceRect(sourceRect, back.Width(), back.Height(), &source)) return D3DERR_INVALIDCALL;
  const int width = source.right - source.left, height = source.bottom - source.top;
  const HWND window = destWindowOverride ? destWindowOverride : params_.hDeviceWindow;
  // This format already has the window's 32-bit layout, so its rows are passed straight from the
  // back buffer, using the surface's own pitch.
  if (back.Format() == D3DFMT_X8R8G8B8) {
    const auto* first = reinterpret_cast<const std::uint32_t*>(back.Row(source.top)) + source.left;
    PresentToWindow(window, first, width, height, back.Pitch(), destRect);
  } else {
    // Other formats are converted into a tightly packed scratch image, which is why its pitch is
    // width * 4.
    presentScratch_.resize(static_cast<std::size_t>(width) * height);
    const int bpp = BytesPerPixel(back.Format());
    for (int y = 0; y < height; ++y) {
      const BYTE* row = back.Row(source.top + y) + static_cast<std::size_t>(source.left) * bpp;
      std::uint32_t* out = presentScratch_.data() + static_cast<std::size_t>(y) * width;
      // Alpha is forced to opaque, so 0x00123456 goes out as 0xFF123456.
      for (int x = 0; x < width; ++x) out[x] = ReadPixel(back.Format(), row + x * bpp) | 0xFF000000u;
    }
    PresentToWindow(window, presentScratch_.data(), width, height, width * 4, destRect);
  }
  // Set only after a successful Present, so a refused one leaves GetFrontBuffer on the earlier
  // window.
  frontWindow_ = window;
  return D3D_OK;
}

HRESULT CSoftDevice::GetFrontBuffer(IDirect3DSurface8* dest) {
  auto* surface = dynamic_cast<CSoftSurface*>(dest);
  // The destination must be at least as large as the back buffer. A null or foreign surface fails
  // the cast and is refused here too.
  if (!surface || surface->Format() != D3DFMT_A8R8G8B8 || surface->Width() < backBuffer_->Width() ||
      surface->Height() < backBuffer_->Height() || surface->IsLocked())
    return D3DERR_INVALIDCALL;
  // The front buffer is what the window shows: the last frame presented to it.
  const PresentedFrame frame = GetPresentedFrame(frontWindow_);
  // The frame may differ in size from the destination, so only the common part is copied. An 800
  // by 600 frame fills that corner of a 1024 by 768 surface and leaves the rest untouched.
  const int width = std::min(frame.width, surface->Width()), height = std::min(frame.height, surface->Height());
  for (int y = 0; y < height; ++y)
    std::memcpy(surface->Row(y), frame.pixels.data() + static_cast<std::size_t>(y) * frame.width,
                static_cast<std::size_t>(width) * 4);
  return D3D_OK;
}

HRESULT CSoftDevice::CopyRects(IDirect3DSurface8* source, const RECT* sourceRects, UINT count, IDirect3DSurface8* dest,
                               const POINT* destPoints) {
  auto* from = dynamic_cast<CSoftSurface*>(source);
  auto* to = dynamic_cast<CSoftSurface*>(dest);
  if (!from || !to || from == to || from->Format() != to->Format() || from->IsLocked() || to->IsLocked())
    return D3DERR_INVALIDCALL;
  const RECT whole{0, 0, from->Width(), from->Height()};
  // A count of 0 stands for one copy of the entire source.
  const UINT n = count == 0 ? 1 : count;
  if (count > 0 && !sourceRects) return D3DERR_INVALIDCALL;
  // Every rectangle is checked before anything is copied.
  for (int pass = 0; pass < 2; ++pass) {
    // The first pass only checks and the second copies. In a single pass, a bad third rectangle
    // would be found after two had already been written.
    for (UINT i = 0; i < n; ++i) {
      RECT area;
      if (!CheckSurfaceRect(count == 0 ? &whole : &sourceRects[i], from->Width(), from->Height(), &area))
        return D3DERR_INVALIDCALL;
      // Without destination points, each rectangle keeps its source position.
      const POINT at = destPoints ? destPoints[i] : POINT{area.left, area.top};
      // The sums are made in 64 bits, so a point near the largest LONG cannot wrap round and pass
      // as inside. Nothing is clipped or stretched.
      if (at.x < 0 || at.y < 0 || std::int64_t(at.x) + (area.right - area.left) > to->Width() ||
          std::int64_t(at.y) + (area.bottom - area.top) > to->Height())
        return D3DERR_INVALIDCALL;
      if (pass == 1) CopyBlock(*from, area, *to, at.x, at.y);
    }
  }
  return D3D_OK;
}

// Moves texels from a system-memory texture to a default-pool one of the same format and top size.
// The source may have more levels; the destination's count decides how many are copied.
HRESULT CSoftDevice::UpdateTexture(IDirect3DBaseTexture8* source, IDirect3DBaseTexture8* dest) {
  auto* from = dynamic_cast<CSoftTexture*>(source);
  auto* to = dynamic_cast<CSoftTexture*>(dest);
  if (!from || !to || from->Pool() != D3DPOOL_SYSTEMMEM || to->Pool() != D3DPOOL_DEFAULT ||
      from->Format() != to->Format() || from->GetLevelCount() < to->GetLevelCount())
    return D3DERR_INVALIDCALL;
  CSoftSurface* top = from->Level(0);
  CSoftSurface* destTop = to->Level(0);
  if (top->Width() != destTop->Width() || top->Height() != destTop->Height()) return D3DERR_INVALIDCALL;
  // All locks are tested before TakeDirtyRect, so a refused call leaves both the texels and the
  // source's dirty record alone.
  for (DWORD level = 0; level < to->GetLevelCount(); ++level)
    if (from->Level(level)->IsLocked() || to->Level(level)->IsLocked()) return D3DERR_INVALIDCALL;
  RECT dirty;
  // No dirty area means there is nothing to copy, and the call succeeds.
  if (!from->TakeDirtyRect(&dirty)) return D3D_OK;
  // The top level copies just the dirty area, to the same place. The smaller levels below are
  // copied whole, so no rectangle has to be scaled down for them.
  CopyBlock(*top, dirty, *destTop, dirty.left, dirty.top);
  for (DWORD level = 1; level < to->GetLevelCount(); ++level) {
    CSoftSurface* s = from->Level(level);
    CopyBlock(*s, RECT{0, 0, s->Width(), s->Height()}, *to->Level(level), 0, 0);
  }
  return D3D_OK;
}

}  // namespace platform::d3d
