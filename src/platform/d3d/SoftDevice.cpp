// The device's lifecycle, states and resource creation; drawing, clearing, copying and
// presenting are in SoftDeviceDraw.cpp.
#include "platform/d3d/SoftDevice.h"

#include <algorithm>
#include <atomic>

#include "platform/Win32DisplayModes.h"
#include "platform/d3d/PixelFormat.h"

namespace platform::d3d {
namespace {

// Manages what the device owns and remembers between draws: the back buffer, the bound resources,
// the state tables and the loss state. The constructor and Reset both go through CreateBackBuffer
// and ResetStates, which read params_, so params_ has to be filled in first. Setters mostly check
// and store, and the draw code later turns the stored values into a pipeline. Bound objects are
// held through Rebind, which owns one reference per slot, and getters that hand out an object add
// a reference for the caller. Textures and buffers are given the shared memory_ record, against
// which default-pool textures are checked.
constexpr UINT kMaxTextureSize = 4096;
// The shift gives 67,108,864 bytes, the upper limit for one vertex or index buffer.
constexpr UINT kMaxBufferBytes = 64u << 20;

// Atomic, so it may be switched while another thread draws. BuildPipeline reads it once per draw,
// so a change takes effect from the next draw.
std::atomic<bool> g_fastPath{true};

// The value returned by GetTransform for a state that was never set.
D3DMATRIX Identity() {
  D3DMATRIX m{};
  for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
  return m;
}

// Accepts view, projection, eight texture matrices and 256 world matrices. Both transform calls
// use it, so transforms_ can hold no other key.
bool ValidTransform(D3DTRANSFORMSTATETYPE state) {
  return state == D3DTS_VIEW || state == D3DTS_PROJECTION || (state >= D3DTS_TEXTURE0 && state < D3DTS_TEXTURE0 + 8) ||
         (state >= D3DTS_WORLD && state < D3DTS_WORLD + 256);
}

// A 16-bit desktop maps to R5G6B5 and every other depth to X8R8G8B8. GetDisplayMode reports the
// same format that an unspecified back buffer receives, so the two agree.
D3DFORMAT DesktopFormat() {
  return CurrentDisplayMode().bitsPerPixel == 16 ? D3DFMT_R5G6B5 : D3DFMT_X8R8G8B8;
}

}  // namespace

bool FastPathEnabled() { return g_fastPath; }
void SetFastPathEnabled(bool enabled) { g_fastPath = enabled; }

// Fills the gaps in the caller's structure first and then judges the result, so the defaults stay
// written even when the call fails. Callers that must keep their structure unchanged on failure
// pass a copy, as Reset does.
HRESULT CSoftDevice::CheckPresentParameters(D3DPRESENT_PARAMETERS* params, HWND focusWindow) {
  if (!params) return D3DERR_INVALIDCALL;
  if (params->BackBufferFormat == D3DFMT_UNKNOWN) params->BackBufferFormat = DesktopFormat();
  if (params->BackBufferCount == 0) params->BackBufferCount = 1;
  if (!params->hDeviceWindow) params->hDeviceWindow = focusWindow;
  // A width or height of 0 is refused, not replaced by the window's size.
  const bool sizeOk = params->BackBufferWidth >= 1 && params->BackBufferWidth <= kMaxTextureSize &&
                      params->BackBufferHeight >= 1 && params->BackBufferHeight <= kMaxTextureSize;
  const bool swapOk = params->SwapEffect >= D3DSWAPEFFECT_DISCARD && params->SwapEffect <= D3DSWAPEFFECT_COPY_VSYNC;
  // A count of 0 has become 1 by now, so exactly one back buffer is possible. Automatic depth
  // buffers and multisampling are refused, and a window must come from either the parameters or
  // focusWindow.
  if (!sizeOk || !swapOk || !IsSurfaceFormat(params->BackBufferFormat) || params->BackBufferCount != 1 ||
      params->MultiSampleType != D3DMULTISAMPLE_NONE || params->EnableAutoDepthStencil || !params->hDeviceWindow) {
    return D3DERR_INVALIDCALL;
  }
  return D3D_OK;
}

CSoftDevice::CSoftDevice(IDirect3D8* d3d, D3DDEVTYPE type, const D3DPRESENT_PARAMETERS& params, UINT textureMemory)
    : d3d_(d3d), type_(type), params_(params), memory_(std::make_shared<DeviceMemory>()) {
  // Keeps the parent interface alive for as long as the device; the destructor gives this
  // reference back.
  d3d_->AddRef();
  memory_->limit = textureMemory;
  CreateBackBuffer();
  ResetStates();
}

// Rebinding a slot to null releases what it held. The back buffer has up to two references from
// the device, one as render target and one of its own, and both are dropped here.
CSoftDevice::~CSoftDevice() {
  for (auto& texture : textures_) Rebind(texture, static_cast<CSoftTexture*>(nullptr));
  Rebind(stream_, static_cast<CSoftVertexBuffer*>(nullptr));
  Rebind(indices_, static_cast<CSoftIndexBuffer*>(nullptr));
  Rebind(renderTarget_, static_cast<CSoftSurface*>(nullptr));
  Rebind(backBuffer_, static_cast<CSoftSurface*>(nullptr));
  d3d_->Release();
}

void CSoftDevice::CreateBackBuffer() {
  // The render target goes first because it may be the old back buffer, and its reference would
  // keep that surface alive after the Release below.
  Rebind(renderTarget_, static_cast<CSoftSurface*>(nullptr));
  // Null only on the call from the constructor.
  if (backBuffer_) backBuffer_->Release();
  const bool lockable = (params_.Flags & D3DPRESENTFLAG_LOCKABLE_BACKBUFFER) != 0;
  // memory_ is not passed on, so the back buffer is not tied to the texture memory record.
  backBuffer_ = new CSoftSurface(nullptr, nullptr, params_.BackBufferFormat, params_.BackBufferWidth,
                                 params_.BackBufferHeight, D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT, lockable);
  // Adds a second reference to the new surface, next to the one the device holds in backBuffer_.
  // Reset counts on exactly this arrangement.
  Rebind(renderTarget_, backBuffer_);
  // Forgets the window of the last Present; GetFrontBuffer uses it to find the frame to copy.
  frontWindow_ = nullptr;
}

// Puts each state back to its Direct3D starting value and lets go of bound textures, buffers and
// indices. The render target is left alone, since CreateBackBuffer sets it.
void CSoftDevice::ResetStates() {
  std::fill(std::begin(renderStates_), std::end(renderStates_), 0u);
  renderStates_[D3DRS_ZENABLE] = D3DZB_FALSE;
  renderStates_[D3DRS_FILLMODE] = 3;  // solid
  renderStates_[D3DRS_SHADEMODE] = D3DSHADE_GOURAUD;
  renderStates_[D3DRS_ZWRITEENABLE] = TRUE;
  renderStates_[D3DRS_LASTPIXEL] = TRUE;
  renderStates_[D3DRS_SRCBLEND] = D3DBLEND_ONE;
  renderStates_[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
  renderStates_[D3DRS_CULLMODE] = D3DCULL_CCW;
  renderStates_[D3DRS_ZFUNC] = D3DCMP_LESSEQUAL;
  renderStates_[D3DRS_ALPHAFUNC] = D3DCMP_ALWAYS;
  renderStates_[D3DRS_TEXTUREFACTOR] = 0xFFFFFFFF;
  renderStates_[D3DRS_LIGHTING] = TRUE;
  renderStates_[D3DRS_COLORVERTEX] = TRUE;
  for (DWORD s = 0; s < kMaxStages; ++s) {
    DWORD* st = stageStates_[s];
    std::fill(st, st + D3DTSS_COUNT, 0u);
    // Only stage 0 starts enabled. BuildPipeline stops at the first stage whose colour operation
    // is DISABLE, so a fresh device runs a single stage.
    st[D3DTSS_COLOROP] = s == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
    st[D3DTSS_ALPHAOP] = s == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
    st[D3DTSS_COLORARG1] = st[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
    st[D3DTSS_COLORARG2] = st[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
    st[D3DTSS_TEXCOORDINDEX] = s;
    st[D3DTSS_ADDRESSU] = st[D3DTSS_ADDRESSV] = st[D3DTSS_ADDRESSW] = D3DTADDRESS_WRAP;
    st[D3DTSS_MAGFILTER] = st[D3DTSS_MINFILTER] = D3DTEXF_POINT;
    st[D3DTSS_MIPFILTER] = D3DTEXF_NONE;
    Rebind(textures_[s], static_cast<CSoftTexture*>(nullptr));
  }
  Rebind(stream_, static_cast<CSoftVertexBuffer*>(nullptr));
  streamStride_ = 0;
  Rebind(indices_, static_cast<CSoftIndexBuffer*>(nullptr));
  baseVertexIndex_ = 0;
  // Draws fail in CheckDrawable until SetVertexShader is called again, after a Reset too.
  vertexShader_ = 0;
  // An absent entry reads back as the identity matrix, so clearing the map resets all transforms.
  transforms_.clear();
  viewport_ = D3DVIEWPORT8{0, 0, params_.BackBufferWidth, params_.BackBufferHeight, 0.0f, 1.0f};
  inScene_ = false;
}

// The way back from a loss: while kLost, Reset is refused as well; in kNotReset, Reset is
// accepted, and its success returns the device to kNone.
HRESULT CSoftDevice::TestCooperativeLevel() {
  switch (loss_) {
    case Loss::kLost: return D3DERR_DEVICELOST;
    case Loss::kNotReset: return D3DERR_DEVICENOTRESET;
    default: return D3D_OK;
  }
}

UINT CSoftDevice::GetAvailableTextureMem() {
  const std::uint64_t used = memory_->used;
  // Capping the used amount at the limit stops the unsigned subtraction from wrapping: with a
  // limit of 100 and 120 in use, the result is 100 - 100 = 0.
  return static_cast<UINT>(memory_->limit - std::min(memory_->limit, used));
}

HRESULT CSoftDevice::GetDirect3D(IDirect3D8** d3d) {
  if (!d3d) return D3DERR_INVALIDCALL;
  *d3d = d3d_;
  d3d_->AddRef();
  return D3D_OK;
}

HRESULT CSoftDevice::GetDeviceCaps(D3DCAPS8* caps) {
  if (!caps) return D3DERR_INVALIDCALL;
  FillCaps(type_, caps);
  return D3D_OK;
}

// These values need to stay in step with the checks elsewhere: kMaxTextureSize in CreateTexture,
// the single stream in SetStreamSource, and the primitive limit in the draw calls.
void CSoftDevice::FillCaps(D3DDEVTYPE type, D3DCAPS8* caps) {
  *caps = D3DCAPS8{};
  caps->DeviceType = type;
  caps->PresentationIntervals = D3DPRESENT_INTERVAL_IMMEDIATE | 1u;
  caps->DevCaps = D3DDEVCAPS_HWRASTERIZATION;
  caps->RasterCaps = D3DPRASTERCAPS_DITHER;
  const DWORD blends = D3DPBLENDCAPS_ZERO | D3DPBLENDCAPS_ONE | D3DPBLENDCAPS_SRCCOLOR | D3DPBLENDCAPS_INVSRCCOLOR |
                       D3DPBLENDCAPS_SRCALPHA | D3DPBLENDCAPS_INVSRCALPHA | D3DPBLENDCAPS_DESTALPHA |
                       D3DPBLENDCAPS_INVDESTALPHA | D3DPBLENDCAPS_DESTCOLOR | D3DPBLENDCAPS_INVDESTCOLOR |
                       D3DPBLENDCAPS_SRCALPHASAT;
  caps->SrcBlendCaps = caps->DestBlendCaps = blends;
  caps->AlphaCmpCaps = D3DPCMPCAPS_ALL;
  // No power-of-two or square-only flag is set, matching CreateTexture, which accepts any width
  // and height within the size limit.
  caps->TextureCaps = D3DPTEXTURECAPS_ALPHA;
  caps->TextureFilterCaps = D3DPTFILTERCAPS_MINFPOINT | D3DPTFILTERCAPS_MINFLINEAR | D3DPTFILTERCAPS_MAGFPOINT |
                            D3DPTFILTERCAPS_MAGFLINEAR;
  caps->TextureAddressCaps = D3DPTADDRESSCAPS_WRAP | D3DPTADDRESSCAPS_CLAMP;
  caps->MaxTextureWidth = caps->MaxTextureHeight = kMaxTextureSize;
  caps->MaxTextureRepeat = 8192;
  caps->MaxTextureAspectRatio = kMaxTextureSize;
  caps->MaxVertexW = 1e10f;
  caps->GuardBandLeft = caps->GuardBandTop = -2097152.0f;
  caps->GuardBandRight = caps->GuardBandBottom = 2097152.0f;
  caps->FVFCaps = 1;  // one texture coordinate set
  caps->TextureOpCaps = D3DTEXOPCAPS_DISABLE | D3DTEXOPCAPS_SELECTARG1 | D3DTEXOPCAPS_SELECTARG2 |
                        D3DTEXOPCAPS_MODULATE | D3DTEXOPCAPS_MODULATE2X | D3DTEXOPCAPS_MODULATE4X | D3DTEXOPCAPS_ADD;
  caps->MaxTextureBlendStages = caps->MaxSimultaneousTextures = kMaxStages;
  caps->MaxPointSize = 1.0f;
  caps->MaxPrimitiveCount = 0xFFFFF;
  caps->MaxVertexIndex = 0xFFFFFF;
  caps->MaxStreams = 1;
  caps->MaxStreamStride = 255;
}

HRESULT CSoftDevice::GetDisplayMode(D3DDISPLAYMODE* mode) {
  if (!mode) return D3DERR_INVALIDCALL;
  const DisplayMode current = CurrentDisplayMode();
  *mode = D3DDISPLAYMODE{current.width, current.height, current.refreshRate, DesktopFormat()};
  return D3D_OK;
}

// A refused call changes neither the device nor the caller's structure, so it can be repeated once
// the cause is gone. Success recreates the back buffer and discards all states.
HRESULT CSoftDevice::Reset(D3DPRESENT_PARAMETERS* params) {
  if (loss_ == Loss::kLost) return D3DERR_DEVICELOST;
  if (!params) return D3DERR_INVALIDCALL;
  // Every default-pool resource and every reference to the back buffer must be gone.
  const ULONG ownRefs = 1 + (renderTarget_ == backBuffer_ ? 1 : 0);
  // With the back buffer as render target, ownRefs is 2. One reference still held from
  // GetBackBuffer makes the count 3, and the call fails.
  if (memory_->defaultResources > 0 || backBuffer_->OwnRefCount() > ownRefs) return D3DERR_INVALIDCALL;
  // The check fills in defaults, so it works on a copy; the caller sees them only on success. The
  // current device window serves as the fallback window.
  D3DPRESENT_PARAMETERS checked = *params;
  if (CheckPresentParameters(&checked, params_.hDeviceWindow) != D3D_OK) return D3DERR_INVALIDCALL;
  *params = checked;
  // Must precede the next two calls: the new buffer's size and format and the new viewport are all
  // read from params_.
  params_ = checked;
  CreateBackBuffer();
  ResetStates();
  loss_ = Loss::kNone;
  return D3D_OK;
}

// There is one back buffer, so only index 0 of the mono type exists. The caller must release the
// surface, or a later Reset is refused.
HRESULT CSoftDevice::GetBackBuffer(UINT index, D3DBACKBUFFER_TYPE type, IDirect3DSurface8** surface) {
  if (!surface) return D3DERR_INVALIDCALL;
  *surface = nullptr;
  if (index != 0 || type != D3DBACKBUFFER_TYPE_MONO) return D3DERR_INVALIDCALL;
  backBuffer_->AddRef();
  *surface = backBuffer_;
  return D3D_OK;
}

// A level count of 0 asks for the full mip chain, and more levels than that chain has are refused.
// Render targets must be in the default pool.
HRESULT CSoftDevice::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                   IDirect3DTexture8** texture) {
  if (!texture) return D3DERR_INVALIDCALL;
  *texture = nullptr;
  if (width < 1 || height < 1 || width > kMaxTextureSize || height > kMaxTextureSize) return D3DERR_INVALIDCALL;
  if (!IsSurfaceFormat(format) || pool > D3DPOOL_SYSTEMMEM) return D3DERR_INVALIDCALL;
  if ((usage & D3DUSAGE_RENDERTARGET) && pool != D3DPOOL_DEFAULT) return D3DERR_INVALIDCALL;
  const UINT fullChain = CSoftTexture::FullChainLevels(width, height);
  if (levels == 0) levels = fullChain;
  if (levels > fullChain) return D3DERR_INVALIDCALL;
  // Only the default pool is held to the memory limit; managed and system-memory textures skip
  // this test.
  if (pool == D3DPOOL_DEFAULT) {
    std::uint64_t bytes = 0;
    // Each level halves both sides but never below 1. A 4 by 1 texture with three levels at 4
    // bytes per pixel needs 16 + 8 + 4 = 28 bytes.
    for (UINT i = 0; i < levels; ++i)
      bytes += std::uint64_t(std::max(1u, width >> i)) * std::max(1u, height >> i) * BytesPerPixel(format);
    if (memory_->used + bytes > memory_->limit) return D3DERR_OUTOFVIDEOMEMORY;
  }
  *texture = new CSoftTexture(memory_, width, height, levels, usage, format, pool);
  return D3D_OK;
}

HRESULT CSoftDevice::CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                        IDirect3DVertexBuffer8** buffer) {
  if (!buffer) return D3DERR_INVALIDCALL;
  *buffer = nullptr;
  if (length == 0 || length > kMaxBufferBytes || pool > D3DPOOL_SYSTEMMEM) return D3DERR_INVALIDCALL;
  // A buffer declared with the drawable vertex format must have room for at least one vertex.
  if (fvf == kTLVertexFvf && length < sizeof(TLVertex)) return D3DERR_INVALIDCALL;
  *buffer = new CSoftVertexBuffer(memory_, D3DVERTEXBUFFER_DESC{D3DFMT_UNKNOWN, D3DRTYPE_VERTEXBUFFER, usage, pool,
                                                                length, fvf});
  return D3D_OK;
}

HRESULT CSoftDevice::CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                       IDirect3DIndexBuffer8** buffer) {
  if (!buffer) return D3DERR_INVALIDCALL;
  *buffer = nullptr;
  if (length == 0 || length > kMaxBufferBytes || pool > D3DPOOL_SYSTEMMEM) return D3DERR_INVALIDCALL;
  if (format != D3DFMT_INDEX16 && format != D3DFMT_INDEX32) return D3DERR_INVALIDCALL;
  *buffer = new CSoftIndexBuffer(memory_, D3DINDEXBUFFER_DESC{format, D3DRTYPE_INDEXBUFFER, usage, pool, length});
  return D3D_OK;
}

// The surface is lockable and lies in system memory. Its usage is 0, so SetRenderTarget will not
// take it.
HRESULT CSoftDevice::CreateImageSurface(UINT width, UINT height, D3DFORMAT format, IDirect3DSurface8** surface) {
  if (!surface) return D3DERR_INVALIDCALL;
  *surface = nullptr;
  if (width < 1 || height < 1 || width > kMaxTextureSize || height > kMaxTextureSize || !IsSurfaceFormat(format))
    return D3DERR_INVALIDCALL;
  *surface = new CSoftSurface(nullptr, nullptr, format, width, height, 0, D3DPOOL_SYSTEMMEM, true);
  return D3D_OK;
}

// A null target keeps both the current target and its viewport. A new one resets the viewport to
// its full area, so SetViewport has to follow this call, not precede it.
HRESULT CSoftDevice::SetRenderTarget(IDirect3DSurface8* target, IDirect3DSurface8* depth) {
  if (depth) return D3DERR_INVALIDCALL;
  if (!target) return D3D_OK;
  auto* surface = dynamic_cast<CSoftSurface*>(target);
  if (!surface || !(surface->Usage() & D3DUSAGE_RENDERTARGET)) return D3DERR_INVALIDCALL;
  Rebind(renderTarget_, surface);
  viewport_ = D3DVIEWPORT8{0, 0, static_cast<DWORD>(surface->Width()), static_cast<DWORD>(surface->Height()), 0.0f,
                           1.0f};
  return D3D_OK;
}

HRESULT CSoftDevice::GetRenderTarget(IDirect3DSurface8** target) {
  if (!target) return D3DERR_INVALIDCALL;
  renderTarget_->AddRef();
  *target = renderTarget_;
  return D3D_OK;
}

HRESULT CSoftDevice::GetDepthStencilSurface(IDirect3DSurface8** depth) {
  if (!depth) return D3DERR_INVALIDCALL;
  *depth = nullptr;
  return D3DERR_NOTFOUND;
}

// Scenes do not nest. Draw calls are refused outside a scene and Present is refused inside one.
HRESULT CSoftDevice::BeginScene() {
  if (inScene_) return D3DERR_INVALIDCALL;
  inScene_ = true;
  return D3D_OK;
}

HRESULT CSoftDevice::EndScene() {
  if (!inScene_) return D3DERR_INVALIDCALL;
  inScene_ = false;
  return D3D_OK;
}

// Matrices are only stored for GetTransform. The draw code takes vertices in the one format
// SetVertexShader accepts and does not read transforms_.
HRESULT CSoftDevice::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) {
  if (!matrix || !ValidTransform(state)) return D3DERR_INVALIDCALL;
  transforms_[state] = *matrix;
  return D3D_OK;
}

