/*
 * Collects the window openings a sweep goes through and the exceptions its checks allow.
 * Hand-written rows and the program's own command tables meet in Build, which drops names that are
 * no registered class or are known not to open, and keeps the first row for a class and variant.
 * Openings and AllOpenings hand out the result by shard or whole. A row may carry a function that
 * sets up global game data before the opening, and some carry a second one that takes it away
 * again. The remaining functions look up window classes and control keys in the tables of excused
 * overlaps and findings.
 */
#include "sweep/SweepTables.h"

#include <algorithm>
#include <cstring>
#include <ostream>
#include <set>

#include "HouseKit.h"
#include "core/TagClass.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "gamedata/GoodRecord.h"
#include "gamedata/NameGroup.h"
#include "gamedata/XmlSimItemMgr.h"
#include "garden/GardenMgr.h"
#include "garden/GardenToolCardWnd.h"
#include "garden/GardenUi.h"
#include "garden/GardenWnd.h"
#include "housing/DoodadEntryWnd.h"
#include "hud/CommonDlgWnd.h"
#include "items/PackStyleHelper.h"
#include "login/LoginShared.h"
#include "login/LoginWnd.h"
#include "login/SelectCharWndQ.h"
#include "login/UserLoginWnd.h"
#include "mainwnd/AutoWndTable.h"
#include "mainwnd/FeatureWndCommands.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/MsgHeader.h"
#include "quests/MissionWndQ.h"
#include "quests/NewbieGuide.h"
#include "render/TexManage.h"
#include "support/FakePageLibrary.h"
#include "sweep/SweepRecords.h"
#include "ui/ButtonS.h"
#include "ui/MsgBoxQ.h"

