// The friends club (circle captions, rows, delete, move, circle boxes), the party club (masks,
// leave as the lock pair, dismiss, the tip that follows the status), the help entry and the
// message item.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "ClubFixture.h"
#include "social/ClubFriendItem.h"
#include "social/ClubPartyItems.h"
#include "social/ClubWnds.h"
#include "platform/Library.h"
#include "social/KeboVorel.h"
#include "support/RootPointer.h"
#include "support/TestPaths.h"
#include "ui/ButtonS.h"
#include "ui/richtext/RichTextServices.h"
#include "world/SelfHelper.h"

namespace clubtest {
namespace {

// The tests put circles into the client's name groups first and open the window afterwards, as the
// folders they look at come from those circles. The window keeps one item, and a command reaches
// it either by a press on one of its buttons or by a direct call of Msg.
class FriendClub : public ClubWorld {
 protected:
  // Gives null when the window's item is of another kind, because of the dynamic cast. The window
  // is kept in window_ for the tests that count its drawn pixels or ask for a frame.
  CClubFriendItem* OpenFriends() {
    auto* window = Open<CClubWndS_Friend>();
    window_ = window;
    return dynamic_cast<CClubFriendItem*>(window->GetItem());
  }
  // FoldersOf walks only the direct children of the root, so the result is in child order and its
  // indexes are the places of the circles in the tree. Friend and master folders both come
  // through, as both are CCtrlFolderR.
  std::vector<CCtrlFolderR*> Circles(CClubFriendItem* item) {
    std::vector<CCtrlFolderR*> folders;
    for (CCtrlFolderR* folder : FoldersOf<CCtrlFolderR>(item->GetRoot())) folders.push_back(folder);
    return folders;
  }
  CClubWndBase* window_ = nullptr;
};

// Five circles go in and four folders come out: the circle with the empty name gets none. The
// master circle is added last yet stands first. Two friend circles are shown under another caption
// than their name, while 同学 keeps its own.
TEST_F(FriendClub, CirclesShowMappedCaptionsMastersFirst) {
  Circle(0, "游戏圈", {{"小红", 0x1}});
  Circle(0, "好友圈", {});
  Circle(0, "同学", {});
  Circle(0, "", {});
  Circle(1, "师门", {{"师父", 0}});
  CClubFriendItem* item = OpenFriends();
  ASSERT_NE(item, nullptr);
  const std::vector<CCtrlFolderR*> folders = Circles(item);
  EXPECT_EQ(Captions(folders), (std::vector<std::string>{"师门", "本服好友", "语桥好友", "同学"}));
  EXPECT_STREQ(folders[1]->GetText(), "游戏圈") << "the folder keeps the circle's own name";
  EXPECT_NE(dynamic_cast<CFolderMasterQ*>(folders[0]), nullptr);
  EXPECT_EQ(folders[1]->GetRowHeight(), 16) << "without the messenger rows are 16 high";
  EXPECT_GT(DrawnPixels(window_), 0);
}

// Deleting takes two steps: the button only queues a box, and the request leaves when the box's
// command comes back to the item. The command carries no name, so the friend is taken from the
// pick at that moment.
TEST_F(FriendClub, DeletingAFriendAsksAndSends67) {
  Circle(0, "游戏圈", {{"小红", 0x1}, {"小蓝", 0}});
  CClubFriendItem* item = OpenFriends();
  // Without a master circle the friend circle is the first folder, so index 0 is 游戏圈; row 1 in it
  // is the second member, 小蓝.
  auto* circle = dynamic_cast<CFolderFriendQ*>(Circles(item)[0]);
  circle->SetOpen(true);
  Pick(circle, 1);
  root_->ClickOn(item->GetMainBT(1));
  const std::vector<tagMsgBoxInfo> boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].strText, "你真的要从好友中删除小蓝吗？");
  // Sends the command that the box holds for its OK answer, which ties the box to the request
  // instead of assuming that both use the same number.
  item->Msg(boxes[0].nOkCmd, 0, 0);
  ASSERT_EQ(SocialWindows::Sent(67).size(), 1u);
  EXPECT_EQ(SocialWindows::Sent(67)[0].body, "小蓝");
  // The pick is dropped once the request is out. That is what keeps a repeated confirmation from
  // sending a second deletion.
  EXPECT_EQ(item->GetRoot()->GetCurPick().kind, -1);
  item->Msg(CClubFriendItem::kDeleteConfirmed, 0, 0);
  EXPECT_EQ(SocialWindows::Sent(67).size(), 1u) << "without a pick nothing more is sent";
}

