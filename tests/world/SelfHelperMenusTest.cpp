// The own-character helper's menus: which commands the context menu on another player offers,
// what each chosen command sends, the messenger status bits of a name and the name menus.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "mainwnd/RootKeyServices.h"
#include "quests/NewbieGuide.h"
#include "social/KeboVorel.h"
#include "social/NameCircles.h"
#include "support/HandsFreeFixture.h"
#include "ui/MenuManager.h"
#include "ui/richtext/RichTextServices.h"
#include "world/MapArray.h"
#include "world/SelfHelper.h"
#include "world/SimpleCharacter.h"

namespace {

using handsfree::HandsFreeFixture;

constexpr DWORD kOther = 700;

// Sets up the own character, id 1 and sex 0, on tile (10, 10), with one other player of sex 1 on
// the next tile. Tests then change one condition at a time and ask which commands still apply.
class SelfHelperMenus : public HandsFreeFixture {
 protected:
  void SetUp() override {
    HandsFreeFixture::SetUp();
    Self().m_record.id = 1;
    Self().m_record.sex = 0;
    Self().SetTile(10, 10);
    other_ = AddPlayer(kOther, "路人", 11, 10);
  }
  // The menu and the messenger circles are shared state outside the fixture. They are emptied here
  // so that entries of one test do not change which commands the next one is offered.
  void TearDown() override {
    g_MenuManager.Clear();
    MessengerCircles()->Clear();
    HandsFreeFixture::TearDown();
  }
  CSimpleCharacter* AddPlayer(DWORD id, const char* name, int x, int y) {
    CSimpleCharacter* node = Registry().AddCharacter(x, y, id, 0);
    node->m_record.looks.kind = kNodePlayer;
    node->m_record.sex = 1;
    node->SetPosition(x, y);
    std::strcpy(node->m_record.texts.name, name);
    return node;
  }
  // Reads the open menu until GetItem reports no further entry. It also checks that each entry
  // carries the menu command and kOther, so it suits only menus opened on that player.
  static std::vector<std::string> MenuCaptions() {
    std::vector<std::string> captions;
    MenuItem item;
    for (int i = 0; CMenuManager::GetItem(i, item); ++i) {
      EXPECT_EQ(item.command, CSelfHelper::kAccelMenuCommand);
      EXPECT_EQ(item.value, static_cast<int>(kOther));
      captions.emplace_back(item.text);
    }
    return captions;
  }
  // The caption doubles as the rule check: nullptr means that the command does not apply to the
  // other player now.
  static const char* Caption(int command) { return CSelfHelper::AccelCommandCaption(kOther, command); }
  CSelfHelper& Helper() { return g_pSelfData->m_helper; }

