/*
 * Checks the Direct3D 8 device below its drawing rules: which calls it refuses and with which
 * error, how it locks, copies, clears and presents surfaces, and how it is lost and reset. Each
 * test starts from the device of the shared fixture, some build another with Create, and hooks in
 * platform::d3d force conditions such as a lost device or little video memory. A refused call is
 * usually checked twice, by its return code and by the output pointer or pixels it must leave
 * alone. The adapter hooks are process-wide state, so the fixture's teardown resets them after
 * each test.
 */
#include <cstring>

#include "D3DTestSupport.h"
#include "platform/Win32.h"
#include "platform/WindowSurface.h"
#include "platform/Win32DisplayModes.h"
#include "platform/d3d/PixelFormat.h"

namespace d3dtest {
namespace {

// Tests here change adapter settings, such as the texture memory and the description, and do not
// put them back themselves. A test that stops early at a failed ASSERT is covered too, because
// teardown still runs.
class DeviceStateTest : public DeviceTest {
 protected:
  // The base teardown goes first, so it still runs under the settings the test made; the hooks are
  // reset afterwards.
  void TearDown() override {
    DeviceTest::TearDown();
    platform::d3d::ResetAdapterHooks();
  }
};

// Each case differs from a valid request, a 16 x 16 one-level A4R4G4B4 managed texture, in one
// respect or in a combination that is not allowed, so the refusal has a single cause.
TEST_F(DeviceStateTest, TexturesOfUnsupportedSizeFormatOrPoolAreRefused) {
  struct Case {
    UINT width, height, levels;
    DWORD usage;
    D3DFORMAT format;
    D3DPOOL pool;
  };
  // In order: zero width, width one past 4096, two formats that cannot be created, too many levels
  // (16, 8, 4, 2, 1 is a chain of five, so six fails), a render target in the managed pool, and a
  // pool value outside the enumeration.
  const Case cases[] = {
      {0, 16, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_MANAGED},
      {4097, 16, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_MANAGED},
      {16, 16, 1, 0, D3DFMT_DXT1, D3DPOOL_MANAGED},
      {16, 16, 1, 0, D3DFMT_R8G8B8, D3DPOOL_MANAGED},
      {16, 16, 6, 0, D3DFMT_A4R4G4B4, D3DPOOL_MANAGED},
      {16, 16, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED},
      {16, 16, 1, 0, D3DFMT_A4R4G4B4, static_cast<D3DPOOL>(7)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " fmt " << c.format);
    // Starts as a non-null dummy, so the null seen afterwards proves that the failing call cleared
    // it.
    IDirect3DTexture8* t = reinterpret_cast<IDirect3DTexture8*>(1);
    EXPECT_EQ(device_->CreateTexture(c.width, c.height, c.levels, c.usage, c.format, c.pool, &t), D3DERR_INVALIDCALL);
    EXPECT_EQ(t, nullptr);
  }
  IDirect3DTexture8* chain = nullptr;
  // Zero levels asks for the full chain. Its length follows the longer side, and the shorter side
  // stops at 1: 16x4, 8x2, 4x1, 2x1, 1x1 makes five.
  ASSERT_EQ(device_->CreateTexture(16, 4, 0, 0, D3DFMT_R5G6B5, D3DPOOL_MANAGED, &chain), D3D_OK);
  EXPECT_EQ(chain->GetLevelCount(), 5u);
  chain->Release();
}

TEST_F(DeviceStateTest, LocksOutsideTheSurfaceOrOfUnlockableMemoryFail) {
  IDirect3DTexture8* managed = SolidTexture(8, 8, D3DFMT_A4R4G4B4, 0);
  // For an 8 x 8 surface: left of the edge, right edge at 9, zero width, bottom edge at 9, and
  // right smaller than left. Empty and inverted rectangles are refused just like those that stick
  // out.
  const RECT bad[] = {{-1, 0, 4, 4}, {0, 0, 9, 4}, {4, 4, 4, 8}, {0, 6, 8, 9}, {5, 5, 3, 7}};
  for (const RECT& r : bad) {
    // Both fields start with junk, so a null pBits can only come from the refused lock.
    D3DLOCKED_RECT locked{1, reinterpret_cast<void*>(1)};
    EXPECT_EQ(managed->LockRect(0, &locked, &r, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(locked.pBits, nullptr);
  }
  D3DLOCKED_RECT locked;
  // Level 1 does not exist here; the error is about the level, since a null rectangle is valid.
  EXPECT_EQ(managed->LockRect(1, &locked, nullptr, 0), D3DERR_INVALIDCALL);
  // A part lock points at the part; a second lock waits for the unlock.
  const RECT part{2, 3, 4, 5};
  ASSERT_EQ(managed->LockRect(0, &locked, &part, 0), D3D_OK);
  D3DLOCKED_RECT whole;
  ASSERT_EQ(managed->LockRect(0, &whole, nullptr, 0), D3DERR_INVALIDCALL);
  EXPECT_EQ(managed->UnlockRect(0), D3D_OK);
  ASSERT_EQ(managed->LockRect(0, &whole, nullptr, 0), D3D_OK);
  // The part begins at column 2, row 3, so it lies three pitches and two 2-byte pixels after the
  // start. Only the addresses are compared, which relies on the texture's memory staying in place
  // between the two locks.
  EXPECT_EQ(static_cast<BYTE*>(locked.pBits) - static_cast<BYTE*>(whole.pBits), 3 * whole.Pitch + 2 * 2);
  managed->UnlockRect(0);
  // The unlock just before ended the lock, so this one has nothing to match and fails.
  EXPECT_EQ(managed->UnlockRect(0), D3DERR_INVALIDCALL);

  IDirect3DTexture8* video = nullptr;
  // A default-pool texture created without a dynamic usage cannot be locked, even with a valid
  // level and rectangle.
  ASSERT_EQ(device_->CreateTexture(8, 8, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_DEFAULT, &video), D3D_OK);
  EXPECT_EQ(video->LockRect(0, &locked, nullptr, 0), D3DERR_INVALIDCALL);
  video->Release();
}

TEST_F(DeviceStateTest, BadDrawsAreRefusedWithoutDrawing) {
  // The target starts black and the refused draws use white vertices, so a single pixel drawn by
  // mistake shows in the check after EndScene.
  Clear(0);
  IDirect3DVertexBuffer8* vb = nullptr;
  ASSERT_EQ(device_->CreateVertexBuffer(4 * sizeof(TLVertex), 0, platform::d3d::kTLVertexFvf, D3DPOOL_MANAGED, &vb),
            D3D_OK);
  BYTE* data = nullptr;
  ASSERT_EQ(vb->Lock(0, 0, &data, 0), D3D_OK);
  const auto quad = Quad(0, 0, 8, 8, 0xFFFFFFFF);
  std::memcpy(data, quad.data(), 4 * sizeof(TLVertex));
  vb->Unlock();
  // Four vertices of 28 bytes make 112, so bytes 100 to 199 run past the end although the offset
  // alone is inside.
  EXPECT_EQ(vb->Lock(100, 100, &data, 0), D3DERR_INVALIDCALL);

  device_->SetTexture(0, nullptr);
  // Outside a scene.
  EXPECT_EQ(device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad.data(), sizeof(TLVertex)), D3DERR_INVALIDCALL);
  device_->BeginScene();
  // Scenes do not nest. The refused call leaves the first scene open, and one EndScene closes it
  // later.
  EXPECT_EQ(device_->BeginScene(), D3DERR_INVALIDCALL);
  // No stream bound, then counts that run past the buffer.
  EXPECT_EQ(device_->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3DERR_INVALIDCALL);
  device_->SetStreamSource(0, vb, sizeof(TLVertex));
  // A strip of n triangles reads n + 2 vertices: three need five, and the buffer holds four.
  EXPECT_EQ(device_->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 3), D3DERR_INVALIDCALL);
  // Two triangles need four vertices, which fits from vertex 0 but not from 1, where the last one
  // read would be vertex 4.
  EXPECT_EQ(device_->DrawPrimitive(D3DPT_TRIANGLESTRIP, 1, 2), D3DERR_INVALIDCALL);
  // This count guards the range check against overflow: 0x40000000 triangles need 0xC0000000
  // vertices, and times 28 bytes that is an exact multiple of 2^32. A 32-bit size would wrap to 0
  // and seem to fit.
  EXPECT_EQ(device_->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 0x40000000), D3DERR_INVALIDCALL);
  EXPECT_EQ(device_->DrawPrimitive(D3DPT_POINTLIST, 0, 1), D3DERR_INVALIDCALL);
  EXPECT_EQ(device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, nullptr, sizeof(TLVertex)), D3DERR_INVALIDCALL);
  // A stride of 12 is smaller than one vertex of the current format.
  EXPECT_EQ(device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad.data(), 12), D3DERR_INVALIDCALL);
  // Indices past the vertex buffer.
  IDirect3DIndexBuffer8* ib = nullptr;
  ASSERT_EQ(device_->CreateIndexBuffer(6 * 2, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &ib), D3D_OK);
  ASSERT_EQ(ib->Lock(0, 0, &data, 0), D3D_OK);
  // The first triangle uses vertices 0 to 2 and is good; the second ends in vertex 9, past the
  // four in the buffer. The good half is drawn on its own further down.
  const WORD indices[] = {0, 1, 2, 1, 3, 9};
  std::memcpy(data, indices, sizeof(indices));
  ib->Unlock();
  device_->SetIndices(ib, 0);
  EXPECT_EQ(device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2), D3DERR_INVALIDCALL);
  // Starting at index 3, two triangles would read indices 3 to 8, but the buffer ends at 5.
  EXPECT_EQ(device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 3, 2), D3DERR_INVALIDCALL);
  // An unknown texture operation is reported.
  device_->SetTextureStageState(0, D3DTSS_COLOROP, 99);
  // The same draw succeeds below once the operation is valid, so this error comes from the texture
  // stage and not from the vertices.
  EXPECT_EQ(device_->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3DERR_UNSUPPORTEDCOLOROPERATION);
  device_->EndScene();
  for (std::uint32_t p : Pixels()) ASSERT_EQ(p & 0xFFFFFF, 0u);

  // The good draws of the same buffers work.
  device_->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  device_->BeginScene();
  // One triangle reads just the first three indices, so the bad sixth index does no harm.
  EXPECT_EQ(device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 1), D3D_OK);
  EXPECT_EQ(device_->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
  // A user-pointer draw unsets stream 0, as Direct3D does.
  EXPECT_EQ(device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad.data(), sizeof(TLVertex)), D3D_OK);
  EXPECT_EQ(device_->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3DERR_INVALIDCALL);
  device_->EndScene();
  EXPECT_EQ(Pixel(7, 7), 0xFFFFFFu);
  // Takes the index buffer off the device before the test gives up its own reference.
  device_->SetIndices(nullptr, 0);
  ib->Release();
  vb->Release();
}

