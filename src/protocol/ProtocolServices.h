// What the server-message handlers ask of managers and windows that are not part of the
// program yet. One slot per operation, named after it; the subsystem that builds the object
// fills its slots at start-up. A slot that is empty is a missing target: the call is skipped
// (with one trace line per slot and run) and a question answers "nothing there".
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/Hook.h"
#include "gamedata/ItemPrompt.h"
#include "platform/Types.h"

class CGoodRecord;
class CSimpleCharacter;

// The fields of a show that a handler sets on the show it creates; a field left 0 keeps what
// the effect table gives.
struct MagicShowFields {
  int kind = 0;
  DWORD values[3] = {};
  int totalFrames = 0;
  int counters[2] = {};
  int fade = 0;
  int step = 0;
  int colourVariant = 0;
  int raise = 0;  // pixels the show is drawn higher
  // The bar sweep of the level-up: widths, speeds and the values it starts from.
  float widths[2] = {};
  float speeds[2] = {};
  int startValues[2] = {};
  // Timed skills: two durations (ms), the frame count and the speed.
  int durations[2] = {};
  int frameCount = 0;
  int speed = 0;
};

// The arena manager's list readers.
enum class PkList { kSingle, kGroup, kMatch, kMelee, kChallenger, kScore, kScoreRank, kServerComment };
// The house target data's readers.
enum class HouseTargetList { kSearch, kFireplace, kList, kMap };
// A board as the board answer describes it.
struct BbsInfoRecord {
  std::int32_t owner = 0;
  std::int32_t value = 0;
  BYTE kind = 0;
  BYTE extra = 0;
};
// The centre of a house search the fireplace transport window chose: a map search (operation
// 39 with the map text) or a target search (34 with the search text).
struct HouseSearchCentre {
  bool mapSearch = false;
  int x = 0;
  int y = 0;
  std::string mapText;
  std::string searchText;
};

class CControl;

