// Layout at the view width (double-byte characters, pictures, links, indents), picture sizes,
// drawing through the renderer with clipping, blinking and the selection highlight.
#include <string>
#include <vector>

#include "RichTextTestSupport.h"
#include "ui/richtext/LinkBlocks.h"

namespace {

using Strings = std::vector<std::string>;

class LayoutTest : public RichTextTest {
 protected:
  // Lays one chat text out at a width without channel marks (font 1: 6 pixels a byte).
  const CRichParagraph& Lay(const char* text, int width, int indent = 0) {
    doc.SetOption(indent);
    doc.SizeView(width, 100);
    doc.PushMsg(kPlainMsgKind, text, 255, 0, nullptr, -1, 1);
    return *doc.GetParagraphAt(doc.GetParagraphCount() - 1);
  }

  RecordingViewer viewer;  // at (100, 50); declared first: it outlives the document
  CTextContext doc;
};

TEST_F(LayoutTest, WrapsBetweenCharactersAtTheWidth) {
  struct Case {
    const char* text;
    int width;
    Strings pieces;
  };
  const Case cases[] = {
      // Double-byte characters are 12 wide and never split.
      {"中文字符串测试", 50, {"0,0,48,16:中文字符", "0,16,36,16:串测试"}},
      // A line filled exactly keeps its last character.
      {"中文字符串", 48, {"0,0,48,16:中文字符", "0,16,12,16:串"}},
      {"ab中", 20, {"0,0,12,16:ab", "0,16,12,16:中"}},
      // Breaks fall between characters, not at blanks.
      {"aaa bbb", 24, {"0,0,24,16:aaa ", "0,16,18,16:bbb"}},
      {"abcdefgh", 24, {"0,0,24,16:abcd", "0,16,24,16:efgh"}},
  };
  for (const Case& c : cases) {
    CTextContext fresh;
    fresh.SetOption(0);
    fresh.SizeView(c.width, 100);
    fresh.PushMsg(kPlainMsgKind, c.text, 255, 0, nullptr, -1, 1);
    EXPECT_EQ(Pieces(*fresh.GetParagraphAt(0)), c.pieces) << c.text;
  }
}

TEST_F(LayoutTest, FontTwoMeasuresWiderCharacters) {
  doc.SetOption(0);
  doc.SizeView(30, 100);
  doc.PushMsg(kPlainMsgKind, "中文字", 255, 0, nullptr, -1, 2);
  EXPECT_EQ(Pieces(*doc.GetParagraphAt(0)), (Strings{"0,0,28,16:中文", "0,16,14,16:字"}));
}

TEST_F(LayoutTest, LineBreakCodesInARowMakeOneBreak) {
  EXPECT_EQ(Pieces(Lay("ab#r#rcd", 100)), (Strings{"0,0,12,16:ab", "0,16,12,16:cd"}));
}

TEST_F(LayoutTest, BlocksOfALineSitOnItsBottom) {
  // Emoticon 1201 is 24 pixels high: the text beside it moves down by 8.
  EXPECT_EQ(Pieces(Lay("ab#1201cd", 200)), (Strings{"0,8,12,16:ab", "12,0,20,24:@1201", "32,8,12,16:cd"}));
}

TEST_F(LayoutTest, PicturesThatDoNotFitStartTheNextLine) {
  EXPECT_EQ(Pieces(Lay("abcd#301", 30)), (Strings{"0,0,24,16:abcd", "0,16,20,20:@301"}));
  // A picture wider than the line goes to the start of a line and overflows it.
  EXPECT_EQ(Pieces(Lay("#301", 10)), (Strings{"0,0,20,20:@301"}));
}

TEST_F(LayoutTest, CharacterWiderThanTheLineStandsAloneOnItsLine) {
  EXPECT_EQ(Pieces(Lay("中文a", 8)), (Strings{"0,0,12,16:中", "0,16,12,16:文", "0,32,6,16:a"}));
  // An indent beyond the width: every wrapped line still takes one character.
  EXPECT_EQ(Pieces(Lay("abc", 10, 16)), (Strings{"0,0,16,16:@0", "16,16,6,16:a", "16,32,6,16:b", "16,48,6,16:c"}));
}

TEST_F(LayoutTest, WrappedLinesStartAtTheChannelMarkIndent) {
  ChatAnswers().getChannelMark = [](int kind) { return kind == 12 ? 3001 : 0; };
  EXPECT_EQ(Pieces(Lay("abcdefgh", 40, 16)), (Strings{"0,0,16,16:@3001", "16,0,24,16:abcd", "16,16,24,16:efgh"}));
  // Without marks, wrapped lines start at 0.
  EXPECT_EQ(Pieces(Lay("abcdefgh", 24, 0)), (Strings{"0,0,24,16:abcd", "0,16,24,16:efgh"}));
}

TEST_F(LayoutTest, LinkTextWrapsLikeAnyRun) {
  const CRichParagraph& paragraph = Lay("go #pMaster#uthere#n#t!", 36);
  EXPECT_EQ(Pieces(paragraph), (Strings{"0,0,18,16:go ", "18,0,18,16:the", "0,16,12,16:re", "12,16,6,16:!"}));
  EXPECT_TRUE(paragraph.GetChildren()[1]->IsKindOf(TAGCLASS(CLinkNPCBlock)));
  EXPECT_TRUE(paragraph.GetChildren()[2]->IsKindOf(TAGCLASS(CLinkNPCBlock)));
}

TEST_F(LayoutTest, NewWidthLaysEveryParagraphOutAgain) {
  Lay("abcdefgh", 100);
  EXPECT_EQ(doc.GetHeight(), 16);
  doc.SizeView(24, 100);
  EXPECT_EQ(Pieces(*doc.GetParagraphAt(0)), (Strings{"0,0,24,16:abcd", "0,16,24,16:efgh"}));
  EXPECT_EQ(doc.GetHeight(), 32);
}

TEST_F(LayoutTest, PictureSizes) {
  renderer.pictures[{4, 305}] = {10, 8, 2, 3};
  struct Case {
    int package;  // 4 = emoticon block, 3 = channel mark
    int number;
    int picture;
    int width;
    int height;
  };
  const Case cases[] = {
      {4, 305, 305, 16, 16},    // 12 by 11 with its offsets, raised to 16
      {4, 301, 301, 20, 20},
      {4, 300, 2661, 16, 16},   // not an emoticon number: the missing picture of package 3
      {4, 324, 2661, 16, 16},
      {4, 1201, 1201, 20, 24},  // always 24 high
      {4, 0, 0, 16, 16},        // no picture: an empty square
      {3, 3152, 3152, 16, 16},
  };
  for (const Case& c : cases) {
    std::unique_ptr<CImageBlock> block = c.package == 4 ? std::make_unique<CImageBlock>() : std::make_unique<CTypeMark>();
    block->SetImage(c.number);
    EXPECT_EQ(block->GetPicture(), c.picture) << c.number;
    EXPECT_EQ(block->GetWidth(), c.width) << c.number;
    EXPECT_EQ(block->GetHeight(), c.height) << c.number;
  }
  renderer.missing = {{4, 502}};
  CImageBlock failed;
  failed.SetImage(502);
  EXPECT_EQ(failed.GetPicture(), 2661);
  EXPECT_EQ(failed.GetPackage(), 3);
  renderer.missing = {{4, 502}, {3, 2661}};
  CImageBlock lost;
  lost.SetImage(502);
  EXPECT_EQ(lost.GetWidth(), 0) << "the size stays when even the missing picture fails";
}

// ---------------------------------------------------------------------------------------------
// Drawing

class DrawTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    doc.AttatchViewer(&viewer);
  }
};