TEST_F(FriendClub, ARightClickOnAFriendOpensTheMenuAtThePointer) {
  Circle(0, "游戏圈", {{"小红", 0x1}, {"小蓝", 0}});
  Circle(0, "同学", {});
  CClubFriendItem* item = OpenFriends();
  auto* circle = dynamic_cast<CFolderFriendQ*>(Circles(item)[0]);
  ASSERT_NE(circle, nullptr);
  circle->SetOpen(true);
  DrawFrame();
  // The right click is the argument of MenuAt, so it is finished before MenuAt looks for the open
  // menu, and the point it returns is where the menu must stand.
  const std::vector<MenuItem> menu = MenuAt(RightClickRow(*circle, 1));
  ASSERT_EQ(menu.size(), 3u) << "the two circles to move to, and deleting";
  EXPECT_STREQ(menu.back().text, "删除");
}

// The body of request 73 is the friend, the circle he is in and the target circle, parted by
// slashes. All three are the circles' own names, so 游戏圈 is sent although the player sees 本服好友.
TEST_F(FriendClub, MovingAFriendNamesBothCircles) {
  Circle(0, "游戏圈", {{"小红", 0x1}});
  Circle(0, "同学", {});
  CClubFriendItem* item = OpenFriends();
  auto* circle = dynamic_cast<CFolderFriendQ*>(Circles(item)[0]);
  circle->SetOpen(true);
  struct Case {
    LPARAM target;
    const char* body;
  };
  // The last parameter is the target's index among the friend circles: 1 gives 同学, 0 gives 游戏圈.
  // The second case moves the friend to the circle he is already in, and the request is sent all
  // the same.
  for (const Case& c : {Case{1, "小红/游戏圈/同学"}, Case{0, "小红/游戏圈/游戏圈"}}) {
    requests_.clear();
    // The row is picked anew in each round, so that no case depends on what the move before it
    // left of the pick.
    Pick(circle, 0);
    item->Msg(CClubFriendItem::kMoveToCircle, 1, c.target);
    ASSERT_EQ(SocialWindows::Sent(73).size(), 1u);
    EXPECT_EQ(SocialWindows::Sent(73)[0].body, c.body);
  }
}

TEST_F(FriendClub, CircleBoxesHandTheShownCaptionToTheAnswer) {
  Circle(0, "游戏圈", {});
  CClubFriendItem* item = OpenFriends();
  CCtrlFolderR* circle = Circles(item)[0];
  // The circle is named by its caption control, packed into the last parameter, and not by the
  // pick: no row is picked in this test.
  item->Msg(CClubFriendItem::kDeleteCircle, 1, CtrlParam(circle->GetSwitch()));
  item->Msg(CClubFriendItem::kRenameCircle, 1, CtrlParam(circle->GetSwitch()));
  const std::vector<tagMsgBoxInfo> boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].strText, "你真的要删除本服好友吗？") << "the player reads the shown caption";
  // The two boxes differ in the command for their answer, 1593 for deleting and 1594 for renaming,
  // and each carries the caption control along in pOkObject.
  EXPECT_EQ(boxes[0].nOkCmd, 1593);
  // The answer sends the text of the control it carries: the shown caption.
  ASSERT_NE(boxes[0].pOkObject, nullptr);
  EXPECT_STREQ(static_cast<CControl*>(boxes[0].pOkObject)->GetText(), "本服好友");
  EXPECT_EQ(boxes[1].strText, "你要将本服好友改为...");
  EXPECT_EQ(boxes[1].nOkCmd, 1594);
  EXPECT_STREQ(static_cast<CControl*>(boxes[1].pOkObject)->GetText(), "本服好友");
}

