// The gift, partner-promotion and prize mailing forms against the scripted game server
// (tools/testserver/scripts/gift_forms.script): each opened by its prompt and answered byte for
// byte. Without a server: the prompts that open, replace and close the promotion forms, and
// the mailing form opened by 834 and the promotion forms closing each other.
#include <string>

#include "items/CtrlGoodIcon.h"
#include "quests/ActivityWndQ.h"
#include "quests/MailInfoWndQ.h"
#include "quests/SendEggWndQ.h"
#include "support/KitScreenFixture.h"
#include "support/ProtocolFixture.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/MultiEdit.h"

namespace {

constexpr int kItemPack = 22;

class GiftFormsEndToEnd : public KitScreenFixture<ProtocolTest> {
 protected:
  void SetUp() override {
    KitScreenFixture::SetUp();
    g_pGameData->m_exchangeMenus[0].SetNpcId(321);
  }
  // A prompt of the kind, handled at once.
  void Prompt(int kind) { Handle(Message(4627, {}, 0, static_cast<WORD>(kind))); }
  void Click(CCtrlButtonS* button) { screen_->ClickOn(button); }
  static CGoodRecord& Good(int pack, int slot, DWORD id) {
    CGoodRecord& good = CCtrlGoodIcon::FindPackHead(pack)[slot];
    good.SetId(id);
    good.SetCount(1);
    return good;
  }
  // The root after a frame: windows closed from their own code go at the next frame.
  void Frame() { root_->Draw(); }
};

TEST_F(GiftFormsEndToEnd, EachFormAnswersTheServerByteForByte) {
  ConnectInGame(LoadScript("gift_forms.script"));
  auto* promotion = WaitFor<CActivityNuviWndQ>();
  ASSERT_NE(promotion, nullptr) << ServerErrors();
  CGoodRecord& handedIn = Good(kItemPack, 0, 5001);
  handedIn.SetSrcPack(CCtrlGoodIcon::kPackBag);
  handedIn.SetSrcSlot(0);
  const char* details[] = {"acc-9", "Nick", "13900000000"};
  for (std::size_t i = 0; i < 3; ++i) promotion->GetInputs()[i]->SetText(details[i]);
  Click(promotion->GetOkButton());
  Frame();
  EXPECT_EQ(Find<CActivityWndQ>(), nullptr);

  Good(CCtrlGoodIcon::kPackBag, 3, 7001);
  auto* mail = WaitFor<CMailInfoWndQ>();
  ASSERT_NE(mail, nullptr) << ServerErrors();
  auto* prize = new CCtrlGoodIcon;
  root_->AddControl(prize, -1);
  prize->Create(root_.get(), 0, 0, CCtrlGoodIcon::kPackBag, 3);
  root_->Msg(883, 1, CtrlParam(prize));  // the prize item used from the bag
  EXPECT_TRUE(CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackBag)[3].IsEmpty());
  mail->GetName()->SetText("Zhang San");
  mail->GetMobile()->SetText("13900000000");
  mail->GetPhone()->SetText("021-5555");
  mail->GetEmail()->SetText("z@s.cn");
  mail->GetPostcode()->SetText("010000");
  mail->GetAddress()->SetText("Road 8, City");
  Click(mail->GetOkButton());
  const std::vector<tagMsgBoxInfo> boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  ASSERT_EQ(boxes[0].nOkCmd, CMailInfoWndQ::kCmdConfirm);
  root_->Msg(boxes[0].nOkCmd, static_cast<WPARAM>(boxes[0].nOkValue), 0);  // the player confirms
  Frame();
  EXPECT_EQ(Find<CMailInfoWndQ>(), nullptr);

  auto* gift = WaitFor<CSendEggWndQ>();
  ASSERT_NE(gift, nullptr) << ServerErrors();
  const char* texts[] = {"Zhang", "13900000000", "Road 8", "z@s.cn"};
  for (int i = 0; i < CSendEggWndQ::kFields; ++i) gift->GetField(i)->SetText(texts[i]);
  gift->GetFreeText()->SetText("Thanks");
  Click(gift->GetOkButton());
  Frame();
  EXPECT_EQ(Find<CSendEggWndQ>(), nullptr);
  FinishConversation();
}

TEST_F(GiftFormsEndToEnd, PromptsOpenReplaceAndCloseThePromotionForms) {
  EnterGameStage();
  Prompt(16);
  auto* form = Find<CActivityWndQ>();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->GetKind(), 4);
  Prompt(16);  // the same kind closes it
  Frame();
  EXPECT_EQ(Find<CActivityWndQ>(), nullptr);
  Prompt(16);
  Prompt(15);  // another kind replaces it
  Frame();
  ASSERT_NE(Find<CActivityWndQ>(), nullptr);
  EXPECT_EQ(Find<CActivityWndQ>()->GetKind(), 3);
  Prompt(25);
  Frame();
  ASSERT_NE(Find<CActivityNetBoyWndQ>(), nullptr);

  root_->Msg(834, 1, 0);  // the mailing form opened by 834 closes the promotion form
  Frame();
  EXPECT_EQ(Find<CActivityWndQ>(), nullptr);
  ASSERT_NE(Find<CMailInfoWndQ>(), nullptr);
  Prompt(17);  // and the other way round
  Frame();
  EXPECT_EQ(Find<CMailInfoWndQ>(), nullptr);
  ASSERT_NE(Find<CActivityVeskWndQ>(), nullptr);

  // Cancel closes the form and returns the handed-in item.
  CGoodRecord& handedIn = Good(kItemPack, 0, 5001);
  handedIn.SetSrcPack(CCtrlGoodIcon::kPackBag);
  handedIn.SetSrcSlot(6);
  Click(Find<CActivityWndQ>()->GetCancelButton());
  Frame();
  EXPECT_EQ(Find<CActivityWndQ>(), nullptr);
  EXPECT_TRUE(CCtrlGoodIcon::FindPackHead(kItemPack)[0].IsEmpty());
  bool back = false;
  for (int slot = 0; slot < CCtrlGoodIcon::kShortcutBase; ++slot)
    back |= CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackBag)[slot].Wire().id == 5001;
  EXPECT_TRUE(back);
}

}  // namespace