TEST_F(DrawTest, VisibleRunsAreDrawnAtTheViewerPosition) {
  Lay("abcd#rsecond", 100);
  doc.DrawMe();
  const auto texts = renderer.Of("text");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "abcd");
  EXPECT_EQ(texts[0].x, 100);
  EXPECT_EQ(texts[0].y, 54) << "the 12-pixel font sits on the bottom of the 16-pixel block";
  EXPECT_EQ(texts[0].colour, 0xFFFFFFFFu);
  EXPECT_EQ(texts[1].text, "second");
  EXPECT_EQ(texts[1].y, 70);
}

TEST_F(DrawTest, RunsCutAtTheSidesAreSkippedAndAtTheTopOrBottomDrawnInPart) {
  Lay("abcd#rabcdefghijklmnop#rthird", 100);
  auto draw = [&] {
    renderer.calls.clear();
    doc.DrawMe();
  };
  doc.MoveView(0, 10);
  draw();
  auto parts = renderer.Of("part");
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0].text, "abcd");
  EXPECT_EQ(parts[0].cut, 8) << "6 rows hidden below the gap of 4, plus 2";
  EXPECT_EQ(parts[0].y, 50);
  EXPECT_EQ(renderer.Of("text").size(), 2u);

  doc.SizeView(100, 20);  // the view keeps its top: rows 10 to 30
  draw();
  parts = renderer.Of("part");
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[1].text, "abcdefghijklmnop");
  EXPECT_EQ(parts[1].cut, -4) << "2 rows below the view, minus 2";
  EXPECT_TRUE(renderer.Of("text").empty());

  doc.MoveView(-10, 0);  // columns -10 to 90: the 96-pixel line is cut at the right
  draw();
  ASSERT_EQ(renderer.Of("text").size(), 1u);
  EXPECT_EQ(renderer.Of("text")[0].text, "abcd");
  EXPECT_TRUE(renderer.Of("part").empty());

  doc.MoveView(10, 0);  // every run is cut at the left
  draw();
  EXPECT_TRUE(renderer.calls.empty());
}