// Walks the device through its states in order: lost, where Reset is refused too; ready for reset,
// where Reset still fails while default-pool references are held; and working again, with default
// states.
TEST_F(DeviceStateTest, LostDeviceIsResetAndDrawsAgain) {
  IDirect3DTexture8* video = nullptr;
  ASSERT_EQ(device_->CreateTexture(8, 8, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_DEFAULT, &video), D3D_OK);
  // Set to a non-default value so that the check after Reset can tell whether states were
  // restored.
  device_->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  platform::d3d::LoseDevice(device_);
  EXPECT_EQ(device_->TestCooperativeLevel(), D3DERR_DEVICELOST);
  EXPECT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
  device_->SetTexture(0, nullptr);
  Clear(0xFFFFFFFF);
  // Drawing on a lost device reports success and does nothing, so a caller learns of the loss from
  // Present or TestCooperativeLevel.
  EXPECT_EQ(DrawStrip(Quad(0, 0, 8, 8, 0xFFFFFFFF)), D3D_OK);
  EXPECT_EQ(Pixel(1, 1), 0u);  // nothing drawn while lost
  EXPECT_EQ(device_->Reset(&params_), D3DERR_DEVICELOST);

  platform::d3d::AllowDeviceReset(device_);
  EXPECT_EQ(device_->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
  // Default-pool resources and extra back-buffer references must go first.
  EXPECT_EQ(device_->Reset(&params_), D3DERR_INVALIDCALL);
  video->Release();
  EXPECT_EQ(device_->Reset(&params_), D3DERR_INVALIDCALL);
  // This reference belongs to the fixture. Setting the pointer to null afterwards keeps it from
  // dangling while the device has no back buffer reference here.
  back_->Release();
  back_ = nullptr;
  ASSERT_EQ(device_->Reset(&params_), D3D_OK);
  EXPECT_EQ(device_->TestCooperativeLevel(), D3D_OK);
  // Starts at 1, so reading 0 shows that the call wrote the value.
  DWORD blend = 1;
  device_->GetRenderState(D3DRS_ALPHABLENDENABLE, &blend);
  EXPECT_EQ(blend, 0u);  // states are back to their defaults

  // Reset dropped the vertex format and the cull mode along with the other states, so both are set
  // again, and back_ is fetched anew, before anything is drawn and read.
  ASSERT_EQ(device_->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back_), D3D_OK);
  device_->SetVertexShader(platform::d3d::kTLVertexFvf);
  device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  Clear(0);
  EXPECT_EQ(DrawStrip(Quad(0, 0, 8, 8, 0xFF00FF00)), D3D_OK);
  EXPECT_EQ(Pixel(1, 1), 0x00FF00u);
  EXPECT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
}

