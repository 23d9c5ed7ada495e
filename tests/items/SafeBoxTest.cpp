// The safe box: the layout report, the submit menu's links and answers, the binding form's
// checks and its request, and the windows drawn.
#include <cstring>

#include "items/SafePackWnd.h"
#include "support/FeatureFixture.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "world/Character.h"

namespace itemstest {
namespace {

// All the requests here share message 290, and the byte at offset 10 says what is asked: 0 opens,
// 1 reports the layout, 2 binds, 3 unbinds and 4 is the service button.
class SafeBox : public FeatureTest {
 protected:
  void SetUp() override {
    FeatureTest::SetUp();
    // The number of slots bought, which limits what the layout report may list.
    self_->m_bySafeBoxSize = 5;
  }
  // One entry of the layout report: four bytes of item id, then two of slot number, low byte
  // first. Item 73 in slot 3 gives 49 00 00 00 03 00 in hex.
  static std::string Entry(DWORD id, WORD slot) {
    std::string bytes(6, '\0');
    std::memcpy(bytes.data(), &id, 4);
    std::memcpy(bytes.data() + 4, &slot, 2);
    return bytes;
  }
};

TEST_F(SafeBox, LayoutListsTheOccupiedSlotsOfTheBoxSize) {
  Put(CCtrlGoodIcon::kPackSafeBox, 0, {.id = 70, .stdMode = 5});
  Put(CCtrlGoodIcon::kPackSafeBox, 3, {.id = 73, .stdMode = 5});
  Put(CCtrlGoodIcon::kPackSafeBox, 7, {.id = 77, .stdMode = 5});  // beyond the 5 slots bought
  CSafePackWnd::SendPackInfo();
  const Request* sent = LastRequest(290);
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->Byte(10), 1);
  // Empty slots are left out and the others keep their own numbers, so two goods make 12 bytes and
  // the second still says slot 3.
  EXPECT_EQ(sent->body, Entry(70, 0) + Entry(73, 3));

  requests_.clear();
  At(CCtrlGoodIcon::kPackSafeBox, 0).SetId(0);
  At(CCtrlGoodIcon::kPackSafeBox, 3).SetId(0);
  CSafePackWnd::SendPackInfo();
  ASSERT_NE(LastRequest(290), nullptr);
  EXPECT_TRUE(LastRequest(290)->body.empty());  // an empty box still reports
}

// Every text goes through all three checks. The phone rows vary one thing at a time around
// 13912345678: another prefix (133, 159), one digit fewer, one digit more.
TEST_F(SafeBox, FieldRules) {
  struct Case {
    const char* text;
    bool name;
    bool mobile;
    bool mail;
  } cases[] = {
      {"张三", true, false, true},
      {"Li", false, false, true},
      {"张三a", false, false, true},
      {"张\xD5", false, false, true},  // a lead byte at the end: fails, and the walk ends
      {"", false, false, false},
      {"13912345678", false, true, true},
      {"13312345678", false, false, true},
      {"1391234567", false, false, true},
      {"15912345678", false, false, true},
      {"139123456789", false, false, true},
      {"a@b.cn", false, false, true},
      // Any address but an empty one: the server checks it.
      {"abc", false, false, true},
      {"@b.cn", false, false, true},
      {"a@@b.cn", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CSafePackInfoWnd::IsLegalName(c.text), c.name);
    EXPECT_EQ(CSafePackInfoWnd::IsMobileNumber(c.text), c.mobile);
    EXPECT_EQ(CSafePackInfoWnd::IsMailAddress(c.text), c.mail);
  }
}

// The fields are checked in the order name, phone, mail, and the first bad one ends the check with
// a single alert. Each step below mends just the field complained of.
TEST_F(SafeBox, BindingFormRefusesTheFirstBadFieldAndSendsAfterTheConfirmation) {
  auto* form = Open<CSafePackInfoWnd>();
  form->GetEdit(0)->SetText("张三");
  form->GetEdit(1)->SetText("13312345678");
  Click(form, form->m_pOk);
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"我们目前只支持中国移动用户，请重新输入"});
  EXPECT_EQ(CountRequests(290), 0);

  form->GetEdit(1)->SetText("13912345678");
  Click(form, form->m_pOk);
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"请填写正确的邮件地址"});

  form->GetEdit(2)->SetText("li.mail.cn");  // without an at sign: the server judges it
  Click(form, form->m_pOk);
  ASSERT_EQ(TakeAlerts().size(), 1u);  // the confirmation
  EXPECT_EQ(CountRequests(290), 0);
  // The answer carries the form's own address, by which the form knows that the question was its
  // own.
  form->Msg(CSafePackSubmitWnd::kAnswerCommand, 0, reinterpret_cast<LPARAM>(form));
  const Request* sent = LastRequest(290);
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->Byte(10), 2);
  // The length is explicit because the body holds zero bytes: 4 for the name, 11 for the number
  // and 10 for the mail, with a zero between fields and none at the end, 27 in all. The literal is
  // split after "\0" because digits following it would join the escape.
  EXPECT_EQ(sent->body, std::string("张三\0" "13912345678\0" "li.mail.cn", 27));
  EXPECT_TRUE(Queued(CSafePackInfoWnd::kCommand, 0));
}

