// The software Direct3D 8 device: its states, resources, scene and presentation. Drawing is
// done by CRasterizer under a snapshot of the states taken at each draw.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/d3d/D3D8.h"
#include "platform/d3d/Rasterizer.h"
#include "platform/d3d/RowSampler.h"
#include "platform/d3d/SoftResources.h"

namespace platform::d3d {

class CSoftDevice final : public CRefCounted<IDirect3DDevice8> {
 public:
  // `params` must have been checked with CheckPresentParameters.
  CSoftDevice(IDirect3D8* d3d, D3DDEVTYPE type, const D3DPRESENT_PARAMETERS& params, UINT textureMemory);

  // Completes and checks presentation parameters (size, format, window); D3D_OK or
  // D3DERR_INVALIDCALL.
  static HRESULT CheckPresentParameters(D3DPRESENT_PARAMETERS* params, HWND focusWindow);

  HRESULT TestCooperativeLevel() override;
  UINT GetAvailableTextureMem() override;
  HRESULT GetDirect3D(IDirect3D8** d3d) override;
  HRESULT GetDeviceCaps(D3DCAPS8* caps) override;
  HRESULT GetDisplayMode(D3DDISPLAYMODE* mode) override;
  HRESULT Reset(D3DPRESENT_PARAMETERS* params) override;
  HRESULT Present(const RECT* sourceRect, const RECT* destRect, HWND destWindowOverride,
                  const void* dirtyRegion) override;
  HRESULT GetBackBuffer(UINT index, D3DBACKBUFFER_TYPE type, IDirect3DSurface8** surface) override;
  HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                        IDirect3DTexture8** texture) override;
  HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                             IDirect3DVertexBuffer8** buffer) override;
  HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                            IDirect3DIndexBuffer8** buffer) override;
  HRESULT CreateImageSurface(UINT width, UINT height, D3DFORMAT format, IDirect3DSurface8** surface) override;
  HRESULT CopyRects(IDirect3DSurface8* source, const RECT* sourceRects, UINT count, IDirect3DSurface8* dest,
                    const POINT* destPoints) override;
  HRESULT UpdateTexture(IDirect3DBaseTexture8* source, IDirect3DBaseTexture8* dest) override;
  HRESULT GetFrontBuffer(IDirect3DSurface8* dest) override;
  HRESULT SetRenderTarget(IDirect3DSurface8* target, IDirect3DSurface8* depth) override;
  HRESULT GetRenderTarget(IDirect3DSurface8** target) override;
  HRESULT GetDepthStencilSurface(IDirect3DSurface8** depth) override;
  HRESULT BeginScene() override;
  HRESULT EndScene() override;
  HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) override;
  HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override;
  HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) override;
  HRESULT SetViewport(const D3DVIEWPORT8* viewport) override;
  HRESULT GetViewport(D3DVIEWPORT8* viewport) override;
  HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
  HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) override;
  HRESULT GetTexture(DWORD stage, IDirect3DBaseTexture8** texture) override;
  HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture8* texture) override;
  HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) override;
  HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) override;
  HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) override;
  HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT minIndex, UINT numVertices, UINT startIndex,
                               UINT primitiveCount) override;
  HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertexData,
                          UINT vertexStride) override;
  HRESULT SetVertexShader(DWORD handle) override;
  HRESULT GetVertexShader(DWORD* handle) override;
  HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer8* buffer, UINT stride) override;
  HRESULT SetIndices(IDirect3DIndexBuffer8* buffer, UINT baseVertexIndex) override;

  enum class Loss { kNone, kLost, kNotReset };
  void SetLoss(Loss loss) { loss_ = loss; }
  Loss GetLoss() const { return loss_; }

  // The capabilities every device of this adapter reports.
  static void FillCaps(D3DDEVTYPE type, D3DCAPS8* caps);

 private:
  ~CSoftDevice() override;
  friend class CRefCounted<IDirect3DDevice8>;

  void ResetStates();
  void CreateBackBuffer();
  // Draws the primitives of vertices_, which the draw calls fill.
  HRESULT DrawVertices(D3DPRIMITIVETYPE type, UINT primitiveCount);
  HRESULT CheckDrawable() const;
  bool BuildPipeline(RasterPipeline* pipeline) const;
  // Points a slot at `value`, holding a reference to what it points at.
  template <class T>
  static void Rebind(T*& slot, T* value) {
    if (value) value->AddRef();
    if (slot) slot->Release();
    slot = value;
  }

  IDirect3D8* d3d_;
  D3DDEVTYPE type_;
  D3DPRESENT_PARAMETERS params_;
  std::shared_ptr<DeviceMemory> memory_;
  CSoftSurface* backBuffer_ = nullptr;
  CSoftSurface* renderTarget_ = nullptr;
  HWND frontWindow_ = nullptr;                 // the window of the last Present
  std::vector<std::uint32_t> presentScratch_;  // a 16-bit back buffer widened for the window
  std::vector<TLVertex> vertices_;             // the current draw's vertices, kept for the next draw
  CRowSampler sampler_;                        // kept with its buffers for the next rectangle
  D3DVIEWPORT8 viewport_{};
  DWORD renderStates_[D3DRS_COUNT] = {};
  DWORD stageStates_[kMaxStages][D3DTSS_COUNT] = {};
  CSoftTexture* textures_[kMaxStages] = {};
  CSoftVertexBuffer* stream_ = nullptr;
  UINT streamStride_ = 0;
  CSoftIndexBuffer* indices_ = nullptr;
  UINT baseVertexIndex_ = 0;
  DWORD vertexShader_ = 0;
  std::map<DWORD, D3DMATRIX> transforms_;
  bool inScene_ = false;
  Loss loss_ = Loss::kNone;
};

// Whether the rasterizer's rectangle fast path is on (D3D8Hooks.h).
bool FastPathEnabled();

}  // namespace platform::d3d
