// The tour of the sample world through the real client, driven only through the X server: after
// the way in, each stop opens one of the main windows by its key or button, does one thing there
// that the sample world answers, checks what became of it (in the world's state, which the
// client mirrors, and on the screen) and keeps a screenshot of it for the read-me; the player
// then closes the window. Each stop has its own time-outs and leaves a screenshot when it fails.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "SampleAccount.h"
#include "SampleSession.h"
#include "World.h"

using namespace xsession;

namespace {

constexpr int kChatLine = 3030;
constexpr int kUseGood = 1000;
constexpr int kNpcClick = 1010;
constexpr int kQuestList = 273;
constexpr int kRestaurant = 886;
constexpr int kGarden = 884;
constexpr int kMenuClick = 1011;
constexpr int kMallPurchase = 1014;
constexpr int kAddFriend = 66;
constexpr int kHouseOperation = 1428;
constexpr int kHundredGrid = 256;
// Goods of tools/testserver/world/items.world; the table is the furniture of house.world.
constexpr long kCoat = 2002;
constexpr long kRadish = 2201;
constexpr long kRedPotion = 2003;
constexpr long kRedPotionPrice = 5;
constexpr long kTable = 2101;
constexpr long kBluePotion = 2004;
constexpr long kVoucher = 2301;
// Frames of the client (25 a second at rest) in which a screen that the world's answer opens
// has been built and drawn.
constexpr int kScreenFrames = 10;
// The cyan frame around the pop-out chat window's input line, the line's height, and how many
// pixels of it five typed letters cover at least (more than the caret alone).
constexpr unsigned kInputFrameColour = 0x00FFFF;
constexpr int kInputLineHeight = 16;
constexpr int kTypedInk = 40;
// The kit's windows: the dark face of a package, equipment or shop window, long enough to stand
// for an open window and for nothing in the world; the face of the skill window; the portrait
// block of the NPC dialogue.
constexpr unsigned kWindowFaceColour = 0x112233;
constexpr int kWindowFaceRun = 250;
constexpr unsigned kSkillFaceColour = 0x554433;
constexpr unsigned kPortraitColour = 0x88AA66;
constexpr int kPortraitRun = 100;
// The board of the item mall while it shows no shelf; the frames of its featured goods; the
// title bar of its purchase confirmation.
constexpr unsigned kMallBoardColour = 0x888888;
constexpr int kMallBoardRun = 300;
constexpr unsigned kMallFeaturedColour = 0x66AA88;
constexpr int kMallFeaturedRun = 110;
constexpr int kConfirmationTitleRun = 200;
// Where the 800 x 600 screen puts what the stops click: the coat in the package window's
// second column; the feature row's garden and restaurant buttons; the restaurant's
// kitchen button; the garden's harvest button and its first plot.
constexpr POINT kCoatInBag{360, 120};
constexpr POINT kGardenButton{535, 37};
constexpr POINT kRestaurantButton{495, 37};
constexpr POINT kKitchenButton{368, 576};
constexpr POINT kHarvestButton{446, 548};
constexpr POINT kFirstPlot{310, 205};
// The feature row's mall button; in the mall, the buy button of the shelf's first good; the
// purchase confirmation's OK button from the start of its title bar.
constexpr POINT kMallButton{615, 37};
constexpr POINT kFirstGoodBuy{316, 137};
constexpr POINT kConfirmFromTitle{59, 162};
// The second feature row's treasure-hunt button opens the hundred grid's board, centred on the
// screen: the closed cells of its first area in the kit's green, the third cell of its third row
// at 166, 158. The prize window's buttons are of a lighter green; its receive button.
constexpr POINT kTreasureHuntButton{655, 72};
constexpr unsigned kGridCellColour = 0x44AA66;
constexpr int kGridCellRun = 40;
constexpr POINT kGridCell{166, 158};
constexpr unsigned kGridButtonColour = 0x66AA55;
constexpr int kGridButtonRun = 80;
constexpr POINT kPrizeReceive{478, 470};
// Where the sample world puts the shopkeeper, from the own figure's foot while it stands on its
// start tile (tiles of 64 x 32 pixels), aimed at the middle of his figure.
constexpr POINT kShopkeeperFromFoot{-3 * 64, -44};
constexpr POINT kPostmanFromFoot{64, -4 * 32 - 44};
// The postman's arena link: the second row of the dialogue, below his greeting. The arena's list
// shows its buttons in the kit's green.
constexpr POINT kArenaLink{374, 295};
constexpr unsigned kArenaButtonColour = 0x66AA44;
constexpr int kArenaButtonRun = 12;
// The social window (Y) with the friends club open: the caption of the in-server friends'
// folder, which opens and closes it, and the club's add button; the invitation list's name edit
// and OK button; the guild club's caption below the open friends' folder and, once the guild
// club is open, its guild functions button. The face of the social and guild windows; the
// colour of an offline friend's name and the list's row pitch. The social window first stands
// 57 pixels in from the right edge, clear of the shortcut bar.
constexpr POINT kFriendsFolder{620, 148};
constexpr POINT kAddFriendButton{675, 110};
constexpr POINT kInvitedName{398, 398};
constexpr POINT kInvitationOk{460, 440};
constexpr POINT kGuildClub{620, 438};
constexpr POINT kGuildFunctions{581, 189};
constexpr unsigned kSocialFaceColour = 0x334466;
constexpr int kSocialFaceRun = 200;
constexpr int kGuildFaceRun = 500;
constexpr unsigned kOfflineNameColour = 0xBBAA99;
constexpr int kFriendRowPitch = 16;
// Hero's cottage stands three tiles west and three north of the start tile; aimed 60 pixels
// above its foot, where its figure shows lighter under the pointer. Inside, the floor's colour;
// the edit window's furniture tab and its first good; a tile's height down to the door, which
// lies eight tiles south of the start.
constexpr POINT kCottageFromFoot{-3 * 64, -3 * 32 - 60};
constexpr unsigned kCottageLitColour = 0x47D5FF;
constexpr int kCottageRun = 30;
// The face of the cottage's ring menu's buttons (the house windows' button face).
constexpr unsigned kEnterButtonColour = 0x77BB99;
// How far below the top of the ring's highest button a row crosses the enter button's face
// above its caption: the enter button stands 12 pixels lower, first in the row from the left.
constexpr int kEnterRowBelowTop = 20;
constexpr int kEnterButtonRun = 30;
constexpr unsigned kHouseFloorColour = 0x55BBFF;
constexpr int kHouseFloorRun = 300;
constexpr POINT kFurnitureTab{607, 90};
constexpr POINT kFirstFurniture{644, 58};
constexpr int kFourTilesSouth = 4 * 32;
constexpr int kDoorX = 24;
constexpr int kDoorY = 28;
// The first pet of pets.world and its figure in the kit's pet art, 32 pixels wide, which the
// world places a tile west and a tile south of the player's; how far from its tile's foot the
// figure may be drawn.
constexpr long kFirstPet = 900;
constexpr unsigned kPetColour = 0x88CC44;
constexpr int kPetRun = 24;
constexpr POINT kPetFromFoot{-64, 32};
constexpr int kPetReach = 24;

class Tour : public SampleSessionTest {
 protected:
  Tour() : SampleSessionTest("tour", Desktop::kWindowManager) {}

