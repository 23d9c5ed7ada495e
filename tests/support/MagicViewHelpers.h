// A world view over the effects of a magic description in the kit's text form, so that the
// handlers' shows are made; closing it ends the shows, the view and the effects.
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

inline void CloseMagicView(std::unique_ptr<CGameWnd>& view) {
  if (!view) return;
  GetMagicShowControl().ClearShows();
  view.reset();
  GetMagicShowControl().LoadDescBuffer(nullptr, 0, "none");
}
