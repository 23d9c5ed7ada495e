// Test controls of the software Direct3D device: what the adapter reports, failures of
// device creation, device loss, and the rasterizer's rectangle fast path and row loops. Production code
// never calls them.
#pragma once

#include "platform/d3d/D3D8.h"

namespace platform::d3d {

// The adapter description (default "Vorel Software Rasterizer") and texture memory (default
// 256 MB) for devices created afterwards.
void SetAdapterDescription(const char* description);
void SetAdapterTextureMemory(UINT bytes);
// The next `count` CreateDevice calls answer D3DERR_NOTAVAILABLE.
void FailNextCreateDevice(int count);
// While set, Direct3DCreate8 answers null.
void FailDirect3DCreate(bool fail);
// Puts back every adapter setting above.
void ResetAdapterHooks();

// The device becomes lost: TestCooperativeLevel answers D3DERR_DEVICELOST, Present fails and
// draws do nothing. AllowDeviceReset then makes it answer D3DERR_DEVICENOTRESET until Reset.
void LoseDevice(IDirect3DDevice8* device);
void AllowDeviceReset(IDirect3DDevice8* device);

// Switches the rasterizer's rectangle fast path (on by default) for every device.
void SetFastPathEnabled(bool enabled);

// Switches the rasterizer's AVX2 row loops (on by default where the processor has them);
// while off, the SSE2 ones run.
void SetWideRowLoops(bool enabled);

}  // namespace platform::d3d
