// The software device's rasterizer against pixman on the same composites: a 1024 x 768
// X8R8G8B8 target, A4R4G4B4 quads drawn unscaled with the standard alpha blend and with
// diffuse modulation, quads scaled with linear filtering, and a full-screen clear and
// present. Each case runs as "Ours_<case>" and "Pixman_<case>" so the two columns sit side
// by side. Run with VOREL_HEADLESS=1 from a release build.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/Win32.h"
#include "platform/d3d/D3D8.h"
#include "platform/d3d/D3D8Hooks.h"
#include "platform/d3d/PixelFormat.h"
#include "platform/d3d/Rasterizer.h"

#include <pixman.h>

namespace {

using platform::d3d::TLVertex;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// At this scale the 64 and 256 texel textures cover 160 and 640 pixels a side, so the larger quad
// still fits the 768-pixel height.
constexpr float kScale = 2.5f;

// Texels with every alpha level and varied colours, as A4R4G4B4.
std::vector<std::uint16_t> MakeTexels(int size) {
  std::vector<std::uint16_t> texels(static_cast<std::size_t>(size) * size);
  std::uint32_t seed = 12345;
  for (auto& t : texels) {
    // The seed is a constant, so both rigs get identical texels for a given size. The upper 16
    // bits are kept because the low bits of this kind of generator repeat after short periods.
    seed = seed * 1103515245u + 12345u;
    t = static_cast<std::uint16_t>(seed >> 16);
  }
  return texels;
}

// Quad positions spread over the screen, so every draw lands on fresh pixels.
struct Positions {
  // The extent must leave room for the wrapped start: after the remainders x is at most 60 and y
  // at most 36, so a quad of up to 732 pixels stays inside the target. The largest one used here
  // is 641.
  explicit Positions(int extent) : extent_(extent) {}
  std::pair<int, int> Next() {
    x_ += 97;
    // The remainder, rather than zero, shifts the start of the next row. With extent 65 the tenth
    // call reaches x = 970, which would end at 1035, so it returns (55, 53) instead.
    if (x_ + extent_ > kWidth) x_ %= 61, y_ += 53;
    if (y_ + extent_ > kHeight) y_ %= 37;
    return {x_, y_};
  }
  int extent_;
  int x_ = 0;
  int y_ = 0;
};

LRESULT CALLBACK BenchProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Holds one window, one device and at most one texture. A case builds its own rig before the timed
// loop, so setup is not measured and changed render states go away with the rig.
class DeviceRig {
 public:
  DeviceRig() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &BenchProc;
    wc.lpszClassName = "RasterizerBench";
    // A later rig in the same process finds the class already registered; the failed call is
    // ignored and the window is created from the first registration.
    RegisterClassA(&wc);
    // A popup has no border or caption, so its client area equals the 1024 x 768 back buffer and
    // presenting needs no stretch.
    window_ = CreateWindowExA(0, "RasterizerBench", "bench", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr,
                              nullptr, nullptr, nullptr);
    d3d_ = Direct3DCreate8(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS p{};
    p.BackBufferWidth = kWidth;
    p.BackBufferHeight = kHeight;
    p.BackBufferFormat = D3DFMT_X8R8G8B8;
    p.BackBufferCount = 1;
    // The copy swap effect requires a single back buffer, hence the count of 1 above.
    p.SwapEffect = D3DSWAPEFFECT_COPY;
    p.hDeviceWindow = window_;
    p.Windowed = TRUE;
    d3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window_, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p,
                       &device_);
    device_->SetVertexShader(platform::d3d::kTLVertexFvf);
    device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device_->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device_->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device_->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // Stage 0 multiplies colour by default, but its default alpha operation takes the texture's
    // alpha alone. Without this the vertex colour's alpha would have no effect on the blend.
    device_->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    // Clamping keeps linear filtering at a quad's edge from mixing in texels of the opposite edge,
    // as the default wrap mode would.
    device_->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
    device_->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF336699, 0, 0);
  }
  ~DeviceRig() {
    // The texture is null when UseTexture was not called, as in the clear and present case.
    if (texture_) texture_->Release();
    device_->Release();
    d3d_->Release();
    DestroyWindow(window_);
  }

  // Call this at most once per rig: it overwrites texture_, and the destructor releases just the
  // one stored there.
  void UseTexture(int size) {
    const auto texels = MakeTexels(size);
    device_->CreateTexture(size, size, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_MANAGED, &texture_);
    D3DLOCKED_RECT locked;
    texture_->LockRect(0, &locked, nullptr, 0);
    // Rows are copied singly because the locked pitch may be larger than the packed row, which is
    // 128 bytes for 64 texels.
    for (int y = 0; y < size; ++y)
      std::memcpy(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch, &texels[std::size_t(y) * size], size * 2);
    texture_->UnlockRect(0);
    device_->SetTexture(0, texture_);
  }

  void SetFilter(D3DTEXTUREFILTERTYPE filter) {
    device_->SetTextureStageState(0, D3DTSS_MAGFILTER, filter);
    device_->SetTextureStageState(0, D3DTSS_MINFILTER, filter);
  }

  void DrawQuad(float x, float y, float w, float h, DWORD color) {
    // A strip needs this zigzag order (top left, top right, bottom left, bottom right) for its two
    // triangles to tile the rectangle; going round the corners would make them overlap. The 1
    // after the depth is the reciprocal w, so texture mapping has no perspective.
    const TLVertex v[4] = {{x, y, 0.5f, 1, color, 0, 0},
                           {x + w, y, 0.5f, 1, color, 1, 0},
                           {x, y + h, 0.5f, 1, color, 0, 1},
                           {x + w, y + h, 0.5f, 1, color, 1, 1}};
    device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(TLVertex));
  }

  HWND window_ = nullptr;
  IDirect3D8* d3d_ = nullptr;
  IDirect3DDevice8* device_ = nullptr;
  IDirect3DTexture8* texture_ = nullptr;
};

