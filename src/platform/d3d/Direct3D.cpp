// The Direct3D object of the one software adapter, and the adapter's test controls.
#include <cstring>
#include <mutex>
#include <string>

#include "platform/Win32DisplayModes.h"
#include "platform/d3d/D3D8Hooks.h"
#include "platform/d3d/PixelFormat.h"
#include "platform/d3d/SoftDevice.h"

namespace platform::d3d {
namespace {

// Both defaults are used twice, as the initial values of the settings and again by
// ResetAdapterHooks, so a reset gives back exactly the starting state.
constexpr const char* kDefaultDescription = "Vorel Software Rasterizer";
constexpr UINT kDefaultTextureMemory = 256u << 20;

// What the test controls write and the adapter reads. Hold `lock` around each access to the other
// fields; `createFailures` is a countdown, while `failCreate` stays set until it is cleared.
struct AdapterSettings {
  std::mutex lock;
  std::string description = kDefaultDescription;
  UINT textureMemory = kDefaultTextureMemory;
  int createFailures = 0;
  bool failCreate = false;
};

// A function-local static is built on first use, and the language makes that thread-safe, so the
// controls work even before the first Direct3D object exists.
AdapterSettings& Settings() {
  static AdapterSettings settings;
  return settings;
}

// Screen formats differ from surface formats: X1R5G5B5 is accepted here as the adapter's format,
// but IsSurfaceFormat does not know it.
bool IsDisplayFormat(D3DFORMAT format) {
  return format == D3DFMT_X8R8G8B8 || format == D3DFMT_R5G6B5 || format == D3DFMT_X1R5G5B5;
}

class CSoftDirect3D final : public CRefCounted<IDirect3D8> {
 public:
  UINT GetAdapterCount() override { return 1; }

  HRESULT GetAdapterIdentifier(UINT adapter, DWORD flags, D3DADAPTER_IDENTIFIER8* id) override {
    if (adapter != D3DADAPTER_DEFAULT || !id) return D3DERR_INVALIDCALL;
    *id = D3DADAPTER_IDENTIFIER8{};
    // The record was zeroed just above, so copying at most size - 1 characters leaves a terminator
    // even when the text is cut short.
    std::strncpy(id->Driver, "vorel-soft", sizeof(id->Driver) - 1);
    AdapterSettings& s = Settings();
    std::lock_guard guard(s.lock);
    std::strncpy(id->Description, s.description.c_str(), sizeof(id->Description) - 1);
    id->WHQLLevel = (flags & D3DENUM_NO_WHQL_LEVEL) ? 0 : 1;
    return D3D_OK;
  }

  HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) override {
    if (adapter != D3DADAPTER_DEFAULT || !mode) return D3DERR_INVALIDCALL;
    // Taken from the recorded desktop, so a successful ChangeDisplaySettingsA shows up here. A
    // depth of 16 maps to R5G6B5 and any other depth to X8R8G8B8.
    const DisplayMode current = CurrentDisplayMode();
    *mode = D3DDISPLAYMODE{current.width, current.height, current.refreshRate,
                           current.bitsPerPixel == 16 ? D3DFMT_R5G6B5 : D3DFMT_X8R8G8B8};
    return D3D_OK;
  }

  HRESULT CheckDeviceFormat(UINT adapter, D3DDEVTYPE, D3DFORMAT adapterFormat, DWORD usage,
                            D3DRESOURCETYPE resourceType, D3DFORMAT checkFormat) override {
    if (adapter != D3DADAPTER_DEFAULT || !IsDisplayFormat(adapterFormat)) return D3DERR_INVALIDCALL;
    if (resourceType != D3DRTYPE_TEXTURE && resourceType != D3DRTYPE_SURFACE) return D3DERR_NOTAVAILABLE;
    // Uncompressed surface formats pass whatever the usage. The DXT formats pass only when they
    // are not asked for as render targets, and everything else, such as a depth format, is
    // reported as not available.
    if (IsSurfaceFormat(checkFormat)) return D3D_OK;
    const bool compressed = checkFormat == D3DFMT_DXT1 || checkFormat == D3DFMT_DXT3 || checkFormat == D3DFMT_DXT5;
    return compressed && !(usage & D3DUSAGE_RENDERTARGET) ? D3D_OK : D3DERR_NOTAVAILABLE;
  }

  HRESULT GetDeviceCaps(UINT adapter, D3DDEVTYPE type, D3DCAPS8* caps) override {
    if (adapter != D3DADAPTER_DEFAULT || !caps || type == D3DDEVTYPE_SW) return D3DERR_INVALIDCALL;
    CSoftDevice::FillCaps(type, caps);
    return D3D_OK;
  }

  HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviorFlags,
                       D3DPRESENT_PARAMETERS* params, IDirect3DDevice8** device) override {
    // The out pointer is cleared before the other checks, so a caller that gets an error from any
    // of them finds null there.
    if (!device) return D3DERR_INVALIDCALL;
    *device = nullptr;
    const DWORD processing = behaviorFlags & (D3DCREATE_SOFTWARE_VERTEXPROCESSING |
                                              D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_MIXED_VERTEXPROCESSING);
    // Exactly one vertex processing flag must be set. Software and hardware together, for example,
    // leave two bits after masking and equal none of the three values.
    const bool oneProcessing = processing == D3DCREATE_SOFTWARE_VERTEXPROCESSING ||
                               processing == D3DCREATE_HARDWARE_VERTEXPROCESSING ||
                               processing == D3DCREATE_MIXED_VERTEXPROCESSING;
    if (adapter != D3DADAPTER_DEFAULT || !oneProcessing || (type != D3DDEVTYPE_HAL && type != D3DDEVTYPE_REF))
      return D3DERR_INVALIDCALL;
    // Copied out under the lock, which is released before the device is built.
    UINT memory;
    {
      AdapterSettings& s = Settings();
      std::lock_guard guard(s.lock);
      // A requested failure is used up only by a call whose adapter, type and flags are valid. The
      // present parameters are checked later, so a call with bad ones still consumes a failure.
      if (s.createFailures > 0) {
        --s.createFailures;
        return D3DERR_NOTAVAILABLE;
      }
      memory = s.textureMemory;
    }
    // Must come before `*params` is read for the constructor; any failure is reported as the one
    // invalid-call code.
    if (CSoftDevice::CheckPresentParameters(params, focusWindow) != D3D_OK) return D3DERR_INVALIDCALL;
    *device = new CSoftDevice(this, type, *params, memory);
    return D3D_OK;
  }

 private:
  // Private, with the reference-counting base as friend, so outside code cannot delete the object
  // or put it on the stack and has to go through the counting.
  ~CSoftDirect3D() override = default;
  friend class CRefCounted<IDirect3D8>;
};

// Gives null for a null pointer and for a device of another class, which lets the two loss
// controls below ignore both.
CSoftDevice* SoftDevice(IDirect3DDevice8* device) { return dynamic_cast<CSoftDevice*>(device); }

}  // namespace

void SetAdapterDescription(const char* description) {
  AdapterSettings& s = Settings();
  std::lock_guard guard(s.lock);
  // A std::string must not be assigned a null pointer, so null is replaced first.
  s.description = description ? description : "";
}

void SetAdapterTextureMemory(UINT bytes) {
  AdapterSettings& s = Settings();
  std::lock_guard guard(s.lock);
  s.textureMemory = bytes;
}

// Sets the countdown rather than adding to it; zero or less cancels the pending failures.
void FailNextCreateDevice(int count) {
  AdapterSettings& s = Settings();
  std::lock_guard guard(s.lock);
  s.createFailures = count;
}

void FailDirect3DCreate(bool fail) {
  AdapterSettings& s = Settings();
  std::lock_guard guard(s.lock);
  s.failCreate = fail;
}

void ResetAdapterHooks() {
  AdapterSettings& s = Settings();
  std::lock_guard guard(s.lock);
  s.description = kDefaultDescription;
  s.textureMemory = kDefaultTextureMemory;
  s.createFailures = 0;
  s.failCreate = false;
}

void LoseDevice(IDirect3DDevice8* device) {
  if (CSoftDevice* soft = SoftDevice(device)) soft->SetLoss(CSoftDevice::Loss::kLost);
}

// Moves on only from the lost state, so calling it for a device that was not lost, or was already
// allowed to reset, changes nothing.
void AllowDeviceReset(IDirect3DDevice8* device) {
  CSoftDevice* soft = SoftDevice(device);
  if (soft && soft->GetLoss() == CSoftDevice::Loss::kLost) soft->SetLoss(CSoftDevice::Loss::kNotReset);
}

}  // namespace platform::d3d

IDirect3D8* Direct3DCreate8(UINT sdkVersion) {
  if (sdkVersion != D3D_SDK_VERSION) return nullptr;
  {
    // The inner scope ends the lock before the object is allocated.
    platform::d3d::AdapterSettings& s = platform::d3d::Settings();
    std::lock_guard guard(s.lock);
    if (s.failCreate) return nullptr;
  }
  return new platform::d3d::CSoftDirect3D();
}