HRESULT CSoftDevice::GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) {
  if (!matrix || !ValidTransform(state)) return D3DERR_INVALIDCALL;
  const auto found = transforms_.find(state);
  *matrix = found == transforms_.end() ? Identity() : found->second;
  return D3D_OK;
}

HRESULT CSoftDevice::SetViewport(const D3DVIEWPORT8* viewport) {
  if (!viewport) return D3DERR_INVALIDCALL;
  // Added in 64 bits because the 32-bit sum could wrap: X = 0xFFFFFFF0 with Width = 0x20 would
  // give 0x10 and appear to fit.
  const std::uint64_t right = std::uint64_t(viewport->X) + viewport->Width;
  const std::uint64_t bottom = std::uint64_t(viewport->Y) + viewport->Height;
  if (viewport->Width == 0 || viewport->Height == 0 || right > std::uint64_t(renderTarget_->Width()) ||
      bottom > std::uint64_t(renderTarget_->Height()))
    return D3DERR_INVALIDCALL;
  viewport_ = *viewport;
  return D3D_OK;
}

HRESULT CSoftDevice::GetViewport(D3DVIEWPORT8* viewport) {
  if (!viewport) return D3DERR_INVALIDCALL;
  *viewport = viewport_;
  return D3D_OK;
}

// Only the index is checked here. Values the rasterizer needs are copied into the pipeline at each
// draw and reach ValidatePipeline there, so a bad value shows up as a failed draw.
HRESULT CSoftDevice::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
  if (state >= D3DRS_COUNT) return D3DERR_INVALIDCALL;
  renderStates_[state] = value;
  return D3D_OK;
}

