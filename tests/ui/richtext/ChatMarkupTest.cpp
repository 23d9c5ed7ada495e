// The chat '#' mark-up: codes, styles, links, speakers, message kinds and time stamps.
#include <cstring>
#include <string>

#include "RichTextTestSupport.h"
#include "support/HookOverride.h"
#include "gamedata/GameData.h"
#include "gamedata/TalkServices.h"
#include "gamedata/GoodRecord.h"
#include "ui/richtext/ChatItemLink.h"
#include "ui/richtext/LinkBlocks.h"

namespace {

// Pushes short '#' mark-up strings into a CTextContext and checks the blocks that PushMsg builds
// from them. Push appends one paragraph and returns it; the tests then compare the text form given
// by Runs or look at the single blocks given by TextRuns. One document serves a whole test, so
// paragraphs pile up and a table test always reads the newest one. The speaker tests add a parser
// hook to the same set-up, and further hooks for marks, statuses and options must be set before
// the push whose result they shape.
class ChatMarkupTest : public RichTextTest {
 protected:
  // Option 0 switches the channel marks off, so that no mark picture shows up in the expected
  // runs. At 6 pixels a byte the 1000-pixel view holds 166 bytes, which keeps the short texts on
  // one line.
  void SetUp() override {
    RichTextTest::SetUp();
    doc.SetOption(0);
    doc.SizeView(1000, 100);
  }
  // PushMsg appends at the end, so the last index is the new paragraph. The document owns it: the
  // reference holds only while the paragraph stays in the document.
  const CRichParagraph& Push(const std::string& text, int kind = kPlainMsgKind, BYTE colour = 255,
                             int attributes = 0, const int* pair = nullptr) {
    doc.PushMsg(kind, text.c_str(), colour, attributes, pair, -1, 1);
    return *doc.GetParagraphAt(doc.GetParagraphCount() - 1);
  }
  // The index counts text runs, and at() throws on a missing run instead of reading past the end.
  const CTextBlock& Run(const std::string& text, int index, int kind = kPlainMsgKind, int attributes = 0) {
    return *TextRuns(Push(text, kind, 255, attributes)).at(static_cast<std::size_t>(index));
  }

