// The chat input line: item links as one unit, icon entry, history, the focus hold, commands to
// the root window, and the chat mark-up it sends (read back by a document).
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "RichTextTestSupport.h"
#include "support/DebugOutput.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GoodRecord.h"
#include "ui/controls/ControlsFixture.h"
#include "ui/richtext/LinkBlocks.h"
#include "ui/richtext/PanelEdit.h"

namespace {

// Drives the chat line with characters, keys and clock ticks and checks its text, caret, link
// markers, notices and tagged output. Characters and keys enter at the root window, so SetUp gives
// the line the focus before a test types. Each byte of the text has a marker: 0 for plain text,
// otherwise the number, counted from 1, of its entry in GetLinks. The hooks, the renderer and the
// clock are global state; TearDown resets them because the installed lambdas capture the fixture.
// The tagged-text tests pass the output on to a CTextContext to show that a document reads it back
// as meant.
class PanelEditTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    // The hooks are copied before any is replaced. Unlike RichTextTest, this fixture does not
    // empty them: only packRecords and alert are changed.
    savedRich_ = RichServices();
    SetRichRenderer(&renderer);
    tick = 1000;
    // The lambda reads tick anew at each call, so a test moves time forward by adding to tick.
    platform::SetTickSource([this] { return tick; });
    edit = new CPanelEdit();
    parent->AddControl(edit, -1);
    ASSERT_TRUE(edit->Create(parent, 1, -1, 0xFFFFFFFF, 2049, 10, 10, 300, 16));
    edit->SetFocus();
    sword.SetId(77);
    sword.SetName("sword");
    // Answers with a record pointer and a count: one record for package kind 1 while inBag is set,
    // otherwise null and 0. Clearing inBag therefore plays an item that has left its package.
    RichServices().packRecords = [this](int packKind) {
      return packKind == 1 && inBag ? std::make_pair(&sword, 1) : std::make_pair(static_cast<const CGoodRecord*>(nullptr), 0);
    };
    RichServices().alert = [this](const char* text) { alerts.push_back(text); };
  }
  void TearDown() override {
    RichServices() = savedRich_;
    SetRichRenderer(nullptr);
    platform::SetTickSource(nullptr);
    ControlsTest::TearDown();
  }
  void Type(const std::string& bytes) {
    // The cast to BYTE keeps bytes from 0x80 up from being sign-extended where char is signed.
    for (char c : bytes) root->Msg(kEvChar, static_cast<BYTE>(c), 0);
  }
  bool Key(BYTE key) { return root->Msg(kEvKeyDown, key, 0); }
  bool ShiftKey(BYTE key) {
    Hold(VK_SHIFT, true);
    // The result is kept in a local so that Shift is released before returning and does not leak
    // into later keys.
    const bool handled = Key(key);
    Hold(VK_SHIFT, false);
    return handled;
  }
  std::string Text() const { return edit->GetText(); }
  std::string Tagged(bool plain = false) {
    int length = 0;
    const char* text = edit->TranslateToTaggedText(&length, plain);
    // The string is built from the returned length, so a zero byte in the text would not cut it
    // short.
    return std::string(text, static_cast<std::size_t>(length));
  }
  int Commands(int code, WPARAM first) const {
    int n = 0;
    for (const Notice& command : root->commands) n += command.code == code && command.first == first ? 1 : 0;
    return n;
  }

  RecordingRenderer renderer;
  std::uint64_t tick = 0;
  CPanelEdit* edit = nullptr;
  CGoodRecord sword;
  bool inBag = true;
  std::vector<std::string> alerts;
  RichTextHooks savedRich_;
};

