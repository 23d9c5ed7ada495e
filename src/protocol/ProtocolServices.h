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

// A board as the board answer describes it.
struct BbsInfoRecord {
  std::int32_t owner = 0;
  std::int32_t value = 0;
  BYTE kind = 0;
  BYTE extra = 0;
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
  // The launch parameters "ip" and "port", when the program was started with parameters.
  Hook<bool(std::string& ip, int& port)> launchServer{"protocol.launchServer"};
  // World view and automation.
  Hook<void(DWORD time)> setServerTime{"protocol.setServerTime"};   // CSelfHelper::SetServerTime
  Hook<void(DWORD id)> closeNpcWnd{"protocol.closeNpcWnd"};  // CSelfHelper::CloseNpcWnd (0: any)
  // Housing, guides, the overlay framework, the puppet show, the pig monitor, the restaurant.
  Hook<void()> closeAirHaven{"protocol.closeAirHaven"};  // COVKMgr::CloseAirHaven
  Hook<void(int value)> setPuppetIntroValue{"protocol.setPuppetIntroValue"};
  // Head-up display.
  Hook<void()> monitorTakeDisplaySwitches{"protocol.monitorTakeDisplaySwitches"};  // CMonitorWndQ, while it exists
  // Items, pets and skills (the managers of their own issues): the rebirth data, the
  // newbie guide's item steps, the volcano island's state flags
  // (5, 6), hands-free play's item work, the pig data, the arena's drug result slots.
  Hook<void()> refreshRebirthData{"protocol.refreshRebirthData"};  // CRebirthMgr::Update
  Hook<bool(int flag)> volcanoStateFlag{"protocol.volcanoStateFlag"};
  Hook<void(const CGoodRecord& good)> stampDrugResultSlots{"protocol.stampDrugResultSlots"};
  // The wardrobe (CClothesMgr) and the ticket exchange (CTicketChangeMgr).
  // The pet-skill table (CXmlPetSkillMgr) and the pet service windows.
  // NPC talk and exchange: the furniture upgrade's pending target, the shop trade object
  // (CTradeHelper), the second shelf, the market (CMarketMgr).
  Hook<void(const char* msg, int length)> tradeHelperMenu{"protocol.tradeHelperMenu"};
  Hook<void(const BYTE* records, int count)> tradeHelperShelf{"protocol.tradeHelperShelf"};  // kinds 3 and 35
  Hook<void(int bits)> tradeHelperOptions{"protocol.tradeHelperOptions"};
  Hook<std::vector<BuyListEntry>()> tradeHelperBuyList{"protocol.tradeHelperBuyList"};  // CTradeHelper::GetBuyListItem
  Hook<void()> tradeHelperClearBuyList{"protocol.tradeHelperClearBuyList"};                  // CTradeHelper::ClearBuyList
  Hook<void(const BYTE* records, int count)> fillSecondShelf{"protocol.fillSecondShelf"};
  // list, the selected furniture's feng-shui attributes.
  // Garden: the garden window's child of a window id (4454 seed window, 4458 fruit window),
  // null when it has none; CMonitorWndQ::SetGardenHint.
  Hook<void(DWORD value)> setGardenHint{"protocol.setGardenHint"};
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
  // CActivityBulletinMgr::PushActivity (text, colour, the two values).
  Hook<void(const char* text, DWORD colour, int first, int second)> activityBulletinPush{"protocol.activityBulletinPush"};
  // The volcano island's team data (CVolcanoTeamAdcMgr): emptied, rebuilt from the team list.
  Hook<void()> volcanoTeamClear{"protocol.volcanoTeamClear"};
  Hook<void()> volcanoTeamRebuild{"protocol.volcanoTeamRebuild"};
  // ---- Trade, shops and the mall, arenas, housing, the side games, messenger and events ----
  // The mall: shelf (CTradeHelper::PrepareShelf), recommendations (CTradeHelperNew), hot items,
  // voucher page (CYuanBaoMgr::InitData with its page number), the web control (CEmbedIE).
  Hook<void(const char* data, std::size_t length, std::size_t entriesLength)> tradeHelperPrepareShelf{"protocol.tradeHelperPrepareShelf"};
  Hook<void(const char* data, std::size_t length)> tradeHelperNewSetCommendItems{"protocol.tradeHelperNewSetCommendItems"};
  Hook<void(int kind, const char* data, std::size_t length)> hotItemParseIndex{"protocol.hotItemParseIndex"};
  Hook<void(const char* msg, int length)> ovkRecv{"protocol.ovkRecv"};  // with the game's callback object set first
  // Events and mini-games: the hundred and treasure grids, the treasure-box data block and
  // record list, the blessings, the volcano island, the flying effects and the newbie guides
  // (0 the first, 1 the second).
  Hook<void(const char* msg, int length)> hundredGridParse{"protocol.hundredGridParse"};
  Hook<void(const char* msg, int length)> treasureGridParse{"protocol.treasureGridParse"};
  Hook<void(const char* data, std::size_t length)> treasureBoxReadData{"protocol.treasureBoxReadData"};
  Hook<void(const char* data, std::size_t length)> treasureBoxRecRead{"protocol.treasureBoxRecRead"};
  Hook<void(const char* text, int kind, int value)> volcanoUpdateTeam{"protocol.volcanoUpdateTeam"};
  Hook<void()> volcanoReset{"protocol.volcanoReset"};
  Hook<void(const char* data, std::size_t length)> volcanoParseProperty{"protocol.volcanoParseProperty"};
  Hook<void()> reliveSetFlag{"protocol.reliveSetFlag"};  // the relive count-down data's flag
};

ProtocolServices& GetProtocolServices();

// Calls a slot, or answers the given default when nobody filled it.
template <typename R, typename... Args, typename... Given>
R CallSlot(const Hook<R(Args...)>& slot, const char* /*name*/, R fallback, Given&&... args) {
  return slot.CallOr(std::move(fallback), std::forward<Given>(args)...);
}
template <typename... Args, typename... Given>
void CallSlot(const Hook<void(Args...)>& slot, const char* /*name*/, Given&&... args) {
  slot(std::forward<Given>(args)...);
}
