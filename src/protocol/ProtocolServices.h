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

// What a skill reply does to the own show that waits for it (flag 0x20000000): the flag goes,
// the show takes the target and, when asked, a value or the end mark.
struct AwaitingShowAnswer {
  DWORD target = 0;
  bool setValue = false;
  DWORD value = 0;
  bool markEnding = false;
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

// An entry of the shop trade object's buy list as the purchase request carries it.
#pragma pack(push, 1)
struct BuyListEntry {
  DWORD goodId = 0;
  WORD count = 0;
  WORD looks = 0;
  DWORD answered = 0;  // 1 when the entry's answer mask is set
};
#pragma pack(pop)
static_assert(sizeof(BuyListEntry) == 12, "a buy-list entry is 12 bytes on the wire");

struct ProtocolServices {
  // Log-in and character selection.
  std::function<void()> clearLoginWaiting;        // the log-in windows' waiting flags
  std::function<void()> loginRefused;  // a refused account: the automatic log-in stops when a request was out
  std::function<void()> clearServerAutoChoice;    // CSelectServerWnd's automatic-choice flag
  std::function<bool()> loginAccountWndExists;    // CUserLoginWnd exists
  // The launch parameters "ip" and "port", when the program was started with parameters.
  std::function<bool(std::string& ip, int& port)> launchServer;
  // World view and automation.
  std::function<DWORD()> probeResourcePatchLevel;  // ProbeResourcePatchLevel
  std::function<void(int on)> autoPlaySwitch;      // CAutoPlay::Switch
  std::function<void(DWORD time)> setServerTime;   // CSelfHelper::SetServerTime
  std::function<void()> freeSmallMaps;             // CMapCellGrid::FreeSmallMaps
  std::function<bool()> autoPlayIsActive;                          // CAutoPlay::IsActive
  std::function<void(CSimpleCharacter* node)> autoPlayIsHuntTarget;  // CAutoPlay::IsHuntTarget
  std::function<void(int map, int x, int y)> autoPlayOnPlayerMoved;  // CAutoPlay::OnPlayerMoved
  std::function<void()> autoPlayResetStatistics;                   // CAutoPlay::ResetStatistics
  std::function<void(int kind, int reason)> autoPlayStopWithReason;  // CAutoPlay::StopWithReason
  std::function<const char*()> autoPlayTakeStopReasonText;  // CAutoPlay::TakeStopReasonText (taking clears it)
  // Walkers: the mail walker, the world view's route walker, the stuck watch.
  std::function<void(const char* name)> mailWalkerRestart;           // CMailWalker::Restart
  std::function<void(int map, int x, int y)> mailWalkerStep;         // CRouteWalker::Step (mail)
  std::function<void(int map, int x, int y)> viewWalkerStep;         // the world view's walker
  std::function<void(int map, int x, int y)> walkerWatchCheckPosition;  // CWalkerWatch::CheckPosition
  std::function<void(DWORD id)> closeNpcWnd;  // CSelfHelper::CloseNpcWnd (0: any)
  // Effects (CMagicShowControl): a show on an object, with the fields the caller sets (false
  // when none was made); the jump stage of an effect from one tile to another; a lasting show
  // renewed or made; the show of two keys marked ending; the reply and refusal of own skills;
  // the use stamp of a request kind; the skill record's type (-1: none); an effect's frame
  // duration (0: no entry); the own skill controller's notice.
  std::function<bool(int effect, DWORD flags, DWORD object, DWORD target, const MagicShowFields& fields)>
      createMagicOnView;
  std::function<void(DWORD object, int effect, int fromX, int fromY, int toX, int toY)> createStage;
  std::function<void(DWORD object, int effect, int first, int second)> renewLastingShow;
  std::function<void(DWORD object, int key1, int key2)> endShowByKeys;
  std::function<void(int skill)> confirmMagicUse;
  std::function<void(int skill, const AwaitingShowAnswer& answer)> answerAwaitingShow;
  std::function<void()> endAwaitingShows;
  std::function<void(int skill)> restoreLastMagicUse;
  std::function<void(int kind)> stampUse;
  std::function<int(int skill)> magicType;
  std::function<int(int effect)> effectFrameDuration;
  std::function<void(int skill, int first, int second, DWORD parameter)> skillControllerNotify;
  // Messenger bridge (CKeboVorel).
  std::function<void(const char* name, const char* map, const char* mapFile, int x, int y)> keboSomeOneAppear;
  std::function<void(int kind, int subKind, const char* text)> keboShareHappiness;
  std::function<void()> keboRefreshService;  // running: stamp its update tick and SimpleStartService
  // Housing, guides, the overlay framework, the puppet show, the pig monitor, the restaurant.
  std::function<bool(DWORD element, int effect)> housePlayEffect;  // false: no such element
  std::function<void(DWORD element, int mode)> houseElementOp;
  std::function<void(int mode)> setHouseMode;
  std::function<void()> newbieGuideClear;
  std::function<void()> closeAirHaven;  // COVKMgr::CloseAirHaven
  std::function<void(int value)> setPuppetIntroValue;
  std::function<void()> setPigMonitorFlags;
  std::function<void()> clearRestaurantEquip;
  // COtherSimpleData: cleared, the map entry time noted, the small map id.
  std::function<void()> clearOtherSimpleData;
  std::function<void()> noteMapEntryTime;
  std::function<void(int id)> setSmallMapId;
  // Head-up display and chat.
  std::function<void()> monitorTakeDisplaySwitches;  // CMonitorWndQ, both display switches
  std::function<void()> talkPopWait;                 // CTalkMgr: stamp and show the waiting line
  std::function<void(const char* text, int length)> sendChatText;  // CGameControl::SEND_Message_Send
  // Items and social.
  // COPInfo: cleared, then filled from the 164-byte record of another player (length bytes).
  std::function<void(const BYTE* record, std::size_t length)> assignOtherPlayerInfo;
  std::function<void()> clearOtherSimpleList;  // the list of COtherSimpleData a map entry empties
  std::function<void()> clearGuildMgr;         // CGuildMgr::Clear
  // Items, pets and skills (the managers of their own issues): the rebirth data, the
  // messenger's role detail, the newbie guide's item steps, the volcano island's state flags
  // (5, 6), hands-free play's item work, the pig data, the arena's drug result slots.
  std::function<void()> refreshRebirthData;
  std::function<void()> keboRequestRoleDetail;                 // RequestRoleDetail_CB
  std::function<void(int pack, int looks)> newbieCheckItemStep;  // CNewbieGuide::CheckItemStep
  std::function<bool(int flag)> volcanoStateFlag;
  std::function<void()> autoPlayMergeStacks;
  std::function<void()> autoPlayTidyPetPack;
  std::function<void()> autoPlaySwapWornEquipment;
  std::function<void()> autoPlayFeedPet;
  std::function<void()> refreshPigData;
  std::function<void(const BYTE* data, std::size_t length)> setPigData;  // SetPigData
  std::function<void()> autoPlayOnItemMoveResult;  // CAutoPlay::OnItemMoveResult (601)
  std::function<void(const CGoodRecord& good)> stampDrugResultSlots;
  // The wardrobe (CClothesMgr) and the ticket exchange (CTicketChangeMgr).
  std::function<void(DWORD id, const BYTE* patches, std::size_t length)> clothesUpdateItem;
  std::function<void(const BYTE* data, std::size_t length)> clothesParseMenu;
  std::function<void(const BYTE* data, std::size_t length)> clothesParseItems;
  std::function<void(int flag)> clothesSetPackView;
  std::function<void(const BYTE* data, std::size_t length)> ticketChangeParse;
  // The pet-skill table (CXmlPetSkillMgr), the pet windows and the skill list.
  std::function<bool(int skill)> petSkillAvailable;  // stands in for the pet skill table
  std::function<void()> petSkillRestore;             // RestoreSkill
  std::function<void(int skill)> petSkillUpdate;
  std::function<void(int skill, const BYTE* data, std::size_t length)> petMiscInitData;  // CPetMiscWndQ
  std::function<bool()> petSkillClearsStallView;  // the CSelfHelper flag skill 251 reads
  std::function<void(const char* text)> setPetPosition;  // the pet window's position text
  std::function<int(int skill)> magicParam;          // CMagicShowControl::GetMagicParam (-1 none)
  // NPC talk and exchange: the furniture upgrade's pending target, the shop trade object
  // (CTradeHelper), the second shelf, the market (CMarketMgr).
  std::function<void()> furnitureTakePending;  // CFurUpgradeState::TakePending
  std::function<void(const char* msg, int length)> tradeHelperMenu;
  std::function<void(const BYTE* records, int count)> tradeHelperShelf;  // kinds 3 and 35
  std::function<void(int bits)> tradeHelperOptions;
  std::function<std::vector<BuyListEntry>()> tradeHelperBuyList;  // CTradeHelper::GetBuyListItem
  std::function<void()> tradeHelperClearBuyList;                  // CTradeHelper::ClearBuyList
  std::function<void(const BYTE* records, int count)> fillSecondShelf;
  std::function<void(int page)> marketReset;
  std::function<void(int first, int second, DWORD npc)> marketStore;
  std::function<void(const BYTE* entry, std::size_t length)> marketSetData;
  // Server forms: the voucher manager (CYuanBaoMgr), the player search, gifts, the common
  // list, the selected furniture's feng-shui attributes.
  std::function<void(int mode, bool clear)> yuanBaoMode;  // clear: Clear and InitProto too
  std::function<void(const BYTE* data, std::size_t length)> playerSearchData;
  std::function<void(const BYTE* data, std::size_t length)> giftParse;
  std::function<void(const BYTE* data, std::size_t length)> commonListParse;
  std::function<bool()> furnitureHasFengShui;
  // Garden: the garden window's child of a window id (4454 seed window, 4458 fruit window),
  // null when it has none; CMonitorWndQ::SetGardenHint.
  std::function<CControl*(int id)> gardenChildWnd;
  std::function<void(DWORD value)> setGardenHint;
  // Events: the pet-race records.
  std::function<void(const BYTE* data, int value, std::size_t length)> petRunAssignRecords;
  std::function<void(const BYTE* data, std::size_t length)> petRunUpdateRecord;
  // The fixed-point teleporter's list (CTransportPointList): ParseList (40), ParseDetails (38
  // selector 1), each on its part of the body.
  std::function<void(const char* body, std::size_t length)> transportParseList;
  std::function<void(const char* body, std::size_t length)> transportParseDetails;
  // Revive: the revive counter switch (CRebirthMgr) and the death record of a relive
  // count-down (kind 0-3, the message body for its loss).
  std::function<void(bool on)> rebirthShowCounter;
  std::function<void(int kind, const char* body, std::size_t length)> setReliveDeath;
  // CNewbiePromptMsgMgr::SetMsg (kind, picture, target step, text, length).
  std::function<void(int kind, int picture, int step, const char* text, std::size_t length)> newbiePromptSet;
  // The trace panels' lists: kind 0 tasks, 1 activities; pairs of name and content.
  std::function<void(int kind, const std::vector<std::pair<std::string, std::string>>& entries)> updateTraceList;

