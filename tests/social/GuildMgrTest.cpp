// The own guild's model: the whole picture (information, groups and members with their keys,
// the chat and contribution lists), the changes of every sub-type, the notifications, the
// requests the model sends itself, and bodies that do not fit.
#include <string>
#include <vector>

#include "GuildFixture.h"
#include "gamedata/DataBlocks.h"
#include "social/GuildPictureRequest.h"

namespace guildtest {
namespace {

using Keyed = std::vector<std::pair<int, std::string>>;

// Feeds raw guild messages to the model's parser and checks the fields, group order and recorded
// commands and requests that come out. A test usually calls SendPicture first, since later
// messages change members and groups it has filed. Members sit in groups sorted by a numeric key,
// with separate chat and contribution lists and a separate copy of the own member, so one message
// may have to update several of them. The root's command record and requests_ pile up during a
// test, which is why some steps clear them before the messages they count.
class GuildModel : public GuildWorld<itemstest::PlainRoot> {
 protected:
  // Information, then two groups (newcomers first) with seven members.
  void SendPicture() {
    // The information must come first: the names it gives as leader, agent and vice leaders decide
    // which members of the group message get officers' keys and titles. The member data itself
    // carries no such rank.
    SendInfo();
    Tlv groups;
    groups.Add(6, "新星组");
    // Type 6 opens a group, type 7 names a member and type 8 brings that member's data, so each
    // name is directly followed by its record and belongs to the group opened last.
    const auto member = [&groups](const char* who, const GuildMemberData& data) { groups.Add(7, who).AddRecord(8, data); };
    member(kOwnName, Data(true, 50, 0, 3, 9));
    member("丙", Data(true, 50, 0, 7, 1));
    member("丁", Data(false, 10, 2, 3, 12));
    groups.Add(6, "<XXX>");
    member("团长甲", Data(false, 30));
    member("副手乙", Data(true, 40));
    member("副一", Data(true, 50));
    member("副二", Data(false, 50));
    Send(201, groups);
  }
  // at() throws when the group is missing, so a picture that was not built fails the test instead
  // of reading past the end.
  GuildGroup& Group(std::size_t i) { return Guild().groups.at(i); }
};

// Sends the information in two parts, because the second 200 message lacks the block, skills and
// tenet of the first.
TEST_F(GuildModel, TheWholePictureFillsInformationGroupsAndLists) {
  const std::string block(21, '\x01');
  // Skill packs the id into the low byte and the level into the high byte: Skill(3, 2) is 0x0203.
  // The four bytes of type 16 are a little-endian number, here 5.
  Send(200, Tlv().Add(9, block).Add(16, std::string("\x05\0\0\0", 4)).Add(20, Skill(3, 2) + Skill(0, 9) + Skill(4, 1))
                .Add(29, Skill(1, 6)).Add(4, "宗旨").Add(99, "ignored"));
  // All 21 bytes of the block are 1, so the two-byte member limit reads 0x0101 wherever it lies in
  // the block.
  EXPECT_EQ(Guild().GetMaxMembers(), 0x0101);
  EXPECT_EQ(Guild().dailyCoreUse, 5);
  EXPECT_EQ(Guild().guildSkills, (GuildLevelMap{{3, 2}, {4, 1}})) << "an entry of id 0 is no skill";
  EXPECT_EQ(CGuildMgr::LevelOf(Guild().constructions, 1), 6);
  EXPECT_EQ(CGuildMgr::LevelOf(Guild().constructions, 2), 0);
  EXPECT_EQ(Guild().tenet, "宗旨");
  root_->commands.clear();

  SendPicture();
  EXPECT_EQ(Guild().name, "玫瑰");
  EXPECT_EQ(Guild().viceLeaders[1], "副二");
  ASSERT_EQ(Guild().groups.size(), 2u);
  EXPECT_EQ(Group(0).name, "<XXX>") << "the officers' group comes first";
  // The leader has key 10 and the agent 20, whatever their level. A vice leader has 150 minus his
  // level, plus 200 when offline: 150 - 50 = 100 for 副一, and 300 for 副二.
  EXPECT_EQ(Keys(Group(0)), (Keyed{{10, "团长甲"}, {20, "副手乙"}, {100, "副一"}, {300, "副二"}}));
  // An ordinary member has 620 minus his level, plus 200 when offline: 620 - 50 = 570, and 620 +
  // 200 - 10 = 810 for 丁. His star position 2 changes the title, not the key.
  EXPECT_EQ(Keys(Group(1)), (Keyed{{570, kOwnName}, {570, "丙"}, {810, "丁"}})) << "equal keys keep their arrival order";
  EXPECT_EQ(Guild().FindMember("丁")->title, "二星团员");
  EXPECT_EQ(Guild().FindMember("副一")->title, "副团长");
  EXPECT_EQ(Guild().FindMember("副手乙")->title, "常务副团长");
  EXPECT_EQ(Guild().memberCount, 7);
  EXPECT_EQ(Guild().ownMember.name, kOwnName);
  EXPECT_EQ(Guild().ownMember.level, 50);
  std::vector<std::string> chat;
  for (const GuildMember& m : Guild().chatList) chat.push_back(m.name);
  EXPECT_EQ(chat, (std::vector<std::string>{"团长甲", "副手乙", "副一", "副二", kOwnName, "丙", "丁"}));
  std::vector<std::string> cores;
  for (const GuildCoreEntry& e : Guild().coreList) cores.push_back(e.name);
  // 丙 leads with 7 this week although his total is only 1. 丁 and the own character both have 3, so
  // their totals of 12 and 9 decide.
  EXPECT_EQ(cores.front(), "丙");
  EXPECT_EQ(std::vector<std::string>(cores.begin() + 1, cores.begin() + 3), (std::vector<std::string>{"丁", kOwnName}))
      << "this week first, then the total";
  // The information posts 3121 and the group list 3585, one command for each message.
  EXPECT_EQ(CommandIds(), (std::vector<int>{3121, 3585}));
}

TEST_F(GuildModel, RightsFollowTheOwnName) {
  SendInfo(kOwnName, "副手乙");
  EXPECT_TRUE(Guild().IsHeader());
  EXPECT_FALSE(Guild().IsAgentHeader());
  SendInfo("团长甲", kOwnName);
  EXPECT_TRUE(Guild().IsAgentHeader());
  EXPECT_TRUE(Guild().IsSubHeader("副一"));
  // A vacated vice-leader slot holds an empty string, so an empty name must not count as a match
  // with one.
  EXPECT_FALSE(Guild().IsSubHeader(""));
  EXPECT_FALSE(Guild().IsSubHeader()) << "the own name holds no vice-leader slot";
}

TEST_F(GuildModel, OnlineAndLevelMessagesRefileMembers) {
  SendPicture();
  struct Case {
    WORD subType;
    WORD p2;
    WORD p3;
    const char* body;
    const char* who;
    int key;
  };
  // The cases build on each other: 丁 must come online in the first row before the second can
  // return him to 810. In 313 p2 is the online flag; in 314 p3 is the new level, so level 51 gives
  // 620 - 51 = 569.
  const Case cases[] = {
      {313, 1, 0, "丁", "丁", 610},          // an offline member comes online: 200 less
      {313, 0, 0, "丁", "丁", 810},
      {313, 1, 0, "团长甲", "团长甲", 10},   // the leader keeps his key
      {314, 0, 51, "丙", "丙", 569},
      {314, 0, 80, "副手乙", "副手乙", 20},  // so does the executive vice leader
      {314, 0, 49, "副一", "副一", 101},
  };
  for (const Case& c : cases) {
    Send(c.subType, c.body, c.p2, c.p3);
    bool found = false;
    for (const GuildGroup& group : Guild().groups)
      for (const auto& [key, member] : group.members)
        if (member.name == c.who) {
          found = true;
          EXPECT_EQ(key, c.key) << c.subType << " " << c.who;
        }
    // Without this check a member lost while being refiled would pass unnoticed, because the key
    // comparison runs only for a name that is found.
    EXPECT_TRUE(found) << c.who;
  }
  // A 313 body may carry a decimal number after the name's terminator, which goes into number2.
  Send(313, std::string("丙") + '\0' + "77", 0);
  EXPECT_EQ(Guild().FindMember("丙")->number2, 77);
  EXPECT_EQ(Guild().FindMember("丙")->online, 0);
  Send(314, kOwnName, 0, 60);
  EXPECT_EQ(Guild().ownMember.level, 60);
  Send(315, kOwnName, 1, 2);
  // p2 is the high word and p3 the low word: 1 * 65536 + 2 = 65538. The filed member and the own
  // copy must both change.
  EXPECT_EQ(Guild().FindMember(kOwnName)->contribution, 65538);
  EXPECT_EQ(Guild().ownMember.contribution, 65538);
}

TEST_F(GuildModel, LeadershipPassesAndMembersChangeGroups) {
  SendPicture();
  Send(306, std::string("丙") + '\0' + "<XXX>");
  EXPECT_EQ(Keys(Group(0)).back(), (std::pair<int, std::string>{570, "丙"})) << "an ordinary move keeps the key";
  // The new leader is refiled under 10. The old one stays in the officers' group as an ordinary
  // member, offline at level 30: 620 + 200 - 30 = 790, which puts him behind 丙.
  Send(312, "副一");
  EXPECT_EQ(Guild().leader, "副一");
  EXPECT_EQ(Keys(Group(0)).front(), (std::pair<int, std::string>{10, "副一"}));
  EXPECT_EQ(Guild().FindMember("副一")->title, "团长");
  EXPECT_EQ(Guild().FindMember("团长甲")->title, "普通团员");
  EXPECT_EQ(Keys(Group(0)).back(), (std::pair<int, std::string>{790, "团长甲"}));

  Guild().proposers.push_back(GuildProposer{"申请人", 0, 0, {}});
  // A 306 body without a group name passes the leadership instead of moving a member. The own
  // character has to be leader first, so that the next message can take the office and the
  // applicants away.
  Send(306, kOwnName);
  EXPECT_EQ(Guild().ownMember.title, "团长");
  Send(306, "丙");
  EXPECT_EQ(Guild().ownMember.title, "普通团员");
  EXPECT_TRUE(Guild().proposers.empty()) << "the former leader loses the applicants";

  // A name that no group holds is not made into a member.
  const std::size_t before = Group(0).members.size() + Group(1).members.size();
  Send(306, std::string("无名") + '\0' + "<XXX>");
  Send(310, std::string("无名") + '\0' + "副团长", 0);
  Send(311, "无名", 0);
  EXPECT_EQ(Group(0).members.size() + Group(1).members.size(), before);
  EXPECT_EQ(Guild().FindMember(""), nullptr);

  // A move into a group the model does not know takes the member out of his group; the panel
  // still rebuilds.
  root_->commands.clear();
  Send(306, std::string("丁") + '\0' + "不存在");
  EXPECT_EQ(Guild().FindMember("丁"), nullptr);
  // 丁 was the last one here: 丙 was moved to the officers, and the own character went there on
  // becoming leader.
  EXPECT_TRUE(Group(1).members.empty());
  EXPECT_EQ(CommandIds(), (std::vector<int>{3585}));
}

// An officers' group without a leader takes no new leader, and the panel is not rebuilt.
TEST_F(GuildModel, TheLeadershipDoesNotPassIntoAnOfficersGroupWithoutALeader) {
  SendInfo();
  Send(201, Tlv().Add(6, "<XXX>").Add(6, "新星组").Add(7, "丙").AddRecord(8, Data(true, 50)));
  root_->commands.clear();
  Send(312, "丙");
  // The leader's name is taken over even though the member is not inserted, so the name alone does
  // not prove that a group holds him.
  EXPECT_EQ(Guild().leader, "丙");
  EXPECT_EQ(Guild().FindMember("丙"), nullptr) << "taken out of the newcomers and not inserted";
  EXPECT_TRUE(Group(0).members.empty());
  EXPECT_TRUE(CommandIds().empty());
}

TEST_F(GuildModel, PromotionAndDemotion) {
  SendPicture();
  // With p2 0 a 310 message gives an office, which changes the stored names, the key and the
  // title; with p2 1, as for 丁 below, it gives only a title.
  Send(310, std::string("丙") + '\0' + "常务副团长", 0);
  EXPECT_EQ(Guild().agentLeader, "丙");
  EXPECT_EQ(Keys(Group(0)).at(2), (std::pair<int, std::string>{20, "丙"})) << "after the agent already keyed 20";
  Send(310, std::string(kOwnName) + '\0' + "副团长", 0);
  // Slots 0 and 1 are held by 副一 and 副二, so the new vice leader takes the next free one.
  EXPECT_EQ(Guild().viceLeaders[2], kOwnName);
  EXPECT_EQ(Guild().ownMember.title, "副团长");
  // One request after two promotions: that of 丙 sends nothing, only the own one does.
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].header.id, 883);
  EXPECT_EQ(requests_[0].header.at6, 109);
  EXPECT_EQ(requests_[0].body, kOwnName) << "the promoted player asks with his own name";
  Send(310, std::string("丁") + '\0' + "荣誉团员", 1);
  EXPECT_EQ(Guild().FindMember("丁")->title, "荣誉团员");