  CSimpleCharacter* other_ = nullptr;
};

TEST_F(SelfHelperMenus, OnlyAnotherPlayerOfTheMapGetsTheMenu) {
  CSimpleCharacter* monster = Registry().AddCharacter(12, 10, 701, 0);
  monster->m_record.looks.kind = kNodeMonster;
  CSimpleCharacter* waiter = AddPlayer(702, "店员", 12, 11);
  waiter->m_record.flagWord = kSimpleFlagRestaurant;
  // In order: the monster, the restaurant's waiter, the own character and an id that is not on the
  // map. Trade is asked for because it has no reason of its own to be refused here.
  for (DWORD id : {701u, 702u, 1u, 999u}) EXPECT_EQ(CSelfHelper::AccelCommandCaption(id, 1), nullptr) << id;
  EXPECT_STREQ(Caption(CSelfHelper::kAccelTrade), "交易");
}

TEST_F(SelfHelperMenus, CommandsApplyByTheirOwnRules) {
  EXPECT_STREQ(Caption(CSelfHelper::kAccelTeam), "加入队伍");
  other_->m_record.partyByte = 1;
  EXPECT_EQ(Caption(CSelfHelper::kAccelTeam), nullptr) << "the target is in a team";
  other_->m_record.partyByte = 0;
  // Two sides count for an invitation: partyByte of the target, and the role in the own team list.
  // With an empty list one may invite; role 0 forbids it and role 1 allows it.
  TeamMemberRecord member{};
  std::strcpy(member.name, "小明");
  member.role = 0;
  g_pGameData->m_teamList.Add(member);
  EXPECT_EQ(Caption(CSelfHelper::kAccelTeam), nullptr) << "a member cannot invite";
  g_pGameData->m_teamList.Clear();
  member.role = 1;
  g_pGameData->m_teamList.Add(member);
  EXPECT_STREQ(Caption(CSelfHelper::kAccelTeam), "加入队伍") << "a leader can";

  // The own side's lock alone withdraws the trade command; nothing about the target has changed.
  g_pGameData->m_tradeData.m_nOwnState = CTradeData::kLocked;
  EXPECT_EQ(Caption(CSelfHelper::kAccelTrade), nullptr);
  g_pGameData->m_tradeData.m_nOwnState = CTradeData::kUnlocked;

  NB_AddMember(nullptr, "路人", 0, 0, 0, "work");
  EXPECT_STREQ(Caption(CSelfHelper::kAccelFriend), "加入好友") << "another circle does not count";
  g_KeboVorel.AddGameFriend("路人", 0, 0);
  EXPECT_EQ(Caption(CSelfHelper::kAccelFriend), nullptr) << "already in the game circle";
  // The name has to leave the game circle first, or it would hide the command for being a friend
  // already. The loop then adds one fewer than the maximum, and f0 takes the last place.
  g_KeboVorel.OnDelGameFriend("路人", 0);
  for (int i = 1; i < CKeboVorel::kMaxInServerFriends; ++i) g_KeboVorel.AddGameFriend(("f" + std::to_string(i)).c_str(), 0, 0);
  EXPECT_STREQ(Caption(CSelfHelper::kAccelFriend), "加入好友") << "room for one more";
  g_KeboVorel.AddGameFriend("f0", 0, 0);
  EXPECT_EQ(Caption(CSelfHelper::kAccelFriend), nullptr) << "the game circle is full";

  EXPECT_STREQ(Caption(CSelfHelper::kAccelBlock), "加入黑名单");
  g_pSelfData->m_nameHistories[0].PushName("路人", 5, 0, 0);
  EXPECT_EQ(Caption(CSelfHelper::kAccelBlock), nullptr) << "a messenger partner";
  // Emptied before the block list is filled, otherwise the next refusal could still come from the
  // messenger partner.
  g_pSelfData->m_nameHistories[0].Clear();
  g_pSelfData->m_blockList.PushName("路人", 0, 0, 0);
  EXPECT_EQ(Caption(CSelfHelper::kAccelBlock), nullptr) << "already blocked";
  // Numbers without a command of this menu give no caption even on a valid target.
  EXPECT_EQ(Caption(2), nullptr);
  EXPECT_EQ(Caption(7), nullptr);
}

TEST_F(SelfHelperMenus, CarpetCommandByDistanceAndRiding) {
  struct Case {
    int x;
    BYTE mount;
    DWORD ownPartner;
    DWORD targetPartner;
    const char* caption;
  };
  // The own character is at x 10, so x 12 is two tiles away and still in reach, while 13 is too
  // far. Mounts 134 and 137 can invite, 135 cannot. A target riding with somebody else, partner 9,
  // is refused; when the two are each other's partners, the command turns into leaving.
  const Case cases[] = {
      {12, 134, 0, 0, "飞毯邀请"}, {12, 137, 0, 0, "飞毯邀请"}, {13, 134, 0, 0, nullptr},
      {11, 135, 0, 0, nullptr},    {11, 134, 0, 9, nullptr},    {11, 134, kOther, 1, "离开飞毯"},
  };
  for (const Case& c : cases) {
    // Only the column is moved; the row stays 10, so the distance is the difference in x.
    other_->m_nTileX = c.x;
    Self().m_record.looks.mount = c.mount;
    Self().m_record.carpetPartnerId = c.ownPartner;
    other_->m_record.partnerId = c.targetPartner;
    const char* caption = Caption(CSelfHelper::kAccelCarpet);
    if (c.caption == nullptr) {
      EXPECT_EQ(caption, nullptr) << c.x << " " << int{c.mount};
    } else {
      EXPECT_STREQ(caption, c.caption) << c.x << " " << int{c.mount};
    }
  }
}

TEST_F(SelfHelperMenus, TheMenuListsWhatAppliesAndItsAnswersSendTheRequests) {
  // With mount 134 and the target one tile away the carpet command applies too, which makes the
  // menu complete with five entries.
  Self().m_record.looks.mount = 134;
  Helper().ExecuteAccelMenu(kOther, CSelfHelper::kAccelMenu);
  EXPECT_EQ(MenuCaptions(), (std::vector<std::string>{"加入队伍", "交易", "加入好友", "加入黑名单", "飞毯邀请"}));

  struct Case {
    int command;
    int id;
    std::string body;
  };
  // The trade row has an empty body, so only its message id is compared; the other three must
  // start with the name. Blocking comes last because the checks after the loop use its request and
  // the name it put on the block list.
  const Case cases[] = {{CSelfHelper::kAccelTeam, 1021, "路人"},
                        {CSelfHelper::kAccelTrade, 1025, ""},
                        {CSelfHelper::kAccelFriend, 66, "路人"},
                        {CSelfHelper::kAccelBlock, 76, "路人"}};
  for (const Case& c : cases) {
    requests.clear();
    RootKeyServices().executeAccelMenu(static_cast<int>(kOther), c.command);
    ASSERT_EQ(requests.size(), 1u) << c.command;
    EXPECT_EQ(requests[0].header.id, c.id);
    EXPECT_EQ(requests[0].body.substr(0, c.body.size()), c.body);
  }
  EXPECT_EQ(requests[0].body.find("路人"), 0u);
  EXPECT_GE(g_pSelfData->m_blockList.FindName("路人"), 0);
  requests.clear();
  RootKeyServices().executeAccelMenu(static_cast<int>(kOther), CSelfHelper::kAccelBlock);
  EXPECT_TRUE(requests.empty()) << "a blocked name is not blocked twice";
}

TEST_F(SelfHelperMenus, CarpetInvitationOnlyToTheOtherSex) {
  Self().m_record.looks.mount = 137;
  // Both are of sex 0 now. The command is still carried out, but it ends in a message box and
  // sends nothing; after the change to sex 1 the same call sends request 3021 with the target's id
  // in the header.
  other_->m_record.sex = 0;
  Helper().ExecuteAccelMenu(kOther, CSelfHelper::kAccelCarpet);
  EXPECT_TRUE(requests.empty());
  EXPECT_EQ(g_MsgBoxMgr.GetQueuedCount(), 1u) << "the alert that only the other sex may be invited";
  other_->m_record.sex = 1;
  Helper().ExecuteAccelMenu(kOther, CSelfHelper::kAccelCarpet);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].header.id, 3021);
  EXPECT_EQ(requests[0].header.value, static_cast<std::int32_t>(kOther));
}

