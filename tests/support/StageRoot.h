// The program's root window in the game stage for the toolkit rig's tests: it takes the main
// input queue's pointer as the frame loop hands it on, leaves message boxes queued for the test
// to read and records the commands (codes from 600 on) that reach it, those it passes to itself
// included. The windows it makes on demand are read from its own slots.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "mainwnd/Input.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "ui/MainWin.h"

namespace uitest {

class StageRoot {
 public:
  struct Command {
    int code;
    int first;
    LPARAM second;
  };

  StageRoot() {
    g_pMainInput = &input_;
    root_ = std::make_unique<CMainWnd>();
    created_ = root_->Create();
    root_->ReSize(800, 600);
    g_MsgBoxMgr.SetRootCommand(nullptr);
    root_->Msg(kCmdStageInGame, 0, 0);
    root_->SetCommandObserver([this](int code, WPARAM first, LPARAM second) {
      if (code >= 600) commands.push_back({code, static_cast<int>(first), second});
    });
  }
  ~StageRoot() {
    root_.reset();
    g_pControl = nullptr;
    g_pMainInput = nullptr;
  }
  StageRoot(const StageRoot&) = delete;
  StageRoot& operator=(const StageRoot&) = delete;

  bool Created() const { return created_; }
  CMainWnd& operator*() const { return *root_; }
  CMainWnd* operator->() const { return root_.get(); }
  CMainWnd* get() const { return root_.get(); }

  // The window the root made on demand for a command id, while it is open.
  template <typename Window>
  Window* AutoWnd(int id) const {
    return dynamic_cast<Window*>(*root_->FindAutoWndSlot(id));
  }
  // The pointer moved to a screen point, and a left click there.
  void PointAt(int x, int y) {
    input_.m_nMouseX = x;
    input_.m_nMouseY = y;
    root_->Msg(kEvMouseMove, MakeEventPos(x, y), 0);
  }
  void ClickAt(int x, int y) {
    PointAt(x, y);
    root_->Msg(kEvLButtonDown, MakeEventPos(x, y), 0);
    root_->Msg(kEvLButtonUp, MakeEventPos(x, y), 0);
  }

  std::vector<Command> commands;

 private:
  CInput input_;
  std::unique_ptr<CMainWnd> root_;
  bool created_ = false;
};

}  // namespace uitest
