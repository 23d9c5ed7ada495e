// The web log-in exchange with the scripted game server: the hidden log-in page reports its
// GUID, which goes out as 1152 with the request's kind; the server's token reply comes back as
// 1152 and opens the window of the request's kind, unless it is marked token-only.
#include <memory>
#include <string>

#include "render/Stream.h"
#include "support/ProtocolFixture.h"
#include "support/FakePageLibrary.h"
#include "trade/EmbedIE.h"

using namespace testserver;

namespace {

Step ExpectExactHeader(WORD id, WORD p1, WORD p3, std::string body) {
  Step step = Expect(id, std::move(body));
  const MsgHeader header{0, id, p1, 0, p3};
  step.check.header = std::string(reinterpret_cast<const char*>(&header), sizeof header);
  return step;
}

class WebLogInEndToEnd : public ProtocolTest {
 protected:
  void SetUp() override {
    ProtocolTest::SetUp();
    g_pStream = &stream_;
    // The log-in page only needs to exist.
    pages_ = std::make_unique<FakePageLibrary>(install_);
    CEmbedIE::GetInstance()->Reset();
  }
  void TearDown() override {
    CEmbedIE::GetInstance()->Reset();
    pages_.reset();
    g_pStream = nullptr;
    if (g_pGameNet != nullptr) g_pGameNet->Close(0);
    ProtocolTest::TearDown();
  }
  int Count(int id, WPARAM word) const {
    int n = 0;
    for (const RootCommandSeen& seen : commands_) n += seen.id == id && seen.word == word;
    return n;
  }

  CStream stream_;
  std::unique_ptr<FakePageLibrary> pages_;
};

TEST_F(WebLogInEndToEnd, TheGuidGoesOutAndTheTokenOpensTheWindowOfItsKind) {
  StartServer({
      Accept(),
      // The board kind's GUID, flag 0; then a token-only reply and a full one.
      ExpectExactHeader(1152, 0, CEmbedIE::kGuidBoard, "G-1"),
      SendMessage(MsgHeader{77, 1152, 3, 1, CEmbedIE::kGuidBoard}, "only"),
      SendMessage(MsgHeader{77, 1152, 3, 0, CEmbedIE::kGuidBoard}, "tok"),
      WaitClose(),
  });
  g_pGameNet->Connect(0, false);
  ASSERT_TRUE(Pump([&] { return server_->Connections() == 1; })) << ServerErrors();
  CEmbedIE* ie = CEmbedIE::GetInstance();
  ASSERT_EQ(ie->SendGUIDRequest(CEmbedIE::kGuidBoard), 1);
  CEmbedIESink::Instance().OnPageValue("GUID", "G-1");
  ASSERT_TRUE(Pump([&] { return ie->GetToken() == "tok"; })) << ServerErrors();
  EXPECT_EQ(Count(909, 1), 1) << "the token-only reply opened nothing";
  EXPECT_EQ(ie->GetUserNumber(), 77u);
  EXPECT_EQ(ie->GetUserSubNumber(), 3);
  g_pGameNet->Close(0);
  ASSERT_TRUE(server_->WaitDone(5000));
  EXPECT_TRUE(server_->Errors().empty()) << ServerErrors();
}

}  // namespace