TEST_F(PanelEditTest, ItemLinkIsInsertedOnceAsOneUnit) {
  Type("look ");
  edit->PushItem(&sword, 1);
  Type(" here");
  EXPECT_EQ(Text(), "look [sword] here");
  // Five zeros for "look ", seven ones for "[sword]" with its brackets, five zeros for " here".
  const std::vector<BYTE> expected = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0};
  EXPECT_EQ(edit->GetMarkers(), expected);
  ASSERT_EQ(edit->GetLinks().size(), 1u);
  EXPECT_EQ(edit->GetLinks()[0].itemId, 77u);
  EXPECT_EQ(edit->GetLinks()[0].packKind, 1);

  edit->PushItem(&sword, 1);
  EXPECT_EQ(alerts, (std::vector<std::string>{"每次只能插入一条道具"}));
  EXPECT_EQ(Text(), "look [sword] here");
  // A record without an id and a null pointer are ignored without an alert, so the count stays at
  // the one from the refused second link.
  CGoodRecord empty;
  edit->PushItem(&empty, 1);
  edit->PushItem(nullptr, 1);
  EXPECT_EQ(alerts.size(), 1u);
}

TEST_F(PanelEditTest, BackspaceAndDeleteRemoveAWholeLink) {
  Type("a");
  edit->PushItem(&sword, 1);
  Type("b");
  Key(VK_LEFT);  // caret just after the link
  Key(VK_BACK);
  EXPECT_EQ(Text(), "ab");
  EXPECT_EQ(edit->GetMarkers(), (std::vector<BYTE>{0, 0}));
  EXPECT_EQ(edit->GetLinks().size(), 1u) << "the link's item stays; a later link gets the next number";

  edit->PushItem(&sword, 1);  // inserted at the caret, between a and b
  EXPECT_EQ(Text(), "a[sword]b");
  // The second link is accepted although GetLinks still has the first entry, so the limit of one
  // link does not count that list. The old entry keeps number 1 and the new marker is 2.
  EXPECT_EQ(edit->GetMarkers()[1], 2);
  Key(VK_HOME);
  Key(VK_RIGHT);  // caret just before the link
  Key(VK_DELETE);
  EXPECT_EQ(Text(), "ab");
  Key(VK_DELETE);
  EXPECT_EQ(Text(), "a") << "plain bytes go one character at a time";
}

// In "ab[sword]c" the link covers bytes 2 to 8, so the caret can stand at 2 or 9 but not between.
TEST_F(PanelEditTest, ArrowsJumpOverLinksAndClicksLandAtTheirStart) {
  Type("ab");
  edit->PushItem(&sword, 1);
  Type("c");
  Key(VK_HOME);
  Key(VK_RIGHT);
  Key(VK_RIGHT);
  EXPECT_EQ(edit->GetCaret(), 2);
  Key(VK_RIGHT);
  EXPECT_EQ(edit->GetCaret(), 9) << "past the link's last byte";
  Key(VK_LEFT);
  EXPECT_EQ(edit->GetCaret(), 2) << "back to the link's first byte";
  Hold(VK_SHIFT, true);
  Key(VK_RIGHT);
  Hold(VK_SHIFT, false);
  EXPECT_EQ(edit->GetSelStart(), 2);
  EXPECT_EQ(edit->GetSelEnd(), 9) << "Shift with an arrow selects the whole link";
  int pixel = 0;
  // With letters 6 pixels wide, x 32 falls on byte 5, inside the link. The position snaps back to
  // byte 2, and the pixel reported for it is 2 * 6 = 12.
  EXPECT_EQ(edit->GetPosCursor(6 * 5 + 2, 0, pixel), 2) << "a click on the link's fourth byte";
  EXPECT_EQ(pixel, 12);
  EXPECT_EQ(edit->GetPosCursor(1, 0, pixel), 0);
}

TEST_F(PanelEditTest, IconEntryModeTypesEmoticonCodes) {
  edit->SetIconMode(true);
  Type("7bB");
  // Each key becomes a pair of 0xFF and a code one above the key's value, counting 0 to 9 and then
  // the letters from 10 without regard to case: 7 gives 8, b and B give 12.
  EXPECT_EQ(Text(), std::string("\xFF\x08\xFF\x0C\xFF\x0C", 6));
  edit->SetIconMode(false);
  Type("x");
  EXPECT_EQ(Text().back(), 'x');
}