  Guild().proposers.push_back(GuildProposer{"申请人", 0, 0, {}});
  Send(311, kOwnName, 0);
  EXPECT_EQ(Guild().viceLeaders[2], "");
  EXPECT_EQ(Guild().ownMember.title, "普通团员");
  EXPECT_TRUE(Guild().proposers.empty());
  EXPECT_EQ(Guild().FindMember(kOwnName)->title, "普通团员");
  Send(311, "丙", 0);
  EXPECT_EQ(Guild().agentLeader, "");
  Send(311, "丁", 1);
  EXPECT_EQ(Guild().FindMember("丁")->title, "普通团员");
}

TEST_F(GuildModel, GroupsAreCreatedRenamedAndRemoved) {
  SendPicture();
  Send(303, "猎手");
  EXPECT_EQ(Guild().groups.back().name, "猎手");
  // The note starts with a digit for the kind of change, 1 created, 2 removed, 3 renamed, followed
  // by the names separated by zero bytes.
  EXPECT_EQ(Guild().groupChangeNote, std::string("1") + '\0' + "猎手");
  Send(305, std::string("猎手") + '\0' + "游侠");
  EXPECT_EQ(Guild().groups.back().name, "游侠");
  EXPECT_EQ(Guild().groupChangeNote, std::string("3") + '\0' + "猎手" + '\0' + "游侠");
  Send(304, "新星组");
  EXPECT_EQ(Guild().groups.size(), 2u);
  EXPECT_EQ(Group(0).members.size(), 7u) << "the members of a removed group join the first group";
  Send(304, "<XXX>");
  ASSERT_EQ(Guild().groups.size(), 1u);
  EXPECT_EQ(Group(0).name, "游侠");
  EXPECT_EQ(Group(0).members.size(), 7u) << "removing the first group hands its members to the next";
  Send(304, "不存在");
  // The note is written even for a group that does not exist, while the groups stay as they are.
  EXPECT_EQ(Guild().groupChangeNote, std::string("2") + '\0' + "不存在");
}

