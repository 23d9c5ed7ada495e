#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "ControlsFixture.h"
#include "support/HookOverride.h"
#include "ui/Edit.h"

namespace {

class EditTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    edit = new CCtrlEdit();
    parent->AddControl(edit, -1);
    ASSERT_TRUE(edit->Create(parent, 1, -1, 0xFFFFFFFF, 2049, 10, 10, 120, 16));
  }
  // Keys and characters go through the root window to the focused edit.
  void Type(const std::string& bytes) {
    for (char c : bytes) root->Msg(kEvChar, static_cast<BYTE>(c), 0);
  }
  bool Key(BYTE key) { return root->Msg(kEvKeyDown, key, 0); }
  bool CtrlKey(char key) {
    Hold(VK_CONTROL, true);
    const bool handled = Key(static_cast<BYTE>(key));
    Hold(VK_CONTROL, false);
    return handled;
  }
  std::string Text() const { return edit->GetText(); }

  CCtrlEdit* edit = nullptr;
};

TEST_F(EditTest, CreateTakesFocusAndTellsTheParent) {
  EXPECT_TRUE(edit->HasFocus());
  EXPECT_EQ(root->GetFocus(), edit);
  ASSERT_EQ(parent->Count(kNtEditFocus), 1);
  EXPECT_EQ(parent->notices[0].second, reinterpret_cast<LPARAM>(edit));
}