TEST_F(PanelEditTest, HistoryKeepsSentLinesAndRepeatsOnce) {
  Type("hello");
  Key(VK_RETURN);
  // Enter leaves the text in place, so the second press sends the same line again and the history
  // stores it twice.
  Key(VK_RETURN);
  EXPECT_EQ(edit->GetHistoryCount(), 2);
  EXPECT_EQ(parent->Count(kNtEditEnter), 2);
  edit->SetText("draft");
  EXPECT_TRUE(ShiftKey(VK_UP));
  EXPECT_EQ(Text(), "hello");
  EXPECT_EQ(edit->GetCaret(), 5);
  EXPECT_FALSE(Key(VK_UP)) << "without Shift the key is not taken";

  edit->SetText("second");
  Key(VK_RETURN);
  // Sending restarts the recall at the newest line: this first Up gives "second", although an Up
  // was already used before it.
  ShiftKey(VK_UP);
  EXPECT_EQ(Text(), "second");
  ShiftKey(VK_UP);
  EXPECT_EQ(Text(), "hello");
  // Down recalls the line as many places back as Up had reached, then steps forward.
  ShiftKey(VK_DOWN);
  // The history is now hello, hello, second. The two Ups reached two places back, so the first
  // Down shows that place again and the next one moves to one place back.
  EXPECT_EQ(Text(), "hello");
  ShiftKey(VK_DOWN);
  EXPECT_EQ(Text(), "second");

  edit->ClearText();
  Key(VK_RETURN);
  EXPECT_EQ(edit->GetHistoryCount(), 3) << "an empty line is not sent";
}

TEST_F(PanelEditTest, FocusIsHeldWhileTypingAndReleasedAfterThirtySeconds) {
  EXPECT_TRUE(edit->HasFocus());
  EXPECT_EQ(edit->m_dwStyle, static_cast<DWORD>(kStyleColorBack));
  tick += 20000;
  Type("a");
  // The key was typed at tick 21000 and it is now 41000: 40 seconds after the focus was taken, but
  // only 20 after the last key, so the line stays active.
  tick += 20000;
  edit->Draw();
  EXPECT_EQ(root->GetFocus(), edit);
  // At 51000 exactly 30 seconds have passed since the key. The release shows up in the Draw that
  // follows, which hands the root's focus to the parent.
  tick += 10000;
  edit->Draw();
  EXPECT_FALSE(edit->HasFocus());
  EXPECT_EQ(root->GetFocus(), parent);
  EXPECT_EQ(edit->m_dwStyle, static_cast<DWORD>(kStyleNoBack));
}

// HasFocus tells whether the line is active, not whether the root's focus is on it. While it is
// active, the next Draw takes the root's focus back; after Deactivate, Draw leaves the focus with
// the button.
TEST_F(PanelEditTest, ActiveLineTakesTheFocusBackFromOtherControls) {
  auto* button = new CControl();
  parent->AddControl(button, -1);
  button->Create(parent, 400, 10, 20, 20, kStyleNoBack, 0xFFFFFFFF, nullptr);
  button->SetFocus();
  EXPECT_TRUE(edit->HasFocus()) << "still active";
  edit->Draw();
  EXPECT_EQ(root->GetFocus(), edit);
  edit->Deactivate();
  EXPECT_FALSE(edit->HasFocus());
  button->SetFocus();
  edit->Draw();
  EXPECT_EQ(root->GetFocus(), button);
}

