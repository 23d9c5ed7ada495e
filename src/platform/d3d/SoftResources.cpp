/*
 * Keeps surfaces and textures in ordinary process memory and accounts for what default-pool
 * resources use. A texture builds one surface per mip level and hands its level calls to them.
 * Each level forwards AddRef and Release to its texture, so holding a level keeps the whole
 * texture alive. A writing lock of the top level flows back into the texture's dirty rectangle,
 * which grows until TakeDirtyRect empties it.
 */
#include "platform/d3d/SoftResources.h"

#include <algorithm>
#include <new>

#include "platform/d3d/PixelFormat.h"

namespace platform::d3d {

CPoolCharge::CPoolCharge(std::shared_ptr<DeviceMemory> memory, D3DPOOL pool, std::uint64_t bytes)
    : memory_(pool == D3DPOOL_DEFAULT ? std::move(memory) : nullptr), bytes_(bytes) {
  // The pointer was kept only for the default pool, so null marks an uncharged resource and the
  // destructor subtracts exactly what was added here.
  if (!memory_) return;
  memory_->used += bytes_;
  ++memory_->defaultResources;
}

CPoolCharge::~CPoolCharge() {
  if (!memory_) return;
  memory_->used -= bytes_;
  --memory_->defaultResources;
}

// Right and bottom are exclusive: on a 64x64 surface {0,0,64,64} passes and {0,0,65,64} fails.
// With a null rect, out is written even when the result is false.
bool CheckSurfaceRect(const RECT* rect, int width, int height, RECT* out) {
  if (!rect) {
    *out = RECT{0, 0, width, height};
    return width > 0 && height > 0;
  }
  if (rect->left < 0 || rect->top < 0 || rect->right > width || rect->bottom > height) return false;
  if (rect->left >= rect->right || rect->top >= rect->bottom) return false;
  *out = *rect;
  return true;
}

// ---- Surface ------------------------------------------------------------------------------

BYTE* CPixelStore::Allocate() const {
  bits_.reset(static_cast<BYTE*>(std::calloc(bytes_, 1)));
  if (!bits_) throw std::bad_alloc();
  return bits_.get();
}

// Rows are packed without padding. pitch_ must stay declared before bits_, because members
// initialise in declaration order and the byte count is computed from it.
CSoftSurface::CSoftSurface(IUnknown* container, CSoftTexture* owner, D3DFORMAT format, UINT width, UINT height,
                           DWORD usage, D3DPOOL pool, bool lockable)
    : container_(container),
      owner_(owner),
      format_(format),
      width_(width),
      height_(height),
      usage_(usage),
      pool_(pool),
      lockable_(lockable),
      pitch_(static_cast<int>(width) * BytesPerPixel(format)),
      bits_(static_cast<std::size_t>(pitch_) * height, pitch_) {}

ULONG CSoftSurface::AddRef() {
  // With a container, refs_ is left alone and the surface never deletes itself; a texture's levels
  // are freed by its levels_ vector.
  if (container_) return container_->AddRef();
  return ++refs_;
}

ULONG CSoftSurface::Release() {
  if (container_) return container_->Release();
  const ULONG left = --refs_;
  if (left == 0) delete this;
  return left;
}

HRESULT CSoftSurface::GetDesc(D3DSURFACE_DESC* desc) {
  if (!desc) return D3DERR_INVALIDCALL;
  *desc = D3DSURFACE_DESC{format_, D3DRTYPE_SURFACE, usage_, pool_, static_cast<UINT>(bits_.Size()),
                          D3DMULTISAMPLE_NONE, width_, height_};
  return D3D_OK;
}

HRESULT CSoftSurface::LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
  if (!locked) return D3DERR_INVALIDCALL;
  *locked = D3DLOCKED_RECT{0, nullptr};
  RECT area;
  // One lock at a time: a second fails until UnlockRect. The output was cleared above, so a
  // refused lock hands out a null pointer.
  if (!lockable_ || locked_ || !CheckSurfaceRect(rect, Width(), Height(), &area)) return D3DERR_INVALIDCALL;
  locked_ = true;
  locked->Pitch = pitch_;
  locked->pBits = Row(area.top) + static_cast<std::size_t>(area.left) * BytesPerPixel(format_);
  if (owner_ && !(flags & (D3DLOCK_READONLY | D3DLOCK_NO_DIRTY_UPDATE))) owner_->AddDirtyRect(&area);
  return D3D_OK;
}

