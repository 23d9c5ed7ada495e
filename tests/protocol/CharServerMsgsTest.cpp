// The character server's replies, the boards and the pet-race lists.
#include <cstring>

#include "core/Compression.h"
#include "social/PetRun.h"
#include "support/ProtocolFixture.h"
#include "world/MapArray.h"

namespace {

using CharServerMsgs = ProtocolTest;

// One record of the character list: name, kind, level, 12 look bytes, sex.
std::string CharRecord(const std::string& name, int kind, int level, char look, int sex) {
  // The 12 look bytes are raw and run straight into the sex with no slash between them, so a
  // reader has to take them by count. A look byte may itself be '/' or zero, and the sized string
  // keeps both.
  return name + "/" + std::to_string(kind) + "/" + std::to_string(level) + "/" + std::string(12, look) +
         std::to_string(sex) + "/";
}

// Each of the three slots gets a different trap: Ann is plain, Bob's looks are all slashes and
// Cy's are all zero bytes. Splitting on '/' alone would lose step inside Bob's record, and Cy and
// the sexes would come out wrong. The fourth record has no slot to go to.
TEST_F(CharServerMsgs, ListFillsThreeSlotsAndMarksTheLastPlayed) {
  const std::string body = CharRecord("Ann", 1, 20, 'a', 0) + CharRecord("*Bob", 2, 30, '/', 1) +
                           CharRecord("Cy", 3, 40, '\0', 1) + CharRecord("Extra", 4, 50, 'x', 0);
  // The class ids travel in the header, not in the records: 7 | 8 << 8 packs slots 0 and 1 into
  // one word, low byte first, and the next word holds 9 for slot 2.
  Handle(Message(544, body, 0, 7 | 8 << 8, 9));
  const CClientData& data = *g_pClientData;
  EXPECT_STREQ(data.m_charList[0].name, "Ann");
  EXPECT_STREQ(data.m_charList[1].name, "Bob");
  EXPECT_STREQ(data.m_charList[2].name, "Cy");
  // The asterisk before Bob's name picks his slot as the selected one and is stripped from the
  // stored name.
  EXPECT_EQ(data.m_selChar, 1);
  EXPECT_EQ(+data.m_charList[1].figureKind, 2u);
  EXPECT_EQ(+data.m_charList[1].level, 30u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.m_charList[1].looks), 12), std::string(12, '/'));
  EXPECT_EQ(+data.m_charList[1].sex, 1u);
  EXPECT_EQ(+data.m_charList[0].classId, 7u);
  EXPECT_EQ(+data.m_charList[2].classId, 9u);
  EXPECT_EQ(CommandIds(), (std::vector<int>{1286, 2827}));
}

// Bob's kind is no number, so reading stops there. Slot 2 is filled beforehand to show that slots
// after the break are emptied and don't keep an earlier list's names.
TEST_F(CharServerMsgs, BrokenListKeepsTheRecordsBeforeAndEmptiesTheRest) {
  std::strcpy(g_pClientData->m_charList[2].name, "Old");
  Handle(Message(544, CharRecord("Ann", 1, 20, 'a', 0) + "Bob/x/"));
  EXPECT_STREQ(g_pClientData->m_charList[0].name, "Ann");
  EXPECT_STREQ(g_pClientData->m_charList[1].name, "");
  EXPECT_STREQ(g_pClientData->m_charList[2].name, "");
  // Look bytes that the body does not hold stop the record.
  Handle(Message(544, "Ann/1/2/abc"));
  EXPECT_STREQ(g_pClientData->m_charList[0].name, "");
  // The two lists above may have posted commands of their own. With those dropped, the exact
  // comparison shows that a list without records posts 2826 alone.
  commands_.clear();
  Handle(Message(544));
  EXPECT_EQ(CommandIds(), (std::vector<int>{2826}));
}

// The name is one single byte plus eight two-byte characters, 17 bytes. Cut to 15 it keeps 1 + 7 *
// 2 bytes. With two single bytes in front, the 15th byte would be the first half of a character,
// so 2 + 6 * 2 = 14 bytes remain.
TEST_F(CharServerMsgs, LongNamesAreCutOnACharacterBoundary) {
  const std::string name = "A" + std::string("\xb5\xc7\xb5\xc7\xb5\xc7\xb5\xc7\xb5\xc7\xb5\xc7\xb5\xc7\xb5\xc7");
  Handle(Message(544, CharRecord(name, 1, 1, 'a', 0)));
  EXPECT_EQ(std::strlen(g_pClientData->m_charList[0].name), 15u);
  Handle(Message(544, CharRecord("AB" + name.substr(1), 1, 1, 'a', 0)));
  EXPECT_EQ(std::strlen(g_pClientData->m_charList[0].name), 14u);  // not 15: no half character
}

