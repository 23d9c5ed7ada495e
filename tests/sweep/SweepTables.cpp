#include "sweep/SweepTables.h"

#include <algorithm>
#include <ostream>
#include <set>

#include "hud/CommonDlgWnd.h"
#include "items/PackStyleHelper.h"
#include "mainwnd/AutoWndTable.h"
#include "mainwnd/FeatureWndCommands.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "quests/MissionWndQ.h"
#include "sweep/SweepRecords.h"
#include "ui/MsgBoxQ.h"
#include "ui/TagClass.h"

namespace sweep {
namespace {

using namespace records;

// The classes opened by a command that the tables do not name (a handler picks the class), or
// by other words than the tables' first opening word.
struct Listed {
  Shard shard;
  Opening opening;
};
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
    {Shard::kHud, {"CCtrlMsgBoxS", kCmdMsgBox, CMsgBoxMgr::kOpenBox, 0, QueuedConfirm}},
    {Shard::kHud, {"CCtrlMsgBoxS", kCmdMsgBox, CMsgBoxMgr::kOpenBox, 0, QueuedCheckedBox, "Checked"}},
    {Shard::kHud, {"CCtrlMsgBoxS", kCmdMsgBox, CMsgBoxMgr::kOpenBox, 0, QueuedEditBox, "Edit"}},
    {Shard::kHud, {"CNewbieMsgBox", kCmdMsgBox, CMsgBoxMgr::kOpenNewbieBox, 0, QueuedNewbieAlert}},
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
    {Shard::kItems, {"CPetComposeWndQ", 0, 0, 0, PetServiceOf<10>}},
    {Shard::kItems, {"CPetTrainWndQ", 0, 0, 0, PetServiceOf<15>}},
    {Shard::kItems, {"CDirectComposeWnd", 0, 0, 0, PetServiceOf<18>}},
    {Shard::kItems, {"CQueryResourceSendWnd", 838, 0, 1}},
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

const Reasoned kNotOpened[] = {
    // Bases of families: their members are opened.
    {"CCtrlWindowSAuto", "the base of the windows made on demand"},
    {"CClubWndBase", "the base of the club windows"},
    {"CPKBaseWndS", "the base of the arena windows"},
    {"CShopViewWndBase", "the base of the shop views"},
    {"CFurnitureBaseWnd", "the base of the furniture windows"},
    {"CFurnitureUpgradeWnd", "the base of the furniture upgrade windows"},
    {"CPetMiscWndQ", "the base of the pet service windows"},
    {"CHouseWndBase", "the base of the house windows"},
    {"CActivityWndQ", "the base of the activity forms"},
    {"CLoverWnd", "the base of the partner pages"},
    {"CLoverFormPage", "the base of the partner registration pages"},
    {"CLoverInfoPage", "the base of the partner information pages"},
    {"CLoverSearchPage", "the base of the partner search pages"},
    {"CRankTableWnd", "the base of the guild rankings"},
    {"CServerListWnd", "the base of the server's lists"},
    {"CPromptFormWnd", "the base of the prompt forms"},
    {"CRingMenuWnd", "the base of the ring menus of the house and its doodads"},
    {"CTraceWnd", "the base of the task and activity trace lists"},
    {"CVolcanoScriptBassWnd", "the base of the volcano island's dialogs; no command opens it itself"},
    // Windows the sweep does not reach yet.
    {"CAuthenNeedFullInfoWnd", "the log-in stages' windows, opened before the game stage that the sweep enters"},
    {"CAuthenRequestWnd", "the log-in stages' windows, opened before the game stage that the sweep enters"},
    {"CCharPanelQ", "the log-in stages' windows, opened before the game stage that the sweep enters"},
    {"CCharPanelQPlus", "the log-in stages' windows, opened before the game stage that the sweep enters"},
    {"CCharWndQ", "the log-in stages' windows, opened before the game stage that the sweep enters"},
    {"CCreateCharWndQ", "the log-in stages' windows, opened before the game stage that the sweep enters"},
    {"CLoginIgaWnd", "the log-in stages' windows, opened before the game stage that the sweep enters"},
    {"CLoginWnd", "the log-in stages' windows, opened before the game stage that the sweep enters"},
    {"CRecoverCharWnd", "the log-in stages' windows, opened before the game stage that the sweep enters"},
    {"CSafeCardWnd", "the log-in stages' windows, opened before the game stage that the sweep enters"},
    {"CSelectCharWndQ", "the log-in stages' windows, opened before the game stage that the sweep enters"},
    {"CSelectServerWnd", "the log-in stages' windows, opened before the game stage that the sweep enters"},
    {"CSoftKBQ", "the log-in stages' windows, opened before the game stage that the sweep enters"},
    {"CUserLoginWnd", "the log-in stages' windows, opened before the game stage that the sweep enters"},
    {"CUserLoginWndPlus", "the log-in stages' windows, opened before the game stage that the sweep enters"},
    {"CUserRegisterWnd", "the log-in stages' windows, opened before the game stage that the sweep enters"},
    {"CGardenCellWnd", "opened inside the garden window, which the sweep does not enter yet"},
    {"CGardenFriendWnd", "opened inside the garden window, which the sweep does not enter yet"},
    {"CGardenFruitWnd", "opened inside the garden window, which the sweep does not enter yet"},
    {"CGardenProductEstimate", "opened inside the garden window, which the sweep does not enter yet"},
    {"CGardenRank", "opened inside the garden window, which the sweep does not enter yet"},
    {"CGardenRecordWnd", "opened inside the garden window, which the sweep does not enter yet"},
    {"CGardenResearchRuleWnd", "opened inside the garden window, which the sweep does not enter yet"},
    {"CGardenResearchWnd", "opened inside the garden window, which the sweep does not enter yet"},
    {"CGardenSeedInfoWnd", "opened inside the garden window, which the sweep does not enter yet"},
    {"CGardenSeedRankWnd", "opened inside the garden window, which the sweep does not enter yet"},
    {"CGardenSeedWnd", "opened inside the garden window, which the sweep does not enter yet"},
    {"CGardenSetWnd", "opened inside the garden window, which the sweep does not enter yet"},
    {"CGardenShopWnd", "opened inside the garden window, which the sweep does not enter yet"},
    {"CGardenTaskWnd", "opened inside the garden window, which the sweep does not enter yet"},
    {"CGardenToolCardWnd", "opened inside the garden window, which the sweep does not enter yet"},
    {"CGardenWeatherReport", "opened inside the garden window, which the sweep does not enter yet"},
    {"CHelpAlarmWnd", "the holder of the help alarms; it makes no controls and draws nothing of its own"},
    // Windows that no part of the program opens.
    {"CCharPropWndS", "no command or window of the program makes it"},
    {"CHelpIndexWndQ", "no command or window of the program makes it"},
    {"CSelServerNameWnd", "the server-name list command makes a CNameListWndS in its place; nothing makes this class"},
    {"CElfWnd", "the help-elf switch is off from the start and no part of the client turns it on: its command and "
                "the assistant's button open nothing"},
};

const Overlap kExcusedOverlaps[] = {
    {"CHundredGridWnd", "CCtrlGoodIcon@*", "CCtrlButtonS@*",
     "a cell's button hides the prize under it until the cell is dug; the button takes the press"},
};

// Found by the sweep and not mended yet: each control fails the named check where its window
// opens. A listed control that passes its check fails the sweep until it leaves the table.
const OpenFault kOpenFaults[] = {
    {"CClothesWnd", "CCtrlGoodShelf@606,118", "inside"},
    {"CClothesWnd", "CCtrlGoodShelf@606,226", "inside"},
    {"CClothesWnd", "CCtrlGoodShelf@606,334", "inside"},
    {"CClothesWnd", "CCtrlGoodShelf@606,442", "inside"},
    {"CClothesWnd", "CCtrlRadioGroup@38,35", "size"},
    {"CClubWndS_Friend", "CCtrlFolderR@26,105", "size"},
    {"CClubWndS_Group", "CCtrlFolderR@26,65", "size"},
    {"CClubWndS_Group", "CFolderGroupQ@26,65", "size"},
    {"CDoodadEntryWnd", "CCtrlButtonS@0,-132", "hover"},
    {"CDoodadEntryWnd", "CCtrlButtonS@0,-132", "inside"},
    {"CDoodadEntryWnd", "CCtrlButtonS@0,-132", "press"},
    {"CHomeEditWnd", "CCtrlButtonS@155,290", "inside"},
    {"CItemPropWnd", "CCtrlButtonS@-19,3", "hover"},
    {"CItemPropWnd", "CCtrlButtonS@-19,3", "inside"},
    {"CItemPropWnd", "CCtrlButtonS@-19,3", "press"},
    {"CLoveTreeStockWnd", "CCtrlButtonS@206,140", "inside"},
    {"CLoveTreeStockWnd", "CCtrlButtonS@60,140", "inside"},
    {"CLowerRightWndQ", "CCtrlButtonS@40,24", "hover"},
    {"CLowerRightWndQ", "CCtrlButtonS@40,24", "press"},
    {"CLowerRightWndQ", "CCtrlButtonS@80,24", "hover"},
    {"CLowerRightWndQ", "CCtrlButtonS@80,24", "press"},
    {"CMMClubWndS", "CClubPartnerItem@15,175", "inside"},
    {"CMagicCrystalInfoWnd", "CCtrlButtonS@265,140", "hover"},
    {"CMagicCrystalInfoWnd", "CCtrlButtonS@265,140", "inside"},
    {"CMagicCrystalInfoWnd", "CCtrlButtonS@265,140", "press"},
    {"CMissionWndQPlus", "CRichTextViewer@2,10", "inside"},
    {"CMonitorWndQ", "CLoudSpeakerWnd@0,0", "size"},
    {"CNewbieMsgBox", "CCtrlButtonS@132,207", "hover"},
    {"CNewbieMsgBox", "CCtrlButtonS@132,207", "inside"},
    {"CNewbieMsgBox", "CCtrlButtonS@132,207", "press"},
    {"COtherPetWndQ", "CCtrlPsvPetSkillBt@142,342", "size"},
    {"COtherPetWndQ", "CCtrlPsvPetSkillBt@193,342", "size"},
    {"COtherPetWndQ", "CCtrlPsvPetSkillBt@220,177", "size"},
    {"COtherPetWndQ", "CCtrlPsvPetSkillBt@220,230", "size"},
    {"COtherPetWndQ", "CCtrlPsvPetSkillBt@220,283", "size"},
    {"COtherPetWndQ", "CCtrlPsvPetSkillBt@244,342", "size"},
    {"COtherPetWndQ", "CCtrlPsvPetSkillBt@278,177", "size"},
    {"COtherPetWndQ", "CCtrlPsvPetSkillBt@278,230", "size"},
    {"COtherPetWndQ", "CCtrlPsvPetSkillBt@278,283", "size"},
    {"COtherPetWndQ", "CCtrlPsvPetSkillBt@295,342", "size"},
    {"COtherPetWndQ", "CCtrlPsvPetSkillBt@40,342", "size"},
    {"COtherPetWndQ", "CCtrlPsvPetSkillBt@91,342", "size"},
    {"COtherPlayerWndQ", "CCtrlGoodIcon@154,78", "covered"},
    {"COtherPlayerWndQ", "CCtrlGoodIcon@154,78", "press"},
    {"COtherPlayerWndQ", "CCtrlGoodIcon@264,126", "covered"},
    {"COtherPlayerWndQ", "CCtrlGoodIcon@264,126", "press"},
    {"COtherPlayerWndQ", "CCtrlGoodIcon@264,174", "covered"},
    {"COtherPlayerWndQ", "CCtrlGoodIcon@264,174", "press"},
    {"COtherPlayerWndQ", "CCtrlGoodIcon@264,222", "covered"},
    {"COtherPlayerWndQ", "CCtrlGoodIcon@264,222", "press"},
    {"COtherPlayerWndQ", "CCtrlGoodIcon@264,78", "covered"},
    {"COtherPlayerWndQ", "CCtrlGoodIcon@264,78", "press"},
    {"COtherPlayerWndQ", "CCtrlGoodIcon@99,222", "covered"},
    {"COtherPlayerWndQ", "CCtrlGoodIcon@99,222", "press"},
    {"COtherPlayerWndQ", "CCtrlGoodIcon@99,78", "covered"},
    {"COtherPlayerWndQ", "CCtrlGoodIcon@99,78", "press"},
    {"CPetParcelWndQ", "CCtrlScroll@121,131", "covered"},
    {"CPetParcelWndQ", "CCtrlScroll@121,131", "press"},
    {"CPetWndQ", "CCtrlPsvPetSkillBt@143,315", "size"},
    {"CPetWndQ", "CCtrlPsvPetSkillBt@194,315", "size"},
    {"CPetWndQ", "CCtrlPsvPetSkillBt@224,146", "size"},
    {"CPetWndQ", "CCtrlPsvPetSkillBt@224,204", "size"},
    {"CPetWndQ", "CCtrlPsvPetSkillBt@224,262", "size"},
    {"CPetWndQ", "CCtrlPsvPetSkillBt@245,315", "size"},
    {"CPetWndQ", "CCtrlPsvPetSkillBt@282,146", "size"},
    {"CPetWndQ", "CCtrlPsvPetSkillBt@282,204", "size"},
    {"CPetWndQ", "CCtrlPsvPetSkillBt@282,262", "size"},
    {"CPetWndQ", "CCtrlPsvPetSkillBt@296,315", "size"},
    {"CPetWndQ", "CCtrlPsvPetSkillBt@41,315", "size"},
    {"CPetWndQ", "CCtrlPsvPetSkillBt@92,315", "size"},
    {"CPigWnd", "CCtrlButtonS@44,289", "inside"},
    {"CRestaurantWnd", "CControl@0,0", "size"},
    {"CShoppingMallNewWnd", "CCtrlRadioGroup@210,46", "size"},
    {"CShoppingMallWnd", "CCtrlButtonS@21,15", "covered"},
    {"CShoppingMallWnd", "CCtrlButtonS@21,15", "hover"},
    {"CShoppingMallWnd", "CCtrlButtonS@21,15", "press"},
    {"CShoppingMallWnd", "CCtrlButtonS@768,13", "inside"},
    {"CShoppingMallWnd", "CCtrlRadioGroup@21,15", "size"},
    {"CShoppingMallWnd", "CCtrlRadioGroup@288,13", "inside"},
    {"CShoppingMallWnd", "CCtrlRadioGroup@290,48", "size"},
    {"CTreasureGridWnd", "CCtrlButtonS@128,100", "covered"},
    {"CTreasureGridWnd", "CCtrlButtonS@128,100", "press"},
    {"CTreasureGridWnd", "CCtrlButtonS@128,148", "covered"},
    {"CTreasureGridWnd", "CCtrlButtonS@128,148", "press"},
    {"CTreasureGridWnd", "CCtrlButtonS@128,52", "covered"},
    {"CTreasureGridWnd", "CCtrlButtonS@128,52", "press"},
    {"CTreasureGridWnd", "CCtrlButtonS@30,100", "covered"},
    {"CTreasureGridWnd", "CCtrlButtonS@30,100", "press"},
    {"CTreasureGridWnd", "CCtrlButtonS@30,148", "covered"},
    {"CTreasureGridWnd", "CCtrlButtonS@30,148", "press"},
    {"CTreasureGridWnd", "CCtrlButtonS@30,52", "covered"},
    {"CTreasureGridWnd", "CCtrlButtonS@30,52", "press"},
    {"CTreasureGridWnd", "CCtrlButtonS@79,100", "covered"},
    {"CTreasureGridWnd", "CCtrlButtonS@79,100", "press"},
    {"CTreasureGridWnd", "CCtrlButtonS@79,148", "covered"},
    {"CTreasureGridWnd", "CCtrlButtonS@79,148", "press"},
    {"CTreasureGridWnd", "CCtrlButtonS@79,52", "covered"},
    {"CTreasureGridWnd", "CCtrlButtonS@79,52", "press"},
    {"CVolcanoIslandMonWnd", "CCtrlButtonS@247,30", "hover"},
    {"CVolcanoIslandMonWnd", "CCtrlButtonS@247,30", "inside"},
    {"CVolcanoIslandMonWnd", "CCtrlButtonS@247,30", "press"},
    {"CVolcanoIslandMonWnd", "CCtrlButtonS@64,30", "hover"},
    {"CVolcanoIslandMonWnd", "CCtrlButtonS@64,30", "inside"},
    {"CVolcanoIslandMonWnd", "CCtrlButtonS@64,30", "press"},
    {"CVolcanoIslandMonWnd", "CCtrlButtonS@8,8", "hover"},
    {"CVolcanoIslandMonWnd", "CCtrlButtonS@8,8", "inside"},
    {"CVolcanoIslandMonWnd", "CCtrlButtonS@8,8", "press"},
    {"CVolcanoWizardWnd", "CControl@-20,0", "inside"},
    {"CYuanBaoSaleWnd", "CYuanBaoProtoIcon@324,65", "inside"},
};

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
  if (handled) return 1;
  for (WPARAM word : {WPARAM{1}, WPARAM{2}, WPARAM{0}, WPARAM{3}})
    if (Opens(shape.For(word))) return word;
  return 1;
}

bool IsClass(const char* name) { return CTagClass::FindType(name) != nullptr && std::string(name).starts_with("C"); }

bool Skipped(const char* name) {
  return std::ranges::any_of(kNotOpened, [&](const Reasoned& entry) { return std::string(entry.className) == name; });
}


// Each class once, in the shard of its first command.
std::vector<Listed> Build() {
  std::vector<Listed> all;
  std::set<std::string> seen;
  const auto add = [&](Shard shard, const Opening& opening) {
    if (!IsClass(opening.className) || Skipped(opening.className)) return;
    if (seen.insert(std::string(opening.className) + opening.variant).second) all.push_back({shard, opening});
  };
  const auto addRows = [&](Shard shard, std::span<const CFeatureWndCommands::Row> rows) {
    for (const CFeatureWndCommands::Row& row : rows)
      add(shard, {row.className, row.id, OpeningWord(row.shape, row.handler != nullptr)});
  };
  for (const Listed& listed : kListed) add(listed.shard, listed.opening);
  for (const FixedWndRow& row : CMainWnd::FixedWndTable())
    add(Shard::kHud, {row.className, row.id, OpeningWord(row.shape, false)});
  addRows(Shard::kTrade, CFeatureWndCommands::TradeRows());
  addRows(Shard::kItems, CFeatureWndCommands::ItemRows());
  addRows(Shard::kSocial, CFeatureWndCommands::SocialRows());
  addRows(Shard::kArena, CFeatureWndCommands::ArenaRows());
  const CAutoWndTable table;
  for (const CAutoWndTable::Entry& entry : table.GetEntries())
    add(entry.id < 4400 ? Shard::kHome : Shard::kAuto, {entry.className, entry.id, 1});
  return all;
}

}  // namespace

