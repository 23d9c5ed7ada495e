// The world of the head-up display tests: the item tests' world (both data blocks, a game-control
// object whose requests are recorded, a root that records its commands, queued message boxes)
// on the renderer rig with the kit's skins.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "HudArt.h"
#include "Script.h"
#include "support/ItemsFixture.h"

namespace hudtest {

using itemstest::Request;

class HudTest : public itemstest::ItemsWorld<uitest::UiRig> {
 protected:
  // The settings a test wrote are gone before the next one.
  void SetUp() override {
    std::filesystem::remove(install_->Root() / "data" / "config.ini");
    ItemsWorld::SetUp();
  }
  // A game-server message handled as if it had arrived.
  void Receive(WORD id, const std::string& body, std::int32_t value = 0) {
    const std::string message = testserver::MessageBytes(MsgHeader{value, id, 0, 0, 0}, body);
    control_->GCL_DoMsg(message.data(), static_cast<int>(message.size()));
  }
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
