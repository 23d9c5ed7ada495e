// The help windows' rig: the renderer with the kit's packages, interface skins and page art, and windows
// of a class opened on the root.
#pragma once

#include <memory>

#include "Packages.h"
#include "ScriptBoxArt.h"
#include "Skins.h"
#include "support/UiRig.h"

namespace queststest {

class HelpKitRig : public uitest::UiRig {
 protected:
  static void SetUpTestSuite() {
    install_ = std::make_unique<KitInstall>([](const std::filesystem::path& root) {
      return datakit::WriteKitPackages(root) && datakit::WriteInterfaceSkins(root) && datakit::WriteScriptBoxKit(root);
    });
  }
};

}  // namespace queststest
