// The server's prompt windows drawn headless: the input window's prompt and answer, the
// hand-in window's answer built from its complete rows and the items it gives back, and the
// partner names both offer in the drop-down of their name inputs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "PromptArt.h"
#include "QuestsFixture.h"
#include "quests/EditPopWnd.h"
#include "quests/SendItemWnd.h"
#include "social/LoverData.h"
#include "support/GameStageRig.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/MultiEdit.h"

using namespace std::string_literals;

namespace {

// A partner-data field {u16 index, u16 length, value}.
std::string Field(WORD index, const std::string& value) {
  // Four header bytes come before the value: the index at offset 0 and the length at offset 2.
  // Field(0, "Ann") is seven bytes, with 3 as its length.
  std::string field(4, '\0');
  const WORD length = static_cast<WORD>(value.size());
  std::memcpy(field.data(), &index, 2);
  std::memcpy(field.data() + 2, &length, 2);
  return field + value;
}

// Partner data is global and is emptied around each test. The NPC id is set before any window
// opens, because the input window answers the NPC that was current at its opening.
class PromptWndsTest : public queststest::QuestWindowsTest {
 protected:
  static constexpr std::int32_t kNpc = 4242;
  void SetUp() override {
    QuestWindowsTest::SetUp();
    g_LoverDataMgr.Clear();
    Menu().SetNpcId(kNpc);
  }
  void TearDown() override {
    g_LoverDataMgr.Clear();
    QuestWindowsTest::TearDown();
  }
  // Partner slots Ann, Cy and Bo; Cy has no partner record.
  static void ThreePartnerNames() {
    // The s suffix keeps the zero bytes between the three slot names; as a plain C string the
    // value would end after Ann. The index 0 fields are the records, the player's own first, then
    // Ann and Bo.
    const std::string body = Field(0, "Me") + Field(0, "Ann") + Field(0, "Bo") + Field(5, "Ann\0Cy\0Bo"s);
    g_LoverDataMgr.InitialData(reinterpret_cast<const BYTE*>(body.data()), body.size());
  }
  std::vector<itemstest::Command> Commands(int code) const {
    std::vector<itemstest::Command> out;
    for (const itemstest::Command& c : root_->commands)
      if (c.code == code) out.push_back(c);
    return out;
  }
  // The choices are held statically by the drop-down class, not by a window, so they show the
  // latest fill whichever window made it.
  static std::vector<std::string> Choices() {
    std::vector<std::string> texts;
    for (const CEditPoper::Choice& choice : CEditPoper::GetChoices()) texts.push_back(choice.text);
    return texts;
  }
  // The drop-down the window asked the root to open, for the edit that wants it.
  std::vector<std::string> DropDownOf(CControl* window, CChoiceEdit* edit) {
    // Older commands are dropped so that the single drop-down command expected below can only come
    // from this request.
    root_->commands.clear();
    window->Msg(kNtChoiceFill, 1, CtrlParam(edit));
    const std::vector<itemstest::Command> opened = Commands(kCmdChoicePoper);
    EXPECT_EQ(opened.size(), 1u);
    // The size is checked again because the expectation above does not stop the function, and
    // opened[0] needs an element.
    if (opened.size() == 1) {
      EXPECT_EQ(opened[0].second, CtrlParam(edit));
    }
    return Choices();
  }
};

TEST_F(PromptWndsTest, TheInputWindowAnswersTheNpcThatAsked) {
  auto* pop = Open<CEditPopWnd>();
  EXPECT_EQ(pop->m_nWidth, datakit::skins::kMsgBoxWidth) << "the input window wears the input box skin";
  EXPECT_EQ(pop->GetInput()->GetMaxLen(), CCtrlEdit::kDefaultMaxLen);
  // The length counts bytes, and each of these characters takes two, so 6 shows the first three of
  // the five.
  pop->SetTipText(6, "请输入名字");
  EXPECT_STREQ(pop->GetPrompt()->GetText(), "请输入") << "only the given length is shown";
  DrawFrame();

  Menu().SetNpcId(7);  // another dialogue opens meanwhile
  pop->GetInput()->SetText("晴岚");
  Click(pop, pop->GetOkButton());
  const std::vector<itemstest::Request> sent = Sent(26769);
  ASSERT_EQ(sent.size(), 1u);
  // The window remembers its NPC from opening: the answer goes to 4242, not to 7, which is current
  // by now.
  EXPECT_EQ(sent[0].header.value, kNpc);
  EXPECT_EQ(sent[0].body, "晴岚");
  ASSERT_EQ(Commands(860).size(), 1u);
  EXPECT_EQ(Commands(860)[0].first, 0);
}

TEST_F(PromptWndsTest, EmptyInputAndCancelOnlyClose) {
  for (const bool cancel : {false, true}) {
    root_->commands.clear();
    auto* pop = Open<CEditPopWnd>();
    // Text is typed before Cancel so that the silence is due to the button and not to an empty
    // input.
    if (cancel) pop->GetInput()->SetText("typed");
    Click(pop, cancel ? pop->GetCancelButton() : pop->GetOkButton());
    EXPECT_TRUE(Sent(26769).empty()) << cancel;
    EXPECT_EQ(Commands(860).size(), 1u) << cancel;
    root_->DestroyChildren();
  }
}

TEST_F(PromptWndsTest, PromptsThatCannotBeShownLeaveTheViewEmpty) {
  const std::string longest(CEditPopWnd::kPromptBytes, 'x');
  const std::string tooLong(CEditPopWnd::kPromptBytes + 1, 'x');
  struct Case {
    int length;
    const char* text;
    std::string shown;
  };
  // A zero or negative length, a null text and a length one above kPromptBytes all leave the
  // prompt empty; the last is refused whole, not cut. Exactly kPromptBytes is still shown.
  const Case cases[] = {
      {0, "abc", ""}, {-1, "abc", ""}, {3, nullptr, ""}, {static_cast<int>(longest.size()), longest.c_str(), longest},
      {static_cast<int>(tooLong.size()), tooLong.c_str(), ""},
  };
  for (const Case& c : cases) {
    auto* pop = Open<CEditPopWnd>();
    pop->SetTipText(c.length, c.text);
    EXPECT_EQ(pop->GetPrompt()->GetText(), c.shown) << c.length;
    pop->GetInput()->SetText("still works");
    Click(pop, pop->GetOkButton());
    root_->DestroyChildren();
  }
  // Requests are not cleared between the cases, so the total must be one answer per case.
  EXPECT_EQ(Sent(26769).size(), std::size(cases)) << "the input works whatever the prompt";
}

TEST_F(PromptWndsTest, NameInputsOfferThePartnersWithARecord) {
  auto* pop = Open<CEditPopWnd>();
  auto* hand = Open<CSendItemWnd>();
  EXPECT_TRUE(DropDownOf(pop, pop->GetInput()).empty()) << "no partners, no names";
  ThreePartnerNames();
  // Cy is left out: the name has a slot but no record behind it.
  EXPECT_EQ(DropDownOf(pop, pop->GetInput()), (std::vector<std::string>{"Ann", "Bo"}));
  EXPECT_EQ(DropDownOf(hand, hand->GetName(2)), (std::vector<std::string>{"Ann", "Bo"}))
      << "refilled for every request";
  root_->commands.clear();
  // The input window is handed an edit of the hand-in window and must not open a drop-down for it.
  pop->Msg(kNtChoiceFill, 1, CtrlParam(hand->GetName(0)));
  EXPECT_TRUE(Commands(kCmdChoicePoper).empty()) << "a window answers only for its own inputs";
}

TEST_F(PromptWndsTest, TheHandInAnswerListsTheCompleteRowsInOrder) {
  struct Case {
    const char* name;
    DWORD items[3];
    const char* names[3];
    std::string answer;
  };
  // A row counts only with both an item and a name. Item and name are separated by a zero byte, as
  // are the rows, with none at the end. The zero before 77 is written \000 because an octal escape
  // takes up to three digits, and \077 would be a single character.
  const Case cases[] = {
      {"rows 0 and 2", {1200, 0, 77}, {"甲", "丙", "乙"}, "1200\0甲\00077\0乙"s},
      {"an item without a name", {1200, 55, 0}, {"", "乙", "丁"}, "55\0乙"s},
      {"one row", {0, 0, 9}, {"", "", "戊"}, "9\0戊"s},
      {"nothing complete", {1200, 0, 0}, {"", "乙", ""}, ""},
  };
  for (const Case& c : cases) {
    requests_.clear();
    root_->commands.clear();
    // All three slots are written, also with item 0, so no good from the case before remains in a
    // row.
    for (int row = 0; row < 3; ++row) Put(CCtrlGoodIcon::kPackSend, row, {c.items[row]});
    auto* hand = Open<CSendItemWnd>();
    for (int row = 0; row < 3; ++row) hand->GetName(row)->SetText(c.names[row]);
    Click(hand, hand->GetOkButton());
    std::vector<std::string> bodies;
    for (const itemstest::Request& r : Sent(26769)) {
      EXPECT_EQ(r.header.value, kNpc) << c.name;
      bodies.push_back(r.body);
    }
    // With no complete row nothing is sent at all, not even an empty answer, yet 851 still goes
    // out once.
    EXPECT_EQ(bodies, c.answer.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.answer}) << c.name;
    EXPECT_EQ(Commands(851).size(), 1u) << c.name;
    root_->DestroyChildren();
  }
}

