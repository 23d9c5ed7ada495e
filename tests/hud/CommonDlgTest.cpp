// The server's common dialog: reading its description (faults included), the answer's bytes,
// the buttons by flags, the time limit and its default button, the cascade and the choices.
#include <string>

#include "SmallWndFixture.h"
#include "hud/CommonDlgWnd.h"
#include "mainwnd/MainWnd.h"
#include "net/Tlv.h"
#include "platform/Win32.h"
#include "support/GameStageRig.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"

namespace hudtest {
namespace {

// Checks the server's dialog at three depths: the static helpers alone, a dialog opened under a
// recording test root, and the dialog on the game stage driven through the input queue. Item, Word
// and Dword build a description as a chain of type, length and data records, which reaches the
// code through Read, the fixture's Dialog or a server message. The byte layout of the answer is
// pinned once against literals, and later tests compare what was sent with BuildAnswer. Timed
// behaviour is driven by moving now_ forward and then drawing a frame.
std::string Item(WORD type, const std::string& data) {
  std::string item;
  TlvAppend(item, type, data.data(), data.size());
  return item;
}
// The count 2 is given so that zero bytes survive: Word(5) is the bytes 05 00, low byte first.
std::string Word(WORD value) { return std::string(reinterpret_cast<const char*>(&value), 2); }
std::string Dword(DWORD value) { return std::string(reinterpret_cast<const char*>(&value), 4); }

// The style starts from its defaults, so a field the bytes don't set shows its default to the
// caller.
CCommonDlgWnd::tagWndStyle Read(const std::string& bytes) {
  CCommonDlgWnd::tagWndStyle style;
  style.InitialData(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
  return style;
}

TEST(CommonDlgStyle, ReadsItemsAndStopsWhereTheDescriptionGoesWrong) {
  // The default button is 2 (Cancel) although the default flags show only OK; the time limit test
  // covers how such a mismatch is settled.
  const CCommonDlgWnd::tagWndStyle defaults;
  EXPECT_EQ(defaults.dwFlags, 0x01u);
  EXPECT_EQ(defaults.strText, "无标题");
  EXPECT_EQ(defaults.wDefButton, 2);

  // The choice text needs its explicit length 3, because a plain literal would end at the inner
  // zero and lose "b".
  const auto full = Read(Item(0, Dword(0x0B)) + Item(1, "hello") + Item(2, std::string("a\0b", 3)) +
                         Item(3, Word(1)) + Item(4, Word(5)) + Item(5, "echo"));
  EXPECT_EQ(full.dwFlags, 0x0Bu);
  EXPECT_EQ(full.strText, "hello");
  EXPECT_EQ(full.strChoice, std::string("a\0b", 3));
  EXPECT_EQ(full.wDefButton, 1);
  EXPECT_EQ(full.wTimeLimit, 5);
  EXPECT_EQ(full.strEcho, "echo");

  struct Case {
    const char* what;
    std::string bytes;
    std::string text;
    WORD limit;
  };
  // An item header is 4 bytes, type then length. An unknown type stops the reading, so "later" is
  // never reached; a header that promises 50 bytes with 5 following stops it as well. A number
  // that is too short is different: item 4 needs 2 bytes and has 1, so it is stepped over, the
  // limit stays 0 and "next" is still read.
  const Case cases[] = {
      {"an unknown type ends the reading", Item(9, "x") + Item(1, "later"), "无标题", 0},
      {"an item past the end is not read", Item(1, "ok") + Word(1) + Word(50) + "short", "ok", 0},
      {"fewer than 4 bytes left end it", Item(1, "ok") + "\x01", "ok", 0},
      {"a number item shorter than its width is skipped", Item(4, "\x07") + Item(1, "next"), "next", 0},
      {"an empty description keeps the defaults", "", "无标题", 0},
  };
  for (const Case& c : cases) {
    const auto style = Read(c.bytes);
    EXPECT_EQ(style.strText, c.text) << c.what;
    EXPECT_EQ(style.wTimeLimit, c.limit) << c.what;
  }
}

TEST(CommonDlgStyle, TheAnswerCarriesButtonEditAndEchoInOrder) {
  // The items come as 7 (button), 6 (edit text), 5 (echo): 6 + 7 + 6 = 19 bytes. The literal is
  // split before "ab" because those letters are hex digits and would be swallowed by the escape in
  // front of them.
  EXPECT_EQ(CCommonDlgWnd::BuildAnswer(1, std::string("xyz"), "ab"),
            std::string("\x07\x00\x02\x00\x01\x00\x06\x00\x03\x00xyz\x05\x00\x02\x00" "ab", 19));
  // Without an edit field item 6 is left out; item 5 is there even when empty.
  EXPECT_EQ(CCommonDlgWnd::BuildAnswer(2, std::nullopt, ""), std::string("\x07\x00\x02\x00\x02\x00\x05\x00\x00\x00", 10));
  // A long edit text is carried whole (the answer is built to its size).
  const std::string longText(3000, 'e');
  // The sum is the button item of 6 bytes, then a 4-byte header with 3000 bytes of text, then a
  // 4-byte header with the 2 bytes of echo.
  EXPECT_EQ(CCommonDlgWnd::BuildAnswer(1, longText, "ab").size(), 6u + 4u + 3000u + 4u + 2u);
}

TEST(CommonDlgStyle, TheCascadeWrapsIntoTheFreeSpaceAndNeverDividesByZero) {
  // The first argument is the last position and the second the free space. 100 moves on by 12 to
  // 112; 495 becomes 507, which is past 500 and wraps to 7. A free space of zero or less, as when
  // the dialog is no smaller than the screen, gives 0.
  EXPECT_EQ(CCommonDlgWnd::CascadeAxis(100, 500), 112);
  EXPECT_EQ(CCommonDlgWnd::CascadeAxis(495, 500), 7);
  EXPECT_EQ(CCommonDlgWnd::CascadeAxis(100, 0), 0);
  EXPECT_EQ(CCommonDlgWnd::CascadeAxis(100, -20), 0);
}

class CommonDlg : public SmallWndTest {
 protected:
  void SetUp() override {
    SmallWndTest::SetUp();
    // The cascade position is shared by all dialogs and outlives a test, so without the reset the
    // first dialog of a test would not stand in the centre.
    CCommonDlgWnd::ResetCascade();
  }
  // The record is a local and its data points into the caller's string, mostly a temporary, so
  // neither can be relied on once the caller's statement is over.
  CCommonDlgWnd* Dialog(const std::string& description, std::int32_t id = 77) {
    CommonDlgHandOver record;
    record.length = static_cast<int>(description.size());
    record.dialogId = id;
    record.data = reinterpret_cast<const BYTE*>(description.data());
    auto* dialog = static_cast<CCommonDlgWnd*>(CCommonDlgWnd::CreateWithParam(reinterpret_cast<std::uintptr_t>(&record)));
    return Open(dialog);
  }
};

TEST_F(CommonDlg, FlagsChooseButtonsFieldAndStyle) {
  struct Case {
    DWORD flags;
    bool ok;
    bool cancel;
    bool edit;
    int style;
  };
  // The flag bits add up: 1 is OK, 2 is Cancel, 4 an edit field and 8 a choice field. 0x0A is
  // therefore Cancel with a choice field, which GetEdit returns just as it does a plain edit.
  // Either kind of field changes the skin base from 44 to 45.
  for (const Case c : {Case{0, false, false, false, 44}, Case{1, true, false, false, 44}, Case{3, true, true, false, 44},
                       Case{5, true, false, true, 45}, Case{0x0A, false, true, true, 45}}) {
    // The dialogs of earlier cases stay open and the cascade moves each new one, so the checks
    // below use positions inside the dialog and not on the screen.
    CCommonDlgWnd* dialog = Dialog(Item(0, Dword(c.flags)));
    EXPECT_EQ(dialog->GetOkButton() != nullptr, c.ok) << c.flags;
    EXPECT_EQ(dialog->GetCancelButton() != nullptr, c.cancel) << c.flags;
    EXPECT_EQ(dialog->GetEdit() != nullptr, c.edit) << c.flags;
    EXPECT_EQ(dialog->GetSkinBase(), c.style) << c.flags;
    // The order can be compared only when both buttons exist, since the getters give null for a
    // missing one.
    if (c.ok && c.cancel) {
      EXPECT_LT(dialog->GetOkButton()->m_nX, dialog->GetCancelButton()->m_nX);
    }
    if (c.ok) {
      EXPECT_EQ(dialog->GetOkButton()->m_nY, c.edit ? 68 : 103);
    }
  }
}

TEST_F(CommonDlg, OkSendsTheTypedTextAndTheEchoThenCloses) {
  CCommonDlgWnd* dialog = Dialog(Item(0, Dword(5)) + Item(1, "name?") + Item(5, "ab"));
  ASSERT_NE(dialog->GetEdit(), nullptr);
  for (const char c : std::string("xyz")) dialog->GetEdit()->OnChar(static_cast<BYTE>(c));
  // The click goes in by screen coordinates, 5 pixels inside the button's corner, so the root has
  // to find the button by itself.
  root_->Click(dialog->GetOkButton()->m_nScreenX + 5, dialog->GetOkButton()->m_nScreenY + 5);
  const auto answers = Requests(2015);
  ASSERT_EQ(answers.size(), 1u);
  // The answer carries the dialog id from the hand-over record, here Dialog's default of 77, so
  // the server can tell which dialog it belongs to.
  EXPECT_EQ(answers[0].header.value, 77);
  EXPECT_EQ(answers[0].body, CCommonDlgWnd::BuildAnswer(1, std::string("xyz"), "ab"));
  const auto closes = RootCommands(kCmdCommonDlg);
  ASSERT_EQ(closes.size(), 1u);
  EXPECT_EQ(closes[0].second, CtrlParam(dialog));
  // A second press (the box is retired, not yet gone) answers nothing more.
  root_->ClickOn(dialog->GetOkButton());
  // Nothing was cleared since the first press, so a count of 1 means the second press added no
  // request.
  EXPECT_EQ(Requests(2015).size(), 1u);
}

TEST_F(CommonDlg, CancelByPointerAnswersCancelWithTheEchoThenCloses) {
  CCommonDlgWnd* dialog = Dialog(Item(0, Dword(3)) + Item(1, "sure?") + Item(5, "ab"));
  ASSERT_NE(dialog->GetCancelButton(), nullptr);
  root_->ClickOn(dialog->GetCancelButton());
  const auto answers = Requests(2015);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].header.value, 77);
  // Cancel still returns the echo. There is no edit field, so item 6 is missing from the answer.
  EXPECT_EQ(answers[0].body, CCommonDlgWnd::BuildAnswer(2, std::nullopt, "ab"));
  const auto closes = RootCommands(kCmdCommonDlg);
  ASSERT_EQ(closes.size(), 1u);
  EXPECT_EQ(closes[0].second, CtrlParam(dialog));
}

TEST_F(CommonDlg, TheNoSpaceFlagRefusesTypedSpaces) {
  // 0x40005 is OK and the edit field (5) with the no-space bit 0x40000 on top.
  CCommonDlgWnd* dialog = Dialog(Item(0, Dword(0x40005)));
  for (const char c : std::string("a b")) dialog->GetEdit()->OnChar(static_cast<BYTE>(c));
  EXPECT_STREQ(dialog->GetEdit()->GetText(), "ab");
}

TEST_F(CommonDlg, TheTimeLimitPressesTheDefaultButton) {
  struct Case {
    const char* what;
    DWORD flags;
    WORD defButton;
    int answered;  // 0: closed without an answer
  };
  // The default button is used only when the dialog has it; otherwise the one that exists is
  // pressed, and with neither the dialog just closes.
  for (const Case c : {Case{"no button closes without an answer", 0, 2, 0},
                       Case{"default 1 with only Cancel presses Cancel", 2, 1, 2},
                       Case{"default 1 with OK presses OK", 3, 1, 1},
                       Case{"default 2 with both presses Cancel", 3, 2, 2},
                       Case{"default 2 with only OK presses OK", 1, 2, 1}}) {
    // The checks below expect exact counts, so requests and commands left by the case before must
    // go first.
    requests_.clear();
    root_->commands.clear();
    CCommonDlgWnd* dialog = Dialog(Item(0, Dword(c.flags)) + Item(3, Word(c.defButton)) + Item(4, Word(5)));
    // The limit of 5 is in seconds. At 4999 ms the frame must do nothing, and 2 ms later, at 5001,
    // the next frame presses the button.
    now_ += 4999;
    DrawFrame();
    EXPECT_TRUE(Requests(2015).empty()) << c.what;
    now_ += 2;
    DrawFrame();
    const auto answers = Requests(2015);
    if (c.answered == 0) {
      EXPECT_TRUE(answers.empty()) << c.what;
    } else {
      ASSERT_EQ(answers.size(), 1u) << c.what;
      // Byte 4 is the low byte of the button number, just behind the 4-byte header of the first
      // item.
      EXPECT_EQ(static_cast<int>(answers[0].body[4]), c.answered) << c.what;
    }
    EXPECT_EQ(RootCommands(kCmdCommonDlg).size(), 1u) << c.what;
    // The root only records the close command here, so the test takes the dialog away itself
    // before the next case opens its own.
    root_->RemoveControl(reinterpret_cast<CControl**>(&dialog));
  }
}

TEST_F(CommonDlg, EachNewDialogStandsTwelvePixelsFurther) {
  CCommonDlgWnd* first = Dialog(Item(1, "one"));
  // After the reset the first dialog is centred on the 800-pixel screen; the 12-pixel step applies
  // from the second one on.
  EXPECT_EQ(first->m_nScreenX, (800 - first->m_nWidth) / 2);
  CCommonDlgWnd* second = Dialog(Item(1, "two"));
  EXPECT_EQ(second->m_nScreenX, first->m_nScreenX + 12);
  EXPECT_EQ(second->m_nScreenY, first->m_nScreenY + 12);
}

TEST_F(CommonDlg, AChoiceFieldShowsTheFirstChoiceAndOffersAll) {
  // The choices are separated by zero bytes, with none needed after the last: 4 + 6 + 4 = 14.
  // Flags 0x09 are OK and the choice field, without typing.
  CCommonDlgWnd* dialog = Dialog(Item(0, Dword(0x09)) + Item(2, std::string("red\0green\0blue", 14)));
  ASSERT_NE(dialog->GetEdit(), nullptr);
  EXPECT_STREQ(dialog->GetEdit()->GetText(), "red");
  // The choice list is static, so it is emptied before the fill to make the count of 3 come from
  // this dialog alone, and again at the end for later tests.
  CEditPoper::ClearChoice();
  dialog->Msg(kNtChoiceFill, 1, CtrlParam(dialog->GetEdit()));
  ASSERT_EQ(CEditPoper::GetChoices().size(), 3u);
  EXPECT_EQ(CEditPoper::GetChoices()[2].text, "blue");
  const auto opens = RootCommands(kCmdChoicePoper);
  ASSERT_FALSE(opens.empty());
  EXPECT_EQ(opens.back().first, 1);
  // Without the typing flag the choice field ignores keys.
  dialog->GetEdit()->OnChar('x');
  EXPECT_STREQ(dialog->GetEdit()->GetText(), "red");
  CEditPoper::ClearChoice();
}

TEST_F(CommonDlg, TheTextScrollsAfterFiveSecondsAndAClickStopsIt) {
  CCommonDlgWnd* dialog = Dialog(Item(1, "a long text"));
  now_ += 5001;
  DrawFrame();
  EXPECT_NE(dialog->GetScroll().flags & CScrollingText::kRunning, 0u);
  // The scroll started in the frame before, so 1280 ms count from there and bring the offset to
  // 10.
  now_ += 1280;
  DrawFrame();
  EXPECT_EQ(dialog->GetScroll().offset, 10);
  const RECT& text = dialog->GetTextRect();
  // The text rectangle is relative to the dialog, so the dialog's screen position is added to hit
  // it.
  root_->Click(dialog->m_nScreenX + text.left + 5, dialog->m_nScreenY + text.top + 5);
  EXPECT_EQ(dialog->GetScroll().flags & CScrollingText::kRunning, 0u);
  now_ += 1280;
  DrawFrame();
  EXPECT_EQ(dialog->GetScroll().offset, 10);
}

// The dialog as the server opens it on the game stage, its choice field reached by pointer and
// keys through the input queue.
class CommonDlgOnStage : public stagetest::GameStageRig {
 protected:
  CCommonDlgWnd* ChoiceDialog() {
    const DWORD flags = CCommonDlgWnd::kFlagOk | CCommonDlgWnd::kFlagCancel | CCommonDlgWnd::kFlagChoice;
    using Items = CCommonDlgWnd::tagWndStyle::ItemType;
    // The length 5 is two 2-byte characters and the zero between them, which holds for GBK; UTF-8
    // would need 7.
    Handle(2812, Item(Items::kFlags, Dword(flags)) + Item(Items::kChoice, std::string("一\0二", 5)), 31);
    FrameWithPicturesLoaded();
    return Find<CCommonDlgWnd>();
  }
  // Tells whether B acted as a hotkey, by looking for command 4360 with the word 2. The key is
  // really pressed, so if an edit has the focus, the letter lands in its text.
  bool BOpensTheBag() {
    stage_->commands.clear();
    PressKey('B');
    for (const auto& command : RootCommands(4360))
      if (command.first == 2) return true;
    return false;
  }
};

// Escape closes the open list, the field and the dialog kept, and the keys are the hotkeys'
// again; a choice picked by pointer does the same.
TEST_F(CommonDlgOnStage, EscapeClosesTheChoiceListAndLeavesTheHotkeysWorking) {
  CCommonDlgWnd* dialog = ChoiceDialog();
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(dialog->GetEdit(), nullptr);
  // A copy is taken, as the text behind GetText may change while the list is used.
  const std::string before = dialog->GetEdit()->GetText();
  ClickOn(dialog->GetEdit());
  Frame();
  CEditPoper* list = CEditPoper::s_pInstance;
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->m_bShow, 1) << "a click on the field opens its list";
  PressKey(VK_ESCAPE);
  Frame();
  EXPECT_EQ(list->m_bShow, 0) << "Escape closes the list";
  ASSERT_EQ(Find<CCommonDlgWnd>(), dialog) << "the dialog stays";
  EXPECT_EQ(dialog->GetEdit()->GetText(), before);
  EXPECT_TRUE(BOpensTheBag());