TEST_F(EditTest, TypingHonoursLimitsModesAndCharacterPairs) {
  struct Case {
    const char* name;
    int maxLen;
    bool numberOnly;
    bool password;
    std::string typed;
    std::string expected;
  };
  const Case cases[] = {
      {"ascii", 512, false, false, "abc", "abc"},
      {"gbk pair", 512, false, false, "中文", "中文"},
      {"control bytes and DEL refused", 512, false, false, std::string("a\r\tb\x7f", 5), "ab"},
      {"digits only", 512, true, false, "12a3", "123"},
      {"password refuses space", 512, false, true, "a b", "ab"},
      {"limit refuses the byte after the last", 3, false, false, "abcd", "abc"},
      {"lead byte never takes the last free byte", 3, false, false, "ab中", "ab"},
      {"pair fits in two free bytes", 3, false, false, "a中", "a中"},
      // A refused lead byte takes its second byte with it, even when that byte is ASCII.
      {"second byte of a refused lead is refused", 3, false, false, "ab\xD6\x40", "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    edit->ClearText();
    edit->SetMaxLen(c.maxLen);
    edit->SetNumberOnly(c.numberOnly);
    edit->SetPassword(c.password);
    Type(c.typed);
    EXPECT_EQ(Text(), c.expected);
    EXPECT_EQ(edit->GetClasses().size(), Text().size());
  }
}

TEST_F(EditTest, ByteClassesMarkPairsAndWidePairs) {
  Type("a中\xFF\x41");
  const std::vector<BYTE> expected = {0, 16, 17, 32, 33};
  EXPECT_EQ(edit->GetClasses(), expected);
  // 6 + 12 + 16 pixels.
  EXPECT_EQ(edit->GetCaretPixel(), 34);
}

TEST_F(EditTest, NumberValueTravelsWithNotifications) {
  edit->SetNumberOnly(true);
  parent->notices.clear();
  Type("42");
  Key(VK_RETURN);
  ASSERT_EQ(parent->Count(kNtEditChanged), 2);
  ASSERT_EQ(parent->notices.back().code, kNtEditEnter);
  EXPECT_EQ(parent->notices.back().first, 42u);
  EXPECT_EQ(edit->GetValue(), 42);
}

TEST_F(EditTest, LongDigitRunSaturatesTheValue) {
  edit->SetNumberOnly(true);
  Type(std::string(40, '9'));
  EXPECT_EQ(edit->GetValue(), INT_MAX);
}

TEST_F(EditTest, BackspaceAndDeleteRemoveWholeCharacters) {
  struct Case {
    const char* name;
    std::string text;
    int caretMoves;  // Left presses from the end
    BYTE key;
    std::string expected;
    int caret;
  };
  const Case cases[] = {
      {"backspace after gbk", "a中", 0, VK_BACK, "a", 1},
      {"backspace after ascii", "中a", 0, VK_BACK, "中", 2},
      {"backspace at start", "ab", 2, VK_BACK, "ab", 0},
      {"delete before gbk", "a中b", 2, VK_DELETE, "ab", 1},
      {"delete at end", "ab", 0, VK_DELETE, "ab", 2},
      {"backspace after wide pair", "x\xFF\x41", 0, VK_BACK, "x", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    edit->SetText(c.text.c_str());
    for (int i = 0; i < c.caretMoves; ++i) Key(VK_LEFT);
    parent->notices.clear();
    EXPECT_TRUE(Key(c.key));
    EXPECT_EQ(Text(), c.expected);
    EXPECT_EQ(edit->GetCaret(), c.caret);
    EXPECT_EQ(parent->Count(kNtEditChanged), 1);
  }
}

TEST_F(EditTest, CaretNeverStopsInsideACharacter) {
  edit->SetText("中a文");
  std::vector<int> stops;
  Key(VK_HOME);
  stops.push_back(edit->GetCaret());
  for (int i = 0; i < 4; ++i) {
    Key(VK_RIGHT);
    stops.push_back(edit->GetCaret());
  }
  for (int i = 0; i < 4; ++i) {
    Key(VK_LEFT);
    stops.push_back(edit->GetCaret());
  }
  const std::vector<int> expected = {0, 2, 3, 5, 5, 3, 2, 0, 0};
  EXPECT_EQ(stops, expected);
  Key(VK_END);
  EXPECT_EQ(edit->GetCaret(), 5);
}

TEST_F(EditTest, ShiftSelectionCopyAndDrop) {
  edit->SetText("abc");
  Hold(VK_SHIFT, true);
  Key(VK_LEFT);
  Hold(VK_SHIFT, false);
  EXPECT_EQ(edit->GetSelStart(), 3);
  EXPECT_EQ(edit->GetSelEnd(), 2);
  SetClipboard("old");
  CtrlKey('C');
  EXPECT_EQ(GetClipboard(), "c");
  Key(VK_LEFT);
  EXPECT_EQ(edit->GetSelStart(), edit->GetSelEnd());
  EXPECT_EQ(edit->GetCaret(), 1);
}

TEST_F(EditTest, ShiftSelectionOverGbkThenTypingReplacesIt) {
  edit->SetText("a中文");
  Key(VK_HOME);
  Key(VK_RIGHT);
  Hold(VK_SHIFT, true);
  Key(VK_RIGHT);
  Hold(VK_SHIFT, false);
  Type("x");
  EXPECT_EQ(Text(), "ax文");
}

TEST_F(EditTest, CutCopyAndSelectAll) {
  edit->SetText("hello");
  CtrlKey('a');
  CtrlKey('x');
  EXPECT_EQ(GetClipboard(), "hello");
  EXPECT_EQ(Text(), "");
  // Without a selection, cut deletes the character after the caret.
  edit->SetText("xy");
  Key(VK_HOME);
  parent->notices.clear();
  CtrlKey('X');
  EXPECT_EQ(Text(), "y");
  EXPECT_EQ(parent->Count(kNtEditChanged), 1);
  // The letter keys are consumed without Ctrl, and insert nothing themselves.
  EXPECT_TRUE(Key('C'));
  EXPECT_EQ(Text(), "y");
}

TEST_F(EditTest, PasswordModeKeepsTheClipboard) {
  edit->SetPassword(true);
  edit->SetText("secret");
  SetClipboard("old");
  CtrlKey('A');
  CtrlKey('C');
  CtrlKey('X');
  EXPECT_EQ(GetClipboard(), "old");
  EXPECT_EQ(Text(), "secret");
}

TEST_F(EditTest, PasteInsertsClipboardTextWithinLimits) {
  struct Case {
    const char* name;
    bool numberOnly;
    int maxLen;
    std::string clip;
    std::string expected;
  };
  const Case cases[] = {
      {"plain", false, 512, "ab中", "xab中"},
      {"digits", true, 512, "45", "45"},
      {"digit edit refuses other bytes", true, 512, "4 5", ""},
      {"too long for the limit", false, 4, "abcd", "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    edit->SetNumberOnly(c.numberOnly);
    edit->SetMaxLen(c.maxLen);
    edit->SetText(c.numberOnly ? "" : "x");
    SetClipboard(c.clip);
    CtrlKey('V');
    EXPECT_EQ(Text(), c.expected);
    EXPECT_EQ(edit->GetClasses().size(), Text().size());
  }
}

TEST_F(EditTest, PasteLongerThanTheScratchBufferIsCut) {
  edit->SetMaxLen(400000);
  SetClipboard(std::string(170000, 'a'));
  CtrlKey('V');
  EXPECT_EQ(Text().size(), 159775u);
}

TEST_F(EditTest, SetTextLongerThanTheLimitKeepsTheOldText) {
  edit->SetMaxLen(4);
  edit->SetText("abc");
  edit->SetText("abcde");
  EXPECT_EQ(Text(), "abc");
  edit->SetText(nullptr);
  EXPECT_EQ(Text(), "abc");
}

TEST_F(EditTest, EscapeClearsAndNotifies) {
  edit->SetText("abc");
  parent->notices.clear();
  Key(VK_ESCAPE);
  EXPECT_EQ(Text(), "");
  ASSERT_EQ(parent->Count(kNtEditEscape), 1);
  EXPECT_EQ(parent->notices.back().first, 0u);
}

TEST_F(EditTest, UnhandledKeysBubble) {
  EXPECT_FALSE(edit->OnKeyDown(0, VK_UP));
  EXPECT_FALSE(edit->OnKeyDown(0, VK_DOWN));
  EXPECT_FALSE(edit->OnKeyDown(0, VK_F1));
}

TEST_F(EditTest, TypingPastTheRightEdgeScrollsTheView) {
  edit->ReSize(30, 16);  // five single-byte characters
  Type("abcdefgh");
  EXPECT_EQ(edit->GetCaret(), 8);
  EXPECT_EQ(edit->GetViewEnd(), 8);
  EXPECT_EQ(edit->GetViewStart(), 3);
  EXPECT_EQ(edit->GetCaretPixel(), 30);
  Key(VK_HOME);
  EXPECT_EQ(edit->GetViewStart(), 0);
  EXPECT_EQ(edit->GetCaretPixel(), 0);
}

TEST_F(EditTest, ViewNeverStartsOrEndsInsideACharacter) {
  edit->ReSize(30, 16);
  Type("a中文字");  // 1 + 6 bytes, 6 + 36 pixels
  EXPECT_TRUE(edit->IsCharStart(edit->GetViewStart()));
  EXPECT_EQ(edit->GetViewStart(), 3);  // 文字 and a half-width gap: 24 pixels
  Key(VK_HOME);
  EXPECT_EQ(edit->GetViewEnd(), 5);  // a中文 is 30 pixels
}

TEST_F(EditTest, MouseSelectsOnCharacterBoundaries) {
  edit->SetText("a中b");
  // Screen x of the edit is 10; pixel 9 lies in the second half of 中 (6..18).
  root->Msg(kEvLButtonDown, MakeEventPos(10 + 14, 12), 0);
  EXPECT_EQ(edit->GetCaret(), 3);
  root->Msg(kEvMouseMove, MakeEventPos(10 + 2, 12), 0);
  root->Msg(kEvLButtonUp, MakeEventPos(10 + 2, 12), 0);
  EXPECT_EQ(edit->GetSelStart(), 3);
  EXPECT_EQ(edit->GetSelEnd(), 0);
  EXPECT_EQ(edit->m_bSelecting, 1);
  root->Msg(kEvLButtonDClick, MakeEventPos(12, 12), 0);
  EXPECT_EQ(edit->GetSelStart(), 0);
  EXPECT_EQ(edit->GetSelEnd(), 4);
}

}  // namespace

namespace {

TEST_F(EditTest, LosingTheFocusIsQueuedOnlyWhenAsked) {
  std::vector<int> queued;
  const HookOverride<void(int, WPARAM, LPARAM, CControl*)> frameMsgs(
      GetToolkitServices().pushFrameMsg, [&](int code, WPARAM first, LPARAM second, CControl* target) {
        queued.push_back(code);
        EXPECT_EQ(first, 0u);
        EXPECT_EQ(second, CtrlParam(edit));
        EXPECT_EQ(target, parent);
      });
  parent->SetFocus();
  EXPECT_TRUE(queued.empty());
  edit->m_bNotifyLostFocus = 1;
  edit->SetFocus();
  parent->SetFocus();
  EXPECT_EQ(queued, std::vector<int>{kNtEditKillFocus});
}

TEST_F(EditTest, DrawingWithoutAScreenChangesNothing) {
  edit->SetText("ab中");
  edit->m_dwLayout = kEditFrame | kEditAlignCenter;
  edit->OnSelectAll();
  edit->SetPassword(true);
  edit->Draw();
  EXPECT_EQ(edit->GetSelEnd(), 4);  // still focused: the selection stands
  parent->SetFocus();
  edit->Draw();
  EXPECT_EQ(edit->GetSelStart(), edit->GetSelEnd());
}

}  // namespace
