// A framed window with tabs and buttons, drawn from the kit's skins and clicked. With
// VOREL_SCREENSHOT set to a path, the presented frame is saved there as a BMP file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/d3d/D3DX8.h"
#include "support/UiRig.h"
#include "ui/ButtonS.h"
#include "ui/RadioGroup.h"
#include "ui/WindowSAuto.h"

using uitest::UiRig;
namespace skins = datakit::skins;

namespace {

// Builds its content in OnCreate and turns the notices of its children into plain counters that
// the test reads. The child pointers stay null until the window has been created.
class CSampleWindow : public CCtrlWindowSAuto {
  DECLARE_WINDOWS_STATE()

 public:
  void OnCreate() override {
    SetCloseButton(skins::kWindowWidth - 20, 4, skins::kCloseButton);
    SetSwitchButton(skins::kWindowWidth - 40, 4, skins::kSwitchButton);
    SetAutoTitle("工具包示例");
    SetTitlePos(skins::kWindowWidth / 2, 7);
    tabs = new CCtrlRadioGroup();
    AddControl(tabs, -1);
    // Three tabs start at x 12 and stand 76 apart, so they begin at 12, 88 and 164. The test's
    // click positions are worked out from these numbers.
    tabs->Create(this, 12, 34, skins::kTabButton, 3, 0, 76, true);
    const char* captions[] = {"背包", "技能", "任务"};
    for (int i = 0; i < 3; ++i) tabs->SetRadioText(captions[i], i);
    AddButton(60, 200, &ok, skins::kPlainButton, true, true, "确定");
    ok->SetText("确定");
    AddButton(188, 200, &cancel, skins::kPlainButton, true, false, nullptr);
    cancel->SetText("取消");
  }
  bool Msg(int code, WPARAM first, LPARAM second) override {
    // A notice names its sender in the second parameter; for the tabs the first one is the index
    // of the tab. The base class still gets every message afterwards.
    if (code == kNtClicked && ParamCtrl(second) == tabs) selections.push_back(static_cast<int>(first));
    if (code == kNtClicked && ParamCtrl(second) == ok) ++oks;
    return CCtrlWindowSAuto::Msg(code, first, second);
  }
  void OnDraw() override {
    DrawString(24, 80, "第一页的内容", 0xFFFFFFFF, 0, 0, 1, 1);
    DrawPerLine(BarRect{24, 110, 200, 10}, 0.6f, true);
  }

  CCtrlRadioGroup* tabs = nullptr;
  CCtrlButtonS* ok = nullptr;
  CCtrlButtonS* cancel = nullptr;
  std::vector<int> selections;
  int oks = 0;
};
IMPLEMENT_WINDOWS_STATE(CSampleWindow, skins::kWindowSkin)

class Screenshot : public UiRig {};

TEST_F(Screenshot, FramedWindowWithTabsAndButtonsDrawsAndAnswersClicks) {
  auto* window = new CSampleWindow();
  root_->AddControl(window, -1);
  ASSERT_TRUE(window->Create(root_.get(), 0));
  // With no saved position set, the window opens in the middle of the 800 x 600 screen.
  const int left = (800 - skins::kWindowWidth) / 2;
  const int top = (600 - skins::kWindowHeight) / 2;
  EXPECT_EQ(window->m_nX, left);
  EXPECT_EQ(window->m_nY, top);

  // The point is 30 pixels into the second tab, which gives index 1.
  root_->Click(left + 12 + 76 + 30, top + 34 + 10);
  EXPECT_EQ(window->selections, std::vector<int>{1});
  root_->Click(left + 60 + 30, top + 200 + 10);
  EXPECT_EQ(window->oks, 1);
  root_->Click(left + 188 + 30, top + 200 + 10);  // disabled
  root_->Pointer(left + 60 + 30, top + 200 + 10);  // hover look on the OK button

  DrawFrame();
  // The window's skin, the selected tab and the buttons are on the screen.
  EXPECT_NE(Pixel(left + 100, top + 150), rendertest::kBackground);
  // Both points lie 2 pixels inside their tabs and at the same height, so a difference comes from
  // the selected look and not from the place.
  EXPECT_NE(Pixel(left + 12 + 76 + 2, top + 34 + 12), Pixel(left + 12 + 2, top + 34 + 12));
  EXPECT_GT(Changed(left + 60, top + 200, left + 60 + 72, top + 224), 0);

  if (const char* path = std::getenv("VOREL_SCREENSHOT")) {
    IDirect3DSurface8* back = nullptr;
    ASSERT_EQ(graphic_->GetDevice()->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
    EXPECT_EQ(D3DXSaveSurfaceToFileA(path, D3DXIFF_BMP, back, nullptr, nullptr), D3D_OK);
    // GetBackBuffer added a reference to the surface, which has to be given back or it would hold
    // up a later device reset.
    back->Release();
    EXPECT_TRUE(std::filesystem::exists(path));
  }
}

}  // namespace
