// The engagement's guest list on the game stage, opened by the server's engagement message as the
// program takes it: operation 512 opens the list of the engagement kind with the message's text as
// its words, or with none for an empty message.
#include <string>

#include "social/NameLists.h"
#include "support/GameStageRig.h"

namespace {

using EngageListOnStage = stagetest::GameStageRig;

TEST_F(EngageListOnStage, OperationFiveHundredTwelveOpensTheGuestListWithTheServersWords) {
  constexpr WORD kEngage = 292;
  constexpr WORD kGuestList = 512;
  Handle(kEngage, "请写下婚礼的宾客", 0, kGuestList);
  auto* list = Opened<CNameListWndQ>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetKind(), CNameListWndQ::kEngage);
  ASSERT_NE(list->GetText(), nullptr);
  EXPECT_EQ(std::string(list->GetText()), "请写下婚礼的宾客");

  Handle(kEngage, "", 0, kGuestList);
  list = Opened<CNameListWndQ>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetKind(), CNameListWndQ::kEngage);
  EXPECT_TRUE(list->GetText() == nullptr || std::string(list->GetText()).empty()) << "an empty message gives no words";
}

}  // namespace
