// The tag mark-up, the XML mark-up and the help-answer document.
#include <string>
#include <vector>

#include "RichTextTestSupport.h"
#include "ui/richtext/XmlTextContext.h"

namespace {

// A run as "text:colour index,u(nderline),k(blink)".
std::vector<std::string> Styled(const CRichParagraph& paragraph) {
  // TextRuns leaves out runs whose start equals their end, so an entry here has at least one byte
  // before the colon. The suffixes go on in a fixed order, u before k, and expected strings must
  // follow it, as in "x:255,u,k".
  std::vector<std::string> out;
  for (const CTextBlock* run : TextRuns(paragraph)) {
    std::string text(paragraph.GetText() + run->GetStart(), static_cast<std::size_t>(run->GetEnd() - run->GetStart()));
    text += ":" + std::to_string(run->GetColorIndex());
    if (run->HasStyleBit(kStyleUnderline)) text += ",u";
    if (run->HasStyleBit(kStyleBlink)) text += ",k";
    out.push_back(text);
  }
  return out;
}

using Strings = std::vector<std::string>;

class TagMarkupTest : public RichTextTest {
 protected:
  CSimpleBuilder builder;
};

// The expected colours fit the tag's number minus 8, kept in one byte: 8 gives 0, 12 gives 4, 7
// wraps to 255 and the unknown letter's 5 gives 253. Closing an inner tag brings back the outer
// style, so c in "<C12 a<U1 b>c>d" is colour 4 again without the underline.
TEST_F(TagMarkupTest, TagsStyleTheTextTheyEnclose) {
  const struct {
    const char* text;
    Strings runs;
  } cases[] = {
      {"plain", {"plain:255"}},
      {"<U1 a>b", {"a:255,u", "b:255"}},
      {"<C8 x>", {"x:0"}},
      {"<C7 x>", {"x:255"}},
      {"X<C12 red>Y", {"X:255", "red:4", "Y:255"}},
      {"<C12 a<U1 b>c>d", {"a:4", "b:4,u", "c:4", "d:255"}},
      {"<K1 a b>", {"a b:255,k"}},
      {"<U0 a>", {"a:255"}},
      {"a>b", {"a:255", "b:255"}},
      // An unknown letter opens no tag: its value goes to the open tag and its '>' closes it.
      {"<C12 a<X5 b>c>d", {"a:4", "b:253", "c:4", "d:4"}},
      {"ab<", {"ab:255"}},
  };
  for (const auto& c : cases) {
    std::unique_ptr<CRichParagraph> paragraph = builder.ParseRawText(c.text);
    // Styled takes a reference, so a null result has to stop the test before the next line
    // dereferences it.
    ASSERT_NE(paragraph, nullptr) << c.text;
    EXPECT_EQ(Styled(*paragraph), c.runs) << c.text;
  }
}

// The back colour is held in one byte, so 300 is expected as 300 - 256 = 44.
TEST_F(TagMarkupTest, BackColourTag) {
  std::unique_ptr<CRichParagraph> paragraph = builder.ParseRawText("<B300 x>");
  EXPECT_EQ(TextRuns(*paragraph)[0]->GetBackIndex(), 300 & 0xFF);
}

// These cases compare through Runs, because Styled reads text runs only and would leave the
// pictures out. Text that follows the number inside the tag becomes a text run of its own behind
// the picture.
TEST_F(TagMarkupTest, ImageTags) {
  EXPECT_EQ(Runs(*builder.ParseRawText("<I305>")), "@305");
  EXPECT_EQ(Runs(*builder.ParseRawText("<I305 text>")), "@305CTextBlock[text]");
  EXPECT_EQ(Runs(*builder.ParseRawText("a<I301>b")), "CTextBlock[a]@301CTextBlock[b]");
}

TEST_F(TagMarkupTest, NullTextBuildsNothing) { EXPECT_EQ(builder.ParseRawText(nullptr), nullptr); }

// The first text ends with its underline tag still open. The same builder then parses the second
// text, which must start from the plain style.
TEST_F(TagMarkupTest, OpenTagsAreDroppedByTheNextParse) {
  EXPECT_EQ(Styled(*builder.ParseRawText("<U1 open")), (Strings{"open:255,u"}));
  EXPECT_EQ(Styled(*builder.ParseRawText("closed")), (Strings{"closed:255"}));
}

// ---------------------------------------------------------------------------------------------
// XML mark-up

class XmlMarkupTest : public RichTextTest {
 protected:
  // A failed build is turned into the single entry "null", so the tables can expect it like any
  // other result. In that case last keeps the listing of the previous build.
  std::vector<std::string> Build(const char* xml) {
    std::unique_ptr<CRichParagraph> paragraph = builder.BuildParagraph(xml);
    if (!paragraph) return {"null"};
    last = Runs(*paragraph);
    return Styled(*paragraph);
  }
  CRichTextBuilder builder;
  std::string last;
};

// Element and attribute names match in either case, but the value "on" does not switch the
// underline on, while "On" and "1" do. A nested Style inherits what it does not set: y keeps
// colour 4 and adds the underline, and z after it is back to colour 4 alone. Text inside an
// unknown element is dropped, and the text after that element is kept.
TEST_F(XmlMarkupTest, StyleElementsChangeTheTextTheyHold) {
  const struct {
    const char* xml;
    Strings runs;
  } cases[] = {
      {"<T>a<Style Color=\"249\" ULine=\"On\">b</Style>c</T>", {"a:255", "b:249,u", "c:255"}},
      {"<T><Style ULine=\"on\">x</Style></T>", {"x:255"}},
      {"<T><Style ULine=\"1\" Blink=\"On\">x</Style></T>", {"x:255,u,k"}},
      {"<T><Style>same</Style></T>", {"same:255"}},
      {"<T><style color=\"4\">x<Style ULine=\"1\">y</Style>z</style>w</T>", {"x:4", "y:4,u", "z:4", "w:255"}},
      {"<T><Other>lost</Other>kept</T>", {"kept:255"}},
      {"not xml", {"null"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Build(c.xml), c.runs) << c.xml;
}

// Numbers too large for their field lose their high bits: 10 is 8 + 2 and leaves font 2, 513 is
// 512 + 1 and leaves back colour 1.
TEST_F(XmlMarkupTest, FontAndBackUseTheirLowBits) {
  std::unique_ptr<CRichParagraph> paragraph = builder.BuildParagraph("<T><Style Font=\"10\" Back=\"513\">x</Style></T>");
  const CTextBlock* run = TextRuns(*paragraph)[0];
  EXPECT_EQ(run->GetFont(), 2);
  EXPECT_EQ(run->GetBackIndex(), 1);
  EXPECT_EQ(builder.GetStyleDepth(), 0) << "the builder keeps nothing between texts";
}

// An Image without an Id still adds a block, with picture number 0. The check reads last, since
// the strings Build returns hold text runs only.
TEST_F(XmlMarkupTest, ImageElements) {
  Build("<T>a<Image Id=\"305\"/><Image/>b</T>");
  EXPECT_EQ(last, "CTextBlock[a]@305@0CTextBlock[b]");
}

// Drives the builder by hand instead of through BuildParagraph. AddText needs a style to give the
// run, so the first call leaves the paragraph empty and the same call after SetBaseStyle adds one
// byte.
TEST_F(XmlMarkupTest, WithoutBaseStyleTextIsIgnored) {
  CRichParagraph paragraph;
  builder.SetTarget(&paragraph);
  builder.AddText("x");
  EXPECT_EQ(paragraph.GetTextSize(), 0);
  builder.SetBaseStyle(CTextBlock::GetDefaultBlock());
  builder.AddText("x");
  EXPECT_EQ(paragraph.GetTextSize(), 1);
  builder.PopStyle();
  EXPECT_EQ(builder.GetStyleDepth(), 1) << "the base style stays";
}

// Letters are 6 pixels wide here, so "ab" fills 12 pixels and the recoloured "cd" starts at x 12
// on the same line.
TEST_F(XmlMarkupTest, BuiltParagraphLaysOutInADocument) {
  CTextContext doc;
  doc.SizeView(200, 50);
  doc.InsertNewParagraph(builder.BuildParagraph("<T>ab<Style Color=\"1\">cd</Style></T>"));
  EXPECT_EQ(Pieces(*doc.GetParagraphAt(0)), (Strings{"0,0,12,16:ab", "12,0,12,16:cd"}));
}

// ---------------------------------------------------------------------------------------------
// Help answers

class HelpAnswerTest : public RichTextTest {
 protected:
  // The base SetUp has to run first: it replaces all service hooks with empty ones and would wipe
  // those set here. The base TearDown puts the saved hooks back, so these lambdas do not outlive
  // the fixture they capture.
  void SetUp() override {
    RichTextTest::SetUp();
    RichServices().helpServiceAvailable = [this] { return available; };
    RichServices().sendHelpQuestion = [this](const std::string& question, const std::string& index) {
      sent.push_back(question + "|" + index);
    };
    doc.SizeView(600, 300);
  }
  // "none" means the document does not hold exactly one paragraph, while an empty string means one
  // paragraph without visible content.
  std::string Shown() { return doc.GetParagraphCount() == 1 ? Runs(*doc.GetParagraphAt(0)) : "none"; }

  bool available = true;
  std::vector<std::string> sent;
  RecordingViewer viewer;  // declared first: it outlives the document
  CXmlTextContext doc;
};

// The hot question is listed before q1, although q1 precedes it in the XML; q1 and q2 keep their
// order. The line break that ends the answer text adds no empty line.
TEST_F(HelpAnswerTest, AnswerThenQuestionLinksInDocumentOrder) {
  doc.SetText(
      "<Answer><MasterAns><AnsDes>line1&#10;line2&#10;</AnsDes><UserLogIdx>77</UserLogIdx></MasterAns>"
      "<OtherAns><Question>q1</Question></OtherAns>"
      "<HotQuestion><Question>hot</Question></HotQuestion>"
      "<otherans><question>q2</question></otherans></Answer>");
  EXPECT_EQ(Shown(),
            "/CTextBlock[焦点问题]/CTextBlock[line1]/CTextBlock[line2]/CQuestionText[hot]/CQuestionText[q1]"
            "/CQuestionText[q2]//CTextBlock[如果您还有其他问题，请使用下面的青穹帮助查询！]");
  const CRichParagraph& paragraph = *doc.GetParagraphAt(0);
  // Line marks are not text runs, so the heading is run 0, the two answer lines are 1 and 2, and
  // the first link is 3.
  const auto runs = TextRuns(paragraph);
  const CTextBlock* link = runs[3];
  ASSERT_TRUE(link->IsKindOf(TAGCLASS(CQuestionText)));
  EXPECT_EQ(link->GetColorIndex(), 252);
  EXPECT_TRUE(link->HasStyleBit(kStyleUnderline));
  EXPECT_EQ(runs[1]->GetColorIndex(), 0);
  EXPECT_EQ(runs[1]->GetBackIndex(), kNoBackColor);
  EXPECT_EQ(GetHelpUserLogIdx(), "77");
}

// One question broken over two lines becomes two link blocks. Both carry the full text, so either
// one can send the whole question.
TEST_F(HelpAnswerTest, ContentStandsInForTheQuestionAndMultiLineQuestionsSendWhole) {
  available = false;
  doc.SetText("<A><HotQuestion><Content>how&#10;now</Content></HotQuestion></A>");
  EXPECT_EQ(Shown(), "/CQuestionText[how]/CQuestionText[now]");
  const auto runs = TextRuns(*doc.GetParagraphAt(0));
  EXPECT_EQ(static_cast<const CQuestionText*>(runs[0])->GetQuestion(), "how\nnow");
  EXPECT_EQ(static_cast<const CQuestionText*>(runs[1])->GetQuestion(), "how\nnow");
}

TEST_F(HelpAnswerTest, ClickingAQuestionSendsItWithTheLastLogIndex) {
  doc.AttatchViewer(&viewer);
  doc.SetText("<A><MasterAns><AnsDes>text</AnsDes><UserLogIdx>9</UserLogIdx></MasterAns>"
              "<OtherAns><Question>why</Question></OtherAns></A>");
  // Lines: heading, text, link, closing: the link is the third line.
  doc.SelParagraph(3, 40, kMouseClick);
  EXPECT_EQ(sent, (std::vector<std::string>{"why|9"}));
  // "why" is 18 pixels wide, so x 3 lies in its first letter and x 17 in its last. Anchor and end
  // events only select, which is why the count of sent questions stays at one.
  doc.SelParagraph(3, 40, kMouseSelAnchor);
  doc.SelParagraph(17, 40, kMouseSelEnd);
  EXPECT_STREQ(doc.CopySelection(), "why") << "a link still selects like text";
  EXPECT_EQ(sent.size(), 1u);
}

// Broken XML adds nothing of its own: with the service available the heading and the closing line
// remain, without it a single empty paragraph.
TEST_F(HelpAnswerTest, UnavailableServiceShowsNoFrameAndBadXmlShowsOnlyTheFrame) {
  available = false;
  doc.SetText("<A>just text</A>");
  EXPECT_EQ(Shown(), "/CTextBlock[just text]");
  available = true;
  doc.SetText("<broken");
  EXPECT_EQ(Shown(), "/CTextBlock[焦点问题]//CTextBlock[如果您还有其他问题，请使用下面的青穹帮助查询！]");
  available = false;
  doc.SetText("<broken");
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(doc.GetParagraphAt(0)->GetNumber(), 1u) << "every answer replaces the document";
}

}  // namespace