TEST_F(DeviceStateTest, VideoMemoryIsCountedAndCanRunOut) {
  Destroy();
  // Room for exactly three 256 x 256 textures at 2 bytes a pixel: 3 * 131072 = 393216 bytes. It is
  // set between Destroy and Create so that the new device starts with this budget.
  platform::d3d::SetAdapterTextureMemory(3 * 256 * 256 * 2);
  Create(D3DFMT_X8R8G8B8, 8, 8);
  EXPECT_EQ(device_->GetAvailableTextureMem(), 3u * 256 * 256 * 2);
  IDirect3DTexture8* t[3] = {};
  for (auto& texture : t)
    ASSERT_EQ(device_->CreateTexture(256, 256, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_DEFAULT, &texture), D3D_OK);
  EXPECT_EQ(device_->GetAvailableTextureMem(), 0u);
  IDirect3DTexture8* more = nullptr;
  EXPECT_EQ(device_->CreateTexture(32, 32, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_DEFAULT, &more), D3DERR_OUTOFVIDEOMEMORY);
  // System-memory and managed textures do not count.
  ASSERT_EQ(device_->CreateTexture(32, 32, 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_SYSTEMMEM, &more), D3D_OK);
  more->Release();
  t[0]->Release();
  // One release gives back exactly one texture, 131072 bytes, which also shows that the
  // system-memory texture took nothing.
  EXPECT_EQ(device_->GetAvailableTextureMem(), 256u * 256 * 2);
  t[1]->Release();
  t[2]->Release();
}

