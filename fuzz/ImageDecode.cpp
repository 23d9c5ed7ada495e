// Textures from image files held in memory (BMP, JPEG, PNG) on the software device: any input
// either makes a texture of the image's size or is refused with an error result.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/d3d/D3DX8.h"

namespace {

IDirect3DDevice8* Device() {
  static IDirect3DDevice8* device = [] {
    IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS p{};
    p.BackBufferWidth = 16;
    p.BackBufferHeight = 16;
    p.BackBufferFormat = D3DFMT_X8R8G8B8;
    p.BackBufferCount = 1;
    p.SwapEffect = D3DSWAPEFFECT_COPY;
    p.hDeviceWindow = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(1));
    p.Windowed = TRUE;
    IDirect3DDevice8* created = nullptr;
    d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, p.hDeviceWindow, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p,
                      &created);
    d3d->Release();
    return created;
  }();
  return device;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  IDirect3DTexture8* texture = nullptr;
  D3DXIMAGE_INFO info{};
  const HRESULT hr = D3DXCreateTextureFromFileInMemoryEx(
      Device(), data, static_cast<UINT>(size), D3DX_DEFAULT, D3DX_DEFAULT, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_MANAGED,
      D3DX_DEFAULT, D3DX_DEFAULT, 0, &info, nullptr, &texture);
  if (SUCCEEDED(hr)) {
    D3DSURFACE_DESC desc;
    texture->GetLevelDesc(0, &desc);
    if (desc.Width != info.Width || desc.Height != info.Height) std::abort();
    texture->Release();
  } else if (texture) {
    std::abort();
  }
  return 0;
}