// Bob stands in both lists, so his live slot is removed and Cy moves down from slot 2 to slot 1.
// The selection pointed at Bob and falls back to 0. In a deleted record the fourth field is the
// level and the sixth the text.
TEST_F(CharServerMsgs, DeletedListRemovesTheLiveCharacterOfTheSameName) {
  std::strcpy(g_pClientData->m_charList[0].name, "Ann");
  std::strcpy(g_pClientData->m_charList[1].name, "Bob");
  std::strcpy(g_pClientData->m_charList[2].name, "Cy");
  g_pClientData->m_selChar = 1;
  std::strcpy(g_pClientData->m_deletedChars[3].name, "Stale");
  Handle(Message(534, "Bob/1/99/30/1/gone on monday/Zed/2/0/5/0/x"));
  EXPECT_STREQ(g_pClientData->m_charList[0].name, "Ann");
  EXPECT_STREQ(g_pClientData->m_charList[1].name, "Cy");
  EXPECT_STREQ(g_pClientData->m_charList[2].name, "");
  EXPECT_EQ(g_pClientData->m_selChar, 0);
  EXPECT_STREQ(g_pClientData->m_deletedChars[0].name, "Bob");
  EXPECT_EQ(+g_pClientData->m_deletedChars[0].level, 30u);
  EXPECT_STREQ(g_pClientData->m_deletedChars[0].text, "gone on monday");
  EXPECT_STREQ(g_pClientData->m_deletedChars[1].name, "Zed");
  // The new list replaces the old one whole: an entry beyond its two records is emptied too.
  EXPECT_STREQ(g_pClientData->m_deletedChars[3].name, "");
}

TEST_F(CharServerMsgs, CreationNamesAndRestores) {
  struct Case {
    WORD id;
    std::int32_t value;
    const char* text;
  };
  // A null text means that the reply must raise no alert, as with 522 and value 1 or 264 and value
  // 3.
  const Case cases[] = {
      {522, 0, "创建角色失败！"},        {522, 2, "创建角色失败：角色名已经存在！"}, {522, 1, nullptr},
      {264, 0, "恭喜您，这个角色名未被使用！"}, {264, 2, "很遗憾，这个角色名不合法！"}, {264, 3, nullptr},
      {532, 0, "已经有三个角色或者未知错误！"},
  };
  for (const Case& c : cases) {
    Handle(Message(c.id, {}, c.value));
    EXPECT_EQ(TakeAlertTexts(), c.text ? std::vector<std::string>{c.text} : std::vector<std::string>{}) << c.id;
  }
  Handle(Message(521));
  // Nothing clears the commands before this, so the exact list also shows that the alert replies
  // above posted none.
  EXPECT_EQ(CommandIds(), (std::vector<int>{2819, 2817}));
  Handle(Message(131, {}, 0, 4));
  EXPECT_EQ(g_pClientData->m_wCreateCharMode, 4);
}

// The word after the value gives the image size. Ten bytes named and ten present are accepted;
// five present or a size of zero post nothing.
TEST_F(CharServerMsgs, ChoiceImageNeedsTheBytesItNames) {
  Handle(Message(519, "imagebytes", 0, 10));
  ASSERT_NE(FindCommand(2823), nullptr);
  EXPECT_EQ(FindCommand(2823)->word, 10u);
  commands_.clear();
  Handle(Message(519, "short", 0, 10));
  Handle(Message(519, "none", 0, 0));
  EXPECT_TRUE(commands_.empty());
  // Message 107 carries the same image but also asks: the box's OK command is 2825, and the image
  // command still goes out.
  Handle(Message(107, "imagebytes", 0, 10));
  const auto boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].nOkCmd, 2825);
  EXPECT_NE(FindCommand(2823), nullptr);
}