TEST_F(DeviceStateTest, FormatAndCapabilityQueriesAnswerLikeAPlainCard) {
  struct Case {
    DWORD usage;
    D3DFORMAT format;
    HRESULT expected;
  };
  // The compressed formats count as available for plain textures but not as render targets, and
  // 24-bit R8G8B8 is not available at all.
  const Case cases[] = {
      {D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3D_OK}, {0, D3DFMT_A4R4G4B4, D3D_OK},
      {0, D3DFMT_DXT1, D3D_OK},                         {0, D3DFMT_DXT5, D3D_OK},
      {D3DUSAGE_RENDERTARGET, D3DFMT_DXT3, D3DERR_NOTAVAILABLE}, {0, D3DFMT_R8G8B8, D3DERR_NOTAVAILABLE},
  };
  for (const Case& c : cases)
    EXPECT_EQ(d3d_->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_R5G6B5, c.usage, D3DRTYPE_TEXTURE, c.format),
              c.expected)
        << c.format;
  D3DCAPS8 caps;
  ASSERT_EQ(device_->GetDeviceCaps(&caps), D3D_OK);
  EXPECT_GT(caps.MaxTextureBlendStages, 2u);
  EXPECT_TRUE(caps.TextureOpCaps & D3DTEXOPCAPS_MODULATE2X);
  EXPECT_TRUE(caps.TextureFilterCaps & D3DPTFILTERCAPS_MAGFLINEAR);
  EXPECT_TRUE(caps.DestBlendCaps & D3DPBLENDCAPS_INVSRCCOLOR);

  platform::d3d::SetAdapterDescription("Intel 830M");
  D3DADAPTER_IDENTIFIER8 id;
  ASSERT_EQ(d3d_->GetAdapterIdentifier(0, D3DENUM_NO_WHQL_LEVEL, &id), D3D_OK);
  EXPECT_STREQ(id.Description, "Intel 830M");
  // Index 0 is the only adapter, so 1 is refused.
  EXPECT_EQ(d3d_->GetAdapterIdentifier(1, 0, &id), D3DERR_INVALIDCALL);
}

