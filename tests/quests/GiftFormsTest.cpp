// The gift form and the partner-promotion forms: what each checks before it sends, the answers
// byte for byte, the choice lists of the combos, the locked slots and the handed-in item that
// goes back when a form closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuestsFixture.h"
#include "quests/ActivityWndQ.h"
#include "quests/SendEggWndQ.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/Edit.h"
#include "ui/MultiEdit.h"

using namespace std::string_literals;

namespace {

// The package that holds handed-in items; its slot 0 is the one the promotion forms send first.
constexpr int kItemPack = 22;

class GiftFormsTest : public queststest::QuestWindowsTest {
 protected:
  // The forms answer to the NPC of the current menu, so an id is set before a test opens one.
  void SetUp() override {
    QuestWindowsTest::SetUp();
    Menu().SetNpcId(321);
  }
  void TearDown() override {
    // The installation outlives the single test, so the choices written by one test are emptied
    // before the next.
    install_->Write("data/game.ini", "");
    QuestWindowsTest::TearDown();
  }
  // Takes the numbers 2 to 6; others make no window, and the null pointer would be used here at
  // once.
  CActivityWndQ* OpenForm(int form) {
    CActivityWndQ* window = CActivityWndQ::CreateActivityWnd(form);
    root_->AddControl(window, -1);
    EXPECT_TRUE(window->Create(root_.get(), 0));
    return window;
  }
  static void Fill(const std::vector<CControl*>& inputs, const std::vector<std::string>& texts) {
    // Stops at the shorter list. Inputs beyond the given texts keep what they had, which the test
    // of form 6 uses to leave its last input blank.
    for (std::size_t i = 0; i < inputs.size() && i < texts.size(); ++i) inputs[i]->SetText(texts[i].c_str());
  }
  // The choices belong to the drop-down class and not to one window, so this answers the list
  // filled last.
  std::vector<std::string> Choices() const {
    std::vector<std::string> texts;
    for (const CEditPoper::Choice& choice : CEditPoper::GetChoices()) texts.push_back(choice.text);
    return texts;
  }
  // Asks the combo's drop-down and answers the choices it was given.
  std::vector<std::string> DropDown(CActivityWndQ* form, std::size_t input) {
    // Older commands are dropped so that the one found below comes from this request. The form has
    // to fill the choices and also ask the root to open the list, naming the same combo.
    root_->commands.clear();
    EXPECT_TRUE(form->Msg(kNtChoiceFill, 1, CtrlParam(form->GetInputs()[input])));
    const itemstest::Command* open = FindCommand(kCmdChoicePoper);
    EXPECT_TRUE(open != nullptr && open->first == 1 && open->second == CtrlParam(form->GetInputs()[input]));
    return Choices();
  }
};

TEST_F(GiftFormsTest, TheGiftFormSendsItsFiveTextsOnlyWhenAllAreFilled) {
  CSendEggWndQ* form = Open<CSendEggWndQ>();
  // One text for each numbered field, so this array must hold at least kFields entries; the free
  // text is the fifth and is left out on purpose.
  const char* texts[] = {"张三", "13900000000", "北京路1号", "100000"};
  for (int i = 0; i < CSendEggWndQ::kFields; ++i) form->GetField(i)->SetText(texts[i]);
  EXPECT_EQ(form->GetField(0)->GetMaxLen(), 20);
  EXPECT_EQ(form->GetField(3)->GetMaxLen(), 36);
  Click(form, form->GetOkButton());  // the free text is empty
  EXPECT_EQ(TakeAlerts(), (std::vector<std::string>{"您填写的资料不完全，请正确填写后再提交！"}));
  EXPECT_TRUE(Sent(26769).empty());
  EXPECT_EQ(FindCommand(834), nullptr) << "the form stays";

  form->GetFreeText()->SetText("留言");
  Click(form, form->GetOkButton());
  ASSERT_EQ(Sent(26769).size(), 1u);
  EXPECT_EQ(Sent(26769)[0].header.value, 321);
  // The texts are joined by zero bytes with none at the end. The literals are split after each
  // "\0" because a digit directly behind it would be read as part of the escape: "\013" is a
  // single character. The s suffix keeps the whole length in spite of the zeros.
  EXPECT_EQ(Sent(26769)[0].body, "张三\0" "13900000000\0" "北京路1号\0" "100000\0" "留言"s);
  ASSERT_NE(FindCommand(834), nullptr);
  // A form that has sent its answer issues command 834 with its own number: 0 for the gift form, 3
  // and 6 in the promotion tests below.
  EXPECT_EQ(FindCommand(834)->first, 0);
  EXPECT_EQ(FindCommand(834)->second, 0);
}

TEST_F(GiftFormsTest, TheFormNumbersMakeTheirClassesAndNothingElse) {
  // The numbers just outside the range 2 to 6 give no window instead of some default form.
  EXPECT_EQ(CActivityWndQ::CreateActivityWnd(1), nullptr);
  EXPECT_EQ(CActivityWndQ::CreateActivityWnd(7), nullptr);
  const struct {
    int form;
    const CTagClass* type;
    std::size_t inputs;
  } cases[] = {{2, TAGCLASS(CActivityOrbiWndQ), 3},
               {3, TAGCLASS(CActivityNuviWndQ), 3},
               {4, TAGCLASS(CActivityWaloWndQ), 3},
               {5, TAGCLASS(CActivityVeskWndQ), 4},
               {6, TAGCLASS(CActivityNetBoyWndQ), 5}};
  for (const auto& c : cases) {
    CActivityWndQ* form = OpenForm(c.form);
    EXPECT_TRUE(form->IsKindOf(c.type)) << c.form;
    EXPECT_EQ(form->GetKind(), c.form);
    EXPECT_EQ(form->GetInputs().size(), c.inputs) << c.form;
    // The button hangs 40 pixels above the bottom edge, so its place follows the height of each
    // form.
    EXPECT_EQ(form->GetOkButton()->m_nScreenY - form->m_nScreenY, form->m_nHeight - 40);
    // Form 6 has no slot at all; the other forms have slots of which only number 0 accepts an
    // item.
    EXPECT_EQ(form->GetSlot(0) != nullptr, c.form != 6) << "form 6 takes no item";
    if (c.form != 6) {
      EXPECT_TRUE(form->GetSlot(0)->IsEnabled());
      EXPECT_FALSE(form->GetSlot(1)->IsEnabled()) << "slots 1 to 4 are locked";
    }
  }
}

TEST_F(GiftFormsTest, FormThreeAnswersTheKindTheSlotsAndTheInputs) {
  // The NPC id is changed after opening to show that the form keeps the one it was opened with:
  // the answer carries 77, not 78.
  Menu().SetNpcId(77);
  CActivityWndQ* form = OpenForm(3);
  Menu().SetNpcId(78);  // the answer goes to the NPC of the exchange the form was opened in
  Fill(form->GetInputs(), {"a", "b", "c"});
  // All inputs are filled but the package is empty, so the missing item alone must stop the form.
  Click(form, form->GetOkButton());
  EXPECT_EQ(TakeAlerts(),
            (std::vector<std::string>{"您的提交失败了，可能是以下原因：\n1、没有放入相关物品\n2、相关信息没有填写完整\n请再检查一下！"}));
  EXPECT_TRUE(Sent(26769).empty());

  Put(kItemPack, 0, {5001, 1, 1});
  Click(form, form->GetOkButton());
  ASSERT_EQ(Sent(26769).size(), 1u);
  EXPECT_EQ(Sent(26769)[0].header.value, 77);
  // The body begins with 15 for this form, then the item ids of the five slots, with 0 for an
  // empty one, and then the inputs in order.
  EXPECT_EQ(Sent(26769)[0].body, "15\0" "5001\0" "0\0" "0\0" "0\0" "0\0" "a\0" "b\0" "c"s);
  ASSERT_NE(FindCommand(834), nullptr);
  EXPECT_EQ(FindCommand(834)->first, 3);
}

TEST_F(GiftFormsTest, EachEmptyInputStopsThePromotionForm) {
  Put(kItemPack, 0, {5001, 1, 1});
  CActivityWndQ* form = OpenForm(5);
  // Blanks one input per round and fills the others again, so a check that looked at only some of
  // them would fail in one of the four rounds.
  for (std::size_t blank = 0; blank < 4; ++blank) {
    std::vector<std::string> texts{"a", "b", "c", "d"};
    texts[blank].clear();
    Fill(form->GetInputs(), texts);
    EXPECT_FALSE(form->CheckBlank()) << blank;
  }
  Fill(form->GetInputs(), {"a", "b", "c", "d"});
  EXPECT_TRUE(form->CheckBlank());
}

TEST_F(GiftFormsTest, FormSixAnswersTwentyFiveFiveZerosAndItsDetails) {
  CActivityWndQ* form = OpenForm(6);
  // Four texts for five inputs: the free text stays empty, and the first click is refused.
  Fill(form->GetInputs(), {"a", "b", "c", "d"});
  Click(form, form->GetOkButton());
  EXPECT_EQ(TakeAlerts(), (std::vector<std::string>{"您的提交失败了，请填写完整您的个人信息！"}));
  static_cast<CActivityNetBoyWndQ*>(form)->GetFreeText()->SetText("自由");
  Click(form, form->GetOkButton());
  ASSERT_EQ(Sent(26769).size(), 1u);
  // The five slot values are sent as 0 although this form takes no items, so the inputs start at
  // the same position as in form 3.
  EXPECT_EQ(Sent(26769)[0].body, "25\0" "0\0" "0\0" "0\0" "0\0" "0\0" "a\0" "b\0" "c\0" "d\0" "自由"s);
  EXPECT_EQ(FindCommand(834)->first, 6);
}

TEST_F(GiftFormsTest, TheCombosOfferTheConfiguredChoices) {
  // The numbered keys are written in a loop; the texts carry their number, so a wrong order or a
  // skipped entry shows in the comparison.
  std::string ini = "[Config]\r\n";
  for (int n = 1; n <= 5; ++n) ini += "PartnerZone" + std::to_string(n) + "=区" + std::to_string(n) + "\r\n";
  ini += "PartnerAccountKind1=号码\r\nPartnerAccountKind2=邮箱\r\n";
  ini += "PlatformZone1=电信平台区一\r\nPlatformZone2=网通平台区\r\n";
  for (int n = 1; n <= 22; ++n) ini += "PlatformGameA" + std::to_string(n) + "=甲" + std::to_string(n) + "\r\n";
  for (int n = 1; n <= 5; ++n) ini += "PlatformGameB" + std::to_string(n) + "=乙" + std::to_string(n) + "\r\n";
  install_->Write("data/game.ini", ini);

  EXPECT_EQ(DropDown(OpenForm(2), 0), (std::vector<std::string>{"区1", "区2", "区3", "区4", "区5"}));
  EXPECT_EQ(DropDown(OpenForm(4), 1), (std::vector<std::string>{"号码", "邮箱"}));

  CActivityWndQ* vesk = OpenForm(5);
  // The games offered by input 2 depend on the zone text in input 1, so they are asked again after
  // each change of the zone.
  EXPECT_EQ(DropDown(vesk, 1), (std::vector<std::string>{"电信平台区一", "网通平台区"}));
  EXPECT_TRUE(DropDown(vesk, 2).empty()) << "no zone chosen yet";
  // The second zone is not configured but begins like the first, so it gets the same 22 games. The
  // shortened fourth name is too short to match and gets none.
  const struct {
    const char* zone;
    std::size_t games;
  } cases[] = {{"电信平台区一", 22}, {"电信平台区二", 22}, {"网通平台区", 5}, {"网通平", 0}, {"别处", 0}};
  for (const auto& c : cases) {
    vesk->GetInputs()[1]->SetText(c.zone);
    EXPECT_EQ(DropDown(vesk, 2).size(), c.games) << c.zone << ": the zone is known by its first 9 bytes";
  }
}

TEST_F(GiftFormsTest, AMissingChoiceSettingGivesNoChoice) {
  // Only number 2 is set. The list has to go on past the missing number 1 and must not hold empty
  // entries for the gaps.
  install_->Write("data/game.ini", "[Config]\r\nPartnerZone2=二区\r\n");
  EXPECT_EQ(DropDown(OpenForm(2), 0), (std::vector<std::string>{"二区"}));
  CActivityWndQ* vesk = OpenForm(5);
  EXPECT_TRUE(DropDown(vesk, 2).empty()) << "an empty zone name never matches an empty combo";
}

TEST_F(GiftFormsTest, ClosingAPromotionFormReturnsTheHandedInItem) {
  CGoodRecord& handedIn = Put(kItemPack, 0, {5001, 1, 1});
  // The item remembers the package and slot it came from, here slot 4 of the bag.
  handedIn.SetSrcPack(CCtrlGoodIcon::kPackBag);
  handedIn.SetSrcSlot(4);
  CActivityWndQ* form = OpenForm(3);
  root_->RemoveControlVar(form);
  EXPECT_TRUE(At(kItemPack, 0).IsEmpty());
  bool back = false;
  // Looks through the bag slots below the shortcut slots and accepts the item in whichever one it
  // landed; the test does not insist on slot 4.
  for (int slot = 0; slot < CCtrlGoodIcon::kShortcutBase; ++slot) back |= At(CCtrlGoodIcon::kPackBag, slot).Wire().id == 5001;
  EXPECT_TRUE(back);
}

// Nothing is compared here: the test holds that a filled promotion form, and then a partly filled
// gift form, get through a frame.
TEST_F(GiftFormsTest, TheFormsDraw) {
  Preload({3257});
  Put(kItemPack, 0, {5001, 1, 1});
  CActivityWndQ* form = OpenForm(5);
  Fill(form->GetInputs(), {"a", "b", "c", "d"});
  DrawFrame();
  root_->RemoveControlVar(form);
  CSendEggWndQ* egg = Open<CSendEggWndQ>();
  egg->GetField(0)->SetText("张三");
  DrawFrame();
}

}  // namespace