namespace sweep {
namespace {

// The item whose link a chat line shows: the item properties popup opens with its record.
CGoodRecord g_linkedItem;
// The table row for CItemPropWnd holds just the address of g_linkedItem, so this has to run before
// the window reads the record; filling it at that moment also keeps the work out of static
// initialisation.
void FillLinkedItem() {
  g_linkedItem.SetId(3);
  g_linkedItem.SetStdMode(10);
  g_linkedItem.SetName("长剑");
}

// The lists the club windows show as the server fills them: a friend circle and a party of two.
void FillFriendCircle() {
  // The circles live in the client's global data and outlast one opening, so the search by name
  // makes a second call do nothing instead of adding another "Pals".
  CNameGroup& circles = g_pClientData->m_nameGroups[0];
  if (circles.FindTeam("Pals") != nullptr) return;
  // A reference, so that the name and the members go to the object AddTeam returned and not to a
  // local copy.
  CNameBase& circle = *circles.AddTeam();
  circle.SetName("Pals");
  for (const char* name : {"Ann", "Bob"}) circle.AddMemberName(name, nullptr, 0, 0, 1, CNameBase::kGroupOrder);
}

// Adds the two members to the game's own team list, which stays filled after the window closes.
// Any member already there makes the function leave the list as it is, so a party set up by
// another row is neither doubled nor mixed with this one.
void FillParty() {
  if (!g_pGameData->m_teamList.IsEmpty()) return;
  for (const char* name : {"Ann", "Bob"}) {
    // The braces zero the whole record, which sets the fields not named below and also supplies
    // the terminator that strncpy leaves out when a name fills the copied length.
    TeamMemberRecord record{};
    record.first = 1;
    // The two members differ in role: Ann gets 1 and Bob gets 0, so the list has one member of
    // each kind.
    record.role = std::strcmp(name, "Ann") == 0 ? 1 : 0;
    std::strncpy(record.name, name, sizeof record.name - 1);
    g_pGameData->m_teamList.Add(record);
  }
}

// The account's one character, as the reply to the character screen's list request leaves it;
// the reply's last step enables the screen's buttons.
void OneCharacter() {
  // Clearing the whole list first drops characters left by earlier openings, so that slot 0 is the
  // one filled entry whatever ran before.
  std::memset(g_pClientData->m_charList, 0, sizeof g_pClientData->m_charList);
  CharSlotRecord& slot = g_pClientData->m_charList[0];
  std::strcpy(slot.name, "Hero");
  slot.level = 12;
  slot.figureKind = 1;
  slot.sex = 1;
  slot.classId = 1;
  // The selection has to point at the filled slot, since the other slots are now zero.
  g_pClientData->m_selChar = 0;
  // Comes last because the root handles the command with the list as it stands then; sent earlier,
  // it would find the cleared or half-filled slot.
  RootWndMsg(CSelectCharWndQ::kCmdChars);
}

// The log-in server accepts the account: the server list opens on the installation's groups.
void AcceptAccount() {
  // Accepts the account by feeding a made-up reply through the message entry of the game control,
  // so the program's own handler runs and no connection is needed.
  constexpr WORD kAccepted = 465;
  const MsgHeader header{0, kAccepted, 0, 0, 0};
  // The message is a header with no body, so its length is exactly the size of the header.
  g_pGameControl->GCL_DoMsg(reinterpret_cast<const char*>(&header), sizeof header);
}

// A security-card challenge of three cells, as the log-in server sends it.
constexpr char kCardChallenge[] = "\x02" "B3|H15|A1";
// An array at namespace scope, because rows of kListed carry its address as a message parameter
// and it must still exist when the opening is carried out, long after the table was built.
constexpr char kAuthenAddress[] = "https://auth.example/check";
// The browser control's pages, which the authentication windows show, come from the stand-in
// page library.
void FakePages() { FakePageLibrary::InstallHere(); }

// The account window's button that shows the on-screen keyboard.
CControl* AccountKeyboardButton() {
  // Both the log-in window and its account window may be missing at the time of the call; either
  // case ends in a null button instead of a dereference.
  CUserLoginWnd* account = GetLoginWnd() != nullptr ? GetLoginWnd()->GetUserLoginWnd() : nullptr;
  return account != nullptr ? account->m_pKeyboardBtn : nullptr;
}

// The player's own garden, its guide done; then the garden window open.
void OwnGarden() {
  // The reset comes before the fields are set, so that level 3 and the finished guide are written
  // over a fresh garden and are not wiped by it.
  g_GardenMgr.ResetGarden();
  g_GardenGuide.Clear();
  g_GardenMgr.m_shownInfo.level = 3;
  g_GardenMgr.m_shownInfo.guideDone = 1;
  // Copied after the shown garden is complete, so that the garden on show and the player's own
  // hold the same values; a field set below this line would reach just one of them.
  g_GardenMgr.m_ownInfo = g_GardenMgr.m_shownInfo;
}
// The garden's data must be in place before the window is asked to open, so OwnGarden runs first.
// The row for CGardenSeedRankWnd uses OwnGarden alone, since its own command is the one that opens
// the garden window with word 1.
void OpenOwnGarden() {
  OwnGarden();
  RootWndMsg(garden::kGardenWndId, 1, 0);
}
// The garden's store of tool cards with a card of the installation's item templates on its
// shelf, the templates loaded as the program loads them at start.
void OpenGardenStore() {
  // The templates are loaded before the card is put on the shelf, as the card refers to one of
  // them. The path is relative, so it depends on the directory the tests are run from.
  g_XmlSimItemMgr.LoadFile("../data/help/itemtemplate.pkt");
  OpenOwnGarden();
  // The assignment replaces the whole shelf, so repeated openings still leave one card. It follows
  // OpenOwnGarden, which resets the garden.
  g_GardenMgr.m_toolCardShop = {{7439, 300, 0}};
}
// The tidy partner of OpenGardenStore: it empties the shelf so that later garden rows do not find
// the card there. The loaded templates stay.
void NoGardenStore() { g_GardenMgr.m_toolCardShop.clear(); }
// The beehive's cells, whose guide fairy flies through its frames from the first: its pictures
// loaded as the log-in screens left them.
void OpenGardenCells() {
  OpenOwnGarden();
  // Both ends are included, which makes 64 pictures, 6336 to 6399. They are requested one by one
  // before the row's command opens the cells.
  for (int picture = 6336; picture <= 6399; ++picture) g_pTexManage->GetTexImm(0, 3, picture, 2);
}
// The seed strip open, from whose cards the yield estimate opens.
void OpenGardenSeeds() {
  // The strip belongs to the garden window, so the garden has to be open before the second message
  // is sent to it.
  OpenOwnGarden();
  RootWndMsg(garden::kGardenWndId, garden::kTypeOpenSeeds, 0);
}
// Finds the open garden window afresh on each call, so no pointer is kept across a close and
// reopen. The result is null when there is no slot, when the slot is empty (a dynamic_cast of null
// gives null) or when the slot holds another class.
CGardenWnd* Garden() {
  CCtrlWindowSAuto** slot = g_pMainWnd->FindAutoWndSlot(garden::kGardenWndId);
  return slot != nullptr ? dynamic_cast<CGardenWnd*>(*slot) : nullptr;
}
// The button number is a template argument so that GardenFunc<CGardenWnd::kRank> is a plain
// function without parameters, which is what a row's opener takes. The button is looked up when
// the opener is called, not when the table is built, because the garden is not open yet at that
// time.
template <int kButton>
CControl* GardenFunc() {
  return Garden() != nullptr ? Garden()->GetFuncButton(kButton) : nullptr;
}
// The same scheme as GardenFunc for the garden's other bar; the two bars number their buttons
// separately, so a number from one must not be passed to the other.
template <int kButton>
CControl* GardenOper() {
  return Garden() != nullptr ? Garden()->GetOperButton(kButton) : nullptr;
}
using namespace records;

// The classes opened by a command that the tables do not name (a handler picks the class), or
// by other words than the tables' first opening word.
struct Listed {
  // The shard decides which call of Openings returns the row; it does not affect how the window is
  // opened.
  Shard shard;
  Opening opening;
};

// Makes a row for the log-in stage. Besides a command, a row can rely on its prepare function:
// CSelectServerWnd has command 0 and appears through AcceptAccount. A second row for the same
// class needs a variant, as "Code" does for CUserLoginWnd, or Build drops it.
Listed OnLogIn(const char* className, int command, WPARAM word, LPARAM param = 0, void (*prepare)() = nullptr,
               const char* variant = "") {
  // The fields are given by position, so this line depends on the order in which Opening declares
  // them; the stage comes straight after the variant.
  return {Shard::kLogin, {className, command, word, param, prepare, variant, Stage::kLogin}};
}
// Makes a row for the character screen. OneCharacter is prepared for each of these rows, because
// the screen's panels and buttons need a character list; rows with command 0 rely on the stage and
// this preparation alone.
Listed OnSelection(const char* className, int command, WPARAM word) {
  return {Shard::kSelectChar, {className, command, word, 0, OneCharacter, "", Stage::kSelectChar}};
}
// Makes a row without a command: the garden is opened first and the window then comes from the
// button that the opener returns. The opener gives null if the garden is not there.
Listed ByGardenButton(const char* className, CControl* (*button)()) {
  return {Shard::kGarden,
          {.className = className, .command = 0, .word = 0, .prepare = OpenOwnGarden, .opener = button}};
}
// Makes a row that posts to the garden window: the type travels as the word and the value as the
// parameter. A window that needs more than an open garden passes its own prepare function, which
// then has to open the garden too, as OpenGardenSeeds and OpenGardenCells do.
Listed OnGarden(const char* className, int type, LPARAM value = 0, void (*prepare)() = OpenOwnGarden) {
  return {Shard::kGarden, {className, garden::kGardenWndId, static_cast<WPARAM>(type), value, prepare}};
}

// Build takes these rows first, so a row here with an empty variant displaces a table row of the
// same class. More rows for one class need distinct variants: CNameListWndQ has parameters 1 to 4
// under "", "Friends", "Team" and "Guests". Where a parameter is a pointer, the row stores the
// address and the data must outlive it. The card challenge's word is its length without the
// terminator: one leading byte and nine characters make 10.
const Listed kListed[] = {
    // The head-up display that the game stage opens as it starts.
    {Shard::kHud, {"CMiniMapWndQ", kCmdStageInGame, 0}},
    {Shard::kHud, {"CMonitorWndQ", kCmdStageInGame, 0}},
    {Shard::kHud, {"CPetMonitorWnd", kCmdStageInGame, 0}},
    {Shard::kHud, {"CPlayerMonWnd", kCmdStageInGame, 0}},
    {Shard::kHud, {"CLowerRightWndQ", kCmdStageInGame, 0}},
    {Shard::kHud, {"CGamePanelWndQ", kCmdStageInGame, 0}},
    // The two bag windows, each under the bag style that the player's setting chooses.
    {Shard::kHome, {"CNewPackWnd", 4360, 1, 0, [] { g_PackStyleHelper.SetClassic(false); }}},
    {Shard::kHome, {"CCharPackWndS", 4380, 1, 0, [] { g_PackStyleHelper.SetClassic(true); }}},
    // The root's own window commands.
    {Shard::kHud, {"CHelpWndQ", kCmdHelpWndQ, 1}},
    {Shard::kHud, {"CAccelWndQ", kCmdAccelBarWnd, 2}},
    {Shard::kHud, {"CAccelExtWnd", kCmdAccelExtWnd, 0, 0, [] { RootWndMsg(kCmdAccelBarWnd, 2, 0); }}},
    {Shard::kHud, {"CNameListWndQ", kCmdNameList, 0, 1}},
    {Shard::kHud, {"CNameListWndQ", kCmdNameList, 0, 2, nullptr, "Friends"}},
    {Shard::kHud, {"CNameListWndQ", kCmdNameList, 0, 3, nullptr, "Team"}},
    {Shard::kHud, {"CNameListWndQ", kCmdNameList, 0, 4, nullptr, "Guests"}},
    {Shard::kHud, {"CCtrlSplitWndQ", kCmdSplitWnd, 1}},
    {Shard::kHud, {"CNameListWndS", kCmdServerName, 1}},
    {Shard::kHud, {"CLeaderListWnd", kCmdLeaderList, 1}},
    {Shard::kHud, {"CExtraMsgWnd", kCmdExtraMsg, 1}},
    {Shard::kHud, {"CHealthNoticeWnd", kCmdHealthNotice, 0}},
    {Shard::kHud, {"CSystemWndQ", kCmdSystemWnd, 2}},
    {Shard::kHud, {"CFaceWndQ", kCmdFaceWndQ, 1}},
    {Shard::kHud, {"CMiniZoomMapQ", kCmdMiniZoomMapQ, 1}},
    {Shard::kHud, {"CMissionWndQ", kCmdMissionWndQ, 1}},
    {Shard::kHud, {"CMissionWndQPlus", kCmdMissionWndQPlus, 1}},
    {Shard::kItems, {"CItemPropWnd", 906, 1, reinterpret_cast<LPARAM>(&g_linkedItem), FillLinkedItem}},
    // The hands-free settings with the pick lists that the start-up loads.
    {Shard::kHud,
     {.className = "CHandsFreeWndS", .command = kCmdHandsFree, .word = 1, .prepare = HandsFreeSettings,
      .tidy = NoHandsFreeSettings}},
    // The club windows with the lists they show.
    {Shard::kSocial, {"CClubWndS_Friend", 807, 1, 0, FillFriendCircle}},
    {Shard::kSocial, {"CClubWndS_Group", 809, 1, 0, FillParty}},
    // The log-in screen and the windows it opens: on its commands, or the keyboard by the
    // account window's button.
    OnLogIn("CLoginWnd", kCmdStageLogin, 0),
    OnLogIn("CUserLoginWnd", kCmdStageLogin, 0),
    OnLogIn("CUserLoginWnd", kCmdLoginAccount, 3, 0, nullptr, "Code"),
    OnLogIn("CUserLoginWndPlus", kCmdStageLogin, 0),
    {Shard::kLogin,
     {.className = "CSoftKBQ", .command = 0, .word = 0, .stage = Stage::kLogin, .opener = AccountKeyboardButton}},
    OnLogIn("CSafeCardWnd", kCmdLoginSafeCard, sizeof kCardChallenge - 1, reinterpret_cast<LPARAM>(kCardChallenge)),
    OnLogIn("CSelectServerWnd", 0, 0, 0, AcceptAccount),
    OnLogIn("CAuthenRequestWnd", kCmdLoginAuthen, kAuthenOpen, reinterpret_cast<LPARAM>(kAuthenAddress),
            FakePages),
    OnLogIn("CAuthenNeedFullInfoWnd", kCmdLoginAuthen, kAuthenOpen, reinterpret_cast<LPARAM>(kAuthenAddress),
            FakePages),
    // The character screens, with the account's list as the server sends it.
    OnSelection("CSelectCharWndQ", 0, 0),
    OnSelection("CCharPanelQ", 0, 0),
    OnSelection("CCharPanelQPlus", 0, 0),
    OnSelection("CCharWndQ", 0, 0),
    OnSelection("CCreateCharWndQ", CSelectCharWndQ::kCmdCreateWnd, 1),
    OnSelection("CRecoverCharWnd", CSelectCharWndQ::kCmdRecoverWnd, 0),
    // The garden's own windows: by the buttons of its bars, or by what their openers post to it.
    {Shard::kGarden,
     {.className = "CGardenSeedRankWnd", .command = garden::kGardenWndId, .word = 1, .prepare = OwnGarden}},
    ByGardenButton("CGardenWeatherReport", GardenFunc<CGardenWnd::kWeather>),
    ByGardenButton("CGardenRank", GardenFunc<CGardenWnd::kRank>),
    ByGardenButton("CGardenFruitWnd", GardenFunc<CGardenWnd::kWarehouse>),
    ByGardenButton("CGardenShopWnd", GardenFunc<CGardenWnd::kNursery>),
    ByGardenButton("CGardenToolCardWnd", GardenFunc<CGardenWnd::kToolCards>),
    ByGardenButton("CGardenFriendWnd", GardenFunc<CGardenWnd::kFriends>),
    ByGardenButton("CGardenSetWnd", GardenFunc<CGardenWnd::kSettings>),
    ByGardenButton("CGardenRecordWnd", GardenOper<CGardenWnd::kNews>),
    ByGardenButton("CGardenTaskWnd", GardenOper<CGardenWnd::kTasks>),
    ByGardenButton("CGardenResearchWnd", GardenOper<CGardenWnd::kResearch>),
    OnGarden("CGardenSeedWnd", garden::kTypeOpenSeeds),
    OnGarden("CGardenProductEstimate", garden::kTypeEstimate, 1, OpenGardenSeeds),
    OnGarden("CGardenResearchRuleWnd", garden::kTypeResearchRules),
    OnGarden("CGardenSeedInfoWnd", garden::kTypeSeedInfo),
    OnGarden("CGardenCellWnd", garden::kTypeCells, 0, OpenGardenCells),
    {Shard::kGarden,
     {.className = "CGardenToolCardWnd", .command = garden::kGardenWndId, .word = garden::kTypeToolCards,
      .param = CGardenToolCardWnd::kShop, .prepare = OpenGardenStore, .variant = "Store", .tidy = NoGardenStore}},
    // Opened or filled by the server's data, or opened by a control of another window.
    {Shard::kHud, {.className = "CImportHelpQ", .command = 0, .word = 0, .prepare = UrgentTutorialHelp}},
    {Shard::kHud, {.className = "CCountDownWnd", .command = 0, .word = 0, .prepare = ReviveCountDown}},
    {Shard::kHud, {.className = "CTeamWndQ", .command = 775, .word = 1, .prepare = TeamOfTwo, .tidy = TeamDissolved}},
    {Shard::kHud,
     {.className = "CRegisterSuccess", .command = 805, .word = reinterpret_cast<WPARAM>(kRegisteredAccount),
      .param = reinterpret_cast<LPARAM>(kRegisteredPhone)}},
    {Shard::kHud,
     {.className = "CWndHelpWnd", .command = 0, .word = 0, .prepare = HelpOfNpcFinder, .tidy = NoHelpOfNpcFinder}},
    {Shard::kHud,
     {.className = "CEditPoper", .command = 0, .word = 0, .prepare = NpcFinderMapChoices, .tidy = NoNpcList}},
    {Shard::kHud, {"CSymbolWndQ", 0, 0, 0, RenameSymbols}},
    {Shard::kHud, {"CActivityBulletinWndQ", 866, 1}},
    {Shard::kHud, {"CActivityBulletinPicWndQ", 866, 2}},
    {Shard::kHud, {"CActivityBulletinCartoonWndQ", 866, 3}},
    {Shard::kHud, {"CCommonDlgWnd", 0, 0, 0, CommonDialogWith<0>}},
    {Shard::kHud, {"CCommonDlgWnd", 0, 0, 0, CommonDialogWith<CCommonDlgWnd::kFlagEdit>, "Edit"}},
    {Shard::kHud, {"CCommonDlgWnd", 0, 0, 0, CommonDialogWith<CCommonDlgWnd::kFlagChoice>, "Choice"}},
    {Shard::kHud, {"CCtrlMsgBoxS", 0, 0, 0, ConfirmBox}},
    {Shard::kHud, {"CCtrlMsgBoxS", 0, 0, 0, CheckedBox, "Checked"}},
    {Shard::kHud, {"CCtrlMsgBoxS", 0, 0, 0, EditBox, "Edit"}},
    {Shard::kHud, {"CNewbieMsgBox", 0, 0, 0, NewbieAlert}},
    {Shard::kHud, {"CCtrlMsgBoxQ", kCmdMsgBoxOk, kMsgBoxQOkCancel, CMissionWndQPlus::kStopBox}},
    {Shard::kHud, {"CSystemConfigWndQ", kCmdSystemChild, 1, 0, SystemMenu}},
    {Shard::kHud, {"CSystemYesNoWndQ", kCmdSystemChild, 2, 0, SystemMenu}},
    {Shard::kTrade, {"CNpcTradeWndS", 0, 0, 0, NpcBuyMenu}},
    {Shard::kTrade, {"CNpcTradeWndQ", 0, 0, 0, NpcSaleForm}},
    {Shard::kTrade, {"COPetSaleWndS", 0, 0, 0, OtherPetOnSale}},
    {Shard::kTrade, {"COtherPetSaleWndQ", 0, 0, 0, OwnPetOnSale}},
    {Shard::kTrade, {"CShopItemWndQ", 846, 1}},
    {Shard::kTrade, {"CShopOperateWndQ", 846, 2}},
    {Shard::kTrade, {"CShopSaleWndQ", 846, 3}},
    {Shard::kItems, {.className = "CDecoWnd", .command = 4442, .word = 1, .param = 1}},
    {Shard::kItems, {.className = "CDecoWnd", .command = 4442, .word = 1, .param = 2, .variant = "Enchase"}},
    {Shard::kItems,
     {.className = "CNonsuchBallWnd", .command = 4438, .word = 1, .param = kBallId, .prepare = BallInBag}},
    {Shard::kItems, {.className = "CPetSkillWndQ", .command = 835, .word = 1, .prepare = PetOut}},
    {Shard::kItems,
     {.className = "CPetApendWndQ", .command = 797, .word = 1, .prepare = PetOut, .reply = PetExtraData}},
    {Shard::kItems, {"CPetTradeWndQ", 0, 0, 0, PetServiceOf<4>}},
    {Shard::kItems, {"CPetParcelWndQ", 0, 0, 0, PetServiceOf<5>}},
    {Shard::kItems, {"CPetAdWndQ", 0, 0, 0, PetServiceOf<6>}},
    {Shard::kItems, {"CPetSaleWndQ", 0, 0, 0, PetServiceOf<7>}},
    {Shard::kItems, {"CPetSaleWndQ", 0, 0, 0, PetStallWithGood, "Priced"}},
    {Shard::kItems, {"CPetComposeWndQ", 0, 0, 0, PetServiceOf<10>}},
    {Shard::kItems, {"CPetTrainWndQ", 0, 0, 0, PetServiceOf<15>}},
    {Shard::kItems, {"CDirectComposeWnd", 0, 0, 0, PetServiceOf<18>}},
    {Shard::kItems, {"CQueryResourceSendWnd", 838, 0, 1}},
    {Shard::kItems, {"CQueryResourceSendWnd", 917, 3, 0, nullptr, "Gift"}},
    {Shard::kItems, {"CQueryResourceRecvWnd", 838, 1, 1}},
    {Shard::kSocial, {"CSendEggWndQ", 834, 0}},
    {Shard::kSocial, {"CActivityOrbiWndQ", 834, 2}},
    {Shard::kSocial, {"CActivityNuviWndQ", 834, 3}},
    {Shard::kSocial, {"CActivityWaloWndQ", 834, 4}},
    {Shard::kSocial, {"CActivityVeskWndQ", 834, 5}},
    {Shard::kSocial, {"CActivityNetBoyWndQ", 834, 6}},
    {Shard::kSocial, {"CRegister1", 852, 0}},
    {Shard::kSocial, {"CRegister2", 852, 1}},
    {Shard::kSocial, {"CRegister3", 852, 2}},
    {Shard::kSocial, {"CRegister4", 852, 3}},
    {Shard::kSocial, {"CSearchAge", 852, 4}},
    {Shard::kSocial, {"CSearchConstellation", 852, 5}},
    {Shard::kSocial, {"CSearchDefault", 852, 6}},
    {Shard::kSocial, {"CInfo1", 852, 7}},
    {Shard::kSocial, {"CInfo2", 852, 8}},
    {Shard::kSocial, {"CInfo3", 852, 9}},
    {Shard::kArena, {.className = "CPKScoreWnd", .command = 884, .word = 1, .prepare = ArenaScore}},
    {Shard::kArena, {"CSingleChallengeWndS", 871, 1}},
    {Shard::kArena, {"CMatchChallengeWnds", 871, 3}},
    {Shard::kArena, {"CArenaEnterWnds", 871, 4}},
    {Shard::kArena, {"CArenaLeaveWnds", 871, 5}},
    // The ring round a piece of furniture, opened by a click on the piece: the fireplace's and
    // the crystal's buttons in the own house.
    {Shard::kHome,
     {.className = "CDoodadEntryWnd", .command = CDoodadEntryWnd::kId, .word = 1, .param = kPieceId,
      .prepare = OwnHouseWithPiece<datakit::house::kFireplace>, .variant = "Fireplace", .tidy = LeaveHouse}},
    {Shard::kHome,
     {.className = "CDoodadEntryWnd", .command = CDoodadEntryWnd::kId, .word = 1, .param = kPieceId,
      .prepare = OwnHouseWithPiece<datakit::house::kCrystal>, .variant = "Crystal", .tidy = LeaveHouse}},
    // The popularity ranking of the own house, whose candy field has its arrow.
    {Shard::kHome,
     {.className = "CHousePopularityWnd", .command = 4377, .word = 1, .prepare = OwnHouse, .tidy = LeaveHouse}},
    {Shard::kHome, {.className = "CTreasureBoxWnd", .command = 4371, .word = 1, .prepare = CardAndKey, .tidy = NoCard}},
    {Shard::kAuto,
     {.className = "CNpcListWnd", .command = 4446, .word = 2, .prepare = NpcListOnItsMap, .tidy = NoNpcList}},
    {Shard::kAuto,
     {.className = "CVolcanoIslandMonWnd", .command = 0, .word = 0, .prepare = OnIsland, .tidy = LeaveIsland}},
    {Shard::kAuto,
     {.className = "CVolcanoWizardWnd", .command = 0, .word = 0, .prepare = IslandDefended, .tidy = LeaveIsland}},
    {Shard::kAuto,
     {.className = "CPubSoulBallCloseWnd", .command = 4412, .word = 1, .prepare = AltarClosed, .tidy = LeaveIsland}},
    {Shard::kAuto,
     {.className = "CPubSoulBallOpenWnd", .command = 0, .word = 0, .prepare = AltarOpens, .tidy = LeaveIsland}},
};

// Build leaves these classes out even where a table or kListed has a row for them, so a class that
// gains a way to open must be removed here before it is swept. The comparison is by exact name;
// members of a family are not covered by their base's entry.
const Reasoned kNotOpened[] = {
    // Bases of families: their members are opened.
    {"CCtrlWindowSAuto", "the base of the windows made on demand"},
    {"CClubWndBase", "the base of the club windows"},
    {"CPKBaseWndS", "the base of the arena windows"},
    {"CShopViewWndBase", "the base of the shop views"},
    {"CFurnitureBaseWnd", "the base of the furniture windows"},
    {"CFurnitureUpgradeWnd", "the base of the furniture upgrade windows"},
    {"CVolcanoScriptBassWnd", "the base of the volcano island's dialogs; no command opens it itself"},
    {"CActivityWndQ", "the base of the activity forms"},
    {"CPromptFormWnd", "the base of the prompt forms"},
    {"CPetMiscWndQ", "the base of the pet service windows"},
    {"CLoverFormPage", "the base of the partner registration pages"},
    {"CLoverInfoPage", "the base of the partner information pages"},
    {"CLoverSearchPage", "the base of the partner search pages"},
    {"CLoverWnd", "the base of the partner pages"},
    {"CRankTableWnd", "the base of the guild rankings"},
    {"CServerListWnd", "the base of the server's lists"},
    {"CHouseWndBase", "the base of the house windows"},
    {"CRingMenuWnd", "the base of the ring menus of the house and its doodads"},
    {"CTraceWnd", "the base of the task and activity trace lists"},
    {"CHelpAlarmWnd", "the holder of the help alarms; it makes no controls and draws nothing of its own"},
    // Windows that no part of the program opens.
    {"CLoginIgaWnd", "no step of the log-in flow opens the advert window; only its class record can make one"},
    {"CUserRegisterWnd",
     "no step of the log-in flow opens the registration page; the log-in screen only closes or extends one"},
    {"CCharPropWndS", "no command or window of the program makes it"},
    {"CHelpIndexWndQ", "no command or window of the program makes it"},
    {"CSelServerNameWnd", "the server-name list command makes a CNameListWndS in its place; nothing makes this class"},
    {"CElfWnd", "the help-elf switch is off from the start and no part of the client turns it on: its command and "
                "the assistant's button open nothing"},
};

// Window classes for which a position in the top-left corner is accepted; IsPlacedAtTheCorner
// looks them up by exact name.
const Reasoned kPlacedAtTheCorner[] = {
    {"CPlayerMonWnd", "the player's monitor is one of the two HUD windows in the screen's top-left corner"},
};

// One text shared by the nine cells of the treasure grid, so the reason is changed in a single
// place.
constexpr const char* kClosedTreasureCell =
    "a closed cell's button lies over its empty icon until the cell is opened; the button takes the press";

// Each row gives the window, the covered control, the covering control and the reason. Controls
// are written as ControlKey writes them, so a moved control no longer matches a row with
// coordinates. The treasure grid's icons stand at x 29, 78 and 127 and y 51, 99 and 147, with each
// button one pixel right and down; naming all nine pairs excuses a button over its own icon but
// not over a neighbour's.
const Overlap kExcusedOverlaps[] = {
    {"CAuthenRequestWnd", "CCtrlButtonS@*", "CAuthenNeedFullInfoWnd@*",
     "the web page opens over the waiting window; its close button leaves the waiting window's buttons free"},
    {"CHundredGridWnd", "CCtrlGoodIcon@*", "CCtrlButtonS@*",
     "a cell's button hides the prize under it until the cell is dug; the button takes the press"},
    {"CTreasureGridWnd", "CCtrlGoodIcon@29,51", "CCtrlButtonS@30,52", kClosedTreasureCell},
    {"CTreasureGridWnd", "CCtrlGoodIcon@78,51", "CCtrlButtonS@79,52", kClosedTreasureCell},
    {"CTreasureGridWnd", "CCtrlGoodIcon@127,51", "CCtrlButtonS@128,52", kClosedTreasureCell},
    {"CTreasureGridWnd", "CCtrlGoodIcon@29,99", "CCtrlButtonS@30,100", kClosedTreasureCell},
    {"CTreasureGridWnd", "CCtrlGoodIcon@78,99", "CCtrlButtonS@79,100", kClosedTreasureCell},
    {"CTreasureGridWnd", "CCtrlGoodIcon@127,99", "CCtrlButtonS@128,100", kClosedTreasureCell},
    {"CTreasureGridWnd", "CCtrlGoodIcon@29,147", "CCtrlButtonS@30,148", kClosedTreasureCell},
    {"CTreasureGridWnd", "CCtrlGoodIcon@78,147", "CCtrlButtonS@79,148", kClosedTreasureCell},
    {"CTreasureGridWnd", "CCtrlGoodIcon@127,147", "CCtrlButtonS@128,148", kClosedTreasureCell},
};

// Found by the sweep and not mended yet, each with what stands in the way; a row goes as its
// mend arrives.
// The start button of the character screen pauses all input until the game server's world has
// arrived; the sweep has no game server, so every later click waits.
constexpr const char* kEnteringWorld = "the start button pauses the input until the world is loaded";
// A row excuses one named check for one window class, so the other checks still apply to that
// class. The check names must equal the strings passed to IsExcusedFinding.
const ExcusedFinding kExcusedFindings[] = {
    {"CCharPanelQPlus", "held", kEnteringWorld},
    {"CSelectCharWndQ", "held", kEnteringWorld},
    {"CGardenFriendWnd", "escape",
     "the window passes its focus on to its name field, so that the keys type a name to visit while it has the "
     "focus: Escape leaves the field for the window, which gives it back"},
    {"CPigWnd", "typing",
     "the rate field shows the pig's current rate, which the window writes into it at every frame; a rate is "
     "taken from its list"},
};

// Tells whether an operation brings up a window that is closed at the moment. Toggles count,
// because from the closed state they open. A new operation falls to the default and is not taken
// for an opening one until it is added here.
bool Opens(WndOp op) {
  switch (op) {
    case WndOp::kOpen:
    case WndOp::kOpenQuiet:
    case WndOp::kFocusOrOpen:
    case WndOp::kToggle:
    case WndOp::kToggleQuiet:
    case WndOp::kReopen: return true;
    default: return false;
  }
}

// The first word whose operation opens a closed window; 1 for a row whose handler decides.
WPARAM OpeningWord(const WndShape& shape, bool handled) {
  // The shape is not consulted for a row with a handler, since the handler gives the word its
  // meaning; a class that needs another word gets a row in kListed.
  if (handled) return 1;
  // The order is a preference, not a count: 1 is tried first, then 2, 0 and 3. If a shape closes
  // on 1 and opens on both 0 and 2, the result is 2.
  for (WPARAM word : {WPARAM{1}, WPARAM{2}, WPARAM{0}, WPARAM{3}})
    if (Opens(shape.For(word))) return word;
  // No word from 0 to 3 opens the window, so the row is kept with the usual word instead of being
  // dropped.
  return 1;
}

// Accepts a name that the program's class registry knows and that begins with "C". The registry is
// asked first; a misspelled name in a table is unknown to it and the row disappears from the sweep
// without a message.
bool IsClass(const char* name) { return CTagClass::FindType(name) != nullptr && std::string(name).starts_with("C"); }

bool Skipped(const char* name) {
  // One side is made a std::string so that the text is compared; two plain char pointers would be
  // compared by address.
  return std::ranges::any_of(kNotOpened, [&](const Reasoned& entry) { return std::string(entry.className) == name; });
}


// Each class once, in the shard of its first command.
std::vector<Listed> Build() {
  // The list is built anew on each call, and its order is the order of the sources below, which
  // also decides who wins between rows for the same class.
  std::vector<Listed> all;
  std::set<std::string> seen;
  const auto add = [&](Shard shard, const Opening& opening) {
    // Checked before the name is recorded, and applied to the hand-written rows as well as to the
    // tables.
    if (!IsClass(opening.className) || Skipped(opening.className)) return;
    // Class and variant are joined into one key, so "CPetSaleWndQ" and "CPetSaleWndQPriced" are
    // both kept, while a later plain row for CPetSaleWndQ is dropped. The insert reports whether
    // the key was new, so the first row wins, whatever shard the later one names.
    if (seen.insert(std::string(opening.className) + opening.variant).second) all.push_back({shard, opening});
  };
  const auto addRows = [&](Shard shard, std::span<const CFeatureWndCommands::Row> rows) {
    // Feature rows have no variant, preparation or parameter; a window that needs one of these is
    // described in kListed instead.
    for (const CFeatureWndCommands::Row& row : rows)
      add(shard, {row.className, row.id, OpeningWord(row.shape, row.handler != nullptr)});
  };
  // Must stay ahead of the tables: moved below them, the hand-written rows with an empty variant
  // would lose to table rows that lack their preparation.
  for (const Listed& listed : kListed) add(listed.shard, listed.opening);
  // Fixed windows have no handler column, so the word is worked out from the shape alone.
  for (const FixedWndRow& row : CMainWnd::FixedWndTable())
    add(Shard::kHud, {row.className, row.id, OpeningWord(row.shape, false)});
  addRows(Shard::kTrade, CFeatureWndCommands::TradeRows());
  addRows(Shard::kItems, CFeatureWndCommands::ItemRows());
  addRows(Shard::kSocial, CFeatureWndCommands::SocialRows());
  addRows(Shard::kArena, CFeatureWndCommands::ArenaRows());
  const CAutoWndTable table;
  // The one table is split between two shards by command number: 4377 goes to kHome and 4412 to
  // kAuto, and 4400 itself belongs to kAuto. Its windows are opened with word 1 without looking at
  // a shape.
  for (const CAutoWndTable::Entry& entry : table.GetEntries())
    add(entry.id < 4400 ? Shard::kHome : Shard::kAuto, {entry.className, entry.id, 1});
  return all;
}

}  // namespace

// Filters the complete list instead of building one shard, because duplicates are settled across
// shards: a class claimed by one shard must not turn up again in another. The order within the
// shard is that of Build, and a shard without rows gives an empty vector.
std::vector<Opening> Openings(Shard shard) {
  std::vector<Opening> openings;
  for (const Listed& listed : Build())
    if (listed.shard == shard) openings.push_back(listed.opening);
  return openings;
}

// Returns the openings of all shards in the order of Build, without saying which shard a row
// belongs to.
std::vector<Opening> AllOpenings() {
  std::vector<Opening> openings;
  for (const Listed& listed : Build()) openings.push_back(listed.opening);
  return openings;
}

// The span refers to a constant table that lives as long as the program, so callers may keep it.
std::span<const Reasoned> NotOpened() { return kNotOpened; }

std::span<const Reasoned> PlacedAtTheCorner() { return kPlacedAtTheCorner; }

bool IsPlacedAtTheCorner(const std::string& className) {
  return std::ranges::any_of(kPlacedAtTheCorner, [&](const Reasoned& entry) { return className == entry.className; });
}

// Writes a readable name for an opening, in the signature that GoogleTest uses for its printing
// hook. A row for CShopItemWndQ reads "CShopItemWndQ by command 846 word 1"; the parameter and the
// variant are not printed, so variants of one class can read alike.
void PrintTo(const Opening& opening, std::ostream* out) {
  *out << opening.className;
  // Command 0 marks a row that sends no command of its own, so there is no number or word to
  // print.
  if (opening.command == 0) {
    *out << " by a server message";
  } else {
    *out << " by command " << opening.command << " word " << opening.word;
  }
}

// Builds the key by which the overlap table names a control: class CCtrlGoodIcon at 29 and 51
// gives "CCtrlGoodIcon@29,51". Names compares these texts exactly, so a change of format here must
// be made in the table as well.
std::string ControlKey(const std::string& controlClass, int x, int y) {
  return controlClass + "@" + std::to_string(x) + "," + std::to_string(y);
}

// A control named "Class@*" stands for every control of that class in the window.
bool Names(const char* listed, const std::string& control) {
  const std::string name = listed;
  // Only the star is cut off and the "@" stays in the prefix, so "CCtrlButtonS@*" matches
  // "CCtrlButtonS@30,52" but not a control whose class name merely begins with CCtrlButtonS.
  if (name.ends_with("@*")) return control.starts_with(name.substr(0, name.size() - 1));
  return control == name;
}

// Excuses a pair of controls when one row fits the window, the covered and the covering control
// together; parts taken from different rows do not add up. The order of the two controls matters,
// so the same pair with the roles exchanged is not excused.
bool IsExcusedOverlap(const std::string& className, const std::string& covered, const std::string& covering) {
  return std::ranges::any_of(kExcusedOverlaps, [&](const Overlap& entry) {
    return className == entry.className && Names(entry.covered, covered) && Names(entry.covering, covering);
  });
}

// Asks about the covered control alone, for callers that do not name what lies over it. It is
// therefore wider than IsExcusedOverlap: in CHundredGridWnd it accepts any CCtrlGoodIcon, whatever
// covers it.
bool IsExcusedUnder(const std::string& className, const std::string& covered) {
  return std::ranges::any_of(kExcusedOverlaps, [&](const Overlap& entry) {
    return className == entry.className && Names(entry.covered, covered);
  });
}

// Both the class and the check must match exactly, with no wildcard: CPigWnd is excused for
// "typing" but not for "escape".
bool IsExcusedFinding(const std::string& className, const std::string& check) {
  return std::ranges::any_of(kExcusedFindings, [&](const ExcusedFinding& entry) {
    return className == entry.className && check == entry.check;
  });
}

}  // namespace sweep
