// Direct3D 8 for the client: the interfaces, formats, states and result codes the renderer
// uses, with their Direct3D names and numeric values, served by our own software device.
// The device draws pre-transformed vertices (FVF 0x144: XYZRHW | DIFFUSE | TEX1) as
// triangle lists, strips and fans and as line lists and strips, into surfaces of the formats
// A8R8G8B8, X8R8G8B8, R5G6B5, A1R5G5B5 and A4R4G4B4, with the fixed-function texture stages,
// blending, alpha test and dithering. As in Direct3D, draws must lie between BeginScene and
// EndScene, default-pool textures cannot be locked, and Reset needs every default-pool
// resource released. Differences from Direct3D 8: there is one adapter (its display mode is
// the desktop mode of Win32DisplayModes.h) and no depth buffer; the only vertex shader is FVF
// 0x144; point lists are refused; DXT formats are reported by CheckDeviceFormat but cannot be
// created; a texture stage without a texture gives opaque white for D3DTA_TEXTURE; lines
// leave out their last pixel; mip levels beyond the first are stored but never sampled;
// GetFrontBuffer gives the last presented frame at the back buffer's size. Present shows the
// back buffer through platform::PresentToWindow (WindowSurface.h). Tests can make a device
// lost and change what the adapter reports through D3D8Hooks.h.
#pragma once

#include "platform/Types.h"

using D3DCOLOR = DWORD;

