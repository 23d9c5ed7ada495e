// The prize mailing form: the order of its checks (the last failing one is shown), the
// confirmation before anything is sent, the answer byte for byte, and the prize item taken out
// of the bag while the form holds it.
#include <gtest/gtest.h>

#include <string>

#include "QuestsFixture.h"
#include "quests/MailInfoWndQ.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/MultiEdit.h"

using namespace std::string_literals;

namespace {

// Fills the prize form through its edit controls, then checks its validation message, the box it
// queues and the request it sends. OK leads to a message box, and the box's answer comes back as
// kCmdConfirm: value 1 sends the details as request 1120 and raises command 834, while value 0
// does nothing. The prize lives in slot 0 of this pack, not in the window, so the tests can place
// it directly and can see it move to and from the bag.
constexpr int kPrizePack = 22;

// The defaults pass every check, so a test changes just the field it is about and any message
// comes from that change.
struct Details {
  const char* name = "张三";
  const char* mobile = "13900000000";
  const char* phone = "";
  const char* email = "a@b.cn";
  const char* postcode = "010000";
  const char* address = "北京路1号";
  DWORD prize = 5001;
};

class MailInfoWndTest : public queststest::QuestWindowsTest {
 protected:
  CMailInfoWndQ* OpenForm() { return Open<CMailInfoWndQ>(); }
  // Writes every field on each call, so one form can serve many cases without values left from the
  // one before. The prize goes straight into the pack record, bypassing SetAppendItem, and a zero
  // id empties the slot.
  void Fill(CMailInfoWndQ* form, const Details& d) {
    form->GetName()->SetText(d.name);
    form->GetMobile()->SetText(d.mobile);
    form->GetPhone()->SetText(d.phone);
    form->GetEmail()->SetText(d.email);
    form->GetPostcode()->SetText(d.postcode);
    form->GetAddress()->SetText(d.address);
    if (d.prize != 0) {
      Put(kPrizePack, 0, {d.prize, 1, 1});
    } else {
      At(kPrizePack, 0).SetId(0);
    }
  }
  // Looks through every bag slot below kShortcutBase, since a returned prize need not be back in
  // the slot it came from.
  static bool InBag(DWORD id) {
    for (int slot = 0; slot < CCtrlGoodIcon::kShortcutBase; ++slot)
      if (At(CCtrlGoodIcon::kPackBag, slot).Wire().id == id) return true;
    return false;
  }
};

TEST_F(MailInfoWndTest, TheChecksRunInOrderAndTheLastFailingOneIsShown) {
  CMailInfoWndQ* form = OpenForm();
  // Starts from fresh passing details each time, so changes do not add up from case to case.
  const auto with = [](auto change) {
    Details d;
    change(d);
    return d;
  };
  // The cases with two faults fix the order: a bad name with a bad address reports the address,
  // and a bad name with no prize reports the prize, so both are checked after the name. Lengths
  // count bytes, which is why three Chinese characters pass the six-byte address limit and "abcde"
  // fails it.
  const struct {
    Details details;
    const char* message;  // null: the details pass
  } cases[] = {
      {Details{}, nullptr},
      {with([](Details& d) { d.name = "abc"; }), "您的姓名长度少于4个字符"},
      {with([](Details& d) { d.name = "李四"; }), nullptr},  // four GBK bytes
      {with([](Details& d) { d.mobile = "1234567"; }), "请至少填写移动电话和固定电话中的一项，且号码长度不少于8个字符"},
      {with([](Details& d) { d.mobile = "12345678"; }), nullptr},
      {with([](Details& d) { d.mobile = ""; d.phone = "010-1234"; }), nullptr},  // any characters count
      {with([](Details& d) { d.email = ""; }), "您的电子邮件地址为空"},
      {with([](Details& d) { d.postcode = "000123"; }), "您的邮政编码不为6位或者小于010000"},
      {with([](Details& d) { d.postcode = "12345"; }), "您的邮政编码不为6位或者小于010000"},
      {with([](Details& d) { d.address = "短地址"; }), nullptr},  // six bytes
      {with([](Details& d) { d.address = "abcde"; }), "您的邮寄地址少于6个字符"},
      {with([](Details& d) { d.name = "a"; d.address = "b"; }), "您的邮寄地址少于6个字符"},
      {with([](Details& d) { d.prize = 0; d.name = "a"; }), "您尚未放入任何实物奖品"},
  };
  for (const auto& c : cases) {
    Fill(form, c.details);
    const char* message = form->CheckBlank();
    EXPECT_STREQ(message, c.message) << c.details.name << "/" << c.details.postcode << "/" << c.details.address;
  }
}

TEST_F(MailInfoWndTest, ThePostcodeTakesDigitsOnly) {
  CMailInfoWndQ* form = OpenForm();
  // The letters and the hyphen are dropped, leaving 1234567, and the seventh digit is refused
  // because the field holds six.
  for (const char typed : std::string("1a2-3b4567")) form->GetPostcode()->OnChar(static_cast<BYTE>(typed));
  EXPECT_STREQ(form->GetPostcode()->GetText(), "123456");
}

TEST_F(MailInfoWndTest, TheDetailsAreSentOnlyAfterTheConfirmation) {
  CMailInfoWndQ* form = OpenForm();
  Fill(form, Details{.name = "a"});
  Click(form, form->GetOkButton());
  tagMsgBoxInfo box;
  ASSERT_TRUE(g_MsgBoxMgr.PopMsg(box));
  EXPECT_EQ(box.strText, "您的姓名长度少于4个字符");
  EXPECT_EQ(box.nOkCmd, CMailInfoWndQ::kCmdConfirm);
  // The value tells the two boxes apart when their OK comes back under the same command: 0 for an
  // alert, 1 for the confirmation.
  EXPECT_EQ(box.nOkValue, 0);
  EXPECT_TRUE(form->Msg(CMailInfoWndQ::kCmdConfirm, 0, 0));  // the alert's answer is ignored
  EXPECT_TRUE(Sent(1120).empty());

  Fill(form, Details{.phone = "021-55555555", .address = "上海市某路8号"});
  Click(form, form->GetOkButton());
  ASSERT_TRUE(g_MsgBoxMgr.PopMsg(box));
  EXPECT_EQ(box.strText, "即将提交您的信息，如果您确信所填信息正确无误请点击“确认”按钮，点击“取消”按钮重填");
  EXPECT_EQ(box.nOkValue, 1);
  EXPECT_TRUE((box.dwFlags & kMsgBoxCancel) != 0);
  EXPECT_TRUE(Sent(1120).empty());
  // The box's OK reaches the form through the root window.
  root_->ChildMsg(CMailInfoWndQ::kCmdConfirm, 1, 0);
  ASSERT_EQ(Sent(1120).size(), 1u);
  // Seven fields in form order after the prize id's lead, parted by NULs with none after the
  // address. The literal is split where digits follow a NUL, as "\01" would be read as one octal
  // escape, and the s suffix keeps the bytes after the first NUL.
  EXPECT_EQ(Sent(1120)[0].body, "5001\0张三\0" "13900000000\0" "021-55555555\0a@b.cn\0" "010000\0上海市某路8号"s);
  ASSERT_NE(FindCommand(834), nullptr);
  EXPECT_EQ(FindCommand(834)->first, 1);
}

TEST_F(MailInfoWndTest, AnAnswerOverAThousandBytesClosesTheFormUnsent) {
  CMailInfoWndQ* form = OpenForm();
  Fill(form, Details{});
  // The address alone takes 1000 bytes, so the other fields push the answer over the limit. The
  // text is set on the member itself, not through SetText.
  form->GetAddress()->m_strEdit = std::string(1000, 'x');
  form->Msg(CMailInfoWndQ::kCmdConfirm, 1, 0);
  EXPECT_EQ(TakeAlerts(), (std::vector<std::string>{"    您所填写的资料过长，请修改"}));
  EXPECT_TRUE(Sent(1120).empty());
  ASSERT_NE(FindCommand(834), nullptr);
  EXPECT_EQ(FindCommand(834)->first, 1);
}

TEST_F(MailInfoWndTest, APrizeLeavesTheBagWhileTheFormHoldsIt) {
  Put(CCtrlGoodIcon::kPackBag, 3, {7001, 248, 1});
  Put(CCtrlGoodIcon::kPackBag, 5, {7002, 248, 1});
  CCtrlGoodIcon* first = Icon(CCtrlGoodIcon::kPackBag, 3);
  CCtrlGoodIcon* second = Icon(CCtrlGoodIcon::kPackBag, 5);
  CMailInfoWndQ* form = OpenForm();
  // Null is accepted and leaves the empty prize slot as it was.
  form->SetAppendItem(nullptr);
  EXPECT_TRUE(At(kPrizePack, 0).IsEmpty());
  form->SetAppendItem(first);
  EXPECT_EQ(At(kPrizePack, 0).Wire().id, 7001u);
  // The moved record carries the pack and slot it came from, so its origin is still known after
  // the bag slot is emptied.
  EXPECT_EQ(At(kPrizePack, 0).GetSrcPack(), static_cast<DWORD>(CCtrlGoodIcon::kPackBag));
  EXPECT_EQ(At(kPrizePack, 0).GetSrcSlot(), 3u);
  EXPECT_TRUE(At(CCtrlGoodIcon::kPackBag, 3).IsEmpty());

  form->SetAppendItem(second);  // the first prize goes back
  EXPECT_EQ(At(kPrizePack, 0).Wire().id, 7002u);
  EXPECT_TRUE(InBag(7001));
  EXPECT_FALSE(InBag(7002));
  form->SetAppendItem(form->GetPrizeSlot());  // the slot itself changes nothing
  EXPECT_EQ(At(kPrizePack, 0).Wire().id, 7002u);

  // Removing the window must hand the prize back, since the pack record outlives the form and the
  // item would otherwise stay outside the bag.
  root_->RemoveControlVar(form);
  EXPECT_TRUE(At(kPrizePack, 0).IsEmpty());
  EXPECT_TRUE(InBag(7002));
}

TEST_F(MailInfoWndTest, AnOpeningFormReturnsAPrizeLeftBehind) {
  // Stands for a prize still in the slot from an earlier form, with bag slot 2 noted as its
  // source. It has to be in place before the form opens, because opening is what returns it.
  CGoodRecord& left = Put(kPrizePack, 0, {7003, 248, 1});
  left.SetSrcPack(CCtrlGoodIcon::kPackBag);
  left.SetSrcSlot(2);
  OpenForm();
  EXPECT_TRUE(At(kPrizePack, 0).IsEmpty());
  EXPECT_TRUE(InBag(7003));
}

TEST_F(MailInfoWndTest, TheFormDraws) {
  CMailInfoWndQ* form = OpenForm();
  Fill(form, Details{});
  DrawFrame();
  SaveScreen("prize-mail");
}

}  // namespace