TEST_F(DeviceStateTest, AdapterModeFollowsTheDesktop) {
  // The first argument lists the modes the desktop may take, the second is the current one. Its 16
  // bits per pixel are what GetAdapterDisplayMode reports as R5G6B5.
  platform::SetDisplayModes({{800, 600, 16, 60}, {1024, 768, 16, 60}}, {800, 600, 16, 60});
  D3DDISPLAYMODE mode;
  ASSERT_EQ(d3d_->GetAdapterDisplayMode(0, &mode), D3D_OK);
  EXPECT_EQ(mode.Width, 800u);
  EXPECT_EQ(mode.Format, D3DFMT_R5G6B5);
  DEVMODEA change{sizeof(DEVMODEA), DM_PELSWIDTH | DM_PELSHEIGHT, 0, 1024, 768, 0};
  EXPECT_EQ(ChangeDisplaySettingsA(&change, 0), DISP_CHANGE_SUCCESSFUL);
  ASSERT_EQ(d3d_->GetAdapterDisplayMode(0, &mode), D3D_OK);
  EXPECT_EQ(mode.Width, 1024u);
  // The height is still 768, and 1280 x 768 is not in the list.
  change.dmPelsWidth = 1280;
  EXPECT_EQ(ChangeDisplaySettingsA(&change, 0), DISP_CHANGE_BADMODE);
  // Replaces the two modes, so they do not outlast this test.
  platform::SetDisplayModes({}, {});
}

TEST_F(DeviceStateTest, CreationFailuresAndBadParametersAreReported) {
  IDirect3DDevice8* other = nullptr;
  D3DPRESENT_PARAMETERS p = params_;
  // Makes one creation fail although its parameters are good. The next call then gets a different
  // error, which shows that the forced failure was used up.
  platform::d3d::FailNextCreateDevice(1);
  EXPECT_EQ(d3d_->CreateDevice(0, D3DDEVTYPE_HAL, FakeWindow(), D3DCREATE_HARDWARE_VERTEXPROCESSING, &p, &other),
            D3DERR_NOTAVAILABLE);
  p.BackBufferWidth = 0;
  EXPECT_EQ(d3d_->CreateDevice(0, D3DDEVTYPE_HAL, FakeWindow(), D3DCREATE_HARDWARE_VERTEXPROCESSING, &p, &other),
            D3DERR_INVALIDCALL);
  // Good parameters again, so the refusal is due to the behaviour flags, where 0 names no kind of
  // vertex processing.
  p = params_;
  EXPECT_EQ(d3d_->CreateDevice(0, D3DDEVTYPE_HAL, FakeWindow(), 0, &p, &other), D3DERR_INVALIDCALL);
  EXPECT_EQ(other, nullptr);
  platform::d3d::FailDirect3DCreate(true);
  EXPECT_EQ(Direct3DCreate8(D3D_SDK_VERSION), nullptr);
  // Switched off before the version check, so that the null there is caused by the wrong SDK
  // version.
  platform::d3d::FailDirect3DCreate(false);
  EXPECT_EQ(Direct3DCreate8(D3D_SDK_VERSION - 1), nullptr);
}

