#include "sweep/SweepTables.h"

#include <algorithm>
#include <ostream>
#include <set>

#include "mainwnd/AutoWndTable.h"
#include "mainwnd/FeatureWndCommands.h"
#include "mainwnd/MainWnd.h"
#include "items/PackStyleHelper.h"
#include "ui/TagClass.h"

namespace sweep {
namespace {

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
    {Shard::kHud, {"CImportHelpQ", kCmdImportHelpQ, 2}},
    {Shard::kHud, {"CMissionWndQPlus", kCmdMissionWndQPlus, 1}},
};

const Reasoned kNotOpened[] = {
    // Bases of families: their members are opened.
    {"CCtrlWindowSAuto", "the base of the windows made on demand"},
    {"CClubWndBase", "the base of the club windows"},
    {"CPKBaseWndS", "the base of the arena windows"},
    {"CShopViewWndBase", "the base of the shop views"},
    {"CFurnitureBaseWnd", "the base of the furniture windows"},
    {"CFurnitureUpgradeWnd", "the base of the furniture upgrade windows"},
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
    {"CArenaEnterWnds", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CArenaLeaveWnds", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CMatchChallengeWnds", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CSingleChallengeWndS", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CVolcanoScriptBassWnd", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CCommonDlgWnd", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CSystemConfigWndQ", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CSystemYesNoWndQ", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CWndHelpWnd", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CActivityBulletinCartoonWndQ", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CActivityBulletinPicWndQ", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CActivityBulletinWndQ", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CActivityNetBoyWndQ", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CActivityNuviWndQ", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CActivityOrbiWndQ", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CActivityVeskWndQ", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CActivityWaloWndQ", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CActivityWndQ", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CHelpIndexWndQ", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CNewbieMsgBox", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CNpcTradeWndQ", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CNpcTradeWndS", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CPromptFormWnd", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CCharPropWndS", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CDirectComposeWnd", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"COPetSaleWndS", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"COtherPetSaleWndQ", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CPetAdWndQ", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CPetComposeWndQ", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CPetMiscWndQ", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CPetParcelWndQ", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CPetSaleWndQ", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CPetTradeWndQ", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CPetTrainWndQ", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CQueryResourceRecvWnd", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CInfo1", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CInfo2", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CInfo3", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CLoverFormPage", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CLoverInfoPage", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CLoverSearchPage", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CLoverWnd", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CRankTableWnd", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CRegister1", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CRegister2", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CRegister3", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CRegister4", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CSearchAge", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CSearchConstellation", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CSearchDefault", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CSelServerNameWnd", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CServerListWnd", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CShopItemWndQ", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CShopOperateWndQ", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CShopSaleWndQ", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CHouseWndBase", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CRingMenuWnd", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CCtrlMsgBoxQ", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CCtrlMsgBoxS", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CTraceWnd", "a page or dialog that another window or a server reply opens with its data; the sweep does not open it yet"},
    {"CEditPoper", "a pop-up made for the edit that asks for it; the sweep has no such edit open"},
    {"CSymbolWndQ", "a pop-up made for the edit that asks for it; the sweep has no such edit open"},
    {"CHelpAlarmWnd", "the holder of the help alarms; it makes no controls and draws nothing of its own"},
    // Windows that need server data the sweep has no fixture for yet:
    // opened without it they close themselves in their first frames, or their command
    // opens nothing.
    {"CCountDownWnd", "closes itself in its first frames without the server's data"},
    {"CDecoWnd", "closes itself in its first frames without the server's data"},
    {"CNonsuchBallWnd", "closes itself in its first frames without the server's data"},
    {"CNpcListWnd", "closes itself in its first frames without the server's data"},
    {"CImportHelpQ", "closes itself in its first frames without the server's data"},
    {"CTreasureBoxWnd", "closes itself in its first frames without the server's data"},
    {"CPubSoulBallCloseWnd", "closes itself in its first frames without the server's data"},
    {"CPubSoulBallOpenWnd", "closes itself in its first frames without the server's data"},
    {"CVolcanoIslandMonWnd", "closes itself in its first frames without the server's data"},
    {"CVolcanoWizardWnd", "closes itself in its first frames without the server's data"},
    {"CPKScoreWnd", "without score data its command shows a notice and opens nothing"},
    {"CElfWnd", "its command opens no window without the server's data"},
    {"CKelvoWnd", "its command opens no window without the server's data"},
    {"CPetApendWndQ", "its command opens no window without the server's data"},
    {"CPetSkillWndQ", "its command opens no window without the server's data"},
    {"CQueryResourceSendWnd", "its command opens no window without the server's data"},
    {"CSendEggWndQ", "its command opens no window without the server's data"},
    {"CTeamWndQ", "its command opens no window without the server's data"},
    {"CRegisterSuccess", "its command reads the notice's texts through the word, which only the server's reply fills"},
};

const Overlap kExcusedOverlaps[] = {
    {"CHundredGridWnd", "CCtrlGoodIcon@*", "CCtrlButtonS@*",
     "a cell's button hides the prize under it until the cell is dug; the button takes the press"},
};

// Found by the sweep and not mended yet: each control fails the named check where its window
// opens. A listed control that passes its check fails the sweep until it leaves the table.
const OpenFault kOpenFaults[] = {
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
  *out << opening.className << " by command " << opening.command << " word " << opening.word;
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
