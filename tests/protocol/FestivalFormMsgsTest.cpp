// The festival forms' messages: both gift boxes of the NPC box carry their texts to the gift
// forms, and a blessing offer too large to go back opens no form.
#include <string>

#include "net/Tlv.h"
#include "social/FestivalForms.h"
#include "support/ProtocolFixture.h"
#include "world/SelfHelper.h"

namespace {

class FestivalFormMsgs : public ProtocolTest {
 protected:
  void SetUp() override {
    ProtocolTest::SetUp();
  }
};

TEST_F(FestivalFormMsgs, BothGiftBoxesFillTheGiftTextsBeforeTheirWindowOpens) {
  struct Case {
    WORD code;
    int closed;
    int opened;
  };
  for (const Case& c : {Case{105, 4398, 4397}, Case{106, 4397, 4398}}) {
    g_GiftMgr.Clear();
    commands_.clear();
    std::string body;
    TlvAppend(body, 14, "Ann", 3);
    Handle(Message(4627, body, 0, c.code));
    EXPECT_EQ(g_GiftMgr.GetText(CGiftMgr::kSender), "Ann") << c.code;
    ASSERT_NE(FindCommand(c.closed), nullptr) << c.code;
    EXPECT_EQ(FindCommand(c.closed)->word, 0u);
    ASSERT_NE(FindCommand(c.opened), nullptr) << c.code;
    EXPECT_EQ(FindCommand(c.opened)->word, 1u);
  }
}

TEST_F(FestivalFormMsgs, AnOfferTooLargeToGoBackOpensNoForm) {
  Handle(Message(2068, std::string(CBlessBulletinWnd::kMaxOfferBytes + 1, 'o'), 0, 0, 20));
  for (int frame = 0; frame < 12; ++frame) g_pSelfData->m_helper.ExecuteFrameMsg();
  EXPECT_EQ(FindCommand(CBlessBulletinWnd::kId), nullptr);
  Handle(Message(2068, "ok", 0, 0, 20));
  for (int frame = 0; frame < 12; ++frame) g_pSelfData->m_helper.ExecuteFrameMsg();
  ASSERT_NE(FindCommand(CBlessBulletinWnd::kId), nullptr);
  EXPECT_EQ(CBlessBulletinWnd::GetOffer(), "ok");
  EXPECT_EQ(CBlessBulletinWnd::GetContentLimit(), 20);
}

}  // namespace