TEST_F(GuildModel, MembersJoinAndLeave) {
  SendPicture();
  root_->commands.clear();
  Send(301, Tlv().Add(7, "新人").AddRecord(8, Data(true, 20, 3, 4, 4)));
  // 620 - 20 = 600 files the newcomer behind the two members at 570 and before 丁 at 810.
  EXPECT_EQ(Keys(Group(1)).at(2), (std::pair<int, std::string>{600, "新人"}));
  EXPECT_EQ(Guild().FindMember("新人")->title, "普通团员") << "the star position is not used on joining";
  EXPECT_EQ(Guild().memberCount, 8);
  Send(302, "新人");
  EXPECT_EQ(Guild().FindMember("新人"), nullptr);
  EXPECT_EQ(Guild().coreList.size(), 7u);
  Send(302, "无名");
  EXPECT_EQ(Guild().memberCount, 6) << "the count falls even when nobody was found";
  Send(304, "新星组");
  Send(301, Tlv().Add(7, "再来").AddRecord(8, Data(true, 20)));
  EXPECT_EQ(Guild().FindMember("再来"), nullptr) << "without a newcomers' group nobody is inserted";
  EXPECT_EQ(Guild().memberCount, 7);
  // In order: joining, two leavings, the group's removal, and the joining that inserted nobody,
  // which still posts.
  EXPECT_EQ(CommandIds(), (std::vector<int>{3585, 3605, 3605, 3585, 3585}));
}