std::vector<Opening> Openings(Shard shard) {
  std::vector<Opening> openings;
  for (const Listed& listed : Build())
    if (listed.shard == shard) openings.push_back(listed.opening);
  return openings;
}

std::vector<Opening> AllOpenings() {
  std::vector<Opening> openings;
  for (const Listed& listed : Build()) openings.push_back(listed.opening);
  return openings;
}

std::span<const Reasoned> NotOpened() { return kNotOpened; }

void PrintTo(const Opening& opening, std::ostream* out) {
  *out << opening.className;
  if (opening.command == 0) {
    *out << " by a server message";
  } else {
    *out << " by command " << opening.command << " word " << opening.word;
  }
}

std::string ControlKey(const std::string& controlClass, int x, int y) {
  return controlClass + "@" + std::to_string(x) + "," + std::to_string(y);
}

// A control named "Class@*" stands for every control of that class in the window.
bool Names(const char* listed, const std::string& control) {
  const std::string name = listed;
  if (name.ends_with("@*")) return control.starts_with(name.substr(0, name.size() - 1));
  return control == name;
}

bool IsExcusedOverlap(const std::string& className, const std::string& covered, const std::string& covering) {
  return std::ranges::any_of(kExcusedOverlaps, [&](const Overlap& entry) {
    return className == entry.className && Names(entry.covered, covered) && Names(entry.covering, covering);
  });
}

bool IsExcusedUnder(const std::string& className, const std::string& covered) {
  return std::ranges::any_of(kExcusedOverlaps, [&](const Overlap& entry) {
    return className == entry.className && Names(entry.covered, covered);
  });
}

std::span<const OpenFault> OpenFaults() { return kOpenFaults; }

bool IsOpenFault(const std::string& className, const std::string& control, const std::string& check) {
  return std::ranges::any_of(kOpenFaults, [&](const OpenFault& entry) {
    return className == entry.className && control == entry.control && check == entry.check;
  });
}

}  // namespace sweep