// Without the messenger bridge a friend's row carries no messenger identity: the pointer over
// it claims nothing and hands no id on, in friend and master folders alike.
TEST_F(FriendClub, WithoutTheMessengerTheRowsHandOnNoMessengerIdentity) {
  // The members are given messenger ids on purpose. Were the ids empty, an empty result under the
  // pointer would prove nothing about the bridge.
  Circle(1, "师门", {{"师父", 0x1}}).GetMember(0)->second = "shifu";
  Circle(0, "同学", {{"小红", 0x1}}).GetMember(0)->second = "hong";
  CClubFriendItem* item = OpenFriends();
  for (CCtrlFolderR* folder : Circles(item)) folder->SetOpen(true);
  DrawFrame();
  for (CCtrlFolderR* folder : Circles(item)) {
    auto* rows = dynamic_cast<CNameRowsFolder*>(folder);
    ASSERT_NE(rows, nullptr);
    // Searches downwards for the first height at which row 0 lies. When the row is not shown the
    // search ends at the folder's height, which the assertion below turns into a failure.
    int y = 0;
    while (y < rows->m_nHeight && rows->RowAt(y) != 0) ++y;
    ASSERT_LT(y, rows->m_nHeight);
    CRootPointer pointer(*root_);
    pointer.PointAt(rows->m_nScreenX + 24, rows->m_nScreenY + y + 2);
    // Kind -6 is what the cursor takes over a friend's row when the bridge is loaded, as the test
    // with the messenger checks.
    EXPECT_NE(root_->GetCursorKind(), -6) << folder->GetText();
    EXPECT_EQ(g_pSelfData->m_helper.GetUid(), "") << folder->GetText();
  }
}

// The messenger bridge loaded as the start-up loads it, from the stand-in library placed in the
// installation's data folder; the program's bridge is made afresh (unloaded) afterwards.
class LoadedMessenger {
 public:
  // The link must be in place before Init runs. create_symlink throws when the path is already
  // taken, so two of these objects cannot live at once in the same installation, and each has to
  // remove its link when it ends.
  explicit LoadedMessenger(const KitInstall& install) : link_(install.Root() / "data" / "libkeboVorel.so") {
    std::filesystem::create_symlink(testpaths::FakelibDir() / "libkeboVorel.so", link_);
    g_KeboVorel.Init("V");
  }
  ~LoadedMessenger() {
    // The global object is ended by hand and built again in the same place. The two lines belong
    // together: with only the first, the program would later use and destroy an object whose life
    // is already over.
    g_KeboVorel.~CKeboVorel();
    new (&g_KeboVorel) CKeboVorel;
    // The stand-in keeps a log of the calls it saw while it stays in memory: it starts empty
    // for the next bridge.
    if (HMODULE module = LoadLibraryA("../data/keboVorel.dll")) {
      // The entry is looked up by name and called only when the library has it. FreeLibrary then
      // gives back the reference that this load took.
      if (auto reset = reinterpret_cast<void (*)()>(GetProcAddress(module, "FakeKebo_Reset"))) reset();
      FreeLibrary(module);
    }
    // The link goes last, after the load above has asked for the library in the data folder.
    // Removing it also lets the next object create its link again.
    std::filesystem::remove(link_);
  }
  // A copy would run the destructor twice, remaking the bridge and removing the link while the
  // first object still counts on them.
  LoadedMessenger(const LoadedMessenger&) = delete;
  LoadedMessenger& operator=(const LoadedMessenger&) = delete;

 private:
  std::filesystem::path link_;
};

