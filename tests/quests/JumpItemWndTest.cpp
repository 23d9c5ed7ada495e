// The teleport list: destinations read as whole 20-byte records, one choice at a time, the
// chosen destination's code sent with the request id, pages past nine destinations.
#include <gtest/gtest.h>

#include <string>

#include "QuestsFixture.h"
#include "quests/JumpItemWnd.h"
#include "ui/ButtonS.h"

namespace {

// Builds teleport-list bodies from fixed-size records, opens the window on them and follows clicks
// through to the requests the fixture captures. A record holds a two-byte code at offset 0 and up
// to sixteen name bytes from offset 4. The request id has to be set when the list is opened,
// because OK later sends it together with the code of the chosen destination.
std::string Record(WORD code, const std::string& name) {
  std::string record(CJumpItemWnd::kRecordBytes, '\0');
  std::memcpy(record.data(), &code, sizeof code);
  std::memcpy(record.data() + 4, name.data(), std::min<std::size_t>(name.size(), 16));
  return record;
}

class JumpItemWndTest : public queststest::QuestWindowsTest {
 protected:
  CJumpItemWnd* OpenList(const std::string& body, DWORD requestId) {
    CJumpItemWnd* list = Open<CJumpItemWnd>();
    list->SetTarget(requestId);
    list->AssignData(body.data(), body.size());
    return list;
  }
};

TEST_F(JumpItemWndTest, RecordsAreWholeAndNamesKeepFifteenBytes) {
  // The second name fills all sixteen name bytes and leaves no room for a NUL, yet it must read
  // back as fifteen characters. The twelve trailing bytes are too few for a third record.
  const std::string body = Record(3, "北城门") + Record(9, "abcdefghijklmnop") + std::string(12, 'x');
  const std::vector<CJumpItemWnd::Destination> destinations = CJumpItemWnd::ParseDestinations(body.data(), body.size());
  ASSERT_EQ(destinations.size(), 2u);  // the partial third record is left out
  EXPECT_EQ(destinations[0].code, 3);
  EXPECT_EQ(destinations[1].name, "abcdefghijklmno");
  // One byte short of a whole record gives an empty result, not a partly read destination.
  EXPECT_TRUE(CJumpItemWnd::ParseDestinations(body.data(), 19).empty());
}

TEST_F(JumpItemWndTest, TheChosenDestinationIsSentWithTheRequestId) {
  CJumpItemWnd* list = OpenList(Record(3, "A") + Record(9, "B") + Record(12, "C"), 55);
  EXPECT_TRUE(list->GetButton(2)->m_bShow);
  EXPECT_FALSE(list->GetButton(3)->m_bShow);
  EXPECT_FALSE(list->GetNextButton()->m_bShow);
  Click(list, list->GetOkButton());
  EXPECT_EQ(TakeAlerts(), (std::vector<std::string>{"您还没有选择目标地点"}));
  EXPECT_TRUE(Sent(1155).empty());
  Click(list, list->GetButton(0));
  Click(list, list->GetButton(1));  // one choice at a time
  EXPECT_EQ(list->GetButton(0)->GetState(), 0);
  DrawFrame();
  Click(list, list->GetOkButton());
  ASSERT_EQ(Sent(1155).size(), 1u);
  EXPECT_EQ(Sent(1155)[0].header.value, 55);
  EXPECT_EQ(Sent(1155)[0].header.at6, 9);
  ASSERT_NE(FindCommand(905), nullptr);
  EXPECT_EQ(FindCommand(905)->first, 0);
}

TEST_F(JumpItemWndTest, PagesReachTheDestinationsAfterTheNinthAndClearTheChoice) {
  std::string body;
  // Codes 1 to 11 fill the nine lines of page 0 and leave codes 10 and 11 for page 1.
  for (WORD code = 1; code <= 11; ++code) body += Record(code, "D" + std::to_string(code));
  CJumpItemWnd* list = OpenList(body, 7);
  ASSERT_TRUE(list->GetNextButton()->m_bShow);
  EXPECT_FALSE(list->GetPrevButton()->m_bShow);
  Click(list, list->GetButton(1));
  Click(list, list->GetNextButton());
  EXPECT_EQ(list->GetPage(), 1);
  EXPECT_EQ(list->GetButton(1)->GetState(), 0);  // the choice named a destination of the last page
  EXPECT_TRUE(list->GetButton(1)->m_bShow);
  EXPECT_FALSE(list->GetButton(2)->m_bShow);
  EXPECT_FALSE(list->GetNextButton()->m_bShow);
  Click(list, list->GetButton(1));
  Click(list, list->GetOkButton());
  ASSERT_EQ(Sent(1155).size(), 1u);
  // Button 1 on page 1 stands for index 9 + 1 = 10, whose code is 11. Sending 2 here would mean
  // the page offset was lost.
  EXPECT_EQ(Sent(1155)[0].header.at6, 11);
}

}  // namespace
