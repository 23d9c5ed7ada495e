// The sprite batch. Each Draw is drawn at once as a two-triangle fan under the states that
// Begin set up; states the caller changes inside the batch (blend factors, filters, a second
// texture stage) stay in force. End puts back the states Begin changed.
#include <cmath>
#include <vector>

#include "platform/d3d/D3DX8.h"
#include "platform/d3d/Rasterizer.h"
#include "platform/d3d/SoftResources.h"

namespace platform::d3d {
namespace {

struct RenderSetting {
  D3DRENDERSTATETYPE state;
  DWORD value;
};
struct StageSetting {
  DWORD stage;
  D3DTEXTURESTAGESTATETYPE type;
  DWORD value;
};

// The order of this table and the next is also the order of the values in saved_: saving and
// restoring walk both the same way, so an entry added here needs no other change.
constexpr RenderSetting kRenderSettings[] = {
    {D3DRS_ALPHABLENDENABLE, TRUE}, {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA}, {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
    {D3DRS_ALPHATESTENABLE, FALSE}, {D3DRS_CULLMODE, D3DCULL_NONE},     {D3DRS_LIGHTING, FALSE},
};
constexpr StageSetting kStageSettings[] = {
    {0, D3DTSS_COLOROP, D3DTOP_MODULATE},    {0, D3DTSS_COLORARG1, D3DTA_TEXTURE},
    {0, D3DTSS_COLORARG2, D3DTA_DIFFUSE},    {0, D3DTSS_ALPHAOP, D3DTOP_MODULATE},
    {0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE},    {0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE},
    {0, D3DTSS_TEXCOORDINDEX, 0},            {0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP},
    {0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP}, {1, D3DTSS_COLOROP, D3DTOP_DISABLE},
    {1, D3DTSS_ALPHAOP, D3DTOP_DISABLE},
};

// Holds one reference to the device for its whole life. open_ tells whether a batch is running,
// and while it is, saved_, savedShader_ and savedTexture_ hold what the caller had set before it.
class CSprite final : public CRefCounted<ID3DXSprite> {
 public:
  explicit CSprite(IDirect3DDevice8* device) : device_(device) { device_->AddRef(); }

  HRESULT Begin() override {
    // A nested Begin would save the sprite's own states over the caller's, which could then no
    // longer be put back.
    if (open_) return D3DERR_INVALIDCALL;
    SaveAndSetStates();
    open_ = true;
    return D3D_OK;
  }

  HRESULT End() override {
    if (!open_) return D3DERR_INVALIDCALL;
    RestoreStates();
    open_ = false;
    return D3D_OK;
  }

  HRESULT Draw(IDirect3DTexture8* texture, const RECT* sourceRect, const D3DXVECTOR2* scaling,
               const D3DXVECTOR2* rotationCenter, float rotation, const D3DXVECTOR2* translation,
               D3DCOLOR color) override {
    // Null arguments mean no scaling, a centre at the origin and no movement.
    const float sx = scaling ? scaling->x : 1.0f, sy = scaling ? scaling->y : 1.0f;
    const float cx = rotationCenter ? rotationCenter->x : 0.0f, cy = rotationCenter ? rotationCenter->y : 0.0f;
    const float tx = translation ? translation->x : 0.0f, ty = translation ? translation->y : 0.0f;
    const float c = std::cos(rotation), s = std::sin(rotation);
    // Scale, then rotate about the centre, then move.
    return DrawQuad(texture, sourceRect, color, [&](float x, float y, float* outX, float* outY) {
      // The centre is subtracted after scaling, hence its scaled pixels. A quarter turn about
      // (0,0) takes the corner (10,0) to (0,10), clockwise on a screen whose y runs down. With
      // scale -1 a 32 pixel wide sprite spans -32 to 0, so it lies left of the translation.
      const float px = x * sx - cx, py = y * sy - cy;
      *outX = px * c - py * s + cx + tx;
      *outY = px * s + py * c + cy + ty;
    });
  }

  HRESULT DrawTransform(IDirect3DTexture8* texture, const RECT* sourceRect, const D3DXMATRIX* transform,
                        D3DCOLOR color) override {
    if (!transform) return D3DERR_INVALIDCALL;
    const D3DXMATRIX m = *transform;
    // Only the x and y parts of the matrix count, for a point with z = 0 and w = 1; there is no
    // divide by w, so a perspective matrix has no such effect.
    return DrawQuad(texture, sourceRect, color, [&](float x, float y, float* outX, float* outY) {
      *outX = x * m.m[0][0] + y * m.m[1][0] + m.m[3][0];
      *outY = x * m.m[0][1] + y * m.m[1][1] + m.m[3][1];
    });
  }

  // Closes an open batch, so that the caller can Begin again after the reset; a later End for the
  // closed batch answers D3DERR_INVALIDCALL.
  HRESULT OnLostDevice() override { return open_ ? End() : D3D_OK; }
  HRESULT OnResetDevice() override { return D3D_OK; }

 private:
  // Restoring comes first because it needs the device, and it also drops the reference held on the
  // saved texture.
  ~CSprite() override {
    if (open_) RestoreStates();
    device_->Release();
  }
  friend class CRefCounted<ID3DXSprite>;

  template <class Place>
  HRESULT DrawQuad(IDirect3DTexture8* texture, const RECT* sourceRect, D3DCOLOR color, const Place& place) {
    if (!texture) return D3DERR_INVALIDCALL;
    D3DSURFACE_DESC desc;
    if (FAILED(texture->GetLevelDesc(0, &desc))) return D3DERR_INVALIDCALL;
    const RECT src = sourceRect ? *sourceRect : RECT{0, 0, static_cast<LONG>(desc.Width), static_cast<LONG>(desc.Height)};
    const float w = static_cast<float>(src.right - src.left), h = static_cast<float>(src.bottom - src.top);
    // An empty rectangle draws nothing and counts as success.
    if (w == 0.0f || h == 0.0f) return D3D_OK;
    TLVertex v[4];
    // The corners run round the rectangle, as the fan needs: its triangles are 0-1-2 and 0-2-3.
    const float corners[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    for (int i = 0; i < 4; ++i) {
      float x, y;
      place(corners[i][0], corners[i][1], &x, &y);
      // Half a pixel up and left: texel centres land on pixel centres.
      v[i] = TLVertex{x - 0.5f, y - 0.5f, 0.5f, 1.0f, color, (src.left + corners[i][0]) / desc.Width,
                      (src.top + corners[i][1]) / desc.Height};
    }
    // Outside Begin and End a draw is a batch of its own: it saves the states, draws and restores
    // them, even when the draw fails. Many sprites are therefore cheaper inside one batch.
    const bool temporary = !open_;
    if (temporary) SaveAndSetStates();
    device_->SetVertexShader(kTLVertexFvf);
    HRESULT hr = device_->SetTexture(0, texture);
    if (SUCCEEDED(hr)) hr = device_->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, v, sizeof(TLVertex));
    if (temporary) RestoreStates();
    return hr;
  }

  void SaveAndSetStates() {
    saved_.clear();
    for (const RenderSetting& r : kRenderSettings) {
      DWORD old = 0;
      device_->GetRenderState(r.state, &old);
      saved_.push_back(old);
      device_->SetRenderState(r.state, r.value);
    }
    for (const StageSetting& t : kStageSettings) {
      DWORD old = 0;
      device_->GetTextureStageState(t.stage, t.type, &old);
      saved_.push_back(old);
      device_->SetTextureStageState(t.stage, t.type, t.value);
    }
    // Kept apart from the tables because each draw replaces them. GetTexture adds a reference,
    // which RestoreStates must release.
    device_->GetVertexShader(&savedShader_);
    device_->GetTexture(0, &savedTexture_);
  }

  void RestoreStates() {
    std::size_t i = 0;
    for (const RenderSetting& r : kRenderSettings) device_->SetRenderState(r.state, saved_[i++]);
    for (const StageSetting& t : kStageSettings) device_->SetTextureStageState(t.stage, t.type, saved_[i++]);
    if (savedShader_ != 0) device_->SetVertexShader(savedShader_);
    // The texture goes back to the device before our reference is dropped, since ours may be the
    // last one. Clearing the pointer keeps it from being released twice.
    device_->SetTexture(0, savedTexture_);
    if (savedTexture_) savedTexture_->Release();
    savedTexture_ = nullptr;
  }

  IDirect3DDevice8* device_;
  bool open_ = false;
  // The old values of the 6 render settings followed by those of the 11 stage settings.
  std::vector<DWORD> saved_;
  DWORD savedShader_ = 0;
  IDirect3DBaseTexture8* savedTexture_ = nullptr;
};

}  // namespace
}  // namespace platform::d3d

HRESULT D3DXCreateSprite(IDirect3DDevice8* device, ID3DXSprite** sprite) {
  // The constructor uses the device without a check, so null has to be stopped here.
  if (!device || !sprite) return D3DERR_INVALIDCALL;
  *sprite = new platform::d3d::CSprite(device);
  return D3D_OK;
}
