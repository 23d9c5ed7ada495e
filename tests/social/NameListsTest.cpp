// The invitation, guest and nearby-player lists, the guild dialog's modes and the guild cards,
// and the social classes' registrations. Every request is checked byte for byte.
#include <string>
#include <vector>

#include "ClubFixture.h"
#include "SocialArt.h"
#include "WidgetArt.h"
#include "social/GuildCards.h"
#include "social/GuildCreateWndQ.h"
#include "social/NameLists.h"
#include "support/RootPointer.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/Scroll.h"

namespace clubtest {
namespace {

// Fixture for the name windows. The helpers add a window to root_ before calling Create on it, and
// failures there are only EXPECTs, so the pointer comes back even when Create fails. Cases that
// open several windows in turn call root_->DestroyChildren() between them, after which the pointer
// of the earlier window must not be used.
class NameLists : public ClubWorld {
 protected:
  // The kit's scroll bars too: the pickers' bars take their width from the kit's thumb; and the
  // social buttons, among them the lists' delete button.
  static void SetUpTestSuite() {
    // The writers are chained with &&, so the first one that fails stops the rest and the install
    // callback returns false.
    install_ = std::make_unique<KitInstall>([](const std::filesystem::path& root) {
      return WriteClubFiles(root) && datakit::WriteWidgetArt(root) && datakit::WriteSocialArt(root);
    });
  }
  void SetUp() override {
    ClubWorld::SetUp();
    // Tile (50, 50) is the centre for the distance cases further down: an offset of (4, 6) puts a
    // player on (54, 56). Moving it means changing the fixed 50s in those cases too.
    self_->m_character.SetTile(50, 50);
  }
  CNameListWndQ* OpenList(int kind) {
    auto* list = new CNameListWndQ(kind);
    root_->AddControl(list, -1);
    EXPECT_TRUE(list->Create(root_.get(), 0));
    return list;
  }
  // The mode goes straight to the picker's constructor, so a type used here must be constructible
  // from an int. Cases that don't care about the mode leave it at 0.
  template <typename Picker>
  Picker* OpenPicker(int mode = 0) {
    auto* picker = new Picker(mode);
    root_->AddControl(picker, -1);
    EXPECT_TRUE(picker->Create(root_.get(), 0));
    return picker;
  }
  // Copies the names out in entry order, so a caller can sort or compare them without touching the
  // window's own entries.
  static std::vector<std::string> Names(const std::vector<NameListEntry>& entries) {
    std::vector<std::string> names;
    for (const NameListEntry& entry : entries) names.emplace_back(entry.name);
    return names;
  }
};

// Offers fourteen players to each kind and counts how many stay. Kind 3 keeps 9 and drops the last
// five; kind 4 keeps all 14, so its row shows that fourteen fit but not where the list would stop.
TEST_F(NameLists, CapacitiesByKind) {
  struct Case {
    int kind;
    int accepted;
  };
  for (const Case& c : {Case{1, 10}, Case{2, 10}, Case{3, 9}, Case{4, 14}, Case{7, 1}}) {
    CNameListWndQ* list = OpenList(c.kind);
    for (DWORD id = 1; id <= 14; ++id) {
      // The names must differ, since a list refuses a name it already holds; equal names would
      // leave one entry whatever the capacity.
      Player(id, "玩家" + std::to_string(id), 50, 50);
      // The id arrives here as the first argument of the window's command message, the other way
      // in besides the direct AddCharacter call used below.
      list->Msg(CNameListWndQ::kCommand, id, 0);
    }
    EXPECT_EQ(static_cast<int>(list->GetEntries().size()), c.accepted) << c.kind;
  }
}

TEST_F(NameLists, OnlyNamedUnmaskedPlayersJoinOnce) {
  // Kind 3 has room for nine, more than the eight ids offered, so a refusal here comes from the
  // player and never from a full list.
  CNameListWndQ* list = OpenList(3);
  Player(1, "甲", 1, 1);
  // The id is new and only the name repeats, which shows that duplicates are recognised by name.
  Player(2, "甲", 1, 1);
  Player(3, "", 1, 1);
  Player(4, "怪物", 1, 1)->m_record.looks.kind = kNodeMonster;
  Player(5, "蒙面", 1, 1)->m_record.flagWord = kSimpleFlagMasked;
  // Fifteen bytes is the longest name accepted; the next player, one byte longer, marks the other
  // side of the limit.
  Player(6, std::string(15, 'a'), 1, 1);
  Player(7, std::string(16, 'b'), 1, 1);
  // Runs one past the last player created, so id 8 stands for a player nobody knows.
  for (DWORD id = 1; id <= 8; ++id) list->AddCharacter(id);
  EXPECT_EQ(Names(list->GetEntries()), (std::vector<std::string>{"甲", std::string(15, 'a')}))
      << "a duplicate, an empty name, a monster, a masked player, a 16-byte name and an unknown id are refused";
}

// Each kind gets the same two players, plus a typed third name where the window has a name edit.
// Kinds 1 and 4 send two names, kinds 2 and 3 send three, with the typed one last.
TEST_F(NameLists, EachKindSendsItsOneRequestWithEveryName) {
  struct Case {
    int kind;
    WORD id;
    std::string body;
  };
  // Kind 2 joins its names with '/', the others with byte 0x0C. A hex escape runs on over
  // following hex digits, so a name starting with 0-9 or a-f right after \x0C would have to go in
  // a separate literal.
  const Case cases[] = {
      {1, 883, "甲\x0C乙"},
      {2, 66, "甲/乙/丙"},
      {3, 1021, "甲\x0C乙\x0C丙"},
      {4, 292, "甲\x0C乙"},
  };
  // The players are made once, outside the loop: DestroyChildren removes windows, not players, so
  // every kind can add the same two ids.
  Player(1, "甲", 1, 1);
  Player(2, "乙", 1, 1);
  for (const Case& c : cases) {
    requests_.clear();
    root_->DestroyChildren();  // one list open at a time, as the program keeps it
    CNameListWndQ* list = OpenList(c.kind);
    list->AddCharacter(1);
    list->AddCharacter(2);
    // The typed name is never added as an entry; the confirm button has to collect it from the
    // edit itself.
    if (list->GetNameEdit() != nullptr) Type(list->GetNameEdit(), "丙");
    Press(list->GetConfirmButton());
    // This has to be an ASSERT, because the lines below index requests_[0].
    ASSERT_EQ(requests_.size(), 1u) << "one request for the whole list, kind " << c.kind;
    EXPECT_EQ(requests_[0].header.id, c.id);
    EXPECT_EQ(requests_[0].body, c.body);
    if (c.kind == 1) {
      EXPECT_EQ(requests_[0].header.at6, 102);
    }
    if (c.kind == 4) {
      EXPECT_EQ(requests_[0].header.at6, 1);
    }
    // Confirming also posts a close command to the root, which is checked for every kind in the
    // table.
    const itemstest::Command* close = FindCommand(CNameListWndQ::kCommand);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->second, CNameListWndQ::kClose);
    // Without this, the close command left by one kind would satisfy the check for the next.
    root_->commands.clear();
  }
  requests_.clear();
  root_->DestroyChildren();
  CNameListWndQ* empty = OpenList(3);
  Press(empty->GetConfirmButton());
  EXPECT_TRUE(requests_.empty()) << "an empty list only closes";
}

// The guild, friend and team lists draw how many names they take at y 95; the skin captions
// the number on the 40 pixels left of it.
TEST_F(NameLists, TheCapacityStandsBesideItsCaption) {
  struct Case {
    int kind;
    int digitsLeft;
  };
  // Each window is scanned over the 40 columns that end where its digits begin: 28 to 67 for kinds
  // 1 and 3, 13 to 52 for kind 2. With the twelve rows from 95 to 106 that makes 480 pixels, of
  // which more than 20 must be bright.
  for (const Case& c : {Case{1, 68}, Case{2, 53}, Case{3, 68}}) {
    CNameListWndQ* list = OpenList(c.kind);
    list->MoveScreen(100, 100);
    DrawFrame();
    int ink = 0;
    for (int y = 95; y < 107; ++y)
      for (int x = c.digitsLeft - 40; x < c.digitsLeft; ++x) {
        const DWORD pixel = Pixel(list->m_nScreenX + x, list->m_nScreenY + y);
        // Counts a pixel when all three colour bytes are above 0xC0, that is near white. The shift
        // binds tighter than the &, so each byte is isolated before it is compared, and the bool
        // adds 0 or 1.
        ink += (pixel & 0xFF) > 0xC0 && (pixel >> 8 & 0xFF) > 0xC0 && (pixel >> 16 & 0xFF) > 0xC0;
      }
    EXPECT_GT(ink, 20) << "kind " << c.kind << ": no caption left of the number";
    root_->DestroyChildren();
  }
}

TEST_F(NameLists, SelectingAndDeletingARow) {
  CNameListWndQ* list = OpenList(4);
  for (DWORD id = 1; id <= 3; ++id) {
    Player(id, "人" + std::to_string(id), 1, 1);
    list->AddCharacter(id);
  }
  DrawFrame();
  CRootPointer pointer(*root_);
  // Three pixels below the start of the second row, so the index is 1.
  pointer.ClickIn(*list, CNameListWndQ::kListTop.x + 5, CNameListWndQ::kListTop.y + CNameListWndQ::kRowPitch + 3);
  EXPECT_EQ(list->GetSelected(), 1);
  // Two pixels above the start of the second row. The press doesn't just miss: it also clears the
  // selection made before it.
  pointer.ClickIn(*list, CNameListWndQ::kListTop.x + 5, CNameListWndQ::kListTop.y + CNameListWndQ::kRowPitch - 2);
  EXPECT_EQ(list->GetSelected(), -1) << "the gap between rows selects nothing";
  // The press in the gap left nothing selected, so the row is chosen again for the delete button
  // to act on.
  list->Select(1);
  Press(list->GetDeleteButton());
  // Deleting index 1 takes out the middle name, closes the gap and leaves no row selected, so a
  // second press would not act on the row that moved up.
  EXPECT_EQ(Names(list->GetEntries()), (std::vector<std::string>{"人1", "人3"}));
  EXPECT_EQ(list->GetSelected(), -1);
  EXPECT_GT(DrawnPixels(list), 0);
}

TEST_F(NameLists, GuestsAreTypedOnceAndSentNulJoined) {
  auto* guests = new CTypeinNameWnd;
  root_->AddControl(guests, -1);
  ASSERT_TRUE(guests->Create(root_.get(), 0));
  // The request goes back to the NPC of the first exchange menu; its id is expected in the
  // header's value.
  g_pGameData->m_exchangeMenus[0].SetNpcId(4321);
  Type(guests->GetEdit(0), "甲");
  // The duplicate check is run by hand after each typed text, with the index of the edit that
  // changed. It is that edit which is emptied, not the earlier one holding the same name.
  guests->OnEditChanged(0);
  Type(guests->GetEdit(2), "甲");
  guests->OnEditChanged(2);
  const char* second = guests->GetEdit(2)->GetText();
  EXPECT_TRUE(second == nullptr || *second == '\0') << "the same guest typed twice empties the second edit";
  Type(guests->GetEdit(3), "乙");
  guests->OnEditChanged(3);
  Press(guests->GetConfirmButton());
  ASSERT_EQ(SocialWindows::Sent(26769).size(), 1u);
  EXPECT_EQ(SocialWindows::Sent(26769)[0].header.value, 4321);
  // The NUL is added as a char because a literal containing it would be cut there on conversion.
  // Edits 1 and 2 are empty and leave no extra separators, and none follows the last name.
  EXPECT_EQ(SocialWindows::Sent(26769)[0].body, std::string("甲") + '\0' + "乙");
}

TEST_F(NameLists, NearbyPickersListPlayersWithinFourColumnsAndSixRows) {
  struct Case {
    int dx;
    int dy;
    bool listed;
  };
  DWORD id = 1;
  std::vector<std::string> expected;
  // Both limits are inclusive and work in either direction: 4 columns and 6 rows away is listed, 5
  // columns or 7 rows is not. A player on the same tile counts as near.
  for (const Case& c : {Case{4, 6, true}, Case{-4, -6, true}, Case{5, 0, false}, Case{0, 7, false}, Case{0, 0, true}}) {
    const std::string name = "近" + std::to_string(id);
    // The name was built from id before this line increments it, so the number in the name matches
    // the id.
    Player(id++, name, 50 + c.dx, 50 + c.dy);
    if (c.listed) expected.push_back(name);
  }
  auto* picker = OpenPicker<CSelServerNameWnd>();
  std::vector<std::string> names = Names(picker->GetEntries());
  // Both sides are sorted because the picker's own order is not part of what is checked.
  std::sort(names.begin(), names.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
  EXPECT_GT(DrawnPixels(picker), 0);
}

// More players than the thirteen rows: the bar scrolls the list, and a press on the top row
// picks the player shown there.
TEST_F(NameLists, TheNearbyListScrollsWithItsBar) {
  DWORD id = 1;
  // Thirteen values of dy times two of dx give 26 players, all within range and twice the visible
  // rows. The comma operator finishes the Player call before id goes up.
  for (int dy = -6; dy <= 6; ++dy)
    for (int dx = -1; dx <= 0; ++dx) Player(id, "近" + std::to_string(id), 50 + dx, 50 + dy), ++id;
  auto* picker = OpenPicker<CSelServerNameWnd>();
  ASSERT_EQ(picker->GetEntries().size(), 26u);
  CCtrlScroll* scroll = picker->GetScroll();
  ASSERT_NE(scroll, nullptr);
  CRootPointer pointer(*root_);
  for (int i = 0; i < 3; ++i) pointer.ClickIn(*scroll, scroll->m_nWidth / 2, scroll->m_nHeight - 4);
  // The position is read back from the bar instead of being assumed, so the check holds whatever
  // step one press makes.
  const int first = scroll->GetPos();
  ASSERT_GT(first, 0);
  // Four pixels inside the top row, whose corner is at (32, 58). The entry picked is the scroll
  // position plus row 0, so a press that ignored scrolling would pick entry 0.
  pointer.ClickIn(*picker, 32 + 4, 58 + 4);
  EXPECT_EQ(picker->GetSelectedId(), picker->GetEntries()[static_cast<std::size_t>(first)].id);
}

TEST_F(NameLists, PickersSendTheirRequestForTheSelectedPlayer) {
  Player(7, "团长", 50, 50, "<团长>");
  Player(8, "路人", 50, 51, "");
  struct Case {
    int mode;
    WORD p1;
    WORD p2;
    WORD p3;
  };
  // The three modes share request 883 and differ in its header words: modes 1 and 2 only in at8,
  // mode 3 in at6 and at10.
  for (const Case& c : {Case{1, 123, 0, 4}, Case{2, 123, 1, 4}, Case{3, 109, 0, 0}}) {
    requests_.clear();
    root_->DestroyChildren();  // one picker open at a time, as the program keeps it
    auto* leaders = OpenPicker<CLeaderListWnd>(c.mode);
    // Player 8 stands one tile away but has an empty title, so only the filter on titles can keep
    // it out.
    ASSERT_EQ(Names(leaders->GetEntries()), (std::vector<std::string>{"团长"})) << "only titles beginning with '<'";
    leaders->SelectRow(0);
    Press(leaders->GetConfirmButton());
    ASSERT_EQ(SocialWindows::Sent(883).size(), 1u);
    const Request sent = SocialWindows::Sent(883)[0];
    EXPECT_EQ(sent.header.at6, c.p1);
    EXPECT_EQ(sent.header.at8, c.p2);
    EXPECT_EQ(sent.header.at10, c.p3);
    // The body carries the player's name, without the angle brackets of the title.
    EXPECT_EQ(sent.body, "团长");
  }
  requests_.clear();
  root_->DestroyChildren();
  // This picker doesn't filter by title, so row 1 exists with both players nearby. Its mode goes
  // out unchanged in at6.
  auto* challenge = OpenPicker<CMiscSelPlyWnd>(6);
  challenge->SelectRow(1);
  Press(challenge->GetConfirmButton());
  ASSERT_EQ(SocialWindows::Sent(833).size(), 1u);
  EXPECT_EQ(SocialWindows::Sent(833)[0].header.at6, 6);
  root_->DestroyChildren();
  auto* trade = OpenPicker<CNameListWndS>();
  trade->SelectRow(0);
  Press(trade->GetConfirmButton());
  ASSERT_EQ(SocialWindows::Sent(1025).size(), 1u);
  // After asking for a trade the window stays but locks: the invite flag drops to 0 and the rows
  // can't be selected, so no second request goes out before the answer.
  EXPECT_EQ(g_pGameData->m_tradeData.m_nInviteFree, 0) << "the list waits for the answer";
  EXPECT_FALSE(trade->IsSelectable());
}

// ---- Guild dialog -----------------------------------------------------------------------------------

class GuildDialog : public ClubWorld {
 protected:
  CGuildCreateWndQ* OpenMode(int mode) {
    auto* window = new CGuildCreateWndQ(mode);
    root_->AddControl(window, -1);
    EXPECT_TRUE(window->Create(root_.get(), 0));
    return window;
  }
};

TEST_F(GuildDialog, OkSendsByModeAndOnlyWithAName) {
  struct Case {
    int mode;
    WORD id;
    int byte6;
  };
  g_pGameData->m_exchangeMenus[0].SetNpcId(99);
  // An id of 0 marks a mode that must send nothing, although its OK press is still recorded. Modes
  // 3 and 4 share request 2064 and are told apart by byte 6; modes 1 and 5 share 26769 and carry
  // the NPC id 99.
  for (const Case& c : {Case{1, 26769, 0}, Case{3, 2064, 5}, Case{4, 2064, 4}, Case{5, 26769, 0}, Case{2, 0, 0},
                        Case{6, 0, 0}, Case{7, 0, 0}, Case{9, 0, 0}}) {
    requests_.clear();
    root_->DestroyChildren();  // one dialog open at a time, as the program keeps it
    CGuildCreateWndQ* window = OpenMode(c.mode);
    // Some modes may have no name edit, so the pointer is checked before typing.
    if (window->GetEdit() != nullptr) Type(window->GetEdit(), "玫瑰");
    Press(window->GetOkButton());
    EXPECT_TRUE(window->WasOkPressed());
    if (c.id == 0) {
      EXPECT_TRUE(requests_.empty()) << c.mode;
      continue;
    }
    ASSERT_EQ(requests_.size(), 1u) << c.mode;
    EXPECT_EQ(requests_[0].header.id, c.id);
    EXPECT_EQ(requests_[0].body, "玫瑰");
    if (c.id == 2064) {
      EXPECT_EQ(requests_[0].Byte(6), c.byte6);
    } else {
      EXPECT_EQ(requests_[0].header.value, 99);
    }
  }
  requests_.clear();
  root_->DestroyChildren();
  CGuildCreateWndQ* empty = OpenMode(1);
  Press(empty->GetOkButton());
  EXPECT_TRUE(requests_.empty()) << "an empty name sends nothing";
  CGuildCreateWndQ* limited = OpenMode(1);
  // Twenty characters typed, fifteen kept: the edit enforces the same 15-byte name limit as the
  // lists.
  Type(limited->GetEdit(), std::string(20, 'x'));
  EXPECT_EQ(std::string(limited->GetEdit()->GetText()).size(), 15u);
}

TEST_F(GuildDialog, DetectChecksTheNameKindOfTheMode) {
  struct Case {
    int mode;
    int kind;
  };
  // The detect request names the kind of name in at10: 0 for mode 1, 1 for mode 5, and 2 for both
  // 3 and 4.
  for (const Case& c : {Case{1, 0}, Case{3, 2}, Case{4, 2}, Case{5, 1}}) {
    requests_.clear();
    root_->DestroyChildren();  // one dialog open at a time, as the program keeps it
    CGuildCreateWndQ* window = OpenMode(c.mode);
    Type(window->GetEdit(), "某某");
    Press(window->GetDetectButton());
    ASSERT_EQ(SocialWindows::Sent(2320).size(), 1u) << c.mode;
    EXPECT_EQ(SocialWindows::Sent(2320)[0].header.at10, c.kind);
  }
  // Mode 8 has a check box in place of the OK button, so code that handles every mode must allow
  // for a null button.
  CGuildCreateWndQ* participation = OpenMode(8);
  EXPECT_EQ(participation->GetOkButton(), nullptr);
  ASSERT_NE(participation->GetCheckBox(), nullptr);
  EXPECT_GT(DrawnPixels(participation), 0);
}

// ---- Guild cards ------------------------------------------------------------------------------------

TEST(GuildCardWrap, LinesNeverSplitADoubleByteCharacter) {
  // The leading 'a' puts the double-byte characters of the first part at odd offsets, those after
  // the line feed at even ones. A cut at 12 would split a character in the first part, a cut at 13
  // one in the second, so both parities of the limit are needed.
  const std::string text = "a旅团技能旅团技能\n旅团技能旅团技能";
  for (int limit : {12, 13, 24, 25, 37}) {
    std::string joined;
    for (const std::string& line : CGuildCardBase::WrapLines(text, limit)) {
      // Steps two bytes on a lead byte (0x81 and up) and one otherwise; a pair that would run past
      // the end means the line was cut in its middle.
      for (std::size_t i = 0; i < line.size();) {
        const bool pair = static_cast<unsigned char>(line[i]) >= 0x81;
        ASSERT_LE(i + (pair ? 2 : 1), line.size()) << "a line ends inside a character, limit " << limit;
        i += pair ? 2 : 1;
      }
      joined += line;
    }
    EXPECT_EQ(joined, "a旅团技能旅团技能旅团技能旅团技能") << "nothing is lost but the line feed";
  }
}

TEST(GuildCardRules, LevelKeysAndPowerHints) {
  struct Key {
    int building;
    int key;
  };
  // The key equals the building number up to 3 and is one higher in the cases from 4 on: 4 gives
  // 5, 6 gives 7. Levels are stored under the key, not the building number.
  for (const Key& k : {Key{1, 1}, Key{3, 3}, Key{4, 5}, Key{6, 7}})
    EXPECT_EQ(CConstructionCard::LevelKey(k.building), k.key) << k.building;
  EXPECT_STREQ(CTheoPowerCard::ArgumentHint(1), "玩家名");
  EXPECT_STREQ(CTheoPowerCard::ArgumentHint(2), "");
  EXPECT_STREQ(CTheoPowerCard::ArgumentHint(3), "道具名");
  EXPECT_STREQ(CTheoPowerCard::ArgumentHint(0), "");
}

class GuildCards : public ClubWorld {};

TEST_F(GuildCards, ConfirmationsSendTheirSubCodes) {
  MakeGuild(kOwnName, {{"甲组", {kOwnName}}});
  // Building 4 keeps its level under key 5, hence this index. The skill card uses its number
  // directly: guild level 4, own level 1.
  Guild().constructions[5] = 2;
  Guild().guildSkills[3] = 4;
  Guild().ownSkills[3] = 1;
  auto* building = new CConstructionCard(4);
  root_->AddControl(building, -1);
  building->Create(root_.get(), 10, 10, 137, 196);
  auto* skill = new CGuildSkillCard(3);
  root_->AddControl(skill, -1);
  skill->Create(root_.get(), 200, 10, 137, 196);
  // Confirmations name the building they belong to, and a card ignores one whose number isn't its
  // own.
  building->Msg(CConstructionCard::kConfirmResult, 3, 0);
  EXPECT_TRUE(SocialWindows::Sent(883).empty()) << "another building's confirmation";
  building->Msg(CConstructionCard::kConfirmResult, 4, 0);
  skill->Msg(CGuildSkillCard::kUpgradeResult, 3, 0);
  skill->Msg(CGuildSkillCard::kLearnResult, 3, 0);
  const std::vector<Request> sent = SocialWindows::Sent(883);
  ASSERT_EQ(sent.size(), 3u);
  struct Expect {
    WORD sub;
    WORD first;
    WORD second;
  };
  // Each request carries the key and the level being asked for, one above the present one:
  // building key 5 from 2 to 3, guild skill 3 from 4 to 5, own skill 3 from 1 to 2.
  const Expect expected[] = {{120, 5, 3}, {125, 3, 5}, {122, 3, 2}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(sent[i].header.at6, expected[i].sub);
    EXPECT_EQ(sent[i].header.at8, expected[i].first);
    EXPECT_EQ(sent[i].header.at10, expected[i].second);
    EXPECT_TRUE(sent[i].body.empty());
  }
  EXPECT_TRUE(skill->CanUpGradeSelfSkill());
  EXPECT_GT(DrawnPixels(skill), 0);
}

// ---- Registrations ------------------------------------------------------------------------------------

TEST(SocialRegistrations, ClassesRegisterWithTheirBases) {
  struct Case {
    const char* name;
    const char* base;
  };
  // Each row names the direct base only, so a chain is spread over several rows: CClubPartnerItem,
  // CClubGroupItem, CClubGuildItem, CCtrlSingleItem, CCtrlClubItem, CControlContainer.
  const Case cases[] = {
      {"CCtrlClubItem", "CControlContainer"},   {"CCtrlSingleItem", "CCtrlClubItem"},
      {"CClubFriendItem", "CCtrlSingleItem"},   {"CClubGuildItem", "CCtrlSingleItem"},
      {"CClubGroupItem", "CClubGuildItem"},     {"CClubPartnerItem", "CClubGroupItem"},
      {"CClubMsgItem", "CClubPartnerItem"},     {"CElfItem", "CCtrlSingleItem"},
      {"CMMClubWndS", "CCtrlWindowS"},          {"CClubWndBase", "CCtrlWindowS"},
      {"CClubWndS_Friend", "CClubWndBase"},     {"CClubWndS_Guild", "CClubWndBase"},
      {"CFolderFriendQ", "CCtrlFolderR"},       {"CFolderMasterQ", "CFolderFriendQ"},
      {"CFolderGuildQ", "CCtrlFolderR"},        {"CFolderGroupQ", "CCtrlFolderR"},
      {"CFolderElf", "CCtrlFolderR"},           {"CGuildCreateWndQ", "CCtrlWindowS"},
      {"CConstructionCard", "CControlContainer"}, {"CCtrlGuildSkillButton", "CControl"},
      {"CNameListWndQ", "CCtrlWindowS"},        {"CLeaderListWnd", "CCtrlWindowS"},
      {"CMiscSelPlyWnd", "CNameListWndS"},      {"CSelServerNameWnd", "CNameListWndS"},
      // The first share's classes, as they land.
      {"CNameBase", "CCtrlBaseTag"},            {"CNameGroup", "CCtrlBaseTag"},
      {"CGuildFunWnd", "CCtrlWindowSAuto"},     {"CTeamWndQ", "CCtrlWindowS"},
      {"CTeamRoomWnd", "CCtrlWindowS"},         {"CLoveTreeWnd", "CCtrlWindowS"},
  };
  for (const Case& c : cases) {
    const CTagClass* record = CTagClass::FindType(c.name);
    ASSERT_NE(record, nullptr) << c.name;
    // A class registered without a base would crash the comparison below, so this stops the run
    // first.
    ASSERT_NE(record->m_pBaseClass, nullptr) << c.name;
    EXPECT_STREQ(record->m_pBaseClass->m_lpszClassName, c.base) << c.name;
    EXPECT_STREQ(record->m_lpszTagName, c.name);
  }
  EXPECT_STREQ(GuildTitleTable[0], "<XXX>");
  EXPECT_STREQ(GuildTitleTable[1], "新星组");
  EXPECT_STREQ(GuildTitleTable[10], "五星团员");
}

}  // namespace
}  // namespace clubtest
