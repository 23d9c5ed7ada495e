/*
 * Writes the kit's packages and skins into a temporary installation and loads textures back by
 * number, comparing their sizes with the skin constants.
 */
#include "Skins.h"

#include <gtest/gtest.h>

#include "render/Stream.h"
#include "render/TextureD3Df.h"
#include "support/TempDir.h"
#include "ui/ButtonS.h"
#include "ui/WindowS.h"

namespace {

// Size of an interface texture of the installation, or (0, 0) when it does not load.
std::pair<int, int> InterfaceSize(int number) {
  CTextureD3Df texture;
  if (texture.LoadTex(3, number, nullptr) == 0) return {0, 0};
  return {texture.GetImageWidth(), texture.GetImageHeight()};
}

TEST(KitSkins, AreAddedToTheInterfacePackageBesideTheKitsOtherEntries) {
  TempInstall install;
  ASSERT_TRUE(datakit::WriteKitPackages(install.Root()));
  // Comes after the packages, because the skins are added to the interface package that the first
  // call writes.
  ASSERT_TRUE(datakit::WriteInterfaceSkins(install.Root()));
  CStream stream;
  // Textures are read through this global, which points to a local here and is cleared before the
  // local goes.
  g_pStream = &stream;
  namespace skins = datakit::skins;
  const int window = CCtrlWindowS::SkinTextureNumber(skins::kWindowSkin);
  EXPECT_EQ(InterfaceSize(window), std::make_pair(skins::kWindowWidth, skins::kWindowHeight));
  // A window skin takes two textures in a row, the open face and then the folded one.
  EXPECT_EQ(InterfaceSize(window + 1), std::make_pair(skins::kWindowWidth, skins::kFoldedHeight));
  EXPECT_EQ(InterfaceSize(CCtrlButtonS::ButtonTexIndex(skins::kCloseButton) + 2), std::make_pair(16, 16));
  EXPECT_EQ(InterfaceSize(skins::kFramePieceBase + 13), std::make_pair(8, 8));
  EXPECT_EQ(InterfaceSize(GetFrameTexNum(35) + 7).second, 24);
  EXPECT_EQ(InterfaceSize(100), std::make_pair(300, 200));  // written by the package kit, kept
  g_pStream = nullptr;
}

}  // namespace
