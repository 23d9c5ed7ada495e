// The token challenge of the game against the scripted game server: the server asks for some
// digits of the player's token, the token window opens with one box per wanted digit, the player
// types the digits and presses 提交, and the answer goes out; the window closes with it.
#include <optional>

#include "login/KelvoWnd.h"
#include "support/ProtocolFixture.h"
#include "support/ProtocolKitScreen.h"
#include "support/ScriptSteps.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"

using namespace testserver;

namespace {

using scriptsteps::ExpectFrame;
using scriptsteps::SendHdr;

class TokenChallengeEndToEnd : public ProtocolTest {
 protected:
  void SetUp() override {
    ProtocolTest::SetUp();
    screen_.emplace(*root_);
  }
  void TearDown() override {
    root_->DestroyChildren();
    if (g_pGameNet != nullptr) g_pGameNet->Close(0);
    ProtocolTest::TearDown();
    screen_.reset();
  }
  void Connect(Script script) {
    script.insert(script.begin() + 1, ExpectConnect("**acc/Hero/12/20031111/0"));
    ConnectInGame(std::move(script));
  }
  CRootPointer& Pointer() { return screen_->Pointer(); }

  std::optional<ProtocolKitScreen> screen_;
};

TEST_F(TokenChallengeEndToEnd, TheWantedDigitsAreTypedIntoTheirBoxesAndSubmitted) {
  Connect({
      Accept(),
      SendHdr(0, 897, 0, 0, 0, "37"),
      ExpectFrame(0, 898, 0, 0, 0, "48"),
      WaitClose(),
  });
  CKelvoWnd* token = WaitFor<CKelvoWnd>();
  ASSERT_NE(token, nullptr) << ServerErrors();
  ASSERT_EQ(token->GetEdits().size(), 2u) << "one box per wanted digit";
  EXPECT_TRUE(token->GetEdits()[0]->HasFocus()) << "the first box takes the keys";
  Pointer().TypeText(u8"4");
  Pointer().ClickOn(*token->GetEdits()[1]);
  Pointer().TypeText(u8"8");
  EXPECT_STREQ(token->GetEdits()[0]->GetText(), "4");
  EXPECT_STREQ(token->GetEdits()[1]->GetText(), "8");
  ASSERT_NE(token->m_pSubmitBtn, nullptr);
  Pointer().ClickOn(*token->m_pSubmitBtn);
  FinishConversation();
  root_->Draw();
  EXPECT_EQ(Find<CKelvoWnd>(), nullptr) << "the answer sent closes the window";
}

// A challenge that names no digit, or more than the window has room for, could take no answer:
// no window stays open for it, and the next challenge opens one as usual.
TEST_F(TokenChallengeEndToEnd, AChallengeWithoutUsableBoxesOpensNoWindow) {
  Connect({
      Accept(),
      SendHdr(0, 897, 0, 0, 0, ""),
      SendHdr(0, 897, 0, 0, 0, std::string(20, '1')),
      SendHdr(0, 897, 0, 0, 0, "5"),
      WaitClose(),
  });
  CKelvoWnd* token = nullptr;
  ASSERT_TRUE(Pump([&] {
    token = Find<CKelvoWnd>();
    return token != nullptr && token->Heading().find('5') != std::string::npos;
  })) << ServerErrors();
  EXPECT_EQ(token->GetEdits().size(), 1u);
  FinishConversation();
}

}  // namespace
