// The feature windows' world: the item windows' rig with the frame commands the windows queue
// recorded, and small builders for goods fields the plain good builder does not set.
#pragma once

#include <tuple>

#include "support/ItemsFixture.h"
#include "ui/ToolkitServices.h"

namespace itemstest {

class FeatureTest : public ItemWindowsTest {
 protected:
  void SetUp() override {
    ItemWindowsTest::SetUp();
    GetToolkitServices().pushFrameMsg = [this](int code, WPARAM first, LPARAM second, CControl*) {
      frames_.push_back({code, static_cast<int>(first), second});
    };
  }
  bool Queued(int code, int first) const {
    for (const Command& c : frames_)
      if (c.code == code && c.first == first) return true;
    return false;
  }
  // Changes the wire part of a good in place.
  template <typename Edit>
  static void EditWire(CGoodRecord& good, Edit edit) {
    GoodWire wire = good.Wire();
    edit(wire);
    good.SetWire(reinterpret_cast<const BYTE*>(&wire), false);
  }
  static void Click(CControl* window, CControl* control) {
    window->Msg(kNtClicked, 0, reinterpret_cast<LPARAM>(control));
  }
  const Request* LastRequest(int id) const {
    for (auto it = requests_.rbegin(); it != requests_.rend(); ++it)
      if (it->header.id == id) return &*it;
    return nullptr;
  }
  static bool InBag(DWORD id) {
    const CGoodRecord* bag = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag);
    for (int i = 0; i < CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackWholeBag); ++i)
      if (bag[i].Wire().id == id) return true;
    return false;
  }
  int CountRequests(int id) const {
    int n = 0;
    for (const Request& r : requests_) n += r.header.id == id ? 1 : 0;
    return n;
  }

  std::vector<Command> frames_;
};

}  // namespace itemstest
