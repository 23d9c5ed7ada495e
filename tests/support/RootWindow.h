// The program's root window on a headless main window, fed by the main input queue, with
// controls that record what reaches them and a base for on-demand test windows.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/InputWindow.h"
#include "gamedata/DataBlocks.h"
#include "mainwnd/Input.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/ModalCtrlList.h"
#include "mainwnd/MsgBoxMgr.h"
#include "ui/WindowS.h"
#include "ui/WindowSAuto.h"

namespace mainwndtest {

struct Received {
  int id;
  WPARAM wParam;
  LPARAM lParam;
};

// A full-screen control that records what reaches it and takes everything.
class CRecorder : public CControl {
 public:
  bool Msg(int id, WPARAM wParam, LPARAM lParam) override {
    m_received.push_back({id, wParam, lParam});
    return true;
  }
  std::vector<int> Ids(int first = 0, int last = 0x7FFFFFFF) const {
    std::vector<int> ids;
    for (const Received& r : m_received)
      if (r.id >= first && r.id <= last) ids.push_back(r.id);
    return ids;
  }
  std::vector<Received> m_received;
  std::string m_lastText;  // the text a command carried in its word, read while it is valid
};

// Reads the word of command 2054 as a text.
class CTextRecorder : public CRecorder {
 public:
  bool Msg(int id, WPARAM wParam, LPARAM lParam) override {
    if (id == 2054 && wParam != 0) m_lastText = reinterpret_cast<const char*>(wParam);
    return CRecorder::Msg(id, wParam, lParam);
  }
};

// On-demand windows for the tests. Their tag names are those of table entries whose real
// classes are not part of the program; a real class of that name takes precedence.
class CTestAutoWnd : public CCtrlWindowSAuto {
 public:
  CTestAutoWnd() {
    m_dwAutoFlags = 0;
    ++s_constructed;
  }
  ~CTestAutoWnd() override { ++s_destroyed; }
  void SetParam(LPARAM lParam) override { m_lParam = lParam; }
  void DoBeforeClose() override { ++s_beforeClose; }
  bool Msg(int id, WPARAM wParam, LPARAM lParam) override {
    if (id >= CAutoWndTable::kFirstId) {
      m_forwarded.push_back({id, wParam, lParam});
      return true;
    }
    return CCtrlWindowSAuto::Msg(id, wParam, lParam);
  }
  LPARAM m_lParam = 0;
  std::vector<Received> m_forwarded;
  static inline int s_constructed = 0;
  static inline int s_destroyed = 0;
  static inline int s_beforeClose = 0;
};

// Stand-ins for fixed windows whose real classes are not part of this program; they record
// the commands forwarded to them and count their constructions.
class CTestFixedWnd : public CCtrlWindowS {
 public:
  CTestFixedWnd() { ++s_constructed; }
  bool Msg(int id, WPARAM wParam, LPARAM lParam) override {
    if (id >= 769 && id <= 924) {
      m_forwarded.push_back({id, wParam, lParam});
      return true;
    }
    return CCtrlWindowS::Msg(id, wParam, lParam);
  }
  std::vector<Received> m_forwarded;
  static inline int s_constructed = 0;
};

// A stand-in class registered under the tag of the real window's name; classT names its record.
#define TEST_FIXED_WND(Class, Tag)                                  \
  class Class : public CTestFixedWnd {                              \
    DECLARE_TAGCLASS(Class);                                        \
                                                                    \
   public:                                                          \
    static constexpr const CTagClass& classT = class##Class;        \
  };                                                                \
  IMPLEMENT_TAGCLASS_TAG(Class, CCtrlWindowS, Tag)

// The root window on a headless main window, fed by the main input queue once per frame the
// way the frame loop feeds it.
class RootWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The frame messages live in the own-character block.
    if (g_pSelfData == nullptr) {
      ownSelfData_ = std::make_unique<CSelfData>();
      g_pSelfData = ownSelfData_.get();
    }
    PumpMessages();
    input_ = MakeFullInput();
    g_pMainInput = input_.get();
    window_ = std::make_unique<CInputWindow>(input_.get(), RECT{0, 0, 800, 600});
    input_->Acquire();
    root_ = MakeRoot();
    ASSERT_TRUE(root_->Create());
    root_->ReSize(800, 600);
    CTestAutoWnd::s_constructed = CTestAutoWnd::s_destroyed = CTestAutoWnd::s_beforeClose = 0;
  }
  void TearDown() override {
    ResetModalCtrls(false);
    root_.reset();
    g_MsgBoxMgr.Clear();
    window_.reset();
    g_pMainInput = nullptr;
    input_.reset();
    if (ownSelfData_ && g_pSelfData == ownSelfData_.get()) g_pSelfData = nullptr;
    ownSelfData_.reset();
  }
  virtual std::unique_ptr<CMainWnd> MakeRoot() { return std::make_unique<CMainWnd>(); }
  // One frame: window messages are translated, then every queued event reaches the root.
  void Frame() {
    PumpMessages();
    DrainInput(*input_, root_.get());
  }
  // A left click on the middle of a control, delivered in one frame.
  void Click(const CControl* control) {
    const int x = control->m_nScreenX + control->m_nWidth / 2;
    const int y = control->m_nScreenY + control->m_nHeight / 2;
    platform::InjectMouseMove(window_->hwnd(), x, y);
    platform::InjectMouseButton(window_->hwnd(), VK_LBUTTON, true, x, y);
    platform::InjectMouseButton(window_->hwnd(), VK_LBUTTON, false, x, y);
    Frame();
  }
  CRecorder* AddRecorder(int x = 0, int y = 0, int width = 800, int height = 600) {
    auto* recorder = new CRecorder;
    recorder->Create(root_.get(), x, y, width, height, kStyleNoBack, 0xFFFFFFFF, nullptr);
    root_->AddControl(recorder, -1);
    return recorder;
  }
  CTestAutoWnd* Auto(int id) { return static_cast<CTestAutoWnd*>(*root_->FindAutoWndSlot(id)); }
  void EnterGame() { root_->Msg(kCmdStageInGame, 0, 0); }

  std::unique_ptr<CInput> input_;
  std::unique_ptr<CInputWindow> window_;
  std::unique_ptr<CMainWnd> root_;
  std::unique_ptr<CSelfData> ownSelfData_;
};

}  // namespace mainwndtest