TEST_F(DeviceStateTest, ClearFillsOnlyItsRectanglesWithinTheViewport) {
  // Both pixel sizes, each with rectangles that start inside a row and span several rows.
  for (const D3DFORMAT format : {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5}) {
    SCOPED_TRACE(testing::Message() << "format " << format);
    Create(format, 32, 32);
    Clear(0xFF000000);
    // Set after the first clear, so the black background covers the full target and only the red
    // clear is limited to the left 16 columns.
    D3DVIEWPORT8 vp{0, 0, 16, 32, 0, 1};
    device_->SetViewport(&vp);
    // The second rectangle reaches from 10 to 40, past both the viewport and the target, and must
    // stop at column 16; the others fit.
    const D3DRECT rects[] = {{2, 2, 4, 4}, {10, 0, 40, 1}, {5, 20, 9, 31}};
    ASSERT_EQ(device_->Clear(3, rects, D3DCLEAR_TARGET, 0xFFFF0000, 0, 0), D3D_OK);
    BYTE red[4] = {}, black[4] = {};
    platform::d3d::WritePixel(format, red, 0xFFFF0000);
    platform::d3d::WritePixel(format, black, 0xFF000000);
    // The expected values go through the same pixel writer as the format needs. Starting at zero
    // matters for R5G6B5, where just the two low bytes are filled.
    std::uint32_t redRaw = 0, blackRaw = 0;
    std::memcpy(&redRaw, red, platform::d3d::BytesPerPixel(format));
    std::memcpy(&blackRaw, black, platform::d3d::BytesPerPixel(format));
    const std::vector<std::uint32_t> pixels = Pixels();
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        bool inside = false;
        for (const D3DRECT& r : rects) inside = inside || (x >= r.x1 && x < r.x2 && y >= r.y1 && y < r.y2 && x < 16);
        ASSERT_EQ(pixels[static_cast<std::size_t>(y) * 32 + x], inside ? redRaw : blackRaw) << x << "," << y;
      }
    }
  }
  // A count without rectangles is a contradiction and is refused.
  EXPECT_EQ(device_->Clear(1, nullptr, D3DCLEAR_TARGET, 0, 0, 0), D3DERR_INVALIDCALL);
  EXPECT_EQ(device_->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 0, 0), D3DERR_INVALIDCALL);
}

TEST_F(DeviceStateTest, SurfacesReadAsZeroUntilWritten) {
  // A texture never written draws as transparent black, a copy from an image never written
  // copies zeros, and a lock of either shows zeros.
  IDirect3DTexture8* fresh = nullptr;
  ASSERT_EQ(device_->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &fresh), D3D_OK);
  textures_.push_back(fresh);
  // With source alpha 0 the blend adds none of the texture and keeps all of the target, so this
  // colour must come through unchanged.
  Clear(0xFF123456);
  device_->SetTexture(0, fresh);
  device_->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device_->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  device_->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  ASSERT_EQ(DrawStrip(Quad(0, 0, 32, 32, 0xFFFFFFFF)), D3D_OK);
  for (std::uint32_t p : Pixels()) ASSERT_EQ(p, 0xFF123456u);
  device_->SetTexture(0, nullptr);

  IDirect3DSurface8* image = nullptr;
  ASSERT_EQ(device_->CreateImageSurface(4, 4, D3DFMT_X8R8G8B8, &image), D3D_OK);
  ASSERT_EQ(device_->CopyRects(image, nullptr, 0, back_, nullptr), D3D_OK);
  // RawPixel includes the unused top byte. The clear left 0xFF there, so a full 0 shows that the
  // copy replaced the whole pixel.
  EXPECT_EQ(RawPixel(0, 0), 0u);
  EXPECT_EQ(RawPixel(3, 3), 0u);
  EXPECT_EQ(RawPixel(4, 4), 0xFF123456u);
  image->Release();

  D3DLOCKED_RECT locked;
  ASSERT_EQ(fresh->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  for (int y = 0; y < 8; ++y) {
    const auto* row = static_cast<const BYTE*>(locked.pBits) + static_cast<std::size_t>(y) * locked.Pitch;
    for (int x = 0; x < 8 * 4; ++x) ASSERT_EQ(row[x], 0) << x << "," << y;
  }
  fresh->UnlockRect(0);
}

