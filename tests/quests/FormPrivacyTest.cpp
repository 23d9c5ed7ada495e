// The personal details of the gift, promotion and prize mailing forms go into their answers
// and nowhere else: not into the debugger output, and not into the exception trace (which the
// crash report carries), even when an exception unwinds through the forms while they send.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "QuestsFixture.h"
#include "core/Trace.h"
#include "platform/companions/PacketHook.h"
#include "quests/ActivityWndQ.h"
#include "quests/MailInfoWndQ.h"
#include "quests/SendEggWndQ.h"
#include "support/CompanionFixture.h"
#include "support/DebugOutput.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/MultiEdit.h"

namespace {

class FormPrivacyTest : public queststest::QuestWindowsTest {
 protected:
  void SetUp() override {
    QuestWindowsTest::SetUp();
    install_->Write("exception.log", "");
    RestartExceptionTrace();
    // The packet hook in the working folder sees every send and can make one fail; a
    // connection object made now loads it.
    if (!std::filesystem::exists(install_->Root() / "bin" / "libclientzarn.so"))
      InstallFakeLibrary(*install_, "clientzarn", "clientzarn");
    LinkRequests();
    throwOnSend_ = FakeEntry<void (*)(int)>(kPacketHookLibrary, "FakeZarnThrowOnSend");
    ASSERT_NE(throwOnSend_, nullptr);
  }
  // A marker of its own for every input.
  std::string Marker() {
    markers_.push_back("Marker-" + std::to_string(markers_.size()) + "-Private");
    return markers_.back();
  }
  void FillAll(const std::vector<CControl*>& inputs) {
    for (CControl* input : inputs) input->SetText(Marker().c_str());
  }
  // Submits once as the player would and once with the sending failing by an exception.
  void Submit(const std::function<void()>& submit) {
    submit();
    throwOnSend_(1);
    EXPECT_THROW(submit(), std::runtime_error);
    throwOnSend_(0);
  }
  void ExpectNoMarkerIn(const std::string& text, const char* where) const {
    for (const std::string& marker : markers_) EXPECT_EQ(text.find(marker), std::string::npos) << marker << " in " << where;
  }

  std::vector<std::string> markers_;
  void (*throwOnSend_)(int) = nullptr;
};

TEST_F(FormPrivacyTest, DetailsReachTheAnswersButNoLog) {
  CapturedDebugOutput debug;

  auto* egg = Open<CSendEggWndQ>();
  Click(egg, egg->GetOkButton());  // the alert of an empty form
  std::vector<CControl*> eggInputs{egg->GetFreeText()};
  for (int i = 0; i < CSendEggWndQ::kFields; ++i) eggInputs.push_back(egg->GetField(i));
  FillAll(eggInputs);
  Submit([&] { Click(egg, egg->GetOkButton()); });

  for (int number = CActivityWndQ::kFirstForm; number <= CActivityWndQ::kLastForm; ++number) {
    Put(22, 0, {5001, 1, 1});
    CActivityWndQ* form = CActivityWndQ::CreateActivityWnd(number);
    root_->AddControl(form, -1);
    ASSERT_TRUE(form->Create(root_.get(), 0));
    FillAll(form->GetInputs());
    Submit([&] { Click(form, form->GetOkButton()); });
    CControl* window = form;
    root_->RemoveControl(&window);
  }

  auto* mail = Open<CMailInfoWndQ>();
  Put(22, 0, {5001, 1, 1});
  mail->GetName()->SetText(Marker().c_str());
  mail->GetMobile()->SetText(Marker().c_str());
  mail->GetPhone()->SetText(Marker().c_str());
  mail->GetEmail()->SetText(Marker().c_str());
  mail->GetAddress()->SetText(Marker().c_str());
  mail->GetPostcode()->SetText("200001");
  Click(mail, mail->GetOkButton());
  Submit([&] { mail->Msg(CMailInfoWndQ::kCmdConfirm, 1, 0); });

  // Every form answered with all of its details.
  std::string answers;
  for (const itemstest::Request& request : requests_) answers += request.body;
  for (const std::string& marker : markers_) EXPECT_NE(answers.find(marker), std::string::npos) << marker;
  EXPECT_EQ(Sent(26769).size(), 6u);
  EXPECT_EQ(Sent(1120).size(), 1u);

  const std::string trace = install_->Read("exception.log");
  EXPECT_NE(trace.find("CGameControl::SendRequest"), std::string::npos) << "the exceptions were traced";
  EXPECT_NE(trace.find("CMailInfoWndQ::Msg"), std::string::npos);
  ExpectNoMarkerIn(trace, "the exception trace");
  ExpectNoMarkerIn(debug.Take(), "the debugger output");
  std::string boxes;
  for (const std::string& text : TakeAlerts()) boxes += text;
  ExpectNoMarkerIn(boxes, "the message boxes");
}

}  // namespace