TEST_F(CharServerMsgs, GameServerAddress) {
  Handle(Message(525, "10.0.0.1/7100"));
  EXPECT_STREQ(g_pGameData->GetGameServerIP(), "10.0.0.1");
  EXPECT_EQ(g_pGameData->GetGameServerPort(), 7100);
  EXPECT_NE(FindCommand(2824), nullptr);
  commands_.clear();
  // One body for each way an address can fail: port zero, three address parts instead of four, and
  // a port that is no number.
  for (const char* body : {"1.0.0.1/0", "1.0.0/7100", "10.0.0.1/x"}) {
    // Set again on every pass, because each refused address has to release the hold itself.
    Self().m_nInputHold = 1;  // as the start button leaves it
    Handle(Message(525, body));
    EXPECT_EQ(TakeAlertTexts(), std::vector<std::string>{"服务器暂未开放"}) << body;
    EXPECT_EQ(Self().m_nInputHold, 0) << body << ": the player's input stays paused";
  }
  EXPECT_EQ(FindCommand(2824), nullptr);
}

// Ranking looks are 8 bytes, not 12, so the last four stored bytes are zero. The sex follows them
// directly, as in "ABCDEFGH3". The second record ends before its sex and class and is dropped,
// leaving a count of 1, which command 4435 carries.
TEST_F(CharServerMsgs, RankingRecordsTakeEightRawBytes) {
  Handle(Message(518, "Top/1/50/ABCDEFGH3/4/Next/2/40/12345678"));
  ASSERT_EQ(g_pClientData->m_orderList.size(), 1u);
  const CharSlotRecord& top = g_pClientData->m_orderList[0];
  EXPECT_STREQ(top.name, "Top");
  EXPECT_EQ(+top.level, 50u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(top.looks), 12), std::string("ABCDEFGH\0\0\0\0", 12));
  EXPECT_EQ(+top.sex, 3u);
  EXPECT_EQ(+top.classId, 4u);
  EXPECT_EQ(FindCommand(4435)->word, 1u);
}

// The board value comes in two words, low one first: 0x5678 and 0x1234 make 0x12345678. The 12
// header bytes count towards the size, so 116 bytes of text reach 128.
TEST_F(CharServerMsgs, BoardsReachOnlyCharactersOnTheMap) {
  CSimpleCharacter* someone = g_pClientData->m_mapArray.AddCharacter(3, 4, 77, 0);
  Handle(Message(173, "for sale", 77, 0x5678, 0x1234));
  EXPECT_EQ(someone->m_dwBoardValue, 0x12345678u);
  EXPECT_STREQ(someone->GetTalk(0), "for sale");
  Handle(Message(173, "nobody", 78));
  Handle(Message(173, std::string(116, 'x'), 77));  // 128 bytes: ignored
  EXPECT_STREQ(someone->GetTalk(0), "for sale");
  Handle(Message(173, "", 77));  // 12 bytes: ignored
  EXPECT_STREQ(someone->GetTalk(0), "for sale");
}

TEST_F(CharServerMsgs, PetRaceListsReachTheirManagerWhenInflated) {
  // Records of 48 bytes, the size in +6: the entry (44 bytes) and 4 bytes the list skips.
  const auto entry = [](std::uint32_t id, const char* owner) {
    PetRunWire wire{};
    wire.id = id;
    std::strcpy(wire.owner, owner);
    return std::string(reinterpret_cast<const char*>(&wire), sizeof wire);
  };
  const std::string records = entry(5, "Ann") + std::string(4, 'x') + entry(6, "Bob") + std::string(4, 'x');
  const auto packed = CompMsg(records.data(), records.size());
  // The manager is global: it is emptied here so that the counts are exact, and again at the end
  // so that no entry reaches another test.
  g_PetRunMgr.Clear();
  Handle(Message(1111, std::string(packed->begin(), packed->end()), 0, 48));
  ASSERT_EQ(g_PetRunMgr.GetCount(CPetRunMgr::kAllList), 2);
  EXPECT_EQ(g_PetRunMgr.GetRecord(CPetRunMgr::kAllList, 1)->Wire().id, 6u);
  Handle(Message(1111, "not zlib", 0, 48));
  EXPECT_EQ(g_PetRunMgr.GetCount(CPetRunMgr::kAllList), 2) << "a body that does not inflate leaves the list";
  ASSERT_EQ(commands_.size(), 2u);
  EXPECT_EQ(commands_[1].id, 880);
  EXPECT_EQ(commands_[1].word, 1u);
  // The single update is sent as it is, without compression. Its id 5 matches the entry at index
  // 0, so the owner changes there.
  Handle(Message(1113, entry(5, "Cid")));
  EXPECT_STREQ(g_PetRunMgr.GetRecord(CPetRunMgr::kAllList, 0)->Wire().owner, "Cid") << "the update replaces its id's entry";
  EXPECT_EQ(commands_.back().word, 2u);
  g_PetRunMgr.Clear();
}

}  // namespace
