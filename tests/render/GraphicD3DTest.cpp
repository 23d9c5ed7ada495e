/*
 * Tests the base renderer layer: frame pacing, device creation and recovery, grid index lists,
 * line drawing, blend modes and the cursor. The fixture's clock moves only when a test sets now_,
 * so pacing decisions can be checked to the millisecond and without a device. The other tests
 * mostly call CreateDevice first, draw between BeginFrame and EndFrame, and then read device
 * states, back-buffer pixels or the presented frame. Desktop modes and failure hooks must be set
 * before the device is created, as they shape its parameters.
 */
#include "GraphicD3DTestRig.h"
#include "platform/WindowSurface.h"

namespace basetest {
namespace {

using GraphicD3DTest = BaseRendererTest;

TEST_F(GraphicD3DTest, PacingSkipsLateFramesAndCatchesUp) {
  // 50 frames a second gives 1000 / 50 = 20 ms per frame.
  graphic_->SetFrameControl(50);
  EXPECT_EQ(graphic_->m_nFrameInterval, 20);
  const DWORD due = graphic_->m_dwFrameDue;
  now_ = due + 45;  // late by more than one interval: run, but skip the drawing
  EXPECT_TRUE(graphic_->IsFrameReady());
  EXPECT_TRUE(graphic_->IsSkipDraw());
  // The due time advances by one interval and not to the current time, so the remaining lateness
  // is carried into the next decision.
  EXPECT_EQ(graphic_->m_dwFrameDue, due + 20);
  now_ += 1;  // still 26 ms late
  EXPECT_TRUE(graphic_->IsFrameReady());
  EXPECT_TRUE(graphic_->IsSkipDraw());
  EXPECT_EQ(graphic_->m_dwFrameDue, due + 40);
  // Being early is accepted here only because the previous frame went undrawn; the same earliness
  // after a drawn frame has to wait, as the next step shows.
  now_ = due + 35;  // 5 ms before the next due time, after a skipped frame: draw now
  EXPECT_TRUE(graphic_->IsFrameReady());
  EXPECT_FALSE(graphic_->IsSkipDraw());
  now_ = due + 25;  // early without a skipped frame: wait
  EXPECT_FALSE(graphic_->IsFrameReady());
  now_ = due + 40;  // on time
  EXPECT_TRUE(graphic_->IsFrameReady());
  EXPECT_FALSE(graphic_->IsSkipDraw());

  // Catching up in steps of 20 ms would take about 125 skipped frames, so a large gap is dropped
  // instead.
  now_ = due + 2540;  // far behind: the clock jumps to now
  EXPECT_TRUE(graphic_->IsFrameReady());
  EXPECT_EQ(graphic_->m_dwFrameDue, static_cast<DWORD>(now_));
}

TEST_F(GraphicD3DTest, FrameControlValuesAndHalfRate) {
  struct Case {
    int fps, interval;
  };
  // Up to 1000 the value is a rate, and the division truncates: 1000 / 3 = 333. Above 1000 it is
  // taken as the interval itself, since 1000 / 1500 would give 0.
  for (const Case& c : {Case{25, 40}, Case{1000, 1}, Case{1500, 1500}, Case{3, 333}}) {
    graphic_->SetFrameControl(c.fps);
    EXPECT_EQ(graphic_->m_nFrameInterval, c.interval) << c.fps;
  }
  graphic_->SetFrameControl(0);  // pacing off: the interval stays, every frame is ready
  EXPECT_EQ(graphic_->m_nFrameInterval, 333);
  // Five seconds before the earlier time would be far too early if pacing were still on.
  now_ -= 5000;
  EXPECT_TRUE(graphic_->IsFrameReady());

  graphic_->SetFrameControl(50);
  graphic_->SetHalfRate(true);
  graphic_->EndFrame(nullptr, nullptr);  // frame counter 1: odd frames are skipped
  // Exactly on time, so lateness cannot cause the skip; only the odd frame counter can.
  now_ = graphic_->m_dwFrameDue;
  EXPECT_TRUE(graphic_->IsFrameReady());
  EXPECT_TRUE(graphic_->IsSkipDraw());
  // The counter reaches 2, an even number, so the next frame is drawn. EndFrame counts even though
  // no device was created.
  graphic_->EndFrame(nullptr, nullptr);
  now_ = graphic_->m_dwFrameDue;
  EXPECT_TRUE(graphic_->IsFrameReady());
  EXPECT_FALSE(graphic_->IsSkipDraw());
  EXPECT_EQ(graphic_->GetFrameCounter(), 2);
}

TEST_F(GraphicD3DTest, ViewHeightRoundsToTheGridLevel) {
  struct Case {
    int level, height, expected;
  };
  // Level 1 rounds up to a multiple of 16: 550 becomes 35 * 16 = 560, while 544 = 34 * 16 stays.
  // Level 2 leaves the height alone.
  for (const Case& c : {Case{0, 557, 560}, Case{1, 557, 560}, Case{1, 550, 560}, Case{1, 544, 544},
                        Case{2, 557, 557}}) {
    // The level is written directly because no device is created here to choose it.
    graphic_->m_nGridLevel = c.level;
    graphic_->SetViewHeight(c.height);
    EXPECT_EQ(graphic_->GetViewHeight(), c.expected) << c.level << " " << c.height;
  }
}

TEST_F(GraphicD3DTest, DeviceCreationBuildsParametersStatesAndGridLists) {
  // The grid level -1 is resolved during creation; GetGridLevel reports 1 below.
  CreateDevice(64, 48, -1);
  const D3DPRESENT_PARAMETERS& p = *graphic_->GetPresentParams();
  EXPECT_EQ(p.BackBufferWidth, 64u);
  EXPECT_EQ(p.BackBufferFormat, D3DFMT_X8R8G8B8);
  EXPECT_EQ(p.SwapEffect, D3DSWAPEFFECT_COPY_VSYNC);  // the desktop runs at 60 Hz
  EXPECT_EQ(p.Flags, D3DPRESENTFLAG_LOCKABLE_BACKBUFFER);
  EXPECT_EQ(graphic_->GetMaskFormat(), D3DFMT_A1R5G5B5);
  EXPECT_EQ(graphic_->GetAlphaFormat(), D3DFMT_A4R4G4B4);
  EXPECT_EQ(graphic_->GetGridLevel(), 1);
  EXPECT_EQ(g_pD3D, graphic_->GetDevice() ? g_pD3D : nullptr);
  DWORD value = 0;
  IDirect3DDevice8* device = graphic_->GetDevice();
  device->GetRenderState(D3DRS_ALPHAREF, &value);
  EXPECT_EQ(value, 0xAAu);
  device->GetTextureStageState(1, D3DTSS_COLOROP, &value);
  // With stage 1 disabled, plain drawing uses a single texture.
  EXPECT_EQ(value, static_cast<DWORD>(D3DTOP_DISABLE));
  device->GetTextureStageState(0, D3DTSS_ADDRESSU, &value);
  EXPECT_EQ(value, static_cast<DWORD>(D3DTADDRESS_CLAMP));
  device->GetVertexShader(&value);
  EXPECT_EQ(value, D3DFVF_TLVERTEX);

  // Grid level -1 builds the 17 x 17 lists; cell (l, k) holds f, g, f+1, g+1, g, f+1.
  EXPECT_NE(graphic_->GetGridIndexList(16, 16), nullptr);
  // Indices run from 0 to 16, and one past the end gives null instead of a list.
  EXPECT_EQ(graphic_->GetGridIndexList(17, 0), nullptr);
  EXPECT_EQ(*graphic_->GetGridIndexList(0, 0), (std::vector<WORD>{2, 0, 3, 1, 0, 3}));
  // Two cells across need three vertices per row, so the second row starts at vertex 3. The first
  // cell uses f = 3 and g = 0, the next f = 4 and g = 1.
  EXPECT_EQ(*graphic_->GetGridIndexList(1, 0), (std::vector<WORD>{3, 0, 4, 1, 0, 4, 4, 1, 5, 2, 1, 5}));
  // List (2, 3) covers 3 by 4 cells with two triangles, six indices, for each cell: 72 entries.
  EXPECT_EQ(graphic_->GetGridIndexList(2, 3)->size(), 3u * 4 * 6);
}

TEST_F(GraphicD3DTest, GridLevelsZeroAndTwo) {
  CreateDevice(64, 48, 0);
  // Level 0 has finer lists, with indices up to 32 in both directions.
  EXPECT_NE(graphic_->GetGridIndexList(32, 32), nullptr);
  // The new renderer is constructed before the assignment destroys the old one, so both exist for
  // a moment; only the new one then creates a device.
  graphic_ = std::make_unique<CTestGraphic>();
  CreateDevice(64, 48, 2);
  // Level 2 builds no lists, so even the smallest one is null.
  EXPECT_EQ(graphic_->GetGridIndexList(0, 0), nullptr);
}

TEST_F(GraphicD3DTest, SixteenBitDesktopGivesADitheredSixteenBitBackBuffer) {
  // Set before the device is created, because the back-buffer format follows the desktop depth and
  // the swap effect its refresh rate.
  platform::SetDisplayModes({{1024, 768, 16, 75}}, {1024, 768, 16, 75});
  CreateDevice();
  EXPECT_EQ(graphic_->GetPresentParams()->BackBufferFormat, D3DFMT_R5G6B5);
  // At 75 Hz the plain copy is chosen, whereas a 60 Hz desktop gets the copy that waits for the
  // vertical sync.
  EXPECT_EQ(graphic_->GetPresentParams()->SwapEffect, D3DSWAPEFFECT_COPY);
  DWORD dither = 0;
  graphic_->GetDevice()->GetRenderState(D3DRS_DITHERENABLE, &dither);
  EXPECT_EQ(dither, 1u);
}

TEST_F(GraphicD3DTest, DeviceCreationFallsBackToSoftwareProcessingAndReference) {
  // Two creation attempts fail and a later one succeeds with the reference device, so
  // CreateWindowDX still returns 1.
  platform::d3d::FailNextCreateDevice(2);
  CreateDevice();
  D3DCAPS8 caps;
  ASSERT_EQ(graphic_->GetDevice()->GetDeviceCaps(&caps), D3D_OK);
  EXPECT_EQ(caps.DeviceType, D3DDEVTYPE_REF);
}

TEST_F(GraphicD3DTest, FramesPresentToTheWindowUnlessSkipped) {
  CreateDevice();
  // The count is compared with this starting value, so frames presented during creation would not
  // matter.
  const std::uint64_t before = platform::GetPresentedFrame(window_).count;
  graphic_->BeginFrame(nullptr, 0);
  graphic_->ClearScreen(nullptr, 0xFF203040);
  const RECT part{8, 8, 16, 12};
  graphic_->ClearScreen(&part, 0xFFFFFFFF);
  graphic_->EndFrame(nullptr, nullptr);
  const platform::PresentedFrame frame = platform::GetPresentedFrame(window_);
  EXPECT_EQ(frame.count, before + 1);
  ASSERT_EQ(frame.pixels.size(), 64u * 48u);
  EXPECT_EQ(frame.pixels[0] & 0xFFFFFF, 0x203040u);
  // Pixels are stored row by row, 64 to a row, so this index is the top left corner of the white
  // part at (8, 8).
  EXPECT_EQ(frame.pixels[8 * 64 + 8] & 0xFFFFFF, 0xFFFFFFu);

  graphic_->SetSkipDraw(true);
  graphic_->BeginFrame(nullptr, 0);
  graphic_->EndFrame(nullptr, nullptr);
  EXPECT_EQ(platform::GetPresentedFrame(window_).count, before + 1);
  EXPECT_EQ(graphic_->GetFrameCounter(), 2);  // skipped frames count too
}

TEST_F(GraphicD3DTest, LostDeviceSkipsDrawingUntilItIsReset) {
  CreateDevice();
  EXPECT_TRUE(graphic_->CheckDevice());
  platform::d3d::LoseDevice(graphic_->GetDevice());
  EXPECT_FALSE(graphic_->CheckDevice());
  EXPECT_TRUE(graphic_->IsSkipDraw());
  // A lost device cannot be reset at once; until this call CheckDevice keeps drawing switched off.
  platform::d3d::AllowDeviceReset(graphic_->GetDevice());
  EXPECT_TRUE(graphic_->CheckDevice());  // resources released, device reset, states rebuilt
  DWORD ref = 0;
  graphic_->GetDevice()->GetRenderState(D3DRS_ALPHAREF, &ref);
  // A reset returns render states to their defaults, so this value shows that the renderer has set
  // its own again.
  EXPECT_EQ(ref, 0xAAu);
  // The failed check switched drawing off, so the test switches it on again before using the
  // frame.
  graphic_->SetSkipDraw(false);
  graphic_->BeginFrame(nullptr, 0);
  graphic_->ClearScreen(nullptr, 0xFF00FF00);
  // Each line takes two entries in the arrays, one for each end; this is one vertical line from
  // (4, 2) to (4, 12).
  const int xs[] = {4, 4}, ys[] = {2, 12};
  const DWORD colours[] = {0xFFFF0000, 0xFFFF0000};
  graphic_->DrawLines(colours, xs, ys, 1);
  graphic_->EndFrame(nullptr, nullptr);
  EXPECT_EQ(Pixel(20, 20), 0x00FF00u);
  EXPECT_EQ(Pixel(4, 10), 0xFF0000u);
}

TEST_F(GraphicD3DTest, DrawLinesTakesAtMostEightyLines) {
  CreateDevice(256, 16);
  graphic_->BeginFrame(nullptr, 0);
  graphic_->ClearScreen(nullptr, 0xFF000000);
  std::vector<DWORD> colours(200, 0xFFFFFFFF);
  std::vector<int> xs, ys;
  for (int i = 0; i < 100; ++i) {
    xs.insert(xs.end(), {2 * i, 2 * i});
    ys.insert(ys.end(), {0, 10});
  }
  graphic_->DrawLines(colours.data(), xs.data(), ys.data(), 100);
  graphic_->EndFrame(nullptr, nullptr);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(Pixel(2 * i, 9), i < 80 ? 0xFFFFFFu : 0u) << i;
}

TEST_F(GraphicD3DTest, DrawCurveLineJoinsUpToEightPoints) {
  CreateDevice(64, 16);
  graphic_->BeginFrame(nullptr, 0);
  graphic_->ClearScreen(nullptr, 0xFF000000);
  graphic_->DrawCurveLine(0xFFFFFFFF, {{5, 1, 0.5f}});  // one point: nothing
  std::vector<D3DVECTOR> points;
  for (int i = 0; i < 10; ++i) points.push_back(D3DVECTOR{float(i * 4), 5, 0.5f});
  graphic_->DrawCurveLine(0xFF0000FF, points);
  graphic_->EndFrame(nullptr, nullptr);
  EXPECT_EQ(Pixel(5, 1), 0u);
  // The ten points lie at x = 0, 4 and so on to 36, but only eight are joined, ending at x = 28.
  // The end pixel is not drawn, so the last blue column is 27.
  for (int x = 0; x < 40; ++x) EXPECT_EQ(Pixel(x, 5), x < 28 ? 0x0000FFu : 0u) << x;
}

TEST_F(GraphicD3DTest, DrawModesSetBlendFactorsAndFilters) {
  CreateDevice();
  IDirect3DDevice8* device = graphic_->GetDevice();
  // Source and destination factors, indexed by draw mode; modes 0 and 1 share the same pair.
  const DWORD expected[7][2] = {{D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA}, {D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA},
                                {D3DBLEND_ONE, D3DBLEND_INVSRCCOLOR},      {D3DBLEND_SRCALPHA, D3DBLEND_ONE},
                                {D3DBLEND_ONE, D3DBLEND_ONE},              {D3DBLEND_ZERO, D3DBLEND_SRCCOLOR},
                                {D3DBLEND_ONE, D3DBLEND_INVSRCALPHA}};
  for (int mode = 0; mode < 7; ++mode) {
    graphic_->SetDrawMode(mode);
    DWORD src = 0, dest = 0;
    device->GetRenderState(D3DRS_SRCBLEND, &src);
    device->GetRenderState(D3DRS_DESTBLEND, &dest);
    EXPECT_EQ(src, expected[mode][0]) << mode;
    EXPECT_EQ(dest, expected[mode][1]) << mode;
    EXPECT_EQ(graphic_->GetDrawMode(), mode);
  }
  // Values 20 and 21 switch the texture filter only: the draw mode stays at 6, where the loop left
  // it.
  graphic_->SetDrawMode(20);
  DWORD filter = 0;
  device->GetTextureStageState(0, D3DTSS_MINFILTER, &filter);
  EXPECT_EQ(filter, static_cast<DWORD>(D3DTEXF_LINEAR));
  EXPECT_EQ(graphic_->GetDrawMode(), 6);
  graphic_->SetDrawMode(21);
  device->GetTextureStageState(0, D3DTSS_MAGFILTER, &filter);
  EXPECT_EQ(filter, static_cast<DWORD>(D3DTEXF_POINT));
  // A value outside the known modes leaves the current mode in place.
  graphic_->SetDrawMode(9);
  EXPECT_EQ(graphic_->GetDrawMode(), 6);
}

TEST_F(GraphicD3DTest, OwnCursorHidesTheSystemCursorInsideTheWindow) {
  const BYTE andPlane[2] = {0xFF, 0xFF};
  const BYTE xorPlane[2] = {0x00, 0x00};
  // AND bits of one with XOR bits of zero leave the screen as it is, so this cursor is invisible.
  g_hBlankCursor = CreateCursor(nullptr, 0, 0, 1, 1, andPlane, xorPlane);
  CreateDevice();
  graphic_->DrawCursor();  // off: nothing
  EXPECT_EQ(graphic_->m_bSysCursorShown, 1);
  graphic_->SetOwnCursor(true);
  EXPECT_TRUE(graphic_->IsOwnCursor());
  EXPECT_TRUE(graphic_->HasOwnCursor());
  EXPECT_EQ(graphic_->m_bSysCursorShown, 0);
  graphic_->SetOwnCursor(false);
  EXPECT_EQ(graphic_->m_bSysCursorShown, 1);
  EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));
  // Both switches leave the window class with the blank cursor.
  SetCursor(nullptr);
  // For the client area DefWindowProc sets the window class's cursor, so GetCursor afterwards
  // tells which cursor the class holds.
  DefWindowProcA(window_, WM_SETCURSOR, reinterpret_cast<WPARAM>(window_), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), g_hBlankCursor);
  graphic_->SetOwnCursor(true);
  graphic_->DrawCursor();  // no pointer source yet: nothing changes
  EXPECT_EQ(graphic_->m_bSysCursorShown, 0);
  // Static, so that the lambda can use it without a capture.
  static POINT pointer{};
  graphic_->SetPointerSource([](POINT* at) {
    *at = pointer;
    return true;
  });
  pointer = POINT{-5, 10};  // outside the client area: the arrow comes back
  graphic_->DrawCursor();
  EXPECT_EQ(graphic_->m_bSysCursorShown, 1);
  pointer = POINT{10, 10};
  graphic_->DrawCursor();
  EXPECT_EQ(graphic_->m_bSysCursorShown, 0);
  DestroyCursor(g_hBlankCursor);
  // Cleared along with the cursor, so that no later test picks up a destroyed handle.
  g_hBlankCursor = nullptr;
}

}  // namespace
}  // namespace basetest