// With the messenger bridge loaded, a friend's row shows his messenger identity under the
// pointer, and deleting and moving him go to the bridge even without a messenger id: the client
// asks nothing of its own and sends the game server neither request 67 nor 73.
TEST_F(FriendClub, WithTheMessengerDeleteAndMoveGoToTheBridgeForEveryFriend) {
  Circle(0, "游戏圈", {{"小红", 0x1}}).GetMember(0)->second = "hong";
  Circle(0, "同学", {});
  // The bridge is a local object, so it is unloaded when the test returns, also when an assertion
  // ends the test early.
  const LoadedMessenger messenger(*install_);
  ASSERT_TRUE(CClubFriendItem::MessengerActive());
  CClubFriendItem* item = OpenFriends();
  auto* circle = dynamic_cast<CFolderFriendQ*>(Circles(item)[0]);
  ASSERT_NE(circle, nullptr);
  DrawFrame();
  // The pointer over the row shows the friend's messenger identity.
  int y = 0;
  while (y < circle->m_nHeight && circle->RowAt(y) != 0) ++y;
  ASSERT_LT(y, circle->m_nHeight) << "the folder opens by itself";
  CRootPointer(*root_).PointAt(circle->m_nScreenX + 24, circle->m_nScreenY + y + 2);
  EXPECT_EQ(root_->GetCursorKind(), -6);
  EXPECT_EQ(g_pSelfData->m_helper.GetUid(), "hong");
  Pick(circle, 0);
  root_->ClickOn(item->GetMainBT(1));
  EXPECT_TRUE(TakeBoxes().empty()) << "no confirmation of the client's own";
  // The confirmation is sent although no box asked for it, so that this way to request 67 is
  // checked as well as the button.
  item->Msg(CClubFriendItem::kDeleteConfirmed, 0, 0);
  // Picked again, since a confirmed deletion may have cleared the pick. Without a pick, the
  // absence of request 73 would show nothing.
  Pick(circle, 0);
  item->Msg(CClubFriendItem::kMoveToCircle, 1, 1);
  EXPECT_TRUE(SocialWindows::Sent(67).empty());
  EXPECT_TRUE(SocialWindows::Sent(73).empty());
}

// A load test with 100 circles of 200 members, 20000 friends in all, with flags alternating
// between 0 and 1. Names such as 名3_7 keep each friend distinct. It checks that no circle is
// dropped and that the open folder counts its full 200 rows.
TEST_F(FriendClub, ManyCirclesOfManyFriendsDrawWithinTheView) {
  for (int c = 0; c < 100; ++c) {
    std::vector<std::pair<std::string, DWORD>> members;
    for (int m = 0; m < 200; ++m) members.emplace_back("名" + std::to_string(c) + "_" + std::to_string(m), m & 1);
    Circle(0, "圈" + std::to_string(c), members);
  }
  CClubFriendItem* item = OpenFriends();
  const std::vector<CCtrlFolderR*> folders = Circles(item);
  ASSERT_EQ(folders.size(), 100u);
  folders[0]->SetOpen(true);
  EXPECT_GT(DrawnPixels(window_), 0);
  EXPECT_EQ(dynamic_cast<CFolderFriendQ*>(folders[0])->RowCount(), 200);
}

// ---- Party ----------------------------------------------------------------------------------------

class PartyClub : public ClubWorld {
 protected:
  // May be called again in one test, as the mask test does for each case; window_ then names the
  // window of the latest call.
  CClubGroupItem* OpenParty() {
    window_ = Open<CClubWndS_Group>();
    return dynamic_cast<CClubGroupItem*>(window_->GetItem());
  }
  CClubWndBase* window_ = nullptr;
};