struct ProtocolServices {
  // Log-in and character selection.
  Hook<void()> clearLoginWaiting{"protocol.clearLoginWaiting"};        // the log-in windows' waiting flags
  Hook<void()> loginRefused{"protocol.loginRefused"};  // a refused account: the automatic log-in stops when a request was out
  Hook<void()> clearServerAutoChoice{"protocol.clearServerAutoChoice"};    // CSelectServerWnd's automatic-choice flag
  Hook<bool()> loginAccountWndExists{"protocol.loginAccountWndExists"};    // CUserLoginWnd exists
  // The launch parameters "ip" and "port", when the program was started with parameters.
  Hook<bool(std::string& ip, int& port)> launchServer{"protocol.launchServer"};
  // World view and automation.
  Hook<void(int on)> autoPlaySwitch{"protocol.autoPlaySwitch"};      // CAutoPlay::Switch
  Hook<bool()> autoPlayIsActive{"protocol.autoPlayIsActive"};                          // CAutoPlay::IsActive
  Hook<void(CSimpleCharacter* node)> autoPlayIsHuntTarget{"protocol.autoPlayIsHuntTarget"};  // CAutoPlay::IsHuntTarget
  Hook<void(int map, int x, int y)> autoPlayOnPlayerMoved{"protocol.autoPlayOnPlayerMoved"};  // CAutoPlay::OnPlayerMoved
  Hook<void()> autoPlayResetStatistics{"protocol.autoPlayResetStatistics"};                   // CAutoPlay::ResetStatistics
  Hook<void(int kind, int reason)> autoPlayStopWithReason{"protocol.autoPlayStopWithReason"};  // CAutoPlay::StopWithReason
  Hook<const char*()> autoPlayTakeStopReasonText{"protocol.autoPlayTakeStopReasonText"};  // CAutoPlay::TakeStopReasonText (taking clears it)
  // Effects (CMagicShowControl): a show on an object, with the fields the caller sets (false
  // when none was made); the jump stage of an effect from one tile to another; the show of two
  // keys marked ending; the reply and refusal of own skills; the use stamp of a request kind;
  // an effect's frame duration (0: no entry).
  Hook<bool(int effect, DWORD flags, DWORD object, DWORD target, const MagicShowFields& fields)> createMagicOnView{"protocol.createMagicOnView"};
  Hook<void(DWORD object, int effect, int fromX, int fromY, int toX, int toY)> createStage{"protocol.createStage"};
  Hook<void(DWORD object, int key1, int key2)> endShowByKeys{"protocol.endShowByKeys"};
  Hook<void(int skill)> confirmMagicUse{"protocol.confirmMagicUse"};
  Hook<void(int skill)> restoreLastMagicUse{"protocol.restoreLastMagicUse"};
  Hook<void(int kind)> stampUse{"protocol.stampUse"};
  Hook<int(int effect)> effectFrameDuration{"protocol.effectFrameDuration"};
  // Messenger bridge (CKeboVorel).
  Hook<void(const char* name, const char* map, const char* mapFile, int x, int y)> keboSomeOneAppear{"protocol.keboSomeOneAppear"};
  Hook<void(int kind, int subKind, const char* text)> keboShareHappiness{"protocol.keboShareHappiness"};
  Hook<void()> keboRefreshService{"protocol.keboRefreshService"};  // running: stamp its update tick and SimpleStartService
  // Housing, guides, the overlay framework, the puppet show, the pig monitor, the restaurant.
  Hook<bool(DWORD element, int effect)> housePlayEffect{"protocol.housePlayEffect"};  // false: no such element
  Hook<void(DWORD element, int mode)> houseElementOp{"protocol.houseElementOp"};
  Hook<void(int mode)> setHouseMode{"protocol.setHouseMode"};
  Hook<void()> newbieGuideClear{"protocol.newbieGuideClear"};
  Hook<void()> setPigMonitorFlags{"protocol.setPigMonitorFlags"};
  Hook<void()> clearRestaurantEquip{"protocol.clearRestaurantEquip"};
  // Head-up display and chat.
  Hook<void()> monitorTakeDisplaySwitches{"protocol.monitorTakeDisplaySwitches"};  // CMonitorWndQ, while it exists
  Hook<void(const char* text, int length)> sendChatText{"protocol.sendChatText"};  // CGameControl::SEND_Message_Send
  // Items and social.
  Hook<void()> clearGuildMgr{"protocol.clearGuildMgr"};         // CGuildMgr::Clear
  // Items, pets and skills (the managers of their own issues): the rebirth data, the
  // messenger's role detail, the newbie guide's item steps, the volcano island's state flags
  // (5, 6), hands-free play's item work, the pig data, the arena's drug result slots.
  Hook<void()> refreshRebirthData{"protocol.refreshRebirthData"};  // CRebirthMgr::Update
  Hook<void()> keboRequestRoleDetail{"protocol.keboRequestRoleDetail"};                 // RequestRoleDetail_CB
  Hook<void(int pack, int looks)> newbieCheckItemStep{"protocol.newbieCheckItemStep"};  // CNewbieGuide::CheckItemStep
  Hook<void()> autoPlayMergeStacks{"protocol.autoPlayMergeStacks"};
  Hook<void()> autoPlayTidyPetPack{"protocol.autoPlayTidyPetPack"};
  Hook<void()> autoPlaySwapWornEquipment{"protocol.autoPlaySwapWornEquipment"};
  Hook<void()> autoPlayFeedPet{"protocol.autoPlayFeedPet"};
  Hook<void()> refreshPigData{"protocol.refreshPigData"};
  Hook<void(const BYTE* data, std::size_t length)> setPigData{"protocol.setPigData"};  // SetPigData
  Hook<void()> autoPlayOnItemMoveResult{"protocol.autoPlayOnItemMoveResult"};  // CAutoPlay::OnItemMoveResult (601)
  // The wardrobe (CClothesMgr) and the ticket exchange (CTicketChangeMgr).
  Hook<void(DWORD id, const BYTE* patches, std::size_t length)> clothesUpdateItem{"protocol.clothesUpdateItem"};
  Hook<void(const BYTE* data, std::size_t length)> clothesParseMenu{"protocol.clothesParseMenu"};
  Hook<void(const BYTE* data, std::size_t length)> clothesParseItems{"protocol.clothesParseItems"};
  Hook<void(int flag)> clothesSetPackView{"protocol.clothesSetPackView"};
  Hook<void(const BYTE* data, std::size_t length)> ticketChangeParse{"protocol.ticketChangeParse"};
  // The pet-skill table (CXmlPetSkillMgr) and the pet service windows.
  Hook<bool(int skill)> petSkillAvailable{"protocol.petSkillAvailable"};  // the pet skill table's answer
  Hook<void(int skill, const BYTE* data, std::size_t length)> petMiscInitData{"protocol.petMiscInitData"};  // CPetMiscWndQ
  // NPC talk and exchange: the furniture upgrade's pending target, the market (CMarketMgr).
  Hook<void()> furnitureTakePending{"protocol.furnitureTakePending"};  // CFurUpgradeState::TakePending
  Hook<void(int page)> marketReset{"protocol.marketReset"};
  Hook<void(int first, int second, DWORD npc)> marketStore{"protocol.marketStore"};
  Hook<void(const BYTE* entry, std::size_t length)> marketSetData{"protocol.marketSetData"};
  // Server forms: the voucher manager (CYuanBaoMgr), the player search, gifts, the common
  // list, the selected furniture's feng-shui attributes.
  Hook<void(int mode, bool clear)> yuanBaoMode{"protocol.yuanBaoMode"};  // clear: Clear and InitProto too
  Hook<void(const BYTE* data, std::size_t length)> playerSearchData{"protocol.playerSearchData"};
  Hook<void(const BYTE* data, std::size_t length)> giftParse{"protocol.giftParse"};
  Hook<void(const BYTE* data, std::size_t length)> commonListParse{"protocol.commonListParse"};
  Hook<bool()> furnitureHasFengShui{"protocol.furnitureHasFengShui"};
  // Garden: the garden window's child of a window id (4454 seed window, 4458 fruit window),
  // null when it has none; CMonitorWndQ::SetGardenHint.
  Hook<CControl*(int id)> gardenChildWnd{"protocol.gardenChildWnd"};
  Hook<void(DWORD value)> setGardenHint{"protocol.setGardenHint"};
  // Events: the pet-race records.
  Hook<void(const BYTE* data, int value, std::size_t length)> petRunAssignRecords{"protocol.petRunAssignRecords"};
  Hook<void(const BYTE* data, std::size_t length)> petRunUpdateRecord{"protocol.petRunUpdateRecord"};
  // The fixed-point teleporter's list (CTransportPointList): ParseList (40), ParseDetails (38
  // selector 1), each on its part of the body.
  Hook<void(const char* body, std::size_t length)> transportParseList{"protocol.transportParseList"};
  Hook<void(const char* body, std::size_t length)> transportParseDetails{"protocol.transportParseDetails"};
  // Revive: the revive counter switch (CRebirthMgr) and the death record of a relive
  // count-down (kind 0-3, the message body for its loss).
  Hook<void(bool on)> rebirthShowCounter{"protocol.rebirthShowCounter"};
  Hook<void(int kind, const char* body, std::size_t length)> setReliveDeath{"protocol.setReliveDeath"};
  // CNewbiePromptMsgMgr::SetMsg (kind, picture, target step, text, length).
  Hook<void(int kind, int picture, int step, const char* text, std::size_t length)> newbiePromptSet{"protocol.newbiePromptSet"};
  // The trace panels' lists: kind 0 tasks, 1 activities; pairs of name and content.
  Hook<void(int kind, const std::vector<std::pair<std::string, std::string>>& entries)> updateTraceList{"protocol.updateTraceList"};