  ClickOn(dialog->GetEdit());
  Frame();
  ASSERT_EQ(list->m_bShow, 1);
  // One row height plus 3 pixels down from the list's top lies in the second row, which holds the
  // second choice.
  ClickAt(list->m_nScreenX + 10, list->m_nScreenY + CEditPoper::kRowHeight + 3);
  Frame();
  EXPECT_EQ(list->m_bShow, 0);
  EXPECT_STREQ(dialog->GetEdit()->GetText(), "二");
  EXPECT_TRUE(BOpensTheBag());
}

// A choice field that also takes typing keeps the keys while its list is open: the player
// clicks it and types, or picks a choice and, clicking it again, types after it; Escape closes
// the list and OK answers with the field's text.
TEST_F(CommonDlgOnStage, AChoiceFieldThatTakesTypingAnswersWithWhatThePlayerTyped) {
  const DWORD flags = CCommonDlgWnd::kFlagOk | CCommonDlgWnd::kFlagEdit | CCommonDlgWnd::kFlagChoice;
  using Items = CCommonDlgWnd::tagWndStyle::ItemType;
  Handle(2812, Item(Items::kFlags, Dword(flags)) + Item(Items::kChoice, std::string("一\0二", 5)), 33);
  FrameWithPicturesLoaded();
  CCommonDlgWnd* dialog = Find<CCommonDlgWnd>();
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(dialog->GetEdit(), nullptr);
  ClickOn(dialog->GetEdit());
  Frame();
  CEditPoper* list = CEditPoper::s_pInstance;
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->m_bShow, 1) << "a click on the field opens its list";
  const std::string first = dialog->GetEdit()->GetText();
  // The field starts with the first choice; "x7" is typed behind it and Backspace takes the 7
  // away, leaving the first choice and "x".
  TypeText(u8"x7");
  PressKey(VK_BACK);
  EXPECT_EQ(dialog->GetEdit()->GetText(), first + "x");
  EXPECT_EQ(list->m_bShow, 1) << "the list stays open while the player types";

  // The pick replaces the whole text, the typed "x" included.
  ClickAt(list->m_nScreenX + 10, list->m_nScreenY + CEditPoper::kRowHeight + 3);
  Frame();
  ASSERT_STREQ(dialog->GetEdit()->GetText(), "二");
  ClickOn(dialog->GetEdit());
  Frame();
  ASSERT_EQ(list->m_bShow, 1);
  TypeText(u8"9");
  PressKey(VK_ESCAPE);
  Frame();
  EXPECT_EQ(list->m_bShow, 0) << "Escape closes the list and keeps the field";
  EXPECT_STREQ(dialog->GetEdit()->GetText(), "二9");
  // Opening the dialog and the clicks before may have sent messages, so the record is emptied to
  // leave OK's answer alone in it.
  sent_.clear();
  ClickOn(dialog->GetOkButton());
  Frame();
  const std::vector<Sent> answers = SentOf(2015);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].header.value, 33);
  // The description had no echo item, so the answer ends with an empty item 5.
  EXPECT_EQ(answers[0].body, CCommonDlgWnd::BuildAnswer(1, std::string("二9"), ""));
}