  CTextContext doc;
};

// A picture code takes at most four digits: '#12015' is picture 1201 followed by the text '5',
// while '#33335' gives the missing picture 2661 because 3333 is no emoticon. An unknown code loses
// its '#' and keeps its letter. After '#j' a byte gives the length of the number, so "\x03" is
// followed by three digits; a length of 9 with only two digits left yields nothing. The literal is
// split after "\x03" because the hex escape would otherwise swallow the digits.
TEST_F(ChatMarkupTest, CodesTurnIntoRunsPicturesAndBreaks) {
  const std::string forty(40, 'x');
  const struct {
    std::string text;
    // Expected blocks in order: class name with its text in brackets, '@' with a picture number,
    // '/' for a line break.
    std::string runs;
  } cases[] = {
      {"plain text", "CTextBlock[plain text]"},
      {"##", "CTextBlock[#]"},
      {"a#xb", "CTextBlock[a]CTextBlock[xb]"},
      {"#中", "CTextBlock[中]"},
      {"ab#", "CTextBlock[ab]"},
      {"#301x", "@301CTextBlock[x]"},
      {"#12015", "@1201CTextBlock[5]"},
      {"#12345", "@1234CTextBlock[5]"},
      {"#33335", "@2661CTextBlock[5]"},
      {"a#rb", "CTextBlock[a]/CTextBlock[b]"},
      {"a#i#mb", "CTextBlock[a]CTextBlock[b]"},
      {"#p" + forty, "CTextBlock[" + forty + "]"},
      {"#pName#uLook#n#t rest", "CLinkNPCBlock[Look]CTextBlock[ rest]"},
      {"#j\x03" "123[sale]#t!", "CSaleItemBlock[[sale]]CTextBlock[!]"},
      {"#j\x09" "12", ""},
      {"#I\x05!!!!![sword]#t!", "CTextBlock[!]"},
      {"#I", ""},
      {"a#Y#Db", "CTextBlock[a]CTextBlock[b]"},
  };
  for (const auto& c : cases) EXPECT_EQ(Runs(Push(c.text)), c.runs) << c.text;
}

// Each text has the form 'a#Rb#nc' and gives three runs, so the colour must start at 'b' and end
// before 'c'. The base index 77 shows that '#n' returns to the colour passed to PushMsg and not to
// a fixed default.
TEST_F(ChatMarkupTest, ColourCodesSetExplicitColoursUntilReset) {
  const struct {
    const char* code;
    // The alpha byte is FF throughout, so explicit black (FF000000) still differs from 0, which
    // means that no explicit colour is set.
    DWORD colour;
  } cases[] = {{"#R", 0xFFFF0000}, {"#G", 0xFF00FF00}, {"#L", 0xFF0000FF},
               {"#B", 0xFF00FFFF}, {"#K", 0xFF000000}, {"#W", 0xFFFFFFFF}};
  for (const auto& c : cases) {
    const std::string text = std::string("a") + c.code + "b#nc";
    const auto runs = TextRuns(Push(text, kPlainMsgKind, 77));
    // Stops the test here, since the next lines index three runs.
    ASSERT_EQ(runs.size(), 3u) << text;
    EXPECT_EQ(runs[0]->GetExplicitColor(), 0u);
    EXPECT_EQ(runs[1]->GetExplicitColor(), c.colour) << c.code;
    EXPECT_EQ(runs[2]->GetExplicitColor(), 0u) << "'#n' returns to the base style";
    EXPECT_EQ(runs[2]->GetColorIndex(), 77);
  }
}

// The four letters become four runs: 'a' underlined, 'b' after the second '#u', 'c' blinking, and
// 'd' after '#n' back in the base style, whose font 1 is the one Push passes.
TEST_F(ChatMarkupTest, StyleCodes) {
  const auto runs = TextRuns(Push("#ua#ub#bc#nd"));
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_TRUE(runs[0]->HasStyleBit(kStyleUnderline));
  EXPECT_FALSE(runs[1]->HasStyleBit(kStyleUnderline)) << "a second '#u' restores the state before the first";
  EXPECT_TRUE(runs[2]->HasStyleBit(kStyleBlink));
  EXPECT_FALSE(runs[3]->HasStyleBit(kStyleBlink));
  EXPECT_EQ(runs[3]->GetBackIndex(), kNoBackColor);
  EXPECT_EQ(runs[3]->GetFont(), 1);
}

// The same text is pushed twice and only the flag differs. While the flag is off the codes are
// still consumed without showing as text; they just have no effect.
TEST_F(ChatMarkupTest, ExtendedCodesOnlyWhileAllowed) {
  auto plain = TextRuns(Push("#Y#Dx"));
  EXPECT_EQ(plain[0]->GetExplicitColor(), 0u);
  EXPECT_FALSE(plain[0]->HasStyleBit(kStyleOutline));
  // A static member, so it also reaches the document that already exists, but only paragraphs
  // pushed from here on are parsed with it.
  CSimpleBuilder2::s_bAllowExtCodes = true;
  auto extended = TextRuns(Push("#Y#Dx"));
  EXPECT_EQ(extended[0]->GetExplicitColor(), 0xFFFFFF00u);
  EXPECT_TRUE(extended[0]->HasStyleBit(kStyleOutline));
}

// The name stands between '#p' and '#u', and the visible text runs from there to '#t'. Only the
// visible part enters the paragraph; the name is kept in the block.
TEST_F(ChatMarkupTest, NpcLinkHasItsOwnStyleAndLeavesTheRestPlain) {
  const auto& paragraph = Push("#pName#uLook#n#t rest");
  const auto runs = TextRuns(paragraph);
  ASSERT_EQ(runs.size(), 2u);
  ASSERT_TRUE(runs[0]->IsKindOf(TAGCLASS(CLinkNPCBlock)));
  EXPECT_EQ(static_cast<const CLinkNPCBlock*>(runs[0])->GetNpcName(), "Name");
  // The link brings its own colour index: the base colour of this push is 255.
  EXPECT_EQ(runs[0]->GetColorIndex(), 250);
  EXPECT_TRUE(runs[0]->HasStyleBit(kStyleUnderline));
  EXPECT_TRUE(runs[0]->HasStyleBit(kStyleOutline));
  EXPECT_EQ(runs[0]->GetBackIndex(), kNoBackColor);
  EXPECT_FALSE(runs[1]->HasStyleBit(kStyleUnderline));
  // Without '#n' the rest keeps the underline of the '#u' style.
  EXPECT_TRUE(TextRuns(Push("#pName#uLook#t rest"))[1]->HasStyleBit(kStyleUnderline));
}

// The length byte 4 covers ' -12', so the leading blank and the sign belong to the number and 'x'
// is left as the link text. Stored as a DWORD, -12 becomes 4294967284.
TEST_F(ChatMarkupTest, SaleLinkReadsItsIdAsADecimalNumber) {
  const auto runs = TextRuns(Push("#j\x04 -12x#t"));
  ASSERT_EQ(runs.size(), 1u);
  ASSERT_TRUE(runs[0]->IsKindOf(TAGCLASS(CSaleItemBlock)));
  EXPECT_EQ(static_cast<const CSaleItemBlock*>(runs[0])->GetSaleId(), static_cast<DWORD>(-12));
  EXPECT_TRUE(runs[0]->HasStyleBit(kStyleUnderline));
  // Unlike the NPC link, a sale link keeps the base colour of the line.
  EXPECT_EQ(runs[0]->GetColorIndex(), 255);
}

// The encoded record and the '#i...#t' text form one link: the record goes into the block, and
// only the bracketed name is shown.
TEST_F(ChatMarkupTest, ItemLinkCarriesTheRecordInItsQualityColour) {
  GoodWire wire{};
  wire.id = 4711;
  std::strcpy(wire.name, "长剑");
  wire.quality = 40;
  // The encoder receives a pointer without a length, so it has to point at a complete record.
  const BYTE* bytes = reinterpret_cast<const BYTE*>(&wire);
  const std::string text = "look " + EncodeChatItemData(bytes) + "#i[长剑]#t here";
  const auto& paragraph = Push(text);
  EXPECT_EQ(Runs(paragraph), "CTextBlock[look ]CItemBlock[[长剑]]CTextBlock[ here]");
  const auto* item = static_cast<const CItemBlock*>(TextRuns(paragraph)[1]);
  EXPECT_EQ(item->GetGood().Wire().id, 4711u);
  EXPECT_STREQ(item->GetGood().Wire().name, "长剑");
  // The palette entry for the quality gets its alpha forced to FF, which makes it a valid explicit
  // colour that can't be 0.
  EXPECT_EQ(item->GetExplicitColor(), RichPalette(NameColorOf(40)) | 0xFF000000u);
  // The laid-out clone keeps the record and its colour.
  const auto* placed = static_cast<const CItemBlock*>(paragraph.GetChildren()[1].get());
  EXPECT_EQ(placed->GetGood().Wire().id, 4711u);
  EXPECT_EQ(placed->GetExplicitColor(), item->GetExplicitColor());
}

// Encoded text starts with '#I' and a length byte, so the decoder is handed everything from offset
// 3. In the last case the length byte F0 claims 240 characters where only 10 follow.
TEST_F(ChatMarkupTest, ShortItemRecordsArePaddedAndDamagedOnesHideTheirText) {
  std::string record;
  // The temporary string lives until the end of this full expression, so its data is still valid
  // while the encoder reads it.
  const std::string armoured = EncodeChatItemData(reinterpret_cast<const BYTE*>(std::string(156, '\x01').data()));
  ASSERT_TRUE(DecodeChatItemData(armoured.data() + 3, armoured.size() - 3, record));
  EXPECT_EQ(record, std::string(156, '\x01'));
  EXPECT_FALSE(DecodeChatItemData("!!!!", 4, record));
  EXPECT_FALSE(DecodeChatItemData("", 0, record));
  // The length byte points past the end of the text: the data stops there.
  EXPECT_EQ(Runs(Push(std::string("#I\xF0") + armoured.substr(3, 10))), "");
}

// Of the 600 bytes before the break 512 stay, and 'b' makes 513. The break itself adds no byte to
// the text.
TEST_F(ChatMarkupTest, LongRunsKeepTheirFirst512Bytes) {
  const auto& paragraph = Push(std::string(600, 'a') + "#rb");
  EXPECT_EQ(paragraph.GetTextSize(), 513);
}

TEST_F(ChatMarkupTest, FontTwoAndBaseColour) {
  // Calls PushMsg directly because Push fixes the font, the last argument, at 1.
  doc.PushMsg(kPlainMsgKind, "x", 33, 0, nullptr, -1, 2);
  const auto runs = TextRuns(*doc.GetParagraphAt(0));
  EXPECT_EQ(runs[0]->GetFont(), 2);
  EXPECT_EQ(runs[0]->GetColorIndex(), 33);
}

// ---------------------------------------------------------------------------------------------
// Speakers, marks and message kinds

class ChatSpeakerTest : public ChatMarkupTest {
 protected:
  // The hook takes everything before the first colon as the speaker: 'tom: hi' gives 'tom', and a
  // text without a colon gives an empty name.
  void SetUp() override {
    ChatMarkupTest::SetUp();
    ChatAnswers().parseTalkName = [](const char* text, int) {
      const char* colon = std::strstr(text, ":");
      return colon ? std::string(text, static_cast<std::size_t>(colon - text)) : std::string();
    };
  }
};

TEST_F(ChatSpeakerTest, SpeakerBecomesANameBlock) {
  const auto& paragraph = Push("tom: hi");
  EXPECT_EQ(Runs(paragraph), "CNameBlock[tom]CTextBlock[: hi]");
  EXPECT_STREQ(paragraph.GetAddressor(), "tom");
  // The player's own lines keep the name as text.
  CGameData data;
  data.SetCharName("me");
  // The global points at a local object, so it is set back to null as soon as the paragraph has
  // been built and before the result is checked.
  g_pGameData = &data;
  const std::string own = Runs(Push("me: hi"));
  g_pGameData = nullptr;
  EXPECT_EQ(own, "CTextBlock[me: hi]");
}

// A name block covers bytes of the paragraph's own text, so a name that the text doesn't start
// with leaves the line as one plain run.
TEST_F(ChatSpeakerTest, ANameThatIsNotAtTheStartIsIgnored) {
  ChatAnswers().parseTalkName = [](const char*, int) { return std::string("somebody longer than the text"); };
  EXPECT_EQ(Runs(Push("short")), "CTextBlock[short]");
}

// For kind 7 the channel mark is 3000 + 7. The raw status 5 with relay 1 is translated to 5 * 10 +
// 1 = 51, and its picture is 2600 + 51 = 2651. The channel mark comes before the name and the
// status mark directly after it.
TEST_F(ChatSpeakerTest, ChannelAndStatusMarks) {
  doc.SetOption(16);
  ChatAnswers().getChannelMark = [](int kind) { return 3000 + kind; };
  // Has to be a named local: the override lasts as long as this object does.
  const HookOverride<bool(int)> messengerMarks(TalkServices().isStatusOn, [](int bit) { return bit == 4; });
  ChatAnswers().currentLine = [] { return RichChatLineInfo{5, 1, false}; };
  RichServices().translateStatus = [](DWORD status, const std::string&, int relay) { return status * 10 + relay; };
  RichServices().getStatusMarkPicture = [](DWORD status) { return static_cast<int>(2600 + status); };
  const auto& paragraph = Push("tom: hi", 7);
  EXPECT_EQ(Runs(paragraph), "@3007CNameBlock[tom]@2651CTextBlock[: hi]");
  EXPECT_EQ(paragraph.GetIndent(), 16);
  const auto* mark = static_cast<const CTypeMarkIlo*>(paragraph.GetBufBlocks()[2].get());
  ASSERT_TRUE(mark->IsKindOf(TAGCLASS(CTypeMarkIlo)));
  EXPECT_EQ(mark->GetStatus(), 51u);
  // Only the third value differs from the line above, and it suppresses the status mark.
  ChatAnswers().currentLine = [] { return RichChatLineInfo{5, 1, true}; };
  EXPECT_EQ(Runs(Push("tom: hi", 7)), "@3007CNameBlock[tom]CTextBlock[: hi]");
}

// The member picture 3152 goes in front of the channel mark. It disappears when the caller passes
// a pair, and also for kind 12, although the hook still knows 'tom'.
TEST_F(ChatSpeakerTest, MemberMarkOnlyWithoutACallerPair) {
  doc.SetOption(16);
  ChatAnswers().getChannelMark = [](int) { return 3001; };
  RichServices().findMessengerMember = [](const std::string& name, int, int) { return name == "tom"; };
  EXPECT_EQ(Runs(Push("tom: hi", 7)), "@3152@3001CNameBlock[tom]CTextBlock[: hi]");
  const int pair[2] = {1, 2};
  EXPECT_EQ(Runs(Push("tom: hi", 7, 255, 0, pair)), "@3001CNameBlock[tom]CTextBlock[: hi]");
  EXPECT_EQ(Runs(Push("tom: hi", 12)), "@3001CNameBlock[tom]CTextBlock[: hi]");
}

TEST_F(ChatSpeakerTest, KindRulesChooseColours) {
  RichServices().findLover = [](const std::string& name) { return name == "amy"; };
  const struct {
    const char* text;
    int kind;
    int attributes;
    // Run passes 255 as the base colour, so 255 here means that the name keeps the colour of the
    // line.
    BYTE colour;
    // For kind 15 the attributes 0 and 2 give colour 251 and 1 gives 255, so a non-zero value
    // alone doesn't decide the colour; the background stays 0 in all three.
    BYTE back;
  } cases[] = {
      {"GMbob: x", 3, 0, 255, 151},  {"gmbob: x", 7, 0, 255, 255}, {"bob: x", 7, 1, 95, 255},
      {"amy: x", 7, 1, 31, 255},     {"amy: x", 12, 0, 255, 255},  {"bob: x", 4, 0, 255, 0},
      {"bob: x", 15, 0, 251, 0},     {"bob: x", 15, 2, 251, 0},    {"bob: x", 15, 1, 255, 0},
  };
  for (const auto& c : cases) {
    const CTextBlock& name = Run(c.text, 0, c.kind, c.attributes);
    EXPECT_EQ(name.GetColorIndex(), c.colour) << c.text << " kind " << c.kind;
    EXPECT_EQ(name.GetBackIndex(), c.back) << c.text << " kind " << c.kind;
  }
}

TEST_F(ChatSpeakerTest, PrivateLinesEndWithATimeStampWhenAsked) {
  ChatAnswers().chatOptions = [] { return DWORD{1}; };
  // The clock is read before and after the push because the minute may change in between; either
  // value is accepted.
  SYSTEMTIME before{};
  GetLocalTime(&before);
  // '#R' is left open on purpose: the stamp is appended behind red text and must not take over its
  // colour.
  const auto& paragraph = Push("tom: hi#R!", 7, 44);
  SYSTEMTIME after{};
  GetLocalTime(&after);
  const auto runs = TextRuns(paragraph);
  const CTextBlock& stamp = *runs.back();
  // A run stores only offsets, so its text is cut out of the paragraph's buffer.
  const std::string text(paragraph.GetText() + stamp.GetStart(), static_cast<std::size_t>(stamp.GetEnd() - stamp.GetStart()));
  char expectedBefore[16];
  char expectedAfter[16];
  std::snprintf(expectedBefore, sizeof(expectedBefore), "[%02d:%02d]", before.wHour, before.wMinute);
  std::snprintf(expectedAfter, sizeof(expectedAfter), "[%02d:%02d]", after.wHour, after.wMinute);
  EXPECT_TRUE(text == expectedBefore || text == expectedAfter) << text;
  EXPECT_EQ(stamp.GetExplicitColor(), 0u) << "in the base style, not red";
  EXPECT_EQ(stamp.GetColorIndex(), 44);
  // The option is still on, but a line of kind 12 gets no stamp.
  EXPECT_EQ(Runs(Push("tom: hi", 12)), "CNameBlock[tom]CTextBlock[: hi]");
}

}  // namespace