// The expected masks read as bits: 5 is bits 0 and 2, 2 is bit 1, and 3 is bits 0 and 1. Button 1
// is the one that leaves or dismisses, so its bit is set only in the two cases with a party.
TEST_F(PartyClub, MasksFollowThePartyEveryFrame) {
  struct Case {
    bool party;
    bool ownLeader;
    int status;
    int mask;
    const char* tip;
  };
  for (const Case& c : {Case{false, false, 0, 5, "离开队伍"}, Case{true, false, 1, 2, "离开队伍"},
                        Case{true, true, 2, 3, "解散队伍"}}) {
    g_pGameData->m_teamList.Clear();
    if (c.party) {
      // The leader's record goes in first in both party cases; only who holds it changes, the own
      // character or another player.
      AddPartyMember(c.ownLeader ? kOwnName : "队长", true);
      AddPartyMember(c.ownLeader ? "队员" : kOwnName, false);
    }
    CClubGroupItem* item = OpenParty();
    // Called for the frame it draws, and the count is not used. Status, mask and tip are read only
    // after a frame, since they follow the party from frame to frame.
    DrawnPixels(window_);
    EXPECT_EQ(item->GetStatus(), c.status);
    EXPECT_EQ(item->GetButtonMask(), c.mask);
    EXPECT_STREQ(item->GetMainBT(1)->GetTips(), c.tip);
  }
}

