// The overlay framework's scene over the world view: while the scene holds the screen the
// framework switches the world off through its callback table, and on again afterwards.
#include <gtest/gtest.h>

#include <vector>

#include "events/OVKCallBack.h"
#include "platform/Win32.h"
#include "platform/companions/OverlayKit.h"
#include "platform/companions/SlotTable.h"
#include "support/WorldViewRig.h"
#include "ui/Control.h"
#include "world/GameWnd.h"

namespace {

class OverlaySceneWorldView : public worldtest::WorldViewRig {
 protected:
  void SetUp() override {
    WorldViewRig::SetUp();
    ASSERT_TRUE(grid_->LoadMap("101"));
    PlaceSelf(20, 20);
    view_ = OpenView();
    AddPlayer(50, 21, 20, 4);
    root_->SetFocusWnd(view_);
  }
  static void EnableWorldView(bool on) {
    CallTableSlot<CbEnableWorldViewFn>(COVKCallBack::Instance()->Table(), kCbEnableWorldView, BYTE{on ? BYTE{1} : BYTE{0}});
  }
  // One frame of the view, read back whole.
  std::vector<DWORD> Frame() {
    DrawView(view_);
    std::vector<DWORD> pixels;
    rendertest::VisitBackBuffer(graphic_->GetDevice(), RECT{0, 0, 800, 600}, [&](int, int, DWORD argb) { pixels.push_back(argb); });
    return pixels;
  }
  // Whether anything but the background stands in a part of the screen.
  bool DrawsIn(const RECT& part) {
    const RECT box = ChangedBox(part.left, part.top, part.right, part.bottom);
    return box.left < box.right && box.top < box.bottom;
  }
  // Ctrl+W as the player types it: only the NPCs stay shown, or everyone again.
  void CtrlW() {
    platform::InjectKey(nullptr, VK_CONTROL, true);
    root_->Key(kEvKeyDown, 'W');
    root_->Key(kEvKeyUp, 'W');
    platform::InjectKey(nullptr, VK_CONTROL, false);
  }

  CGameWnd* view_ = nullptr;
};

// Off, the view draws no ground (a strip along the left of the screen stays bare); on, the
// ground is back, and the player's Ctrl+W choice of showing only the NPCs comes back as it was.
TEST_F(OverlaySceneWorldView, TheSceneHidesTheWorldAndGivesItBackAsThePlayerLeftIt) {
  constexpr RECT kLeftStrip{0, 0, 150, 600};
  Frame();
  ASSERT_TRUE(DrawsIn(kLeftStrip)) << "the ground draws";
  for (const bool onlyNpcs : {false, true}) {
    SCOPED_TRACE(onlyNpcs ? "only the NPCs shown" : "everyone shown");
    if (onlyNpcs) CtrlW();
    ASSERT_EQ(view_->GetFirstSwitch() != 0, onlyNpcs);
    const std::vector<DWORD> before = Frame();
    EnableWorldView(false);
    const std::vector<DWORD> off = Frame();
    EXPECT_FALSE(DrawsIn(kLeftStrip)) << "the ground still draws under the scene";
    EXPECT_NE(off, before);
    EXPECT_EQ(view_->GetFirstSwitch(), 0);
    EnableWorldView(true);
    Frame();
    EXPECT_TRUE(DrawsIn(kLeftStrip)) << "the ground came not back";
    EXPECT_EQ(view_->GetFirstSwitch() != 0, onlyNpcs) << "the player's choice came back";
  }
}

}  // namespace
