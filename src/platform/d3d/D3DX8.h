// The Direct3D 8 utility calls the client makes: the sprite batch, saving a surface to a BMP
// file, and textures made from BMP, JPEG and PNG images held in memory, with the D3DX names
// and values. Differences from D3DX 8: only BMP is written (other save formats answer
// D3DERR_INVALIDCALL); a texture made with D3DX_DEFAULT sizes keeps the image's own size
// (the device takes any size, so nothing is rounded to a power of two); images larger than
// 4096 pixels a side are refused. Sprites are drawn half a pixel up and left, so an unscaled
// sprite maps texel for texel onto the pixels below it with point and linear filtering alike.
#pragma once

#include "platform/d3d/D3D8.h"

struct D3DXVECTOR2 {
  D3DXVECTOR2() = default;
  D3DXVECTOR2(float xIn, float yIn) : x(xIn), y(yIn) {}
  float x = 0.0f;
  float y = 0.0f;
};

struct D3DXMATRIX : D3DMATRIX {};

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out);
D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float sx, float sy, float sz);
D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z);
D3DXMATRIX* D3DXMatrixRotationX(D3DXMATRIX* out, float angle);
D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* out, float angle);
D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float angle);
D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b);

constexpr UINT D3DX_DEFAULT = 0xFFFFFFFFu;
constexpr DWORD D3DX_FILTER_NONE = 1;
constexpr DWORD D3DX_FILTER_POINT = 2;
constexpr DWORD D3DX_FILTER_LINEAR = 3;
constexpr DWORD D3DX_FILTER_TRIANGLE = 4;
constexpr DWORD D3DX_FILTER_BOX = 5;
constexpr DWORD D3DX_FILTER_DITHER = 0x00080000;

constexpr HRESULT D3DXERR_INVALIDDATA = MAKE_D3DHRESULT(2905);

enum D3DXIMAGE_FILEFORMAT : DWORD {
  D3DXIFF_BMP = 0,
  D3DXIFF_JPG = 1,
  D3DXIFF_TGA = 2,
  D3DXIFF_PNG = 3,
  D3DXIFF_DDS = 4,
  D3DXIFF_PPM = 5,
  D3DXIFF_DIB = 6,
};

struct D3DXIMAGE_INFO {
  UINT Width;
  UINT Height;
  UINT Depth;
  UINT MipLevels;
  D3DFORMAT Format;
  D3DRESOURCETYPE ResourceType;
  D3DXIMAGE_FILEFORMAT ImageFileFormat;
};

struct PALETTEENTRY {
  BYTE peRed;
  BYTE peGreen;
  BYTE peBlue;
  BYTE peFlags;
};

// A batch of textured rectangles drawn with the standard alpha blend. Between Begin and End
// the device's states belong to the sprite; End gives them back as they were.
class ID3DXSprite : public IUnknown {
 public:
  virtual HRESULT Begin() = 0;
  // Draws `sourceRect` of the texture (the whole texture when null), scaled about its top-left
  // corner (a negative scale mirrors it), rotated by `rotation` radians about
  // `rotationCenter` (in scaled pixels) and moved to `translation`; the texels are modulated by
  // `color`.
  virtual HRESULT Draw(IDirect3DTexture8* texture, const RECT* sourceRect, const D3DXVECTOR2* scaling,
                       const D3DXVECTOR2* rotationCenter, float rotation, const D3DXVECTOR2* translation,
                       D3DCOLOR color) = 0;
  virtual HRESULT DrawTransform(IDirect3DTexture8* texture, const RECT* sourceRect,
                                const D3DXMATRIX* transform, D3DCOLOR color) = 0;
  virtual HRESULT End() = 0;
  virtual HRESULT OnLostDevice() = 0;
  virtual HRESULT OnResetDevice() = 0;
};

HRESULT D3DXCreateSprite(IDirect3DDevice8* device, ID3DXSprite** sprite);

// Writes the surface (or `sourceRect` of it) as a 24-bit BMP file; the path passes the
// platform's path resolution.
HRESULT D3DXSaveSurfaceToFileA(LPCSTR destFile, D3DXIMAGE_FILEFORMAT format, IDirect3DSurface8* source,
                               const PALETTEENTRY* palette, const RECT* sourceRect);

HRESULT D3DXCreateTextureFromFileInMemory(IDirect3DDevice8* device, LPCVOID data, UINT dataSize,
                                          IDirect3DTexture8** texture);

// `width`/`height` D3DX_DEFAULT (or 0) take the image's size, `format` D3DFMT_UNKNOWN the
// image's (A8R8G8B8 with alpha, X8R8G8B8 without); an image of another size is resampled
// with `filter`. A non-zero `colorKey` (A8R8G8B8) becomes transparent black.
HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice8* device, LPCVOID data, UINT dataSize, UINT width,
                                            UINT height, UINT mipLevels, DWORD usage, D3DFORMAT format,
                                            D3DPOOL pool, DWORD filter, DWORD mipFilter, D3DCOLOR colorKey,
                                            D3DXIMAGE_INFO* sourceInfo, PALETTEENTRY* palette,
                                            IDirect3DTexture8** texture);