HRESULT CSoftSurface::UnlockRect() {
  if (!locked_) return D3DERR_INVALIDCALL;
  locked_ = false;
  return D3D_OK;
}

// ---- Texture ------------------------------------------------------------------------------

namespace {

// Each side halves per level but stops at 1: 4x2 with 3 levels is 8 + 2 + 1 = 11 pixels, times the
// bytes per pixel.
std::uint64_t ChainBytes(UINT width, UINT height, UINT levels, D3DFORMAT format) {
  std::uint64_t bytes = 0;
  for (UINT i = 0; i < levels; ++i) {
    bytes += static_cast<std::uint64_t>(std::max(1u, width >> i)) * std::max(1u, height >> i) * BytesPerPixel(format);
  }
  return bytes;
}

}  // namespace

// The longer side decides: 256x64 takes eight halvings to reach 1, which gives 9 levels.
UINT CSoftTexture::FullChainLevels(UINT width, UINT height) {
  UINT levels = 1;
  for (UINT size = std::max(width, height); size > 1; size >>= 1) ++levels;
  return levels;
}

CSoftTexture::CSoftTexture(std::shared_ptr<DeviceMemory> memory, UINT width, UINT height, UINT levels, DWORD usage,
                           D3DFORMAT format, D3DPOOL pool)
    : charge_(std::move(memory), pool, ChainBytes(width, height, levels, format)),
      format_(format),
      pool_(pool) {
  const bool lockable = pool != D3DPOOL_DEFAULT || (usage & D3DUSAGE_DYNAMIC);
  for (UINT i = 0; i < levels; ++i) {
    // Only level 0 gets the texture as owner, since the dirty rectangle is kept in top-level
    // coordinates.
    levels_.push_back(std::make_unique<CSoftSurface>(this, i == 0 ? this : nullptr, format, std::max(1u, width >> i),
                                                     std::max(1u, height >> i), usage, pool, lockable));
  }
  // A new texture starts wholly dirty, so the first TakeDirtyRect returns its full area.
  dirty_ = RECT{0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
  hasDirty_ = true;
}

HRESULT CSoftTexture::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) {
  CSoftSurface* surface = Level(level);
  return surface ? surface->GetDesc(desc) : D3DERR_INVALIDCALL;
}

HRESULT CSoftTexture::GetSurfaceLevel(UINT level, IDirect3DSurface8** surface) {
  if (!surface) return D3DERR_INVALIDCALL;
  *surface = Level(level);
  if (!*surface) return D3DERR_INVALIDCALL;
  (*surface)->AddRef();
  return D3D_OK;
}

HRESULT CSoftTexture::LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
  CSoftSurface* surface = Level(level);
  if (!surface) {
    if (locked) *locked = D3DLOCKED_RECT{0, nullptr};
    return D3DERR_INVALIDCALL;
  }
  return surface->LockRect(locked, rect, flags);
}

HRESULT CSoftTexture::UnlockRect(UINT level) {
  CSoftSurface* surface = Level(level);
  return surface ? surface->UnlockRect() : D3DERR_INVALIDCALL;
}

HRESULT CSoftTexture::AddDirtyRect(const RECT* rect) {
  RECT area;
  CSoftSurface* top = Level(0);
  if (!CheckSurfaceRect(rect, top->Width(), top->Height(), &area)) return D3DERR_INVALIDCALL;
  if (!hasDirty_) {
    dirty_ = area;
  } else {
    // Keeps one bounding box, not a list: {0,0,4,4} joined with {8,8,12,12} becomes {0,0,12,12},
    // including the untouched pixels between.
    dirty_ = RECT{std::min(dirty_.left, area.left), std::min(dirty_.top, area.top), std::max(dirty_.right, area.right),
                  std::max(dirty_.bottom, area.bottom)};
  }
  hasDirty_ = true;
  return D3D_OK;
}

bool CSoftTexture::TakeDirtyRect(RECT* rect) {
  if (!hasDirty_) return false;
  *rect = dirty_;
  hasDirty_ = false;
  return true;
}

}  // namespace platform::d3d
