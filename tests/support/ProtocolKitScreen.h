// For the protocol fixtures whose windows a player uses: the data kit's whole installation (the
// windows open with their skins, where the program opens them), the renderer with a texture
// manager, and the player's pointer on the root through the main input queue. Made after the
// fixture's root; it may leave after it, as the pointer only feeds the root.
#pragma once

#include <memory>

#include "mainwnd/MainWnd.h"
#include "support/KitFigures.h"
#include "support/KitInstall.h"
#include "support/RootPointer.h"

class ProtocolKitScreen {
 public:
  explicit ProtocolKitScreen(CMainWnd& root) : pointer_(root) {}

  CRootPointer& Pointer() { return pointer_; }

 private:
  std::unique_ptr<KitInstall> kit_ = KitInstall::Whole();
  KitFigureScreen screen_;
  CRootPointer pointer_;
};
