// The help index on the kit's skin: the topics of the index mode, where only the basic help
// carries a command; the notice mode's text with its scroll bar and its "no more" entry; the
// colours under the pointer and clicks that must land strictly inside an entry.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "HelpKitRig.h"
#include "core/ScratchText.h"
#include "quests/HelpIndexWndQ.h"
#include "support/RootPointer.h"
#include "ui/MultiEdit.h"
#include "ui/Scroll.h"

namespace {

class HelpIndexWnd : public queststest::HelpKitRig {
 protected:
  void SetUp() override {
    HelpKitRig::SetUp();
    // The notice tests copy their text into this buffer before a window exists, so it has to be
    // allocated here.
    AllocScratchText();
  }
  CHelpIndexWndQ* OpenIn(int mode) {
    auto* window = new CHelpIndexWndQ;
    // The mode is set before Create, so that the window is built with the entries and controls of
    // that mode.
    window->SetMode(mode);
    root_->AddControl(window, -1);
    EXPECT_TRUE(window->Create(root_.get(), 0));
    return window;
  }
  std::vector<std::pair<int, int>> Commands() const {
    std::vector<std::pair<int, int>> seen;
    for (const auto& c : root_->commands) seen.emplace_back(c.code, c.first);
    return seen;
  }
  using Sent = std::vector<std::pair<int, int>>;
};

TEST_F(HelpIndexWnd, OnlyTheBasicHelpCarriesACommandAndClicksLandStrictlyInside) {
  CHelpIndexWndQ* window = OpenIn(CHelpIndexWndQ::kIndexMode);
  const std::vector<HelpIndexEntry>& entries = window->GetEntries();
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[1].text, "一对一客服");
  // Five characters of two bytes each: 10 * 6 = 60 pixels.
  EXPECT_EQ(entries[1].right - entries[1].left, 60) << "6 pixels a byte";
  EXPECT_EQ(entries[1].bottom - entries[1].top, 12);
  const HelpIndexEntry& basic = entries[4];
  EXPECT_EQ(basic.top, 92);

  // The edges do not belong to an entry: left and right themselves miss, while left + 1 and right
  // - 1 hit.
  struct Case {
    int x, y;
    bool sends;
  } cases[] = {{basic.left + 1, basic.top + 1, true}, {basic.left, basic.top + 5, false},
               {basic.right - 1, basic.bottom - 1, true}, {basic.right, basic.top + 5, false},
               {entries[0].left + 3, entries[0].top + 5, false}};  // "FAQ" has no command
  for (const Case& c : cases) {
    // Emptied for each case, so a click that sends nothing cannot pass on the command of the case
    // before.
    root_->commands.clear();
    EXPECT_EQ(window->ClickContent(c.x, c.y), c.sends) << c.x << "," << c.y;
    EXPECT_EQ(Commands(), (c.sends ? Sent{{800, 1}} : Sent{})) << c.x << "," << c.y;
  }

}

// The entries under the player's pointer, the window where it opens.
TEST_F(HelpIndexWnd, AnEntryLightsUnderThePointerAndItsReleaseSendsTheCommand) {
  CHelpIndexWndQ* window = OpenIn(CHelpIndexWndQ::kIndexMode);
  // Away from the corner, screen and window coordinates differ, so mixing them up would make the
  // checks below fail.
  ASSERT_TRUE(window->m_nScreenX > 0 || window->m_nScreenY > 0) << "opened at the corner";
  const std::vector<HelpIndexEntry>& entries = window->GetEntries();
  ASSERT_EQ(entries.size(), 5u);
  const HelpIndexEntry& basic = entries[4];
  const int x = window->m_nScreenX + basic.left + 5;
  const int y = window->m_nScreenY + basic.top + 5;
  CRootPointer pointer(*root_);
  pointer.PointAt(x, y);
  EXPECT_EQ(window->EntryColour(basic), CHelpIndexWndQ::kHoverColour);
  pointer.PointIn(*window, entries[0].left + 3, entries[0].top + 5);
  EXPECT_EQ(window->EntryColour(entries[0]), CHelpIndexWndQ::kTextColour) << "a topic without a command never lights";
  root_->commands.clear();
  pointer.PressAt(x, y);
  EXPECT_EQ(window->EntryColour(basic), CHelpIndexWndQ::kPressedColour);
  DrawFrame();
  pointer.ReleaseAt(x, y);
  EXPECT_EQ(Commands(), (Sent{{800, 1}})) << "the release opens the help browser";
  // The pointer has not moved, so the entry falls back to the hover colour and not to the plain
  // one.
  EXPECT_EQ(window->EntryColour(basic), CHelpIndexWndQ::kHoverColour);
}

TEST_F(HelpIndexWnd, TheNoticeModeShowsTheSharedTextWithAScrollBar) {
  std::string text;
  for (int line = 1; line <= 20; ++line) text += "第" + std::to_string(line) + "行\r\n";
  // The window takes its notice from the shared buffer, so the text must be there before it opens.
  std::strcpy(GetScratchText(), text.c_str());
  CHelpIndexWndQ* window = OpenIn(CHelpIndexWndQ::kNoticeMode);
  ASSERT_NE(window->GetTextBox(), nullptr);
  EXPECT_EQ(window->GetTextBox()->GetText(), text);
  ASSERT_NE(window->GetScrollBar(), nullptr);
  EXPECT_TRUE(window->GetScrollBar()->m_bShow) << "twenty lines do not fit";
  window->GetScrollBar()->SetPos(5);
  // SetPos is followed by the scroll notification, with the bar as its parameter, because the
  // window moves the text when that message reaches it.
  window->Msg(kNtScrollPos, 0, reinterpret_cast<LPARAM>(window->GetScrollBar()));
  EXPECT_EQ(window->GetTextBox()->GetTopLine(), 5);

  ASSERT_EQ(window->GetEntries().size(), 1u);
  const HelpIndexEntry& noMore = window->GetEntries()[0];
  EXPECT_EQ(noMore.text, "不再提示");
  EXPECT_EQ(noMore.top, 156);
  // Two pixels in from the corner, as a click on the edge itself would miss.
  window->ClickContent(noMore.left + 2, noMore.top + 2);
  ASSERT_EQ(root_->commands.size(), 1u);
  EXPECT_EQ(root_->commands[0].code, 817);
  EXPECT_EQ(root_->commands[0].first, 13);
  DrawFrame();
  // The square has 30 * 30 = 900 pixels, so nearly all of it must have been painted.
  EXPECT_GT(Changed(window->m_nScreenX + 10, window->m_nScreenY + 10, window->m_nScreenX + 40, window->m_nScreenY + 40),
            800)
      << "the kit's frame";
}

TEST_F(HelpIndexWnd, AShortNoticeHidesTheScrollBar) {
  std::strcpy(GetScratchText(), "一行");
  CHelpIndexWndQ* window = OpenIn(CHelpIndexWndQ::kNoticeMode);
  // The bar is created for a short text too and merely hidden, so a null check alone does not tell
  // whether the text scrolls.
  ASSERT_NE(window->GetScrollBar(), nullptr);
  EXPECT_FALSE(window->GetScrollBar()->m_bShow);
}

}  // namespace