TEST_F(SelfHelperMenus, MessengerStatusBits) {
  struct Case {
    bool contact;
    DWORD status;
    DWORD packed;
  };
  // The messenger never logs in: the online bit stays off and the shown bit goes.
  const Case cases[] = {{false, 0xF, 0x2}, {true, 0xF, 0x6}, {true, 0x1, 0x4}};
  for (const Case& c : cases) {
    // Each row starts from empty circles, so a contact of an earlier row cannot set the bit. The
    // remark differs from the name, which shows that the name is what is matched.
    MessengerCircles()->Clear();
    if (c.contact) NB_AddMember("Remark", "路人", 0, 0, 0, "work");
    EXPECT_EQ(RichServices().translateStatus(c.status, "路人", 0), c.packed) << c.status;
  }
  EXPECT_EQ(CSelfHelper::TranslateStatus(0, ""), 0x0u) << "an empty name is nobody's contact";
}

TEST_F(SelfHelperMenus, NameMenusNeedANameAndTheStatusOption) {
  EXPECT_FALSE(RichServices().nameStatusMenu(0, "", 3, 4, 0, nullptr)) << "no name";
  EXPECT_TRUE(RichServices().nameStatusMenu(0, "一个很长很长很长的名字", 3, 4, 0, nullptr));
  // The characters take two bytes each, so 15 bytes hold seven whole ones, 14 bytes; the first
  // half of the eighth is dropped and not kept as a broken character.
  EXPECT_EQ(Helper().GetMenuTarget().name, "一个很长很长很") << "cut to 15 bytes on a character";
  EXPECT_EQ(Helper().GetMenuTarget().words[0], 3);
  EXPECT_EQ(Helper().GetMenuTarget().words[1], 4);
  // Opens a menu for the target remembered by the call above. Menu 1 needs the status option as
  // well, while menu 0 was opened without it.
  EXPECT_FALSE(Helper().CallNameStatusMenu(1)) << "option bit 4 off";
  Helper().SetStatus(4, true);
  EXPECT_TRUE(Helper().CallNameStatusMenu(1));
  // A menu number of 255 is refused although a name is given and the option is on.
  EXPECT_FALSE(RichServices().nameStatusMenu(255, "路人", 0, 0, 0, nullptr));
  Helper().Clear();
  EXPECT_FALSE(Helper().CallNameStatusMenu(0)) << "log-out forgets the target";
}

}  // namespace