TEST_F(GuildModel, ApplicantsAreAddedAndRemoved) {
  GuildProposerData data{};
  data.flag = 3;
  data.number = 7;
  std::memset(data.reason, 'r', sizeof data.reason);  // no terminator: cut at the field
  // The second applicant's record is a single byte; it is accepted and fills only the flag.
  Send(202, Tlv().Add(10, "甲").AddRecord(11, data).Add(10, "乙").Add(11, "\x01"));
  ASSERT_EQ(Guild().proposers.size(), 2u);
  EXPECT_EQ(Guild().proposers[0].flag, 1);
  EXPECT_EQ(Guild().proposers[0].number, 7);
  EXPECT_EQ(Guild().proposers[0].reason, std::string(41, 'r'));
  EXPECT_EQ(Guild().proposers[1].flag, 1);
  // 丙 stands behind the known 甲 and is therefore not added.
  Send(308, Tlv().Add(10, "甲").Add(10, "丙"));
  EXPECT_EQ(Guild().proposers.size(), 2u) << "a known applicant ends the list";
  // p2 selects the action: 0 removes the named applicant, 1 replaces the whole list, 2 empties it.
  Send(309, "甲", 0);
  ASSERT_EQ(Guild().proposers.size(), 1u);
  Send(309, Tlv().Add(10, "丁").AddRecord(11, data), 1);
  ASSERT_EQ(Guild().proposers.size(), 1u);
  EXPECT_EQ(Guild().proposers[0].number, 7);
  EXPECT_EQ(Guild().proposers[0].reason, "") << "the replacing list carries no reasons";
  Send(309, "", 2);
  EXPECT_TRUE(Guild().proposers.empty());
}

