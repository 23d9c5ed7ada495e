// What the server-message handlers ask of managers and windows that are not part of the
// program yet. One slot per operation, named after it; the subsystem that builds the object
// fills its slots at start-up. A slot that is empty is a missing target: the call is skipped
// (with one trace line per slot and run) and a question answers "nothing there".
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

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

class CControl;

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
  std::function<void()> sendChatList;         // CGameControl::SEND_Chat_List (75)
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
  // Restaurant: every reply (message 886) handed whole, header first (CRestaurantData::ParseRestaurantMsg).
  std::function<void(const char* msg, int length)> parseRestaurantMsg;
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
};

ProtocolServices& GetProtocolServices();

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