TEST_F(SafeBox, MobileEditTakesElevenDigitsOnly) {
  auto* form = Open<CSafePackInfoWnd>();
  CCtrlEdit* mobile = form->GetEdit(1);
  // The letter is dropped without using up a place. Of the 13 digits typed the first 11 stay, so
  // the final 9 and 0 are refused.
  for (const char c : std::string("139a1234567890")) mobile->OnChar(static_cast<BYTE>(c));
  EXPECT_STREQ(mobile->GetText(), "13912345678");
}

// The mode given at opening chooses the links: two when a phone is bound, five for the welcome.
// Mode 2 has no close button, so Escape must close it as well.
TEST_F(SafeBox, SubmitMenuLinksByMode) {
  auto* menu = Open<CSafePackSubmitWnd>(2);
  ASSERT_EQ(menu->m_linkTexts.size(), 2u);
  EXPECT_EQ(menu->m_linkTexts[0].text, "我要取消手机绑定");
  EXPECT_EQ(menu->m_linkTexts[1].text, "离开");
  EXPECT_EQ(menu->m_pCloseBtn, nullptr);
  menu->Msg(kEvKeyDown, VK_ESCAPE, 0);
  EXPECT_TRUE(Queued(CSafePackSubmitWnd::kCommand, 0));

  auto* welcome = Open<CSafePackSubmitWnd>(1);
  EXPECT_EQ(welcome->m_linkTexts.size(), 5u);
  welcome->Msg(CSafePackSubmitWnd::kLinkCommand, CSafePackSubmitWnd::kOpen, 0);
  ASSERT_NE(LastRequest(290), nullptr);
  EXPECT_EQ(LastRequest(290)->Byte(10), 0);
  welcome->Msg(CSafePackSubmitWnd::kLinkCommand, 9, 0);  // no such link: nothing
  EXPECT_EQ(CountRequests(290), 1);
}

// The form and the menu listen to the same answer command, so the object passed along decides
// whose answer it is.
TEST_F(SafeBox, UnbindingAnswersReachOnlyTheMenuThatAsked) {
  auto* menu = Open<CSafePackSubmitWnd>(2);
  auto* form = Open<CSafePackInfoWnd>();
  // The binding form's confirmation carries the form: the menu sends no unbinding.
  menu->Msg(CSafePackSubmitWnd::kAnswerCommand, 0, reinterpret_cast<LPARAM>(form));
  EXPECT_EQ(CountRequests(290), 0);

  menu->Msg(CSafePackSubmitWnd::kLinkCommand, CSafePackSubmitWnd::kUnbindPhone, 0);
  tagMsgBoxInfo box;
  ASSERT_TRUE(g_MsgBoxMgr.PopMsg(box));
  EXPECT_EQ(box.nCancelValue, 2);
  // Plays the box's answers back with the commands, values and objects stored in it, as pressing
  // its buttons would. The value 2 of a refusal leads to the failure alert, and only the OK sends
  // the unbinding.
  menu->Msg(box.nCancelCmd, box.nCancelValue, reinterpret_cast<LPARAM>(box.pCancelObject));
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"您的此次修改失败"});
  menu->Msg(box.nOkCmd, box.nOkValue, reinterpret_cast<LPARAM>(box.pOkObject));
  ASSERT_NE(LastRequest(290), nullptr);
  EXPECT_EQ(LastRequest(290)->Byte(10), 3);
}

TEST_F(SafeBox, BoxWindowButtonsScrollAndDrawing) {
  // The flag and the money are set before the window opens, and the personal button's type is
  // checked after the first frame.
  self_->m_character.m_record.optionFlags = 0x20000;
  self_->m_character.m_record.safeBoxMoney = 1234567;
  Put(CCtrlGoodIcon::kPackSafeBox, 1, {.id = 71, .stdMode = 5});
  auto* box = Open<CSafePackWnd>();
  DrawFrame();
  EXPECT_EQ(box->m_pPersonal->m_nButtonType, 540);
  Click(box, box->m_pService);
  ASSERT_NE(LastRequest(290), nullptr);
  EXPECT_EQ(LastRequest(290)->Byte(10), 4);
  Click(box, box->m_pPersonal);
  EXPECT_TRUE(Queued(CSafePackSubmitWnd::kCommand, 2));
  box->Msg(kNtScrollPos, 1, reinterpret_cast<LPARAM>(box->m_pScroll));
  // One scroll step moves the view by a row of five slots, so the first icon shows slot 5 and the
  // last, icon 29, slot 34.
  EXPECT_EQ(box->GetIcon(0)->GetIndex(), 5);
  EXPECT_EQ(box->GetIcon(29)->GetIndex(), 34);
  box->OnClickCloseButton();
  EXPECT_TRUE(Queued(CSafePackWnd::kCommand, 0));
}

}  // namespace
}  // namespace itemstest
