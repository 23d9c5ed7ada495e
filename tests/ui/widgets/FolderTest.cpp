// The list folders on the renderer: layout of open and closed folders, switches outside the
// view, scrolling of the root, the tree's pick and the commands a folder sends.
#include "ui/CtrlFolderR.h"

#include <gtest/gtest.h>

#include "support/UiRig.h"
#include "ui/ButtonS.h"
#include "ui/Scroll.h"

using datakit::skins::kSwitchButton;
using uitest::UiRig;

namespace {

// Builds small folder trees in a real view with a scroll bar and checks their layout, scrolling,
// pick and commands. CHeadFolder replaces two hooks of the folder, so a test can choose the room
// its head takes and count how often it was opened. The fixture makes the view, the bar and the
// root folder; tests hang folders below that root and rows below the folders. Changes to the tree
// show in heights and positions after the next DrawFrame, so the layout tests draw before they
// read.
class CHeadFolder : public CCtrlFolderR {
 public:
  FolderHeadExtent GetHeadExtent() override { return head; }
  void OnOpenFolder() override { ++opened; }
  FolderHeadExtent head;
  int opened = 0;
};

class Folders : public UiRig {
 protected:
  void SetUp() override {
    UiRig::SetUp();
    view_ = new CControlContainer();
    root_->AddControl(view_, -1);
    view_->Create(root_.get(), 100, 50, 200, 100, kStyleNoBack, 0xFFFFFFFF, nullptr);
    scroll_ = new CCtrlScroll();
    root_->AddControl(scroll_, -1);
    // The bar starts at x 300, the view's right edge (100 + 200), and belongs to the root window,
    // so it lies outside the scrolled content.
    scroll_->Create(root_.get(), 300, 50, 16, 100, 0);
    tree_ = new CCtrlFolderR();
    view_->AddControl(tree_, -1);
    tree_->SetView(view_);
    tree_->SetScrollBar(scroll_);
    // A fatal failure in SetUp keeps the test body from running on a tree that was not created.
    ASSERT_TRUE(tree_->Create(view_, "", 0));
  }
  CHeadFolder* AddFolder(CCtrlFolderR* parent, const char* caption) {
    auto* folder = new CHeadFolder();
    // EXPECT and not ASSERT, because the ASSERT macros return without a value and this helper
    // returns a pointer.
    EXPECT_TRUE(folder->Create(parent, caption, kSwitchButton));
    return folder;
  }
  // A plain row control of the given height.
  CControl* AddRow(CCtrlFolderR* folder, int height) {
    auto* row = new CControl();
    folder->AddControl(row, -1);
    row->Create(folder, 0, 0, 150, height, kStyleNoBack, 0xFFFFFFFF, nullptr);
    return row;
  }