TEST_F(DrawTest, NothingIsDrawnWithoutAViewer) {
  Lay("abcd", 100);
  doc.AttatchViewer(nullptr);
  doc.SizeView(100, 100);
  doc.DrawMe();
  EXPECT_TRUE(renderer.calls.empty());
}

TEST_F(DrawTest, SelectionInsideOneRunIsHighlightedBetweenItsPoints) {
  Lay("abcdefgh", 100);
  doc.SelParagraph(8, 5, kMouseSelAnchor);   // before 'b', x 6
  doc.SelParagraph(26, 5, kMouseSelEnd);     // before 'f', the first middle character whose left edge reaches 26
  renderer.calls.clear();
  doc.DrawMe();
  const auto fills = renderer.Of("fill");
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].colour, 0xC0FF0000u);
  EXPECT_EQ(fills[0].rect.left, 106);
  EXPECT_EQ(fills[0].rect.right, 130);
  EXPECT_EQ(fills[0].rect.top, 50);
  EXPECT_EQ(fills[0].rect.bottom, 65);
  EXPECT_STREQ(doc.CopySelection(), "bcde");
}

TEST_F(DrawTest, SelectionSpanningRunsHighlightsEachPartAndSkipsTheRest) {
  Lay("aa#Rbb#ncc#rdd", 100);
  doc.SetSelAnchor(1, 3, 6);
  doc.SetSelEnd(1, 5, 6);
  renderer.calls.clear();
  doc.DrawMe();
  const auto fills = renderer.Of("fill");
  ASSERT_EQ(fills.size(), 2u) << "'bb' from its second byte, 'cc' up to its first byte";
  EXPECT_EQ(fills[0].rect.left, 118);
  EXPECT_EQ(fills[0].rect.right, 123);
  EXPECT_EQ(fills[1].rect.left, 124);
  EXPECT_EQ(fills[1].rect.right, 130);
  EXPECT_STREQ(doc.CopySelection(), "bc");
}

TEST_F(DrawTest, BlinkingTextDipsItsAlpha) {
  Lay("#bblink", 100);
  const struct {
    std::uint64_t tick;
    DWORD alpha;
  } cases[] = {{0, 0xFF}, {192, 79}, {96, 167}, {384, 0xFF}, {768 + 192, 79}};
  for (const auto& c : cases) {
    SetTick(c.tick);
    renderer.calls.clear();
    doc.DrawMe();
    ASSERT_EQ(renderer.Of("text").size(), 1u);
    EXPECT_EQ(renderer.Of("text")[0].colour >> 24, c.alpha) << c.tick;
  }
}

TEST_F(DrawTest, PicturesAreDrawnWholeOrCut) {
  renderer.pictures[{4, 301}] = {20, 20, 0, 0};
  Lay("#301", 100);
  doc.DrawMe();
  auto pictures = renderer.Of("picture");
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0].text, "301");
  EXPECT_EQ(pictures[0].x, 100);
  EXPECT_FALSE(pictures[0].hasSource);

  doc.MoveView(5, 4);
  renderer.calls.clear();
  doc.DrawMe();
  pictures = renderer.Of("picture");
  ASSERT_EQ(pictures.size(), 1u);
  ASSERT_TRUE(pictures[0].hasSource);
  EXPECT_EQ(pictures[0].x, 100);
  EXPECT_EQ(pictures[0].y, 50);
  EXPECT_EQ(pictures[0].rect.left, 5);
  EXPECT_EQ(pictures[0].rect.top, 4);

  renderer.loaded = false;
  renderer.calls.clear();
  doc.DrawMe();
  EXPECT_TRUE(renderer.Of("picture").empty()) << "a picture still loading is simply absent";
}

}  // namespace
