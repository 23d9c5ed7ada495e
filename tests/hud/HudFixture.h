// The world of the head-up display tests: the item tests' world (both data blocks, a game-control
// object whose requests are recorded, a root that records its commands, queued message boxes)
// on the renderer rig with the kit's skins.
#pragma once

#include <vector>

#include "HudArt.h"
#include "items/ItemsFixture.h"

namespace hudtest {

using itemstest::Request;

class HudTest : public itemstest::ItemsWorld<uitest::UiRig> {
 protected:
  std::vector<int> CommandIds() const {
    std::vector<int> ids;
    for (const auto& c : root_->commands) ids.push_back(c.code);
    return ids;
  }
  // Requests with this id.
  std::vector<Request> Requests(int id) const {
    std::vector<Request> found;
    for (const Request& r : requests_)
      if (r.header.id == id) found.push_back(r);
    return found;
  }
  std::vector<itemstest::Command> RootCommands(int id) const {
    std::vector<itemstest::Command> found;
    for (const itemstest::Command& c : root_->commands)
      if (c.code == id) found.push_back(c);
    return found;
  }
  std::string ConfigIni() const { return install_->Read("data/config.ini"); }
};

// The same world with the kit's head-up display pictures.
class HudArtTest : public HudTest {
 protected:
  static void SetUpTestSuite() { install_ = std::make_unique<KitInstall>(&datakit::WriteHudArt); }
};

}  // namespace hudtest
