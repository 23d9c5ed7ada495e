// Friend circles: the two orders and their ties, replacing a member, the in-server friends'
// circle "游戏圈" following the friend messages, the 100-friend limit and the circle list.
#include <string>
#include <vector>

#include "SocialFixture.h"
#include "gamedata/NameGroup.h"
#include "social/KeboVorel.h"
#include "social/NameCircles.h"

namespace {

// Checks how friends are ordered inside a circle, how circles are kept in a list, and how the
// messenger circles follow friends who arrive, change status and leave. CompareNameMembers decides
// the order that AddMemberName keeps when it places a member. The NameOrder tests build circles of
// their own, while the NameCircles tests work on the list from MessengerCircles(), which the
// bridge and the lookup functions share. Names are read from front to back, so one comparison
// covers both order and count.
std::vector<std::string> SecondNames(const CNameBase& circle) {
  std::vector<std::string> names;
  for (int i = 0; i < circle.GetMemberCount(); ++i) names.push_back(circle.GetMember(i)->second);
  return names;
}

std::vector<std::string> FirstNames(const CNameBase& circle) {
  std::vector<std::string> names;
  for (int i = 0; i < circle.GetMemberCount(); ++i) names.push_back(circle.GetMemberName(i));
  return names;
}

class NameCircles : public SocialTest {
 protected:
  // Looked up anew on each use, because the circle is removed with its last member and a kept
  // pointer would then be left dangling.
  CNameBase* GameCircle() { return MessengerCircles()->FindTeam(kGameCircle); }
  CKeboVorel bridge_;
};

TEST(NameOrder, KeysThenSecondNamesInByteOrder) {
  constexpr DWORD on = CNameBase::kOnline;
  constexpr DWORD game = CNameBase::kGameFriend;
  // A result of -1 puts a before b. The fourth row shows that the game-friend flag decides in the
  // circle order but is ignored in the group order, where equal names then tie at 0.
  struct Case {
    DWORD a;
    const char* aName;
    DWORD b;
    const char* bName;
    int circle;  // CompareNameMembers in the circle order
    int group;   // and in the group order
  } cases[] = {
      {on, "z", on | CNameBase::kBusy, "a", -1, 1},  // 33 before 32; in groups both are online: "a" first
      {on | CNameBase::kBusy, "a", CNameBase::kMarked, "a", -1, -1},  // online (32) before bit 0 (31) in both
      {CNameBase::kMarked, "a", game, "a", -1, -1},
      {game, "a", 0, "a", -1, 0},
      {game, "Ann", game, "Bob", -1, -1},
      {game, "Bob", game, "Bob", 0, 0},
      {0, "\xB0\xA1", 0, "b", 1, 1},  // a GBK lead byte is above every ASCII byte
  };
  for (const Case& c : cases) {
    // Just the second name and the flags differ between the two members; the first names and ids
    // are left empty.
    const NameMember a{"", c.aName, 0, 0, c.a};
    const NameMember b{"", c.bName, 0, 0, c.b};
    EXPECT_EQ(CompareNameMembers(a, b, CNameBase::kCircleOrder), c.circle) << c.aName << " " << c.bName;
    EXPECT_EQ(CompareNameMembers(a, b, CNameBase::kGroupOrder), c.group) << c.aName << " " << c.bName;
  }
}

TEST(NameOrder, AddingPlacesMembersAndAnEqualOneGoesFirst) {
  CNameBase circle;
  circle.AddMemberName(nullptr, "Cid", 0, 0, CNameBase::kGameFriend, CNameBase::kCircleOrder);
  circle.AddMemberName(nullptr, "Ann", 0, 0, CNameBase::kGameFriend, CNameBase::kCircleOrder);
  // Zed comes last by name and is added third, yet being online puts him at the front. The others
  // share the same flags and fall into name order.
  circle.AddMemberName(nullptr, "Zed", 0, 0, CNameBase::kOnline | CNameBase::kGameFriend | 1, CNameBase::kCircleOrder);
  circle.AddMemberName(nullptr, "Bob", 0, 0, CNameBase::kGameFriend, CNameBase::kCircleOrder);
  EXPECT_EQ(SecondNames(circle), (std::vector<std::string>{"Zed", "Ann", "Bob", "Cid"}));

  CNameBase group;
  // With no second names and no flags there is nothing to order by, so every new member ties with
  // those present and goes in before them.
  for (const char* name : {"a", "b", "c"}) group.AddMemberName(name, nullptr, 0, 0, 0, CNameBase::kGroupOrder);
  EXPECT_EQ(FirstNames(group), (std::vector<std::string>{"c", "b", "a"})) << "all tie: the newest is first";
  // Without a name or an id there is nothing to know the member by, so it is refused.
  EXPECT_EQ(group.AddMemberName(nullptr, nullptr, 0, 0, 0, 0), -1);
}

TEST(NameOrder, ReaddingKeepsTheSecondNameAndTakesTheRest) {
  CNameBase circle;
  circle.AddMemberName("first", "role", 7, 0, 0, CNameBase::kCircleOrder);
  // The id 7 marks this as the same member: the count stays 1, the first name and the flags are
  // replaced, and "role" is kept.
  circle.AddMemberName("renamed", "other", 7, 0, 5, CNameBase::kCircleOrder);
  ASSERT_EQ(circle.GetMemberCount(), 1);
  const NameMember* member = circle.GetMember(0);
  EXPECT_EQ(member->first, "renamed");
  EXPECT_EQ(member->second, "role");
  EXPECT_EQ(member->flags, 5u);
  // Deleting answers the flags of the member taken out, here 5, and 0 when nobody matches.
  EXPECT_EQ(circle.DelMemberName(nullptr, nullptr, 7, 0), 5u);
  EXPECT_EQ(circle.DelMemberName(nullptr, nullptr, 7, 0), 0u);
  EXPECT_EQ(circle.GetMember(0), nullptr);
  EXPECT_EQ(circle.GetDisplayName(3), nullptr);
}

TEST(NameOrder, CircleListsInsertByNameAndFindTheFirst) {
  CNameGroup list;
  list.InsetTeam("b");
  list.InsetTeam("d");
  list.InsetTeam("a");
  // The list runs in descending order, d, b, b, a, and names may repeat. The circle returned is
  // not the one at index 2, so it stands at index 1, ahead of the other b.
  CNameBase* second = list.InsetTeam("b");
  ASSERT_EQ(list.GetTeamCount(), 4);
  EXPECT_EQ(list.GetTeam(0)->GetName(), "d");
  EXPECT_EQ(list.GetTeam(3)->GetName(), "a");
  EXPECT_NE(second, list.GetTeam(2)) << "FindTeam answers the first circle of that name";
  EXPECT_EQ(list.InsetTeam(nullptr), nullptr);
  // Takes out one of the two circles named b, so 4 become 3.
  list.DelTeam("b");
  EXPECT_EQ(list.GetTeamCount(), 3);
  EXPECT_EQ(list.GetTeam(9), nullptr);
}

TEST_F(NameCircles, InServerFriendsComeOnlineGoOfflineAndLeave) {
  // The last argument tells whether this is the final name of a batch: it is 0 for the first two
  // and 1 for Cid, after whom the panels are refreshed. Cid's status 5 counts as online and puts
  // him first.
  bridge_.AddGameFriend("Bob", 0, 0);
  bridge_.AddGameFriend("Ann", 0, 0);
  bridge_.AddGameFriend("Cid", 5, 1);
  ASSERT_NE(GameCircle(), nullptr);
  EXPECT_EQ(GameCircle()->GetRoleNameFlag(), 1u);
  EXPECT_EQ(SecondNames(*GameCircle()), (std::vector<std::string>{"Cid", "Ann", "Bob"}));
  EXPECT_EQ(GameCircle()->GetMemberFlags(0), CNameBase::kOnline | CNameBase::kGameFriend | CNameBase::kMarked);
  EXPECT_NE(FindCommand(791), nullptr) << "the last name refreshes the panels";
  EXPECT_STREQ(GetCircleCaption(kGameCircle), "本服好友");

  // Marked busy by hand, so that going offline is shown to clear this flag together with the
  // online one.
  GameCircle()->GetMember(0)->flags |= CNameBase::kBusy;
  // With status 6 Cid has the same flags as the others, so he is placed again by name and moves
  // from index 0 to index 2.
  bridge_.SetGameFriendStatus("Cid", 6, 0);
  EXPECT_EQ(GameCircle()->GetMemberFlags(2), CNameBase::kGameFriend) << "offline keeps only bit 30";
  EXPECT_EQ(SecondNames(*GameCircle()), (std::vector<std::string>{"Ann", "Bob", "Cid"}));
  // An unknown name is answered with 0 and is not added, as the count of 3 on the next line
  // confirms.
  EXPECT_EQ(bridge_.SetGameFriendStatus("Nobody", 5, 0), 0);
  EXPECT_EQ(bridge_.CountGameFriends(), 3);

  for (const char* name : {"Ann", "Bob", "Cid"}) bridge_.OnDelGameFriend(name, 1);
  EXPECT_EQ(GameCircle(), nullptr) << "the emptied circle goes";
  EXPECT_EQ(bridge_.CountGameFriends(), 0);
}

TEST_F(NameCircles, TheHundredthFriendCanBeAskedForNotTheHundredAndFirst) {
  // 99 friends leave one place. Asking for a friend sends a request without adding anyone, so f99
  // is added below to reach 100.
  for (int i = 0; i < 99; ++i) bridge_.AddGameFriend(("f" + std::to_string(i)).c_str(), 0, 0);
  EXPECT_TRUE(bridge_.CanAddFriend()) << "the player menu offers to add";
  bridge_.SEND_Add_Friend("new", 0);
  ASSERT_EQ(TakeRequests().size(), 1u);
  bridge_.AddGameFriend("f99", 0, 0);
  ASSERT_EQ(bridge_.CountGameFriends(), 100);
  EXPECT_FALSE(bridge_.CanAddFriend());
  bridge_.SEND_Add_Friend("new", 0);
  EXPECT_TRUE(TakeRequests().empty());
  // An existing friend gets the line saying so, even though the circle is full.
  bridge_.SEND_Add_Friend("f5", 2);
  // Shows no line: the text about the full circle stands before the one for f5, so it came from
  // the earlier call with 0.
  bridge_.SEND_Add_Friend("new", 1);
  EXPECT_EQ(TakeLines(), (std::vector<std::string>{"亲昵好友人数已满，开启恒岳语桥可以获取更多服务。",
                                                   "f5 已经是您的本服好友!"}));
}

TEST_F(NameCircles, AddingByNameFallsBackAndLooksUpAcrossCircles) {
  // With no circle named, the member goes to the friend circle, which is made on the way if it is
  // not there.
  EXPECT_NE(NB_AddMember(nullptr, nullptr, 42, 0, 0, nullptr), nullptr);
  const NameMember* numbered = IM_FindMember(nullptr, nullptr, 42, 0, nullptr);
  ASSERT_NE(numbered, nullptr);
  EXPECT_EQ(numbered->first, "42") << "a member without names takes its id's low word";
  EXPECT_NE(MessengerCircles()->FindTeam(kFriendCircle), nullptr);
  // The game circle is for friends known by character name, so a member with the id 9 is turned
  // away.
  EXPECT_EQ(NB_AddMember(nullptr, "Ann", 9, 0, 0, kGameCircle), nullptr) << "no game circle for a messenger id";
  NB_AddMember("Remark", "Ann", 0, 0, 0, "work");
  // Searches by the second name, the character, and answers the first name, here the remark.
  EXPECT_STREQ(IM_FindNameByName2("Ann"), "Remark");
  EXPECT_EQ(IM_FindNameByName2(""), nullptr);
  int index = -1;
  // The search keeps to the circle named: Ann is in "work" and not in the friend circle.
  EXPECT_EQ(IM_FindName2("Ann", &index, kFriendCircle), nullptr);
  EXPECT_NE(IM_FindName2("Ann", &index, "work"), nullptr);
  // The own-character helper's name menus ask the same circles by character name.
  EXPECT_TRUE(IM_InCircle("Ann", "work"));
  EXPECT_FALSE(IM_InCircle("Ann", kGameCircle));
  EXPECT_FALSE(IM_InCircle("", "work"));
  EXPECT_FALSE(IM_InCircle(nullptr, "work"));
  EXPECT_FALSE(bridge_.IsLoggedIn()) << "no messenger user without the library";
  // Ann was the last member of "work", so the circle goes with her, and the repeated call answers
  // 0 because there is no such circle any more.
  EXPECT_EQ(bridge_.RemoveCircleMember(nullptr, "Ann", 0, 0, "work", 0), 1);
  EXPECT_EQ(MessengerCircles()->FindTeam("work"), nullptr);
  EXPECT_EQ(bridge_.RemoveCircleMember(nullptr, "Ann", 0, 0, "work", 0), 0);
}

}  // namespace