  // ---- Chat, guild, team, friend and quest messages ----
  // The assistant tips (CAssTipMgr): the count held and PushAssTip (kind, text).
  std::function<int()> assTipCount;
  std::function<void(int kind, const char* text)> assTipPush;
  std::function<bool(int a, int b, int id)> importHelpAdd;  // CImportHelpMgr::AddImportHelp
  // CActivityBulletinMgr::PushActivity (text, colour, the two values).
  std::function<void(const char* text, DWORD colour, int first, int second)> activityBulletinPush;
  std::function<void(const char* msg, int length)> guildMgrParse;  // CGuildMgr::ParseData
  // The volcano island's team data (CVolcanoTeamAdcMgr): emptied, rebuilt from the team list.
  std::function<void()> volcanoTeamClear;
  std::function<void()> volcanoTeamRebuild;
  // The team rooms: the joined room's members (CTeamMemberMgr::ParseData, which empties first;
  // null text: emptied only) and the room list (CTeamRoomMgr::Clear and ParseData).
  std::function<void(const char* text, std::size_t length)> teamMemberParse;
  std::function<void(const char* text, std::size_t length)> teamRoomParse;
  // The messenger bridge (CKeboVorel): the team's voice group; the game circle of in-server
  // friends (AddGameFriend (name, state, last), SetGameFriendStatus (name, 5 online / 6
  // offline), true on a change, OnDelGameFriend); whether it is logged in; its friend-group
  // edits (1 add, 2 delete, 3 rename); its two private-chat markers cleared.
  std::function<void(const char* leader, int value)> keboJoinGroup;
  std::function<void(int value)> keboLeaveGroup;
  std::function<void(const char* name, int state, int last)> keboAddGameFriend;
  std::function<bool(const char* name, int state)> keboSetGameFriendStatus;
  std::function<void(const char* name)> keboDelGameFriend;
  std::function<bool()> keboLoggedIn;
  std::function<void(int operation, const char* name, const char* newName)> keboOpFriendGroup;
  std::function<void()> keboClearPrivateMarkers;
  // The partner data (CLoverDataMgr): InitialData, AddSearchData (1, ...), InitialTreeData;
  // the player search's result (CPLayerSearchMgr::ClearSearchData and ParseSearchResult).
  std::function<void(const BYTE* data, std::size_t length)> loverInitialData;
  std::function<void(const BYTE* data, std::size_t length)> loverAddSearchData;
  std::function<void(const BYTE* data, std::size_t length)> loverInitialTreeData;
  std::function<void(const BYTE* data, std::size_t length)> playerSearchResult;
  // The wedding list (CWeddingListMgr) and the vote results (CVoteMgr): emptied, parsed
  // (appending) and the votes' second parser.
  std::function<void()> weddingListClear;
  std::function<void(const BYTE* data, std::size_t length)> weddingListParse;
  std::function<void()> voteClear;
  std::function<void(const BYTE* data, std::size_t length)> voteParse;
  std::function<void(const BYTE* data, std::size_t length)> voteParseSecond;
  // ---- Trade, shops and the mall, arenas, housing, the side games, messenger and events ----
  // The shop manager (CShopMgr): merchandise data of a kind (0 creation, 1 and 2 shop data,
  // 3 bill), an operation result, the shop list with its rate.
  std::function<void(int kind, const char* data, std::size_t length)> shopInitMerData;
  std::function<void(int kind, const char* body, std::size_t length)> shopApplyOperation;
  std::function<void(int a, int b, int c, int d, const char* data, std::size_t length)> shopInitShopList;
  std::function<void(float rate)> shopSetRate;
  // The mall: shelf (CTradeHelper::PrepareShelf), recommendations (CTradeHelperNew), hot items,
  // voucher page (CYuanBaoMgr::InitData with its page number), the web control (CEmbedIE).
  std::function<void(const char* data, std::size_t length, std::size_t entriesLength)> tradeHelperPrepareShelf;
  std::function<void(const char* data, std::size_t length)> tradeHelperNewSetCommendItems;
  std::function<void(int kind, const char* data, std::size_t length)> hotItemParseIndex;
  std::function<void(int mode, const char* text, std::size_t length)> yuanBaoInitData;
  std::function<void(int flag)> embedIESetTokenOnly;
  std::function<void(const char* token, std::int32_t value, int tag, int kind)> embedIESetToken;
  std::function<void()> embedIEClearBBSInfo;
  std::function<std::int32_t()> embedIEBoardOwner;  // the board owner the browser shows
  std::function<void(const BbsInfoRecord& record)> embedIESetBBSInfo;
  std::function<void(int kind)> embedIESendGUIDRequest;
  // ---- The web pages' board exchange: the current house (filled by housing) ----
  std::function<bool()> homeBoardOpen;  // the current house's message board is open
  std::function<void(std::int32_t board)> requestOwnHouseUpdate;  // house operation 11 for the own house
  // ---- end of the web pages' block ----
  // The arena manager (CPKMgr): its list readers, the result effect, the challenge data, its
  // kind byte, challenge sub-code and the saved value of window 804; the arena board.
  std::function<void(PkList list, const char* data, std::size_t length, int mode, int e, int d, int f)> pkReadList;
  std::function<void(int d)> pkPlayResultMagic;
  std::function<void()> pkClearChallengeData;
  std::function<int()> pkKindByte;
  std::function<void(int subCode)> pkSetChallengeSubCode;
  std::function<int()> pkGetWindow804;
  std::function<void(int value)> pkSetWindow804;
  std::function<void(int slot, int value)> setResultSlot;  // CSelfHelper::SetResultSlot
  std::function<void()> pkBoardClear;
  std::function<void(int key, const char* data, std::size_t length)> pkBoardParseData;
  // The shortcut bar's current page (-1 without a bar), saved when an arena starts.
  std::function<int()> accelCurrentPage;
  // Housing: the property record (CHomeDetailMgr::CHomeProperty) and its owner, the house
  // scene's elements, owner and board, the miscellany (window effects, open state), the help
  // cards, the search list, the fireplace, target and popularity data, the mouse game and the
  // house value.
  std::function<void()> homePropertyClear;
  std::function<void(const char* data, std::size_t length)> homePropertyParse;
  std::function<DWORD()> homePropertyOwnerId;
  std::function<const char*()> homePropertyOwnerName;
  std::function<bool()> houseAnyHomeWndOpen;
  std::function<bool()> houseMiscOpenFlag;
  std::function<void(const char* name)> houseSetOwner;
  std::function<void()> houseOpenBoardWhenAsked;  // CHouseScene::ShouldOpenBoard and the board
  std::function<void(const char* data, std::size_t length, int subCode)> houseWndFx;
  std::function<void(const char* data, std::size_t length, int flag)> homeHelpUpdateCard;
  std::function<void(const char* data, std::size_t length)> houseSearchList;
  std::function<void(const char* data, std::size_t length)> homeHelpAssistantText;  // CHomeHelpAssisWnd
  std::function<void(HouseTargetList list, const char* data, std::size_t length)> houseTargetParse;
  std::function<void()> houseShowTargets;  // CHouseTargetData's targets-shown flag
  // CHouseTargetData's choices in the fireplace transport window: the two texts of the target
  // to follow, and the centre of a search with its kind and texts.
  std::function<std::pair<std::string, std::string>()> houseFollowTarget;
  std::function<HouseSearchCentre()> houseSearchCentre;
  std::function<void(const char* data, std::size_t length)> housePopularityParse;
  std::function<void(bool fill, const char* data, std::size_t length)> houseMouseGame;
  std::function<void(int value, int flag)> houseSetValue;
  std::function<void(DWORD id, const char* data, std::size_t length)> houseAddElement;
  std::function<void(DWORD id)> houseRemoveElement;
  std::function<bool(DWORD id, const char* patches, std::size_t length)> houseElementPatch;  // false: none
  std::function<void()> houseUpdateMappedItems;
  // The restaurant manager's parser, handed every restaurant message whole.
  std::function<void(const char* msg, int length)> parseRestaurantMsg;
  // The messenger bridge (CKeboVorel) while it runs, and the overlay framework (COVKMgr).
  std::function<bool()> keboRunning;
  std::function<int()> keboGetInstalled;
  std::function<void(const char* data, std::size_t length)> keboImMsg;
  std::function<void(int result, const char* text)> keboTalkTargetReply;
  std::function<void(const char* msg, int length)> ovkRecv;  // with the game's callback object set first
  // Events and mini-games: the hundred and treasure grids, the treasure-box data block and
  // record list, the blessings, the volcano island, the flying effects and the newbie guides
  // (0 the first, 1 the second).
  std::function<void(const char* msg, int length)> hundredGridParse;
  std::function<void(const char* msg, int length)> treasureGridParse;
  std::function<void(const char* data, std::size_t length)> treasureBoxReadData;
  std::function<void(const char* data, std::size_t length)> treasureBoxRecRead;
  std::function<bool()> xmasBlessReady;
  std::function<void(const char* data, std::size_t length, int w10, int w8, std::int32_t value)> xmasBlessAssign;
  // The blessing offer stored; false when it was refused (the form then stays closed).
  std::function<bool(const char* msg, int length)> blessBulletinSet;
  std::function<void(const char* text, int kind, int value)> volcanoUpdateTeam;
  std::function<void()> volcanoReset;
  std::function<void(const char* data, std::size_t length)> volcanoParseProperty;
  std::function<bool(const char* name, int& x, int& y)> volcanoMemberScreenPos;
  std::function<void()> reliveSetFlag;  // the relive count-down data's flag
  std::function<void(int guide, int step)> newbieGuideSetStep;
  std::function<bool(int guide)> newbieGuideRunning;
};

ProtocolServices& GetProtocolServices();
// Fills the web pages' slots (protocol/WebPageLink.cpp); the start-up runs it.
void InstallWebPageLink();

// Calls a slot, or notes once that it is empty and answers the default.
void NoteMissingSlot(const char* name);
template <typename R, typename... Args, typename... Given>
R CallSlot(const std::function<R(Args...)>& slot, const char* name, R fallback, Given&&... args) {
  if (slot) return slot(std::forward<Given>(args)...);
  NoteMissingSlot(name);
  return fallback;
}
template <typename... Args, typename... Given>
void CallSlot(const std::function<void(Args...)>& slot, const char* name, Given&&... args) {
  if (slot) {
    slot(std::forward<Given>(args)...);
    return;
  }
  NoteMissingSlot(name);
}