TEST_F(GuildModel, SkillsConstructionsAndInformationChanges) {
  // Entries are two bytes each, so the odd "x" at the end is left over and ignored.
  Send(212, Skill(1, 2) + Skill(0, 5) + Skill(7, 3) + "x");
  EXPECT_EQ(Guild().ownSkills, (GuildLevelMap{{1, 2}, {7, 3}}));
  Send(210, "", 0, 4);
  EXPECT_EQ(Guild().ownSkills.at(0), 4) << "the single update takes id 0 too";
  Send(213, "", 3);
  // The value 3 is stored one bit to the left, 3 << 1 = 6.
  EXPECT_EQ(Guild().infoBlock.bytes[10], 0x06);
  root_->commands.clear();
  Send(316, Tlv().Add(20, Skill(5, 1) + Skill(6, 1)).Add(29, Skill(1, 3)).Add(18, std::string("\x0C\0\0\0", 4))
                .Add(15, std::string("\x32\0\xFF", 3)).Add(1, "不变").Add(5, "新公告"));
  EXPECT_EQ(Guild().guildSkills, (GuildLevelMap{{5, 1}})) << "only the first entry counts";
  EXPECT_EQ(CGuildMgr::LevelOf(Guild().constructions, 1), 3);
  EXPECT_EQ(Guild().GetCoreStock(), 12);
  EXPECT_EQ(Guild().GetMaxMembers(), 50) << "a longer value is cut to its field";
  // A 316 message does not take the leader's name from type 1, though a 200 message does.
  EXPECT_EQ(Guild().leader, "");
  EXPECT_EQ(Guild().notice, "新公告");
  Send(316, Tlv().Add(18, "\x02"));
  // Only the lowest byte is overwritten: 0x0C becomes 0x02. A stock of 0x010C would become 0x0102,
  // not 2.
  EXPECT_EQ(Guild().GetCoreStock(), 2) << "a shorter value changes only its bytes";
  Send(307, "新宗旨");
  EXPECT_EQ(CommandIds(), (std::vector<int>{3121, 3121}));
  EXPECT_EQ(root_->commands.back().first, 1);
}

GuildLeaveWordRecord Word(const char* writer, const std::string& text, DWORD time, BYTE mark = 0) {
  GuildLeaveWordRecord record{};
  std::strcpy(record.writer, writer);
  // A text that fills the field gets no terminator; a shorter one ends at the zeroes the record
  // starts with. The writer's name must fit its field with its terminator.
  std::memcpy(record.text, text.data(), std::min(text.size(), sizeof record.text));
  record.time = time;
  record.mark = mark;
  return record;
}