TEST_F(DeviceStateTest, UpdateTextureCopiesTheDirtyRegion) {
  IDirect3DTexture8* system = nullptr;
  IDirect3DTexture8* video = nullptr;
  ASSERT_EQ(device_->CreateTexture(4, 4, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, &system), D3D_OK);
  ASSERT_EQ(device_->CreateTexture(4, 4, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, &video), D3D_OK);
  // A lock of a part returns the address of the part's corner, so x and y count from there and not
  // from the texture's origin. The write also marks the locked region dirty.
  const auto fill = [&](const RECT* r, std::uint32_t colour) {
    D3DLOCKED_RECT locked;
    ASSERT_EQ(system->LockRect(0, &locked, r, 0), D3D_OK);
    const int w = r ? r->right - r->left : 4, h = r ? r->bottom - r->top : 4;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) std::memcpy(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch + x * 4, &colour, 4);
    system->UnlockRect(0);
  };
  fill(nullptr, 0xFF0000FF);
  // Copies the whole blue image and uses up the dirty mark, so the next update starts from a clean
  // state.
  ASSERT_EQ(device_->UpdateTexture(system, video), D3D_OK);
  // Writes without a dirty mark are not copied; the marked part is.
  D3DLOCKED_RECT locked;
  // Zeroes the system copy without marking it. If the second update copied everything, pixel (0,
  // 0) would turn black instead of staying blue.
  ASSERT_EQ(system->LockRect(0, &locked, nullptr, D3DLOCK_NO_DIRTY_UPDATE), D3D_OK);
  std::memset(locked.pBits, 0, 4 * locked.Pitch);
  system->UnlockRect(0);
  // Two pixels, (1, 1) and (2, 1); their neighbour (3, 1) must keep the old blue.
  const RECT part{1, 1, 3, 2};
  fill(&part, 0xFF00FF00);
  ASSERT_EQ(device_->UpdateTexture(system, video), D3D_OK);
  device_->SetTexture(0, video);
  Clear(0);
  ASSERT_EQ(DrawStrip(Quad(0, 0, 4, 4, 0xFFFFFFFF)), D3D_OK);
  EXPECT_EQ(Pixel(0, 0), 0x0000FFu);
  EXPECT_EQ(Pixel(1, 1), 0x00FF00u);
  EXPECT_EQ(Pixel(2, 1), 0x00FF00u);
  EXPECT_EQ(Pixel(3, 1), 0x0000FFu);
  // Wrong pools or sizes are refused.
  EXPECT_EQ(device_->UpdateTexture(video, system), D3DERR_INVALIDCALL);
  IDirect3DTexture8* small = nullptr;
  ASSERT_EQ(device_->CreateTexture(2, 2, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, &small), D3D_OK);
  EXPECT_EQ(device_->UpdateTexture(system, small), D3DERR_INVALIDCALL);
  device_->SetTexture(0, nullptr);
  small->Release();
  video->Release();
  system->Release();
}