TEST_F(PanelEditTest, CommandsToTheRootWindow) {
  Type("/");
  EXPECT_EQ(Commands(CPanelEdit::kCmdPrivateNameList, 1), 1);
  Type("x");
  EXPECT_EQ(Commands(CPanelEdit::kCmdPrivateNameList, 0), 1);
  // The input-text command comes from the key's release. Type sends characters only, so the two
  // typed before this have not raised it and the count is exactly one.
  root->Msg(kEvKeyUp, 'X', 0);
  ASSERT_EQ(Commands(CPanelEdit::kCmdInputText, 0), 1);
  Key(VK_ESCAPE);
  EXPECT_EQ(Text(), "");
  EXPECT_EQ(Commands(CPanelEdit::kCmdPrivateNameList, 0), 2);
  EXPECT_EQ(parent->Count(kNtEditEscape), 1);
}

TEST_F(PanelEditTest, PrivateChannelStartsTheLineWithTheWhisperCommand) {
  auto client = std::make_unique<CClientData>();
  auto self = std::make_unique<CSelfData>();
  // The globals point at objects owned by this test, and they are set back to null at its end,
  // before the owners go out of scope.
  g_pClientData = client.get();
  g_pSelfData = self.get();
  client->m_talkMgr.SetCurChannel(CPanelEdit::kPrivateChannel);
  self->m_nameHistories[1].SetLastTarget("abc", 0, 0);
  Type("h");
  // The command and the last target's name are put in front only when the line was empty; the next
  // letter is simply appended. Without a remembered target only the slash is added.
  EXPECT_EQ(Text(), "/abc h");
  Type("i");
  EXPECT_EQ(Text(), "/abc hi");
  edit->ClearText();
  self->m_nameHistories[1].Clear();
  Type("h");
  EXPECT_EQ(Text(), "/h");
  edit->ClearText();
  client->m_talkMgr.SetCurChannel(0);
  Type("h");
  EXPECT_EQ(Text(), "h") << "other channels type as they are";
  g_pSelfData = nullptr;
  g_pClientData = nullptr;
}

// Ctrl+C copies the selection of the first chat pane that has one; without any, the line's own.
TEST_F(PanelEditTest, CopyTakesTheFirstChatPaneSelectionBeforeTheLines) {
  auto client = std::make_unique<CClientData>();
  g_pClientData = client.get();
  CTextContext* panes[] = {client->m_extraMsgMgr.GetChannel(2), client->m_extraMsgMgr.GetChannel(4)};
  for (CTextContext* pane : panes) {
    ASSERT_NE(pane, nullptr);
    pane->SizeView(400, 100);
  }
  panes[0]->PushMsg(kPlainMsgKind, "from the first pane", 255, 0, nullptr, -1, 1);
  panes[1]->PushMsg(kPlainMsgKind, "second", 255, 0, nullptr, -1, 1);
  // Bytes 5 up to 8 of "from the first pane" are "the".
  panes[0]->SetSelAnchor(1, 5, 0);
  panes[0]->SetSelEnd(1, 8, 0);
  panes[1]->SetSelAnchor(1, 0, 0);
  panes[1]->SetSelEnd(1, 6, 0);
  Type("typed");
  const auto ctrlKey = [this](char key) {
    Hold(VK_CONTROL, true);
    Key(static_cast<BYTE>(key));
    Hold(VK_CONTROL, false);
  };
  // Selects the whole input line first. The line thus has a selection throughout, and the panes
  // win by their order of precedence, not because the line has nothing to copy.
  ctrlKey('a');
  ctrlKey('c');
  EXPECT_EQ(GetClipboard(), "the");
  panes[0]->ClearSelection();
  ctrlKey('c');
  EXPECT_EQ(GetClipboard(), "second");
  panes[1]->ClearSelection();
  ctrlKey('c');
  EXPECT_EQ(GetClipboard(), "typed");
  g_pClientData = nullptr;
}

