// Message boxes end to end with the real root window and message-box manager: a request is
// queued, the root opens a box for it (878), the player answers, the command reaches its
// receiver while the box can still be read, and the box goes at the next frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gamedata/DataBlocks.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "platform/Time.h"
#include "platform/Win32.h"
#include "ui/Edit.h"
#include "ui/MsgBoxS.h"

namespace {

constexpr int kOkCommand = 2053;
constexpr int kCancelCommand = 2054;

// Stands as the bottom panel, which receives the commands 2049-2061.
class CCommandPanel : public CControl {
 public:
  bool Msg(int code, WPARAM first, LPARAM second) override {
    if (code >= kOkCommand && code <= kCancelCommand) {
      commands.push_back(code);
      if (onCommand) onCommand();
      return true;
    }
    return CControl::Msg(code, first, second);
  }
  std::vector<int> commands;
  std::function<void()> onCommand;
};

class MsgBoxFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetTickSource([this] { return now; });
    g_MsgBoxMgr.Clear();
    g_pSelfData = &self;  // the frame messages the boxes queue live in the own-character block
    root = std::make_unique<CMainWnd>();
    ASSERT_TRUE(root->Create());
    root->ReSize(800, 600);
    panel = new CCommandPanel;
    root->AddControl(panel, -1);
    panel->Create(root.get(), 0, 0, 10, 10, kStyleNoBack, 0xFFFFFFFF, nullptr);
    root->m_pGamePanelWnd = panel;
  }
  void TearDown() override {
    root->m_pGamePanelWnd = nullptr;
    root.reset();
    g_pSelfData = nullptr;
    g_MsgBoxMgr.Clear();
    platform::SetTickSource(nullptr);
  }
  void Key(BYTE key) { root->Msg(kEvKeyDown, key, 0); }

  CSelfData self;
  std::unique_ptr<CMainWnd> root;
  CCommandPanel* panel = nullptr;
  std::uint64_t now = 10000;
};

TEST_F(MsgBoxFlowTest, EachKindIsShownAnsweredAndClosed) {
  struct Case {
    const char* name;
    std::function<void()> queue;
    std::function<void()> answer;
    int command;
  };
  const Case cases[] = {
      {"alert, Enter", [] { g_MsgBoxMgr.PopSimpleAlert("警告", kOkCommand, 1, nullptr, false); },
       [&] { Key(VK_RETURN); }, kOkCommand},
      {"confirmation, Escape", [] { g_MsgBoxMgr.PopSimpleComfirm("确定?", kOkCommand, 1, nullptr, false, 4, 5); },
       [&] { Key(VK_ESCAPE); }, 0},
      {"check-box prompt, Cancel",
       [] { g_MsgBoxMgr.PopCheckedBox("勾选", kOkCommand, 1, nullptr, "不再提示", kCancelCommand, 2, nullptr); },
       [&] { Key(VK_ESCAPE); }, kCancelCommand},
      {"input prompt, Enter",
       [] { g_MsgBoxMgr.PopEditBox("数量", kOkCommand, 1, nullptr, true, 5, kCancelCommand, 2, nullptr); },
       [&] {
         for (char c : std::string("42")) root->Msg(kEvChar, static_cast<BYTE>(c), 0);
         Key(VK_RETURN);
       },
       kOkCommand},
      {"custom box, time-out",
       [] { g_MsgBoxMgr.PopCustomBox("等待", kOkCommand, 1, nullptr, kCancelCommand, 2, nullptr, 3000, 4, 5); },
       [&] {
         now += 3000;
         root->Draw();  // the box runs out while it is drawn
         root->Draw();  // the cancel command arrives with the close
       },
       kCancelCommand},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    panel->commands.clear();
    c.queue();
    ASSERT_EQ(g_MsgBoxMgr.GetOpenBoxes().size(), 1u);
    CCtrlMsgBoxS* box = g_MsgBoxMgr.GetOpenBoxes().front();
    EXPECT_TRUE(root->HasChild(box));
    EXPECT_EQ(g_MsgBoxMgr.GetQueuedCount(), 0u);
    int inputValue = -1;
    panel->onCommand = [&] {
      if (CCtrlMsgBoxS* answering = g_MsgBoxMgr.GetAnsweredBox()) inputValue = answering->GetInputValue();
    };
    c.answer();
    panel->onCommand = nullptr;
    if (c.command != 0) {
      EXPECT_EQ(panel->commands, std::vector<int>{c.command});
    } else {
      EXPECT_TRUE(panel->commands.empty());  // a confirmation without a cancel command
    }
    if (std::string(c.name).rfind("input", 0) == 0) {
      EXPECT_EQ(inputValue, 42);
    }
    root->Draw();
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
