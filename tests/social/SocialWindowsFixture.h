// The social windows on the renderer with the kit's fonts, skins, packages and the social
// windows' pictures.
#pragma once

#include "SocialArt.h"
#include "support/ItemsFixture.h"

class SocialWindowsTest : public itemstest::ItemWindowsTest {
 protected:
  static void SetUpTestSuite() { install_ = std::make_unique<KitInstall>(WriteSocialFiles); }
  static bool WriteSocialFiles(const std::filesystem::path& root) {
    return WriteItemFiles(root) && datakit::WriteSocialArt(root);
  }
};
