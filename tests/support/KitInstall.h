// A scratch installation with the kit's fonts and interface skins, and the resource reader and
// font cache over it installed as the program's: what the suites that draw windows share. A
// suite that needs more of the kit's files passes their writer, which runs before the reader
// opens the installation.
#pragma once

#include <filesystem>
#include <memory>

#include "Fonts.h"
#include "Skins.h"
#include "support/KitCache.h"
#include "render/FontCache.h"
#include "render/Stream.h"
#include "support/TempDir.h"

class KitInstall : public TempInstall {
 public:
  using ExtraFiles = bool (*)(const std::filesystem::path& root);

  explicit KitInstall(ExtraFiles extra = nullptr) {
    if (extra != nullptr) {
      kitcache::Write(Root(), {WriteFontsAndSkins, extra});
    } else {
      kitcache::Write(Root(), {WriteFontsAndSkins});
    }
    stream_ = std::make_unique<CStream>();
    g_pStream = stream_.get();
    fonts_ = std::make_unique<CFontCacheD3D>();
    g_pFontCache = fonts_.get();
  }
  static bool WriteFontsAndSkins(const std::filesystem::path& root) {
    datakit::WriteFontFiles(root);
    return datakit::WriteInterfaceSkins(root);
  }
  ~KitInstall() {
    g_pFontCache = nullptr;
    fonts_.reset();
    g_pStream = nullptr;
    stream_.reset();
  }

 private:
  std::unique_ptr<CStream> stream_;
  std::unique_ptr<CFontCacheD3D> fonts_;
};