// Masks each channel to its low 8 bits, so 256 wraps to 0 instead of saturating. ARGB(0xFF, 0x12,
// 0x34, 0x56) gives 0xFF123456.
constexpr D3DCOLOR D3DCOLOR_ARGB(DWORD a, DWORD r, DWORD g, DWORD b) {
  return ((a & 0xFF) << 24) | ((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF);
}
constexpr D3DCOLOR D3DCOLOR_XRGB(DWORD r, DWORD g, DWORD b) { return D3DCOLOR_ARGB(0xFF, r, g, b); }

constexpr UINT D3D_SDK_VERSION = 220;
constexpr UINT D3DADAPTER_DEFAULT = 0;
constexpr DWORD D3DENUM_NO_WHQL_LEVEL = 0x00000002;
constexpr int MAX_DEVICE_IDENTIFIER_STRING = 512;

// ---- Result codes ------------------------------------------------------------------------

constexpr HRESULT MAKE_D3DHRESULT(DWORD code) { return static_cast<HRESULT>(0x88760000u | code); }

constexpr HRESULT D3D_OK = 0;
// The code is OR-ed into the low 16 bits, so it must stay below 0x10000; the constant above it
// carries the HRESULT failure bit. Here 2072 is 0x818, which gives 0x88760818.
constexpr HRESULT D3DERR_WRONGTEXTUREFORMAT = MAKE_D3DHRESULT(2072);
constexpr HRESULT D3DERR_UNSUPPORTEDCOLOROPERATION = MAKE_D3DHRESULT(2073);
constexpr HRESULT D3DERR_UNSUPPORTEDCOLORARG = MAKE_D3DHRESULT(2074);
constexpr HRESULT D3DERR_UNSUPPORTEDALPHAOPERATION = MAKE_D3DHRESULT(2075);
constexpr HRESULT D3DERR_UNSUPPORTEDALPHAARG = MAKE_D3DHRESULT(2076);
constexpr HRESULT D3DERR_UNSUPPORTEDFACTORVALUE = MAKE_D3DHRESULT(2079);
constexpr HRESULT D3DERR_UNSUPPORTEDTEXTUREFILTER = MAKE_D3DHRESULT(2082);
constexpr HRESULT D3DERR_NOTFOUND = MAKE_D3DHRESULT(2150);
// Lost and not yet recoverable: a Reset would fail, so the caller waits and asks again.
constexpr HRESULT D3DERR_DEVICELOST = MAKE_D3DHRESULT(2152);
// The device can be recovered now: release the default-pool resources, then call Reset.
constexpr HRESULT D3DERR_DEVICENOTRESET = MAKE_D3DHRESULT(2153);
constexpr HRESULT D3DERR_NOTAVAILABLE = MAKE_D3DHRESULT(2154);
constexpr HRESULT D3DERR_OUTOFVIDEOMEMORY = MAKE_D3DHRESULT(380);
constexpr HRESULT D3DERR_INVALIDDEVICE = MAKE_D3DHRESULT(2155);
constexpr HRESULT D3DERR_INVALIDCALL = MAKE_D3DHRESULT(2156);

// ---- Enumerations ------------------------------------------------------------------------

constexpr DWORD MAKEFOURCC(char a, char b, char c, char d) {
  // Each char passes through BYTE first, because a signed char of 0x80 or more would sign-extend
  // and fill the higher bytes with ones. The first character lands in the lowest byte:
  // 'D','X','T','1' gives 0x31545844.
  return static_cast<DWORD>(static_cast<BYTE>(a)) | (static_cast<DWORD>(static_cast<BYTE>(b)) << 8) |
         (static_cast<DWORD>(static_cast<BYTE>(c)) << 16) |
         (static_cast<DWORD>(static_cast<BYTE>(d)) << 24);
}

// Names list the channels from the highest bit down, so an A8R8G8B8 pixel lies in little-endian
// memory as blue, green, red, alpha. The fixed DWORD base gives the four-character codes room and
// keeps the size of the structures that hold a format.
enum D3DFORMAT : DWORD {
  D3DFMT_UNKNOWN = 0,
  D3DFMT_R8G8B8 = 20,
  D3DFMT_A8R8G8B8 = 21,
  D3DFMT_X8R8G8B8 = 22,
  // Red takes bits 15 to 11, green 10 to 5 and blue 4 to 0, so pure green is 0x07E0.
  D3DFMT_R5G6B5 = 23,
  D3DFMT_X1R5G5B5 = 24,
  D3DFMT_A1R5G5B5 = 25,
  D3DFMT_A4R4G4B4 = 26,
  D3DFMT_D16 = 80,
  D3DFMT_INDEX16 = 101,
  D3DFMT_INDEX32 = 102,
  // The DXT formats store blocks of 4x4 pixels, 8 bytes each for DXT1 and 16 for DXT3 and DXT5, so
  // a size cannot be worked out as width times bytes per pixel.
  D3DFMT_DXT1 = MAKEFOURCC('D', 'X', 'T', '1'),
  D3DFMT_DXT3 = MAKEFOURCC('D', 'X', 'T', '3'),
  D3DFMT_DXT5 = MAKEFOURCC('D', 'X', 'T', '5'),
};

enum D3DDEVTYPE : DWORD { D3DDEVTYPE_HAL = 1, D3DDEVTYPE_REF = 2, D3DDEVTYPE_SW = 3 };

// The pool decides what a resource goes through at Reset: managed and system-memory resources may
// stay alive, while default-pool ones have to be released and made again.
enum D3DPOOL : DWORD { D3DPOOL_DEFAULT = 0, D3DPOOL_MANAGED = 1, D3DPOOL_SYSTEMMEM = 2 };

enum D3DRESOURCETYPE : DWORD {
  D3DRTYPE_SURFACE = 1,
  D3DRTYPE_VOLUME = 2,
  D3DRTYPE_TEXTURE = 3,
  D3DRTYPE_VOLUMETEXTURE = 4,
  D3DRTYPE_CUBETEXTURE = 5,
  D3DRTYPE_VERTEXBUFFER = 6,
  D3DRTYPE_INDEXBUFFER = 7,
};

enum D3DMULTISAMPLE_TYPE : DWORD { D3DMULTISAMPLE_NONE = 0 };

// With DISCARD the back buffer's contents are undefined after Present, so the next frame must
// redraw every pixel; COPY leaves them as they were.
enum D3DSWAPEFFECT : DWORD {
  D3DSWAPEFFECT_DISCARD = 1,
  D3DSWAPEFFECT_FLIP = 2,
  D3DSWAPEFFECT_COPY = 3,
  D3DSWAPEFFECT_COPY_VSYNC = 4,
};

enum D3DBACKBUFFER_TYPE : DWORD { D3DBACKBUFFER_TYPE_MONO = 0 };

// Draw calls count primitives, not vertices. For n primitives a triangle list reads 3n vertices, a
// strip or fan n + 2, a line list 2n and a line strip n + 1; a quad of two triangles therefore
// takes 6 vertices as a list but 4 as a strip.
enum D3DPRIMITIVETYPE : DWORD {
  D3DPT_POINTLIST = 1,
  D3DPT_LINELIST = 2,
  D3DPT_LINESTRIP = 3,
  D3DPT_TRIANGLELIST = 4,
  D3DPT_TRIANGLESTRIP = 5,
  D3DPT_TRIANGLEFAN = 6,
};

// View, projection and world matrices do not move XYZRHW vertices, which are already in target
// pixels.
enum D3DTRANSFORMSTATETYPE : DWORD {
  D3DTS_VIEW = 2,
  D3DTS_PROJECTION = 3,
  D3DTS_TEXTURE0 = 16,
  D3DTS_WORLD = 256,
};

// The values serve as slot numbers below D3DRS_COUNT; the highest one named here is 141.
enum D3DRENDERSTATETYPE : DWORD {
  D3DRS_ZENABLE = 7,
  D3DRS_FILLMODE = 8,
  D3DRS_SHADEMODE = 9,
  D3DRS_ZWRITEENABLE = 14,
  D3DRS_ALPHATESTENABLE = 15,
  D3DRS_LASTPIXEL = 16,
  // With ALPHABLENDENABLE on, the pixel written is source * SRCBLEND factor + destination *
  // DESTBLEND factor; with it off both factors are ignored.
  D3DRS_SRCBLEND = 19,
  D3DRS_DESTBLEND = 20,
  D3DRS_CULLMODE = 22,
  D3DRS_ZFUNC = 23,
  // A value from 0 to 255 that the source alpha is compared with through ALPHAFUNC. With reference
  // 8 and D3DCMP_GREATER, alpha 8 is dropped and 9 is drawn.
  D3DRS_ALPHAREF = 24,
  D3DRS_ALPHAFUNC = 25,
  D3DRS_DITHERENABLE = 26,
  D3DRS_ALPHABLENDENABLE = 27,
  D3DRS_FOGENABLE = 28,
  D3DRS_SPECULARENABLE = 29,
  // One D3DCOLOR for the whole draw, which a texture stage reads through D3DTA_TFACTOR.
  D3DRS_TEXTUREFACTOR = 60,
  D3DRS_LIGHTING = 137,
  D3DRS_COLORVERTEX = 141,
};
constexpr DWORD D3DRS_COUNT = 256;  // render-state slots kept by the device

// Colour and alpha are combined separately in each stage, so both operations and their arguments
// need setting; a state left over from an earlier draw stays in force.
enum D3DTEXTURESTAGESTATETYPE : DWORD {
  D3DTSS_COLOROP = 1,
  D3DTSS_COLORARG1 = 2,
  D3DTSS_COLORARG2 = 3,
  D3DTSS_ALPHAOP = 4,
  D3DTSS_ALPHAARG1 = 5,
  D3DTSS_ALPHAARG2 = 6,
  // Selects the vertex's coordinate set for the stage. TEX1 vertices carry a single set, number 0,
  // so a second stage must be pointed at 0 to reuse it.
  D3DTSS_TEXCOORDINDEX = 11,
  D3DTSS_ADDRESSU = 13,
  D3DTSS_ADDRESSV = 14,
  D3DTSS_BORDERCOLOR = 15,
  D3DTSS_MAGFILTER = 16,
  D3DTSS_MINFILTER = 17,
  D3DTSS_MIPFILTER = 18,
  D3DTSS_ADDRESSW = 25,
};
// Must stay above the highest state number, which is 25 here.
constexpr DWORD D3DTSS_COUNT = 29;  // texture-stage-state slots kept per stage

enum D3DTEXTUREOP : DWORD {
  // As a stage's colour operation this ends the chain: that stage and the later ones take no part.
  D3DTOP_DISABLE = 1,
  D3DTOP_SELECTARG1 = 2,
  D3DTOP_SELECTARG2 = 3,
  // Multiplies the arguments as fractions of 255; the 2X and 4X forms scale the product and clamp
  // it. For 128 and 128 the results are about 64, 128 and 255.
  D3DTOP_MODULATE = 4,
  D3DTOP_MODULATE2X = 5,
  D3DTOP_MODULATE4X = 6,
  D3DTOP_ADD = 7,
};

// Texture arguments and their modifiers.
constexpr DWORD D3DTA_SELECTMASK = 0x0000000F;
// The low four bits choose a source and the higher bits modify it, so they are combined with OR:
// D3DTA_TEXTURE | D3DTA_COMPLEMENT is 0x12, the inverted texel.
constexpr DWORD D3DTA_DIFFUSE = 0x00000000;
// The result of the previous stage; in stage 0, which has none, it is the diffuse colour.
constexpr DWORD D3DTA_CURRENT = 0x00000001;
constexpr DWORD D3DTA_TEXTURE = 0x00000002;
constexpr DWORD D3DTA_TFACTOR = 0x00000003;
constexpr DWORD D3DTA_COMPLEMENT = 0x00000010;
// Copies the source's alpha into its colour channels before the operation uses them.
constexpr DWORD D3DTA_ALPHAREPLICATE = 0x00000020;

// Decides what a coordinate outside 0 to 1 samples. For 1.25, WRAP reads 0.25, MIRROR reads 0.75,
// CLAMP reads the edge texel and BORDER gives D3DTSS_BORDERCOLOR.
enum D3DTEXTUREADDRESS : DWORD {
  D3DTADDRESS_WRAP = 1,
  D3DTADDRESS_MIRROR = 2,
  D3DTADDRESS_CLAMP = 3,
  D3DTADDRESS_BORDER = 4,
};

enum D3DTEXTUREFILTERTYPE : DWORD {
  D3DTEXF_NONE = 0,
  D3DTEXF_POINT = 1,
  D3DTEXF_LINEAR = 2,
  D3DTEXF_ANISOTROPIC = 3,
};

// Factors for SRCBLEND and DESTBLEND. The usual translucent pair is SRCALPHA with INVSRCALPHA:
// source 200 at alpha 0.25 over destination 100 gives 50 + 75 = 125.
enum D3DBLEND : DWORD {
  D3DBLEND_ZERO = 1,
  D3DBLEND_ONE = 2,
  D3DBLEND_SRCCOLOR = 3,
  D3DBLEND_INVSRCCOLOR = 4,
  D3DBLEND_SRCALPHA = 5,
  D3DBLEND_INVSRCALPHA = 6,
  D3DBLEND_DESTALPHA = 7,
  D3DBLEND_INVDESTALPHA = 8,
  D3DBLEND_DESTCOLOR = 9,
  D3DBLEND_INVDESTCOLOR = 10,
  // The colour factor is the smaller of source alpha and 1 - destination alpha; the alpha factor
  // is 1.
  D3DBLEND_SRCALPHASAT = 11,
};

// The incoming value is on the left: LESS passes when the new value is below the reference or
// stored one.
enum D3DCMPFUNC : DWORD {
  D3DCMP_NEVER = 1,
  D3DCMP_LESS = 2,
  D3DCMP_EQUAL = 3,
  D3DCMP_LESSEQUAL = 4,
  D3DCMP_GREATER = 5,
  D3DCMP_NOTEQUAL = 6,
  D3DCMP_GREATEREQUAL = 7,
  D3DCMP_ALWAYS = 8,
};

// Names the winding that is dropped, not the one kept. Mirroring a quad reverses its winding, so
// such draws need NONE.
enum D3DCULL : DWORD { D3DCULL_NONE = 1, D3DCULL_CW = 2, D3DCULL_CCW = 3 };
// FLAT takes the colour of a triangle's first vertex; GOURAUD blends the three vertex colours
// across it.
enum D3DSHADEMODE : DWORD { D3DSHADE_FLAT = 1, D3DSHADE_GOURAUD = 2 };
enum D3DZBUFFERTYPE : DWORD { D3DZB_FALSE = 0, D3DZB_TRUE = 1 };

// Flexible vertex format bits.
constexpr DWORD D3DFVF_XYZRHW = 0x004;
constexpr DWORD D3DFVF_DIFFUSE = 0x040;
// Together with XYZRHW and DIFFUSE this makes 0x144. One vertex is then four position floats, a
// D3DCOLOR and two texture floats in that order: 16 + 4 + 8 = 28 bytes, which is the stride to
// pass.
constexpr DWORD D3DFVF_TEX1 = 0x100;

// Usage, lock, clear, creation and presentation flags.
constexpr DWORD D3DUSAGE_RENDERTARGET = 0x00000001;
constexpr DWORD D3DUSAGE_DEPTHSTENCIL = 0x00000002;
constexpr DWORD D3DUSAGE_WRITEONLY = 0x00000008;
constexpr DWORD D3DUSAGE_SOFTWAREPROCESSING = 0x00000010;
constexpr DWORD D3DUSAGE_DYNAMIC = 0x00000200;

constexpr DWORD D3DLOCK_READONLY = 0x00000010;
constexpr DWORD D3DLOCK_NOSYSLOCK = 0x00000800;
// The caller promises not to touch data that earlier draws still use, so new vertices are appended
// behind the old ones.
constexpr DWORD D3DLOCK_NOOVERWRITE = 0x00001000;
// The old contents are given up, so everything that later draws read has to be written again.
constexpr DWORD D3DLOCK_DISCARD = 0x00002000;
// The lock marks nothing as changed. UpdateTexture copies by dirty regions, so the caller must
// report its changes with AddDirtyRect.
constexpr DWORD D3DLOCK_NO_DIRTY_UPDATE = 0x00008000;

constexpr DWORD D3DCLEAR_TARGET = 0x00000001;
constexpr DWORD D3DCLEAR_ZBUFFER = 0x00000002;
constexpr DWORD D3DCLEAR_STENCIL = 0x00000004;

constexpr DWORD D3DCREATE_FPU_PRESERVE = 0x00000002;
constexpr DWORD D3DCREATE_MULTITHREADED = 0x00000004;
// A device is created with exactly one of the software, hardware and mixed vertex-processing
// flags.
constexpr DWORD D3DCREATE_SOFTWARE_VERTEXPROCESSING = 0x00000020;
constexpr DWORD D3DCREATE_HARDWARE_VERTEXPROCESSING = 0x00000040;
constexpr DWORD D3DCREATE_MIXED_VERTEXPROCESSING = 0x00000080;

constexpr DWORD D3DPRESENTFLAG_LOCKABLE_BACKBUFFER = 0x00000001;
constexpr UINT D3DPRESENT_INTERVAL_DEFAULT = 0x00000000;
constexpr UINT D3DPRESENT_INTERVAL_IMMEDIATE = 0x80000000;

// Capability bits the device reports.
constexpr DWORD D3DPRASTERCAPS_DITHER = 0x00000001;
constexpr DWORD D3DPTEXTURECAPS_ALPHA = 0x00000004;
// Textures whose sides are not powers of two work under conditions: clamped addressing and no mip
// levels.
constexpr DWORD D3DPTEXTURECAPS_NONPOW2CONDITIONAL = 0x00000100;
constexpr DWORD D3DPTFILTERCAPS_MINFPOINT = 0x00000100;
constexpr DWORD D3DPTFILTERCAPS_MINFLINEAR = 0x00000200;
constexpr DWORD D3DPTFILTERCAPS_MAGFPOINT = 0x01000000;
constexpr DWORD D3DPTFILTERCAPS_MAGFLINEAR = 0x02000000;
constexpr DWORD D3DPTADDRESSCAPS_WRAP = 0x00000001;
constexpr DWORD D3DPTADDRESSCAPS_CLAMP = 0x00000004;
// Each blend bit is 1 << (D3DBLEND value - 1): SRCALPHA is 5, so its bit is 0x10, and SRCALPHASAT,
// 11, gives 0x400.
constexpr DWORD D3DPBLENDCAPS_ZERO = 0x00000001;
constexpr DWORD D3DPBLENDCAPS_ONE = 0x00000002;
constexpr DWORD D3DPBLENDCAPS_SRCCOLOR = 0x00000004;
constexpr DWORD D3DPBLENDCAPS_INVSRCCOLOR = 0x00000008;
constexpr DWORD D3DPBLENDCAPS_SRCALPHA = 0x00000010;
constexpr DWORD D3DPBLENDCAPS_INVSRCALPHA = 0x00000020;
constexpr DWORD D3DPBLENDCAPS_DESTALPHA = 0x00000040;
constexpr DWORD D3DPBLENDCAPS_INVDESTALPHA = 0x00000080;
constexpr DWORD D3DPBLENDCAPS_DESTCOLOR = 0x00000100;
constexpr DWORD D3DPBLENDCAPS_INVDESTCOLOR = 0x00000200;
constexpr DWORD D3DPBLENDCAPS_SRCALPHASAT = 0x00000400;
// One bit for each of the eight D3DCMPFUNC values, from NEVER at 0x01 to ALWAYS at 0x80.
constexpr DWORD D3DPCMPCAPS_ALL = 0x000000FF;
// Follows the same rule as the blend bits: D3DTOP_ADD is 7, so its bit is 1 << 6 = 0x40.
constexpr DWORD D3DTEXOPCAPS_DISABLE = 0x00000001;
constexpr DWORD D3DTEXOPCAPS_SELECTARG1 = 0x00000002;
constexpr DWORD D3DTEXOPCAPS_SELECTARG2 = 0x00000004;
constexpr DWORD D3DTEXOPCAPS_MODULATE = 0x00000008;
constexpr DWORD D3DTEXOPCAPS_MODULATE2X = 0x00000010;
constexpr DWORD D3DTEXOPCAPS_MODULATE4X = 0x00000020;
constexpr DWORD D3DTEXOPCAPS_ADD = 0x00000040;
// The number of texture coordinate sets sits in the low 16 bits of FVFCaps; mask before comparing,
// as the higher bits are flags.
constexpr DWORD D3DFVFCAPS_TEXCOORDCOUNTMASK = 0x0000FFFF;
constexpr DWORD D3DDEVCAPS_HWRASTERIZATION = 0x00080000;

// ---- Structures --------------------------------------------------------------------------

struct D3DDISPLAYMODE {
  UINT Width;
  UINT Height;
  UINT RefreshRate;
  D3DFORMAT Format;
};

struct D3DPRESENT_PARAMETERS {
  // In windowed mode a width or height of 0 takes that side from the window's client area.
  UINT BackBufferWidth;
  UINT BackBufferHeight;
  D3DFORMAT BackBufferFormat;
  UINT BackBufferCount;
  D3DMULTISAMPLE_TYPE MultiSampleType;
  D3DSWAPEFFECT SwapEffect;
  HWND hDeviceWindow;
  BOOL Windowed;
  BOOL EnableAutoDepthStencil;
  D3DFORMAT AutoDepthStencilFormat;
  DWORD Flags;
  // This and the presentation interval concern full-screen modes; windowed mode expects 0 in both.
  UINT FullScreen_RefreshRateInHz;
  UINT FullScreen_PresentationInterval;
};

struct D3DADAPTER_IDENTIFIER8 {
  char Driver[MAX_DEVICE_IDENTIFIER_STRING];
  char Description[MAX_DEVICE_IDENTIFIER_STRING];
  LARGE_INTEGER DriverVersion;
  DWORD VendorId;
  DWORD DeviceId;
  DWORD SubSysId;
  DWORD Revision;
  DWORD WHQLLevel;
};

// The capabilities the client reads, in Direct3D's order.
struct D3DCAPS8 {
  D3DDEVTYPE DeviceType;
  UINT AdapterOrdinal;
  DWORD Caps;
  DWORD Caps2;
  DWORD Caps3;
  DWORD PresentationIntervals;
  DWORD CursorCaps;
  DWORD DevCaps;
  DWORD PrimitiveMiscCaps;
  DWORD RasterCaps;
  DWORD ZCmpCaps;
  DWORD SrcBlendCaps;
  DWORD DestBlendCaps;
  DWORD AlphaCmpCaps;
  DWORD ShadeCaps;
  DWORD TextureCaps;
  DWORD TextureFilterCaps;
  DWORD CubeTextureFilterCaps;
  DWORD VolumeTextureFilterCaps;
  DWORD TextureAddressCaps;
  DWORD VolumeTextureAddressCaps;
  DWORD LineCaps;
  DWORD MaxTextureWidth;
  DWORD MaxTextureHeight;
  DWORD MaxVolumeExtent;
  DWORD MaxTextureRepeat;
  DWORD MaxTextureAspectRatio;
  DWORD MaxAnisotropy;
  float MaxVertexW;
  float GuardBandLeft;
  float GuardBandTop;
  float GuardBandRight;
  float GuardBandBottom;
  float ExtentsAdjust;
  DWORD StencilCaps;
  DWORD FVFCaps;
  DWORD TextureOpCaps;
  // Stages and simultaneous textures are separate limits: a device may offer more stages than it
  // can sample textures at once, so multi-texture code has to check both.
  DWORD MaxTextureBlendStages;
  DWORD MaxSimultaneousTextures;
  DWORD VertexProcessingCaps;
  DWORD MaxActiveLights;
  DWORD MaxUserClipPlanes;
  DWORD MaxVertexBlendMatrices;
  DWORD MaxVertexBlendMatrixIndex;
  float MaxPointSize;
  DWORD MaxPrimitiveCount;
  DWORD MaxVertexIndex;
  DWORD MaxStreams;
  DWORD MaxStreamStride;
  DWORD VertexShaderVersion;
  DWORD MaxVertexShaderConst;
  DWORD PixelShaderVersion;
  float MaxPixelShaderValue;
};

struct D3DLOCKED_RECT {
  // Bytes from one row to the next, which may exceed width times pixel size. Row y starts at pBits
  // + y * Pitch; stepping by the width instead would shear the picture whenever rows are padded.
  INT Pitch;
  // With a rectangle given to the lock, this points at that rectangle's top-left pixel, not at the
  // surface's.
  void* pBits;
};

struct D3DSURFACE_DESC {
  D3DFORMAT Format;
  D3DRESOURCETYPE Type;
  DWORD Usage;
  D3DPOOL Pool;
  UINT Size;
  D3DMULTISAMPLE_TYPE MultiSampleType;
  UINT Width;
  UINT Height;
};

struct D3DVERTEXBUFFER_DESC {
  D3DFORMAT Format;
  D3DRESOURCETYPE Type;
  DWORD Usage;
  D3DPOOL Pool;
  UINT Size;
  DWORD FVF;
};

struct D3DINDEXBUFFER_DESC {
  D3DFORMAT Format;
  D3DRESOURCETYPE Type;
  DWORD Usage;
  D3DPOOL Pool;
  UINT Size;
};

struct D3DVIEWPORT8 {
  DWORD X;
  DWORD Y;
  DWORD Width;
  DWORD Height;
  float MinZ;
  float MaxZ;
};

// The right and bottom edges are exclusive: x1 = 10 and x2 = 20 cover ten columns, 10 to 19.
struct D3DRECT {
  LONG x1;
  LONG y1;
  LONG x2;
  LONG y2;
};

// Direct3D multiplies row vectors, so a translation sits in m[3][0] to m[3][2].
struct D3DMATRIX {
  float m[4][4];
};

struct D3DVECTOR {
  float x;
  float y;
  float z;
};

// ---- Interfaces --------------------------------------------------------------------------

class IUnknown {
 public:
  virtual ULONG AddRef() = 0;
  // Gives up one reference; the object goes away with the last one, so the pointer must not be
  // used after the caller's own release.
  virtual ULONG Release() = 0;

 protected:
  // Protected, so code holding an IUnknown pointer has to end its use through Release, not delete.
  virtual ~IUnknown() = default;
};

class IDirect3DDevice8;

class IDirect3DResource8 : public IUnknown {
 public:
  virtual D3DRESOURCETYPE GetType() = 0;
};

// Derives from IUnknown directly, so it has no GetType; its kind is read from the Type field that
// GetDesc fills.
class IDirect3DSurface8 : public IUnknown {
 public:
  virtual HRESULT GetDesc(D3DSURFACE_DESC* desc) = 0;
  // A null rectangle locks the whole surface. Each successful lock needs its UnlockRect before the
  // surface is used for drawing or copying.
  virtual HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) = 0;
  virtual HRESULT UnlockRect() = 0;
};

