// Queued message boxes end to end with the real message-box manager: a request is queued, the
// root opens a box for it, the player answers, the command reaches its sender while the box
// can still be read, and the queued close removes the box.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "mainwnd/MsgBoxMgr.h"
#include "platform/Time.h"
#include "ui/Edit.h"
#include "ui/MsgBoxS.h"

namespace {

class MsgBoxFlowTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    platform::SetTickSource([this] { return now; });
    g_MsgBoxMgr.Clear();
    // The root window's part: 878 with 1 opens a box, with a box closes it.
    g_MsgBoxMgr.SetRootCommand([this](int word, CCtrlMsgBoxS* box) {
      if (word == CMsgBoxMgr::kOpenBox) {
        auto* opened = new CCtrlMsgBoxS();
        root->AddControl(opened, -1);
        opened->Create(root, 0);
        opened->SetFocus();
      } else if (word == CMsgBoxMgr::kCloseBox && box != nullptr) {
        CControl* control = box;
        root->RemoveControl(&control);
      }
    });
    GetToolkitServices().pushFrameMsg = [this](int code, WPARAM first, LPARAM second, CControl*) {
      queued.push_back({code, static_cast<int>(first), reinterpret_cast<CControl*>(second)});
    };
  }
  void TearDown() override {
    g_MsgBoxMgr.SetRootCommand(nullptr);
    ControlsTest::TearDown();
    g_MsgBoxMgr.Clear();
    GetToolkitServices().pushFrameMsg = nullptr;
    platform::SetTickSource(nullptr);
  }
  // The next frame: the queued frame messages reach the main window.
  void NextFrame() {
    std::vector<Queued> due;
    due.swap(queued);
    for (const Queued& q : due) {
      if (q.code == kCmdCloseMsgBox) {
        CControl* control = q.sender;
        root->RemoveControl(&control);
      } else {
        root->Msg(q.code, static_cast<WPARAM>(q.first), CtrlParam(q.sender));
      }
    }
  }
  void Key(BYTE key) { root->Msg(kEvKeyDown, key, 0); }

  struct Queued {
    int code;
    int first;
    CControl* sender;
  };
  std::vector<Queued> queued;
  std::uint64_t now = 10000;
};

TEST_F(MsgBoxFlowTest, EachKindIsShownAnsweredAndClosed) {
  int owner = 0;
  struct Case {
    const char* name;
    std::function<void()> queue;
    std::function<void()> answer;
    int command;
  };
  const Case cases[] = {
      {"alert, Enter", [&] { g_MsgBoxMgr.PopSimpleAlert("警告", 1600, 1, &owner, false); }, [&] { Key(VK_RETURN); },
       1600},
      {"confirmation, Escape", [&] { g_MsgBoxMgr.PopSimpleComfirm("确定?", 1600, 1, &owner, false, 4, 5); },
       [&] { Key(VK_ESCAPE); }, 0},
      {"check-box prompt, Cancel", [&] { g_MsgBoxMgr.PopCheckedBox("勾选", 1600, 1, &owner, "不再提示", 1601, 2, nullptr); },
       [&] { Key(VK_ESCAPE); }, 1601},
      {"input prompt, Enter", [&] { g_MsgBoxMgr.PopEditBox("数量", 1600, 1, &owner, true, 5, 1601, 2, nullptr); },
       [&] {
         for (char c : std::string("42")) root->Msg(kEvChar, static_cast<BYTE>(c), 0);
         Key(VK_RETURN);
       },
       1600},
      {"custom box, time-out", [&] { g_MsgBoxMgr.PopCustomBox("等待", 1600, 1, &owner, 1601, 2, nullptr, 3000, 4, 5); },
       [&] {
         now += 3000;
         root->Draw();
         NextFrame();  // the cancel command arrives with the close
       },
       1601},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    root->commands.clear();
    c.queue();
    ASSERT_EQ(g_MsgBoxMgr.GetOpenBoxes().size(), 1u);
    CCtrlMsgBoxS* box = g_MsgBoxMgr.GetOpenBoxes().front();
    EXPECT_EQ(g_MsgBoxMgr.GetQueuedCount(), 0u);
    c.answer();
    if (c.command != 0) {
      ASSERT_EQ(root->commands.size(), 1u);
      EXPECT_EQ(root->commands[0].code, c.command);
    } else {
      EXPECT_TRUE(root->commands.empty());  // a confirmation without a cancel command
    }
    if (c.command == 1600 && std::string(c.name).rfind("input", 0) == 0) {
      ASSERT_EQ(g_MsgBoxMgr.GetAnsweredBox(), box);
      EXPECT_EQ(box->GetInputValue(), 42);
    }
    NextFrame();
    EXPECT_TRUE(g_MsgBoxMgr.GetOpenBoxes().empty());
    EXPECT_EQ(g_MsgBoxMgr.GetAnsweredBox(), nullptr);
  }
}

TEST_F(MsgBoxFlowTest, ClearingClosesEveryOpenBox) {
  g_MsgBoxMgr.PopSimpleAlert("一", 0, 0, nullptr, false);
  g_MsgBoxMgr.PopSimpleAlert("二", 0, 0, nullptr, false);
  ASSERT_EQ(g_MsgBoxMgr.GetOpenBoxes().size(), 2u);
  g_MsgBoxMgr.ClearAllExistMsgBox();
  EXPECT_TRUE(g_MsgBoxMgr.GetOpenBoxes().empty());
}

}  // namespace
