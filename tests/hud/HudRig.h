// The in-game windows of the head-up display on the real renderer: the kit's skins with the
// pictures of the chat pane, system menu and settings dialog, both data blocks (own character,
// chat manager) and a root that records the commands it gets.
#pragma once

#include <memory>

#include "HudArt.h"
#include "gamedata/DataBlocks.h"
#include "mainwnd/MsgBoxMgr.h"
#include "support/UiRig.h"

namespace hudtest {

class HudRig : public uitest::UiRig {
 protected:
  static void SetUpTestSuite() { install_ = std::make_unique<KitInstall>(&datakit::WriteHudArt); }

  void SetUp() override {
    uitest::UiRig::SetUp();
    self_ = std::make_unique<CSelfData>();
    client_ = std::make_unique<CClientData>();
    g_pSelfData = self_.get();
    g_pClientData = client_.get();
    g_MsgBoxMgr.Clear();
    std::filesystem::remove(install_->Root() / "data" / "config.ini");
  }
  void TearDown() override {
    root_.reset();
    g_MsgBoxMgr.Clear();
    g_pClientData = nullptr;
    g_pSelfData = nullptr;
    client_.reset();
    self_.reset();
    uitest::UiRig::TearDown();
  }

  // Commands the root received with this id.
  std::vector<uitest::TestRoot::Command> Commands(int id) const {
    std::vector<uitest::TestRoot::Command> found;
    for (const auto& command : root_->commands)
      if (command.code == id) found.push_back(command);
    return found;
  }
  std::string ConfigIni() const { return install_->Read("data/config.ini"); }

  std::unique_ptr<CSelfData> self_;
  std::unique_ptr<CClientData> client_;
};

}  // namespace hudtest
