// A scratch installation with the kit's fonts and interface skins, and the resource reader and
// font cache over it installed as the program's: what the suites that draw windows share. A
// suite that needs more of the kit's files passes their writer, which runs before the reader
// opens the installation. Whole() holds everything the data kit installs but the client. Both
// are written once per build and shared by every test program (support/KitCache.h).
#pragma once

#include <filesystem>
#include <memory>

#include "Fonts.h"
#include "Install.h"
#include "Skins.h"
#include "support/KitCache.h"
#include "render/FontCache.h"
#include "render/Stream.h"
#include "support/TempDir.h"

class KitInstall : public TempInstall {
 public:
  using ExtraFiles = bool (*)(const std::filesystem::path& root);

  explicit KitInstall(ExtraFiles extra = nullptr) : KitInstall(kFontsAndSkins, extra) {}
  // The data kit's whole installation.
  static std::unique_ptr<KitInstall> Whole() { return std::unique_ptr<KitInstall>(new KitInstall(kDataKit, nullptr)); }

  static bool WriteFontsAndSkins(const std::filesystem::path& root) {
    datakit::WriteFontFiles(root);
    return datakit::WriteInterfaceSkins(root);
  }
  static bool WriteDataKit(const std::filesystem::path& root) {
    return datakit::AssembleSampleInstallation(root, std::filesystem::path());
  }
  static constexpr kitcache::SharedWriter kFontsAndSkins{"fonts-and-skins", WriteFontsAndSkins};
  static constexpr kitcache::SharedWriter kDataKit{"data-kit", WriteDataKit};
  ~KitInstall() {
    g_pFontCache = nullptr;
    fonts_.reset();
    g_pStream = nullptr;
    stream_.reset();
  }

 private:
  KitInstall(kitcache::SharedWriter base, ExtraFiles extra) {
    if (extra != nullptr) {
      kitcache::Write(Root(), base, {extra});
    } else {
      kitcache::Write(Root(), base);
    }
    stream_ = std::make_unique<CStream>();
    g_pStream = stream_.get();
    fonts_ = std::make_unique<CFontCacheD3D>();
    g_pFontCache = fonts_.get();
  }

  std::unique_ptr<CStream> stream_;
  std::unique_ptr<CFontCacheD3D> fonts_;
};