  // What the world holds now, read between two of its messages.
  testserver::WorldState WorldNow() const {
    testserver::WorldState state;
    server_->InspectWorld([&](const testserver::CWorld& world) { state = world.State(); });
    return state;
  }
  // Waits until the servers got one more request of `id` than `before`.
  bool Sent(const std::string& name, int id, std::size_t before, int timeoutMs = kStepTimeoutMs) {
    return Step(name, timeoutMs, [&] { return CountRequests(id) > before; });
  }
  // Keeps a screenshot of the stop once what the world sent is drawn.
  void Picture(const std::string& name) {
    if (SeeDrawn(name)) KeepScreenshot("tour-" + name + ".png");
  }

  // The client's resident memory at the end of the tour (VmRSS and its peak VmHWM, in KiB), kept
  // beside the screenshots for scripts/measure-startup.sh.
  void KeepResidentMemory() {
    std::ifstream status("/proc/" + std::to_string(client_->Pid()) + "/status");
    std::ofstream report(ShotFolder() / "resident-memory.txt");
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("VmRSS:", 0) == 0 || line.rfind("VmHWM:", 0) == 0) report << line << "\n";
    }
  }

  // ---- The stops.

  // The chat shows in its own window beside the main window. Enter in the main window opens
  // that window's input line and the typed words stand in it; Enter sends them to the channel,
  // they come back under the player's name, and Ann, beside him, answers a moment later.
  void Chat() {
    CXDriver popOut = *driver_;
    ASSERT_TRUE(Step("pop-out chat window", kStepTimeoutMs, [&] { return popOut.FindWindowBesides(client_->Pid(), *driver_, 2000); }));
    Shot empty;
    ASSERT_TRUE(popOut.Capture(empty));
    const std::size_t before = CountRequests(kChatLine);
    ASSERT_TRUE(driver_->Key("Return"));
    ASSERT_TRUE(driver_->Type("hello"));
    const bool typed = Step("typed into the pop-out window", kStepTimeoutMs, [&] {
      Shot shot;
      return popOut.Capture(shot) && InputLineChanges(empty, shot) >= kTypedInk;
    });
    if (!typed) popOut.Screenshot(ShotFolder() / "failed-typed into the pop-out window (its window).png");
    ASSERT_TRUE(typed);
    ASSERT_TRUE(driver_->Key("Return"));
    ASSERT_TRUE(Sent("chat line", kChatLine, before));
    // The line comes back from the channel; Ann answers it after a moment, a line more.
    ASSERT_TRUE(SeeDrawn("own line", kFramesToDraw, popOut));
    Shot said;
    ASSERT_TRUE(popOut.Capture(said));
    ASSERT_TRUE(Step("Ann's answer", kStepTimeoutMs, [&] {
      Shot shot;
      return popOut.Capture(shot) && LinesChange(said, shot);
    }));
    Picture("chat");
    KeepScreenshot("tour-chat-window.png", popOut);
  }
  // Whether the pop-out window's lines, above its input line's cyan frame, differ between two
  // pictures of the window.
  static bool LinesChange(const Shot& before, const Shot& after) {
    const ColourRun frame = FindRun(after, kInputFrameColour, after.width / 2, kColourTolerance);
    for (int y = 0; y < frame.y; ++y)
      for (int x = 0; x < after.width; ++x)
        if (before.Pixel(x, y) != after.Pixel(x, y)) return true;
    return false;
  }
  // The pixels of the pop-out window's input line, inside its cyan frame, that differ between
  // two pictures of the window.
  static int InputLineChanges(const Shot& before, const Shot& after) {
    const ColourRun frame = FindRun(after, kInputFrameColour, after.width / 2, kColourTolerance);
    if (!frame.Found()) return 0;
    int changed = 0;
    for (int y = frame.y + 2; y < frame.y + 2 + kInputLineHeight; ++y)
      for (int x = frame.x + 2; x < frame.x + frame.length - 2; ++x) changed += before.Pixel(x, y) != after.Pixel(x, y) ? 1 : 0;
    return changed;
  }

  // A click at a point opens a window: a new run of the colour shows it.
  void ClickAndSee(POINT at, const std::string& name, unsigned colour, int minLength, ColourRun& seen) {
    Shot before;
    ASSERT_TRUE(driver_->Capture(before));
    ASSERT_TRUE(driver_->Click(at.x, at.y));
    ASSERT_TRUE(SeeNewRun(name, kStepTimeoutMs, colour, minLength, before, seen));
  }
  // Escape closes the window that fills the screen: the player's figure shows again in the
  // world. A figure the window draws itself (the mall's try-on figure wears the player's
  // looks) is not the player's: the figure has to show somewhere else.
  void CloseByEscape(const std::string& name) {
    POINT shownByWindow{-1, -1};
    if (!OwnFoot(shownByWindow)) shownByWindow = POINT{-1, -1};
    ASSERT_TRUE(driver_->Key("Escape"));
    POINT foot{};
    ASSERT_TRUE(Step(name + " closed", kStepTimeoutMs, [&] {
      return OwnFoot(foot) && (foot.x != shownByWindow.x || foot.y != shownByWindow.y);
    }));
  }

  // A key opens a window: a new run of its face colour shows it.
  void OpenByKey(const std::string& key, const std::string& name, unsigned faceColour, int minLength = kWindowFaceRun) {
    Shot before;
    ASSERT_TRUE(driver_->Capture(before));
    ASSERT_TRUE(driver_->Key(key));
    ColourRun face;
    ASSERT_TRUE(SeeNewRun(name, kStepTimeoutMs, faceColour, minLength, before, face));
  }

  // B opens the package, a double click on the coat puts it on, I shows the equipment.
  void BagAndEquipment() {
    ASSERT_NO_FATAL_FAILURE(OpenByKey("b", "package window", kWindowFaceColour));
    const std::size_t moves = CountRequests(kUseGood);
    ASSERT_TRUE(driver_->DoubleClick(kCoatInBag.x, kCoatInBag.y));
    ASSERT_TRUE(Sent("coat put on", kUseGood, moves));
    ASSERT_TRUE(Step("coat worn", kStepTimeoutMs, [&] { return Holds(kCoat, testserver::CWorldGoods::kEquipPack); }));
    ASSERT_TRUE(driver_->Key("i"));
    Picture("bag");
    CloseWindows();
  }

  // A click on an NPC standing at `fromFoot` of the player at his start opens the dialogue the
  // world sends for him.
  void TalkTo(const std::string& name, POINT fromFoot) {
    POINT foot{};
    ASSERT_TRUE(Step("standing at the start", kStepTimeoutMs, [&] { return OwnFoot(foot); }));
    const std::size_t talks = CountRequests(kNpcClick);
    ASSERT_TRUE(driver_->Click(foot.x + fromFoot.x, foot.y + fromFoot.y));
    ASSERT_TRUE(Sent(name + " clicked", kNpcClick, talks));
    ColourRun portrait;
    ASSERT_TRUE(SeeRun(name + "'s dialogue", kStepTimeoutMs, kPortraitColour, kPortraitRun, portrait));
  }

  // The shopkeeper's dialogue; Q opens the quest log.
  void ShopkeeperAndQuestLog() {
    ASSERT_NO_FATAL_FAILURE(TalkTo("shopkeeper", kShopkeeperFromFoot));
    Picture("npc");
    CloseWindows();
    const std::size_t lists = CountRequests(kQuestList);
    ASSERT_TRUE(driver_->Key("q"));
    ASSERT_TRUE(Sent("quest log", kQuestList, lists));
    Picture("quests");
    CloseWindows();
  }

  // The postman's page: its arena link brings the arena's list of fighters.
  void PostmanAndArena() {
    ASSERT_NO_FATAL_FAILURE(TalkTo("postman", kPostmanFromFoot));
    ASSERT_TRUE(SeeDrawn("postman's links"));
    const std::size_t links = CountRequests(kMenuClick);
    ColourRun buttons;
    ASSERT_NO_FATAL_FAILURE(ClickAndSee(kArenaLink, "arena list", kArenaButtonColour, kArenaButtonRun, buttons));
    ASSERT_TRUE(Sent("arena link", kMenuClick, links));
    Picture("arena");
    CloseWindows();
  }

  // P opens the pet window with the pets the world sent into their slots. Ctrl+A, the pet
  // monitor's call, uses the first pet where it lies: the world releases it and its figure stands
  // a tile west and a tile south of the player. Ctrl+A again recalls it.
  void Pets() {
    POINT foot{};
    ASSERT_TRUE(Step("standing at the start", kStepTimeoutMs, [&] { return OwnFoot(foot); }));
    ASSERT_NO_FATAL_FAILURE(OpenByKey("p", "pet window", kWindowFaceColour));
    const std::size_t releases = CountRequests(kUseGood);
    ASSERT_TRUE(driver_->KeyWith("ctrl", "a"));
    ASSERT_TRUE(Sent("pet called", kUseGood, releases));
    ASSERT_TRUE(Step("pet out", kStepTimeoutMs, [&] { return WorldNow().petOut == kFirstPet; }));
    CloseWindows();
    ASSERT_TRUE(Step("pet beside the player", kStepTimeoutMs, [&] { return PetShown(foot); }));
    Picture("pets");

    const std::size_t recalls = CountRequests(kUseGood);
    ASSERT_TRUE(driver_->KeyWith("ctrl", "a"));
    ASSERT_TRUE(Sent("pet called back", kUseGood, recalls));
    ASSERT_TRUE(Step("pet recalled", kStepTimeoutMs, [&] { return WorldNow().petOut == 0; }));
    ASSERT_TRUE(Step("pet gone from the map", kStepTimeoutMs, [&] { return !PetShown(foot); }));
  }
  // Whether the first pet's figure stands on its tile beside the player's foot.
  bool PetShown(POINT foot) const {
    Shot shot;
    if (!driver_->Capture(shot)) return false;
    const POINT tile{foot.x + kPetFromFoot.x, foot.y + kPetFromFoot.y};
    const ColourRun pet = FindRun(shot, kPetColour, kPetRun, kColourTolerance, tile.y - kTileHeight - kPetReach);
    return pet.Found() && std::abs(pet.x + pet.length / 2 - tile.x) <= kPetReach && pet.y <= tile.y;
  }

  // S opens the skill window with the skills the world sent.
  void Skills() {
    ASSERT_NO_FATAL_FAILURE(OpenByKey("s", "skill window", kSkillFaceColour));
    Picture("skills");
    CloseWindows();
  }

  // The restaurant button enters the own restaurant; its kitchen lists the dishes.
  void Restaurant() {
    const std::size_t requests = CountRequests(kRestaurant);
    ASSERT_TRUE(driver_->Click(kRestaurantButton.x, kRestaurantButton.y));
    ASSERT_TRUE(Sent("restaurant entered", kRestaurant, requests));
    ASSERT_TRUE(SeeDrawn("restaurant", kScreenFrames));
    const std::size_t kitchen = CountRequests(kRestaurant);
    ASSERT_TRUE(driver_->Click(kKitchenButton.x, kKitchenButton.y));
    ASSERT_TRUE(Sent("kitchen", kRestaurant, kitchen));
    Picture("restaurant");
  }

  // The garden button opens the own garden; the harvest tool on the ripe first plot brings its
  // radishes into the bag.
  void Garden() {
    const std::size_t requests = CountRequests(kGarden);
    ASSERT_TRUE(driver_->Click(kGardenButton.x, kGardenButton.y));
    ASSERT_TRUE(Sent("garden opened", kGarden, requests));
    ASSERT_TRUE(SeeDrawn("garden", kScreenFrames));
    ASSERT_TRUE(driver_->Click(kHarvestButton.x, kHarvestButton.y));
    ASSERT_TRUE(driver_->Click(kFirstPlot.x, kFirstPlot.y));
    ASSERT_TRUE(Step("radishes harvested", kStepTimeoutMs, [&] { return Holds(kRadish, testserver::CWorldGoods::kBagPack); }));
    Picture("garden");
  }

  // The mall button opens the item mall beside its featured goods on the goods of its first kind,
  // no tab pressed: the empty board does not stay; the first good's buy button and the
  // confirmation buy one red potion: it lands in the bag and the gold goes down by its price.
  void Mall() {
    const std::size_t menuClicks = CountRequests(kMenuClick);
    ColourRun featured;
    ASSERT_NO_FATAL_FAILURE(ClickAndSee(kMallButton, "mall's featured goods", kMallFeaturedColour, kMallFeaturedRun, featured));
    ASSERT_TRUE(Sent("mall asked for", kMenuClick, menuClicks));
    ASSERT_TRUE(Step("shelf shown", kStepTimeoutMs, [&] { return !BoardShown(); }));

    const testserver::WorldState start = WorldNow();
    const std::size_t purchases = CountRequests(kMallPurchase);
    ColourRun title;
    ASSERT_NO_FATAL_FAILURE(
        ClickAndSee(kFirstGoodBuy, "purchase confirmation", kSystemMenuTitleColour, kConfirmationTitleRun, title));
    ASSERT_TRUE(driver_->Click(title.x + kConfirmFromTitle.x, title.y + kConfirmFromTitle.y));
    ASSERT_TRUE(Sent("purchase", kMallPurchase, purchases));
    ASSERT_TRUE(Step("potion bought", kStepTimeoutMs, [&] {
      const testserver::WorldState now = WorldNow();
      return Carried(now, kRedPotion) == Carried(start, kRedPotion) + 1 &&
             now.player.gold == start.player.gold - kRedPotionPrice;
    }));
    Picture("mall");
    ASSERT_NO_FATAL_FAILURE(CloseByEscape("mall"));
  }
  // The treasure-hunt button opens the hundred grid, where other players have dug four cells; a
  // closed cell dug spends a voucher and, after the interlude, shows its prize and the exchange
  // roulette; the prize taken puts two blue potions in the bag.
  void HundredGrid() {
    const std::size_t asked = CountRequests(kHundredGrid);
    ColourRun cells;
    ASSERT_NO_FATAL_FAILURE(ClickAndSee(kTreasureHuntButton, "hundred grid board", kGridCellColour, kGridCellRun, cells));
    ASSERT_TRUE(Sent("hundred grid asked for", kHundredGrid, asked));

    const testserver::WorldState start = WorldNow();
    ColourRun buttons;
    ASSERT_NO_FATAL_FAILURE(ClickAndSee(kGridCell, "prize window", kGridButtonColour, kGridButtonRun, buttons));
    EXPECT_EQ(Carried(WorldNow(), kVoucher), Carried(start, kVoucher) - 1);
    ASSERT_TRUE(driver_->Click(kPrizeReceive.x, kPrizeReceive.y));
    ASSERT_TRUE(Step("prize taken", kStepTimeoutMs, [&] {
      return Carried(WorldNow(), kBluePotion) == Carried(start, kBluePotion) + 2;
    }));
    Picture("grid");
    ASSERT_NO_FATAL_FAILURE(CloseByEscape("hundred grid"));
  }
  bool BoardShown() const {
    Shot shot;
    return driver_->Capture(shot) && FindRun(shot, kMallBoardColour, kMallBoardRun, kColourTolerance).Found();
  }
  // How many of the good the world's player carries in the bag.
  static int Carried(const testserver::WorldState& state, long item) {
    int count = 0;
    for (const testserver::HeldGood& good : state.goods.Held())
      if (good.item == item && good.pack == testserver::CWorldGoods::kBagPack) count += good.count;
    return count;
  }

  // Y opens the social window with the friends club; Ann, named in the invitation list, becomes
  // a friend and, being online, heads the in-server friends above Bob, who is not. The guild
  // club asks the world for the guild and lists its groups; its guild functions button opens
  // the guild window with the notice.
  void FriendsAndGuild() {
    ASSERT_NO_FATAL_FAILURE(OpenByKey("y", "social window", kSocialFaceColour, kSocialFaceRun));
    ASSERT_TRUE(driver_->Click(kFriendsFolder.x, kFriendsFolder.y));
    ColourRun bob;
    ASSERT_TRUE(SeeRun("friends listed", kStepTimeoutMs, kOfflineNameColour, 2, bob, kFriendsFolder.y));
    const std::size_t invitations = CountRequests(kAddFriend);
    ASSERT_TRUE(driver_->Click(kAddFriendButton.x, kAddFriendButton.y));
    ASSERT_TRUE(SeeDrawn("invitation list"));
    ASSERT_TRUE(driver_->Click(kInvitedName.x, kInvitedName.y));
    ASSERT_TRUE(driver_->Type("Ann"));
    ASSERT_TRUE(driver_->Click(kInvitationOk.x, kInvitationOk.y));
    ASSERT_TRUE(Sent("friend invited", kAddFriend, invitations));
    EXPECT_TRUE(SentWith(kAddFriend, "Ann"));
    ASSERT_TRUE(SeeDrawn("friend added"));
    ASSERT_TRUE(driver_->Click(kFriendsFolder.x, kFriendsFolder.y));
    ASSERT_TRUE(Step("Ann above Bob", kStepTimeoutMs, [&] {
      Shot shot;
      if (!driver_->Capture(shot)) return false;
      return FindRun(shot, kOfflineNameColour, 2, kColourTolerance, kFriendsFolder.y).y == bob.y + kFriendRowPitch;
    }));
    Picture("friends");

    // The world sent the guild at the start: its club shows it without asking again.
    ASSERT_TRUE(driver_->Click(kGuildClub.x, kGuildClub.y));
    ASSERT_TRUE(SeeDrawn("guild club"));
    ColourRun guild;
    ASSERT_NO_FATAL_FAILURE(ClickAndSee(kGuildFunctions, "guild window", kSocialFaceColour, kGuildFaceRun, guild));
    Picture("guild");
    CloseWindows();
  }

  // A click on Hero's cottage opens its ring menu, whose enter button, once it has flown out,
  // enters. (A double click enters at once only while its second press comes before the menu,
  // which covers the screen, opens: a matter of the frame's timing.) The arrangement window
  // opens with the house; its furniture tab offers the table of the bag, which a click places in
  // the house. Two walks south lead onto the door and out.
  void House() {
    POINT foot{};
    ASSERT_TRUE(Step("standing at the start", kStepTimeoutMs, [&] { return OwnFoot(foot); }));
    const POINT cottage{foot.x + kCottageFromFoot.x, foot.y + kCottageFromFoot.y};
    ASSERT_TRUE(driver_->Point(cottage.x, cottage.y));
    // Read on the row above the pointer: the game's own pointer is drawn from its point down.
    ASSERT_TRUE(Step("cottage under the pointer", kStepTimeoutMs, [&] {
      Shot shot;
      if (!driver_->Capture(shot)) return false;
      const ColourRun lit = FindRun(shot, kCottageLitColour, kCottageRun, kColourTolerance, cottage.y - 1);
      return lit.y == cottage.y - 1 && lit.x <= cottage.x && cottage.x < lit.x + lit.length;
    }));
    Shot before;
    ASSERT_TRUE(driver_->Capture(before));
    ColourRun enter;
    ASSERT_TRUE(driver_->Click(cottage.x, cottage.y));
    ASSERT_TRUE(SeeNewRun("ring menu", kStepTimeoutMs, kEnterButtonColour, kEnterButtonRun, before, enter));
    // The button's flight ends where two pictures a frame apart show it in the same place.
    const long long flightEnd = NowMs() + kStepTimeoutMs;
    for (ColourRun flown; flown.x != enter.x || flown.y != enter.y;) {
      ASSERT_LT(NowMs(), flightEnd) << "the enter button does not come to rest";
      flown = enter;
      ASSERT_TRUE(SeeDrawn("enter button's flight", 1));
      ASSERT_TRUE(SeeNewRun("enter button", kStepTimeoutMs, kEnterButtonColour, kEnterButtonRun, before, enter));
    }
    Shot ring;
    ASSERT_TRUE(driver_->Capture(ring));
    enter = FindRun(ring, kEnterButtonColour, kEnterButtonRun, kColourTolerance, enter.y + kEnterRowBelowTop);
    ASSERT_GT(enter.length, 0) << "the enter button, left of the ring's highest";
    const std::size_t entries = CountRequests(kHouseOperation);
    ASSERT_TRUE(driver_->Click(enter.x + enter.length / 2, enter.y));
    ASSERT_TRUE(Sent("house entered", kHouseOperation, entries));
    ColourRun floor;
    ASSERT_TRUE(SeeRun("house floor", kStepTimeoutMs, kHouseFloorColour, kHouseFloorRun, floor));

    ASSERT_TRUE(SeeDrawn("house", kScreenFrames));
    ASSERT_TRUE(driver_->Click(kFurnitureTab.x, kFurnitureTab.y));
    ASSERT_TRUE(SeeDrawn("furniture tab"));
    const std::size_t placings = CountRequests(kHouseOperation);
    ASSERT_TRUE(driver_->Click(kFirstFurniture.x, kFirstFurniture.y));
    ASSERT_TRUE(Sent("table placed", kHouseOperation, placings));
    ASSERT_TRUE(Step("table out of the bag", kStepTimeoutMs, [&] { return !Holds(kTable, testserver::CWorldGoods::kBagPack); }));
    Picture("house");

    for (int walk = 0; walk < 2; ++walk) {
      ASSERT_TRUE(driver_->Click(foot.x, foot.y + kFourTilesSouth));
      ASSERT_NO_FATAL_FAILURE(WalkEnds("walk " + std::to_string(walk + 1)));
    }
    ASSERT_TRUE(Step("onto the door", kStepTimeoutMs, [&] { return SteppedOnto(kDoorX, kDoorY); }));
    ASSERT_TRUE(Step("house left", kStepTimeoutMs, [&] {
      Shot shot;
      return driver_->Capture(shot) && !FindRun(shot, kHouseFloorColour, kHouseFloorRun, kColourTolerance).Found();
    }));
  }

  // Whether a request of the id reached the servers with the text in its body.
  bool SentWith(int id, const std::string& text) const {
    const auto received = server_->Received();
    return std::any_of(received.begin(), received.end(), [&](const auto& message) {
      return message.header.id == id && message.body.find(text) != std::string::npos;
    });
  }
  // Whether the player asked for a step onto the tile.
  bool SteppedOnto(int x, int y) const {
    const auto received = server_->Received();
    return std::any_of(received.begin(), received.end(), [&](const auto& message) {
      return (message.header.id == kWalk || message.header.id == kRun) && message.header.at8 == x &&
             message.header.at10 == y;
    });
  }

  // Escape closes the windows front to back.
  void CloseWindows() {
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(driver_->Key("Escape"));
      ASSERT_TRUE(SeeDrawn("Escape " + std::to_string(i + 1)));
    }
  }
  // A walk the player asked for has begun, and no step of it followed during a step's frames.
  void WalkEnds(const std::string& name) {
    const std::size_t before = WalkRequests();
    ASSERT_TRUE(Step(name + " begun", kStepTimeoutMs, [&] { return WalkRequests() > before; }));
    const long long end = NowMs() + kStepTimeoutMs;
    for (std::size_t steps = 0; steps != WalkRequests();) {
      ASSERT_LT(NowMs(), end) << name << " does not end";
      steps = WalkRequests();
      ASSERT_TRUE(SeeDrawn(name, kStepFrames));
    }
  }
  std::size_t WalkRequests() const { return CountRequests(kWalk) + CountRequests(kRun); }
  // Whether the world's player holds the good in the pack.
  bool Holds(long item, int pack) const {
    const testserver::WorldState state = WorldNow();
    return std::any_of(state.goods.Held().begin(), state.goods.Held().end(),
                       [&](const testserver::HeldGood& good) { return good.item == item && good.pack == pack; });
  }
};

