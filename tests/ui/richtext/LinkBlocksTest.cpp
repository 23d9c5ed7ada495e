// Chat link blocks reacting to the mouse: speaker names, status marks, item, sale and NPC links.
#include <cstring>
#include <string>
#include <vector>

#include "RichTextTestSupport.h"
#include "support/DebugOutput.h"
#include "support/HookOverride.h"
#include "gamedata/GoodRecord.h"
#include "gamedata/TalkServices.h"
#include "ui/MainWin.h"
#include "ui/controls/ControlsFixture.h"
#include "ui/richtext/ChatItemLink.h"
#include "ui/richtext/LinkBlocks.h"
#include "ui/richtext/XmlTextContext.h"

namespace {

// Sends mouse operations to laid-out chat lines and checks what the block under the point sets
// off. SelParagraph finds the block by position; the block then calls a service hook or sends a
// command to the root window, or leaves the operation to the selection. Hooks write into events or
// local vectors, and the root window records its commands and pointer state, so both the effects
// and their order can be compared. The delay between repeated link actions depends on the tick and
// on static times, which is why every test starts from the same tick with those times reset.
class LinkBlocksTest : public RichTextTest {
 protected:
  // The last action and walk times are static and outlive a test; without the reset, a click in
  // one test could suppress the first click of the next.
  void SetUp() override {
    RichTextTest::SetUp();
    CSaleItemBlock::ResetLastAction();
    CLinkNPCBlock::ResetLastWalk();
    SetTick(100000);
    ChatAnswers().parseTalkName = [](const char* text, int) {
      const char* colon = std::strstr(text, ":");
      return colon ? std::string(text, static_cast<std::size_t>(colon - text)) : std::string();
    };
    doc.SetOption(0);
    doc.SizeView(400, 100);
    doc.AttatchViewer(&viewer);
    // Blocks reach the root window through this global, so it must be set before the first mouse
    // operation.
    g_pControl = &root;
  }
  void TearDown() override {
    // The root window is a member and goes away with the fixture, so the global is cleared first.
    g_pControl = nullptr;
    RichTextTest::TearDown();
  }
  void Push(const std::string& text, int kind = kPlainMsgKind, int attributes = 0, const int* pair = nullptr) {
    doc.PushMsg(kind, text.c_str(), 255, attributes, pair, -1, 1);
  }