TEST_F(GuildModel, LeaveWordsKeepTheLatestTen) {
  constexpr DWORD kMarch5 = 1741132800;  // 2025-03-05 00:00 UTC
  for (int i = 0; i < 11; ++i) Send(Header(319) + BytesOf(Word("写手", std::to_string(i), kMarch5, i == 10)));
  ASSERT_EQ(Guild().leaveWords.size(), 10u);
  // Word 0 was dropped as the eleventh arrived. The byte after \xFF depends on the mark: \x9B
  // without it, \x9C for the last word, the only one marked.
  EXPECT_EQ(Guild().leaveWords.front(), std::string("[3月5日]\xFF\x9B写手:1"));
  EXPECT_EQ(Guild().leaveWords.back(), std::string("[3月5日]\xFF\x9C写手:10"));
  const std::string whole = Header(319) + BytesOf(Word("写手", "x", kMarch5));
  Send(Header(319, 1) + whole.substr(12));
  Send(whole.substr(0, whole.size() - 1));
  EXPECT_EQ(Guild().leaveWords.back(), std::string("[3月5日]\xFF\x9C写手:10")) << "other lengths and p2 1 are ignored";
  // The whole picture's list: a multiple of 122 bytes, else nothing.
  Guild().leaveWords.clear();
  const std::string two = BytesOf(Word("甲", "a", kMarch5)) + BytesOf(Word("乙", "b", kMarch5));
  // The second list is one byte short, 243 instead of 2 * 122 = 244, so it adds nothing.
  Send(211, Tlv().Add(27, two).Add(27, two.substr(1)));
  EXPECT_EQ(Guild().leaveWords.size(), 2u);
}

TEST_F(GuildModel, EventsGoToTheListAndTheChat) {
  constexpr DWORD kJuly1 = 1751328000;  // 2025-07-01 00:00 UTC
  GuildEventRecord event{};
  std::strcpy(event.text, "旅团升级");
  event.time = kJuly1;
  std::vector<std::pair<int, std::string>> lines;
  client_->m_talkMgr.SetLineObserver([&lines](const tagTalkLineInfo& line) {
    lines.emplace_back(line.type, std::to_string(line.colour) + ":" + line.text);
  });
  Send(Header(322) + BytesOf(event));
  // The observer refers to the local lines, so it must be removed before the test ends and lines
  // is destroyed.
  client_->m_talkMgr.SetLineObserver(nullptr);
  ASSERT_EQ(Guild().events.size(), 1u);
  // The literal is split because a hex escape takes in every hex digit that follows: "\xFF1" would
  // be read as one escape. The digit is the reverse of the mark, 1 for mark 0.
  EXPECT_EQ(Guild().events[0], std::string("\xFF") + "1 [7月1日]旅团升级");
  EXPECT_EQ(CommandIds(), (std::vector<int>{3122}));
  EXPECT_EQ(lines, (std::vector<std::pair<int, std::string>>{{1, "223:旅团升级"}}));
  Send(Header(322) + BytesOf(event) + "x");
  EXPECT_EQ(Guild().events.size(), 1u);
  event.mark = 1;
  Send(211, Tlv().Add(28, BytesOf(event) + BytesOf(event)));
  EXPECT_EQ(Guild().events.back(), std::string("\xFF") + "0 [7月1日]旅团升级");
  EXPECT_EQ(Guild().events.size(), 3u);
}

TEST_F(GuildModel, FriendlyAndHostileGuilds) {
  // The doubled zero byte in the friendly list gives an empty name, which is skipped. The hostile
  // name of 60 letters is cut to 49.
  Send(211, Tlv().Add(25, std::string("甲") + '\0' + '\0' + "乙" + '\0').Add(26, std::string(60, 'h')));
  EXPECT_EQ(Guild().friendlyGuilds, (std::vector<std::string>{"甲", "乙"}));
  EXPECT_EQ(Guild().hostileGuilds, (std::vector<std::string>{std::string(49, 'h')}));
  root_->commands.clear();
  for (const char* name : {"丙", "丁", "戊", "己"}) Send(321, name, 0, 0);
  EXPECT_EQ(Guild().friendlyGuilds.size(), 5u) << "a sixth friendly guild is refused";
  // p2 picks the list, 0 friendly or 1 hostile, and p3 the action, 0 add or 1 remove. 甲 is not
  // among the hostile guilds, so that list keeps its one entry.
  Send(321, "甲", 1, 1);
  EXPECT_TRUE(Guild().hostileGuilds.size() == 1u);
  Send(321, "甲", 0, 1);
  EXPECT_EQ(Guild().friendlyGuilds.front(), "乙");
  Send(321, "", 0, 0);  // 12 bytes: too short
  EXPECT_EQ(CommandIds().size(), 6u) << "every whole message posts, the refused sixth too";
}