// Escape empties the link list as well as the markers, so numbering starts again at 1. Removing a
// link with Backspace keeps its entry, and the next link gets 2.
TEST_F(PanelEditTest, EscapeForgetsLinks) {
  edit->PushItem(&sword, 1);
  Key(VK_ESCAPE);
  EXPECT_TRUE(edit->GetMarkers().empty());
  EXPECT_TRUE(edit->GetLinks().empty());
  edit->PushItem(&sword, 1);
  EXPECT_EQ(edit->GetMarkers()[0], 1);
}

// ---------------------------------------------------------------------------------------------
// Tagged text

TEST_F(PanelEditTest, TaggedTextCarriesTheItemRecordThatADocumentReadsBack) {
  Type("look ");
  edit->PushItem(&sword, 1);
  Type(" here");
  const std::string tagged = Tagged();
  ASSERT_EQ(tagged.substr(0, 7), "look #I");
  // The byte after "look #I" holds the length of the encoded item record. Skipping these 8 bytes
  // and the record leads to "#i", where the visible link text begins.
  const std::size_t armour = static_cast<BYTE>(tagged[7]);
  EXPECT_EQ(tagged.substr(8 + armour), "#i[sword]#t here");

  CTextContext doc;
  doc.SetOption(0);
  doc.SizeView(400, 100);
  doc.PushMsg(kPlainMsgKind, tagged.c_str(), 255, 0, nullptr, -1, 1);
  const CRichParagraph& paragraph = *doc.GetParagraphAt(0);
  EXPECT_STREQ(paragraph.GetText(), "look [sword] here");
  EXPECT_EQ(Runs(paragraph), "CTextBlock[look ]CItemBlock[[sword]]CTextBlock[ here]");
  EXPECT_EQ(static_cast<const CItemBlock*>(TextRuns(paragraph)[1])->GetGood().Wire().id, 77u);

  EXPECT_EQ(Tagged(true), "look [sword]#t here") << "plain: no item data";
  // The record is looked up when the text is translated, not when the link is inserted, so the
  // link already in the line now goes out without item data.
  inBag = false;
  EXPECT_EQ(Tagged(), "look [sword]#t here") << "an item no longer in its package";

  // Before the items subsystem installs its pack table the link goes out as text, and the
  // missing hook is named once.
  RichServices().packRecords = nullptr;
  CapturedDebugOutput debug;
  EXPECT_EQ(Tagged(), "look [sword]#t here");
  EXPECT_EQ(Tagged(), "look [sword]#t here");
  EXPECT_EQ(CountOccurrences(debug.Take(), "hook richtext.packRecords is not set"), 1);
}

TEST_F(PanelEditTest, TypedHashMarksStayText) {
  Type("#R red #pNpc#u #I");
  const std::string tagged = Tagged();
  // Each typed '#' is doubled and the document turns the pair back into one character. Otherwise
  // "#R" or "#p" typed by a player would act as mark-up in the reader's chat.
  EXPECT_EQ(tagged, "##R red ##pNpc##u ##I");
  CTextContext doc;
  doc.SetOption(0);
  doc.SizeView(400, 100);
  doc.PushMsg(kPlainMsgKind, tagged.c_str(), 255, 0, nullptr, -1, 1);
  EXPECT_STREQ(doc.GetParagraphAt(0)->GetText(), "#R red #pNpc#u #I");
  // The matching text alone would not show that the marks did nothing, so each run must also have
  // no explicit colour and be a plain text block, not a link.
  for (const CTextBlock* run : TextRuns(*doc.GetParagraphAt(0))) {
    EXPECT_EQ(run->GetExplicitColor(), 0u);
    EXPECT_EQ(run->GetRuntimeClass(), TAGCLASS(CTextBlock));
  }
  // The second byte of an icon code may be '#' (code 35): the pair is copied as it is.
  edit->ClearText();
  edit->SetIconMode(true);
  Type("y");
  // Key y has the value 34 and so the code 35, which is '#'. Doubling it would put a third byte
  // into a two-byte icon code.
  EXPECT_EQ(Tagged(), std::string("\xFF#", 2));
}

}  // namespace
