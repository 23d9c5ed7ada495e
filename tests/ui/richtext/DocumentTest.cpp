// The document model: paragraph insertion and its limit, block ownership and cloning, the
// selection and what it copies.
#include <string>

#include "RichTextTestSupport.h"
#include "ui/richtext/LinkBlocks.h"

namespace {

// Drives a CTextContext through PushMsg, its selection calls and its view calls, and checks
// paragraphs, blocks, copied text and what the viewer is told. Paragraph numbers start at 1 and
// keep rising as old paragraphs drop out, while GetParagraphAt takes an index from 0; selection
// points use the number, a byte offset and an x position. The viewer records a pair for each
// update: the total height and the height removed at the top. A few tests build blocks and
// paragraphs without a document to show what then stays empty.
class DocumentTest : public RichTextTest {
 protected:
  // Without channel marks each line is 16 high and starts at x 0, which the heights and mouse
  // positions below rely on.
  void SetUp() override {
    RichTextTest::SetUp();
    doc.SetOption(0);
    doc.SizeView(400, 100);
  }
  // Hands back PushMsg's own result, which is the text, or null if nothing was inserted.
  const char* Push(const char* text) { return doc.PushMsg(kPlainMsgKind, text, 255, 0, nullptr, -1, 1); }

  RecordingViewer viewer;  // declared first: it outlives the document that reports to it
  CTextContext doc;
};

TEST_F(DocumentTest, BlockClassesAreRegisteredUnderTheirOwnNames) {
  for (const char* name : {"CBlock", "CNewLineMark", "CTextBlock", "CNameBlock", "CItemBlock", "CSaleItemBlock",
                           "CLinkNPCBlock", "CLinkedTextBlock", "CQuestionText", "CImageBlock", "CTypeMark",
                           "CTypeMarkIlo", "CRichParagraph", "CTextContext", "CXmlTextContext", "CSimpleParser",
                           "CSimpleStyleParser", "CSimpleImageParser", "CSimpleBuilder", "CSimpleBuilder2"}) {
    const CTagClass* record = CTagClass::FindType(name);
    ASSERT_NE(record, nullptr) << name;
    // CreateObject returns a bare pointer that the caller owns.
    std::unique_ptr<CCtrlBaseTag> object(record->CreateObject());
    ASSERT_NE(object, nullptr) << name;
    // Compares the name of the created object, so a class that was registered with the factory of
    // its base would be noticed.
    EXPECT_STREQ(object->GetDTIName(), name);
  }
  std::unique_ptr<CCtrlBaseTag> mark(CTagClass::FindType("CTypeMarkIlo")->CreateObject());
  EXPECT_TRUE(mark->IsKindOf(TAGCLASS(CImageBlock)));
}

TEST_F(DocumentTest, PushMsgNumbersParagraphsAndStacksThem) {
  EXPECT_STREQ(Push("first"), "first");
  EXPECT_STREQ(Push("second"), "second");
  ASSERT_EQ(doc.GetParagraphCount(), 2);
  EXPECT_EQ(doc.GetParagraphAt(0)->GetNumber(), 1u);
  EXPECT_EQ(doc.GetParagraphAt(1)->GetNumber(), 2u);
  // The first paragraph is one line of 16, so the second starts at 16 and both together are 32
  // high. The width is that of the view, not of the text.
  EXPECT_EQ(doc.GetParagraphAt(1)->GetAbsY(), 16);
  EXPECT_EQ(doc.GetHeight(), 32);
  EXPECT_EQ(doc.GetWidth(), 400);
}

TEST_F(DocumentTest, PushMsgWithoutTextInsertsNothing) {
  EXPECT_EQ(Push(nullptr), nullptr);
  EXPECT_EQ(doc.GetParagraphCount(), 0);
  // A refused push uses up no number, so the next paragraph would still be number 1.
  EXPECT_EQ(doc.GetParagraphCounter(), 0u);
  EXPECT_EQ(doc.InsertNewParagraph(nullptr), nullptr);
}

TEST_F(DocumentTest, PushMsgKeepsUserValuesAndAttributes) {
  const int pair[2] = {7, 9};
  doc.PushMsg(kPlainMsgKind, "x", 255, 5, pair, -1, 1);
  const CRichParagraph* paragraph = doc.GetParagraphAt(0);
  EXPECT_EQ(paragraph->GetUserData(0), 7);
  EXPECT_EQ(paragraph->GetUserData(1), 9);
  EXPECT_EQ(paragraph->GetAttributes(), 5);
  EXPECT_EQ(paragraph->GetKind(), kPlainMsgKind);
}

TEST_F(DocumentTest, ParagraphLimitDropsTheOldestAndTellsTheViewer) {
  doc.AttatchViewer(&viewer);
  doc.SetParagraphLimit(3);
  Push("one");
  Push("two#rline");  // two lines, 32 high
  Push("three");
  // Forgets the updates of the set-up pushes, so that exactly one remains for the push that
  // exceeds the limit.
  viewer.updates.clear();
  Push("four");
  ASSERT_EQ(doc.GetParagraphCount(), 3);
  EXPECT_EQ(doc.GetParagraphAt(0)->GetNumber(), 2u);
  EXPECT_EQ(doc.GetParagraphAt(2)->GetNumber(), 4u);
  // The remaining paragraphs move up by the height of the dropped one, so the first always starts
  // at 0.
  EXPECT_EQ(doc.GetParagraphAt(0)->GetAbsY(), 0);
  ASSERT_EQ(viewer.updates.size(), 1u);
  // 32 + 16 + 16 = 64 remain, and the dropped 'one' was 16 high.
  EXPECT_EQ(viewer.updates[0], std::make_pair(64, 16));
  viewer.updates.clear();
  Push("five");
  ASSERT_EQ(viewer.updates.size(), 1u);
  // Now the two-line paragraph drops out: 3 * 16 = 48 remain and 32 are gone.
  EXPECT_EQ(viewer.updates[0], std::make_pair(48, 32));
}

TEST_F(DocumentTest, DefaultLimitIs256) {
  for (int i = 0; i < 257; ++i) Push("line");
  EXPECT_EQ(doc.GetParagraphCount(), 256);
  EXPECT_EQ(doc.GetParagraphAt(0)->GetNumber(), 2u);
}

// A selection refers to paragraph numbers. As these start again at 1, a selection that survived
// Clear would point into unrelated new paragraphs.
TEST_F(DocumentTest, ClearRestartsNumbering) {
  Push("a");
  Push("b");
  doc.SetSelAnchor(1, 0, 0);
  doc.SetSelEnd(2, 1, 6);
  doc.Clear();
  EXPECT_EQ(doc.GetParagraphCount(), 0);
  EXPECT_FALSE(doc.HasSelection());
  Push("c");
  EXPECT_EQ(doc.GetParagraphAt(0)->GetNumber(), 1u);
}

// AddBufBlock takes ownership of a unique_ptr, but a bare pointer to a block with another parent
// is cloned, so that no block ends up with two owners.
TEST_F(DocumentTest, AddingABlockThatBelongsElsewhereAddsAClone) {
  CRichParagraph first;
  CRichParagraph second;
  first.AddPlantText("abc");
  auto* run = static_cast<CTextBlock*>(first.AddBufBlock(std::make_unique<CTextBlock>()));
  run->SetColorIndex(77);
  run->SetStartEnd(0, 3);
  CBlock* added = second.AddBufBlock(run);
  ASSERT_NE(added, nullptr);
  EXPECT_NE(added, run);
  EXPECT_EQ(added->GetParent(), &second);
  EXPECT_EQ(run->GetParent(), &first);
  EXPECT_EQ(first.GetBufBlocks().size(), 1u);
  EXPECT_EQ(static_cast<CTextBlock*>(added)->GetColorIndex(), 77);
  // The offsets are copied as they stand, even though the second paragraph has no text of its own.
  EXPECT_EQ(static_cast<CTextBlock*>(added)->GetEnd(), 3);
  // The cast selects the overload for bare pointers.
  EXPECT_EQ(second.AddBufBlock(static_cast<CBlock*>(nullptr)), nullptr);
}

TEST_F(DocumentTest, CloneCopiesWhatTheTargetCanHold) {
  CSaleItemBlock sale;
  sale.SetSaleId(42);
  sale.SetColorIndex(3);
  sale.MoveTo(5, 6);
  std::unique_ptr<CBlock> copy = sale.Clone();
  ASSERT_TRUE(copy->IsKindOf(TAGCLASS(CSaleItemBlock)));
  EXPECT_EQ(static_cast<CSaleItemBlock&>(*copy).GetSaleId(), 42u);
  EXPECT_EQ(static_cast<CSaleItemBlock&>(*copy).GetColorIndex(), 3);
  EXPECT_EQ(copy->GetX(), 5);
  // A text block copies nothing of its own into a plain picture.
  CImageBlock image;
  // OnClone fills an existing target: the position, which every block has, arrives as x 5, while
  // sale id and colour have no place in a picture block, whose number stays 0.
  sale.OnClone(&image);
  EXPECT_EQ(image.GetX(), 5);
  EXPECT_EQ(image.GetPicture(), 0);
}

// Text, viewer and view size are looked up through the parents. Without them the range 0 to 5 has
// nothing to measure, and each getter answers with 0 or null instead of failing.
TEST_F(DocumentTest, BlocksOutsideADocumentHaveNoViewOrText) {
  CTextBlock loose;
  loose.SetStartEnd(0, 5);
  EXPECT_EQ(loose.GetWidth(), 0);
  EXPECT_EQ(loose.GetHeight(), 0);
  EXPECT_EQ(loose.GetTextSource(), nullptr);
  EXPECT_EQ(loose.GetAttatchedViewer(), nullptr);
  EXPECT_EQ(loose.GetViewSize().cx, 0);
  CRichParagraph paragraph;
  paragraph.AddPlantText("abc");
  paragraph.Update();  // without a document: nothing laid out
  EXPECT_TRUE(paragraph.GetChildren().empty());
}

TEST_F(DocumentTest, ParagraphClearResetsKindAndText) {
  Push("hello");
  CRichParagraph* paragraph = doc.GetParagraphAt(0);
  paragraph->Clear();
  EXPECT_EQ(paragraph->GetKind(), kPlainMsgKind);
  EXPECT_EQ(paragraph->GetTextSize(), 0);
  EXPECT_TRUE(paragraph->GetBufBlocks().empty());
  EXPECT_TRUE(paragraph->GetChildren().empty());
  // Numbers given by a document start at 1, so 0 marks a paragraph without one.
  EXPECT_EQ(paragraph->GetNumber(), 0u);
  EXPECT_EQ(paragraph->AddPlantText(nullptr), 0);
}

// ---------------------------------------------------------------------------------------------
// Selection

TEST_F(DocumentTest, SelectionOrdersAnchorAndEnd) {
  // The document is empty here: the selection stores its points without looking up the paragraphs.
  doc.SetSelAnchor(3, 4, 10);
  EXPECT_FALSE(doc.HasSelection());
  doc.SetSelEnd(2, 9, 20);
  EXPECT_TRUE(doc.HasSelection());
  EXPECT_EQ(doc.GetSelStart().paragraph, 2);
  EXPECT_EQ(doc.GetSelStop().paragraph, 3);
  // The end now equals the anchor, and start and stop fall together at offset 4.
  doc.SetSelEnd(3, 4, 10);
  EXPECT_EQ(doc.GetSelStart().offset, 4);
  doc.ClearSelection();
  EXPECT_FALSE(doc.HasSelection());
}

TEST_F(DocumentTest, CopySelectionAcrossParagraphs) {
  Push("one");
  Push("two");
  Push("tail三");
  Push("全部");
  Push("头end");
  // Offsets count bytes: 2 skips 'ta' in the third paragraph, and in the fifth it covers the one
  // double-byte character. Paragraphs are joined with a line feed.
  doc.SetSelAnchor(3, 2, 0);
  EXPECT_EQ(doc.CopySelection(), nullptr) << "an anchor alone copies nothing";
  doc.SetSelEnd(5, 2, 0);
  EXPECT_STREQ(doc.CopySelection(), "il三\n全部\n头");
  // The same selection made backwards.
  doc.SetSelAnchor(5, 2, 0);
  doc.SetSelEnd(3, 2, 0);
  EXPECT_STREQ(doc.CopySelection(), "il三\n全部\n头");
}

TEST_F(DocumentTest, CopySelectionOf512BytesOrMoreCopiesNothing) {
  const std::string longText(511, 'a');
  Push(longText.c_str());
  doc.SetSelAnchor(1, 0, 0);
  doc.SetSelEnd(1, 511, 0);
  ASSERT_NE(doc.CopySelection(), nullptr);
  EXPECT_EQ(std::string(doc.CopySelection()).size(), 511u);
  Push("b");
  // The anchor stays and only the end moves: 511 bytes, the line feed and 'b' make 513, which is
  // over the limit, and nothing is copied rather than a shortened text.
  doc.SetSelEnd(2, 1, 0);
  EXPECT_EQ(doc.CopySelection(), nullptr);
}

// Each paragraph is 16 high, so y 5 and 8 hit the first and y 40 the third, which covers 32 to 47.
// Single-byte characters are 6 wide and double-byte ones 12.
TEST_F(DocumentTest, MouseSelectionCopiesTheGbkBytesBetweenThePoints) {
  Push("abcdef");
  Push("中间行");
  Push("中文字");
  // 'b' spans 6-12: the first character whose right edge reaches x 8.
  doc.SelParagraph(8, 5, kMouseSelAnchor);
  EXPECT_EQ(doc.GetSelStart().offset, 1);
  EXPECT_EQ(doc.GetSelStart().x, 6);
  // At x 12 in the third line the first character ends the selection after itself.
  doc.SelParagraph(12, 40, kMouseSelEnd);
  EXPECT_STREQ(doc.CopySelection(), "bcdef\n中间行\n中");
  // A middle character gives the end before itself.
  doc.SelParagraph(20, 40, kMouseSelEnd);
  EXPECT_STREQ(doc.CopySelection(), "bcdef\n中间行\n中文字") << "x 20 lies in the last character";
  doc.SelParagraph(4, 8, kMouseSelEnd);
  // Back in the first line, 'a' ends the selection after itself: on the anchor, nothing between.
  EXPECT_STREQ(doc.CopySelection(), "");
}

TEST_F(DocumentTest, ClicksAndRightClicksLeaveTheSelectionAlone) {
  Push("abcdef");
  EXPECT_TRUE(doc.SelParagraph(8, 5, kMouseClick));
  EXPECT_TRUE(doc.SelParagraph(8, 5, kMouseRightClick));
  EXPECT_FALSE(doc.HasSelection());
  EXPECT_TRUE(doc.SelParagraph(8, 500, kMouseSelAnchor)) << "a point below every paragraph is still answered";
}

TEST_F(DocumentTest, SizeViewClearsTheSelectionAndReportsTheHeight) {
  Push("abcdef");
  doc.AttatchViewer(&viewer);
  // Attaching a viewer reports the current height at once, so it needn't wait for the next push.
  EXPECT_EQ(viewer.updates.back(), std::make_pair(16, 0));
  // The points hold x positions of the current layout, which no longer fit once the text is
  // wrapped at another width.
  doc.SetSelAnchor(1, 0, 0);
  doc.SetSelEnd(1, 2, 12);
  doc.SizeView(24, 50);  // "abcd" / "ef"
  EXPECT_FALSE(doc.HasSelection());
  EXPECT_EQ(doc.GetHeight(), 32);
  EXPECT_EQ(viewer.updates.back(), std::make_pair(32, 0));
  doc.MoveView(0, 10);
  EXPECT_EQ(doc.GetViewUpLeft().y, 10);
  // Scroll position 10 plus the view height 50.
  EXPECT_EQ(doc.GetViewDownRight().y, 60);
  doc.AttatchViewer(nullptr);
  // Detaching the viewer sets the scroll position back to 0 but keeps the view size.
  EXPECT_EQ(doc.GetViewUpLeft().y, 0);
  EXPECT_EQ(doc.GetViewSize().cy, 50);
}

}  // namespace
