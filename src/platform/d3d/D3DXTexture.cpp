// Textures from image files in memory, and surfaces saved as BMP files.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/Files.h"
#include "platform/d3d/D3DX8.h"
#include "platform/d3d/ImageCodecs.h"
#include "platform/d3d/PixelFormat.h"
#include "platform/d3d/SoftResources.h"

namespace platform::d3d {
namespace {

// The image resampled to width x height: nearest texel for point filtering, bilinear
// otherwise, the top-left corner unscaled for D3DX_FILTER_NONE.
std::uint32_t Resample(const DecodedImage& image, int x, int y, int width, int height, DWORD filter) {
  // Pixels beyond the image become 0, transparent black; a larger image is cropped.
  if (filter == D3DX_FILTER_NONE) {
    return x < image.width && y < image.height ? image.pixels[std::size_t(y) * image.width + x] : 0;
  }
  if (width == image.width && height == image.height) return image.pixels[std::size_t(y) * image.width + x];
  // Maps the centre of the target pixel into the image, where whole numbers are texel centres.
  // Shrinking 4 texels to 2 gives 0.5 and 2.5, each midway between two texels.
  const double fx = (x + 0.5) * image.width / width - 0.5, fy = (y + 0.5) * image.height / height - 0.5;
  const auto at = [&](int px, int py) {
    // Positions can fall outside the image: enlarging 2 texels to 4 puts the first pixel at -0.25,
    // whose left neighbour is texel -1. Clamping repeats the edge texel there.
    px = std::clamp(px, 0, image.width - 1);
    py = std::clamp(py, 0, image.height - 1);
    return image.pixels[std::size_t(py) * image.width + px];
  };
  if (filter == D3DX_FILTER_POINT) return at(static_cast<int>(std::lround(fx)), static_cast<int>(std::lround(fy)));
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  // Distances from the upper left texel, from 0 up to but not including 1. The four products below
  // add up to 1, so a channel stays within 0 to 255 and cannot spill into the next.
  const double wx = fx - x0, wy = fy - y0;
  std::uint32_t out = 0;
  // The four channels are blended independently, alpha like the rest; colours are not weighted by
  // alpha, so the colour of a transparent texel also reaches its neighbours.
  for (int shift = 0; shift < 32; shift += 8) {
    const auto ch = [&](std::uint32_t p) { return double((p >> shift) & 0xFF); };
    const double v = ch(at(x0, y0)) * (1 - wx) * (1 - wy) + ch(at(x0 + 1, y0)) * wx * (1 - wy) +
                     ch(at(x0, y0 + 1)) * (1 - wx) * wy + ch(at(x0 + 1, y0 + 1)) * wx * wy;
    out |= static_cast<std::uint32_t>(std::lround(v)) << shift;
  }
  return out;
}

// Fills one level straight from the full image, not from the level above, so levels can be filled
// in any order.
HRESULT FillLevel(IDirect3DTexture8* texture, UINT level, const DecodedImage& image, DWORD filter, D3DCOLOR colorKey) {
  D3DSURFACE_DESC desc;
  D3DLOCKED_RECT locked;
  if (FAILED(texture->GetLevelDesc(level, &desc)) || FAILED(texture->LockRect(level, &locked, nullptr, 0)))
    return D3DERR_INVALIDCALL;
  // The low 16 bits choose the filter and the dither flag lies above them: 0x00080004 means
  // triangle with dithering.
  const DWORD baseFilter = filter & 0xFFFF;
  const bool dither = (filter & D3DX_FILTER_DITHER) != 0;
  const int bpp = BytesPerPixel(desc.Format);
  const int w = static_cast<int>(desc.Width), h = static_cast<int>(desc.Height);
  for (int y = 0; y < h; ++y) {
    BYTE* row = static_cast<BYTE*>(locked.pBits) + static_cast<std::size_t>(y) * locked.Pitch;
    for (int x = 0; x < w; ++x) {
      std::uint32_t p = Resample(image, x, y, w, h, baseFilter);
      // The key is compared after resampling and with all 32 bits, alpha included, so a pixel
      // blended from key and other colours is kept.
      if (colorKey != 0 && p == colorKey) p = 0;
      WritePixel(desc.Format, row + x * bpp, p, dither ? DitherBias(x, y) : 127);
    }
  }
  texture->UnlockRect(level);
  return D3D_OK;
}

}  // namespace
}  // namespace platform::d3d

HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice8* device, LPCVOID data, UINT dataSize, UINT width,
                                            UINT height, UINT mipLevels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                            DWORD filter, DWORD, D3DCOLOR colorKey, D3DXIMAGE_INFO* sourceInfo,
                                            PALETTEENTRY*, IDirect3DTexture8** texture) {
  using namespace platform::d3d;
  // The output is cleared before the other checks, so any later failure leaves the caller with
  // null.
  if (!texture) return D3DERR_INVALIDCALL;
  *texture = nullptr;
  if (!device || !data || dataSize == 0) return D3DERR_INVALIDCALL;
  DecodedImage image;
  if (!DecodeImage(static_cast<const std::uint8_t*>(data), dataSize, &image)) return D3DXERR_INVALIDDATA;
  // Describes the image itself, not the texture, and is filled in even if creating the texture
  // fails afterwards.
  if (sourceInfo) {
    *sourceInfo = D3DXIMAGE_INFO{static_cast<UINT>(image.width), static_cast<UINT>(image.height), 1, 1,
                                 image.hasAlpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8, D3DRTYPE_TEXTURE,
                                 image.fileFormat};
  }
  if (width == 0 || width == D3DX_DEFAULT) width = static_cast<UINT>(image.width);
  if (height == 0 || height == D3DX_DEFAULT) height = static_cast<UINT>(image.height);
  if (format == D3DFMT_UNKNOWN) format = image.hasAlpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
  // The default is a single level here, not a full chain.
  if (mipLevels == D3DX_DEFAULT) mipLevels = 1;
  if (filter == D3DX_DEFAULT) filter = D3DX_FILTER_TRIANGLE | D3DX_FILTER_DITHER;

  // Default-pool textures cannot be locked: fill a system-memory copy and upload it.
  const bool staged = pool == D3DPOOL_DEFAULT && !(usage & D3DUSAGE_DYNAMIC);
  IDirect3DTexture8* filled = nullptr;
  HRESULT hr = device->CreateTexture(width, height, mipLevels, staged ? 0 : usage, format,
                                     staged ? D3DPOOL_SYSTEMMEM : pool, &filled);
  if (FAILED(hr)) return hr;
  for (DWORD level = 0; level < filled->GetLevelCount() && SUCCEEDED(hr); ++level)
    hr = FillLevel(filled, level, image, filter, colorKey);
  if (SUCCEEDED(hr) && staged) {
    IDirect3DTexture8* target = nullptr;
    // Takes the level count from the filled copy, because UpdateTexture needs both textures to
    // match and a requested count of 0 lets the device choose.
    hr = device->CreateTexture(width, height, filled->GetLevelCount(), usage, format, pool, &target);
    if (SUCCEEDED(hr)) hr = device->UpdateTexture(filled, target);
    // The system-memory copy is finished with whether or not the upload worked. From here `filled`
    // is the texture to return, or null after a failure, so the cleanup below releases nothing
    // twice.
    filled->Release();
    filled = target;
    if (FAILED(hr) && target) {
      target->Release();
      filled = nullptr;
    }
  }
  if (FAILED(hr)) {
    if (filled) filled->Release();
    return hr;
  }
  *texture = filled;
  return D3D_OK;
}

HRESULT D3DXCreateTextureFromFileInMemory(IDirect3DDevice8* device, LPCVOID data, UINT dataSize,
                                          IDirect3DTexture8** texture) {
  // Gives a managed texture, which is filled directly without the second copy, at the image's own
  // size and with no colour key.
  return D3DXCreateTextureFromFileInMemoryEx(device, data, dataSize, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0,
                                             D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0, nullptr,
                                             nullptr, texture);
}

HRESULT D3DXSaveSurfaceToFileA(LPCSTR destFile, D3DXIMAGE_FILEFORMAT format, IDirect3DSurface8* source,
                               const PALETTEENTRY*, const RECT* sourceRect) {
  using namespace platform::d3d;
  // The pixels are read straight from the software surface's memory, so any other implementation
  // of the interface is refused, as is null.
  auto* surface = dynamic_cast<CSoftSurface*>(source);
  if (!destFile || !surface || (format != D3DXIFF_BMP && format != D3DXIFF_DIB)) return D3DERR_INVALIDCALL;
  RECT area;
  if (!CheckSurfaceRect(sourceRect, surface->Width(), surface->Height(), &area)) return D3DERR_INVALIDCALL;
  const int w = area.right - area.left, h = area.bottom - area.top;
  const int bpp = BytesPerPixel(surface->Format());
  // Rows are packed without padding: pixel (x, y) of the area is at y * w + x, whatever the pitch
  // of the surface.
  std::vector<std::uint32_t> pixels(std::size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      pixels[std::size_t(y) * w + x] =
          ReadPixel(surface->Format(), surface->Row(area.top + y) + std::size_t(area.left + x) * bpp);
  const std::vector<std::uint8_t> file = EncodeBmp(pixels.data(), w, h);
  std::FILE* out = platform::OpenFile(destFile, "wb");
  if (!out) return D3DERR_INVALIDCALL;
  const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
  // Closing writes out what is still buffered, so a full disk may show only here. It is a separate
  // step so that the file is closed after a failed write too.
  const bool closed = std::fclose(out) == 0;
  return written && closed ? D3D_OK : D3DERR_INVALIDCALL;
}