HRESULT CSoftDevice::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) {
  if (state >= D3DRS_COUNT || !value) return D3DERR_INVALIDCALL;
  *value = renderStates_[state];
  return D3D_OK;
}

// An empty stage succeeds and yields null.
HRESULT CSoftDevice::GetTexture(DWORD stage, IDirect3DBaseTexture8** texture) {
  if (stage >= kMaxStages || !texture) return D3DERR_INVALIDCALL;
  *texture = textures_[stage];
  if (*texture) (*texture)->AddRef();
  return D3D_OK;
}

HRESULT CSoftDevice::SetTexture(DWORD stage, IDirect3DBaseTexture8* texture) {
  if (stage >= kMaxStages) return D3DERR_INVALIDCALL;
  auto* soft = dynamic_cast<CSoftTexture*>(texture);
  // Null passes and empties the stage. System-memory textures cannot be drawn from; UpdateTexture
  // copies their contents into a default-pool texture.
  if (texture && (!soft || soft->Pool() == D3DPOOL_SYSTEMMEM)) return D3DERR_INVALIDCALL;
  Rebind(textures_[stage], soft);
  return D3D_OK;
}

HRESULT CSoftDevice::GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) {
  if (stage >= kMaxStages || type >= D3DTSS_COUNT || !value) return D3DERR_INVALIDCALL;
  *value = stageStates_[stage][type];
  return D3D_OK;
}