// The way in and the stops in the world's windows.
TEST_F(Tour, TheWorldsWindows) {
  ASSERT_NO_FATAL_FAILURE(EnterTheSampleWorld());
  ASSERT_NO_FATAL_FAILURE(Pets());
  ASSERT_NO_FATAL_FAILURE(Chat());
  ASSERT_NO_FATAL_FAILURE(BagAndEquipment());
  ASSERT_NO_FATAL_FAILURE(ShopkeeperAndQuestLog());
  ASSERT_NO_FATAL_FAILURE(PostmanAndArena());
  ASSERT_NO_FATAL_FAILURE(Skills());
  KeepResidentMemory();
  CloseAndCheckLogs();
}

// The restaurant and the garden fill the screen: each is a tour of its own.
TEST_F(Tour, TheRestaurant) {
  ASSERT_NO_FATAL_FAILURE(EnterTheSampleWorld());
  ASSERT_NO_FATAL_FAILURE(Restaurant());
  CloseAndCheckLogs();
}

TEST_F(Tour, TheFriends) {
  ASSERT_NO_FATAL_FAILURE(EnterTheSampleWorld());
  ASSERT_NO_FATAL_FAILURE(FriendsAndGuild());
  CloseAndCheckLogs();
}

TEST_F(Tour, TheHouse) {
  ASSERT_NO_FATAL_FAILURE(EnterTheSampleWorld());
  ASSERT_NO_FATAL_FAILURE(House());
  CloseAndCheckLogs();
}

TEST_F(Tour, TheGarden) {
  ASSERT_NO_FATAL_FAILURE(EnterTheSampleWorld());
  ASSERT_NO_FATAL_FAILURE(Garden());
  CloseAndCheckLogs();
}

// The item mall and the hundred grid fill the screen as well.
TEST_F(Tour, TheMallAndTheHundredGrid) {
  ASSERT_NO_FATAL_FAILURE(EnterTheSampleWorld());
  ASSERT_NO_FATAL_FAILURE(HundredGrid());
  ASSERT_NO_FATAL_FAILURE(Mall());
  CloseAndCheckLogs();
}

}  // namespace