  // ---- Chat, guild, team, friend and quest messages ----
  // The assistant tips (CAssTipMgr): the count held and PushAssTip (kind, text).
  Hook<int()> assTipCount{"protocol.assTipCount"};
  Hook<void(int kind, const char* text)> assTipPush{"protocol.assTipPush"};
  Hook<bool(int a, int b, int id)> importHelpAdd{"protocol.importHelpAdd"};  // CImportHelpMgr::AddImportHelp
  Hook<void(const char* msg, int length)> guildMgrParse{"protocol.guildMgrParse"};  // CGuildMgr::ParseData
  // The team rooms: the joined room's members (CTeamMemberMgr::ParseData, which empties first;
  // null text: emptied only) and the room list (CTeamRoomMgr::Clear and ParseData).
  Hook<void(const char* text, std::size_t length)> teamMemberParse{"protocol.teamMemberParse"};
  Hook<void(const char* text, std::size_t length)> teamRoomParse{"protocol.teamRoomParse"};
  // The messenger bridge (CKeboVorel): the team's voice group; the game circle of in-server
  // friends (AddGameFriend (name, state, last), SetGameFriendStatus (name, 5 online / 6
  // offline), true on a change, OnDelGameFriend); whether it is logged in; its friend-group
  // edits (1 add, 2 delete, 3 rename); its two private-chat markers cleared.
  Hook<void(const char* leader, int value)> keboJoinGroup{"protocol.keboJoinGroup"};
  Hook<void(int value)> keboLeaveGroup{"protocol.keboLeaveGroup"};
  Hook<void(const char* name, int state, int last)> keboAddGameFriend{"protocol.keboAddGameFriend"};
  Hook<bool(const char* name, int state)> keboSetGameFriendStatus{"protocol.keboSetGameFriendStatus"};
  Hook<void(const char* name)> keboDelGameFriend{"protocol.keboDelGameFriend"};
  Hook<bool()> keboLoggedIn{"protocol.keboLoggedIn"};
  Hook<void(int operation, const char* name, const char* newName)> keboOpFriendGroup{"protocol.keboOpFriendGroup"};
  Hook<void()> keboClearPrivateMarkers{"protocol.keboClearPrivateMarkers"};
  // The partner data (CLoverDataMgr): InitialData, AddSearchData (1, ...), InitialTreeData;
  // the player search's result (CPLayerSearchMgr::ClearSearchData and ParseSearchResult).
  Hook<void(const BYTE* data, std::size_t length)> loverInitialData{"protocol.loverInitialData"};
  Hook<void(const BYTE* data, std::size_t length)> loverAddSearchData{"protocol.loverAddSearchData"};
  Hook<void(const BYTE* data, std::size_t length)> loverInitialTreeData{"protocol.loverInitialTreeData"};
  Hook<void(const BYTE* data, std::size_t length)> playerSearchResult{"protocol.playerSearchResult"};
  // The wedding list (CWeddingListMgr) and the vote results (CVoteMgr): emptied, parsed
  // (appending) and the votes' second parser.
  Hook<void()> weddingListClear{"protocol.weddingListClear"};
  Hook<void(const BYTE* data, std::size_t length)> weddingListParse{"protocol.weddingListParse"};
  Hook<void()> voteClear{"protocol.voteClear"};
  Hook<void(const BYTE* data, std::size_t length)> voteParse{"protocol.voteParse"};
  Hook<void(const BYTE* data, std::size_t length)> voteParseSecond{"protocol.voteParseSecond"};
  // ---- Trade, shops and the mall, arenas, housing, the side games, messenger and events ----
  // The shop manager (CShopMgr): merchandise data of a kind (0 creation, 1 and 2 shop data,
  // 3 bill), an operation result, the shop list with its rate.
  Hook<void(int kind, const char* data, std::size_t length)> shopInitMerData{"protocol.shopInitMerData"};
  Hook<void(int kind, const char* body, std::size_t length)> shopApplyOperation{"protocol.shopApplyOperation"};
  Hook<void(int a, int b, int c, int d, const char* data, std::size_t length)> shopInitShopList{"protocol.shopInitShopList"};
  Hook<void(float rate)> shopSetRate{"protocol.shopSetRate"};
  // The mall's voucher page (CYuanBaoMgr::InitData with its page number), the web control
  // (CEmbedIE).
  Hook<void(int mode, const char* text, std::size_t length)> yuanBaoInitData{"protocol.yuanBaoInitData"};
  Hook<void(int flag)> embedIESetTokenOnly{"protocol.embedIESetTokenOnly"};
  Hook<void(const char* token, std::int32_t value, int tag, int kind)> embedIESetToken{"protocol.embedIESetToken"};
  Hook<void()> embedIEClearBBSInfo{"protocol.embedIEClearBBSInfo"};
  Hook<std::int32_t()> embedIEBoardOwner{"protocol.embedIEBoardOwner"};  // the board owner the browser shows
  Hook<void(const BbsInfoRecord& record)> embedIESetBBSInfo{"protocol.embedIESetBBSInfo"};
  Hook<void(int kind)> embedIESendGUIDRequest{"protocol.embedIESendGUIDRequest"};
  // ---- The web pages' board exchange: the current house (filled by housing) ----
  Hook<void(std::int32_t board)> requestOwnHouseUpdate{"protocol.requestOwnHouseUpdate"};  // house operation 11 for the own house
  // ---- end of the web pages' block ----
  // The arena manager (CPKMgr): its list readers, the result effect, the challenge data, its
  // kind byte, challenge sub-code and the saved value of window 804; the arena board.
  Hook<void(PkList list, const char* data, std::size_t length, int mode, int e, int d, int f)> pkReadList{"protocol.pkReadList"};
  Hook<void(int d)> pkPlayResultMagic{"protocol.pkPlayResultMagic"};
  Hook<void()> pkClearChallengeData{"protocol.pkClearChallengeData"};
  Hook<int()> pkKindByte{"protocol.pkKindByte"};
  Hook<void(int subCode)> pkSetChallengeSubCode{"protocol.pkSetChallengeSubCode"};
  Hook<int()> pkGetWindow804{"protocol.pkGetWindow804"};
  Hook<void(int value)> pkSetWindow804{"protocol.pkSetWindow804"};
  Hook<void(int slot, int value)> setResultSlot{"protocol.setResultSlot"};  // CSelfHelper::SetResultSlot
  Hook<void()> pkBoardClear{"protocol.pkBoardClear"};
  Hook<void(int key, const char* data, std::size_t length)> pkBoardParseData{"protocol.pkBoardParseData"};
  // The shortcut bar's current page (-1 without a bar), saved when an arena starts.
  Hook<int()> accelCurrentPage{"protocol.accelCurrentPage"};
  // Housing: the property record (CHomeDetailMgr::CHomeProperty) and its owner, the house
  // scene's elements, owner and board, the miscellany (window effects, open state), the help
  // cards, the search list, the fireplace, target and popularity data, the mouse game and the
  // house value.
  Hook<void()> homePropertyClear{"protocol.homePropertyClear"};
  Hook<void(const char* data, std::size_t length)> homePropertyParse{"protocol.homePropertyParse"};
  Hook<DWORD()> homePropertyOwnerId{"protocol.homePropertyOwnerId"};
  Hook<const char*()> homePropertyOwnerName{"protocol.homePropertyOwnerName"};
  Hook<bool()> houseAnyHomeWndOpen{"protocol.houseAnyHomeWndOpen"};
  Hook<bool()> houseMiscOpenFlag{"protocol.houseMiscOpenFlag"};
  Hook<void(const char* name)> houseSetOwner{"protocol.houseSetOwner"};
  Hook<void()> houseOpenBoardWhenAsked{"protocol.houseOpenBoardWhenAsked"};  // CHouseScene::ShouldOpenBoard and the board
  Hook<void(const char* data, std::size_t length, int subCode)> houseWndFx{"protocol.houseWndFx"};
  Hook<void(const char* data, std::size_t length, int flag)> homeHelpUpdateCard{"protocol.homeHelpUpdateCard"};
  Hook<void(const char* data, std::size_t length)> houseSearchList{"protocol.houseSearchList"};
  Hook<void(const char* data, std::size_t length)> homeHelpAssistantText{"protocol.homeHelpAssistantText"};  // CHomeHelpAssisWnd
  Hook<void(HouseTargetList list, const char* data, std::size_t length)> houseTargetParse{"protocol.houseTargetParse"};
  Hook<void()> houseShowTargets{"protocol.houseShowTargets"};  // CHouseTargetData's targets-shown flag
  // CHouseTargetData's choices in the fireplace transport window: the two texts of the target
  // to follow, and the centre of a search with its kind and texts.
  Hook<std::pair<std::string, std::string>()> houseFollowTarget{"protocol.houseFollowTarget"};
  Hook<HouseSearchCentre()> houseSearchCentre{"protocol.houseSearchCentre"};
  Hook<void(const char* data, std::size_t length)> housePopularityParse{"protocol.housePopularityParse"};
  Hook<void(bool fill, const char* data, std::size_t length)> houseMouseGame{"protocol.houseMouseGame"};
  Hook<void(int value, int flag)> houseSetValue{"protocol.houseSetValue"};
  Hook<void(DWORD id, const char* data, std::size_t length)> houseAddElement{"protocol.houseAddElement"};
  Hook<void(DWORD id)> houseRemoveElement{"protocol.houseRemoveElement"};
  Hook<bool(DWORD id, const char* patches, std::size_t length)> houseElementPatch{"protocol.houseElementPatch"};  // false: none
  Hook<void()> houseUpdateMappedItems{"protocol.houseUpdateMappedItems"};
  // The restaurant manager's parser, handed every restaurant message whole.
  Hook<void(const char* msg, int length)> parseRestaurantMsg{"protocol.parseRestaurantMsg"};
  // The messenger bridge (CKeboVorel) while it runs, and the overlay framework (COVKMgr).
  Hook<bool()> keboRunning{"protocol.keboRunning"};
  Hook<int()> keboGetInstalled{"protocol.keboGetInstalled"};
  Hook<void(const char* data, std::size_t length)> keboImMsg{"protocol.keboImMsg"};
  Hook<void(int result, const char* text)> keboTalkTargetReply{"protocol.keboTalkTargetReply"};
  // Events and mini-games: the blessings, the volcano island, the flying effects and the newbie
  // guides (0 the first, 1 the second).
  Hook<bool()> xmasBlessReady{"protocol.xmasBlessReady"};
  Hook<void(const char* data, std::size_t length, int w10, int w8, std::int32_t value)> xmasBlessAssign{"protocol.xmasBlessAssign"};
  // The blessing offer stored; false when it was refused (the form then stays closed).
  Hook<bool(const char* msg, int length)> blessBulletinSet{"protocol.blessBulletinSet"};
  Hook<bool(const char* name, int& x, int& y)> volcanoMemberScreenPos{"protocol.volcanoMemberScreenPos"};
  Hook<void()> reliveSetFlag{"protocol.reliveSetFlag"};  // the relive count-down data's flag
  Hook<void(int guide, int step)> newbieGuideSetStep{"protocol.newbieGuideSetStep"};
  Hook<bool(int guide)> newbieGuideRunning{"protocol.newbieGuideRunning"};
};

ProtocolServices& GetProtocolServices();
// Fills the web pages' slots (protocol/WebPageLink.cpp); the start-up runs it.
void InstallWebPageLink();

// Calls a slot, or answers the given default when nobody filled it.
template <typename R, typename... Args, typename... Given>
R CallSlot(const Hook<R(Args...)>& slot, const char* /*name*/, R fallback, Given&&... args) {
  return slot.CallOr(std::move(fallback), std::forward<Given>(args)...);
}
template <typename... Args, typename... Given>
void CallSlot(const Hook<void(Args...)>& slot, const char* /*name*/, Given&&... args) {
  slot(std::forward<Given>(args)...);
}