TEST_F(PromptWndsTest, ClosingTheHandInWindowGivesItsItemsBack) {
  CGoodRecord& good = Put(CCtrlGoodIcon::kPackSend, 0, {1200, 0, 1});
  // The good is put straight into the hand-in slot, so the place it came from, slot 4 of the bag,
  // has to be recorded by hand.
  good.SetSrcPack(CCtrlGoodIcon::kPackBag);
  good.SetSrcSlot(4);
  auto* hand = Open<CSendItemWnd>();
  EXPECT_EQ(hand->m_nWidth, datakit::skins::kSendItemWidth) << "the kit's hand-in skin sizes the window";
  hand->GetName(0)->SetText("甲");
  DrawFrame();
  Click(hand, hand->GetCancelButton());
  EXPECT_TRUE(Sent(26769).empty());
  root_->DestroyChildren();
  EXPECT_TRUE(At(CCtrlGoodIcon::kPackSend, 0).IsEmpty());
  bool inBag = false;
  // The whole bag is searched, so the test asks only that the item returns, not that it lands in
  // slot 4 again.
  for (int slot = 0; slot < CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackWholeBag); ++slot)
    inBag = inBag || At(CCtrlGoodIcon::kPackWholeBag, slot).Wire().id == 1200;
  EXPECT_TRUE(inBag);
}

}  // namespace