TEST_F(DeviceStateTest, CopyRectsChecksEveryRectangleFirst) {
  IDirect3DSurface8* image = nullptr;
  ASSERT_EQ(device_->CreateImageSurface(4, 4, D3DFMT_X8R8G8B8, &image), D3D_OK);
  Clear(0xFF123456);
  // The first rectangle is good and the second ends at column 33 of a 32-pixel surface. Copying
  // the first before finding the bad one would leave 0x123456 in the image.
  const RECT rects[] = {{0, 0, 2, 2}, {30, 30, 33, 32}};
  const POINT points[] = {{0, 0}, {2, 2}};
  EXPECT_EQ(device_->CopyRects(back_, rects, 2, image, points), D3DERR_INVALIDCALL);
  D3DLOCKED_RECT locked;
  ASSERT_EQ(image->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  std::uint32_t first;
  std::memcpy(&first, locked.pBits, 4);
  image->UnlockRect();
  EXPECT_EQ(first, 0u);  // nothing copied
  const RECT good[] = {{0, 0, 2, 2}, {30, 30, 32, 32}};
  ASSERT_EQ(device_->CopyRects(back_, good, 2, image, points), D3D_OK);
  ASSERT_EQ(image->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  std::uint32_t last;
  // Three rows and three 4-byte pixels in, this is pixel (3, 3), the last one written by the
  // second rectangle.
  std::memcpy(&last, static_cast<BYTE*>(locked.pBits) + 3 * locked.Pitch + 12, 4);
  image->UnlockRect();
  EXPECT_EQ(last, 0xFF123456u);
  IDirect3DSurface8* other = nullptr;
  ASSERT_EQ(device_->CreateImageSurface(4, 4, D3DFMT_R5G6B5, &other), D3D_OK);
  // Same size but another format: the copy does not convert, it refuses.
  EXPECT_EQ(device_->CopyRects(image, nullptr, 0, other, nullptr), D3DERR_INVALIDCALL);
  other->Release();
  image->Release();
}

// Registers the class and creates the window on the first call and returns the same handle
// afterwards, since the class name can be registered just once. The handle is null if creation
// failed, so callers check it.
HWND ShownWindow() {
  static HWND window = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "D3DPresentTest";
    RegisterClassA(&wc);
    return CreateWindowExA(0, "D3DPresentTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 32, 32, nullptr, nullptr, nullptr,
                           nullptr);
  }();
  return window;
}

TEST_F(DeviceStateTest, PresentShowsTheBackBufferAndKeepsTheFrontBuffer) {
  const HWND window = ShownWindow();
  ASSERT_NE(window, nullptr);
  Clear(0xFF0000FF);
  // One white pixel in the corner of a blue frame fixes the frame's origin, so a shifted copy is
  // noticed.
  const D3DRECT corner{0, 0, 1, 1};
  device_->Clear(1, &corner, D3DCLEAR_TARGET, 0xFFFFFFFF, 0, 0);
  device_->BeginScene();
  EXPECT_EQ(device_->Present(nullptr, nullptr, window, nullptr), D3DERR_INVALIDCALL);  // inside a scene
  device_->EndScene();
  ASSERT_EQ(device_->Present(nullptr, nullptr, window, nullptr), D3D_OK);
  const platform::PresentedFrame frame = platform::GetPresentedFrame(window);
  ASSERT_EQ(frame.width, 32);
  ASSERT_EQ(frame.pixels.size(), 32u * 32u);
  EXPECT_EQ(frame.pixels[0] & 0xFFFFFF, 0xFFFFFFu);
  // Index 33 is row 1, column 1 of the 32-pixel rows.
  EXPECT_EQ(frame.pixels[33] & 0xFFFFFF, 0x0000FFu);

  const RECT source{0, 0, 8, 4};
  ASSERT_EQ(device_->Present(&source, nullptr, window, nullptr), D3D_OK);
  const platform::PresentedFrame part = platform::GetPresentedFrame(window);
  EXPECT_EQ(part.width, 8);
  ASSERT_EQ(part.pixels.size(), 8u * 4u);  // the rows packed from the back buffer's longer ones
  EXPECT_EQ(part.pixels[0] & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(part.pixels[1] & 0xFFFFFF, 0x0000FFu);
  // Index 8 is the start of row 1 once rows are 8 pixels long. With the back buffer's 32-pixel
  // rows left unpacked, the rows would not line up.
  EXPECT_EQ(part.pixels[8] & 0xFFFFFF, 0x0000FFu);
  const RECT outside{0, 0, 33, 4};
  EXPECT_EQ(device_->Present(&outside, nullptr, window, nullptr), D3DERR_INVALIDCALL);

  Clear(0xFF00FF00);  // the front buffer keeps the presented frame
  IDirect3DSurface8* copy = nullptr;
  ASSERT_EQ(device_->CreateImageSurface(32, 32, D3DFMT_A8R8G8B8, &copy), D3D_OK);
  ASSERT_EQ(device_->GetFrontBuffer(copy), D3D_OK);
  D3DLOCKED_RECT locked;
  ASSERT_EQ(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  std::uint32_t p;
  // One pitch and 4 bytes in is pixel (1, 1), which was blue when presented and has been green in
  // the back buffer since the last clear.
  std::memcpy(&p, static_cast<BYTE*>(locked.pBits) + locked.Pitch + 4, 4);
  copy->UnlockRect();
  EXPECT_EQ(p, 0xFF0000FFu);
  copy->Release();
  IDirect3DSurface8* small = nullptr;
  // The front buffer is copied whole, so a destination of another size is refused.
  ASSERT_EQ(device_->CreateImageSurface(8, 8, D3DFMT_A8R8G8B8, &small), D3D_OK);
  EXPECT_EQ(device_->GetFrontBuffer(small), D3DERR_INVALIDCALL);
  small->Release();
}

}  // namespace
}  // namespace d3dtest