// A dialog that captures the input keeps the focus: its edit takes what the player types,
// Backspace included, the hot keys stay quiet, and a click elsewhere leaves the keys with it.
TEST_F(CommonDlgOnStage, ACapturingDialogKeepsTheKeysForItsEdit) {
  const DWORD flags = CCommonDlgWnd::kFlagOk | CCommonDlgWnd::kFlagEdit | CCommonDlgWnd::kFlagCapture;
  Handle(2812, Item(CCommonDlgWnd::tagWndStyle::ItemType::kFlags, Dword(flags)), 32);
  FrameWithPicturesLoaded();
  CCommonDlgWnd* dialog = Find<CCommonDlgWnd>();
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(dialog->GetEdit(), nullptr);
  // No click on the edit comes first: the capturing dialog must have given it the focus when it
  // opened.
  TypeText(u8"ab");
  PressKey(VK_BACK);
  EXPECT_STREQ(dialog->GetEdit()->GetText(), "a");
  EXPECT_FALSE(BOpensTheBag());
  // The B pressed by the check above went into the edit, which turned "a" into "ab".
  EXPECT_STREQ(dialog->GetEdit()->GetText(), "ab");
  // The point lies 20 pixels left of the dialog, where a click could otherwise take the focus
  // away.
  ClickAt(dialog->m_nScreenX - 20, dialog->m_nScreenY + 10);
  Frame();
  TypeText(u8"c");
  EXPECT_STREQ(dialog->GetEdit()->GetText(), "abc");
}

}  // namespace
}  // namespace hudtest