namespace {

// The input window on the game stage, opened as the server's prompt opens it and answered by
// the player: the name typed and OK answer the NPC that asked; Cancel answers nothing; each
// closes the window.
class PromptWndsOnStage : public stagetest::GameStageRig {};

TEST_F(PromptWndsOnStage, TheInputWindowsOkAndCancelTakeThePointer) {
  TalkRecord().SetNpcId(4242);
  for (const bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    // The same command 860 that the window sends with 0 when it is done opens it here, with the
    // prompt's length in bytes and its text.
    root_->Msg(860, 6, reinterpret_cast<LPARAM>("请输入名字"));
    FrameWithPicturesLoaded();
    auto* pop = Find<CEditPopWnd>();
    ASSERT_NE(pop, nullptr);
    ClickOn(pop->GetInput());
    TypeText(u8"晴岚");
    // Cleared after the typing, so that only what the button causes is counted.
    sent_.clear();
    ClickOn(ok ? pop->GetOkButton() : pop->GetCancelButton());
    Frame();
    const std::vector<Sent> answers = SentOf(26769);
    if (ok) {
      ASSERT_EQ(answers.size(), 1u);
      EXPECT_EQ(answers[0].header.value, 4242) << "the NPC that asked";
      EXPECT_EQ(answers[0].body, "晴岚");
    } else {
      EXPECT_TRUE(answers.empty());
    }
    EXPECT_EQ(Find<CEditPopWnd>(), nullptr) << "the window closes";
  }
  TalkRecord().SetNpcId(0);
}

}  // namespace