TEST_F(GuildModel, ThePublicListTakesRowsUntilAnEmptyName) {
  const auto row = [](const std::string& name) { return name + '\0' + "首领" + '\0' + "12" + '\0' + "50" + '\0' + "3" + '\0'; };
  // p2 is the page and p3 the total. The lone zero byte is an empty name that ends the list, so
  // the row of 五 is not read.
  Send(205, row("一") + row(std::string(19, 'n')) + row("三") + std::string(1, '\0') + row("五"), 2, 25);
  const CGuildListMgr& list = client_->m_guildListMgr;
  EXPECT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.GetPage(), 2);
  EXPECT_EQ(list.GetTotal(), 25);
  EXPECT_EQ(list.GetEntry(1)->GetName(), "") << "a name over 18 bytes is refused";
  EXPECT_EQ(list.GetEntry(1)->GetMaxMembers(), 50) << "the other columns still fill";
  EXPECT_EQ(list.GetEntry(2)->GetLevel(), 3);
  EXPECT_EQ(CommandIds(), (std::vector<int>{3118}));
  root_->commands.clear();
  Send(205, std::string(1, '\0') + row("一"), 0, 1);
  EXPECT_EQ(list.GetCount(), 0);
  // A page without rows empties the list but posts no 3118.
  EXPECT_TRUE(CommandIds().empty());
}

TEST_F(GuildModel, ContributionChangesResort) {
  SendPicture();
  Send(324, "副二", 9, 0);
  // Nine this week lifts 副二 from zero above the 7 of 丙.
  EXPECT_EQ(Guild().coreList.front().name, "副二");
  EXPECT_EQ(Guild().coreList.front().weekly, 9);
}

// Leaving the guild empties the guild's picture; the own skills, the constructions, the leave
// words and the own member stay until new values arrive.
TEST_F(GuildModel, LeavingTheGuildEmptiesThePictureAndKeepsTheOwnValues) {
  SendPicture();
  Send(200, Tlv().Add(29, Skill(1, 6)));
  Send(212, Skill(1, 2));
  Send(211, Tlv().Add(27, BytesOf(Word("甲", "a", 1741132800))));
  // A bare header is enough here, while 321 needs a body: the shortest accepted length depends on
  // the sub-type.
  Send(203, "");
  EXPECT_TRUE(Guild().groups.empty());
  EXPECT_TRUE(Guild().chatList.empty());
  EXPECT_TRUE(Guild().coreList.empty());
  EXPECT_EQ(Guild().name, "");
  EXPECT_EQ(Guild().leader, "");
  EXPECT_EQ(Guild().memberCount, 0);
  EXPECT_EQ(Guild().ownSkills, (GuildLevelMap{{1, 2}}));
  EXPECT_EQ(CGuildMgr::LevelOf(Guild().constructions, 1), 6);
  EXPECT_EQ(Guild().leaveWords.size(), 1u);
  EXPECT_EQ(Guild().ownMember.name, kOwnName);
  EXPECT_EQ(root_->commands.back().code, 3605);
}

TEST_F(GuildModel, ShortAndUnknownMessagesChangeNothing) {
  const std::string whole = Header(303) + "组";
  // Eleven bytes are one less than the header, so not even the sub-type may be acted on.
  Guild().ParseData(whole.data(), 11);
  Send(204, "组");
  Send(Header(201) + Tlv().AddRecord(8, Data(true, 5)).Str());  // member data before any group
  EXPECT_TRUE(Guild().groups.empty());
  EXPECT_TRUE(Guild().coreList.empty());
}

// The whole picture is asked for (883, sub-type 100, no body) only while the model holds no
// group.
TEST_F(GuildModel, TheGuildMenuAsksForAMissingPicture) {
  RequestMissingGuildPicture();
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].header.id, 883);
  EXPECT_EQ(requests_[0].header.at6, 100);
  EXPECT_TRUE(requests_[0].body.empty());
  SendPicture();
  // The first request is still recorded and would hide whether a second one was sent.
  requests_.clear();
  RequestMissingGuildPicture();
  EXPECT_TRUE(requests_.empty());
}

}  // namespace
}  // namespace guildtest