class IDirect3DBaseTexture8 : public IDirect3DResource8 {
 public:
  virtual DWORD GetLevelCount() = 0;
};

class IDirect3DTexture8 : public IDirect3DBaseTexture8 {
 public:
  virtual HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) = 0;
  // The surface comes back with a reference added, which the caller must release. It shares the
  // level's pixels, so writing to it changes the texture.
  virtual HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface8** surface) = 0;
  virtual HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) = 0;
  virtual HRESULT UnlockRect(UINT level) = 0;
  virtual HRESULT AddDirtyRect(const RECT* rect) = 0;
};

class IDirect3DVertexBuffer8 : public IDirect3DResource8 {
 public:
  // Offset and size are in bytes, not vertices; 0 for both locks the whole buffer.
  virtual HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags) = 0;
  virtual HRESULT Unlock() = 0;
  virtual HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc) = 0;
};

class IDirect3DIndexBuffer8 : public IDirect3DResource8 {
 public:
  virtual HRESULT Lock(UINT offset, UINT size, BYTE** data, DWORD flags) = 0;
  virtual HRESULT Unlock() = 0;
  virtual HRESULT GetDesc(D3DINDEXBUFFER_DESC* desc) = 0;
};

class IDirect3D8;

class IDirect3DDevice8 : public IUnknown {
 public:
  // Drives recovery: on D3DERR_DEVICELOST wait, on D3DERR_DEVICENOTRESET release the default-pool
  // resources and call Reset, on D3D_OK draw.
  virtual HRESULT TestCooperativeLevel() = 0;
  virtual UINT GetAvailableTextureMem() = 0;
  virtual HRESULT GetDirect3D(IDirect3D8** d3d) = 0;
  virtual HRESULT GetDeviceCaps(D3DCAPS8* caps) = 0;
  virtual HRESULT GetDisplayMode(D3DDISPLAYMODE* mode) = 0;
  // A successful Reset puts render and stage states back to their defaults, so the renderer has to
  // set its own again, besides recreating its default-pool resources.
  virtual HRESULT Reset(D3DPRESENT_PARAMETERS* params) = 0;
  // Call after EndScene. Null rectangles mean the whole buffer and window, and a null window falls
  // back to the one in the presentation parameters.
  virtual HRESULT Present(const RECT* sourceRect, const RECT* destRect, HWND destWindowOverride,
                          const void* dirtyRegion) = 0;
  // Adds a reference to the surface; while it is held, Reset cannot succeed.
  virtual HRESULT GetBackBuffer(UINT index, D3DBACKBUFFER_TYPE type, IDirect3DSurface8** surface) = 0;
  // A level count of 0 asks for the full chain down to 1x1: a 256x64 texture gets 9 levels.
  virtual HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                                D3DPOOL pool, IDirect3DTexture8** texture) = 0;
  virtual HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                                     IDirect3DVertexBuffer8** buffer) = 0;
  virtual HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                                    IDirect3DIndexBuffer8** buffer) = 0;
  virtual HRESULT CreateImageSurface(UINT width, UINT height, D3DFORMAT format,
                                     IDirect3DSurface8** surface) = 0;
  // Copies without stretching or converting, so both surfaces need the same format. Rectangle i
  // goes to point i; null rectangles copy the whole source.
  virtual HRESULT CopyRects(IDirect3DSurface8* source, const RECT* sourceRects, UINT count,
                            IDirect3DSurface8* dest, const POINT* destPoints) = 0;
  // Copies the changed regions of a system-memory texture into a default-pool one, which is how a
  // texture that cannot be locked gets its pixels.
  virtual HRESULT UpdateTexture(IDirect3DBaseTexture8* source, IDirect3DBaseTexture8* dest) = 0;
  virtual HRESULT GetFrontBuffer(IDirect3DSurface8* dest) = 0;
  // A null target keeps the current one. A new target resets the viewport to its full size, so a
  // custom viewport must be set afterwards.
  virtual HRESULT SetRenderTarget(IDirect3DSurface8* target, IDirect3DSurface8* depth) = 0;
  virtual HRESULT GetRenderTarget(IDirect3DSurface8** target) = 0;
  virtual HRESULT GetDepthStencilSurface(IDirect3DSurface8** depth) = 0;
  virtual HRESULT BeginScene() = 0;
  virtual HRESULT EndScene() = 0;
  // A count of 0 with null rectangles clears the whole viewport; the flags choose which of colour,
  // z and stencil are used.
  virtual HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z,
                        DWORD stencil) = 0;
  virtual HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) = 0;
  virtual HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) = 0;
  virtual HRESULT SetViewport(const D3DVIEWPORT8* viewport) = 0;
  virtual HRESULT GetViewport(D3DVIEWPORT8* viewport) = 0;
  virtual HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) = 0;
  virtual HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) = 0;
  virtual HRESULT GetTexture(DWORD stage, IDirect3DBaseTexture8** texture) = 0;
  // The device holds a reference while the texture is bound; pass null to unbind it, or the
  // caller's Release will not free it.
  virtual HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture8* texture) = 0;
  virtual HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) = 0;
  virtual HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) = 0;
  virtual HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, UINT startVertex, UINT primitiveCount) = 0;
  // Each index has the base from SetIndices added to it: with base 100, index 3 reads vertex 103.
  // minIndex and numVertices describe the range used, before the base is added.
  virtual HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT minIndex, UINT numVertices,
                                       UINT startIndex, UINT primitiveCount) = 0;
  // Reads the vertices from the caller's memory during the call, so that memory may be reused at
  // once. It clears stream 0, so a later DrawPrimitive needs SetStreamSource again.
  virtual HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertexData,
                                  UINT vertexStride) = 0;
  // Takes a vertex format code in place of a shader handle; it must agree with the layout and
  // stride of the vertices drawn next.
  virtual HRESULT SetVertexShader(DWORD handle) = 0;
  virtual HRESULT GetVertexShader(DWORD* handle) = 0;
  virtual HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer8* buffer, UINT stride) = 0;
  virtual HRESULT SetIndices(IDirect3DIndexBuffer8* buffer, UINT baseVertexIndex) = 0;
};

class IDirect3D8 : public IUnknown {
 public:
  virtual UINT GetAdapterCount() = 0;
  virtual HRESULT GetAdapterIdentifier(UINT adapter, DWORD flags, D3DADAPTER_IDENTIFIER8* identifier) = 0;
  virtual HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) = 0;
  // adapterFormat is the display mode's format and checkFormat the one asked about; a yes holds
  // for that mode, usage and resource type together.
  virtual HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat, DWORD usage,
                                    D3DRESOURCETYPE resourceType, D3DFORMAT checkFormat) = 0;
  virtual HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS8* caps) = 0;
  virtual HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviorFlags,
                               D3DPRESENT_PARAMETERS* params, IDirect3DDevice8** device) = 0;
};

// Creates the Direct3D object; null when `sdkVersion` is not D3D_SDK_VERSION.
IDirect3D8* Direct3DCreate8(UINT sdkVersion);
