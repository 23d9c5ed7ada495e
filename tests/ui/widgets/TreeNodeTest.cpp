// The trace trees: bodies split into items, lines cut into pieces and task elements read into
// coloured links, layout by rows, hit tests, hover and selection kept across a new body.
#include "ui/TreeNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/TextHelpers.h"

namespace {

// A node that records the hover and selection calls it gets.
class CRecordingNode : public CTreeTextNode {
 public:
  // The text records only whether the other node was null, which is enough to tell the first hover
  // from a move between two nodes.
  void OnHoverEnter(CTreeNode* old) override { calls.push_back(old == nullptr ? "enter(null)" : "enter(node)"); }
  void OnHoverLeave(CTreeNode* next) override { calls.push_back(next == nullptr ? "leave(null)" : "leave(node)"); }
  void OnSelect(CTreeNode*) override { calls.push_back("select"); }
  void OnUnselect(CTreeNode*) override { calls.push_back("unselect"); }
  std::vector<std::string> calls;
};

// The cast is unchecked, so the folder must hold text items at this index, as it does after
// SetText or SetTitleAndText. A folder whose children are folders must not be passed here.
const CTextTreeItem& Item(const CTreeFolderNode& folder, std::size_t index) {
  return static_cast<const CTextTreeItem&>(*folder.GetChildren()[index]);
}

class TreeNodes : public testing::Test {
 protected:
  // The hover and the selection are static in CTreeNode and shared by all trees, so they would
  // otherwise carry over into the next test.
  void TearDown() override {
    CTreeNode::SetHover(nullptr);
    CTreeNode::SetSelected(nullptr);
  }
};

// A line end closes a line and does not open a new one: a trailing one adds no item, one between
// two others gives an empty item, and a body of a single line end gives one empty item.
TEST_F(TreeNodes, BodiesSplitIntoOneItemPerLine) {
  const struct {
    const char* body;
    std::vector<std::string> lines;
  } cases[] = {
      {"one\ntwo\n", {"one", "two"}},
      {"one\n\ntwo", {"one", "", "two"}},
      {"only", {"only"}},
      {"", {}},
      {"\n", {""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    CTreeFolder folder;
    folder.SetText(c.body);
    std::vector<std::string> lines;
    for (const auto& child : folder.GetChildren()) lines.push_back(child->m_strText);
    EXPECT_EQ(lines, c.lines);
  }
}

TEST_F(TreeNodes, LinesAreCutIntoPlainTextAndTaskElements) {
  CTextTreeItem item;
  item.SetText("去找<Npc Name=\"村长\" Color=\"0xFF112233\"/>谈谈<Monster Name=\"野狼\"/><Other Name=\"x\"/>");
  // The line falls into five pieces in text order: plain text, the Npc element, plain text, the
  // Monster element and the unknown element. The Name attribute becomes the text of a piece.
  const auto& pieces = item.GetPieces();
  ASSERT_EQ(pieces.size(), 5u);
  EXPECT_EQ(pieces[0]->m_strText, "去找");
  EXPECT_EQ(pieces[0]->m_nKind, CTreeTextNode::kPlain);
  EXPECT_EQ(pieces[1]->m_strText, "村长");
  EXPECT_EQ(pieces[1]->m_nKind, CTreeTextNode::kNpc);
  EXPECT_EQ(pieces[1]->m_bLink, 1);
  EXPECT_EQ(pieces[1]->m_dwColour, 0xFF112233u);
  EXPECT_EQ(pieces[2]->m_strText, "谈谈");
  EXPECT_EQ(pieces[3]->m_nKind, CTreeTextNode::kMonster);
  // An element of another name, like a piece that is not well-formed, stays an empty piece.
  EXPECT_EQ(pieces[4]->m_strText, "");
  item.Layout(0, 0);
  EXPECT_EQ(pieces[4]->m_nWidth, 0);
  // The empty fifth piece adds no width, so the item is as wide as the text of the other four.
  EXPECT_EQ(item.m_nWidth, STRLEN("去找村长谈谈野狼", 1));
  // Pieces stand directly side by side, so a piece starts at the summed width of the ones before
  // it.
  EXPECT_EQ(pieces[2]->m_nX, STRLEN("去找村长", 1));

  CTextTreeItem broken;
  // The Npc element lacks its closing slash and so is not well-formed. Its piece stays empty, but
  // the text behind it is kept.
  broken.SetText("<Npc Name=\"a\">tail");
  ASSERT_EQ(broken.GetPieces().size(), 2u);
  EXPECT_EQ(broken.GetPieces()[0]->m_strText, "");
  EXPECT_EQ(broken.GetPieces()[1]->m_strText, "tail");
}

// A Location keeps a kind of its own without being a link, while a Text element ends up as
// ordinary plain text.
TEST_F(TreeNodes, LocationsAndTextsKeepTheLinkFlagOff) {
  CTextTreeItem item;
  item.SetText("<Location Name=\"东郊\"/><Text Name=\"t\"/>");
  ASSERT_EQ(item.GetPieces().size(), 2u);
  EXPECT_EQ(item.GetPieces()[0]->m_nKind, CTreeTextNode::kLocation);
  EXPECT_EQ(item.GetPieces()[0]->m_bLink, 0);
  EXPECT_EQ(item.GetPieces()[1]->m_nKind, CTreeTextNode::kPlain);
}

TEST_F(TreeNodes, FoldersLayOutTheirOpenChildrenByRows) {
  CTreeFolder root;
  root.SetCaption("任务追踪", 0xFFFFFF00);
  // The root takes ownership of the new folder. The returned pointer is only borrowed and must not
  // be used after the root has gone.
  auto* task = static_cast<CTreeFolder*>(root.AddChild(std::make_unique<CTreeFolder>()));
  task->SetTitleAndText("task", "a\nbb\nccc");
  root.Layout(0, 0);
  // Captions and lines take one row each: the root's caption is row 0, the task's is row 1 and the
  // three lines are rows 2 to 4. Five rows of 18 pixels make a height of 90.
  EXPECT_EQ(root.m_nRows, 5);
  EXPECT_EQ(root.m_nHeight, 5 * 18);
  EXPECT_EQ(task->m_nRow, 1);
  EXPECT_EQ(task->m_nX, CTreeSwitchNode::kWidth);
  EXPECT_EQ(Item(*task, 2).m_nRow, 4);
  EXPECT_EQ(Item(*task, 2).m_nX, 2 * CTreeSwitchNode::kWidth);
  // The width is that of the widest row, its indent included. The lines share the indent of the
  // word "task" but are shorter than it, so they do not count here.
  EXPECT_EQ(root.m_nWidth, std::max(CTreeSwitchNode::kWidth + STRLEN("任务追踪", 1),
                                    2 * CTreeSwitchNode::kWidth + STRLEN("task", 1)));
  EXPECT_EQ(task->GetCaption().m_dwColour, CTreeFolderNode::kCaptionColour);

  // Closing the task's switch: its lines neither lay out nor hit.
  EXPECT_EQ(task->GetSwitch().Activate(), CTreeNode::kLayoutChanged);
  root.Layout(0, 0);
  EXPECT_EQ(root.m_nRows, 2);
  // y 41 lies in row 2, where the first line stood while the task was open.
  EXPECT_EQ(root.HitTest(2 * CTreeSwitchNode::kWidth + 2, 2 * 18 + 5), nullptr);
  EXPECT_EQ(task->GetSwitch().Activate(), CTreeNode::kLayoutChanged);
  root.Layout(0, 0);
  EXPECT_EQ(root.m_nRows, 5);
}

TEST_F(TreeNodes, HitTestsFindSwitchesLinksAndItems) {
  CTreeFolder folder;
  folder.SetTitleAndText("cap", "plain<Npc Name=\"n\"/>\nsecond");
  folder.Layout(0, 0);
  const int sw = CTreeSwitchNode::kWidth;
  const int plain = STRLEN("plain", 1);
  EXPECT_EQ(folder.HitTest(5, 5), &folder.GetSwitch());
  EXPECT_EQ(folder.HitTest(sw + 2, 5), &folder.GetCaption());
  // A plain piece answers its item, a link piece itself.
  const CTextTreeItem& first = Item(folder, 0);
  EXPECT_EQ(folder.HitTest(sw + 2, 18 + 5), &first);
  EXPECT_EQ(folder.HitTest(sw + plain + 2, 18 + 5), first.GetPieces()[1].get());
  // The left and top edges are outside, the right and bottom edges inside.
  EXPECT_EQ(folder.HitTest(sw, 18 + 5), nullptr);
  // A row r takes the y values above 18r up to and including 18(r + 1). So y 18 still belongs to
  // the caption and y 36 to the first item.
  EXPECT_EQ(folder.HitTest(sw + 2, 18), &folder.GetCaption());
  EXPECT_EQ(folder.HitTest(sw + 2, 2 * 18), &first);
  // The three rows end at y 54, so 55 is the first y value below the folder.
  EXPECT_EQ(folder.HitTest(sw + 2, 3 * 18 + 1), nullptr);

  CTreeIconNode icon;
  icon.Layout(0, 0);
  EXPECT_EQ(icon.HitTest(20, 18), &icon);
  EXPECT_EQ(icon.Activate(), CTreeNode::kIconPressed);
}

TEST_F(TreeNodes, HoverAndSelectionStayByPositionAcrossANewBody) {
  CTreeFolder folder;
  folder.SetText("a\nb\nc");
  CTreeNode::SetHover(folder.GetChildren()[1].get());
  CTreeNode::SetSelected(folder.GetChildren()[2].get());
  // This pointer is only good until the body changes. After that the test compares with the
  // folder's new children.
  CTreeNode* const hovered = folder.GetChildren()[1].get();
  folder.SetText("a\nb\nc");  // the same text keeps the very children
  EXPECT_EQ(CTreeNode::GetHover(), hovered);
  // The hover was on index 1 and the selection on index 2, and both move to the new children at
  // those indices although the texts differ.
  folder.SetText("x\ny\nz\nw");
  EXPECT_EQ(CTreeNode::GetHover(), folder.GetChildren()[1].get());
  EXPECT_EQ(CTreeNode::GetSelected(), folder.GetChildren()[2].get());
  // One line leaves only index 0, so neither index 1 nor index 2 has a successor and both pointers
  // become null.
  folder.SetText("only");  // positions that are gone take nothing along
  EXPECT_EQ(CTreeNode::GetHover(), nullptr);
  EXPECT_EQ(CTreeNode::GetSelected(), nullptr);
}

TEST_F(TreeNodes, HoverAndSelectionTellTheNodesInOrderAndForgetANodeThatGoes) {
  CRecordingNode first, second;
  CTreeNode::SetHover(&first);
  CTreeNode::SetHover(&first);  // no change, no calls
  CTreeNode::SetHover(&second);
  // The first node is entered from nothing and left for another node. The repeated SetHover adds
  // no entry between the two.
  EXPECT_EQ(first.calls, (std::vector<std::string>{"enter(null)", "leave(node)"}));
  EXPECT_EQ(second.calls, (std::vector<std::string>{"enter(node)"}));
  CTreeNode::SetSelected(&first);
  CTreeNode::SetSelected(&second);
  EXPECT_EQ(first.calls.back(), "unselect");
  {
    auto temporary = std::make_unique<CTreeTextNode>();
    // The node is destroyed at the end of this block while it is still hovered. It has to take
    // itself out of the static hover, which would otherwise point to freed memory.
    CTreeNode::SetHover(temporary.get());
  }
  EXPECT_EQ(CTreeNode::GetHover(), nullptr);
}

TEST_F(TreeNodes, NoteFoldersPlaceAndHitTheirSecondCaption) {
  CTreeNoteFolder folder;
  folder.SetTexts("cap", "note", "line");
  folder.Layout(0, 0);
  // The second caption stands in the same row as the first, behind the switch, the first caption's
  // text and a fixed gap.
  const int noteX = CTreeSwitchNode::kWidth + STRLEN("cap", 1) + CTreeNoteFolder::kNoteGap;
  EXPECT_EQ(folder.GetNote().m_nX, noteX);
  EXPECT_EQ(folder.HitTest(noteX + 2, 5), &folder.GetNote());
  EXPECT_EQ(folder.GetNote().m_nKind, CTreeTextNode::kCaption);
}

}  // namespace
