// The resources of the software Direct3D device: surfaces, textures, vertex and index
// buffers. Each is reference counted like its Direct3D interface; surfaces that belong to a
// texture count against the texture. Resources in the default pool are registered with the
// device's memory record, which answers GetAvailableTextureMem and refuses a Reset while any
// of them is alive.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/d3d/D3D8.h"

namespace platform::d3d {

// Texture memory and the count of live default-pool resources of one device. Resources may
// be made and released on another thread than the one that draws.
struct DeviceMemory {
  std::uint64_t limit = 0;
  std::atomic<std::uint64_t> used{0};
  std::atomic<int> defaultResources{0};
};

// The pixels of a surface. Their memory is taken zeroed from calloc at the first access, so
// a surface that is never drawn to or locked (most of a texture stock) costs none, and a new
// one reads as zero without being written first.
class CPixelStore {
 public:
  CPixelStore(std::size_t bytes, int pitch) : bytes_(bytes), pitch_(pitch) {}

  BYTE* Row(int y) const { return Bits() + static_cast<std::size_t>(y) * pitch_; }
  std::size_t Size() const { return bytes_; }

 private:
  struct Free {
    void operator()(BYTE* block) const { std::free(block); }
  };
  BYTE* Bits() const { return bits_ ? bits_.get() : Allocate(); }
  BYTE* Allocate() const;

  std::size_t bytes_;
  int pitch_;
  mutable std::unique_ptr<BYTE[], Free> bits_;
};

// Counts references; the object deletes itself when the last one goes.
template <class Interface>
class CRefCounted : public Interface {
 public:
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }
  ULONG RefCount() const { return refs_; }

 private:
  std::atomic<ULONG> refs_{1};
};

// Registers a default-pool resource with the device's memory record for its lifetime.
class CPoolCharge {
 public:
  CPoolCharge(std::shared_ptr<DeviceMemory> memory, D3DPOOL pool, std::uint64_t bytes);
  ~CPoolCharge();
  CPoolCharge(const CPoolCharge&) = delete;
  CPoolCharge& operator=(const CPoolCharge&) = delete;

 private:
  std::shared_ptr<DeviceMemory> memory_;
  std::uint64_t bytes_;
};

class CSoftTexture;

class CSoftSurface final : public IDirect3DSurface8 {
 public:
  // `container` (may be null) receives the surface's reference counting; `owner` is told of
  // every writing lock so that it can track its dirty region.
  CSoftSurface(IUnknown* container, CSoftTexture* owner, D3DFORMAT format, UINT width, UINT height, DWORD usage,
               D3DPOOL pool, bool lockable);

  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT GetDesc(D3DSURFACE_DESC* desc) override;
  HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
  HRESULT UnlockRect() override;

  D3DFORMAT Format() const { return format_; }
  int Width() const { return static_cast<int>(width_); }
  int Height() const { return static_cast<int>(height_); }
  int Pitch() const { return pitch_; }
  DWORD Usage() const { return usage_; }
  bool IsLocked() const { return locked_; }
  BYTE* Row(int y) { return bits_.Row(y); }
  const BYTE* Row(int y) const { return bits_.Row(y); }
  ULONG OwnRefCount() const { return refs_; }
  ~CSoftSurface() override = default;

 private:
  IUnknown* container_;
  CSoftTexture* owner_;
  D3DFORMAT format_;
  UINT width_;
  UINT height_;
  DWORD usage_;
  D3DPOOL pool_;
  bool lockable_;
  bool locked_ = false;
  int pitch_;
  CPixelStore bits_;
  std::atomic<ULONG> refs_{1};
};

class CSoftTexture final : public CRefCounted<IDirect3DTexture8> {
 public:
  CSoftTexture(std::shared_ptr<DeviceMemory> memory, UINT width, UINT height, UINT levels, DWORD usage,
               D3DFORMAT format, D3DPOOL pool);

  D3DRESOURCETYPE GetType() override { return D3DRTYPE_TEXTURE; }
  DWORD GetLevelCount() override { return static_cast<DWORD>(levels_.size()); }
  HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override;
  HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface8** surface) override;
  HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
  HRESULT UnlockRect(UINT level) override;
  HRESULT AddDirtyRect(const RECT* rect) override;

  CSoftSurface* Level(UINT level) { return level < levels_.size() ? levels_[level].get() : nullptr; }
  D3DPOOL Pool() const { return pool_; }
  D3DFORMAT Format() const { return format_; }
  // The region written since the last UpdateTexture from this texture; false when clean.
  bool TakeDirtyRect(RECT* rect);
  // Number of full mip levels of a width x height texture.
  static UINT FullChainLevels(UINT width, UINT height);

 private:
  ~CSoftTexture() override = default;
  friend class CRefCounted<IDirect3DTexture8>;

  CPoolCharge charge_;
  D3DFORMAT format_;
  D3DPOOL pool_;
  std::vector<std::unique_ptr<CSoftSurface>> levels_;
  RECT dirty_{};
  bool hasDirty_ = false;
};

// A vertex or index buffer: a block of bytes locked in parts.
template <class Interface, class Desc>
class CSoftBuffer final : public CRefCounted<Interface> {
 public:
  CSoftBuffer(std::shared_ptr<DeviceMemory> memory, const Desc& desc)
      : charge_(std::move(memory), desc.Pool, desc.Size), desc_(desc), bytes_(desc.Size) {}

  D3DRESOURCETYPE GetType() override { return desc_.Type; }
  HRESULT GetDesc(Desc* desc) override {
    if (!desc) return D3DERR_INVALIDCALL;
    *desc = desc_;
    return D3D_OK;
  }
  HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD) override {
    if (!data) return D3DERR_INVALIDCALL;
    *data = nullptr;
    if (offset > bytes_.size()) return D3DERR_INVALIDCALL;
    if (size == 0) size = static_cast<UINT>(bytes_.size()) - offset;
    if (size > bytes_.size() - offset) return D3DERR_INVALIDCALL;
    *data = bytes_.data() + offset;
    ++locks_;
    return D3D_OK;
  }
  HRESULT Unlock() override {
    if (locks_ == 0) return D3DERR_INVALIDCALL;
    --locks_;
    return D3D_OK;
  }

  const BYTE* Data() const { return bytes_.data(); }
  std::size_t Size() const { return bytes_.size(); }

 private:
  ~CSoftBuffer() override = default;
  friend class CRefCounted<Interface>;

  CPoolCharge charge_;
  Desc desc_;
  std::vector<BYTE> bytes_;
  int locks_ = 0;
};

using CSoftVertexBuffer = CSoftBuffer<IDirect3DVertexBuffer8, D3DVERTEXBUFFER_DESC>;
using CSoftIndexBuffer = CSoftBuffer<IDirect3DIndexBuffer8, D3DINDEXBUFFER_DESC>;

// Clips `rect` (whole surface when null) to a width x height surface; false when it is empty
// or reaches outside.
bool CheckSurfaceRect(const RECT* rect, int width, int height, RECT* out);

}  // namespace platform::d3d