// ---- Ours ---------------------------------------------------------------------------------

void OursQuad(benchmark::State& state, DWORD color, float scale, D3DTEXTUREFILTERTYPE filter,
              D3DBLEND source = D3DBLEND_SRCALPHA, D3DBLEND dest = D3DBLEND_INVSRCALPHA) {
  const int size = static_cast<int>(state.range(0));
  DeviceRig rig;
  rig.UseTexture(size);
  rig.SetFilter(filter);
  rig.device_->SetRenderState(D3DRS_SRCBLEND, source);
  rig.device_->SetRenderState(D3DRS_DESTBLEND, dest);
  const float extent = size * scale;
  // The extra pixel is a margin over the truncated extent: 64 texels at 2.5 give 160, and
  // positions are chosen for 161.
  Positions at(static_cast<int>(extent) + 1);
  rig.device_->BeginScene();
  for (auto _ : state) {
    const auto [x, y] = at.Next();
    rig.DrawQuad(float(x), float(y), extent, extent, color);
  }
  rig.device_->EndScene();
  // Items are destination pixels, so the reported rate is pixels per second: 25,600 an iteration
  // for a 160-pixel quad.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(extent * extent));
}

// White leaves the texel unchanged under modulation, so only the texture's own alpha drives the
// blend.
void Ours_QuadAlpha(benchmark::State& state) { OursQuad(state, 0xFFFFFFFF, 1.0f, D3DTEXF_POINT); }
void Ours_QuadModulate(benchmark::State& state) { OursQuad(state, 0xC080A0FF, 1.0f, D3DTEXF_POINT); }
void Ours_ScaledLinear(benchmark::State& state) { OursQuad(state, 0xFFFFFFFF, kScale, D3DTEXF_LINEAR); }
// The screen blend of mist and light layers (factors ONE and INVSRCCOLOR).
void Ours_QuadScreen(benchmark::State& state) {
  // These factors give s + d - s*d per channel, so 0.5 over 0.5 becomes 0.75, and the source alpha
  // plays no part.
  OursQuad(state, 0xFFFFFFFF, 1.0f, D3DTEXF_POINT, D3DBLEND_ONE, D3DBLEND_INVSRCCOLOR);
}

// The same alpha-blended quads through the general path, for comparison with the fast one.
void Ours_QuadAlphaGeneralPath(benchmark::State& state) {
  platform::d3d::SetFastPathEnabled(false);
  OursQuad(state, 0xFFFFFFFF, 1.0f, D3DTEXF_POINT);
  // The switch lives outside the rig, so it has to be put back or the cases that run afterwards
  // would take the general path too.
  platform::d3d::SetFastPathEnabled(true);
}

