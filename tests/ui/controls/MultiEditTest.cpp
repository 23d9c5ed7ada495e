/*
 * Checks how a multi-line edit breaks bytes into lines, moves its caret over double-byte
 * characters, and handles selection, clipboard and limits. Make puts a focused edit under the
 * parent; Type, Key and CtrlKey send events through the root, which passes them to the focus.
 * Results are read from the text, the line spans, the caret, the clipboard and the notices
 * collected by the parent. Caret and selection values are byte offsets into the whole text, line
 * breaks included.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "ui/MultiEdit.h"

namespace {

class MultiEditTest : public ControlsTest {
 protected:
  // The edit sits at (10, 10), which the mouse tests add to their coordinates. It takes the focus,
  // without which Type and Key would not reach it.
  CCtrlMultiEdit* Make(int maxLength = 12288, int columns = 80, int visible = 20, bool editable = true) {
    auto* edit = new CCtrlMultiEdit(maxLength, columns, visible, editable);
    parent->AddControl(edit, -1);
    EXPECT_TRUE(edit->Create(parent, 0, 10, 10, 500, 330));
    edit->SetFocus();
    return edit;
  }
  void Type(const std::string& bytes) {
    // char may be signed; the cast keeps bytes above 127 from turning into negative codes.
    for (char c : bytes) root->Msg(kEvChar, static_cast<BYTE>(c), 0);
  }
  bool Key(BYTE key) { return root->Msg(kEvKeyDown, key, 0); }
  // Control is released again so that later keys in the same test count as plain ones.
  void CtrlKey(char key) {
    Hold(VK_CONTROL, true);
    Key(static_cast<BYTE>(key));
    Hold(VK_CONTROL, false);
  }
  // A line's end lies before its break, so CR LF is in none of the returned strings; "ab\r\n"
  // gives "ab" and an empty line.
  static std::vector<std::string> Lines(const CCtrlMultiEdit* edit) {
    std::vector<std::string> lines;
    for (int i = 0; i < edit->GetLineCount(); ++i) {
      const auto& line = edit->GetLine(i);
      lines.push_back(edit->m_strEdit.substr(line.start, line.end - line.start));
    }
    return lines;
  }
};

// Windows reports Enter as a key press and then as character 13. The pair must store one CR LF and
// send one notice.
TEST_F(MultiEditTest, EnterStoresCrLfAndNotifies) {
  CCtrlMultiEdit* edit = Make();
  Type("ab");
  Key(VK_RETURN);
  Type("\r");
  EXPECT_EQ(std::string(edit->GetText()), "ab\r\n");
  EXPECT_EQ(parent->Count(kNtEditEnter), 1);
  EXPECT_EQ(edit->GetLineCount(), 2);
  Key(VK_LEFT);  // passes CR LF at once
  EXPECT_EQ(edit->GetCaret(), 2);
  Key(VK_RIGHT);
  Key(VK_BACK);  // removes both bytes
  EXPECT_EQ(std::string(edit->GetText()), "ab");
  EXPECT_TRUE(edit->IsModified());
}

// The width is 80 bytes. After 79 letters a double-byte character would need bytes 80 and 81, so
// it moves down whole and the lines hold 79 and 3 bytes. Breaks and the escape byte end a line
// without counting in its length. The escape literal is written in two pieces because c and d
// would otherwise be read as further hex digits.
TEST_F(MultiEditTest, LinesBreakAtWidthAndNeverSplitACharacter) {
  CCtrlMultiEdit* edit = Make();
  const struct {
    const char* name;
    std::string text;
    std::vector<size_t> lengths;
  } cases[] = {
      {"81 single bytes", std::string(81, 'a'), {80, 1}},
      {"straddling character moves whole", std::string(79, 'a') + "中b", {79, 3}},
      {"double-byte characters filling the width exactly", "中文中文中文中文中文中文中文中文中文中文中文中文中文中文中文中文中文中文中文中文x",
       {80, 1}},
      {"line breaks", "ab\r\n\r\ncd", {2, 0, 2}},
      {"trailing break gives an empty last line", "ab\r\n", {2, 0}},
      {"lone CR at the end", "ab\r", {2, 0}},
      {"escape ends a line", std::string("ab\x1b" "cd"), {2, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    edit->SetText(c.text.c_str());
    std::vector<size_t> lengths;
    for (const std::string& line : Lines(edit)) lengths.push_back(line.size());
    EXPECT_EQ(lengths, c.lengths);
  }
}

// A two-byte character is wider than the single column but still gets a line of its own; a line
// that took nothing would never get through the text.
TEST_F(MultiEditTest, NarrowBoxKeepsOneCharacterPerLine) {
  CCtrlMultiEdit* edit = Make(100, 1, 5);
  edit->SetText("中文a");
  EXPECT_EQ(Lines(edit), (std::vector<std::string>{"中", "文", "a"}));
}

TEST_F(MultiEditTest, CaretAtTheEndOfAWrappedLineBelongsToTheNext) {
  CCtrlMultiEdit* edit = Make();
  edit->SetText(std::string(100, 'a').c_str());
  edit->SetCaret(80);
  EXPECT_EQ(edit->GetCaretLine(), 1);
  edit->SetCaret(79);
  EXPECT_EQ(edit->GetCaretLine(), 0);
}

// The lines start at 0, 10 and 14. From offset 5 the caret goes to 10 + 2 = 12, as the second line
// has only two bytes. The next step uses that 2 and not the former 5, giving 14 + 2 = 16.
TEST_F(MultiEditTest, UpAndDownKeepTheOffsetWithinTheLine) {
  CCtrlMultiEdit* edit = Make();
  edit->SetText("abcdefgh\r\nxy\r\n中文字");
  edit->SetCaret(5);
  Key(VK_DOWN);
  EXPECT_EQ(edit->GetCaret(), 12);  // end of the shorter line
  Key(VK_DOWN);
  EXPECT_EQ(edit->GetCaret(), 16);  // offset 2 on the third line
  edit->SetCaret(8);
  Key(VK_DOWN);
  Key(VK_DOWN);
  Key(VK_HOME);
  EXPECT_EQ(edit->GetCaret(), 14);
  Key(VK_UP);
  EXPECT_EQ(edit->GetCaret(), 10);
  Key(VK_END);
  EXPECT_EQ(edit->GetCaret(), 12);
}

TEST_F(MultiEditTest, CaretNeverStopsInsideACharacter) {
  CCtrlMultiEdit* edit = Make();
  edit->SetText("中a");
  std::vector<int> stops;
  for (int i = 0; i < 3; ++i) {
    Key(VK_RIGHT);
    stops.push_back(edit->GetCaret());
  }
  for (int i = 0; i < 3; ++i) {
    Key(VK_LEFT);
    stops.push_back(edit->GetCaret());
  }
  EXPECT_EQ(stops, (std::vector<int>{2, 3, 3, 2, 0, 0}));
  // The caret is back at 0, so Delete takes both bytes of the first character.
  Key(VK_DELETE);
  EXPECT_EQ(std::string(edit->GetText()), "a");
}

TEST_F(MultiEditTest, InitialTextVanishesAtTheFirstFocusOnly) {
  CCtrlMultiEdit* edit = Make();
  // Make has already focused the edit; the focus has to leave first so that it can be gained with
  // the initial text in place.
  parent->SetFocus();
  edit->SetInitText("请输入");
  edit->SetFocus();
  EXPECT_EQ(std::string(edit->GetText()), "");
  Type("x");
  parent->SetFocus();
  edit->SetFocus();
  EXPECT_EQ(std::string(edit->GetText()), "x");
}

// Selecting all and copying still work, while cut changes neither text nor clipboard. With four
// lines and two visible the last top line is 4 - 2 = 2, where five wheel notches stop.
TEST_F(MultiEditTest, ReadOnlyBoxOnlyScrollsAndCopies) {
  CCtrlMultiEdit* edit = Make(12288, 80, 2, false);
  edit->SetText("l1\r\nl2\r\nl3\r\nl4");
  SetClipboard("pasted");
  Type("x");
  CtrlKey('V');
  Key(VK_DELETE);
  Key(VK_BACK);
  CtrlKey('A');
  CtrlKey('X');
  EXPECT_EQ(std::string(edit->GetText()), "l1\r\nl2\r\nl3\r\nl4");
  EXPECT_EQ(GetClipboard(), "pasted");
  CtrlKey('C');
  EXPECT_EQ(GetClipboard(), "l1\r\nl2\r\nl3\r\nl4");
  edit->SetTopLine(0);
  edit->OnWheel(-120 * 5);  // towards the user: down, at most to the last page
  EXPECT_EQ(edit->GetTopLine(), 2);
  edit->OnWheel(120 * 9);
  EXPECT_EQ(edit->GetTopLine(), 0);
}

// The first paste gives 2 + 3 = 5 bytes and puts the caret behind it, at 1 + 3 = 4. The second
// would need 18 of 10 and is refused whole, not cut.
TEST_F(MultiEditTest, PasteInsertsAtTheCaretWithinTheLimit) {
  CCtrlMultiEdit* edit = Make(10);
  edit->SetText("ab");
  edit->SetCaret(1);
  SetClipboard("中x");
  CtrlKey('V');
  EXPECT_EQ(std::string(edit->GetText()), "a中xb");
  EXPECT_EQ(edit->GetCaret(), 4);
  SetClipboard("too long text");
  CtrlKey('V');
  EXPECT_EQ(std::string(edit->GetText()), "a中xb");
  // One flag per byte: 1 where a character starts, 0 on the second byte of the double-byte one.
  EXPECT_EQ(edit->GetStartFlags(), (std::vector<BYTE>{1, 1, 0, 1, 1}));
}

TEST_F(MultiEditTest, CopyOfMoreThan1024BytesIsRefused) {
  CCtrlMultiEdit* edit = Make();
  edit->SetText(std::string(1100, 'a').c_str());
  SetClipboard("old");
  CtrlKey('A');
  CtrlKey('C');
  EXPECT_EQ(GetClipboard(), "old");
  // Exactly 1024 bytes still pass; the limit is on the copied range, not on the text length.
  EXPECT_TRUE(edit->CopyToClipboard(0, 1024));
}

// Rows are 16 high and characters 6 wide. The second line starts at 8, so its third character is
// offset 10. Dragging to the right of the first line ends at that line's end, 6. The start stays
// where the button went down, so it may be greater than the end.
TEST_F(MultiEditTest, MouseSelectionAndDoubleClick) {
  CCtrlMultiEdit* edit = Make();
  edit->SetText("abcdef\r\nghij");
  // Row 1 (y 16..31), x 13: third character of "ghij" (12..18).
  root->Msg(kEvLButtonDown, MakeEventPos(10 + 13, 10 + 20), 0);
  EXPECT_EQ(edit->GetCaret(), 10);
  root->Msg(kEvMouseMove, MakeEventPos(10 + 300, 10 + 2), 0);
  root->Msg(kEvLButtonUp, MakeEventPos(10 + 300, 10 + 2), 0);
  EXPECT_EQ(edit->m_nSelStart, 10);
  EXPECT_EQ(edit->m_nSelEnd, 6);
  parent->notices.clear();
  root->Msg(kEvLButtonDClick, MakeEventPos(20, 10 + 25), 0);
  ASSERT_EQ(parent->Count(kEvLButtonDClick), 1);
  // The notice carries the y position inside the edit: 35 less its top of 10.
  EXPECT_EQ(parent->notices.back().first, 25u);
}

}  // namespace

namespace {

// The selection begins on the second byte of a character and crosses the wrap at 10. Twenty bytes
// in ten columns make two lines, and "ab" is the third.
TEST_F(MultiEditTest, DrawingWithoutAScreenKeepsTheState) {
  CCtrlMultiEdit* edit = Make(12288, 10, 2);
  edit->SetText("中文中文中文中文中文\r\nab");
  edit->m_nSelStart = 3;
  edit->m_nSelEnd = 12;
  edit->Draw();
  EXPECT_EQ(edit->m_nSelEnd, 12);
  EXPECT_EQ(edit->GetLineCount(), 3);
}

}  // namespace
