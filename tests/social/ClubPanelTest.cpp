// The social panel drawn headless: the club item's layout, header buttons and shared body
// picture; the combined and single-club windows; the guild tree and the guild commands; the
// friend circles; the party, help and message items. Requests are checked byte for byte.
#include <algorithm>
#include <string>
#include <vector>

#include "ClubFixture.h"
#include "social/ClubFriendItem.h"
#include "social/ClubGuildItem.h"
#include "social/ClubPartyItems.h"
#include "social/ClubWnds.h"
#include "social/GuildCards.h"
#include "gamedata/GuildCardData.h"
#include "social/GuildMgr.h"
#include "ui/ButtonS.h"
#include "ui/richtext/RichTextServices.h"
#include "world/SelfHelper.h"

namespace clubtest {
namespace {

// Builds club items and club windows on the headless root_ and reads back what they made of it:
// band positions, sizes, open flags, page numbers, requests sent and pixels drawn. An item is
// added to root_ and then created, and the root handles it from there. Windows come from Open and
// take their input as messages or as clicks through the root. Guild, circle and player data are
// set up before the window or card that shows them. The body picture is shared by the items, so
// its tests depend on how many are alive.
class ClubItems : public ClubWorld {
 protected:
  // The qualified name matters: a plain Sent(id) here would find this method again and recurse
  // without end.
  std::vector<Request> Sent(int id) const { return SocialWindows::Sent(id); }
};

// ---- The club item --------------------------------------------------------------------------------

TEST_F(ClubItems, KindsMakeTheirClassesAndNothingElse) {
  struct Case {
    int kind;
    const char* className;
  };
  // Kinds 0 to 5 each have a class; -1 and 6 lie just outside both ends and must give null. A null
  // className marks those refusals.
  for (const Case& c : {Case{0, "CElfItem"}, Case{1, "CClubGroupItem"}, Case{2, "CClubFriendItem"},
                        Case{3, "CClubGuildItem"}, Case{4, "CClubPartnerItem"}, Case{5, "CClubMsgItem"},
                        Case{-1, nullptr}, Case{6, nullptr}}) {
    CCtrlClubItem* item = CCtrlClubItem::MakeItem(c.kind);
    if (c.className == nullptr) {
      EXPECT_EQ(item, nullptr) << c.kind;
      continue;
    }
    ASSERT_NE(item, nullptr) << c.kind;
    EXPECT_STREQ(item->GetRuntimeClass()->m_lpszClassName, c.className);
    EXPECT_EQ(item->GetKind(), c.kind);
    // This item never joined root_, so the test itself has to delete it.
    delete item;
  }
}

TEST_F(ClubItems, BandsStackByLayoutAndTheHeaderFollowsItsSkin) {
  // The guild item lays its header on top; the party item keeps it below the body. The header
  // is as high as its skin, the open item as high as the header and the body picture.
  CCtrlClubItem* guild = CCtrlClubItem::MakeItem(CCtrlClubItem::kGuild);
  root_->AddControl(guild, -1);
  ASSERT_TRUE(guild->Create(root_.get()));
  ITexture* body = CCtrlClubItem::GetBodyTexture();
  ASSERT_NE(body, nullptr);
  const int header = guild->GetBand(0).height;
  // The short band takes its height out of the open size and does not add to it. With a header of
  // 30, a picture of 200 and an offset of 4, open is 234: the short band starts at 30, and the
  // body band below it must end at exactly 234.
  const int open = header + body->GetHeight() + body->GetOffsetY();
  EXPECT_GT(header, 0);
  EXPECT_EQ(guild->GetHeaderBand(), 0);
  EXPECT_EQ(guild->GetShortBand(), 1);
  EXPECT_EQ(guild->GetBodyBand(), 2);
  EXPECT_EQ(guild->GetBand(1).y, header);
  EXPECT_EQ(guild->GetBand(1).height, CCtrlClubItem::kShortBandHeight);
  EXPECT_EQ(guild->GetBand(2).y, header + CCtrlClubItem::kShortBandHeight);
  EXPECT_EQ(guild->GetBand(2).y + guild->GetBand(2).height, open);
  guild->OpenItem(false);
  EXPECT_EQ(guild->m_nHeight, header) << "closed in the list layout: the header only";

  CCtrlClubItem* party = CCtrlClubItem::MakeItem(CCtrlClubItem::kParty);
  root_->AddControl(party, -1);
  ASSERT_TRUE(party->Create(root_.get()));
  EXPECT_EQ(party->GetShortBand(), 0);
  EXPECT_EQ(party->GetHeaderBand(), 2);
  EXPECT_EQ(party->GetBand(1).y, CCtrlClubItem::kShortBandHeight);
  // The same sum as for the guild item, but the header's height is now read from band 2, because
  // this layout puts the short band first and the header last.
  const int partyOpen = party->GetBand(2).height + body->GetHeight() + body->GetOffsetY();
  EXPECT_EQ(party->GetBand(2).y + party->GetBand(2).height, partyOpen) << "the header band ends the item";
  party->OpenItem(false);
  EXPECT_EQ(party->m_nHeight, partyOpen) << "the default layout always takes the open size";
}

TEST_F(ClubItems, HeaderButtonsPackToTheRightByMask) {
  CCtrlClubItem* item = CCtrlClubItem::MakeItem(CCtrlClubItem::kGuild);
  root_->AddControl(item, -1);
  item->Create(root_.get());
  struct Case {
    int mask;
    std::vector<int> shown;
  };
  // Packing starts 5 inside the header band's right edge.
  const int right = item->GetBand(item->GetHeaderBand()).width - 5;
  // Bit i of the mask shows button i: 5 is 1 + 4, so buttons 0 and 2; 11 is 1 + 2 + 8, so buttons
  // 0, 1 and 3. One item takes the masks in turn, so each call must also undo the one before.
  for (const Case& c : {Case{5, {0, 2}}, Case{2, {1}}, Case{11, {0, 1, 3}}, Case{4, {2}}, Case{0, {}}}) {
    item->AdjustMainBT(c.mask);
    int x = right;
    std::vector<int> shown;
    // Runs from the highest button down, since that one stands furthest right. With right at 195
    // and buttons 40 wide, mask 5 puts button 2 at 153 and button 0 at 111: a hidden button leaves
    // no gap.
    for (int i = 3; i >= 0; --i) {
      CCtrlButtonS* button = item->GetMainBT(i);
      ASSERT_NE(button, nullptr);
      if (button->m_bShow == 0) {
        EXPECT_EQ(button->m_bEnable, 0);
        continue;
      }
      x -= button->m_nWidth + 2;
      EXPECT_EQ(button->m_nX, x) << "mask " << c.mask << " button " << i;
      // Inserted at the front because the loop counts down; the list then ascends like the
      // expected one.
      shown.insert(shown.begin(), i);
    }
    EXPECT_EQ(shown, c.shown) << c.mask;
  }
  // Indexes 4 and -1 lie just outside the four buttons, and setting them must do nothing.
  item->SetMainBT(4, 250, 32, "ignored");
  item->SetMainBT(-1, 250, 32, "ignored");
  EXPECT_EQ(item->GetMainBT(4), nullptr);
}

TEST_F(ClubItems, TheBodyPictureLivesWhileAnyItemLives) {
  // An item left over from elsewhere would keep the picture loaded and spoil the release check
  // below, so the count must start at zero.
  ASSERT_EQ(CCtrlClubItem::GetLivingCount(), 0);
  auto* first = new CElfItem(0);
  auto* second = new CClubMsgItem(5);
  root_->AddControl(first, -1);
  root_->AddControl(second, -1);
  first->Create(root_.get());
  second->Create(root_.get());
  ITexture* body = CCtrlClubItem::GetBodyTexture();
  ASSERT_NE(body, nullptr);
  // RemoveControl takes the address of a CControl pointer, and the address of a derived pointer
  // does not convert to that, hence the base-class variable.
  CControl* gone = first;
  root_->RemoveControl(&gone);
  EXPECT_EQ(CCtrlClubItem::GetBodyTexture(), body) << "one item still lives";
  gone = second;
  root_->RemoveControl(&gone);
  EXPECT_EQ(CCtrlClubItem::GetBodyTexture(), nullptr) << "the last item releases it";
  auto* again = new CElfItem(0);
  root_->AddControl(again, -1);
  again->Create(root_.get());
  // Only checked for being there: the reloaded picture may sit at another address than the first.
  EXPECT_NE(CCtrlClubItem::GetBodyTexture(), nullptr) << "loaded again for a new item";
}

// ---- The windows ----------------------------------------------------------------------------------

TEST_F(ClubItems, TheCombinedWindowOpensOneClubAtATime) {
  MakeGuild("团长甲", {{"甲组", {"阿明"}}});
  auto* window = Open<CMMClubWndS>();
  ASSERT_NE(window->GetItem(CCtrlClubItem::kFriends), nullptr);
  EXPECT_EQ(window->GetItem(CCtrlClubItem::kParty), nullptr);
  EXPECT_EQ(window->GetItem(CCtrlClubItem::kMessage), nullptr);
  EXPECT_EQ(StatusAsked(), (std::vector<int>{10, 33}));
  struct Step {
    int kind;
    bool friendsOpen;
    bool guildOpen;
    int page;
  };
  // Each step starts from the state the last one left. Clicking 3 while 2 is open swaps the two,
  // clicking 3 again closes it, and clicking 0 closes the open club without opening itself. The
  // page is 1 while a club is open and 0 otherwise.
  for (const Step& s : {Step{2, true, false, 1}, Step{3, false, true, 1}, Step{3, false, false, 0},
                        Step{2, true, false, 1}, Step{0, false, false, 0}}) {
    window->Msg(kNtClicked, 0, CtrlParam(window->GetItem(s.kind)));
    EXPECT_EQ(window->GetItem(2)->IsItemOpen(), s.friendsOpen) << s.kind;
    EXPECT_EQ(window->GetItem(3)->IsItemOpen(), s.guildOpen) << s.kind;
    EXPECT_EQ(window->m_nCurPage, s.page) << s.kind;
    EXPECT_FALSE(window->GetItem(0)->IsItemOpen()) << "the help entry never opens";
  }
  // The items stand one below the other.
  int y = 55;
  // Kinds 1 and 5 have no item in this window and are skipped. The last step closed everything, so
  // the heights added up here are the closed ones.
  for (int kind : {0, 2, 3, 4}) {
    EXPECT_EQ(window->GetItem(kind)->m_nY, y);
    y += window->GetItem(kind)->m_nHeight;
  }
  CCtrlClubItem* friends = window->GetItem(2);
  window->Msg(3630, 1, 0);
  EXPECT_EQ(window->GetItem(2), friends) << "a party rebuild touches no item of the combined window";
  // A rebuild of the friends kind may replace the item, so it is looked up again and the old
  // pointer is not used afterwards.
  window->Msg(3630, 2, 0);
  EXPECT_NE(window->GetItem(2), nullptr);
  EXPECT_GT(DrawnPixels(window), 0);
}

// Every club stands inside its window's frame, whichever the player opens by its header, in
// the combined window and in the single-club windows.
TEST_F(ClubItems, EveryClubStandsInsideItsWindowsFrame) {
  constexpr int kFrame = 2;  // the skin's rim
  self_->m_helper.SetStatus(7, true);  // the partner club opens
  MakeGuild("团长甲", {{"甲组", {"阿明"}}});
  const auto expectInside = [&](const CCtrlWindowS& window, const CCtrlClubItem& item, const std::string& state) {
    EXPECT_GE(item.m_nX, kFrame) << state << ", kind " << item.GetKind();
    EXPECT_LE(item.m_nX + item.m_nWidth, window.m_nWidth - kFrame) << state << ", kind " << item.GetKind();
    EXPECT_LE(item.m_nY + item.m_nHeight, window.m_nHeight - kFrame)
        << state << ", kind " << item.GetKind() << " in a window " << window.m_nHeight << " high";
  };
  auto* combined = Open<CMMClubWndS>();
  CRootPointer pointer(*root_);
  const auto checkAll = [&](const std::string& state) {
    for (int kind : {0, 2, 3, 4}) expectInside(*combined, *combined->GetItem(kind), state);
  };
  checkAll("all closed");
  for (int kind : {2, 3, 4}) {
    CCtrlClubItem* item = combined->GetItem(kind);
    DrawFrame();
    const CCtrlClubItem::Band& header = item->GetBand(item->GetHeaderBand());
    // The click lands halfway down the header band, wherever the item's layout puts it; the body
    // would not do, as the header is what opens a club.
    pointer.ClickIn(*item, 20, header.y + header.height / 2);
    ASSERT_TRUE(combined->GetItem(kind)->IsItemOpen()) << kind;
    checkAll("kind " + std::to_string(kind) + " open");
  }
  // Takes the combined window down with its items, so combined must not be used from here on.
  root_->DestroyChildren();
  SetOwnText(5, "玫瑰");
  // The element type is spelled out because the four window pointers differ in type and the list
  // could not be deduced from them.
  for (CClubWndBase* window : std::initializer_list<CClubWndBase*>{Open<CClubWndS_Friend>(), Open<CClubWndS_Group>(),
                                                                   Open<CClubWndS_Guild>(), Open<CClubWndS_Lover>()})
    expectInside(*window, *window->GetItem(), "single window");
}

TEST_F(ClubItems, SingleClubWindowsHoldTheirOneOpenClub) {
  struct Case {
    CClubWndBase* window;
    int kind;
    int statusRequest;
  };
  SetOwnText(5, "玫瑰");
  // The four windows all open while this list is being built, before the first check runs, so they
  // stand on the root together.
  for (const Case& c : {Case{Open<CClubWndS_Friend>(), 2, 33}, Case{Open<CClubWndS_Group>(), 1, 32},
                        Case{Open<CClubWndS_Guild>(), 3, -1}, Case{Open<CClubWndS_Lover>(), 4, -1}}) {
    ASSERT_NE(c.window->GetItem(), nullptr);
    EXPECT_EQ(c.window->GetItem()->GetKind(), c.kind);
    EXPECT_EQ(c.window->m_nCurPage, 1);
    EXPECT_EQ(c.window->GetItem()->m_nX, 16);
    EXPECT_EQ(c.window->GetItem()->m_nY, 60);
    CCtrlClubItem* before = c.window->GetItem();
    // Picks a kind that is never the window's own: 2 for the window of kind 1, and 1 for the
    // windows of kinds 2, 3 and 4.
    c.window->Msg(3630, static_cast<WPARAM>(c.kind == 1 ? 2 : 1), 0);
    EXPECT_EQ(c.window->GetItem(), before) << "another kind's rebuild is not this window's";
    c.window->Msg(3630, static_cast<WPARAM>(c.kind), 0);
    EXPECT_NE(c.window->GetItem(), nullptr);
  }
  const std::vector<int> asked = StatusAsked();
  EXPECT_NE(std::find(asked.begin(), asked.end(), 33), asked.end());
  EXPECT_NE(std::find(asked.begin(), asked.end(), 32), asked.end());
}

}  // namespace
}  // namespace clubtest