// Each member's name reads on the body behind it: yellow (state 0, what the sample world's
// members have) and dark red (state 1) as texts read; beige (state 2) at least apart from it.
// No one body serves all three well: the yellow and the dark red decide its lightness.
TEST_F(PartyClub, MembersNamesReadOnTheBody) {
  // The relative luminance of an sRGB colour, from 0 for black to 1 for white. The loop starts at
  // the lowest byte, so the weights stand in the order blue, green, red; the alpha byte is left
  // out.
  const auto luminance = [](DWORD argb) {
    double sum = 0;
    const double weights[3] = {0.0722, 0.7152, 0.2126};
    for (int i = 0; i < 3; ++i) {
      const double c = ((argb >> (8 * i)) & 0xFF) / 255.0;
      sum += weights[i] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return sum;
  };
  // The contrast ratio, with the lighter colour on top so that the order of the arguments does not
  // matter. It runs from 1 for equal colours to 21 for white on black: 1.05 / 0.05.
  const auto contrast = [&](DWORD a, DWORD b) {
    const double la = luminance(a) + 0.05;
    const double lb = luminance(b) + 0.05;
    return std::max(la, lb) / std::min(la, lb);
  };
  struct Case {
    WORD state;
    double least;
  };
  const Case cases[] = {{0, 3.5}, {1, 2.5}, {2, 1.6}};
  // The members are added in the order of the cases, so row n of the folder belongs to cases[n].
  // The loop over the rows below relies on this.
  for (const Case& c : cases) AddPartyMember("队员" + std::to_string(c.state), false, c.state);
  CClubGroupItem* item = OpenParty();
  window_->MoveScreen(20, 20);
  DrawFrame();
  const std::vector<CFolderGroupQ*> folders = FoldersOf<CFolderGroupQ>(item->GetRoot());
  ASSERT_EQ(folders.size(), 1u);
  const CFolderGroupQ& folder = *folders[0];
  for (int row = 0; row < 3; ++row) {
    // Finds the top of the row within the first 100 pixels of the folder; the body is then sampled
    // 6 pixels below it.
    int top = 0;
    while (top < 100 && folder.RowAt(top) != row) ++top;
    ASSERT_LT(top, 100) << row;
    // Right of the name, on the body.
    const DWORD body = Pixel(folder.m_nScreenX + 120, folder.m_nScreenY + top + 6);
    // The name's colour is taken from ParseColor and not from the screen, where a pixel of a
    // letter would be hard to hit. Only the body's colour is read from the frame.
    const DWORD name = CFolderGroupQ::ParseColor(cases[row].state);
    EXPECT_GE(contrast(name, body), cases[row].least)
        << "state " << cases[row].state << ": name " << std::hex << name << " on " << body;
  }
}

TEST_F(PartyClub, ANewLeaderSeesTheDismissTip) {
  AddPartyMember("队长", true);
  AddPartyMember(kOwnName, false);
  CClubGroupItem* item = OpenParty();
  DrawnPixels(window_);
  EXPECT_STREQ(item->GetMainBT(1)->GetTips(), "离开队伍");
  // The party changes while the window stays open, and nothing tells the item about it. The next
  // frame alone must bring the new tip.
  g_pGameData->m_teamList.Clear();
  AddPartyMember(kOwnName, true);
  DrawnPixels(window_);
  EXPECT_STREQ(item->GetMainBT(1)->GetTips(), "解散队伍") << "the tip says what the button now does";
  root_->ClickOn(item->GetMainBT(1));
  // For a leader the same button sends one request 1022 with his own name, where a plain member's
  // press sends the pair of 1019.
  ASSERT_EQ(SocialWindows::Sent(1022).size(), 1u);
  EXPECT_EQ(SocialWindows::Sent(1022)[0].body, kOwnName);
}

TEST_F(PartyClub, LeavingSendsTheLockPairInOrder) {
  AddPartyMember("队长", true);
  AddPartyMember(kOwnName, false);
  CClubGroupItem* item = OpenParty();
  DrawnPixels(window_);
  root_->ClickOn(item->GetMainBT(1));
  const std::vector<Request> locks = SocialWindows::Sent(1019);
  ASSERT_EQ(locks.size(), 2u);
  // Both requests carry 2 at offset 8 and differ in the byte at offset 6, which is 0 in the first
  // and 1 in the second. Their order is part of what is checked.
  EXPECT_EQ(locks[0].Byte(6), 0);
  EXPECT_EQ(locks[0].Dword(8), 2u);
  EXPECT_EQ(locks[1].Byte(6), 1);
  EXPECT_EQ(locks[1].Dword(8), 2u);
  ASSERT_NE(item->GetFolder(), nullptr);
  // Pressing the button does not touch the shown list: both members are still there after the
  // requests have gone out.
  EXPECT_EQ(item->GetFolder()->RowCount(), 2);
  struct Colour {
    int state;
    int type;
  };
  // State 0 and the unlisted state 7 share colour type 6, so a state outside the known ones falls
  // back to that colour and is no error.
  for (const Colour& c : {Colour{1, 5}, Colour{2, 8}, Colour{0, 6}, Colour{7, 6}})
    EXPECT_EQ(CFolderGroupQ::ParseColor(c.state), TextTypeColour(c.type)) << c.state;
}

TEST_F(PartyClub, TheHelpEntryOpensTheElfOnlyWhenTheServiceIsThere) {
  auto* window = Open<CMMClubWndS>();
  CCtrlClubItem* elf = window->GetItem(CCtrlClubItem::kHelp);
  ASSERT_NE(elf, nullptr);
  EXPECT_FALSE(elf->IsOpenable());
  DrawFrame();
  CRootPointer pointer(*root_);
  pointer.ClickIn(*elf, 5, 5);
  const std::vector<tagMsgBoxInfo> boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].strText, "zu帮助调整中,暂不开放");
  // The service check is a hook that the whole program shares, so it is set back to null below.
  // The checks in between are EXPECTs, which do not leave the test; an ASSERT there could return
  // early and leave the hook set for later tests.
  RichServices().helpServiceAvailable = [] { return true; };
  pointer.ClickIn(*elf, 5, 5);
  EXPECT_TRUE(TakeBoxes().empty());
  // With the service there, the same click queues no box and instead hands message 918 to the
  // helper exactly once.
  EXPECT_EQ(self_->m_helper.CountFrameMsg(918, 1, 0), 1);
  RichServices().helpServiceAvailable = nullptr;
  auto* message = CCtrlClubItem::MakeItem(CCtrlClubItem::kMessage);
  root_->AddControl(message, -1);
  message->Create(root_.get());
  // Asking this item to open has no effect: it stays closed, and its tip tells the player why.
  message->OpenItem(true);
  EXPECT_FALSE(message->IsItemOpen());
  EXPECT_STREQ(message->GetTips(), "消息留言（未开放）");
}

}  // namespace
}  // namespace clubtest