  CControlContainer* view_ = nullptr;
  CCtrlScroll* scroll_ = nullptr;
  CCtrlFolderR* tree_ = nullptr;
};

TEST_F(Folders, ClosedFoldersKeepTheirRowsOutOfTheLayout) {
  CHeadFolder* first = AddFolder(tree_, "first");
  CHeadFolder* second = AddFolder(tree_, "second");
  CControl* row = AddRow(first, 16);
  AddRow(second, 16);
  const int sw = first->GetSwitch()->m_nHeight;
  // With a height of zero the position checks below would hold even if the switch were left out of
  // the layout.
  ASSERT_GT(sw, 0);
  DrawFrame();
  EXPECT_EQ(first->GetLaidOutHeight(), sw);  // closed: the switch only
  EXPECT_EQ(second->m_nY, sw);
  first->SetOpen(true);
  EXPECT_EQ(first->opened, 1);
  // The 3 and the 2 both add to the height above the rows, and 170 becomes the folder's width.
  // With a switch 16 high, the row would start at 21 and the folder would be 37 high.
  first->head = {3, 0, 170, 2};
  DrawFrame();
  EXPECT_EQ(first->GetLaidOutHeight(), 3 + 2 + sw + 16);
  EXPECT_EQ(row->m_nX, CCtrlFolderR::kIndent);
  EXPECT_EQ(row->m_nY, 3 + 2 + sw);
  EXPECT_EQ(first->m_nWidth, 170);
  EXPECT_EQ(second->m_nY, first->GetLaidOutHeight());
  // The second folder is still closed, so it adds its switch and not its row.
  EXPECT_EQ(tree_->GetLaidOutHeight(), first->GetLaidOutHeight() + sw);
}

TEST_F(Folders, TheRootScrollsOnlyWhenTheContentOutgrowsTheView) {
  CHeadFolder* folder = AddFolder(tree_, "f");
  folder->SetOpen(true);
  for (int i = 0; i < 4; ++i) AddRow(folder, 16);
  DrawFrame();
  EXPECT_LE(scroll_->GetRange(), 1);  // fits: not scrolled
  EXPECT_EQ(tree_->GetScrollOffset(), 0);
  // Fourteen rows take 224 pixels plus the switch, more than the view's 100. The range is the part
  // that does not fit: with a switch of 16, 240 - 100 = 140.
  for (int i = 0; i < 10; ++i) AddRow(folder, 16);
  DrawFrame();
  const int range = tree_->GetLaidOutHeight() - 100;
  EXPECT_EQ(scroll_->GetRange(), range);
  scroll_->SetPos(30);
  // The position is read back, so the checks do not depend on the bar keeping exactly 30.
  const int position = scroll_->GetPos();
  ASSERT_GT(position, 0);
  DrawFrame();
  EXPECT_EQ(tree_->GetScrollOffset(), position);
  EXPECT_EQ(tree_->m_nY, -position);
  // A switch moved above the view is not drawn, yet its height counts.
  EXPECT_EQ(tree_->GetLaidOutHeight(), folder->GetSwitch()->m_nHeight + 14 * 16);
}

TEST_F(Folders, ThePickBelongsToTheRootAndAClosingFolderDropsIt) {
  CHeadFolder* folder = AddFolder(tree_, "f");
  EXPECT_EQ(tree_->GetCurPick().kind, -1);
  const DWORD words[2] = {7, 8};
  // Set through the child but read through the root below, since the whole tree shares one pick.
  folder->SetCurPick(folder, 2, 4, "name", words);
  EXPECT_EQ(tree_->GetCurPick().folder, folder);
  EXPECT_EQ(tree_->GetCurPick().text, "name");
  EXPECT_EQ(tree_->GetCurPick().words[1], 8u);
  // Folder, index and kind are those of the current pick, so the new text and the null words are
  // ignored.
  folder->SetCurPick(folder, 2, 4, "other", nullptr);  // the same entry: nothing changes
  EXPECT_EQ(tree_->GetCurPick().text, "name");
  // A folder starts closed, so it is opened first to make the next call a real closing.
  folder->SetOpen(true);
  folder->SetOpen(false);
  EXPECT_EQ(tree_->GetCurPick().folder, nullptr);
  EXPECT_EQ(tree_->GetCurPick().index, -1);
  // Closing clears the folder and the index but leaves the text, so an index of -1 and not an
  // empty text tells that nothing is picked.
  EXPECT_EQ(tree_->GetCurPick().text, "name");
  // A folder without a parent has no root to ask and answers with an empty pick.
  CCtrlFolderR orphan;
  EXPECT_EQ(orphan.GetCurPick().index, -1);
}

TEST_F(Folders, ClicksSendTheirCommandsToTheRootWindow) {
  CHeadFolder* folder = AddFolder(tree_, "f");
  folder->SetClickRect(RECT{0, 0, 50, 20});
  folder->SetClickCommand(0, 4100, 1, 2);
  folder->SetClickCommand(3, 4199, 0, 0);  // no such entry
  folder->OnLeftButtonUp(10, 10);
  folder->OnLeftButtonUp(50, 10);  // on the edge: outside
  ASSERT_EQ(root_->commands.size(), 1u);
  EXPECT_EQ(root_->commands[0].code, 4100);
  EXPECT_EQ(root_->commands[0].first, 1);
  folder->SetRightClickCommand(4101);
  folder->SetCurPick(folder, -1, 0, "x", nullptr);
  folder->OnRightButtonUp(5, 5);  // index -1: nothing
  EXPECT_EQ(root_->commands.size(), 1u);
  // Another index makes this a new entry, so the pick changes and the right click sends its index,
  // 3, as the first value.
  folder->SetCurPick(folder, 3, 0, "x", nullptr);
  EXPECT_TRUE(folder->OnRightButtonUp(5, 5));
  ASSERT_EQ(root_->commands.size(), 2u);
  EXPECT_EQ(root_->commands[1].code, 4101);
  EXPECT_EQ(root_->commands[1].first, 3);
}

TEST_F(Folders, TheSwitchSoundIsSilencedAndRestored) {
  CHeadFolder* folder = AddFolder(tree_, "f");
  const int sound = folder->GetSwitch()->m_nClickSound;
  folder->DisableSwitchSound();
  // The second call must not store the silenced 0 as the sound to restore, or enabling would leave
  // the switch mute.
  folder->DisableSwitchSound();
  EXPECT_EQ(folder->GetSwitch()->m_nClickSound, 0);
  folder->EnableSwitchSound();
  EXPECT_EQ(folder->GetSwitch()->m_nClickSound, sound);
}

}  // namespace