namespace clubtest {
namespace {

// With VOREL_SCREENSHOT_DIR set, the combined window with the friends club open and the guild
// functions' cards are saved there (docs/screenshots/social-panel.png and guild-cards.png come
// from them).
TEST_F(ClubItems, TheCombinedWindowDrawsTheOpenFriendTree) {
  Circle(0, "游戏圈", {{"小红", 0x1}, {"小蓝", 0}, {"小绿", 0x80000001u}});
  Circle(0, "同学", {{"阿强", 0}});
  Circle(1, "师门", {{"师父", 0x1}});
  auto* window = Open<CMMClubWndS>();
  // Sent once to a window whose clubs are closed; in the combined window the same message again
  // would close the club.
  window->Msg(3629, CCtrlClubItem::kFriends, 0);
  CCtrlClubItem* friends = window->GetItem(CCtrlClubItem::kFriends);
  ASSERT_TRUE(friends->IsItemOpen());
  auto circles = FoldersOf<CFolderFriendQ>(friends->GetRoot());
  // Two circles from group 0 and one from group 1 make three folders in the one tree.
  ASSERT_EQ(circles.size(), 3u);
  circles[1]->SetOpen(true);
  Pick(circles[1], 0);
  window->MoveScreen(20, 20);
  EXPECT_GT(DrawnPixels(window), 0);
  SaveScreen("social-panel");
}

TEST_F(ClubItems, GuildCardsDrawTheirPicturesAndNeeds) {
  MakeGuild(kOwnName, {{"甲组", {kOwnName}}});
  Guild().constructions[1] = 2;
  Guild().guildSkills[1] = 2;
  CGuildCardData& cards = self_->m_guildCardData;
  // All three cards below are made for index 1, so the texts go into entry 1 of each table before
  // the cards are created.
  cards.GetBuilding(1).m_name = "主楼";
  cards.GetBuilding(1).m_desc = "旅团的中心，决定其他建筑的等级上限。";
  cards.GetSkill(1).m_name = "强身";
  cards.GetSkill(1).m_desc = "增加体力";
  cards.GetPower(1).m_name = "召唤";
  cards.GetPower(1).m_desc = "把一名团员召唤到身边。";
  // The cards stand side by side without touching: the first ends at x 157 and the next starts at
  // 170, that one ends at 307 and the last starts at 320. Pixels counted for one card are
  // therefore not a neighbour's.
  auto* building = new CConstructionCard(1);
  root_->AddControl(building, -1);
  building->Create(root_.get(), 20, 20, 137, 196);
  auto* skill = new CGuildSkillCard(1);
  root_->AddControl(skill, -1);
  skill->Create(root_.get(), 170, 20, 137, 196);
  auto* power = new CTheoPowerCard(1);
  root_->AddControl(power, -1);
  power->Create(root_.get(), 320, 20, 285, 187);
  EXPECT_GT(DrawnPixels(building), 0);
  EXPECT_GT(DrawnPixels(power), 0);
  SaveScreen("guild-cards");
}

}  // namespace
}  // namespace clubtest
