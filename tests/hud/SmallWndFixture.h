// The small in-game windows on the renderer with the kit's packages, skins and HUD pictures: the
// item world (recorded requests, recording root, replaceable clock) plus helpers that open a
// window under the root and put goods with a template index into the bag.
#pragma once

#include <string>

#include "HudArt.h"
#include "HudFixture.h"
#include "gamedata/GoodRecord.h"
#include "items/CtrlGoodIcon.h"

namespace hudtest {

using itemstest::Command;
using itemstest::GoodSpec;

class SmallWndTest : public HudTest {
 protected:
  static void SetUpTestSuite() { install_ = std::make_unique<KitInstall>(WriteFiles); }
  static bool WriteFiles(const std::filesystem::path& root) {
    return datakit::WriteKitPackages(root) && datakit::WriteInterfaceSkins(root) && datakit::WriteHudArt(root);
  }

  // A window of the class opened over the others as the root opens windows, given its opening
  // parameter and created.
  template <typename Window>
  Window* Open(Window* window, LPARAM param = 0) {
    if constexpr (requires { window->SetParam(param); }) window->SetParam(param);
    EXPECT_TRUE(root_->OpenChild(window, wndopening::kFocused, [&] { window->Create(root_.get(), 0); }));
    return window;
  }
  // A goods record of a template in a slot of the whole bag.
  static CGoodRecord& PutTemplate(int slot, DWORD id, WORD index, WORD count, WORD looks = 100) {
    CGoodRecord& good = CCtrlGoodIcon::FindPackHead(47)[slot];
    Make(good, GoodSpec{id, 0, count, looks});
    GoodWire wire = good.Wire();
    wire.kind = 0;
    wire.Index = index;
    good.SetWire(reinterpret_cast<const BYTE*>(&wire), false);
    return good;
  }
};

}  // namespace hudtest