void Ours_ClearPresent(benchmark::State& state) {
  DeviceRig rig;
  DWORD color = 0xFF000000;
  for (auto _ : state) {
    rig.device_->Clear(0, nullptr, D3DCLEAR_TARGET, color++, 0, 0);
    rig.device_->Present(nullptr, nullptr, nullptr, nullptr);
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

// ---- Pixman -------------------------------------------------------------------------------

struct PixmanRig {
  // Size 0 makes a rig without a source image. The target starts with the same colour that
  // DeviceRig clears to.
  explicit PixmanRig(int size) : target(std::size_t(kWidth) * kHeight, 0xFF336699) {
    dest = pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth, kHeight, target.data(), kWidth * 4);
    if (size > 0) {
      texels = MakeTexels(size);
      // Pixman takes the stride in bytes and requires a multiple of 4, so size must be even. It
      // uses the vector's memory without owning it; the vector must not be resized while the image
      // exists.
      source = pixman_image_create_bits(PIXMAN_a4r4g4b4, size, size, reinterpret_cast<std::uint32_t*>(texels.data()),
                                        size * 2);
    }
  }
  ~PixmanRig() {
    if (source) pixman_image_unref(source);
    if (mask) pixman_image_unref(mask);
    pixman_image_unref(dest);
  }
  std::vector<std::uint32_t> target;
  std::vector<std::uint16_t> texels;
  pixman_image_t* dest = nullptr;
  pixman_image_t* source = nullptr;
  pixman_image_t* mask = nullptr;
};

void PixmanQuad(benchmark::State& state, bool modulate, float scale, pixman_op_t op = PIXMAN_OP_OVER) {
  const int size = static_cast<int>(state.range(0));
  PixmanRig rig(size);
  if (modulate) {
    const pixman_color_t colour{0xA0A0, 0x8080, 0xFFFF, 0xC0C0};
    rig.mask = pixman_image_create_solid_fill(&colour);
    // With component alpha the mask's red, green and blue scale their own channels; otherwise only
    // its alpha would count.
    pixman_image_set_component_alpha(rig.mask, 1);
  }
  const int extent = static_cast<int>(size * scale);
  if (scale != 1.0f) {
    pixman_transform_t transform;
    // The transform maps destination to source coordinates, hence the inverse: at 2.5 the factor
    // is 0.4, and destination offset 100 samples near texel 40.
    pixman_transform_init_scale(&transform, pixman_double_to_fixed(1.0 / scale), pixman_double_to_fixed(1.0 / scale));
    pixman_image_set_transform(rig.source, &transform);
    pixman_image_set_filter(rig.source, PIXMAN_FILTER_BILINEAR, nullptr, 0);
  }
  Positions at(extent + 1);
  for (auto _ : state) {
    const auto [x, y] = at.Next();
    pixman_image_composite32(op, rig.source, rig.mask, rig.dest, 0, 0, 0, 0, x, y, extent, extent);
  }
  benchmark::DoNotOptimize(rig.target.data());
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(extent) * extent);
}

void Pixman_QuadAlpha(benchmark::State& state) { PixmanQuad(state, false, 1.0f); }
void Pixman_QuadModulate(benchmark::State& state) { PixmanQuad(state, true, 1.0f); }
void Pixman_ScaledLinear(benchmark::State& state) { PixmanQuad(state, false, kScale); }
// On a target without alpha this operator also comes to s + d - s*d, matching the factors used in
// Ours_QuadScreen.
void Pixman_QuadScreen(benchmark::State& state) { PixmanQuad(state, false, 1.0f, PIXMAN_OP_SCREEN); }

void Pixman_ClearPresent(benchmark::State& state) {
  PixmanRig rig(0);
  std::vector<std::uint32_t> window(std::size_t(kWidth) * kHeight);
  pixman_image_t* shown = pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth, kHeight, window.data(), kWidth * 4);
  std::uint32_t color = 0xFF000000;
  for (auto _ : state) {
    // The stride here counts 32-bit words, not bytes as in pixman_image_create_bits. The fill
    // writes straight to the memory that rig.dest wraps, so the composite below sees it.
    pixman_fill(rig.target.data(), kWidth, 32, 0, 0, kWidth, kHeight, color++);
    // A plain source copy into a second buffer stands for Present.
    pixman_image_composite32(PIXMAN_OP_SRC, rig.dest, nullptr, shown, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
  }
  benchmark::DoNotOptimize(window.data());
  pixman_image_unref(shown);
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

}  // namespace

// The argument is the texture side that the quad cases read through state.range(0); the clear and
// present cases do not read it and take none.
BENCHMARK(Ours_QuadAlpha)->Arg(64)->Arg(256);
BENCHMARK(Pixman_QuadAlpha)->Arg(64)->Arg(256);
BENCHMARK(Ours_QuadAlphaGeneralPath)->Arg(64)->Arg(256);
BENCHMARK(Ours_QuadModulate)->Arg(64)->Arg(256);
BENCHMARK(Pixman_QuadModulate)->Arg(64)->Arg(256);
BENCHMARK(Ours_ScaledLinear)->Arg(64)->Arg(256);
BENCHMARK(Pixman_ScaledLinear)->Arg(64)->Arg(256);
BENCHMARK(Ours_QuadScreen)->Arg(64)->Arg(256);
BENCHMARK(Pixman_QuadScreen)->Arg(64)->Arg(256);
BENCHMARK(Ours_ClearPresent);
BENCHMARK(Pixman_ClearPresent);

BENCHMARK_MAIN();
