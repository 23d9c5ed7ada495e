// Any pig data body through the pig store, then one frame of each pig window over the record
// it left.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "gamedata/DataBlocks.h"
#include "items/PigPlayWnd.h"
#include "items/PigWnd.h"
#include "ui/MainWin.h"
#include "world/PigState.h"

namespace {

class FuzzRoot : public CCtrlMainWin {
 public:
  // The qualified call runs CControl's own Create, bypassing any override in between, to give the
  // root its 800 by 600 area.
  FuzzRoot() { CControl::Create(nullptr, 0, 0, 800, 600, kStyleNoBack, 0xFFFFFFFF, nullptr); }
};

template <typename Window>
CCtrlWindowSAuto* Make(CCtrlMainWin* root) {
  auto* window = new Window;
  root->AddControl(window, -1);
  window->Create(root, 0);
  return window;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Statics initialise in order on the first call only, so both globals are set before any window
  // is constructed; later inputs reuse them all.
  static CSelfData* self = g_pSelfData = new CSelfData;
  static FuzzRoot* root = [] {
    auto* made = new FuzzRoot;
    g_pControl = made;
    return made;
  }();
  static const std::vector<CCtrlWindowSAuto*> windows = {
      Make<CPigMonitorWnd>(root), Make<CPigWnd>(root),     Make<CPigFeedWnd>(root),
      Make<CPigRepairWnd>(root),  Make<CPigPlayWnd>(root), Make<CPigPlayLRWnd>(root), Make<CPigLeaveGameWnd>(root)};
  (void)self;
  // Nothing here resets the pig state or the windows between inputs, so a result can depend on
  // earlier ones.
  GetPigState().SetPigData(data, size);
  for (CCtrlWindowSAuto* window : windows) window->Draw();
  return 0;
}
