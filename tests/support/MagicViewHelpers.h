// A world view over the effects of a magic description in the kit's text form, so that the
// handlers' shows are made; closing it ends the shows, the view and the effects. The kit's own
// effect table for windows that play its effects.
#pragma once

#include <memory>
#include <string>

#include "MagicKit.h"
#include "world/GameWnd.h"
#include "world/MagicShowControl.h"

inline std::unique_ptr<CGameWnd> OpenMagicView(const std::string& magicDescription) {
  const std::string magic = datakit::magic::BuildMagicFile(magicDescription);
  GetMagicShowControl().LoadDescBuffer(reinterpret_cast<const BYTE*>(magic.data()), magic.size(), "test");
  return std::make_unique<CGameWnd>();
}

// The kit's own effect table, as the installation's magic file holds it, while it lives.
class KitEffectTable {
 public:
  KitEffectTable() {
    const std::string magic = datakit::magic::BuildMagicFile(datakit::magic::DescriptionText());
    GetMagicShowControl().LoadDescBuffer(reinterpret_cast<const BYTE*>(magic.data()), magic.size(), "kit");
  }
  ~KitEffectTable() { GetMagicShowControl().LoadDescBuffer(nullptr, 0, "none"); }
  KitEffectTable(const KitEffectTable&) = delete;
  KitEffectTable& operator=(const KitEffectTable&) = delete;
};

inline void CloseMagicView(std::unique_ptr<CGameWnd>& view) {
  if (!view) return;
  GetMagicShowControl().ClearShows();
  view.reset();
  GetMagicShowControl().LoadDescBuffer(nullptr, 0, "none");
}
