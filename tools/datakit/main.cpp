// datakit <root>: writes the sample installation's data files below <root>/data.
#include <cstdio>
#include <exception>

#include "Fonts.h"
#include "GameTables.h"
#include "Install.h"
#include "LoginArt.h"
#include "MagicKit.h"
#include "Packages.h"
#include "Skins.h"
#include "WorldKit.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: datakit <installation root>\n");
    return 2;
  }
  try {
    const std::filesystem::path root = argv[1];
    datakit::WriteFontFiles(root);
    if (!datakit::WriteGameTables(root)) return 1;
    if (!datakit::WriteKitPackages(root)) return 1;
    if (!datakit::world::WriteWorldKit(root)) return 1;
    if (!datakit::WriteInterfaceSkins(root)) return 1;
    if (!datakit::WriteLoginPictures(root)) return 1;
    if (!datakit::magic::WriteMagicKit(root)) return 1;
    if (!datakit::WriteSampleInstall(root, datakit::FindKitClient())) return 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "datakit: %s\n", error.what());
    return 1;
  }
  return 0;
}