  CRecordingRoot root;      // the root window: whisper messages and the pointer
  RecordingViewer viewer;  // declared first: it outlives the document
  CTextContext doc;
  std::vector<std::string> events;
};

TEST_F(LinkBlocksTest, LeftClickOnANameStartsAWhisper) {
  const int pair[2] = {11, 22};
  RichServices().setClickedNameValues = [&](int a, int b) { events.push_back("values " + std::to_string(a) + "," + std::to_string(b)); };
  ChatAnswers().setPrivateName = [&](const std::string& name) {
    events.push_back("private " + name);
    return true;
  };
  Push("tom: hi", 7, 1, pair);
  // The name covers x 0 to 18, three bytes of 6 pixels, so 5 hits it and 30 further down hits the
  // text behind it.
  doc.SelParagraph(5, 5, kMouseClick);
  // The order counts: the pair given to PushMsg is handed over before the private name is set.
  EXPECT_EQ(events, (std::vector<std::string>{"values 11,22", "private tom"}));
  ASSERT_EQ(root.commands.size(), 1u);
  EXPECT_EQ(root.commands[0].code, 2055);
  EXPECT_EQ(root.commands[0].first, 1u) << "the kind's messenger flag";
  events.clear();
  doc.SelParagraph(30, 5, kMouseClick);  // on the text after the name
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(root.commands.size(), 1u);
}

// Both lines carry the same attributes, so the flag comes from the kind alone: 1 for kind 7 and 0
// for kind 12. The y positions 5 and 20 pick the first and the second line.
TEST_F(LinkBlocksTest, RightClickOnANameOpensTheMessengerMenuWithTheKindsFlag) {
  IRichTextViewer* seen = nullptr;
  RichServices().messengerContextMenu = [&](const std::string& name, int, int, int flag, IRichTextViewer* v) {
    events.push_back(name + " " + std::to_string(flag));
    seen = v;
  };
  Push("tom: hi", 7, 1);
  Push("ann: hi", 12, 1);
  doc.SelParagraph(5, 5, kMouseRightClick);
  doc.SelParagraph(5, 20, kMouseRightClick);
  EXPECT_EQ(events, (std::vector<std::string>{"tom 1", "ann 0"}));
  EXPECT_EQ(seen, &viewer);
}

// A name reacts to clicks only and leaves drags to the selection. The text is 7 * 6 = 42 wide, so
// x 40 lies in its last character and the end falls behind it.
TEST_F(LinkBlocksTest, DraggingOverANameSelectsIt) {
  Push("tom: hi");
  doc.SelParagraph(1, 5, kMouseSelAnchor);
  doc.SelParagraph(40, 5, kMouseSelEnd);
  EXPECT_STREQ(doc.CopySelection(), "tom: hi");
}

TEST_F(LinkBlocksTest, NameWithALeadingIconCodeDropsItsThreeBytes) {
  CRichParagraph paragraph;
  paragraph.AddPlantText("\xFF\x05" "xbob");
  auto* name = static_cast<CNameBlock*>(paragraph.AddBufBlock(std::make_unique<CNameBlock>()));
  // The range covers all six bytes, and GetAddressor skips the first three of them, leaving 'bob'.
  name->SetStartEnd(0, 6);
  EXPECT_STREQ(name->GetAddressor(), "bob");
  name->SetStartEnd(0, 0);
  EXPECT_EQ(name->GetAddressor(), nullptr);
  const std::string longName(64, 'n');
  paragraph.AddPlantText(longName.c_str());
  // The new text is appended behind the first six bytes, so 6 to 70 is exactly the 64-byte name;
  // one byte less is the longest name accepted.
  name->SetStartEnd(6, 70);
  EXPECT_EQ(name->GetAddressor(), nullptr) << "64 bytes is too long";
  name->SetStartEnd(6, 69);
  EXPECT_EQ(std::string(name->GetAddressor()), std::string(63, 'n'));
}

TEST_F(LinkBlocksTest, StatusMarkOpensTheNameStatusMenuOnlyWithASpeaker) {
  const HookOverride<bool(int)> marksShown(TalkServices().isStatusOn, [](int) { return true; });
  ChatAnswers().currentLine = [] { return RichChatLineInfo{3, 0, false}; };
  // The first value tells the buttons apart: 0 for a left click, 1 for a right click.
  RichServices().nameStatusMenu = [&](int kind, const std::string& name, int, int, DWORD status, IRichTextViewer*) {
    events.push_back(std::to_string(kind) + " " + name + " " + std::to_string(status));
    return true;
  };
  Push("tom: hi");
  // The mark sits after the 18-pixel name, 16 wide.
  doc.SelParagraph(25, 5, kMouseClick);
  doc.SelParagraph(25, 5, kMouseRightClick);
  EXPECT_EQ(events, (std::vector<std::string>{"0 tom 3", "1 tom 3"}));
  // A mark in a line without a speaker does nothing.
  CTypeMarkIlo loose;
  // False means that the mark didn't take the operation.
  EXPECT_FALSE(loose.OnMouseOperation(1, 1, kMouseClick));
}

TEST_F(LinkBlocksTest, ItemLinkOpensItsPropertiesForEveryOperationInside) {
  GoodWire wire{};
  wire.id = 99;
  std::strcpy(wire.name, "sword");
  std::vector<DWORD> shown;
  RichServices().showItemProperties = [&](const CGoodRecord& record) { shown.push_back(record.Wire().id); };
  Push("a " + EncodeChatItemData(reinterpret_cast<const BYTE*>(&wire)) + "#i[sword]#t");
  // x 1 lies in front of the link, which covers 12 to 54, so the anchor is set normally and opens
  // nothing. The drag end and the click at x 20 each open the properties, which makes two entries.
  doc.SelParagraph(1, 5, kMouseSelAnchor);
  doc.SelParagraph(20, 5, kMouseSelEnd);  // dragged across the link
  doc.SelParagraph(20, 5, kMouseClick);
  EXPECT_EQ(shown, (std::vector<DWORD>{99, 99}));
  EXPECT_EQ(doc.CopySelection(), nullptr) << "the link took the drag: no selection end was set";
}

TEST_F(LinkBlocksTest, SaleLinkTakesEveryOperationInside) {
  Push("#j\x03" "258[sale]#t");
  EXPECT_TRUE(doc.GetParagraphAt(0) != nullptr);
  const CBlock* sale = TextRuns(*doc.GetParagraphAt(0))[0];
  ASSERT_TRUE(sale->IsKindOf(TAGCLASS(CSaleItemBlock)));
  EXPECT_EQ(static_cast<const CSaleItemBlock*>(sale)->GetSaleId(), 258u);
  // All three operations fall inside the link, so not even the anchor reaches the selection.
  doc.SelParagraph(5, 5, kMouseSelAnchor);
  doc.SelParagraph(5, 5, kMouseClick);
  SetTick(100500);
  doc.SelParagraph(5, 5, kMouseRightClick);
  EXPECT_EQ(doc.CopySelection(), nullptr) << "the link took the operations: nothing was selected";
}

// The link text starts after 'go ' at x 18, so x 24 is inside it. The walk at tick 100000 blocks
// the click at 100500, and the one at 101600 walks again.
TEST_F(LinkBlocksTest, NpcLinkWalksOnceForTwoQuickClicksAndSetsThePointer) {
  std::vector<std::string> walks;
  RichServices().walkToNpc = [&](const std::string& name) { walks.push_back(name); };
  Push("go #p老人#uthere#n#t now");
  doc.SelParagraph(24, 5, kMouseClick);
  SetTick(100500);
  doc.SelParagraph(24, 5, kMouseClick);
  EXPECT_EQ(walks, (std::vector<std::string>{"老人"}));
  SetTick(101600);
  doc.SelParagraph(24, 5, kMouseClick);
  EXPECT_EQ(walks.size(), 2u);
  // Cleared before each move, so that the value read afterwards comes from that move and isn't
  // left over.
  root.ClearCursorKind();
  doc.SelParagraph(24, 5, kMouseSelEnd);
  EXPECT_EQ(root.TipCode(), CLinkNPCBlock::kLinkCursorKind);
  root.ClearCursorKind();
  doc.SelParagraph(2, 5, kMouseSelEnd);
  EXPECT_EQ(root.TipCode(), CLinkNPCBlock::kLinkCursorKind) << "outside the link the pointer is reset";
  // The missing owner tells this reset apart from the pointer set by the link itself.
  EXPECT_EQ(root.TipOwner(), nullptr);
}

// Neither menu, walk nor question hook is set here. Each link has to cope with that and name its
// hook in the debug output a single time, however often it is used.
TEST_F(LinkBlocksTest, LinksWhoseSubsystemIsMissingNameTheirHookOnce) {
  const HookOverride<bool(int)> marksShown(TalkServices().isStatusOn, [](int) { return true; });
  ChatAnswers().currentLine = [] { return RichChatLineInfo{3, 0, false}; };
  Push("tom: hi");
  Push("#j\x03" "258[sale]#t");
  Push("#p老人#uthere#n#t");
  CQuestionText question;
  question.SetQuestion("怎么升级？");
  CapturedDebugOutput debug;
  // If the second round came within the repeat delay, the links would ignore it and a count of one
  // would prove nothing.
  for (std::uint64_t tick : {100000u, 102000u}) {  // two rounds, past the links' repeat delay
    SetTick(tick);
    doc.SelParagraph(5, 5, kMouseRightClick);  // the speaker's name: messenger menu
    // The y positions 5, 20 and 35 pick the three lines in the order they were pushed.
    doc.SelParagraph(25, 5, kMouseClick);      // status mark: name-status menu
    doc.SelParagraph(5, 20, kMouseClick);      // sale link
    doc.SelParagraph(5, 35, kMouseClick);      // NPC link
    // The click counts as handled even though the question can't be sent.
    EXPECT_TRUE(question.OnClick());
  }
  const std::string output = debug.Take();
  for (const char* hook : {"richtext.messengerContextMenu", "richtext.nameStatusMenu", "richtext.walkToNpc",
                           "richtext.sendHelpQuestion"}) {
    EXPECT_EQ(CountOccurrences(output, std::string("hook ") + hook + " is not set"), 1) << hook << "\n" << output;
  }
}

}  // namespace