HRESULT CSoftDevice::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
  if (stage >= kMaxStages || type >= D3DTSS_COUNT) return D3DERR_INVALIDCALL;
  stageStates_[stage][type] = value;
  return D3D_OK;
}

// The fixed vertex format is the only handle accepted, so the draw calls can copy every vertex as
// a TLVertex.
HRESULT CSoftDevice::SetVertexShader(DWORD handle) {
  if (handle != kTLVertexFvf) return D3DERR_INVALIDCALL;
  vertexShader_ = handle;
  return D3D_OK;
}

HRESULT CSoftDevice::GetVertexShader(DWORD* handle) {
  if (!handle) return D3DERR_INVALIDCALL;
  *handle = vertexShader_;
  return D3D_OK;
}

// The stride is stored unchecked; the draw calls refuse one smaller than a TLVertex. A null buffer
// unbinds the stream.
HRESULT CSoftDevice::SetStreamSource(UINT stream, IDirect3DVertexBuffer8* buffer, UINT stride) {
  if (stream != 0) return D3DERR_INVALIDCALL;
  auto* soft = dynamic_cast<CSoftVertexBuffer*>(buffer);
  if (buffer && !soft) return D3DERR_INVALIDCALL;
  Rebind(stream_, soft);
  streamStride_ = stride;
  return D3D_OK;
}

// The base is added to each index when drawing, so one index list can serve several vertex ranges
// of a buffer.
HRESULT CSoftDevice::SetIndices(IDirect3DIndexBuffer8* buffer, UINT baseVertexIndex) {
  auto* soft = dynamic_cast<CSoftIndexBuffer*>(buffer);
  if (buffer && !soft) return D3DERR_INVALIDCALL;
  Rebind(indices_, soft);
  baseVertexIndex_ = baseVertexIndex;
  return D3D_OK;
}

}  // namespace platform::d3d
